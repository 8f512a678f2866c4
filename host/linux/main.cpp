// The Linux host: the same start-up as the Windows program, over the engine's
// own top-level window.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/stat.h>

#include "RegisterAppPlugins.h"
#include "engine_embedder.h"

namespace {

struct MainWindow
{
    VantrelHostWindowRef window = nullptr;
    VantrelViewControllerRef controller = nullptr;
};

void showOnFirstFrame(void* userData)
{
    VantrelHostWindowShow(static_cast<MainWindow*>(userData)->window);
}

void windowClosed(void* userData)
{
    auto* main = static_cast<MainWindow*>(userData);
    // The engine goes before the event loop ends.
    VantrelViewControllerRef controller = main->controller;
    main->controller = nullptr;
    VantrelViewControllerDestroy(controller);
    VantrelQuitEventLoop(0);
}

// The window's logical size: 1280 x 720, or VANTREL_WINDOW_SIZE as
// "<width>x<height>" (for instance "400x820" to see the narrow, mobile form).
void windowSize(int* width, int* height)
{
    *width = 1280;
    *height = 720;
    const char* setting = std::getenv("VANTREL_WINDOW_SIZE");
    if (!setting || !*setting)
        return;
    int w = 0;
    int h = 0;
    char end = 0;
    if (std::sscanf(setting, "%dx%d%c", &w, &h, &end) == 2 && w >= 200 && h >= 200 && w <= 8192 && h <= 8192) {
        *width = w;
        *height = h;
        return;
    }
    std::fprintf(stderr,
                 "VANTREL_WINDOW_SIZE \"%s\" is not <width>x<height> between 200 and 8192; using 1280x720\n",
                 setting);
}

// Without a session bus, the D-Bus library would start one for the display
// (dbus-launch) the first time the toolkit asks for it, and that daemon
// outlives the app. The app starts no such process: with no bus the
// credential store keeps its secrets in memory, as it does when switched off.
void startNoSessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return;
    // The user's bus of the login session, where one runs, is still used.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info
        {
        };
        if (::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 1);
            return;
        }
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace

int main(int argc, char** argv)
{
    // Every thread allocates from the one heap, set before any thread
    // starts: a reader thread's own heap keeps the top it grew to while
    // reading a long reply, and the app's trim after a page hands back no
    // thread's top but the main heap's.
    mallopt(M_ARENA_MAX, 1);
    startNoSessionBus();
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<const char*> argumentPointers;
    for (const std::string& argument : arguments)
        argumentPointers.push_back(argument.c_str());

    VantrelEngineProject project{};
    project.struct_size = sizeof(project);
    project.assets_path = "data/assets";
    project.icu_data_path = "data/icudtl.dat";
    project.app_library_path = "data/app.so";
    project.entry_point = "";
    project.entry_point_argc = static_cast<int>(argumentPointers.size());
    project.entry_point_argv = argumentPointers.data();

    MainWindow main;
    int width = 0;
    int height = 0;
    windowSize(&width, &height);
    main.window = VantrelHostWindowCreate("vantrel", 10, 10, width, height);
    VantrelHostWindowGetClientSize(main.window, &width, &height);

    main.controller = VantrelViewControllerCreate(width, height, VantrelEngineCreate(&project));
    if (!main.controller) {
        VantrelHostWindowDestroy(main.window);
        return 1;
    }
    VantrelEngineRef engine = VantrelViewControllerGetEngine(main.controller);
    RegisterAppPlugins(engine);
    VantrelHostWindowEmbedView(main.window, VantrelViewControllerGetView(main.controller), main.controller);
    VantrelHostWindowSetClosedCallback(main.window, windowClosed, &main);
    VantrelEngineSetNextFrameCallback(engine, showOnFirstFrame, &main);
    VantrelViewControllerForceRedraw(main.controller);

    const int exitCode = VantrelRunEventLoop();
    if (main.controller)
        VantrelViewControllerDestroy(main.controller);
    VantrelHostWindowDestroy(main.window);
    return exitCode;
}
