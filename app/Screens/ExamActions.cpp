/*
 * Turns taps on the exam controls into calls on the session and the clock. Every control starts
 * with callFunction, which passes to the clock; those that change an answer then stop if the time
 * is up. Marking, clearing and saving also need a loaded question and end in save, which sends the
 * current answer and counts the requests still waiting, so that the saving signal can follow them.
 */
#include "ExamActions.h"

#include <QFutureWatcher>

#include "Api/RequestLog.h"
#include "Provider/ExamClock.h"
#include "Provider/StartTestProvider.h"

ExamActions::ExamActions(StartTestProveder& session, ExamClock& clock, QObject* parent)
    : QObject(parent), m_session(session), m_clock(clock)
{}

ExamActions::~ExamActions() = default;

void ExamActions::callFunction()
{
    m_clock.callFunction();
}

// Guards the pointers that save reads without testing them, so a control that saves has to ask
// this first.
bool ExamActions::hasQuestion() const
{
    return m_session.session().test() && m_session.session().result() && m_session.session().currentQuestion() &&
           m_session.session().currentAnswer();
}

int ExamActions::rowBookmark() const
{
    // A missing row or an absent mark counts as 0.
    const auto* row = m_session.session().currentAnswer();
    return row && row->bookmarked.value_or(0) == 1 ? 1 : 0;
}

void ExamActions::chooseOption(int optionNumber)
{
    callFunction();
    if (m_session.refuseAfterTimeUp())
        return;
    m_session.session().chooseOption(optionNumber);
}

void ExamActions::markForReviewAndNext()
{
    callFunction();
    if (!hasQuestion() || m_session.refuseAfterTimeUp())
        return;
    // Toggled first, because rowBookmark is read as the save is made and has to give the new mark.
    m_session.session().toggleCurrentBookmark();
    save(AnswerAction::markForReviewAndNext, rowBookmark());
}

void ExamActions::clearResponse()
{
    callFunction();
    if (!hasQuestion() || m_session.refuseAfterTimeUp())
        return;
    m_session.session().clearCurrentResponse();
    save(AnswerAction::clearResponse, rowBookmark());
}

void ExamActions::saveAndNext()
{
    callFunction();
    if (!hasQuestion() || m_session.refuseAfterTimeUp())
        return;
    Api::debugLine(QStringLiteral("MyNew Check1: "),
                   StartTestModel::answerText(m_session.session().currentPendingAnswer()));
    Api::debugLine(QStringLiteral("MyNewTime2: "), QString::number(m_session.session().questionSeconds()));
    save(AnswerAction::saveAndNext, rowBookmark());
}

void ExamActions::previous(bool refillTyped)
{
    callFunction();
    m_session.session().previousQuestion();
    if (refillTyped)
        m_session.addValueOneliner();
}

void ExamActions::openQuestion(int index, bool refillTyped)
{
    callFunction();
    m_session.session().goToQuestion(index);
    if (refillTyped)
        m_session.addValueOneliner();
}

void ExamActions::selectSection(int index)
{
    callFunction();
    const auto* test = m_session.session().test();
    // A test that leaves the setting out counts as not allowing the switch.
    if (!test || test->sectionSwitching.value_or(0) != 1)
        return;
    m_clock.selectSection(index);
}

void ExamActions::save(AnswerAction action, int bookmark)
{
    const auto* test = m_session.session().test();
    const auto* result = m_session.session().result();
    const auto* question = m_session.session().currentQuestion();
    const auto* row = m_session.session().currentAnswer();
    const QFuture<void> saved = m_session.saveAnswerData(
        test->id.value_or(0), question->id.value_or(0), m_session.session().currentIndex(), result->id.value_or(0),
        m_session.session().questionSeconds(), row->answerId.value_or(nlohmann::ordered_json()), bookmark,
        m_clock.displaySeconds(), this, action);
    // A save that is already finished is not counted, so isSaving and the signal stay untouched.
    if (saved.isFinished())
        return;
    ++m_inFlight;
    // Only the first waiting save announces the start and only the last to finish announces the
    // end: two overlapping saves give one true and one false.
    if (m_inFlight == 1)
        Q_EMIT savingChanged(true);
    auto* watcher = new QFutureWatcher<void>(this);
    // Connected before setFuture, so a future that finishes at once is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (--m_inFlight == 0)
            Q_EMIT savingChanged(false);
    });
    watcher->setFuture(saved);
}
