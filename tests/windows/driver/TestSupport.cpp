/*
 * Helpers shared by the tests: running the message loop, reading log files, and starting child
 * processes. Windows under test live on the calling thread, so they make progress only while
 * waitFor or pumpPending dispatches its messages. Logs are read whole into lines, which findLine
 * and countLines then search for order and number. runProcess gathers a child's output through a
 * pipe while it waits for the child to end.
 */
#include "TestSupport.h"

#include <filesystem>
#include <fstream>

// The condition is tested after each pump and before the deadline, so it is tested at least once
// even with a timeout of 0.
bool waitFor(const std::function<bool()>& done, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        pumpPending();
        if (done())
            return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        // Sleeps until a message arrives or the remaining time runs out; no handles are waited on.
        // The subtraction cannot wrap, because now is below the deadline here.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
}

void pumpPending()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Not ours to swallow: put it back for whoever runs the loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            // Going on would fetch the quit message just posted again, and the loop would never
            // end.
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring makeTempFolder(const std::wstring& name)
{
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    // GetTempPathW ends its result with a backslash, so none is added. The process id keeps runs
    // that go on at the same time apart.
    const std::wstring folder =
        std::wstring(base) + L"vantrel-" + name + L"-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

std::wstring driverFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

// A file that cannot be opened gives no lines, so a search in it finds nothing.
std::vector<std::string> readLines(const std::wstring& path)
{
    std::vector<std::string> lines;
    std::ifstream file(std::filesystem::path{path});
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

int findLine(const std::vector<std::string>& lines, const std::string& text, int from)
{
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i] == text)
            return i;
    return -1;
}

int countLines(const std::vector<std::string>& lines, const std::string& prefix)
{
    int count = 0;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            ++count;
    return count;
}

std::string narrow(const std::wstring& text)
{
    if (text.empty())
        return {};
    // Length -1 makes the count include the terminator, which the resize below drops: "abc" needs
    // 4 bytes and ends up as 3.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, converted.data(), size, nullptr, nullptr);
    converted.resize(static_cast<size_t>(size) - 1);
    return converted;
}

void setEnvironment(const wchar_t* name, const std::wstring& value)
{
    SetEnvironmentVariableW(name, value.empty() ? nullptr : value.c_str());
}

ProcessResult runProcess(const std::wstring& commandLine, const std::wstring& folder)
{
    ProcessResult result;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return result;
    // Only the write end may pass to the child; the pipe was created with both ends inheritable.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line it is given, so it gets a copy of its own.
    std::wstring mutableLine = commandLine;
    result.started = CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                    folder.c_str(), &startup, &process) != FALSE;
    // The child holds its own inherited copy of the write end, and this process does not write to
    // the pipe.
    CloseHandle(writeEnd);
    if (!result.started) {
        CloseHandle(readEnd);
        return result;
    }

    // Drained while waiting, so a child that hangs fails the check instead of blocking the read.
    const auto drain = [&] {
        DWORD available = 0;
        // ReadFile is called only when bytes are waiting, so it does not block. Emptying the pipe
        // regularly also keeps a child with much output from stalling on a full one.
        while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            char buffer[4096];
            DWORD count = 0;
            if (!ReadFile(readEnd, buffer, available < sizeof(buffer) ? available : sizeof(buffer), &count,
                          nullptr))
                break;
            result.output.append(buffer, count);
        }
    };
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while (!result.finished && GetTickCount64() < deadline) {
        // The drain comes after the wait, so the pass that sees the child end still collects its
        // last output.
        result.finished = WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0;
        drain();
    }
    CloseHandle(readEnd);
    // After 60 seconds the child is ended by force; finished stays false, which is how a caller
    // recognizes the timeout.
    if (!result.finished)
        TerminateProcess(process.hProcess, 99);
    GetExitCodeProcess(process.hProcess, &result.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}
