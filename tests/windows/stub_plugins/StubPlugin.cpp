// One source for every stub plug-in: the build names the registration function and the channel. A stub opens
// its channel on the registrar it was given and answers every call as not implemented.
#include "engine_embedder.h"

#if !defined(STUB_PLUGIN_FUNCTION) || !defined(STUB_PLUGIN_CHANNEL)
#error "STUB_PLUGIN_FUNCTION and STUB_PLUGIN_CHANNEL name the plug-in"
#endif

namespace {

void answerNotImplemented(const char*, const char*, VantrelMethodResultRef result, void*)
{
    VantrelMethodResultNotImplemented(result);
}

} // namespace

extern "C" __declspec(dllexport) void STUB_PLUGIN_FUNCTION(VantrelPluginRegistrarRef registrar)
{
    VantrelPluginRegistrarSetMethodHandler(registrar, STUB_PLUGIN_CHANNEL, &answerNotImplemented, nullptr);
}
