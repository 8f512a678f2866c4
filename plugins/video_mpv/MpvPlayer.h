#pragma once

#include <QObject>

#include <functional>

#include "VideoPlayerControl.h"

struct mpv_handle;

// One player of the video library. Its events arrive on the library's own
// thread and are read on the UI thread, where the state is kept.
class MpvPlayer final : public QObject, public VideoPlayerControl
{
    Q_OBJECT
public:
    MpvPlayer();
    ~MpvPlayer() override;

    // False when the library could not start a player.
    bool isReady() const { return m_mpv != nullptr; }
    mpv_handle* handle() const { return m_mpv; }

    void open(const QString& url) override;
    void setPaused(bool paused) override;
    void stop() override;
    void seek(double seconds) override;
    void setRate(double rate) override;
    void setVolume(int volume) override;
    State state() const override;
    void setChangedCallback(std::function<void()> callback) override;

    // A view draws the picture: the player sends its frames there until the
    // view lets go. release is called if the player goes first.
    void attachOutput(std::function<void()> release);
    void detachOutput();

private:
    void readEvents();
    void changed();

    mpv_handle* m_mpv = nullptr;
    State m_state;
    bool m_loaded = false;
    bool m_waitingForCache = false;
    std::function<void()> m_changed;
    std::function<void()> m_releaseOutput;
};
