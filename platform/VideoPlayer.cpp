#include "VideoPlayer.h"

#include "PlayerRuntime.h"
#include "VideoPlayerControl.h"
#include "engine_app.h"

VideoPlayer::VideoPlayer(QObject* parent) : QObject(parent) {}

VideoPlayer::~VideoPlayer()
{
    if (m_control)
        m_control->setChangedCallback({});
}

bool VideoPlayer::isPlayableAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void VideoPlayer::ensureControl()
{
    if (m_controlTried)
        return;
    m_controlTried = true;
    PlayerRuntime::ensureInitialized();
    const engine::MethodReply reply =
        engine::MethodChannel(QString::fromLatin1(kVideoBackendChannel)).invoke(QStringLiteral("create"));
    if (!reply.ok)
        return;
    m_control.reset(reinterpret_cast<VideoPlayerControl*>(reply.value.value<quintptr>()));
    if (!m_control)
        return;
    m_control->setChangedCallback([this] { refresh(); });
    m_control->setRate(m_rate);
}

bool VideoPlayer::open(const QUrl& url)
{
    if (!isPlayableAddress(url))
        return false;
    ensureControl();
    m_source = url;
    if (m_control) {
        m_control->setVolume(volume());
        m_control->open(url.toString(QUrl::FullyEncoded));
    }
    m_playing = true;
    refresh();
    return true;
}

void VideoPlayer::pause()
{
    if (m_control)
        m_control->setPaused(true);
    m_playing = false;
    refresh();
}

void VideoPlayer::play()
{
    if (m_source.isEmpty())
        return;
    if (m_control) {
        if (m_control->state().active) {
            m_control->setPaused(false);
        } else {
            // The back-end unloads a video that played to its end (or
            // failed): Play starts it again from the beginning.
            m_control->setVolume(volume());
            m_control->open(m_source.toString(QUrl::FullyEncoded));
        }
    }
    m_playing = true;
    refresh();
}

void VideoPlayer::playOrPause()
{
    if (isPlaying())
        pause();
    else
        play();
}

void VideoPlayer::stop()
{
    if (m_control)
        m_control->stop();
    m_source.clear();
    m_playing = false;
    refresh();
}

void VideoPlayer::seek(double seconds)
{
    if (m_control)
        m_control->seek(seconds);
}

void VideoPlayer::setRate(double rate)
{
    m_rate = rate;
    if (m_control)
        m_control->setRate(rate);
}

void VideoPlayer::setVolume(int volume)
{
    const engine::MethodReply reply = engine::MethodChannel(QString::fromLatin1(kSystemVolumeChannel))
                                          .invoke(QStringLiteral("setVolume"), QVariantMap{{"volume", volume}});
    if (m_control)
        m_control->setVolume(reply.ok ? reply.value.toInt() : qBound(0, volume, 100));
    Q_EMIT stateChanged();
}

int VideoPlayer::volume() const
{
    const engine::MethodReply reply =
        engine::MethodChannel(QString::fromLatin1(kSystemVolumeChannel)).invoke(QStringLiteral("getVolume"));
    return reply.ok ? reply.value.toInt() : 100;
}

bool VideoPlayer::isPlaying() const
{
    if (!m_control)
        return m_playing;
    const auto state = m_control->state();
    return state.active && !state.paused;
}

bool VideoPlayer::isBuffering() const
{
    return m_control && m_control->state().buffering;
}

double VideoPlayer::position() const
{
    return m_control ? m_control->state().position : 0;
}

double VideoPlayer::duration() const
{
    return m_control ? m_control->state().duration : 0;
}

void VideoPlayer::refresh()
{
    const bool playing = isPlaying();
    if (m_control)
        m_playing = playing;
    Q_EMIT stateChanged();
    if (m_playing != m_lastReported) {
        m_lastReported = m_playing;
        Q_EMIT playingChanged(m_playing);
    }
}
