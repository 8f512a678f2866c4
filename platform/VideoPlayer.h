#pragma once

#include <QObject>
#include <QUrl>

// The app's media player for lecture videos. For now it keeps the playing
// state only; decoding and output come with the video back-end.
class VideoPlayer final : public QObject
{
    Q_OBJECT
public:
    explicit VideoPlayer(QObject* parent = nullptr);
    ~VideoPlayer() override;

    // Loads url and starts playing it at once. Media come only over http(s);
    // any other address is refused and leaves the player as it was.
    bool open(const QUrl& url);
    // Stops at the current position; does nothing when nothing plays.
    void pause();
    // Continues the loaded media; does nothing without media.
    void play();
    // Ends playback and unloads the media.
    void stop();

    bool isPlaying() const { return m_playing; }
    QUrl source() const { return m_source; }

Q_SIGNALS:
    void playingChanged(bool playing);

private:
    void setPlaying(bool playing);

    QUrl m_source;
    bool m_playing = false;
};
