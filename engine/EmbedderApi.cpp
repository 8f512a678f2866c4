// The C functions of engine_embedder.h over the engine's C++ classes.

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

#include "Engine.h"
#include "HostWindow.h"
#include "PluginRegistrar.h"
#include "StartupTrace.h"
#include "engine_embedder.h"

struct VantrelEngine
{
    std::unique_ptr<Engine> engine;
};

struct VantrelView
{
    EngineView* widget;
};

struct VantrelViewController
{
    std::unique_ptr<VantrelEngine> engine;
    VantrelView view{nullptr};
};

struct VantrelHostWindow
{
    HostWindow* window;
};

namespace {

void reportControllerFailure()
{
    std::fprintf(stderr, "Failed to create view controller.\n");
    std::fflush(stderr);
}

} // namespace

extern "C" {

VantrelEngineRef VantrelEngineCreate(const VantrelEngineProject* project)
{
    auto engine = Engine::create(project);
    if (!engine)
        return nullptr;
    return new VantrelEngine{std::move(engine)};
}

bool VantrelEngineRun(VantrelEngineRef engine, const char* entryPoint)
{
    if (!engine)
        return false;
    return engine->engine->run(QString::fromUtf8(entryPoint ? entryPoint : ""));
}

bool VantrelEngineDestroy(VantrelEngineRef engine)
{
    delete engine;
    return true;
}

void VantrelEngineReloadSystemFonts(VantrelEngineRef engine)
{
    if (engine)
        engine->engine->reloadFonts();
}

void VantrelEngineSetNextFrameCallback(VantrelEngineRef engine, VantrelCallback callback, void* userData)
{
    if (engine)
        engine->engine->setNextFrameCallback(callback, userData);
}

VantrelPluginRegistrarRef VantrelEngineGetPluginRegistrar(VantrelEngineRef engine, const char* pluginName)
{
    if (!engine || !engine->engine->isRunning()) {
        std::fprintf(stderr, "Cannot get plugin registrar on an engine that isn't running; call Run first.\n");
        std::fflush(stderr);
        return nullptr;
    }
    // The registrar handle is the registrar itself, reinterpreted as the opaque C type.
    static_assert(sizeof(VantrelPluginRegistrar) == sizeof(void*));
    PluginRegistrar* registrar = engine->engine->registrar(QString::fromUtf8(pluginName ? pluginName : ""));
    return reinterpret_cast<VantrelPluginRegistrarRef>(registrar);
}

VantrelViewControllerRef VantrelViewControllerCreate(int width, int height, VantrelEngineRef engine)
{
    if (!engine || width <= 0 || height <= 0) {
        delete engine;
        reportControllerFailure();
        return nullptr;
    }
    auto controller = std::make_unique<VantrelViewController>();
    controller->engine.reset(engine);
    Engine* e = engine->engine.get();
    e->createView(width, height);
    if (!e->run(e->project().entryPoint)) {
        reportControllerFailure();
        return nullptr;
    }
    controller->view.widget = e->view();
    StartupTrace::mark("view-ready");
    return controller.release();
}

void VantrelViewControllerDestroy(VantrelViewControllerRef controller)
{
    delete controller;
}

VantrelEngineRef VantrelViewControllerGetEngine(VantrelViewControllerRef controller)
{
    return controller ? controller->engine.get() : nullptr;
}

VantrelViewRef VantrelViewControllerGetView(VantrelViewControllerRef controller)
{
    return controller && controller->view.widget ? &controller->view : nullptr;
}

void VantrelViewControllerForceRedraw(VantrelViewControllerRef controller)
{
    if (controller)
        controller->engine->engine->drawFrame();
}

bool VantrelViewControllerHandleTopLevelWindowProc(VantrelViewControllerRef, VantrelNativeWindow, VantrelMessage,
                                                   VantrelWParam, VantrelLParam, VantrelLResult*)
{
    // Qt delivers the top-level window's events to the view itself.
    return false;
}

bool VantrelViewControllerRequestClose(VantrelViewControllerRef controller, VantrelCallback closeAllowed,
                                       void* userData)
{
    if (!controller || !controller->view.widget)
        return true;
    return controller->view.widget->requestClose(closeAllowed, userData);
}

VantrelNativeWindow VantrelViewGetNativeWindow(VantrelViewRef view)
{
    return view && view->widget ? static_cast<VantrelNativeWindow>(view->widget->winId()) : 0;
}

uint32_t VantrelDesktopGetDpiForMonitor(VantrelMonitor monitor)
{
    ensureApplication();
    const auto screens = QGuiApplication::screens();
    QScreen* screen = monitor < static_cast<VantrelMonitor>(screens.size()) ? screens.at(int(monitor))
                                                                            : QGuiApplication::primaryScreen();
    return screen ? static_cast<uint32_t>(qRound(96.0 * screen->devicePixelRatio())) : 96;
}

void VantrelDesktopResyncOutputStreams(void)
{
    std::fflush(stdout);
    std::fflush(stderr);
}

void VantrelPluginRegistrarSetMethodHandler(VantrelPluginRegistrarRef registrar, const char* channel,
                                            VantrelMethodHandler handler, void* userData)
{
    if (!registrar)
        return;
    reinterpret_cast<PluginRegistrar*>(registrar)->setMethodHandler(QString::fromUtf8(channel ? channel : ""),
                                                                    handler, userData);
}

VantrelHostWindowRef VantrelHostWindowCreate(const char* title, int x, int y, int width, int height)
{
    ensureApplication();
    auto* window = new HostWindow;
    window->setWindowTitle(QString::fromUtf8(title ? title : ""));
    window->setGeometry(x, y, width, height);
    return new VantrelHostWindow{window};
}

void VantrelHostWindowGetClientSize(VantrelHostWindowRef window, int* width, int* height)
{
    const qreal ratio = window->window->devicePixelRatioF();
    if (width)
        *width = qRound(window->window->width() * ratio);
    if (height)
        *height = qRound(window->window->height() * ratio);
}

void VantrelHostWindowEmbedView(VantrelHostWindowRef window, VantrelViewRef view, VantrelViewControllerRef)
{
    if (window && view)
        window->window->embed(view->widget);
}

void VantrelHostWindowShow(VantrelHostWindowRef window)
{
    if (window)
        window->window->show();
}

void VantrelHostWindowSetClosedCallback(VantrelHostWindowRef window, VantrelCallback callback, void* userData)
{
    if (window)
        window->window->setClosedCallback(callback, userData);
}

void VantrelHostWindowDestroy(VantrelHostWindowRef window)
{
    if (!window)
        return;
    delete window->window;
    delete window;
}

int VantrelRunEventLoop(void)
{
    ensureApplication();
    return QCoreApplication::exec();
}

void VantrelQuitEventLoop(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

} // extern "C"
