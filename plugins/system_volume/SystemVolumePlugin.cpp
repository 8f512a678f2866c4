#include <QtGlobal>

#include "VideoPlayerControl.h"
#include "engine_app.h"
#include "vantrel_plugins.h"

namespace {
int s_volume = 100;
} // namespace

// Channel "vantrel/system_volume": the level of the players' on-screen volume
// control, 0 to 100, shared by every player of the run. "getVolume" answers
// it; "setVolume" with {"volume": int} keeps it within 0 to 100 and answers
// the level kept.
void SystemVolumePluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar)
{
    if (!registrar)
        return;
    engine::setMethodCallHandler(
        QString::fromLatin1(kSystemVolumeChannel), [](const QString& method, const QVariant& arguments) {
            engine::MethodReply reply;
            if (method == QLatin1String("setVolume")) {
                s_volume = qBound(0, arguments.toMap().value(QStringLiteral("volume")).toInt(), 100);
            } else if (method != QLatin1String("getVolume")) {
                reply.implemented = false;
                return reply;
            }
            reply.ok = true;
            reply.value = s_volume;
            return reply;
        });
}
