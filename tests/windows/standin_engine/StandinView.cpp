// The view half of the stand-in: a child window as the view, frames drawn on request, the top-level message
// hook, and shutdown.
#include <windows.h>

#include <cstdio>

#include "CallLog.h"
#include "StandinSwitches.h"
#include "StandinTypes.h"

namespace {

constexpr wchar_t kViewClassName[] = L"VantrelStandinView";
// Posted by ForceRedraw. A real engine renders on its own schedule, whether or not the host window is visible
// yet; a child of a hidden window never receives WM_PAINT, so the first frame cannot wait for one.
constexpr UINT kDrawFrame = WM_APP + 1;

// The system hands out the number at run time and gives the same one for the same text to any
// process that registers it, so the host or a test can send this message without sharing a
// constant.
UINT probeMessage()
{
    static const UINT message = RegisterWindowMessageW(STANDIN_PROBE_MESSAGE);
    return message;
}

UINT letCloseMessage()
{
    static const UINT message = RegisterWindowMessageW(STANDIN_LET_CLOSE_MESSAGE);
    return message;
}

// The stand-in app lets the window close: from now on, and through the host's callback if it asked.
void letClose(VantrelViewController* controller)
{
    controller->letClose = true;
    VantrelCallback callback = controller->closeAllowed;
    void* data = controller->closeAllowedData;
    // The slot is emptied before the call, so the callback runs once and may store a new request.
    // Nothing below touches the controller after the callback has run.
    controller->closeAllowed = nullptr;
    controller->closeAllowedData = nullptr;
    logCall(std::string("close let callback=") + (callback != nullptr ? "1" : "0"));
    if (callback != nullptr)
        callback(data);
}

// True once the view sits inside a visible top-level window; a view that is its own root does not
// count.
bool visible(HWND view)
{
    HWND root = GetAncestor(view, GA_ROOT);
    return root != nullptr && root != view && IsWindowVisible(root);
}

void paint(HWND view, HDC dc)
{
    RECT area{};
    GetClientRect(view, &area);
    HBRUSH brush = CreateSolidBrush(RGB(30, 110, 190));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// A frame has been drawn: run the one-shot next-frame callback, if any.
void frameDrawn(VantrelViewController* controller)
{
    VantrelEngine* engine = controller->engine;
    // Without a callback the frame is neither logged nor followed by WM_CLOSE, so
    // "after-first-frame" needs one to be set.
    if (engine->nextFrame == nullptr)
        return;
    VantrelCallback callback = engine->nextFrame;
    void* data = engine->nextFrameData;
    // Cleared first, so that a callback which sets another one has it kept for the next frame.
    engine->nextFrame = nullptr;
    engine->nextFrameData = nullptr;

    // Kept in a local because the callback is host code: the lines after it use this handle, not
    // the controller.
    const HWND view = controller->view.window;
    logCall(std::string("frame visible-before=") + (visible(view) ? "1" : "0"));
    callback(data);
    logCall(std::string("frame visible-after=") + (visible(view) ? "1" : "0"));

    if (environmentText(STANDIN_CLOSE) == "after-first-frame")
        PostMessageW(GetAncestor(view, GA_ROOT), WM_CLOSE, 0, 0);
}

bool drawsFrames()
{
    return environmentText(STANDIN_FRAMES) != "none";
}

// The controller comes from the window's user data. It is null while the window is being created
// and again once destruction has begun to take the window down, so each use checks it.
LRESULT CALLBACK viewProcedure(HWND view, UINT message, WPARAM wparam, LPARAM lparam)
{
    auto* controller = reinterpret_cast<VantrelViewController*>(GetWindowLongPtrW(view, GWLP_USERDATA));
    // A registered message has no compile-time value and cannot be a case label, hence the
    // separate test.
    if (message == letCloseMessage()) {
        if (controller != nullptr)
            letClose(controller);
        return 0;
    }
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even when no frame is drawn: they mark the area as painted,
        // and without them Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(view, &ps);
        if (controller != nullptr && drawsFrames())
            paint(view, dc);
        EndPaint(view, &ps);
        // Runs after EndPaint, so the host's callback, which may show or resize windows, is not
        // called in the middle of a paint.
        if (controller != nullptr && drawsFrames())
            frameDrawn(controller);
        return 0;
    }
    case kDrawFrame:
        if (controller != nullptr && drawsFrames()) {
            HDC dc = GetDC(view);
            paint(view, dc);
            ReleaseDC(view, dc);
            frameDrawn(controller);
        }
        return 0;
    }
    return DefWindowProcW(view, message, wparam, lparam);
}

HWND createViewWindow(int width, int height)
{
    static bool registered = false;
    // A class name can be registered once per process, so later views reuse it. After a failure
    // the flag stays false and the next view tries again.
    if (!registered) {
        WNDCLASSW viewClass{};
        viewClass.lpfnWndProc = &viewProcedure;
        viewClass.hInstance = GetModuleHandleW(nullptr);
        viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        viewClass.lpszClassName = kViewClassName;
        registered = RegisterClassW(&viewClass) != 0;
    }
    // Parked under the message-only window until the host adopts it.
    return CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Destroys the engine too: a failed VantrelViewControllerCreate has already consumed it, and the
// host must not destroy it again.
void refuse(VantrelEngineRef engine)
{
    std::fputs("Failed to create view controller.\n", stderr);
    std::fflush(stderr);
    logCall("view refused");
    if (engine != nullptr)
        VantrelEngineDestroy(engine);
}

// Null for messages outside this list, which the hook then leaves out of the log.
const char* messageName(UINT message)
{
    switch (message) {
    case WM_CLOSE:
        return "WM_CLOSE";
    case WM_DESTROY:
        return "WM_DESTROY";
    case WM_FONTCHANGE:
        return "WM_FONTCHANGE";
    case WM_DPICHANGED:
        return "WM_DPICHANGED";
    }
    return nullptr;
}

} // namespace

// Takes over the engine whatever the outcome: on success the controller deletes it later, on
// failure refuse does. It also runs the engine, so registrars are available once this returns a
// controller.
VantrelViewControllerRef VantrelViewControllerCreate(int width, int height, VantrelEngineRef engine)
{
    if (engine == nullptr || environmentText(STANDIN_FAIL) == "view") {
        refuse(engine);
        return nullptr;
    }
    VantrelEngineRun(engine, engine->entryPoint.c_str());

    HWND window = createViewWindow(width, height);
    if (window == nullptr) {
        refuse(engine);
        return nullptr;
    }
    auto* controller = new VantrelViewController;
    controller->engine = engine;
    controller->view.window = window;
    // From here on viewProcedure finds the controller; messages sent during window creation went
    // to the default handling.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(controller));
    logCall("view " + std::to_string(width) + "x" + std::to_string(height));
    return controller;
}

void VantrelViewControllerDestroy(VantrelViewControllerRef controller)
{
    if (controller == nullptr)
        return;
    // Set before the probe message goes out, so a host that still forwards messages is logged by
    // the hook and gets no answer.
    controller->destroying = true;

    MSG quit;
    // PM_NOREMOVE leaves WM_QUIT in the queue, so looking for it does not take it from the host's
    // message loop.
    const bool quitPending = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
    logCall(std::string("destroy quit-pending=") + (quitPending ? "1" : "0"));

    // A real engine talks to its host window while it shuts down; a host that still routes messages to this
    // controller now would be using it half-destroyed, which the hook logs.
    const HWND host = GetAncestor(controller->view.window, GA_ROOT);
    // SendMessageW returns after the host has handled the message, so the controller and engine
    // still exist if the host calls back into them.
    if (host != nullptr && host != controller->view.window)
        SendMessageW(host, probeMessage(), 0, 0);

    // DestroyWindow sends messages to viewProcedure. With the pointer cleared first, none of them
    // reaches the controller that is about to be deleted.
    SetWindowLongPtrW(controller->view.window, GWLP_USERDATA, 0);
    DestroyWindow(controller->view.window);
    delete controller->engine;
    delete controller;
}

VantrelEngineRef VantrelViewControllerGetEngine(VantrelViewControllerRef controller)
{
    return controller != nullptr ? controller->engine : nullptr;
}

// The view is a member of the controller, so the pointer is valid only as long as the controller
// is.
VantrelViewRef VantrelViewControllerGetView(VantrelViewControllerRef controller)
{
    return controller != nullptr ? &controller->view : nullptr;
}

// Posts the request rather than drawing at once: the frame and its callback come from the message
// loop, after this call has returned.
void VantrelViewControllerForceRedraw(VantrelViewControllerRef controller)
{
    if (controller == nullptr)
        return;
    logCall("force-redraw");
    PostMessageW(controller->view.window, kDrawFrame, 0, 0);
}

// True means the message is answered and *result holds the answer, so the probe needs a valid
// result pointer. On false, *result is untouched and the host goes on handling the message.
bool VantrelViewControllerHandleTopLevelWindowProc(VantrelViewControllerRef controller, VantrelNativeWindow,
                                                   VantrelMessage message, VantrelWParam, VantrelLParam,
                                                   VantrelLResult* result)
{
    if (controller == nullptr)
        return false;
    if (controller->destroying) {
        logCall("hook called during destroy");
        return false;
    }
    if (message == probeMessage()) {
        logCall("hook probe answered");
        *result = STANDIN_PROBE_ANSWER;
        return true;
    }
    if (const char* name = messageName(message))
        logCall(std::string("hook ") + name);
    return false;
}

// True lets the window close now, and the callback is not kept. False keeps it open and stores the
// callback, replacing an earlier one, until letClose runs it.
bool VantrelViewControllerRequestClose(VantrelViewControllerRef controller, VantrelCallback close_allowed,
                                       void* user_data)
{
    if (controller == nullptr)
        return true;
    const std::string keepOpen = environmentText(STANDIN_KEEP_OPEN);
    // Once letClose has run, the flag stays set and later requests on this controller are allowed
    // even if the variable still says "ask".
    if (controller->letClose || keepOpen.empty()) {
        logCall("close request allowed");
        return true;
    }
    controller->closeAllowed = close_allowed;
    controller->closeAllowedData = user_data;
    logCall("close request kept-open");
    // Posted, so the host sees false returned before its callback runs. Any other non-empty value
    // waits for the message to come from outside.
    if (keepOpen == "once")
        PostMessageW(controller->view.window, letCloseMessage(), 0, 0);
    return false;
}

VantrelNativeWindow VantrelViewGetNativeWindow(VantrelViewRef view)
{
    return view != nullptr ? view->window : nullptr;
}
