/*
 * Tells time either from one process-wide monotonic clock or from a counter that advance() moves.
 * In manual mode, running timers wait in a map sorted by due time; advance() takes them out one by
 * one and sets the counter to each due time before firing, so a callback sees the moment it was
 * due.
 */
#include "TickSource.h"

#include <QElapsedTimer>

#include "Timer.h"

namespace {

TickSource* g_installed = nullptr;

QElapsedTimer& realClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}

} // namespace

TickSource::TickSource(Mode mode) : m_mode(mode), m_start(QDateTime::currentDateTime()) {}

TickSource::~TickSource()
{
    if (g_installed == this)
        g_installed = nullptr;
    // Timers still queued are marked inactive, so a later stop() on one of them skips cancel() and
    // does not touch this destroyed source.
    for (auto& [key, timer] : m_due)
        timer->m_active = false;
}

TickSource& TickSource::current()
{
    static TickSource real(Mode::Real);
    return g_installed ? *g_installed : real;
}

void TickSource::install(TickSource* source)
{
    g_installed = source;
}

qint64 TickSource::elapsedMs() const
{
    return isManual() ? m_elapsed : realClock().elapsed();
}

QDateTime TickSource::now() const
{
    return isManual() ? m_start.addMSecs(m_elapsed) : QDateTime::currentDateTime();
}

void TickSource::setNow(const QDateTime& now)
{
    // Shifts the start so that now() returns the given time at the current elapsed value: with
    // 5000 ms elapsed, the start lies 5 s before it.
    m_start = now.addMSecs(-m_elapsed);
}

void TickSource::advance(std::chrono::milliseconds by)
{
    Q_ASSERT(isManual());
    const qint64 target = m_elapsed + by.count();
    while (!m_due.empty() && m_due.begin()->first.first <= target) {
        const auto first = m_due.begin();
        Timer* timer = first->second;
        m_elapsed = std::max(m_elapsed, first->first.first);
        // The entry leaves the map before fire(), since the callback may schedule or cancel timers
        // and so change the map.
        m_due.erase(first);
        timer->fire();
    }
    m_elapsed = target;
}

void TickSource::schedule(Timer* timer, qint64 dueMs)
{
    cancel(timer);
    m_due.emplace(std::make_pair(dueMs, ++m_sequence), timer);
}

void TickSource::cancel(Timer* timer)
{
    for (auto it = m_due.begin(); it != m_due.end(); ++it) {
        if (it->second == timer) {
            m_due.erase(it);
            return;
        }
    }
}
