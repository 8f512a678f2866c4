#include "VideoPlayer.h"

VideoPlayer::VideoPlayer(QObject* parent) : QObject(parent) {}

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::open(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    m_source = url;
    setPlaying(true);
    return true;
}

void VideoPlayer::pause()
{
    setPlaying(false);
}

void VideoPlayer::play()
{
    if (!m_source.isEmpty())
        setPlaying(true);
}

void VideoPlayer::stop()
{
    m_source.clear();
    setPlaying(false);
}

void VideoPlayer::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged(playing);
}
