#include <QOpenGLContext>
#include <QWidget>

#include "MpvPlayer.h"
#include "MpvVideoView.h"

// The entry points the video plug-ins look up after loading this library.
extern "C" __attribute__((visibility("default"))) VideoPlayerControl* vantrel_create_video_player()
{
    auto* player = new MpvPlayer;
    if (!player->isReady()) {
        delete player;
        return nullptr;
    }
    return player;
}

extern "C" __attribute__((visibility("default"))) QWidget* vantrel_create_video_view(QWidget* parent,
                                                                                     VideoPlayerControl* control)
{
    // Without OpenGL (a headless platform) there is no picture; the player plays on.
    static const bool openGl = [] {
        QOpenGLContext probe;
        return probe.create();
    }();
    auto* player = dynamic_cast<MpvPlayer*>(control);
    return player && openGl ? new MpvVideoView(player, parent) : nullptr;
}
