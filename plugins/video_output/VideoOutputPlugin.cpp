#include <QWidget>

#include "SiblingLibrary.h"
#include "VideoPlayerControl.h"
#include "engine_app.h"
#include "vantrel_plugins.h"

namespace {

using CreateView = QWidget* (*)(QWidget* parent, VideoPlayerControl* player);

CreateView createViewFunction()
{
    static const auto create = reinterpret_cast<CreateView>(resolveSiblingSymbol(
        reinterpret_cast<const void*>(&createViewFunction), "libvideo_mpv.so", "vantrel_create_video_view"));
    return create;
}

} // namespace

// Platform view "vantrel/video_output": the picture of the player given as
// {"player": VideoPlayerControl* as quintptr}, drawn inside the window.
void VideoOutputPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar)
{
    if (!registrar)
        return;
    engine::registerPlatformView(
        QString::fromLatin1(kVideoOutputViewType), [](const QVariantMap& arguments, QWidget* parent) -> QWidget* {
            auto* player =
                reinterpret_cast<VideoPlayerControl*>(arguments.value(QStringLiteral("player")).value<quintptr>());
            const CreateView create = player ? createViewFunction() : nullptr;
            return create ? create(parent, player) : nullptr;
        });
}
