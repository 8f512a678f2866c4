/*
 * Keeps the live question list of a running test, with its answer rows and pending answers matched
 * by index, and m_currentIndex pointing into all three. An option tap changes only the pending
 * answer; takeAnswerToSave copies it into the row when a save starts, and moveOn follows the save.
 * begin fills the lists from a start's reply, after which restoreAnswers and limitTimeLeft may
 * correct them. changeSection stores the live rows in the section being left and builds the lists
 * again from the one opened.
 */
#include "TestSession.h"

#include <QThreadPool>

#include <algorithm>
#include <utility>

#include "Api/RequestLog.h"
#include "State/TextFieldValue.h"

namespace {

// The records of a test that is over. Those of thousands of sections take
// long to free: a worker frees them, not the UI thread.
struct Records
{
    QList<TestSession::QuestionList> questions;
    QList<TestSession::AnswerListModel> answers;
    QList<TestSession::StartSectionListModel> sections;
    QList<TestSession::json> pendingAnswers;
};

constexpr qsizetype kRecordsFreedAside = 1000;

} // namespace

TestSession::TestSession(std::function<void()> changed)
    : m_changed(std::move(changed)), m_palette(*this), m_typed(*this)
{}

TestSession::~TestSession() = default;

// The pointer leads into m_questions, so use it at once and don't keep it across a call that
// replaces or changes the list.
const TestSession::QuestionList* TestSession::currentQuestion() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_questions.size())
        return nullptr;
    return &m_questions[m_currentIndex];
}

const TestSession::AnswerListModel* TestSession::currentAnswer() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_answers.size())
        return nullptr;
    return &m_answers[m_currentIndex];
}

TestSession::json TestSession::currentPendingAnswer() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_pendingAnswers.size())
        return json();
    return m_pendingAnswers[m_currentIndex];
}

bool TestSession::hasSectionTimers() const
{
    const Test* running = test();
    return running && running->hasSectionTimers() && !m_sections.isEmpty();
}

void TestSession::setCurrentTest(const SectionTestList& test)
{
    m_currentTest = test;
    m_changed();
}

void TestSession::clearData()
{
    releaseRecords();
    m_tests.clear();
    m_results.clear();
    m_options.clear();
    clearTallies();
    m_changed();
}

// Swapping leaves the members empty at once, whatever their size, so a caller can refill them
// straight away while the old records are freed apart.
void TestSession::releaseRecords()
{
    ++m_recordsVersion;
    auto records = std::make_shared<Records>();
    records->questions.swap(m_questions);
    records->answers.swap(m_answers);
    records->sections.swap(m_sections);
    records->pendingAnswers.swap(m_pendingAnswers);
    // Counting stops as soon as the limit is reached. With 60 live questions and 20 sections of
    // 60, the count starts at 80 and reaches 1040 at the sixteenth section, so the worker frees
    // them.
    qsizetype count = records->questions.size() + records->sections.size();
    for (const StartSectionListModel& section : std::as_const(records->sections)) {
        count += section.questions ? section.questions->size() : 0;
        if (count >= kRecordsFreedAside)
            break;
    }
    // The lambda takes over the only reference, so the records die on the worker; below the limit
    // they are freed when this method returns.
    if (count >= kRecordsFreedAside)
        QThreadPool::globalInstance()->start([records = std::move(records)]() mutable { records.reset(); });
}

void TestSession::clearData2()
{
    clearTallies();
    m_changed();
}

// This also drops the pending answers, so a caller that keeps its rows has to build them again, as
// changeSection does.
void TestSession::clearTallies()
{
    m_palette.clear();
    m_pendingAnswers.clear();
}

void TestSession::keepSectionAnswers(int sectionIndex)
{
    // An empty live list is not stored, because it would wipe the rows the section already holds.
    if (sectionIndex < 0 || sectionIndex >= m_sections.size() || m_answers.isEmpty())
        return;
    m_sections[sectionIndex].answers = m_answers;
    m_changed();
}

void TestSession::setSectionTimeLeft(int sectionIndex, int seconds)
{
    if (sectionIndex < 0 || sectionIndex >= m_sections.size())
        return;
    m_sections[sectionIndex].timeLeft = seconds;
}

// The row receives the running total, not an increment, so m_questionSeconds must first be loaded
// from the row whenever the current question changes.
void TestSession::countQuestionSecond()
{
    ++m_questionSeconds;
    if (m_currentIndex >= 0 && m_currentIndex < m_answers.size())
        m_answers[m_currentIndex].timeTaken = m_questionSeconds;
}

void TestSession::changeSection(int index)
{
    if (index != m_currentSection && index >= 0 && index < m_sections.size()) {
        // This has to come before m_currentSection changes, or the live rows would be stored in
        // the section being opened.
        keepSectionAnswers(m_currentSection);
        ++m_lastAct;
        m_currentSection = index;
        clearData2();
        m_currentIndex = 0;
        const StartSectionListModel& section = m_sections[index];
        Api::debugLine(QStringLiteral("My Questions"), section.sectionName.value_or(QStringLiteral("null")));
        // The three lists change together: a section without questions or rows
        // leaves them empty, and rows beyond the questions (or the reverse) are
        // not shown.
        QList<QuestionList> questions = section.questions.value_or(QList<QuestionList>());
        QList<AnswerListModel> answers = section.answers.value_or(QList<AnswerListModel>());
        // With 30 questions and 28 rows, 28 of each remain, and one index fits both lists.
        const qsizetype length = std::min(questions.size(), answers.size());
        questions.resize(length);
        answers.resize(length);
        m_questions = std::move(questions);
        m_answers = std::move(answers);
        m_pendingAnswers.clear();
        for (const AnswerListModel& row : std::as_const(m_answers))
            m_pendingAnswers.append(row.answerId.value_or(json()));
        // The pending answers must be filled by now, since a newer answer replaces both the row's
        // value and the pending one. The answer box is filled afterwards and so shows the newer
        // text.
        applyNewerAnswers();
        m_options.clear();
        m_questionSeconds = 0;
        if (!m_answers.isEmpty()) {
            m_answers.front().attempted = 1;
            // Time goes on from an earlier visit: a row with 42 seconds shows 43 after the next
            // tick.
            m_questionSeconds = m_answers.front().timeTaken.value_or(0);
            m_options = m_questions.front().decodedOptions();
        }
        addValueOneliner();
        m_changed();
    }
    Api::debugLine(QStringLiteral("ChangeUpdate: Section changed to index "), QString::number(index));
}

void TestSession::addValueOneliner()
{
    const AnswerListModel* row = currentAnswer();
    const json answer = row ? row->answerId.value_or(json()) : json();
    Api::debugLine(QStringLiteral("NewCheckagainData: "), QString::fromStdString(answer.dump()));
    const QuestionList* question = currentQuestion();
    // Questions of other kinds leave the answer box as it was.
    if (!question || !question->isOneliner())
        return;
    m_typed.answerController().setText(answer.is_null() ? QString() : StartTestModel::answerText(answer));
    m_changed();
}

void TestSession::reloadCurrentQuestion()
{
    const QuestionList* question = currentQuestion();
    m_options = question ? question->decodedOptions() : QStringList();
    const AnswerListModel* row = currentAnswer();
    m_questionSeconds = row ? row->timeTaken.value_or(0) : 0;
}

void TestSession::chooseOption(int optionNumber)
{
    if (m_currentIndex < 0 || m_currentIndex >= m_pendingAnswers.size())
        return;
    ++m_lastAct;
    m_pendingAnswers[m_currentIndex] = optionNumber;
    m_changed();
}

void TestSession::clearCurrentResponse()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_answers.size())
        return;
    ++m_lastAct;
    m_answers[m_currentIndex].answerId = json("");
    m_pendingAnswers[m_currentIndex] = json("");
    m_changed();
}

void TestSession::toggleCurrentBookmark()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_answers.size())
        return;
    ++m_lastAct;
    AnswerListModel& row = m_answers[m_currentIndex];
    // Any value other than 1 counts as unmarked and becomes 1.
    row.bookmarked = row.bookmarked == 1 ? 0 : 1;
    m_changed();
}

// The index has to be set before reloadCurrentQuestion, which reads the options and seconds of the
// current row. Only the palette tap marks a question as viewed here; previousQuestion and moveOn
// do not.
void TestSession::goToQuestion(int index)
{
    if (index < 0 || index >= m_answers.size())
        return;
    ++m_lastAct;
    m_currentIndex = index;
    AnswerListModel& row = m_answers[index];
    const json answer = row.answerId.value_or(json());
    m_typed.answerController().setText(answer.is_null() ? QString() : StartTestModel::answerText(answer));
    row.attempted = 1;
    if (row.questionId)
        m_palette.markViewed(*row.questionId);
    reloadCurrentQuestion();
    m_changed();
}

void TestSession::previousQuestion()
{
    // Counted even on the first question, where the index stays at 0, so a save still under way
    // sees that the student has acted.
    ++m_lastAct;
    if (m_currentIndex > 0)
        --m_currentIndex;
    reloadCurrentQuestion();
    m_changed();
    Api::debugLine(QStringLiteral("questionNo: "), QString::number(m_currentIndex));
}

// Doesn't call m_changed, so the caller has to announce the move.
void TestSession::moveOn(int action)
{
    if (m_questions.isEmpty() || m_answers.isEmpty())
        return;
    if (action == int(AnswerAction::saveAndNext) || action == int(AnswerAction::markForReviewAndNext)) {
        ++m_lastAct;
        // With 30 questions, index 29 goes on to 0.
        m_currentIndex = m_currentIndex + 1 >= m_questions.size() ? 0 : m_currentIndex + 1;
        if (m_currentIndex < m_answers.size())
            m_answers[m_currentIndex].attempted = 1;
    }
    reloadCurrentQuestion();
}

// The session must bring at least one answer row, because the first row's seconds are read without
// a check. Newer answers left from an earlier start are dropped here, so restoreAnswers has to
// come after this call.
void TestSession::begin(StartTestModel::StartSession&& session)
{
    releaseRecords();
    m_sections = std::move(session.sections);
    m_tests = std::move(session.tests);
    m_results = std::move(session.results);
    m_questions = std::move(session.questions);
    m_answers = std::move(session.answers);
    m_pendingAnswers = std::move(session.pendingAnswers);
    m_options = std::move(session.options);
    // Counting the start as an act keeps the outcome of a save from the previous attempt from
    // moving this one on.
    ++m_lastAct;
    m_currentIndex = 0;
    m_currentSection = 0;
    m_typed.m_typedUnsaved.clear();
    m_newerAnswers.clear();
    m_questionSeconds = m_answers.front().timeTaken.value_or(0);
    addValueOneliner();
}

void TestSession::restoreAnswers(QHash<int, NewerAnswer> answers)
{
    m_newerAnswers = std::move(answers);
    applyNewerAnswers();
    addValueOneliner();
    m_changed();
}

void TestSession::limitTimeLeft(int seconds, bool countsUp)
{
    if (m_results.isEmpty() || !m_results.front().timeLeft)
        return;
    int& left = *m_results.front().timeLeft;
    // With 600 in the reply and 540 given, a clock counting down takes 540 and one counting up
    // stays at 600.
    left = countsUp ? std::max(left, seconds) : std::min(left, seconds);
    m_changed();
}

void TestSession::applyNewerAnswers()
{
    if (m_newerAnswers.isEmpty())
        return;
    for (qsizetype i = 0; i < m_answers.size() && i < m_pendingAnswers.size(); ++i) {
        AnswerListModel& row = m_answers[i];
        const auto newer = row.questionId ? m_newerAnswers.find(*row.questionId) : m_newerAnswers.end();
        if (newer == m_newerAnswers.end())
            continue;
        row.answerId = newer->answer;
        row.bookmarked = newer->bookmark;
        m_pendingAnswers[i] = newer->answer;
        // Removed once used, so that reopening the section later does not put this answer over one
        // the student has given since. Entries without a matching live row wait for their section.
        m_newerAnswers.erase(newer);
    }
}

// Unlike reset, this keeps the chosen test, so that it can be started again.
void TestSession::rewind()
{
    m_newerAnswers.clear();
    clearData();
    m_currentIndex = 0;
    m_questionSeconds = 0;
    m_currentSection = 0;
}

void TestSession::reset()
{
    m_newerAnswers.clear();
    m_currentTest = SectionTestList();
    m_options.clear();
    releaseRecords();
    m_tests.clear();
    m_results.clear();
    m_currentSection = 0;
    m_questionSeconds = 0;
    m_currentIndex = 0;
    m_typed.answerController().clear();
    m_palette.clear();
    m_pendingAnswers.clear();
}

// No value means there is no such row; a question not yet answered still returns a value, which
// may be JSON null.
std::optional<TestSession::json> TestSession::takeAnswerToSave(int index, int questionId)
{
    if (index < 0 || index >= m_answers.size() || index >= m_pendingAnswers.size())
        return std::nullopt;
    const json answer = m_pendingAnswers[index];
    m_answers[index].answerId = answer;
    m_typed.m_typedUnsaved.remove(questionId);
    return answer;
}

void TestSession::setTimeTaken(int index, int questionId, int seconds)
{
    // The lists may have changed section while the save was under way, so the same index can now
    // hold another question.
    if (index < m_answers.size() && m_answers[index].questionId == questionId)
        m_answers[index].timeTaken = seconds;
}
