/*
 * Replaces three system calls with functions that answer without touching the system. The two
 * setters append their arguments to one process-wide record and report success, while the DPI
 * query returns whatever value a test stored there. Nothing here clears the record, so a test
 * notes its size first and looks only at what came after.
 */
#include "RecordingSystemCalls.h"

#include "SystemCalls.h"

namespace {

BOOL WINAPI recordAffinity(HWND window, DWORD affinity)
{
    recordedCalls().affinity.push_back({window, affinity, IsWindowVisible(window) != FALSE});
    return TRUE;
}

HRESULT WINAPI recordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size)
{
    // Only a value of exactly BOOL size is read; any other size is recorded as -1, so the pointer
    // is never read past what the caller passed.
    const BOOL flag = size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1;
    recordedCalls().attributes.push_back({window, attribute, size, flag});
    return S_OK;
}

uint32_t recordedDpi(HMONITOR)
{
    return recordedCalls().dpi;
}

} // namespace

RecordedCalls& recordedCalls()
{
    static RecordedCalls calls;
    return calls;
}

void installRecordingSystemCalls()
{
    systemCalls() = SystemCalls{&recordAffinity, &recordAttribute, &recordedDpi};
}
