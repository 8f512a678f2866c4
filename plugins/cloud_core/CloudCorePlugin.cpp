#include "vantrel_plugins.h"

// The desktop client makes no cloud-services calls; the plug-in only has to exist.
void CloudCorePluginRegisterWithRegistrar(VantrelPluginRegistrarRef) {}
