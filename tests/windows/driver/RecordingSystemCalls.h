#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// Replaces the host's system-call table with recorders, for calls that wine answers with stubs.
struct RecordedCalls
{
    struct Affinity
    {
        HWND window;
        DWORD affinity;
        bool visibleAtCall;
    };
    struct Attribute
    {
        HWND window;
        DWORD attribute;
        DWORD size;
        BOOL value;
    };

    std::vector<Affinity> affinity;
    std::vector<Attribute> attributes;
    // What every monitor reports.
    uint32_t dpi = 96;
};

RecordedCalls& recordedCalls();
void installRecordingSystemCalls();
