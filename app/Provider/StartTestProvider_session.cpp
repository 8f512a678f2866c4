// StartTestProveder: the timer save, the pause and the submit.
#include "StartTestProvider.h"

#include <QPointer>

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"

namespace {

using json = nlohmann::ordered_json;

// The reply's "message" when it holds words; else the empty text.
QString messageOf(const Api::JsonView& reply)
{
    const Api::JsonView found = reply["message"];
    if (found.is_string()) {
        const QString message = found.get<QString>();
        // Trimming only decides whether there are words at all; the message goes back with its own
        // spacing. A text of blanks counts as none, so callers can test the result with isEmpty
        // and fall back to their own wording.
        if (!message.trimmed().isEmpty())
            return message;
    }
    return {};
}

// False covers both a refusal and a reply that never became usable JSON, so a caller that must
// tell the two apart has to check received, parsed and is_object itself, as endSession does with
// its answered flag.
bool stored(const Api::Reply& reply)
{
    if (!reply.received || !reply.parsed || !reply.json.is_object())
        return false;
    return reply.json["success"] == true;
}

// A refusal in which the service says the attempt is over already: a submit
// that hears it has nothing left to do.
bool saysAttemptIsOver(const QString& message)
{
    // The phrases may stand anywhere in the message and in either case: "This test has already
    // been submitted." matches the first one. An empty message matches none. Were the service to
    // word this differently, the submit would be treated as an ordinary refusal.
    return message.contains(QLatin1String("already been submitted"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("already submitted"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("test has ended"), Qt::CaseInsensitive);
}

// A reply that holds no "success" of true or false: it says neither way.
bool saysNeither(const Api::JsonView& reply)
{
    // Only a JSON boolean counts as an answer, so a "success" of 1 or of the text "true" says
    // neither way too.
    return !reply["success"].is_boolean();
}

// Decides only where a pause leads on the desktop: codes 6 and 7 go to "NewLecture", the others to
// "Test".
bool isConceptTest()
{
    return Constant::testTypeCode == 6 || Constant::testTypeCode == 7;
}

} // namespace

QFuture<QString> StartTestProveder::accessTimer(int testSeconds, std::optional<int> sectionId, int sectionSeconds)
{
    // The text is empty whether or not the save went through. A caller that needs to know has to
    // use saveExamTimer.
    return saveExamTimer(testSeconds, sectionId, sectionSeconds).then([](bool) { return QString(); });
}

// The clock values for the test and the section come from the caller, while the attempt, test and
// question ids and the question's own seconds are read from the session at the moment of the call.
// The result tells whether a readable reply arrived, so a reply in which the service refuses the
// save still gives true.
QFuture<bool> StartTestProveder::saveExamTimer(int testSeconds, std::optional<int> sectionId, int sectionSeconds)
{
    Api::debugLine(QStringLiteral("MyTime_taken: "), QString::number(m_session.questionSeconds()));
    notifyListeners();
    notifyListeners();
    const Test* running = m_session.test();
    const Result* attempt = m_session.result();
    const QuestionList* question = m_session.currentQuestion();
    // A missing id goes out as the word null instead of the field being left out. With no test
    // loaded, result_id, exam_id and question_id are all still in the request.
    const auto idText = [](const std::optional<int>& id) {
        return id ? QString::number(*id) : QStringLiteral("null");
    };
    Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("timer"), QString::number(testSeconds)},
        {QStringLiteral("result_id"), idText(attempt ? attempt->id : std::nullopt)},
        {QStringLiteral("exam_id"), idText(running ? running->id : std::nullopt)},
        {QStringLiteral("question_id"), idText(question ? question->id : std::nullopt)},
        {QStringLiteral("q_timer"), QString::number(m_session.questionSeconds())},
    };
    // Without section timers both section arguments are ignored, whatever the caller passed.
    if (running && running->hasSectionTimers()) {
        fields.push_back({QStringLiteral("section_id"), idText(sectionId)});
        fields.push_back({QStringLiteral("section_time_left"), QString::number(sectionSeconds)});
    }
    fields.push_back({QStringLiteral("api_token"), Constant::apiToken});
    Api::logUrl(QString(), Api::url(QStringLiteral("/save-exam-timer-new")));
    Api::logRequestBody(fields);
    Api::Operation operation;
    operation.path = QStringLiteral("/save-exam-timer-new");
    operation.fields = std::move(fields);
    operation.replyLabel = QStringLiteral("requestBodyDataMyNew: ");
    // The reply's "success" is not acted on; a failed save is simply dropped.
    auto answered = std::make_shared<bool>(false);
    // The flag is shared because this callback and the continuation below both run after the
    // function has returned. It starts as false, so an outcome that never comes reads as a failed
    // save.
    operation.onOutcome = [answered](const Api::Reply& reply) { *answered = reply.received && reply.parsed; };
    operation.finally = [this] { notifyListeners(); };
    return Api::send(this, std::move(operation)).then(this, [answered] { return *answered; });
}

QFuture<void> StartTestProveder::pauseTest(int testId, int resultId, int timeLeft, QObject* context)
{
    return endSession(false, testId, resultId, timeLeft, context);
}

QFuture<void> StartTestProveder::submitAnswerData(int testId, int resultId, int timeLeft, QObject* context)
{
    Api::debugLine(QStringLiteral("test_id: "), QString::number(testId));
    return endSession(true, testId, resultId, timeLeft, context);
}

// Pause and submit share this path: mark as busy, send the typed answers, flush the queue, and
// only then ask the service to pause or end the attempt. Once a request is sent, its outcome leads
// either through refuse, which emits sessionEndRefused, or down to sessionEnded at the end.
QFuture<void> StartTestProveder::endSession(bool submit, int testId, int resultId, int timeLeft, QObject* context)
{
    Q_UNUSED(context);
    // The reference serves only the part that runs before this function returns. The later
    // callbacks pick the flag again from submit, since capturing busy by value would copy the bool
    // and leave the member set.
    bool& busy = submit ? m_isSubmitting : m_isPausing;
    // A second tap while the first is under way sends nothing and gets a finished future, so a
    // finished future alone does not mean that the test was paused or submitted.
    if (busy)
        return QtFuture::makeReadyFuture();
    busy = true;
    notifyListeners();

    // Whatever did not go through: flags clear, the student is told, and the
    // exam screen starts its clocks again.
    auto refuse = [this, submit](const QString& message) {
        (submit ? m_isSubmitting : m_isPausing) = false;
        m_isLoading = false;
        Messenger::showFor(sessionEndMessageKey(), message, false);
        notifyListeners();
        // Comes last, when the flag is clear again, so that a slot which retries at once is not
        // turned away as busy.
        Q_EMIT sessionEndRefused();
    };

    // Answers still waiting go out first; none is dropped for a pause or a
    // submit, typed ones that the palette already counts included.
    saveTypedAnswers(testId, resultId, timeLeft);
    // The typed answers were handed over just before, so this flush can take them in; the other
    // way round the attempt could end without them. The continuation returns a future of its own,
    // and unwrap makes the caller's future wait for that request as well.
    return m_answerQueue.flush(resultId)
        .then(
            this,
            [=, this](bool flushed) {
                // No pause or submit request has gone out yet, so m_submitMayHaveEnded stays as it
                // was.
                if (!flushed) {
                    refuse(QStringLiteral("Some answers have not reached the server yet. Reconnect and try again; "
                                          "your answers are kept."));
                    return QtFuture::makeReadyFuture();
                }
                const QString path = submit ? QStringLiteral("/end-test-new") : QStringLiteral("/pause-test");
                // The time_left sent is the value given at the call; the wait for the flush does
                // not change it.
                const Api::Fields fields{
                    {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                    {QStringLiteral("test_id"), QString::number(testId)},
                    {QStringLiteral("result_id"), QString::number(resultId)},
                    {QStringLiteral("time_left"), QString::number(timeLeft)},
                    {QStringLiteral("api_token"), Constant::apiToken},
                };
                Api::logUrl(QString(), Api::url(path));
                Api::logRequestBody(fields);
                Api::Operation operation;
                operation.path = path;
                operation.fields = fields;
                operation.replyLabel = QStringLiteral("requestBodyData: ");
                operation.onOutcome = [this, submit, testId, resultId, timeLeft, refuse](const Api::Reply& reply) {
                    const QString action = submit ? QStringLiteral("submitted") : QStringLiteral("paused");
                    const QString button = submit ? QStringLiteral("Submit") : QStringLiteral("Pause");
                    const bool answered = reply.received && reply.parsed && reply.json.is_object();
                    // The request did not get to the service, so the attempt cannot have ended
                    // through it and m_submitMayHaveEnded is not set.
                    if (!answered && !reply.reached) {
                        refuse(QStringLiteral("The test could not be %1: no reply from the server. "
                                              "Check your connection and try again.")
                                   .arg(action));
                        return;
                    }
                    const QString notCompleted =
                        QStringLiteral("The test could not be %1: the service could not complete the request. "
                                       "Tap %2 to try again.")
                            .arg(action, button);
                    // The service says the attempt is over: a submit that an earlier
                    // try (or the service's own clock) already made.
                    const bool alreadyOver =
                        submit && answered && !stored(reply) && saysAttemptIsOver(messageOf(reply.json));
                    // Stops replies that are unusable, and failures with a status other than 200.
                    // A 500 with some other message ends here, while a 409 saying "already
                    // submitted" passes on as a finished submit.
                    if (!answered || (!stored(reply) && reply.status != 200 && !alreadyOver)) {
                        // The request reached the service, which may have acted on it before it failed.
                        if (submit)
                            m_submitMayHaveEnded = resultId;
                        const QString message = answered ? messageOf(reply.json) : QString();
                        refuse(message.isEmpty() ? notCompleted : message);
                        return;
                    }
                    // An empty optional equals no id, and a mark left by another attempt does not
                    // count. Say a submit of attempt 42 gets an unreadable reply and sets the
                    // mark; if the next submit of 42 is refused with status 200, this is true and
                    // the student goes on to the analysis.
                    const bool endedBefore = submit && m_submitMayHaveEnded == resultId;
                    // For a pause both exceptions are false, so a pause without success is always
                    // refused here.
                    if (!stored(reply) && !endedBefore && !alreadyOver) {
                        // A reply that says neither yes nor no may come from a service
                        // that ended the test: the next refusal then means it did.
                        if (submit && saysNeither(reply.json))
                            m_submitMayHaveEnded = resultId;
                        const QString message = messageOf(reply.json);
                        refuse(!message.isEmpty()
                                   ? message
                                   : QStringLiteral("The test could not be %1. Please try again.").arg(action));
                        return;
                    }
                    if (submit) {
                        m_submitMayHaveEnded.reset();
                        // Over: no answer of it is sent again over a late save.
                        m_answerQueue.forgetAttempt(resultId);
                        m_pausedTimeLeft.remove(resultId);
                    } else {
                        // restoreNewerAnswers uses this value to limit the clock when the attempt
                        // is started again. A later pause of the same attempt replaces it.
                        m_pausedTimeLeft.insert(resultId, timeLeft);
                    }
                    // Nothing stale about an earlier try stays over the next page.
                    Messenger::withdrawFor(sessionEndMessageKey());
                    // A reply that went through without a word still says so.
                    const QString message = messageOf(reply.json);
                    if (submit) {
                        m_isSubmitting = false;
                        notifyListeners();
                        Messenger::show(message.isEmpty() ? QStringLiteral("Your test has been submitted.")
                                                          : message);
                        const Test* running = m_session.test();
                        Constant::currentTestTitle = running ? running->mockTitle.value_or(QString()) : QString();
                        notifyListeners();
                        if (Constant::isDesktop()) {
                            if (Navigator* navigator = StateRegistry::instance().navigator())
                                navigator->push(Routes::LayoutScreen);
                            if (m_links.showScreen)
                                m_links.showScreen(QStringLiteral("SingleTestAnalyze"));
                            startAnalysisLoads(testId);
                        } else {
                            startAnalysisLoads(testId);
                            if (Navigator* navigator = StateRegistry::instance().navigator())
                                navigator->push(Routes::SingleTestAnalyze, Routes::AnalysisArguments{1});
                        }
                    } else {
                        m_isPausing = false;
                        notifyListeners();
                        Messenger::show(message.isEmpty() ? QStringLiteral("Your test has been paused.")
                                                          : message);
                        if (Constant::isDesktop()) {
                            if (m_links.showScreen)
                                m_links.showScreen(isConceptTest() ? QStringLiteral("NewLecture")
                                                                   : QStringLiteral("Test"));
                            if (Navigator* navigator = StateRegistry::instance().navigator())
                                navigator->push(Routes::LayoutScreen);
                        } else if (Navigator* navigator = StateRegistry::instance().navigator()) {
                            // The pause dialog, the exam screen and the instruction screen.
                            navigator->closeTopDialog();
                            // Both pops count on that stack. If the exam screen were opened
                            // without the instruction screen beneath it, the second would close a
                            // page too many.
                            navigator->pop();
                            navigator->pop();
                        }
                        if (m_links.reloadTestList)
                            m_links.reloadTestList();
                    }
                    Q_EMIT sessionEnded();
                };
                // Only the loading flag is cleared here. The submitting and pausing flags are left
                // to the outcome callback, so each new branch there must clear its own or later
                // taps would be ignored.
                operation.finally = [this] {
                    m_isLoading = false;
                    notifyListeners();
                };
                return Api::send(this, std::move(operation));
            })
        .unwrap();
}

void StartTestProveder::startAnalysisLoads(int testId)
{
    if (m_links.loadData)
        m_links.loadData(testId, QStringLiteral("stats"));
    // The link is checked inside this branch so that codes 5 and 8 never fall through to the
    // section statistics when loadData is unlinked. With all links set, code 5 makes three
    // loadData calls, while code 1 makes one and then asks for two whole-test statistics.
    if (Constant::testTypeCode == 5 || Constant::testTypeCode == 8) {
        if (m_links.loadData) {
            m_links.loadData(testId, QStringLiteral("leaderboard"));
            m_links.loadData(testId, QStringLiteral("percentile_mapper"));
        }
    } else if (m_links.loadExamSectionAnalysis) {
        m_links.loadExamSectionAnalysis(0, testId, QStringLiteral("difficulty_wise_stats"));
        m_links.loadExamSectionAnalysis(0, testId, QStringLiteral("question_wise_stats"));
    }
}
