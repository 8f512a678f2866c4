// vantrel.exe itself, started as a separate process the way a user starts it.
#include <windows.h>

#include "Checks.h"
#include "StandinSwitches.h"
#include "TestSupport.h"

namespace {

// A full path, so the program is found whatever the working folder is at that moment.
std::wstring vantrel()
{
    return driverFolder() + L"\\vantrel.exe";
}

// What one start left behind: the process result and the lines logged during that run.
struct Run
{
    ProcessResult process;
    std::vector<std::string> log;
};

// Starts the program and collects its result and log. Switches reach it through the environment,
// so callers set them before this call and reset them after it. The arguments are appended as they
// stand, so any quoting is up to the caller.
Run start(const std::wstring& arguments, const std::wstring& folder, const std::wstring& exe = vantrel())
{
    const std::wstring log = folder + L"\\calls.log";
    // Starts in the same folder share this file; without the delete, a run that logs nothing would
    // show the lines of the run before it.
    DeleteFileW(log.c_str());
    setEnvironment(STANDIN_LOG, log);
    Run run;
    run.process = runProcess(L"\"" + exe + L"\" " + arguments, folder);
    run.log = readLines(log);
    return run;
}

// Counts matches that do not overlap: "aa" is found twice in "aaaa". The part must not be empty,
// or the search would never advance.
int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Keeps the order of the log and also empty arguments: a bare "arg=" line gives an empty string,
// while "arg=b c" gives "b c".
std::vector<std::string> arguments(const std::vector<std::string>& log)
{
    std::vector<std::string> list;
    for (const std::string& line : log)
        if (line.rfind("arg=", 0) == 0)
            list.push_back(line.substr(4));
    return list;
}

// The brackets keep item borders and empty items visible: a, "b c" and an empty string become
// [a][b c][], while an empty list gives an empty text.
std::string joined(const std::vector<std::string>& list)
{
    std::string text;
    for (const std::string& item : list)
        text += "[" + item + "]";
    return text;
}

void argumentsReachTheEngine(Checks& checks, const std::wstring& folder)
{
    setEnvironment(STANDIN_CLOSE, L"after-first-frame");
    struct Row
    {
        const char* name;
        std::wstring commandLine;
        std::vector<std::string> expected;
    };
    // The quoted row expects the quotes to be removed and the empty argument kept. In the
    // surrogate row the whole middle argument becomes empty, not just its bad character, and it
    // keeps its place so that c stays third.
    const Row rows[] = {
        {"a, \"b c\", \"\"", L"a \"b c\" \"\"", {"a", "b c", ""}},
        {"an unpaired surrogate", L"a x\xd800y c", {"a", "", "c"}},
        {"none", L"", {}},
    };
    for (const Row& row : rows) {
        const Run run = start(row.commandLine, folder);
        checks.check(run.process.finished, std::string("finished: ") + row.name);
        checks.equal(run.process.exitCode, 0, std::string("closed window exits with 0: ") + row.name);
        checks.equal(joined(arguments(run.log)), joined(row.expected), std::string("arguments: ") + row.name);
    }
    setEnvironment(STANDIN_CLOSE, L"");
}

// The app keeps the first close open, then lets the window close (a student who taps "Close anyway"): the program
// ends normally, after the app's consent.
void closeTheAppKeepsOpen(Checks& checks, const std::wstring& folder)
{
    setEnvironment(STANDIN_CLOSE, L"after-first-frame");
    setEnvironment(STANDIN_KEEP_OPEN, L"once");
    const Run run = start(L"", folder);
    setEnvironment(STANDIN_KEEP_OPEN, L"");
    setEnvironment(STANDIN_CLOSE, L"");
    checks.check(run.process.finished, "finished after the app let the window close");
    checks.equal(run.process.exitCode, 0, "exit code 0 after the app let the window close");
    const int kept = findLine(run.log, "close request kept-open");
    const int let = findLine(run.log, "close let callback=1", kept < 0 ? 0 : kept);
    // The kept >= 0 test matters: without a refusal the second search starts at 0 and could still
    // find a close, which would then pass as greater than -1.
    checks.check(kept >= 0 && let > kept && findLine(run.log, "destroy quit-pending=0", let) > let,
                 "kept open, then let close, then the engine ends");
}

// Lets engine creation fail, then view creation. No close switch is set, so the process has to end
// by itself, with exit code 1, a single failure line and no plug-in registered.
void failingStart(Checks& checks, const std::wstring& folder)
{
    for (const wchar_t* what : {L"engine", L"view"}) {
        const std::string row = std::string(" (") + narrow(what) + " creation fails)";
        setEnvironment(STANDIN_FAIL, what);
        const Run run = start(L"", folder);
        setEnvironment(STANDIN_FAIL, L"");
        checks.check(run.process.finished, "ends at once" + row);
        checks.equal(run.process.exitCode, 1, "exit code" + row);
        checks.equal(occurrences(run.process.output, "Failed to create view controller."), 1,
                     "one failure line on stderr" + row);
        checks.equal(countLines(run.log, "registrar "), 0, "no plug-in registered" + row);
    }
}

// Starts the program in a folder other than its own. Neither a library lying there nor that
// folder's path may affect what it loads or which data paths it passes on.
void pathsIndependentOfWorkingFolder(Checks& checks, const std::wstring& folder)
{
    // A library planted in the working folder: loadable by name from there unless the search is restricted.
    const std::wstring planted = folder + L"\\vantrel_probe.dll";
    // The copy gets a new name, so a load by that name cannot be met by the original beside the
    // executable.
    CopyFileW((driverFolder() + L"\\plugin_video_output.dll").c_str(), planted.c_str(), FALSE);
    SetCurrentDirectoryW(folder.c_str());
    // Proves that the copy can be loaded at all; otherwise loaded=0 below could just mean a broken
    // file.
    HMODULE control = LoadLibraryW(L"vantrel_probe.dll");
    checks.check(control != nullptr, "control: the planted library loads from the working folder by default");
    if (control != nullptr)
        FreeLibrary(control);
    SetCurrentDirectoryW(driverFolder().c_str());

    setEnvironment(STANDIN_CLOSE, L"after-first-frame");
    setEnvironment(STANDIN_PROBE_DLL, L"vantrel_probe.dll");
    const Run run = start(L"", folder);
    setEnvironment(STANDIN_PROBE_DLL, L"");
    setEnvironment(STANDIN_CLOSE, L"");

    checks.check(findLine(run.log, "probe-dll vantrel_probe.dll loaded=0") >= 0,
                 "vantrel.exe does not load libraries from the working folder");
    // Built from the driver's folder, while the process runs in another one, so a path resolved
    // against the working folder would not match.
    const std::string data = narrow(driverFolder()) + "\\data";
    checks.check(findLine(run.log, "create assets=" + data + "\\assets") >= 0, "assets beside the executable");
    checks.check(findLine(run.log, "create icu=" + data + "\\icudtl.dat") >= 0, "ICU data beside the executable");
    checks.check(findLine(run.log, "create app=" + data + "\\app.so") >= 0, "app library beside the executable");
    checks.check(findLine(run.log, "create entry=") >= 0, "default entry routine");
}

// Tries up to 100 times with a 50 ms pause after each failure, so it gives up after about five
// seconds and returns false.
bool moveWhenFree(const std::wstring& from, const std::wstring& to)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
            return true;
        Sleep(50);
    }
    return false;
}

// Works on a copied bundle, so the driver's own folder stays complete. Each library in turn is
// renamed, the program is started, and the library is put back, so each run lacks just one.
void missingLibraries(Checks& checks, const std::wstring& folder)
{
    const wchar_t* libraries[] = {L"vantrel_engine.dll",      L"plugin_video_backend.dll",
                                  L"plugin_video_output.dll", L"plugin_pdf_render.dll",
                                  L"plugin_url_launcher.dll", L"plugin_system_volume.dll"};
    const std::wstring bundle = folder + L"\\bundle";
    CreateDirectoryW(bundle.c_str(), nullptr);
    CopyFileW(vantrel().c_str(), (bundle + L"\\vantrel.exe").c_str(), FALSE);
    for (const wchar_t* library : libraries)
        CopyFileW((driverFolder() + L"\\" + library).c_str(), (bundle + L"\\" + library).c_str(), FALSE);

    // Stays set for the whole loop: a program that starts in spite of a missing library then
    // closes its window instead of waiting for a user.
    setEnvironment(STANDIN_CLOSE, L"after-first-frame");
    const Run complete = start(L"", folder, bundle + L"\\vantrel.exe");
    // Shows that the copied set is enough to run, so a failure in the loop comes from the library
    // moved aside.
    checks.equal(complete.process.exitCode, 0, "control: the copied bundle starts and ends normally");

    for (const wchar_t* library : libraries) {
        const std::wstring path = bundle + L"\\" + library;
        const std::wstring aside = path + L".aside";
        // The previous run's process can hold its libraries for a moment after it has ended.
        const bool moved = moveWhenFree(path, aside);
        checks.check(moved, "moved aside: " + narrow(library));
        // With the library still in place the program would start normally and add a misleading
        // second failure.
        if (!moved)
            continue;
        const Run run = start(L"", folder, bundle + L"\\vantrel.exe");
        moveWhenFree(aside, path);
        // Wine reports a child that dies in its loader either way: CreateProcess fails, or the process ends with
        // STATUS_DLL_NOT_FOUND; which one depends on how fast the child gets that far.
        const bool refused = !run.process.started || run.process.exitCode != 0;
        // The log was deleted just before the start, so an empty one means the process wrote
        // nothing, which fits an end in the loader before its own code ran.
        checks.check(run.log.empty() && refused,
                     "does not start without " + narrow(library) + " (" +
                         (run.process.started ? "exit code " + std::to_string(run.process.exitCode)
                                              : std::string("not created")) +
                         ")");
    }
    setEnvironment(STANDIN_CLOSE, L"");
}

} // namespace

// The tests share one folder, one log name and this process's environment, so they run one after
// another and each resets the switches it sets.
void runProcessTests(Checks& checks)
{
    const std::wstring folder = makeTempFolder(L"process");
    argumentsReachTheEngine(checks, folder);
    closeTheAppKeepsOpen(checks, folder);
    failingStart(checks, folder);
    pathsIndependentOfWorkingFolder(checks, folder);
    missingLibraries(checks, folder);
}
