/*
 * Writes the call log and reads environment variables as UTF-8. environmentText passes what it
 * reads through toUtf8, while logCall keeps the log's path in UTF-16 and looks it up afresh for
 * each line.
 */
#include "CallLog.h"

#include <windows.h>

#include <vector>

#include "StandinSwitches.h"

std::string toUtf8(const wchar_t* text)
{
    if (text == nullptr || *text == L'\0')
        return {};
    // A length of -1 makes the size count the terminating null: "abc" gives 4, and the resize
    // below drops that extra byte. A failed conversion gives 0 and ends as an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), size, nullptr, nullptr);
    converted.resize(converted.size() - 1);
    return converted;
}

std::string environmentText(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::vector<wchar_t> value(size);
    GetEnvironmentVariableW(name, value.data(), size);
    return toUtf8(value.data());
}

void logCall(const std::string& line)
{
    const DWORD size = GetEnvironmentVariableW(STANDIN_LOG, nullptr, 0);
    if (size == 0)
        return;
    std::vector<wchar_t> path(size);
    GetEnvironmentVariableW(STANDIN_LOG, path.data(), size);

    // Opened per line so a crash loses nothing and several processes may share one log.
    HANDLE file = CreateFileW(path.data(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}
