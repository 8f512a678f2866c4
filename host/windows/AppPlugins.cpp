#include "AppPlugins.h"

namespace {

struct Plugin
{
    const char* name;
    void (*registerWithRegistrar)(VantrelPluginRegistrarRef);
};

// The same names as on the other desktop hosts, so plug-ins find their registrar under one name everywhere.
const Plugin kPlugins[] = {
    {"CloudCorePlugin", &CloudCorePluginRegisterWithRegistrar},
    {"VideoBackendPlugin", &VideoBackendPluginRegisterWithRegistrar},
    {"VideoOutputPlugin", &VideoOutputPluginRegisterWithRegistrar},
    {"PdfRenderPlugin", &PdfRenderPluginRegisterWithRegistrar},
    {"UrlLauncherPlugin", &UrlLauncherPluginRegisterWithRegistrar},
    {"SystemVolumePlugin", &SystemVolumePluginRegisterWithRegistrar},
};

} // namespace

void RegisterAppPlugins(VantrelEngineRef engine)
{
    for (const Plugin& plugin : kPlugins)
        plugin.registerWithRegistrar(VantrelEngineGetPluginRegistrar(engine, plugin.name));
}
