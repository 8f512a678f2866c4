#pragma once

#include <windows.h>

#include <cstdint>

// Capture exclusion for SetWindowDisplayAffinity; older SDK headers lack it.
#ifndef WDA_EXCLUDEFROMCAPTURE
#define WDA_EXCLUDEFROMCAPTURE 0x00000011
#endif

// DWMWA_USE_IMMERSIVE_DARK_MODE: a dark title bar. Newer SDKs have it as an enum value, so it gets a name of its
// own here rather than a macro that could collide.
constexpr DWORD kDwmUseImmersiveDarkMode = 20;

// The system calls that wine only stubs. The host makes them through this table, which holds the real functions;
// tests swap in recorders to see what the host asked for.
struct SystemCalls final
{
    BOOL(WINAPI* setWindowDisplayAffinity)(HWND window, DWORD affinity);
    HRESULT(WINAPI* dwmSetWindowAttribute)(HWND window, DWORD attribute, LPCVOID value, DWORD size);
    // The engine's answer for a monitor's DPI (96 is 100 %).
    uint32_t (*dpiForMonitor)(HMONITOR monitor);
};

// The process's table, initially the real functions.
SystemCalls& systemCalls();
