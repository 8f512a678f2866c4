#pragma once

#include <QString>

#include <functional>

// A media player that the video back-end plug-in makes on request: channel
// kVideoBackendChannel, method "create", answers a VideoPlayerControl* as
// quintptr that the caller owns. Its picture is shown by the platform view
// kVideoOutputViewType, created with {{"player", the control as quintptr}}.
// The player library behind both is loaded when the first player is made.
class VideoPlayerControl
{
public:
    struct State
    {
        bool active = false;    // media opened and not ended, stopped or failed
        bool paused = false;    // the pause flag, kept across media
        bool buffering = false; // loading, or waiting for the network
        double position = 0;    // seconds
        double duration = 0;    // seconds, 0 while unknown
    };

    virtual ~VideoPlayerControl() = default;

    // Replaces the playlist with url and starts playing it.
    virtual void open(const QString& url) = 0;
    virtual void setPaused(bool paused) = 0;
    // Ends playback and unloads the media.
    virtual void stop() = 0;
    // Seeks to seconds from the start; the player keeps it within the media.
    virtual void seek(double seconds) = 0;
    virtual void setRate(double rate) = 0;
    // 0 to 100.
    virtual void setVolume(int volume) = 0;
    virtual State state() const = 0;
    // Called on the UI thread whenever the state changes.
    virtual void setChangedCallback(std::function<void()> callback) = 0;
};

inline constexpr char kVideoBackendChannel[] = "vantrel/video_backend";
inline constexpr char kVideoOutputViewType[] = "vantrel/video_output";
inline constexpr char kSystemVolumeChannel[] = "vantrel/system_volume";
