#include "vantrel_plugins.h"

// Channels of this plug-in are added with the screens that use them.
void VideoOutputPluginRegisterWithRegistrar(VantrelPluginRegistrarRef) {}
