/*
 * The engine's embedding API: the only interface a host program sees.
 *
 * A host builds a VantrelEngineProject (assets folder, ICU data file, app
 * library, entry-point name, entry-point arguments), creates an engine from it,
 * hands the engine to a view controller of a given size, embeds the view's
 * native window in its own top-level window and forwards that window's
 * messages to the engine first. Relative project paths resolve against the
 * folder of the running executable, never the working directory.
 *
 * Plain C so that any toolchain (g++ on Linux, mingw-w64 for Windows) can use
 * it without sharing a C++ ABI with the engine.
 */
#ifndef VANTREL_ENGINE_EMBEDDER_H
#define VANTREL_ENGINE_EMBEDDER_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
#endif

#if defined(_WIN32)
#if defined(VANTREL_ENGINE_IMPLEMENTATION)
#define VANTREL_ENGINE_EXPORT __declspec(dllexport)
#else
#define VANTREL_ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define VANTREL_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

#ifdef _WIN32
typedef wchar_t VantrelPathChar;
typedef HWND VantrelNativeWindow;
typedef HMONITOR VantrelMonitor;
typedef UINT VantrelMessage;
typedef WPARAM VantrelWParam;
typedef LPARAM VantrelLParam;
typedef LRESULT VantrelLResult;
#else
typedef char VantrelPathChar;
/* On X11 the window id of the view; the pointer-sized value is opaque elsewhere. */
typedef uintptr_t VantrelNativeWindow;
/* A screen index on platforms without monitor handles. */
typedef uintptr_t VantrelMonitor;
typedef uint32_t VantrelMessage;
typedef uintptr_t VantrelWParam;
typedef intptr_t VantrelLParam;
typedef intptr_t VantrelLResult;
#endif

typedef struct VantrelEngine* VantrelEngineRef;
typedef struct VantrelViewController* VantrelViewControllerRef;
typedef struct VantrelView* VantrelViewRef;
typedef struct VantrelPluginRegistrar* VantrelPluginRegistrarRef;
typedef struct VantrelMethodResult* VantrelMethodResultRef;

typedef void (*VantrelCallback)(void* user_data);

/* What the engine is created from. Every string is copied by the engine. */
typedef struct
{
    size_t struct_size; /* sizeof(VantrelEngineProject) */
    const VantrelPathChar* assets_path;
    const VantrelPathChar* icu_data_path;
    const VantrelPathChar* app_library_path;
    /* Name of the app library's entry routine; NULL or empty means the default one. */
    const char* entry_point;
    int entry_point_argc;
    const char** entry_point_argv; /* UTF-8 */
} VantrelEngineProject;

/* ---- Engine ---------------------------------------------------------- */

/* Creates an engine that is not running yet; NULL when the project is unusable. */
VANTREL_ENGINE_EXPORT VantrelEngineRef VantrelEngineCreate(const VantrelEngineProject* project);

/* Runs the app library's entry routine. A view controller runs its engine itself. */
VANTREL_ENGINE_EXPORT bool VantrelEngineRun(VantrelEngineRef engine, const char* entry_point);

/* Destroys an engine that no view controller owns. */
VANTREL_ENGINE_EXPORT bool VantrelEngineDestroy(VantrelEngineRef engine);

/* Picks up fonts that were added to or removed from the system. */
VANTREL_ENGINE_EXPORT void VantrelEngineReloadSystemFonts(VantrelEngineRef engine);

/* Runs callback once, after the engine's next frame has been drawn. */
VANTREL_ENGINE_EXPORT void VantrelEngineSetNextFrameCallback(VantrelEngineRef engine, VantrelCallback callback,
                                                             void* user_data);

/*
 * The registrar for the named plug-in. When the engine is not running this
 * writes "Cannot get plugin registrar on an engine that isn't running; call
 * Run first." to standard error and returns NULL.
 */
VANTREL_ENGINE_EXPORT VantrelPluginRegistrarRef VantrelEngineGetPluginRegistrar(VantrelEngineRef engine,
                                                                                const char* plugin_name);

/* ---- View controller ------------------------------------------------- */

/*
 * Creates a view of width x height physical pixels and takes ownership of the
 * engine, which it runs. On failure writes "Failed to create view
 * controller." to standard error and returns NULL; the engine is then
 * destroyed too.
 */
VANTREL_ENGINE_EXPORT VantrelViewControllerRef VantrelViewControllerCreate(int width, int height,
                                                                           VantrelEngineRef engine);

/* Ends the view and the engine it owns. */
VANTREL_ENGINE_EXPORT void VantrelViewControllerDestroy(VantrelViewControllerRef controller);

VANTREL_ENGINE_EXPORT VantrelEngineRef VantrelViewControllerGetEngine(VantrelViewControllerRef controller);
VANTREL_ENGINE_EXPORT VantrelViewRef VantrelViewControllerGetView(VantrelViewControllerRef controller);

/* Asks the view to draw a frame. */
VANTREL_ENGINE_EXPORT void VantrelViewControllerForceRedraw(VantrelViewControllerRef controller);

/*
 * Offers a message of the host's top-level window to the engine. Returns true
 * when the engine handled it; *result then holds the answer for the system.
 */
VANTREL_ENGINE_EXPORT bool
VantrelViewControllerHandleTopLevelWindowProc(VantrelViewControllerRef controller, VantrelNativeWindow window,
                                              VantrelMessage message, VantrelWParam wparam, VantrelLParam lparam,
                                              VantrelLResult* result);

/*
 * The user asks to close the host's top-level window (WM_CLOSE on Windows).
 * Returns true when the app lets the window close now. False: the app keeps
 * it open for the moment (it asks the user first, for instance about answers
 * that have not reached the service yet); should the app let it close later,
 * the engine calls close_allowed(user_data) once, and the host then closes
 * the window without asking again. A later request replaces the callback;
 * the engine never calls it once the view controller is destroyed.
 */
VANTREL_ENGINE_EXPORT bool VantrelViewControllerRequestClose(VantrelViewControllerRef controller,
                                                             VantrelCallback close_allowed, void* user_data);

/* The native child window that shows the view. */
VANTREL_ENGINE_EXPORT VantrelNativeWindow VantrelViewGetNativeWindow(VantrelViewRef view);

/* ---- Desktop helpers ------------------------------------------------- */

/* DPI of a monitor; 96 means 100 %. */
VANTREL_ENGINE_EXPORT uint32_t VantrelDesktopGetDpiForMonitor(VantrelMonitor monitor);

/* Points the engine's own output streams at the process's current stdout/stderr. */
VANTREL_ENGINE_EXPORT void VantrelDesktopResyncOutputStreams(void);

/* ---- Plug-ins -------------------------------------------------------- */

/*
 * A method call on a named channel. args_json and the success value are JSON
 * texts; a handler answers exactly once through the result object.
 */
typedef void (*VantrelMethodHandler)(const char* method, const char* args_json, VantrelMethodResultRef result,
                                     void* user_data);

VANTREL_ENGINE_EXPORT void VantrelPluginRegistrarSetMethodHandler(VantrelPluginRegistrarRef registrar,
                                                                  const char* channel,
                                                                  VantrelMethodHandler handler, void* user_data);
VANTREL_ENGINE_EXPORT void VantrelMethodResultSuccess(VantrelMethodResultRef result, const char* value_json);
VANTREL_ENGINE_EXPORT void VantrelMethodResultError(VantrelMethodResultRef result, const char* code,
                                                    const char* message);
VANTREL_ENGINE_EXPORT void VantrelMethodResultNotImplemented(VantrelMethodResultRef result);

#ifndef _WIN32
/* ---- Top-level window for hosts without a windowing layer of their own -- */

typedef struct VantrelHostWindow* VantrelHostWindowRef;

/* Creates a hidden top-level window; origin and size in logical units. */
VANTREL_ENGINE_EXPORT VantrelHostWindowRef VantrelHostWindowCreate(const char* title, int x, int y, int width,
                                                                   int height);
/* Client area in physical pixels. */
VANTREL_ENGINE_EXPORT void VantrelHostWindowGetClientSize(VantrelHostWindowRef window, int* width, int* height);
/* Makes the view the window's content, filling its client area. */
VANTREL_ENGINE_EXPORT void VantrelHostWindowEmbedView(VantrelHostWindowRef window, VantrelViewRef view,
                                                      VantrelViewControllerRef controller);
VANTREL_ENGINE_EXPORT void VantrelHostWindowShow(VantrelHostWindowRef window);
/* Called once, after the user closed the window and before it goes away. */
VANTREL_ENGINE_EXPORT void VantrelHostWindowSetClosedCallback(VantrelHostWindowRef window,
                                                              VantrelCallback callback, void* user_data);
VANTREL_ENGINE_EXPORT void VantrelHostWindowDestroy(VantrelHostWindowRef window);

/* Runs the event loop until VantrelQuitEventLoop; returns its exit code. */
VANTREL_ENGINE_EXPORT int VantrelRunEventLoop(void);
VANTREL_ENGINE_EXPORT void VantrelQuitEventLoop(int exit_code);
#endif

#ifdef __cplusplus
}
#endif

#endif /* VANTREL_ENGINE_EMBEDDER_H */
