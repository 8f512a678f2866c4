#include <windows.h>

#include <objbase.h>

#include "CommandLine.h"
#include "DebugConsole.h"
#include "EngineProject.h"
#include "EngineWindow.h"
#include "ExecutableFolder.h"
#include "SystemCalls.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    // Before anything is loaded: libraries come from the executable's folder and the system's, never from the
    // working directory or PATH.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);

    // Started from a command window: its console. Otherwise a console of its own only under a debugger.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        OpenDebugConsole();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    // "data" beside the executable, whatever the working directory: a relative path would load the app library
    // from wherever the process was started.
    EngineProject project(ExecutableFolder() + L"\\data");
    project.entryPointArguments = CollectCommandLineArguments();

    EngineWindow window(project);
    if (!window.Create(L"vantrel", {10, 10}, {1280, 720}))
        return 1;
    window.SetQuitWhenClosed(true);
    // Screen captures and recordings leave the window's content out; refused on older systems, which is fine.
    systemCalls().setWindowDisplayAffinity(window.WindowHandle(), WDA_EXCLUDEFROMCAPTURE);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    CoUninitialize();
    return 0;
}
