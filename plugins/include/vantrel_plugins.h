#pragma once

// Registration functions of the native plug-ins, in the order hosts call them.

#include "engine_embedder.h"

#if defined(_WIN32)
#define VANTREL_PLUGIN_EXPORT __declspec(dllexport)
#else
#define VANTREL_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

VANTREL_PLUGIN_EXPORT void CloudCorePluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);
VANTREL_PLUGIN_EXPORT void VideoBackendPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);
VANTREL_PLUGIN_EXPORT void VideoOutputPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);
VANTREL_PLUGIN_EXPORT void PdfRenderPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);
VANTREL_PLUGIN_EXPORT void UrlLauncherPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);
VANTREL_PLUGIN_EXPORT void SystemVolumePluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif
