#pragma once

#include <QObject>

class Timer;
class VideoPlayer;

// The two clocks of a tracked video: every second it reads the player's
// position and duration (whole seconds, fraction dropped); every five seconds
// it asks for a watch report, but only while the player plays, is not
// buffering and has passed its first whole second. Without tracking it makes
// no timers at all.
class VideoWatchClock final : public QObject
{
    Q_OBJECT
public:
    VideoWatchClock(VideoPlayer& player, bool tracking, QObject* parent = nullptr);
    ~VideoWatchClock() override;

    // Cancels both timers; nothing is polled or reported afterwards.
    void cancel();
    bool isRunning() const;

    int positionSeconds() const { return m_positionSeconds; }
    int durationSeconds() const { return m_durationSeconds; }

Q_SIGNALS:
    void polled();
    // A report is due with the values of the last poll.
    void reportDue(int durationSeconds, int positionSeconds);

private:
    void poll();
    void report();

    VideoPlayer& m_player;
    Timer* m_timer = nullptr;
    Timer* m_timerSubmit = nullptr;
    int m_positionSeconds = 0;
    int m_durationSeconds = 0;
};
