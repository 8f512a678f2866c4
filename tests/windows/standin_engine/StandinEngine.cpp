// The engine half of the stand-in: creation from a project, running, registrars by plug-in name, and the
// desktop helpers. Every call the host makes is written to the call log.
#include <windows.h>

#include <shellscalingapi.h>

#include <cstdio>
#include <cstdlib>

#include "CallLog.h"
#include "StandinSwitches.h"
#include "StandinTypes.h"

// Null when the project is null or its struct_size differs, before anything is logged. The strings
// and arguments are copied, so the engine does not depend on the project's memory afterwards. The
// caller owns the engine until it destroys it or hands it to a view controller.
VantrelEngineRef VantrelEngineCreate(const VantrelEngineProject* project)
{
    if (project == nullptr || project->struct_size != sizeof(VantrelEngineProject))
        return nullptr;

    const std::string probe = environmentText(STANDIN_PROBE_DLL);
    if (!probe.empty()) {
        wchar_t name[MAX_PATH] = {};
        MultiByteToWideChar(CP_UTF8, 0, probe.c_str(), -1, name, MAX_PATH);
        HMODULE loaded = LoadLibraryW(name);
        logCall("probe-dll " + probe + " loaded=" + (loaded != nullptr ? "1" : "0"));
        if (loaded != nullptr)
            FreeLibrary(loaded);
    }

    // Checked after the probe, so the log holds the probe's outcome even when creation is refused.
    if (environmentText(STANDIN_FAIL) == "engine") {
        logCall("create refused");
        return nullptr;
    }

    auto* engine = new VantrelEngine;
    // A standard string must not be built from a null pointer, so each missing text becomes an
    // empty one.
    engine->assetsPath = project->assets_path != nullptr ? project->assets_path : L"";
    engine->icuDataPath = project->icu_data_path != nullptr ? project->icu_data_path : L"";
    engine->appLibraryPath = project->app_library_path != nullptr ? project->app_library_path : L"";
    engine->entryPoint = project->entry_point != nullptr ? project->entry_point : "";
    for (int i = 0; i < project->entry_point_argc; ++i)
        engine->arguments.emplace_back(project->entry_point_argv[i]);

    logCall("create assets=" + toUtf8(engine->assetsPath.c_str()));
    logCall("create icu=" + toUtf8(engine->icuDataPath.c_str()));
    logCall("create app=" + toUtf8(engine->appLibraryPath.c_str()));
    logCall("create entry=" + engine->entryPoint);
    logCall("create args=" + std::to_string(engine->arguments.size()));
    for (const std::string& argument : engine->arguments)
        logCall("arg=" + argument);
    return engine;
}

// Marks the engine as running, which VantrelEngineGetPluginRegistrar requires. The entry point
// given here is logged but does not replace the project's; a second call just logs again.
bool VantrelEngineRun(VantrelEngineRef engine, const char* entry_point)
{
    if (engine == nullptr)
        return false;
    engine->running = true;
    logCall(std::string("run entry=") + (entry_point != nullptr ? entry_point : ""));
    return true;
}

// Deleting the engine also frees its registrars. An engine that a view controller holds is deleted
// with that controller and must not be passed here as well.
bool VantrelEngineDestroy(VantrelEngineRef engine)
{
    if (engine == nullptr)
        return false;
    logCall("engine destroy");
    delete engine;
    return true;
}

void VantrelEngineReloadSystemFonts(VantrelEngineRef engine)
{
    if (engine != nullptr)
        logCall("reload-fonts");
}

// There is one slot: a second call before a frame is drawn replaces the first callback, and null
// clears it. The view empties the slot when it runs the callback.
void VantrelEngineSetNextFrameCallback(VantrelEngineRef engine, VantrelCallback callback, void* user_data)
{
    if (engine == nullptr)
        return;
    engine->nextFrame = callback;
    engine->nextFrameData = user_data;
    logCall("next-frame-callback set");
}

VantrelPluginRegistrarRef VantrelEngineGetPluginRegistrar(VantrelEngineRef engine, const char* plugin_name)
{
    const std::string name = plugin_name != nullptr ? plugin_name : "";
    if (engine == nullptr || !engine->running) {
        std::fputs("Cannot get plugin registrar on an engine that isn't running; call Run first.\n", stderr);
        std::fflush(stderr);
        logCall("registrar " + name + " refused");
        return nullptr;
    }
    // The lookup inserts an empty slot for a new name, filled just below. Asking again for the
    // same name returns the same registrar, which stays valid until the engine is deleted; a null
    // name shares the entry of the empty one.
    std::unique_ptr<VantrelPluginRegistrar>& registrar = engine->registrars[name];
    if (!registrar)
        registrar = std::make_unique<VantrelPluginRegistrar>(VantrelPluginRegistrar{name});
    logCall("registrar " + name);
    return registrar.get();
}

uint32_t VantrelDesktopGetDpiForMonitor(VantrelMonitor monitor)
{
    const std::string forced = environmentText(STANDIN_DPI);
    // The forced value is read as decimal and applies to whichever monitor was asked about: "144"
    // gives 144, which is 150 % of the usual 96.
    if (!forced.empty())
        return static_cast<uint32_t>(std::strtoul(forced.c_str(), nullptr, 10));
    UINT x = 96;
    UINT y = 96;
    if (GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y) != S_OK)
        return 96;
    return x;
}

void VantrelDesktopResyncOutputStreams(void)
{
    // The stand-in writes through the same C runtime as the host, so its streams follow the host's already.
    logCall("resync-output-streams");
}

void VantrelPluginRegistrarSetMethodHandler(VantrelPluginRegistrarRef registrar, const char* channel,
                                            VantrelMethodHandler, void*)
{
    // A null registrar is what a plug-in gets from an engine that was not running; it is logged, not used.
    logCall("channel " + (registrar != nullptr ? registrar->name : std::string("(none)")) + " " +
            (channel != nullptr ? channel : ""));
}

// The stand-in never calls a method handler, so no result object ever exists.
void VantrelMethodResultSuccess(VantrelMethodResultRef, const char*) {}

void VantrelMethodResultError(VantrelMethodResultRef, const char*, const char*) {}

void VantrelMethodResultNotImplemented(VantrelMethodResultRef) {}
