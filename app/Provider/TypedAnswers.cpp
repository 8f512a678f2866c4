/*
 * Keeps the answer box, the current question's row and the set of unsaved question ids in step
 * while answers are typed. Key, clear and backspace edit the box first and then copy its whole
 * text into the row; storeTypedAnswer writes the pending answer as well. Each edit marks the
 * question's id, and takeTypedAnswers later collects the marked questions. The lists belong to the
 * TestSession and are matched by index, so one index must mean the same question in all of them.
 */
#include "TypedAnswers.h"

#include <algorithm>

#include "Api/RequestLog.h"
#include "State/TextFieldValue.h"
#include "TestSession.h"

using json = nlohmann::ordered_json;

TypedAnswers::TypedAnswers(TestSession& session)
    : m_session(session), m_answerController(std::make_unique<TextFieldValue>())
{}

// Defaulted here because unique_ptr needs the full TextFieldValue to delete it, and the header
// only declares that type.
TypedAnswers::~TypedAnswers() = default;

void TypedAnswers::fillAnswerControllerFromRow()
{
    const TestSession::AnswerListModel* row = m_session.currentAnswer();
    if (row && row->answerId && !row->answerId->is_null())
        m_answerController->setText(StartTestModel::answerText(*row->answerId));
    m_session.m_changed();
}

void TypedAnswers::storeTypedAnswer()
{
    TestSession& s = m_session;
    if (s.m_currentIndex < 0 || s.m_currentIndex >= s.m_answers.size())
        return;
    ++s.m_lastAct;
    const json typed = m_answerController->text().toStdString();
    s.m_answers[s.m_currentIndex].answerId = typed;
    s.m_pendingAnswers[s.m_currentIndex] = typed;
    noteTypedAnswer();
    s.m_changed();
}

void TypedAnswers::noteTypedAnswer()
{
    const TestSession& s = m_session;
    if (s.m_currentIndex >= 0 && s.m_currentIndex < s.m_questions.size() && s.m_questions[s.m_currentIndex].id)
        m_typedUnsaved.insert(*s.m_questions[s.m_currentIndex].id);
}

void TypedAnswers::onKeyPress(const QString& key)
{
    TestSession& s = m_session;
    ++s.m_lastAct;
    Api::debugLine(QStringLiteral("My Value: "), key);
    m_answerController->setText(m_answerController->text() + key);
    if (s.m_currentIndex >= 0 && s.m_currentIndex < s.m_answers.size())
        s.m_answers[s.m_currentIndex].answerId = json(m_answerController->text().toStdString());
    noteTypedAnswer();
    s.m_changed();
}

void TypedAnswers::onClear()
{
    TestSession& s = m_session;
    ++s.m_lastAct;
    m_answerController->clear();
    if (s.m_currentIndex >= 0 && s.m_currentIndex < s.m_answers.size())
        s.m_answers[s.m_currentIndex].answerId = json("");
    // Clearing counts as typing: the question is marked, so the empty text is collected like other
    // typed text.
    noteTypedAnswer();
    s.m_changed();
}

void TypedAnswers::onBackspace()
{
    TestSession& s = m_session;
    ++s.m_lastAct;
    QString text = m_answerController->text();
    // On an empty box no row is written and no question marked; m_lastAct and m_changed still run.
    if (!text.isEmpty()) {
        text.chop(1);
        m_answerController->setText(text);
        if (s.m_currentIndex >= 0 && s.m_currentIndex < s.m_answers.size())
            s.m_answers[s.m_currentIndex].answerId = json(text.toStdString());
        noteTypedAnswer();
    }
    s.m_changed();
}

// Collecting does not unmark: the ids stay in m_typedUnsaved, so a second call returns the same
// answers until something removes them.
std::vector<TypedAnswers::Pending> TypedAnswers::takeTypedAnswers()
{
    TestSession& s = m_session;
    std::vector<Pending> typed;
    // The shortest list sets the bound: with 10 questions, 10 rows and 8 pending slots, only
    // indexes 0 to 7 are visited.
    const int count = int(std::min({s.m_questions.size(), s.m_answers.size(), s.m_pendingAnswers.size()}));
    for (int index = 0; index < count; ++index) {
        const std::optional<int> questionId = s.m_questions[index].id;
        if (!questionId || !m_typedUnsaved.contains(*questionId))
            continue;
        const TestSession::AnswerListModel& row = s.m_answers[index];
        const json answer = row.answerId.value_or(json(""));
        s.m_pendingAnswers[index] = answer;
        // The current question's time comes from the session's m_questionSeconds; the others use
        // the time in their row, or 0 without one.
        const int seconds = index == s.m_currentIndex ? s.m_questionSeconds : row.timeTaken.value_or(0);
        typed.push_back({index, *questionId, answer, seconds, row.bookmarked.value_or(0)});
    }
    return typed;
}
