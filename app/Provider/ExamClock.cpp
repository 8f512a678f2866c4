/*
 * Keeps the time of a running test and submits the test when that time is out. A one-second tick
 * drives the section clock and then the test clock, and a five-second timer reports both to the
 * session. pause, submit and submitByClock stop the clock and hand over to the session, whose
 * signals decide what follows: an accepted end stops everything, while a refused one restarts the
 * clock or, once time is up, schedules another submit. start must run first, because it takes the
 * clocks from the loaded session.
 */
#include "ExamClock.h"

#include <algorithm>
#include <chrono>

#include "Api/RequestLog.h"
#include "Api/WhenDone.h"
#include "Constant.h"
#include "StartTestProvider.h"
#include "State/Navigator.h"
#include "Timer.h"

using namespace std::chrono_literals;

ExamClock::ExamClock(StartTestProveder& session, QObject* parent)
    : QObject(parent), m_session(session), m_timer(new Timer(this)), m_saveTimer(new Timer(this)),
      m_retryTimer(new Timer(this))
{
    m_timer->setInterval(1s);
    m_saveTimer->setInterval(5s);
    m_retryTimer->setSingleShot(true);
    connect(m_timer, &Timer::timeout, this, &ExamClock::tick);
    connect(m_saveTimer, &Timer::timeout, this, [this] { callFunction(); });
    connect(m_retryTimer, &Timer::timeout, this, &ExamClock::retrySubmit);
    // A refused end has two outcomes. After time ran out the submit is repeated with a growing
    // delay; after a pause or submit by the student the clock runs on from where it stopped.
    connect(&m_session, &StartTestProveder::sessionEndRefused, this, [this] {
        if (m_timeUp) {
            // No clock to restart: the test is over and goes in as soon as it can.
            const int delay = retryDelaySeconds(++m_submitFailures);
            // One message that stays until the submit goes through.
            Messenger::showFor(StartTestProveder::sessionEndMessageKey(),
                               QStringLiteral("Time is up. Your test has not been submitted yet; it is sent "
                                              "again by itself. Your answers are kept."),
                               true);
            m_retryTimer->start(std::chrono::seconds(delay));
            return;
        }
        // Only a clock stopped for this end is restarted, and clearing the flag keeps a second
        // refusal from starting it again.
        if (m_stoppedForEnd) {
            m_stoppedForEnd = false;
            startTimer();
        }
    });
    connect(&m_session, &StartTestProveder::sessionEnded, this, [this] {
        m_stoppedForEnd = false;
        m_timeUp = false;
        m_retryTimer->stop();
        cancel();
    });
}

// Doubles from 2 seconds up to a limit of 30: failures 1 to 5 give 2, 4, 8, 16 and 30. The loop
// stops once the limit is passed, so a long row of failures cannot overflow the delay.
int ExamClock::retryDelaySeconds(int failures)
{
    int delay = 2;
    for (int i = 1; i < failures && delay < 30; ++i)
        delay *= 2;
    return std::min(delay, 30);
}

bool ExamClock::isRetryingSubmit() const
{
    return m_retryTimer->isActive();
}

void ExamClock::retrySubmit()
{
    if (!m_timeUp)
        return;
    // A submit from the pause dialog may be under way: its outcome decides.
    if (m_session.isSubmitting())
        return;
    // Sends the time left that was fixed when the clock ran out, so later attempts report the same
    // value as the first.
    submitNow(m_timeUpLeft);
}

ExamClock::~ExamClock() = default;

bool ExamClock::sectionTimers() const
{
    return m_session.session().hasSectionTimers();
}

// For these two codes the test clock adds seconds instead of taking them off, so it does not run
// out by itself.
bool ExamClock::countsUp()
{
    return Constant::testTypeCode == 6 || Constant::testTypeCode == 7;
}

// Begins at the first section, so a test with section timers needs at least one section. A missing
// time left reads as 0, which on a clock that counts down means the first tick submits.
void ExamClock::start()
{
    m_currentSection = 0;
    m_currentSectionId.reset();
    if (sectionTimers()) {
        const auto& section = m_session.session().sections().front();
        if (section.timeLeft) {
            m_currentSectionId = section.sectionId;
            m_secondsRemainingSection = *section.timeLeft;
        } else {
            m_secondsRemainingSection = 0;
        }
        Api::debugLine(QStringLiteral("_secondsRemainingSection: "),
                       QString::number(m_secondsRemainingSection) + QStringLiteral(":  "));
    }
    const auto* attempt = m_session.session().result();
    m_secondsRemaining = attempt ? attempt->timeLeft.value_or(0) : 0;
    Api::debugLine(QStringLiteral("_secondsRemaining: "), QString::number(m_secondsRemaining));
    noteTimeUp();
    Q_EMIT ticked();
    startTimer();
}

void ExamClock::startTimer()
{
    m_timer->start();
    m_saveTimer->start();
}

void ExamClock::cancel()
{
    m_timer->stop();
    m_saveTimer->stop();
}

bool ExamClock::isRunning() const
{
    return m_timer->isActive();
}

// The section clock moves before the test clock. A section at 0 hands over to the next one on the
// following tick, and the test clock still counts that second; when the last section is out, the
// test is submitted instead.
void ExamClock::tick()
{
    m_session.session().countQuestionSecond();

    if (sectionTimers()) {
        if (m_secondsRemainingSection > 0) {
            --m_secondsRemainingSection;
            m_displaySeconds = m_secondsRemainingSection;
        } else if (m_currentSection + 1 >= m_session.session().sections().size()) {
            Api::debugLine(QStringLiteral("Submit Section  Test"), QString());
            // The test clock has not moved in this tick, so the value from the last full tick is
            // sent, or 0 if the test clock is out as well.
            submitByClock(m_secondsRemaining > 0 ? m_displaySeconds : 0);
            return;
        } else {
            // Answers are kept under the old index, so this comes before the increment. The new
            // section's id and time are in place before the session is told to change.
            m_session.session().keepSectionAnswers(m_currentSection);
            ++m_currentSection;
            const auto& next = m_session.session().sections()[m_currentSection];
            m_secondsRemainingSection = next.timeLeft.value_or(0);
            m_currentSectionId = next.sectionId;
            m_session.changeSection(m_currentSection);
        }
    }

    if (countsUp()) {
        ++m_secondsRemaining;
        m_displaySeconds = m_secondsRemaining;
    } else if (m_secondsRemaining > 0) {
        // A clock at 1 goes to 0 in this tick and is shown so; the submit follows one tick later.
        // The display value now holds the test clock, replacing the section value set above, and
        // pause and submit send it.
        --m_secondsRemaining;
        m_displaySeconds = m_secondsRemaining;
    } else {
        // An expired test clock sends no time left, whatever a section clock holds.
        submitByClock(0);
        return;
    }
    noteTimeUp();
    Q_EMIT ticked();
}

// Only ever raises the flag. With three sections, index 2 at 0 seconds counts as the end, while
// index 1 at 0 merely leads to the next section.
void ExamClock::noteTimeUp()
{
    // The clock that submits the test shows 00:00:00: the next tick submits.
    if (countsUp())
        return;
    const bool lastSectionOut = sectionTimers() && m_secondsRemainingSection <= 0 &&
                                m_currentSection + 1 >= m_session.session().sections().size();
    if (m_secondsRemaining <= 0 || lastSectionOut)
        m_session.setTimeUp(true);
}

// The clock stops first so that no further tick submits again. m_timeUp and the kept time left are
// set before the submit, because the refusal handler and retrySubmit rely on them.
void ExamClock::submitByClock(int timeLeft)
{
    cancel();
    m_stoppedForEnd = true;
    m_timeUp = true;
    m_timeUpLeft = timeLeft;
    m_submitFailures = 0;
    m_displaySeconds = timeLeft;
    m_session.setTimeUp(true);
    Q_EMIT ticked();
    Q_EMIT submittedByClock();
    submitNow(timeLeft);
}

void ExamClock::submitNow(int timeLeft)
{
    const auto* test = m_session.session().test();
    const auto* attempt = m_session.session().result();
    m_session.submitAnswerData(test ? test->id.value_or(0) : 0, attempt ? attempt->id.value_or(0) : 0, timeLeft);
}

// Reports both clocks and the current section. The section's time is written back to the session
// only after an answer, and only with section timers, so that selectSection can resume from it.
QFuture<void> ExamClock::callFunction()
{
    const bool timed = sectionTimers();
    return Api::whenDone(
        this, m_session.saveExamTimer(m_secondsRemaining, m_currentSectionId, m_secondsRemainingSection),
        [this, timed](bool answered) {
            // A save that got no reply is dropped, its write-back with it.
            if (!timed || !answered)
                return;
            // A section restarts from the last saved value while it was shown.
            m_session.session().setSectionTimeLeft(m_currentSection, m_secondsRemainingSection);
            Api::debugLine(QStringLiteral("_secondsRemainingSection: "),
                           QString::number(m_secondsRemainingSection) + QStringLiteral(":  "));
        });
}

// The clock stops before the request, so waiting for the reply costs the student no time. The flag
// lets a refusal start it again.
QFuture<void> ExamClock::pause()
{
    cancel();
    m_stoppedForEnd = true;
    const auto* test = m_session.session().test();
    const auto* attempt = m_session.session().result();
    return m_session.pauseTest(test ? test->id.value_or(0) : 0, attempt ? attempt->id.value_or(0) : 0,
                               m_displaySeconds);
}

// A second call while a submit is under way returns a finished future and leaves the clock alone,
// so the test is not sent twice.
QFuture<void> ExamClock::submit()
{
    if (m_session.isSubmitting())
        return QtFuture::makeReadyFuture();
    cancel();
    m_stoppedForEnd = true;
    const auto* test = m_session.session().test();
    const auto* attempt = m_session.session().result();
    return m_session.submitAnswerData(test ? test->id.value_or(0) : 0, attempt ? attempt->id.value_or(0) : 0,
                                      m_displaySeconds);
}

void ExamClock::selectSection(int index)
{
    if (index < 0 || index >= m_session.session().sections().size())
        return;
    // The answers of the section being left are stored before the index moves, otherwise they
    // would be kept under the new section.
    m_session.session().keepSectionAnswers(m_currentSection);
    m_currentSection = index;
    const auto& section = m_session.session().sections()[index];
    m_currentSectionId = section.sectionId;
    Api::debugLine(QStringLiteral("Mysection_id: "),
                   section.sectionId ? QString::number(*section.sectionId) : QStringLiteral("null"));
    const int left = section.timeLeft.value_or(0);
    m_secondsRemainingSection = left < 1 ? 0 : left;
    Q_EMIT ticked();
    m_session.changeSection(index);
}

// 3725 seconds give 01:02:05. Hours are not wrapped at a day, and values below 10 are padded to
// two digits.
QString ExamClock::formatClock(int seconds)
{
    const auto pad = [](int value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
    return pad(seconds / 3600) + QLatin1Char(':') + pad((seconds % 3600) / 60) + QLatin1Char(':') +
           pad(seconds % 60);
}

QString ExamClock::getTimerText() const
{
    return formatClock(m_secondsRemaining);
}

QString ExamClock::getSectionTimerText() const
{
    return formatClock(m_secondsRemainingSection);
}

// The section clock is shown only for these two codes, and only if a loaded test has section
// timers; otherwise, also without a test, the test clock is shown.
QString ExamClock::shownTimerText() const
{
    const auto* test = m_session.session().test();
    const bool sectionClock =
        (Constant::testTypeCode == 5 || Constant::testTypeCode == 8) && test && test->hasSectionTimers();
    return sectionClock ? getSectionTimerText() : getTimerText();
}
