#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// A hidden-at-first top-level window placed and sized in logical units, with a title bar that follows the user's
// app theme and one child window filling its client area.
class Win32Window
{
public:
    struct Point
    {
        int x;
        int y;
    };
    struct Size
    {
        int width;
        int height;
    };

    Win32Window();
    virtual ~Win32Window();

    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window, hidden, at origin and size scaled by the DPI of the nearest monitor. False when the
    // window cannot be created or OnWindowCreated fails.
    bool Create(const std::wstring& title, const Point& origin, const Size& size);
    // Shows the window in its normal state; true when it was visible before.
    bool Show();
    // Releases the window; safe without one.
    void Destroy();

    HWND WindowHandle() const { return m_window; }
    void SetQuitWhenClosed(bool quitWhenClosed) { m_quitWhenClosed = quitWhenClosed; }
    RECT ClientArea() const;
    void EmbedChildWindow(HWND child);

    // Dark title bar when "AppsUseLightTheme" is 0, light for any other value, untouched when there is none.
    static void ApplyTitleBarTheme(HWND window);

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    // Live Win32Window objects in the process.
    static int32_t ActiveWindowCount();
    // Whether the window class is registered.
    static bool WindowClassRegistry();

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool OnWindowCreated();
    virtual void OnWindowDestroyed();
    // The user asked to close the window (WM_CLOSE): true lets it close now, false keeps it open.
    virtual bool OnCloseRequested();

private:
    static void registerWindowClass();

    bool m_quitWhenClosed = false;
    HWND m_window = nullptr;
    HWND m_childContent = nullptr;
};
