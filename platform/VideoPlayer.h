#pragma once

#include <QObject>
#include <QUrl>

#include <memory>

class VideoPlayerControl;

// A media player for lecture videos. The decoding player comes from the
// video back-end plug-in and is made when the first media opens, so nothing
// of the video library is loaded before a video plays. Without the plug-in
// the object still keeps what was asked of it (the source, playing or not).
class VideoPlayer final : public QObject
{
    Q_OBJECT
public:
    explicit VideoPlayer(QObject* parent = nullptr);
    ~VideoPlayer() override;

    // Media come only over http(s) from a named host: no local files, no
    // other schemes.
    static bool isPlayableAddress(const QUrl& url);

    // Opens url as a playlist of one item and starts playing it at once.
    // Any address isPlayableAddress refuses leaves the player as it was.
    bool open(const QUrl& url);
    // Stops at the current position; does nothing when nothing plays.
    void pause();
    // Continues the loaded media; does nothing without media.
    void play();
    void playOrPause();
    // Ends playback and unloads the media; rate and volume stay.
    void stop();
    // Seconds from the start, as given; the player keeps it within the media.
    void seek(double seconds);
    void setRate(double rate);
    double rate() const { return m_rate; }
    // 0 to 100, shared with the on-screen volume of every player.
    void setVolume(int volume);
    int volume() const;

    bool isPlaying() const;
    bool isBuffering() const;
    // Seconds; 0 while nothing is loaded.
    double position() const;
    double duration() const;
    QUrl source() const { return m_source; }

    // The decoding player, for a view of its picture; null until media opened
    // (or without the plug-in).
    VideoPlayerControl* control() const { return m_control.get(); }

Q_SIGNALS:
    void playingChanged(bool playing);
    // Position, duration, buffering or playing changed.
    void stateChanged();

private:
    void ensureControl();
    void refresh();

    QUrl m_source;
    bool m_playing = false;
    bool m_lastReported = false;
    double m_rate = 1.0;
    bool m_controlTried = false;
    std::unique_ptr<VideoPlayerControl> m_control;
};
