#pragma once

#include <QFuture>
#include <QObject>
#include <QString>

#include <optional>

class StartTestProveder;
class Timer;

// The clocks of one exam screen: the 1-second tick (the test clock down, or up
// for concept tests; the question's seconds; the section clock and the move to
// the next section) and the 5-second timer save. The screen owns one, starts
// it when it is set up and cancels it when it goes. Runs on the app's tick
// source, so tests advance it by hand.
class ExamClock final : public QObject
{
    Q_OBJECT
public:
    explicit ExamClock(StartTestProveder& session, QObject* parent = nullptr);
    ~ExamClock() override;

    // Set-up: the section clock from the first section, the test clock from
    // the attempt, then both timers start (first tick in 1 s, first save in 5 s).
    void start();
    // Starts the 1-second tick and the 5-second save again.
    void startTimer();
    // Cancels both timers.
    void cancel();
    bool isRunning() const;

    // The timer save: the test clock, the section and its clock; when the
    // reply is in, the shown section keeps the section clock as its time left.
    QFuture<void> callFunction();
    // The pause dialog's buttons: both cancel the clocks first; a pause or a
    // submit that does not go through starts them again. Neither sends the
    // time itself: the desktop dialog does that first, the mobile one not at all.
    QFuture<void> pause();
    QFuture<void> submit(); // nothing while a submit is under way
    // A section tab: the live rows go into the section being left, the
    // section clock takes the chosen section's time, the session switches.
    void selectSection(int index);

    // A concept test's clock counts the time used up; every other clock
    // counts the time left down.
    static bool countsUp();

    int displaySeconds() const { return m_displaySeconds; }
    int secondsRemainingSection() const { return m_secondsRemainingSection; }
    int currentSection() const { return m_currentSection; }
    std::optional<int> currentSectionId() const { return m_currentSectionId; }

    QString getTimerText() const;
    QString getSectionTimerText() const;
    // The one clock the screens show: the section clock for full mocks with
    // section timers, the test clock otherwise.
    QString shownTimerText() const;
    // HH:MM:SS, each part at least two digits (hours may take more).
    static QString formatClock(int seconds);

    // Time up and the submit did not go through: the next try waits this
    // long, doubling from 2 s up to 30 s.
    static int retryDelaySeconds(int failures);
    bool isRetryingSubmit() const;

Q_SIGNALS:
    // After every tick: the screen redraws its clock.
    void ticked();
    // The clock ran out and the test is being submitted.
    void submittedByClock();

private:
    void tick();
    // The session hears when the test's time is up.
    void noteTimeUp();
    void submitByClock(int timeLeft);
    void retrySubmit();
    void submitNow(int timeLeft);
    bool sectionTimers() const;

    StartTestProveder& m_session;
    Timer* m_timer = nullptr;
    Timer* m_saveTimer = nullptr;
    int m_displaySeconds = 0;
    int m_secondsRemaining = 1;
    int m_secondsRemainingSection = 1;
    int m_currentSection = 0;
    std::optional<int> m_currentSectionId;
    // Stopped by a pause or a submit of its own: a refusal starts it again.
    bool m_stoppedForEnd = false;
    // The time is up: the test is submitted until it goes through, one try
    // at a time, further and further apart.
    bool m_timeUp = false;
    int m_timeUpLeft = 0;
    int m_submitFailures = 0;
    Timer* m_retryTimer = nullptr;
};
