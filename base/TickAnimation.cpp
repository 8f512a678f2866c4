#include "TickAnimation.h"

#include <algorithm>

#include "TickSource.h"
#include "Timer.h"

TickAnimation::TickAnimation(QObject* parent) : QObject(parent), m_frames(new Timer(this))
{
    m_frames->setInterval(kFrame);
    connect(m_frames, &Timer::timeout, this, &TickAnimation::frame);
}

TickAnimation::~TickAnimation() = default;

void TickAnimation::start(qreal from, qreal to)
{
    m_frames->stop();
    m_source = &TickSource::current();
    m_startMs = m_source->elapsedMs();
    m_from = from;
    m_to = to;
    m_running = true;
    if (m_duration.count() <= 0) {
        frame();
        return;
    }
    m_frames->start();
}

void TickAnimation::stop()
{
    m_frames->stop();
    m_running = false;
}

void TickAnimation::frame()
{
    if (!m_running)
        return;
    const qint64 elapsed = m_source->elapsedMs() - m_startMs;
    const qreal progress =
        m_duration.count() <= 0 ? 1.0 : std::clamp(qreal(elapsed) / qreal(m_duration.count()), 0.0, 1.0);
    Q_EMIT valueChanged(m_from + (m_to - m_from) * m_curve.valueForProgress(progress));
    if (progress < 1.0)
        return;
    stop();
    Q_EMIT finished();
}
