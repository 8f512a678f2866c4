#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <chrono>
#include <map>

class Timer;

// Where every timer of the app gets its time. The app runs on the real clock;
// a test installs a manual source and advances it, so a 90-second drill or a
// three-hour exam clock runs in milliseconds and nothing waits for real time.
class TickSource final
{
public:
    enum class Mode { Real, Manual };

    explicit TickSource(Mode mode);
    ~TickSource();
    TickSource(const TickSource&) = delete;
    TickSource& operator=(const TickSource&) = delete;

    // The source timers use: the real clock unless a test installed another.
    static TickSource& current();
    // Installs source (nullptr: back to the real clock). Timers that are
    // running keep the source they started on.
    static void install(TickSource* source);

    bool isManual() const { return m_mode == Mode::Manual; }

    // Milliseconds on a monotonic clock; a manual source starts at 0.
    qint64 elapsedMs() const;
    // Wall-clock time; a manual source moves it forward with advance().
    QDateTime now() const;
    // Manual sources only: the wall-clock time at elapsed 0.
    void setNow(const QDateTime& now);

    // Manual sources only: moves time forward, firing every timer that falls
    // due on the way, in order of due time (timers started by a firing timer
    // included).
    void advance(std::chrono::milliseconds by);
    // Manual sources only: the number of timers waiting.
    int pending() const { return int(m_due.size()); }

private:
    friend class Timer;
    void schedule(Timer* timer, qint64 dueMs);
    void cancel(Timer* timer);

    Mode m_mode;
    qint64 m_elapsed = 0;
    QDateTime m_start;
    quint64 m_sequence = 0;
    // (due time, start order) -> timer; the order keeps ties first-in first-out.
    std::map<std::pair<qint64, quint64>, Timer*> m_due;
};
