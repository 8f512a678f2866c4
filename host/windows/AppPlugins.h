#pragma once

#include "engine_embedder.h"

// Registration functions of the native plug-ins. The cloud-services core is linked into the executable (which
// exports it); the other five are load-time imports, so the executable does not start without their libraries.
extern "C" {
void CloudCorePluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);
__declspec(dllimport) void VideoBackendPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);
__declspec(dllimport) void VideoOutputPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);
__declspec(dllimport) void PdfRenderPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);
__declspec(dllimport) void UrlLauncherPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);
__declspec(dllimport) void SystemVolumePluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);
}

// Hands each plug-in the engine's registrar for it, in this order: cloud-services core, video back-end, video
// output, PDF rendering, URL launching, system volume. A registrar the engine refuses is passed on as null.
void RegisterAppPlugins(VantrelEngineRef engine);
