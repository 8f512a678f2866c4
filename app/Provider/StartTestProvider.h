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

#include "AnswerQueue.h"
#include "Api/Load.h"
#include "Api/Multipart.h"
#include "Model/SectionTestModel.h"
#include "Model/StartTestModel.h"
#include "State/ChangeNotifier.h"
#include "TestSession.h"

class TextFieldValue;

// The live test session: the access check, the start, the current question
// and section, the chosen answers, the palette lists, the answer saves, the
// timer save, pause and submit. One instance serves every test; a start
// resets it. The screens see this one object; behind it TestSession keeps the
// records and what the student does to them, AnswerQueue the answer saves and
// their resend queue (the exam screen's ExamClock drives the clocks). This
// object sends the requests and decides what their outcome means for the
// student.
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
    using QueuedAnswer = AnswerQueue::Entry;

    // Where a start, a pause and a submit lead in the neighbouring features:
    // the desktop shell's pages, the course pages, the test list and the
    // analysis. The app wires them to the state objects of those features;
    // tests record them. An unlinked step is left out.
    struct Links
    {
        std::function<void(const QString& screenKey)> showScreen;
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

    // The session's records and what the student does to them: the test,
    // its questions, sections, answers, palette lists and pending answers, the
    // current question and section, the typed-answer field, and the steps the
    // exam screens take on them (tests.session().chooseOption(n)). Its
    // changes are this object's.
    TestSession& session() { return m_session; }
    const TestSession& session() const { return m_session; }

    bool isLoading() const { return m_isLoading; }
    bool isSubmitting() const { return m_isSubmitting; }
    // True while a pause request is under way.
    bool isPausing() const { return m_isPausing; }
    const std::vector<QueuedAnswer>& offlineAnswerQueue() const { return m_answerQueue.entries(); }

    // The access check: the service's "type" ("0" may start, "1" no access,
    // "2" refused with a message) or the empty text.
    QFuture<QString> accessTest(QObject* context, int testId);
    // What the access check says when no usable reply came: reached tells a
    // service that answered badly (or not in time) from one not reached.
    static QString accessFailedText(bool reached);
    // What a start or an access check that the service refused without a
    // word (or with a code this app does not know) says.
    static QString startRefusedText();
    // What a save the service refused without a word says.
    static QString refusedSaveText();
    // Resets the session, loads the test and opens the exam screen. The reply
    // is dropped when context is gone by then (the instruction screen closed).
    QFuture<void> loadStartTestData(int testId, QObject* context = nullptr);
    // Makes the section at index current: the live answer rows go back into
    // the section being left, then its questions, rows and answers replace
    // the three lists together.
    void changeSection(int index);
    void addValueOneliner();

    // Puts that question's id in its palette list; notifies only when a list changed.
    void updatePalette(int index);
    void updatePalette(); // every question of the current list, one notification at most

    // The keypad on the typed answer.
    void _onKeyPress(const QString& key);
    void _onClear();
    void _onBackspace();

    // Dialogs the exam screens open.
    void showInstructions(QObject* context = nullptr);
    void showOuestion(QObject* context = nullptr);
    void showNetworkErrorDialog(QObject* context = nullptr);

    // Saves the current answer of question index, then moves on by action.
    // A refused save shows the service's message, or refusedSaveText when it
    // gives none.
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
    // The test's time is up (its clock shows 00:00:00): the test takes no
    // new answer, while the answers given before still go out. The exam
    // screen's clock says so; a start takes it back.
    void setTimeUp(bool up);
    bool isTimeUp() const { return m_timeUp; }
    // What a tap that would change an answer after the time is up says.
    static QString timeUpText();
    // True, with timeUpText shown, when the time is up: the caller changes nothing.
    bool refuseAfterTimeUp();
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
    void openCoursePage();
    QFuture<void> endSession(bool submit, int testId, int resultId, int timeLeft, QObject* context);
    // The keypad's answer shows as answered at once: the ones of the current
    // list that no save carried yet go out before a pause or submit.
    void saveTypedAnswers(int testId, int resultId, int timeLeft);
    // A start of an attempt shows the newest answers that the service may
    // not hold (AnswerQueue::newestUnconfirmed) in place of its reply's, and
    // its clock gives no time back that a late save wrote over the pause's.
    void restoreNewerAnswers();
    void startAnalysisLoads(int testId);

    TestSession m_session;
    AnswerQueue m_answerQueue;
    bool m_isLoading = false;
    bool m_isSubmitting = false;
    bool m_isPausing = false;
    bool m_timeUp = false;
    // The attempt whose last submit reached the service without a usable
    // answer: the service may have ended it, so a refusal of the next submit
    // means it did, and the student goes on to the analysis.
    std::optional<int> m_submitMayHaveEnded;
    // Per attempt: the clock value its last pause here sent. A save that lands
    // late carries an earlier clock value, which the service then keeps.
    QHash<int, int> m_pausedTimeLeft;
    Api::Load m_startLoad;
    Links m_links;
};
