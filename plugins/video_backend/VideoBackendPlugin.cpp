#include "SiblingLibrary.h"
#include "VideoPlayerControl.h"
#include "engine_app.h"
#include "vantrel_plugins.h"

namespace {

using CreatePlayer = VideoPlayerControl* (*)();

// The player library, and the video library behind it, load with the first player.
CreatePlayer createPlayerFunction()
{
    static const auto create = reinterpret_cast<CreatePlayer>(resolveSiblingSymbol(
        reinterpret_cast<const void*>(&createPlayerFunction), "libvideo_mpv.so", "vantrel_create_video_player"));
    return create;
}

} // namespace

// Channel "vantrel/video_backend": "create" answers a new player (a
// VideoPlayerControl* as quintptr, owned by the caller), or fails when the
// video library is missing or cannot start.
void VideoBackendPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar)
{
    if (!registrar)
        return;
    engine::setMethodCallHandler(
        QString::fromLatin1(kVideoBackendChannel), [](const QString& method, const QVariant&) {
            engine::MethodReply reply;
            if (method != QLatin1String("create")) {
                reply.implemented = false;
                return reply;
            }
            const CreatePlayer create = createPlayerFunction();
            VideoPlayerControl* player = create ? create() : nullptr;
            reply.ok = player != nullptr;
            if (player)
                reply.value = QVariant::fromValue(reinterpret_cast<quintptr>(player));
            else
                reply.errorMessage = QStringLiteral("The video player could not be started.");
            return reply;
        });
}
