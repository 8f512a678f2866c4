#pragma once

#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "ChangeNotifier.h"
#include "Load.h"
#include "Multipart.h"
#include "SectionTestModel.h"
#include "StartTestModel.h"

class TextFieldValue;
struct ResendPass;

// The action a control passes with an answer save.
enum class AnswerAction {
    saveAndNext = 0,
    clearResponse = 1,
    markForReviewAndNext = 2,
};

// The palette state of one question.
enum class QuestionStatus {
    notViewed,
    notAnswered,
    answered,
    marked,
    answeredAndMarked,
};

// The live test session: the access check, the start, the current question
// and section, the chosen answers, the palette lists, the answer saves with
// their resend queue, the timer save, pause and submit. One instance serves
// every test; a start resets it.
//
// Answers are never lost to a bad connection: a save that does not reach the
// service waits in the queue (one entry per question, always its newest
// answer) and goes out again after the next save that succeeds, and before a
// pause or a submit. Saves of one question go out one at a time, in order, so
// an older answer never lands after a newer one.
class StartTestProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    using json = nlohmann::ordered_json;
    using Test = StartTestModel::Test;
    using Result = StartTestModel::Result;
    using QuestionList = StartTestModel::QuestionList;
    using AnswerListModel = StartTestModel::AnswerListModel;
    using StartSectionListModel = StartTestModel::StartSectionListModel;

    // One answer save that has not reached the service yet: the complete
    // request as it was first sent.
    struct QueuedAnswer
    {
        int resultId = 0;
        int questionId = 0;
        quint64 sequence = 0; // order of the saves; a higher number is a newer answer
        Api::Fields fields;
    };

    // Where a start, a pause and a submit lead in the neighbouring features:
    // the course pages, the test list and the analysis. The app wires them to
    // the state objects of those features; tests record them.
    struct Links
    {
        std::function<void(int examCategoryId)> loadCoursesDetails;
        std::function<void()> reloadTestList;
        // The single-test analysis loads after a submit: one part of the
        // analysis ("stats", "leaderboard", "percentile_mapper"), and one
        // statistic of a section (0: the whole test).
        std::function<void(int testId, const QString& type)> loadData;
        std::function<void(int sectionId, int testId, const QString& type)> loadExamSectionAnalysis;
    };

    StartTestProveder();
    ~StartTestProveder() override;

    // Forgets the signed-in student (sign-out): the test session and the
    // answers still queued, which were the last student's; see StateRegistry.
    void resetStudentData();

    // Session fields.
    const SectionTestList& currentTest() const { return m_currentTest; }
    const QStringList& options() const { return m_options; }
    const QList<QuestionList>& questions() const { return m_questions; }
    const QList<Test>& tests() const { return m_tests; }
    const QList<Result>& results() const { return m_results; }
    const QList<AnswerListModel>& answers() const { return m_answers; }
    const QList<StartSectionListModel>& sections() const { return m_sections; }
    int currentSection() const { return m_currentSection; }
    bool isLoading() const { return m_isLoading; }
    int questionSeconds() const { return m_questionSeconds; }
    int currentIndex() const { return m_currentIndex; }
    TextFieldValue& answerController() const { return *m_answerController; }
    const QList<int>& notAnsweredIds() const { return m_notAnsweredIds; }
    const QList<int>& notViewedIds() const { return m_notViewedIds; }
    const QList<int>& answeredIds() const { return m_answeredIds; }
    const QList<int>& markedIds() const { return m_markedIds; }
    const QList<int>& answeredMarkedIds() const { return m_answeredMarkedIds; }
    const QList<json>& pendingAnswers() const { return m_pendingAnswers; }
    bool isSubmitting() const { return m_isSubmitting; }
    const std::vector<QueuedAnswer>& offlineAnswerQueue() const { return m_offlineAnswerQueue; }
    // True while a pause request is under way.
    bool isPausing() const { return m_isPausing; }

    // Convenience readers of the running session; nullptr / empty when none.
    const Test* test() const { return m_tests.isEmpty() ? nullptr : &m_tests.front(); }
    const Result* result() const { return m_results.isEmpty() ? nullptr : &m_results.front(); }
    const QuestionList* currentQuestion() const;
    const AnswerListModel* currentAnswer() const;
    json currentPendingAnswer() const;
    bool hasSectionTimers() const; // the test's own flag, and sections to time
    QuestionStatus statusOf(int index) const;

    // The access check: the service's "type" ("0" may start, "1" no access,
    // "2" refused with a message) or the empty text.
    QFuture<QString> accessTest(QObject* context, int testId);
    // Resets the session, loads the test and opens the exam screen. The reply
    // is dropped when context is gone by then (the instruction screen closed).
    QFuture<void> loadStartTestData(int testId, QObject* context = nullptr);
    void setCurrentTest(const SectionTestList& test);
    void clearData();
    void clearData2();
    // Makes the section at index current: the live answer rows go back into
    // the section being left, then its questions, rows and answers replace
    // the three lists together.
    void changeSection(int index);
    void addValueOneliner();

    // What the exam screens ask for.
    void chooseOption(int optionNumber); // the current question's pending answer := n
    void clearCurrentResponse();         // the row's answer and the pending answer := ""
    void toggleCurrentBookmark();        // before "Mark for Review & Next"
    void goToQuestion(int index);        // palette tap: current, viewed, typed text refilled
    void previousQuestion();             // back one; nothing sent, nothing marked
    // Puts that question's id in its palette list; notifies only when a list changed.
    void updatePalette(int index);
    void updatePalette();                      // every question of the current list, one notification at most
    void fillAnswerControllerFromRow();        // the answer box opens the keypad
    void storeTypedAnswer();                   // the keypad closes: row and pending answer := typed text
    void keepSectionAnswers(int sectionIndex); // the live rows go into that section
    void setSectionTimeLeft(int sectionIndex, int seconds);
    // The clock's second on the current question: counted, and kept in its row.
    void countQuestionSecond();

    // The keypad on the typed answer.
    void _onKeyPress(const QString& key);
    void _onClear();
    void _onBackspace();

    // Dialogs the exam screens open.
    void showInstructions(QObject* context = nullptr);
    void showOuestion(QObject* context = nullptr);
    void showNetworkErrorDialog(QObject* context = nullptr);

    // Saves the current answer of question index, then moves on by action.
    QFuture<void> saveAnswerData(int testId, int questionId, int index, int resultId, int secondsTaken,
                                 const json& answerForLog, int bookmark, int timeLeft, QObject* context,
                                 int action);
    QFuture<void> saveAnswerData(int testId, int questionId, int index, int resultId, int secondsTaken,
                                 const json& answerForLog, int bookmark, int timeLeft, QObject* context,
                                 AnswerAction action)
    {
        return saveAnswerData(testId, questionId, index, resultId, secondsTaken, answerForLog, bookmark, timeLeft,
                              context, static_cast<int>(action));
    }
    // One resend pass over the queue (joins the one under way, if any).
    QFuture<void> addSaveQuestionAgain();
    // Answers the service may not have yet: waiting in the queue or on their
    // way (one per question).
    int unsentAnswerCount() const;
    // Waits for the saves on their way, then resends the queue; true when
    // nothing is left unsent.
    QFuture<bool> sendUnsentAnswers();

    // The timer save; the section fields go only with section timers.
    QFuture<QString> accessTimer(int testSeconds, std::optional<int> sectionId, int sectionSeconds);
    // The same save; true when a readable reply came back (the clock writes
    // the section's time back only then).
    QFuture<bool> saveExamTimer(int testSeconds, std::optional<int> sectionId, int sectionSeconds);
    QFuture<void> pauseTest(int testId, int resultId, int timeLeft, QObject* context = nullptr);
    QFuture<void> submitAnswerData(int testId, int resultId, int timeLeft, QObject* context = nullptr);

    // The key of the one message about a pause or a submit that did not go
    // through: a newer one replaces it, and one that goes through takes it away.
    static QString sessionEndMessageKey() { return QStringLiteral("session-end"); }

    void setLinks(Links links);
    const Links& links() const { return m_links; }

Q_SIGNALS:
    // A pause or a submit did not go through (refused, unreachable, or answers
    // still unsent): the exam screen restarts its clocks.
    void sessionEndRefused();
    // A pause or a submit went through: the exam screen stops for good.
    void sessionEnded();

private:
    void commitSession(StartTestModel::StartSession&& session);
    void openCoursePage();
    bool fileInPalette(int index); // true when a palette list changed
    void reloadCurrentQuestion();  // options and question seconds of the current row
    void moveOn(int action);
    void queueAnswer(const QueuedAnswer& entry);
    void dropSupersededEntries(quint64 key, quint64 sequence);
    // Sends after the request in flight for the same answer key, if any.
    QFuture<void> sendAfter(quint64 key, std::function<QFuture<void>()> send);
    void resendStep(std::shared_ptr<ResendPass> pass);
    // Waits for the saves in flight, then resends the queue; false when the
    // service could not be reached.
    QFuture<bool> flushQueue();
    QFuture<void> endSession(bool submit, int testId, int resultId, int timeLeft, QObject* context);
    // The keypad's answer shows as answered at once; these send the ones of
    // the current list that no save carried yet, before a pause or submit.
    void noteTypedAnswer();
    void saveTypedAnswers(int testId, int resultId, int timeLeft);
    void startAnalysisLoads(int testId);

    SectionTestList m_currentTest;
    QStringList m_options;
    QList<QuestionList> m_questions;
    QList<Test> m_tests;
    QList<Result> m_results;
    QList<AnswerListModel> m_answers;
    QList<StartSectionListModel> m_sections;
    int m_currentSection = 0;
    bool m_isLoading = false;
    int m_questionSeconds = 0;
    int m_currentIndex = 0;
    std::unique_ptr<TextFieldValue> m_answerController;
    QList<int> m_notAnsweredIds;
    QList<int> m_notViewedIds;
    QList<int> m_answeredIds;
    QList<int> m_markedIds;
    QList<int> m_answeredMarkedIds;
    QList<json> m_pendingAnswers;
    bool m_isSubmitting = false;
    std::vector<QueuedAnswer> m_offlineAnswerQueue;
    bool m_isPausing = false;
    // Question ids whose typed answer no save has carried yet.
    QSet<int> m_typedUnsaved;

    Api::Load m_startLoad;
    Links m_links;
    quint64 m_saveSequence = 0;
    // Per answer key (attempt and question): the newest save started, and the
    // last request in flight (saves and resends of one answer go out one
    // after another).
    QHash<quint64, quint64> m_newestSave;
    QHash<quint64, QFuture<void>> m_questionTail;
    // Per answer key: the answer and mark the service is known to keep.
    QHash<quint64, QString> m_keptAnswer;
    // Counts what the student does to the session (moves, option taps, typed
    // answers, clears, marks): a save's outcome moves the student on only
    // while it is unchanged since the tap.
    quint64 m_lastAct = 0;
    // The resend pass under way.
    std::optional<QFuture<void>> m_resendPass;
    bool m_lastPassUnreachable = false;
};
