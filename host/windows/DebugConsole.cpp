#include "DebugConsole.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

#include "engine_embedder.h"

void OpenDebugConsole()
{
    if (!AllocConsole())
        return;

    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);

    // iostreams and stdio share the console in the order things were written.
    std::ios::sync_with_stdio();
    VantrelDesktopResyncOutputStreams();
}
