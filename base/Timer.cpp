/*
 * Runs a timer on whichever tick source is current when start() is called. On a manual source the
 * timer is a queue entry, and fire() queues it again after each shot unless it is single-shot; on
 * the real clock a child QTimer, made on first use, does the repeating and calls fire().
 */
#include "Timer.h"

#include <QTimer>

#include "TickSource.h"

Timer::Timer(QObject* parent) : QObject(parent) {}

Timer::~Timer()
{
    stop();
}

void Timer::start(std::chrono::milliseconds interval)
{
    m_interval = interval;
    start();
}

void Timer::start()
{
    stop();
    m_active = true;
    m_source = &TickSource::current();
    if (m_source->isManual()) {
        m_source->schedule(this, m_source->elapsedMs() + m_interval.count());
        return;
    }
    if (!m_real) {
        m_real = new QTimer(this);
        m_real->setTimerType(Qt::PreciseTimer);
        connect(m_real, &QTimer::timeout, this, &Timer::fire);
    }
    m_real->setSingleShot(m_singleShot);
    m_real->start(m_interval);
}

void Timer::stop()
{
    if (m_real)
        m_real->stop();
    if (m_active && m_source && m_source->isManual())
        m_source->cancel(this);
    m_active = false;
}

void Timer::fire()
{
    if (m_singleShot) {
        m_active = false;
        if (m_real)
            m_real->stop();
    } else if (m_source && m_source->isManual()) {
        // The step is at least 1 ms: a repeat with interval 0 would fall due at the same moment
        // again and advance() would never finish.
        m_source->schedule(this, m_source->elapsedMs() + std::max<qint64>(m_interval.count(), 1));
    }
    // Emitted last, so that a slot calling stop() or start() has the final word over the repeat
    // queued above.
    Q_EMIT timeout();
}

void Timer::singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> action)
{
    auto* timer = new Timer(context);
    timer->setSingleShot(true);
    timer->setInterval(delay);
    connect(timer, &Timer::timeout, context, [timer, action = std::move(action)] {
        // The timer is still inside its own signal here, so it must not be deleted directly.
        timer->deleteLater();
        action();
    });
    timer->start();
}
