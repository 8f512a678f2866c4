// The entry run in this process: the window closes itself after the first frame (the stand-in's switch).
#include <windows.h>

#include "Checks.h"
#include "RecordingSystemCalls.h"
#include "StandinSwitches.h"
#include "TestSupport.h"
#include "Win32Window.h"

// Declared here so that the test can call the entry routine as an ordinary function in its own
// process.
int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int);

// Runs the entry routine once from start to return, then checks what is left behind: exit code,
// message queue, window state, recorded calls and the log. Most log searches start at the previous
// hit, so they prove the order of events and not just their presence.
void runEntryTests(Checks& checks)
{
    installRecordingSystemCalls();
    const std::wstring log = makeTempFolder(L"entry") + L"\\entry.log";
    // Lines from an earlier run would upset the counts and positions below.
    DeleteFileW(log.c_str());
    setEnvironment(STANDIN_LOG, log);
    setEnvironment(STANDIN_CLOSE, L"after-first-frame");

    const int exitCode = wWinMain(GetModuleHandleW(nullptr), nullptr, GetCommandLineW(), SW_SHOWNORMAL);
    checks.equal(exitCode, 0, "exit code after the window is closed");

    MSG quit;
    // A second WM_QUIT would still wait in this thread's queue and end the next message loop here
    // at once.
    checks.check(!PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE),
                 "one quit message: none is left over");
    checks.equal(Win32Window::ActiveWindowCount(), 0, "window object gone at return");
    checks.check(!Win32Window::WindowClassRegistry(), "window class unregistered at return");

    const auto& affinity = recordedCalls().affinity;
    checks.equal(static_cast<long long>(affinity.size()), 1, "one display-affinity call");
    // The count check above has already reported an empty list; this only keeps the index valid.
    if (!affinity.empty()) {
        checks.equal(affinity[0].affinity, 0x11, "capture exclusion requested");
        checks.check(affinity[0].window != nullptr && !affinity[0].visibleAtCall, "applied while still hidden");
    }

    const std::vector<std::string> lines = readLines(log);
    const char* plugins[] = {"CloudCorePlugin", "VideoBackendPlugin", "VideoOutputPlugin",
                             "PdfRenderPlugin", "UrlLauncherPlugin",  "SystemVolumePlugin"};
    int at = findLine(lines, "run entry=");
    checks.check(at >= 0, "the view controller runs the engine");
    // Each registrar line must come after the one found before it. If one is missing, the position
    // stays put, so the remaining plug-ins are still searched from the last good line. A plug-in
    // without a channel line passes, since channel is then -1.
    for (const char* plugin : plugins) {
        const int registrar = findLine(lines, std::string("registrar ") + plugin, at);
        const int channel =
            registrar < 0 ? -1 : findLine(lines, std::string("channel ") + plugin + " ", registrar);
        const bool inOrder = registrar > at && (channel < 0 || channel > registrar);
        checks.check(inOrder, std::string(plugin) + " registered in its place");
        at = registrar < 0 ? at : registrar;
    }
    checks.equal(countLines(lines, "registrar "), 6, "six registrars asked for");
    checks.equal(countLines(lines, "channel (none)"), 0, "every plug-in got its registrar");

    const int redraw = findLine(lines, "force-redraw", at);
    // A failed search gives -1, so the next one starts at 0 instead; the check below still fails,
    // because redraw > at cannot hold for -1.
    const int frame = findLine(lines, "frame visible-before=0", redraw < 0 ? 0 : redraw);
    checks.check(redraw > at && frame > redraw && findLine(lines, "frame visible-after=1", frame) > frame,
                 "after registration a redraw; the first frame shows the window");
    const int close = findLine(lines, "hook WM_CLOSE", frame < 0 ? 0 : frame);
    checks.check(close > 0 && findLine(lines, "destroy quit-pending=0", close) > close,
                 "closing shuts the engine down before the quit message is posted");
    checks.equal(countLines(lines, "hook called during destroy"), 0, "controller emptied before it is destroyed");

    // The switch would otherwise carry over to whatever runs next in this process.
    setEnvironment(STANDIN_CLOSE, L"");
}

#include "AppPlugins.h"

// Registers the plug-ins with an engine that was created but not run. Each must still ask for its
// registrar, but all six log no channel, where the running engine above must give zero such lines.
void runUnstartedEngineTests(Checks& checks)
{
    const std::wstring log = makeTempFolder(L"unstarted") + L"\\unstarted.log";
    DeleteFileW(log.c_str());
    setEnvironment(STANDIN_LOG, log);

    VantrelEngineProject project{};
    project.struct_size = sizeof(project);
    project.assets_path = L"assets";
    VantrelEngineRef engine = VantrelEngineCreate(&project);
    RegisterAppPlugins(engine);
    VantrelEngineDestroy(engine);

    const std::vector<std::string> lines = readLines(log);
    checks.equal(countLines(lines, "registrar "), 6, "all six plug-ins asked for a registrar");
    checks.equal(countLines(lines, "channel (none)"), 6, "an engine that is not running gives each plug-in none");
}
