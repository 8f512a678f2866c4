/*
 * Looks up a registrar under each plug-in's name and passes it straight to that plug-in's
 * registration function. The Linux main calls this once the view controller exists and before it
 * embeds the view and starts the event loop.
 */
#include "RegisterAppPlugins.h"

#include "vantrel_plugins.h"

void RegisterAppPlugins(VantrelEngineRef engine)
{
    CloudCorePluginRegisterWithRegistrar(VantrelEngineGetPluginRegistrar(engine, "CloudCorePlugin"));
    VideoBackendPluginRegisterWithRegistrar(VantrelEngineGetPluginRegistrar(engine, "VideoBackendPlugin"));
    VideoOutputPluginRegisterWithRegistrar(VantrelEngineGetPluginRegistrar(engine, "VideoOutputPlugin"));
    PdfRenderPluginRegisterWithRegistrar(VantrelEngineGetPluginRegistrar(engine, "PdfRenderPlugin"));
    UrlLauncherPluginRegisterWithRegistrar(VantrelEngineGetPluginRegistrar(engine, "UrlLauncherPlugin"));
    SystemVolumePluginRegisterWithRegistrar(VantrelEngineGetPluginRegistrar(engine, "SystemVolumePlugin"));
}
