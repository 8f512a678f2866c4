// Win32Window and EngineWindow in this process, against the stand-in engine and the recording system calls.
#include <windows.h>

#include <memory>

#include "Checks.h"
#include "EngineProject.h"
#include "EngineWindow.h"
#include "RecordingSystemCalls.h"
#include "StandinSwitches.h"
#include "TestSupport.h"

namespace {

const EngineProject kProject(L"C:\\vantrel\\data");

struct Geometry
{
    int x;
    int y;
    int width;
    int height;
};

// The rectangle is the outer one in screen coordinates, frame included.
Geometry windowGeometry(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    return {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

// Gives a form such as "(10,10) 1280x720", so that one string comparison covers all four numbers
// and a failure shows them.
std::string text(const Geometry& g)
{
    // Appended piecewise: GCC 12 warns falsely (-Wrestrict) about "(" + std::to_string(...).
    std::string out = "(";
    out += std::to_string(g.x) + "," + std::to_string(g.y) + ") ";
    out += std::to_string(g.width) + "x" + std::to_string(g.height);
    return out;
}

// Asks the system itself, as a cross-check on what Win32Window says about its class.
bool classRegistered()
{
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    return GetClassInfoExW(GetModuleHandleW(nullptr), L"APP_RUNNER_WIN32_WINDOW", &info) != FALSE;
}

std::wstring freshLog(const std::wstring& folder, const wchar_t* name)
{
    const std::wstring path = folder + L"\\" + name;
    DeleteFileW(path.c_str());
    setEnvironment(STANDIN_LOG, path);
    return path;
}

HWND childOf(HWND window)
{
    return GetWindow(window, GW_CHILD);
}

void geometryAndFirstFrame(Checks& checks, const std::wstring& folder)
{
    struct Row
    {
        uint32_t dpi;
        Geometry expected;
    };
    // Position and size scale by dpi / 96. At 120 the factor is 1.25: 10 becomes 12.5 and is cut
    // to 12, 1280 becomes 1600 and 720 becomes 900. At 144 it is 1.5.
    const Row rows[] = {
        {96, {10, 10, 1280, 720}},
        {120, {12, 12, 1600, 900}}, // 12.5 truncated
        {144, {15, 15, 1920, 1080}},
    };
    for (const Row& row : rows) {
        const std::string at = " at " + std::to_string(row.dpi) + " DPI";
        // Set before Create, which places and sizes the window by this value.
        recordedCalls().dpi = row.dpi;
        const std::wstring log = freshLog(folder, L"geometry.log");

        EngineWindow window(kProject);
        checks.check(window.Create(L"vantrel", {10, 10}, {1280, 720}), "window created" + at);
        const HWND handle = window.WindowHandle();
        checks.equal(text(windowGeometry(handle)), text(row.expected), "window rectangle" + at);
        checks.check(!IsWindowVisible(handle), "hidden after Create" + at);

        // The view is made at the client size in physical pixels, inside the frame.
        const RECT client = window.ClientArea();
        const std::string clientSize = std::to_string(client.right) + "x" + std::to_string(client.bottom);
        checks.check(findLine(readLines(log), "view " + clientSize) >= 0, "view created at the client size" + at);
        checks.check(client.right < row.expected.width && client.bottom < row.expected.height,
                     "client area smaller than the window" + at);

        // Waiting also pumps this thread's messages, which the window needs in order to get from
        // hidden to shown.
        checks.check(waitFor([&] { return IsWindowVisible(handle) != FALSE; }), "shown" + at);
        const std::vector<std::string> lines = readLines(log);
        // The second search starts at the line found by the first, so the check proves the order
        // of the two lines and not just their presence.
        const int before = findLine(lines, "frame visible-before=0");
        checks.check(before >= 0 && findLine(lines, "frame visible-after=1", before) > before,
                     "hidden until the first frame, shown by it" + at);
    }
    // The record is shared by the whole process, so the tests that follow need the default back.
    recordedCalls().dpi = 96;
}

void neverDrawingEngine(Checks& checks, const std::wstring& folder)
{
    freshLog(folder, L"no-frame.log");
    setEnvironment(STANDIN_FRAMES, L"none");
    EngineWindow window(kProject);
    window.Create(L"vantrel", {10, 10}, {1280, 720});
    // Anything queued by Create gets its chance to show the window here; without the pump the
    // check below would prove little.
    pumpPending();
    checks.check(!IsWindowVisible(window.WindowHandle()), "an engine that never draws leaves the window hidden");
    // Later tests wait for their windows to appear, so the engine must draw again.
    setEnvironment(STANDIN_FRAMES, L"");
}

// Sends one window a series of messages and checks the effect of each in the log or on the window.
// The steps share the window, and closing destroys it, so WM_CLOSE has to stay last.
void messages(Checks& checks, const std::wstring& folder)
{
    const std::wstring log = freshLog(folder, L"messages.log");
    EngineWindow window(kProject);
    window.Create(L"vantrel", {10, 10}, {1280, 720});
    const HWND handle = window.WindowHandle();
    waitFor([&] { return IsWindowVisible(handle) != FALSE; });

    // Registering the same string gives the same message number everywhere in the session, so the
    // test and the engine agree on it by name.
    const UINT probe = RegisterWindowMessageW(STANDIN_PROBE_MESSAGE);
    checks.equal(SendMessageW(handle, probe, 0, 0), STANDIN_PROBE_ANSWER, "the engine's hook answers first");

    SendMessageW(handle, WM_FONTCHANGE, 0, 0);
    std::vector<std::string> lines = readLines(log);
    // The reload is searched for from the hook's line onwards, so a reload logged before the hook
    // ran does not count.
    const int hooked = findLine(lines, "hook WM_FONTCHANGE");
    checks.check(hooked >= 0 && findLine(lines, "reload-fonts", hooked) > hooked,
                 "WM_FONTCHANGE goes to the hook, then the engine reloads fonts");

    const HWND view = childOf(handle);
    checks.check(view != nullptr, "the view is the window's child");
    struct Size
    {
        int width;
        int height;
    };
    for (const Size& size : {Size{800, 600}, Size{333, 222}, Size{1500, 1000}}) {
        // These are outer sizes and the position is ignored, so the client area comes out smaller
        // and is measured afresh each time.
        SetWindowPos(handle, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER);
        RECT client{};
        RECT viewArea{};
        GetClientRect(handle, &client);
        GetWindowRect(view, &viewArea);
        // The view's rectangle is in screen coordinates; taking differences leaves its size, which
        // can be compared with the client area.
        checks.equal(
            std::to_string(viewArea.right - viewArea.left) + "x" + std::to_string(viewArea.bottom - viewArea.top),
            std::to_string(client.right) + "x" + std::to_string(client.bottom),
            "view fills the client area at " + std::to_string(size.width) + "x" + std::to_string(size.height));
    }

    // Spans 100 to 1600 and 50 to 950, so 1500x900. The window is 1500x1000 at this point, and
    // scaling that by 144 / 96 would give 2250x1500, so the expected result can come only from the
    // suggested rectangle.
    RECT suggested{100, 50, 100 + 1500, 50 + 900};
    SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    checks.equal(text(windowGeometry(handle)), "(100,50) 1500x900",
                 "WM_DPICHANGED applies the suggested rectangle");

    // The focus is taken away first, so that finding it on the view afterwards must be the work of
    // WM_ACTIVATE. Sending WA_INACTIVE shows that the state is not looked at.
    SetFocus(nullptr);
    SendMessageW(handle, WM_ACTIVATE, WA_INACTIVE, 0);
    checks.check(GetFocus() == view, "activation gives the view the focus, whatever the state");

    // SendMessageW returns after the window has handled the close, so the log can be read straight
    // away.
    SendMessageW(handle, WM_CLOSE, 0, 0);
    lines = readLines(log);
    const int close = findLine(lines, "hook WM_CLOSE");
    // Both later lines are searched for from the hook's line: the engine sees WM_CLOSE first, and
    // the consent and the destruction follow it.
    checks.check(close >= 0 && findLine(lines, "close request allowed", close) > close &&
                     findLine(lines, "destroy quit-pending=0", close) > close,
                 "closing asks the app, which lets it, and destroys the engine");
    checks.equal(countLines(lines, "hook called during destroy"), 0,
                 "no message reaches an engine being destroyed");
    checks.check(window.WindowHandle() == nullptr && !IsWindow(handle), "window gone after close");
    MSG quit;
    // The filter lets only WM_QUIT through, so other messages still in the queue do not disturb
    // the answer.
    checks.check(!PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE),
                 "no quit message without quit-when-closed");
}

// A close that the app keeps open (answers not saved yet) leaves the window and its engine as they are, at every
// try; once the app lets the window close, it closes without the app being asked again.
void closeAsksTheApp(Checks& checks, const std::wstring& folder)
{
    const std::wstring log = freshLog(folder, L"close.log");
    setEnvironment(STANDIN_KEEP_OPEN, L"ask");
    EngineWindow window(kProject);
    window.Create(L"vantrel", {10, 10}, {1280, 720});
    const HWND handle = window.WindowHandle();
    waitFor([&] { return IsWindowVisible(handle) != FALSE; });

    for (int attempt = 1; attempt <= 2; ++attempt) {
        const std::string at = " (close " + std::to_string(attempt) + ")";
        SendMessageW(handle, WM_CLOSE, 0, 0);
        // A close that was merely postponed would be carried out here, before the window is
        // checked.
        pumpPending();
        checks.check(IsWindow(handle) && IsWindowVisible(handle) && window.WindowHandle() == handle,
                     "the window stays while the app asks" + at);
        const std::vector<std::string> lines = readLines(log);
        // The log covers the whole test, so the count equals the attempt number: 1 after the first
        // close, 2 after the second.
        checks.equal(countLines(lines, "close request kept-open"), attempt,
                     "the app is asked at every close" + at);
        checks.equal(countLines(lines, "destroy "), 0, "the engine keeps running" + at);
    }

    // The student has chosen: the app lets the window close.
    SendMessageW(childOf(handle), RegisterWindowMessageW(STANDIN_LET_CLOSE_MESSAGE), 0, 0);
    // The window may go away only after further messages, so this waits instead of checking once.
    checks.check(waitFor([&] { return !IsWindow(handle); }), "the window closes once the app lets it");
    checks.check(window.WindowHandle() == nullptr, "the window object knows it is gone");
    const std::vector<std::string> lines = readLines(log);
    // The refused attempts sent WM_CLOSE too, so the search starts at the consent line to find the
    // close that followed it.
    const int let = findLine(lines, "close let callback=1");
    checks.check(let >= 0 && findLine(lines, "hook WM_CLOSE", let) > let &&
                     findLine(lines, "destroy quit-pending=0", let) > let,
                 "the app's consent closes the window through WM_CLOSE, then the engine ends");
    // The prefix matches both kept-open and allowed requests. The two come from the loop above; a
    // third would mean that the final close asked again.
    checks.equal(countLines(lines, "close request "), 2, "not asked again once it let the window close");
    setEnvironment(STANDIN_KEEP_OPEN, L"");
}

// Makes the creation of the engine, and then of its view, fail. Create reports the failure but
// leaves the hidden window in place, and the destructor of the window object removes it.
void failingEngine(Checks& checks, const std::wstring& folder)
{
    for (const wchar_t* what : {L"engine", L"view"}) {
        const std::string row = std::string(" (") + narrow(what) + " creation fails)";
        const std::wstring log = freshLog(folder, L"failing.log");
        setEnvironment(STANDIN_FAIL, what);
        // Kept outside the inner block, because it is tested once more after the window object has
        // been destroyed.
        HWND handle = nullptr;
        {
            EngineWindow window(kProject);
            checks.check(!window.Create(L"vantrel", {10, 10}, {1280, 720}), "Create fails" + row);
            handle = window.WindowHandle();
            checks.check(handle != nullptr && !IsWindowVisible(handle), "the window exists, hidden" + row);
            pumpPending();
        }
        // Cleared after each round, so that windows created afterwards do not fail as well.
        setEnvironment(STANDIN_FAIL, L"");
        const std::vector<std::string> lines = readLines(log);
        checks.equal(countLines(lines, "registrar "), 0, "no plug-in registered" + row);
        checks.check(!IsWindow(handle), "the hidden window goes with the object" + row);
    }
}

// Follows the window class through the lives of two objects: it appears with the first Create and
// goes with the last object. No window object may be alive on entry, since the counts are
// absolute.
void classRegistration(Checks& checks)
{
    checks.equal(Win32Window::ActiveWindowCount(), 0, "no window objects at start");
    // Held by pointers so that each object can be destroyed at a chosen moment.
    auto first = std::make_unique<Win32Window>();
    first->Create(L"first", {10, 10}, {300, 200});
    checks.check(Win32Window::WindowClassRegistry() && classRegistered(), "first Create registers the class");
    auto second = std::make_unique<Win32Window>();
    checks.check(second->Create(L"second", {20, 20}, {300, 200}), "a second window uses the same class");
    checks.equal(Win32Window::ActiveWindowCount(), 2, "two live window objects");
    // The object that registered the class goes first, which shows that the class depends on the
    // number of live objects and not on its creator.
    first.reset();
    checks.check(Win32Window::WindowClassRegistry() && classRegistered(),
                 "class kept while a window object lives");
    second.reset();
    checks.equal(Win32Window::ActiveWindowCount(), 0, "count back to 0");
    checks.check(!Win32Window::WindowClassRegistry() && !classRegistered(),
                 "class unregistered with the last window object");
}

} // namespace

// The recorders go in before any window is created. Class registration runs while no window object
// exists yet, and the other tests share one folder for their logs.
void runWindowTests(Checks& checks)
{
    installRecordingSystemCalls();
    const std::wstring folder = makeTempFolder(L"window");
    classRegistration(checks);
    geometryAndFirstFrame(checks, folder);
    neverDrawingEngine(checks, folder);
    messages(checks, folder);
    closeAsksTheApp(checks, folder);
    failingEngine(checks, folder);
}
