/*
 * Wraps a top-level window in an object and routes its messages to virtual methods. Create hands
 * the object to CreateWindowExW, WindowProcedure stores it in the window's user data on
 * WM_NCCREATE, and later messages reach HandleMessage through that pointer. Derived classes hook
 * in through OnWindowCreated, OnWindowDestroyed and OnCloseRequested. The objects share one window
 * class, which is registered on the first Create and unregistered when the last object goes.
 */
#include "Win32Window.h"

#include "SystemCalls.h"
#include "resources/resource.h"

namespace {

constexpr wchar_t kWindowClassName[] = L"APP_RUNNER_WIN32_WINDOW";

constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// Process-wide, main thread only.
int32_t activeWindowCount = 0;
bool windowClassRegistry = false;

// Lets the title bar and frame follow the monitor's DPI; absent before Windows 10 1607.
void enableNonClientDpiScaling(HWND window)
{
    // Looked up at run time, because a direct import would keep the program from starting on a
    // Windows that lacks the function.
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (user32 == nullptr)
        return;
    using EnableNonClientDpiScaling = BOOL(WINAPI*)(HWND);
    auto enable = reinterpret_cast<EnableNonClientDpiScaling>(
        reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable != nullptr)
        enable(window);
    FreeLibrary(user32);
}

} // namespace

Win32Window::Win32Window()
{
    // Counts objects, not open windows: one that has not called Create yet still keeps the class
    // registered.
    ++activeWindowCount;
}

Win32Window::~Win32Window()
{
    // The count drops before Destroy so that the last object sees zero there and unregisters the
    // class. Overrides of OnWindowDestroyed no longer run at this point, so a derived class must
    // release its own parts in its own destructor.
    --activeWindowCount;
    Destroy();
}

int32_t Win32Window::ActiveWindowCount()
{
    return activeWindowCount;
}

bool Win32Window::WindowClassRegistry()
{
    return windowClassRegistry;
}

void Win32Window::registerWindowClass()
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &Win32Window::WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClassName;
    // A failure shows up as a failed CreateWindowExW.
    RegisterClassW(&windowClass);
    windowClassRegistry = true;
}

bool Win32Window::Create(const std::wstring& title, const Point& origin, const Size& size)
{
    // Ends a window left from an earlier Create. The class survives this, since the object itself
    // is still counted.
    Destroy();

    if (!windowClassRegistry)
        registerWindowClass();

    const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    // 96 DPI is 100 %, so at 144 DPI the scale is 1.5 and a width of 1280 becomes 1920 physical
    // pixels.
    const double scale = systemCalls().dpiForMonitor(monitor) / 96.0;

    // Truncation toward zero: 10 at 120 DPI is 12, not 13.
    const HWND window = CreateWindowExW(
        0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, static_cast<int>(origin.x * scale),
        static_cast<int>(origin.y * scale), static_cast<int>(size.width * scale),
        static_cast<int>(size.height * scale), nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr)
        return false;

    ApplyTitleBarTheme(window);
    // When this gives false the window still exists; the next Destroy, at the latest from the
    // destructor, removes it.
    return OnWindowCreated();
}

bool Win32Window::Show()
{
    // ShowWindow reports whether the window was visible before, so the first successful call gives
    // false.
    return ShowWindow(m_window, SW_SHOWNORMAL);
}

void Win32Window::Destroy()
{
    // Can run twice for one window: DestroyWindow below sends WM_DESTROY, whose handler calls
    // Destroy again. It also runs before any window exists, so overrides must tolerate repeats and
    // missing state.
    OnWindowDestroyed();

    if (m_window != nullptr) {
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (activeWindowCount == 0) {
        UnregisterClassW(kWindowClassName, nullptr);
        windowClassRegistry = false;
    }
}

RECT Win32Window::ClientArea() const
{
    RECT frame{};
    GetClientRect(m_window, &frame);
    return frame;
}

void Win32Window::EmbedChildWindow(HWND child)
{
    // Kept so that WM_SIZE can resize the child and WM_ACTIVATE can give it the focus.
    m_childContent = child;
    // The parent is set before the move, because a child's position is relative to its parent's
    // client area.
    SetParent(child, m_window);
    const RECT frame = ClientArea();
    MoveWindow(child, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    SetFocus(child);
}

void Win32Window::ApplyTitleBarTheme(HWND window)
{
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    const LONG status = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD,
                                     nullptr, &lightTheme, &size);
    // Without the setting the title bar keeps its present look.
    if (status != ERROR_SUCCESS)
        return;

    const BOOL dark = lightTheme == 0;
    systemCalls().dwmSetWindowAttribute(window, kDwmUseImmersiveDarkMode, &dark, sizeof(dark));
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto* creation = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        enableNonClientDpiScaling(window);
        // Set here rather than after CreateWindowExW returns, because messages sent during
        // creation, such as WM_SIZE, already use m_window.
        self->m_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }

    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr)
        return self->HandleMessage(window, message, wparam, lparam);
    // Reached by messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, when no object
    // is stored yet.
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // The handle goes first so that Destroy does not destroy the window a second time.
        m_window = nullptr;
        Destroy();
        if (m_quitWhenClosed)
            PostQuitMessage(0);
        return 0;

    case WM_CLOSE:
        // Returning 0 without the default handling keeps the window open.
        if (!OnCloseRequested())
            return 0;
        break; // DefWindowProcW destroys the window

    case WM_SIZE: {
        const RECT frame = ClientArea();
        if (m_childContent != nullptr)
            MoveWindow(m_childContent, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                       TRUE);
        return 0;
    }

    case WM_ACTIVATE:
        if (m_childContent != nullptr)
            SetFocus(m_childContent);
        return 0;

    case WM_DPICHANGED: {
        // Windows proposes a rectangle for the new DPI. Applying it changes the size, and the
        // WM_SIZE that follows fits the child.
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }

    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyTitleBarTheme(m_window);
        return 0;
    }
    return DefWindowProcW(m_window, message, wparam, lparam);
}

bool Win32Window::OnWindowCreated()
{
    return true;
}

void Win32Window::OnWindowDestroyed() {}

bool Win32Window::OnCloseRequested()
{
    return true;
}
