#include "VideoWatchClock.h"

#include "Timer.h"
#include "VideoPlayer.h"

using namespace std::chrono_literals;

VideoWatchClock::VideoWatchClock(VideoPlayer& player, bool tracking, QObject* parent)
    : QObject(parent), m_player(player)
{
    if (!tracking)
        return;
    m_timer = new Timer(this);
    m_timer->setInterval(1000ms);
    connect(m_timer, &Timer::timeout, this, &VideoWatchClock::poll);
    m_timerSubmit = new Timer(this);
    m_timerSubmit->setInterval(5000ms);
    connect(m_timerSubmit, &Timer::timeout, this, &VideoWatchClock::report);
    m_timer->start();
    m_timerSubmit->start();
}

VideoWatchClock::~VideoWatchClock() = default;

void VideoWatchClock::cancel()
{
    if (m_timer)
        m_timer->stop();
    if (m_timerSubmit)
        m_timerSubmit->stop();
}

bool VideoWatchClock::isRunning() const
{
    return m_timer && m_timer->isActive();
}

void VideoWatchClock::poll()
{
    m_positionSeconds = static_cast<int>(m_player.position());
    m_durationSeconds = static_cast<int>(m_player.duration());
    Q_EMIT polled();
}

void VideoWatchClock::report()
{
    if (!m_player.isPlaying() || m_player.isBuffering() || m_positionSeconds <= 0)
        return;
    Q_EMIT reportDue(m_durationSeconds, m_positionSeconds);
}
