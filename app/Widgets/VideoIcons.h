#pragma once

#include <QIcon>

// The video player's painted control icons.
namespace VideoIcons {

enum class Kind {
    Back,
    Play,
    Pause,
    Rewind,
    FastForward,
    SkipPrevious,
    SkipNext,
    Volume,
    Muted,
    FullScreen,
    ExitFullScreen,
    Settings,
    Check,
};

QIcon icon(Kind kind, int size, const QColor& color);

} // namespace VideoIcons
