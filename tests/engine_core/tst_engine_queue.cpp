// Answer saves under faults: refused, dropped, unreadable and delayed replies.
// Whatever happens on the way, the service ends with each question's newest
// answer and nothing the student chose is lost.
#include <atomic>
#include <random>

#include "EngineFixture.h"
#include "routes/TestEngineRoutes.h"

namespace {

// Well-formed JSON that says no, unlike a dropped connection or an unreadable body. The client
// shows its message to the student and stays on the question, whereas a network failure moves on.
const char* kRefused = R"({"success":false,"message":"Busy, try again"})";

} // namespace

// The cases share one pattern: script or drop replies for the save path, answer through the
// session, then compare its offline queue with what the service holds. Queue and service state can
// outlast a case, so init and cleanup both put the save path back in order.
class EngineQueueTest : public EngineFixture
{
    Q_OBJECT

private:
    // Chooses option for the current question and saves with action.
    QFuture<void> answer(int option, AnswerAction action = AnswerAction::saveAndNext)
    {
        // The choice has to come first: saveCurrent sends whatever the current answer row holds at
        // the time of the call.
        session().session().chooseOption(option);
        return saveCurrent(action);
    }

    // Looks into the live question list, which changes with the section and the attempt, so take
    // the id before switching either.
    QString questionId(int index)
    {
        return QString::number(session().session().questions()[index].id.value_or(0));
    }

    // Puts the stock handler back on the save path. One case installs a handler of its own there,
    // and this undoes it.
    void restoreSaveRoute() { m_service->route("/save-answer-new", devserver::saveAnswer); }

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    void init()
    {
        setUpEach();
        restoreSaveRoute();
    }
    // Entries a test leaves behind go out while their attempt still exists.
    void cleanup()
    {
        // Order matters: with a scripted drop or a faulty handler still in place, the resend below
        // would fail and leave its entries for the next case.
        m_service->clearScripts();
        restoreSaveRoute();
        waitFor(session().addSaveQuestionAgain());
    }

    void refusedSaveStaysAndIsResentAfterTheNextSuccess()
    {
        QVERIFY(start(1311, 2));
        const QString first = questionId(0);
        replyOnce("/save-answer-new", kRefused);
        QVERIFY(waitFor(answer(2)));
        QCOMPARE(m_messenger.messages, QStringList{"Busy, try again"});
        // A refusal does not advance: the student stays on the question, and the answer waits in
        // the queue without a network dialog.
        QCOMPARE(session().session().currentIndex(), 0);
        QCOMPARE(session().session().answers()[0].timeTaken, 0);
        QCOMPARE(session().offlineAnswerQueue().size(), std::size_t(1));
        QVERIFY(m_navigator.dialogNames().isEmpty());

        // Saving the same question again supersedes the queued entry.
        QVERIFY(waitFor(answer(3)));
        QVERIFY(session().offlineAnswerQueue().empty());
        QCOMPARE(serverAnswers().value(first), "3");
        // Two requests in all: the refused save and the new one. The queued option 2 is not sent
        // again, or it could overwrite option 3.
        QCOMPARE(m_service->requestsTo("/save-answer-new").size(), std::size_t(2));
    }

    void networkFailuresWarnFromTheFifthEntry()
    {
        QVERIFY(start(1311, 2));
        m_service->drop("/save-answer-new");
        QList<int> dialogsAfter;
        // Six different questions, since a failed save still moves on. The options run 1, 2, 3, 4,
        // 1, 2.
        for (int i = 0; i < 6; ++i) {
            QVERIFY(waitFor(answer(1 + i % 4)));
            dialogsAfter << int(m_navigator.dialogNames().size());
        }
        // The student moved on each time as after a success.
        QCOMPARE(session().session().currentIndex(), 6);
        // The count after each failure: four queued entries stay quiet, the fifth opens a dialog
        // and the sixth opens another.
        QCOMPARE(dialogsAfter, (QList<int>{0, 0, 0, 0, 1, 2}));
        QCOMPARE(m_navigator.dialogNames().last(), QStringLiteral("NetworkErrorDialog"));
        QCOMPARE(session().offlineAnswerQueue().size(), std::size_t(6));

        // Back online: the next success sends all six, oldest first.
        m_service->clearScripts();
        QVERIFY(waitFor(answer(4)));
        // Polled, because the wait above covers the save itself and not the resends that its
        // success sets off.
        QTRY_VERIFY(session().offlineAnswerQueue().empty());
        const auto saves = m_service->requestsTo("/save-answer-new");
        QStringList resent;
        // The service also lists the requests it dropped, so there are 13 here: six dropped, the
        // seventh answer, then six resends. Starting at 13 - 6 = 7 picks out the resends.
        for (std::size_t i = saves.size() - 6; i < saves.size(); ++i)
            resent << fieldValue(saves[i], "question_no");
        QCOMPARE(resent, (QStringList{"0", "1", "2", "3", "4", "5"}));
        // The six queued answers plus the one just saved.
        QCOMPARE(serverAnswers().size(), 7);
    }

    // One entry per question, always the newest answer; a resend never lands
    // after a newer answer of the same question.
    void queueKeepsTheNewestAnswerOfEachQuestion()
    {
        QVERIFY(start(1311, 2));
        const QString first = questionId(0);
        m_service->drop("/save-answer-new");
        QVERIFY(waitFor(answer(1)));
        // A failed save has already moved to the next question, so the case has to step back to
        // queue the same one again.
        session().session().goToQuestion(0);
        QVERIFY(waitFor(answer(2)));
        session().session().goToQuestion(0);
        QVERIFY(waitFor(answer(3, AnswerAction::clearResponse)));
        QCOMPARE(session().offlineAnswerQueue().size(), std::size_t(1));
        const auto& entry = session().offlineAnswerQueue().front();
        // Fields are read by position, so a change in the order of the save request's fields
        // breaks this check. The value is the third choice, though the action was clearResponse:
        // the entry carries the answer passed to the save, whatever the action.
        QCOMPARE(entry.fields[6].value, QStringLiteral("3"));

        // A newer save of that question succeeds: the entry goes without being sent.
        m_service->clearScripts();
        session().session().goToQuestion(0);
        QVERIFY(waitFor(answer(4)));
        QVERIFY(session().offlineAnswerQueue().empty());
        QCOMPARE(serverAnswers().value(first), "4");
        QCOMPARE(fieldValue(m_service->lastRequestTo("/save-answer-new"), "answer"), "4");
    }

    // Shows that a resend pass goes on past an entry the service refuses, and that the refused
    // entry stays queued.
    void refusedEntryDoesNotHoldBackTheOthers()
    {
        QVERIFY(start(1311, 2));
        m_service->drop("/save-answer-new");
        for (int i = 0; i < 3; ++i)
            QVERIFY(waitFor(answer(1)));
        const QString second = questionId(1);
        m_service->clearScripts();
        // The save that succeeds, then the three resends: the first of them refused.
        replyOnce("/save-answer-new", R"({"success":true})");
        // Scripted replies are used up in order, one per request: the new save takes the success,
        // and the oldest queued entry takes this refusal.
        replyOnce("/save-answer-new", kRefused);
        QVERIFY(waitFor(answer(2)));
        // This has to join the pass begun by the save. A fresh pass would find the refusal used
        // up, deliver the last entry and leave the queue empty.
        QVERIFY(waitFor(session().addSaveQuestionAgain()));
        QCOMPARE(session().offlineAnswerQueue().size(), std::size_t(1));
        QCOMPARE(session().offlineAnswerQueue().front().fields[3].value, QStringLiteral("0"));
        QCOMPARE(serverAnswers().value(second), "1");
        // Two, not three: the fourth question's success was a scripted reply, which bypasses the
        // handler that stores answers. The service holds just the second and third questions.
        QCOMPARE(serverAnswers().size(), 2);
    }

    void oneResendPassAtATime()
    {
        QVERIFY(start(1311, 2));
        m_service->drop("/save-answer-new");
        for (int i = 0; i < 3; ++i)
            QVERIFY(waitFor(answer(1)));
        m_service->clearScripts();
        QFuture<void> first = session().addSaveQuestionAgain();
        // Called while the first pass is still under way. Two independent passes could send every
        // entry twice.
        QFuture<void> second = session().addSaveQuestionAgain();
        QVERIFY(waitFor(first));
        QVERIFY(waitFor(second));
        QVERIFY(session().offlineAnswerQueue().empty());
        int sent = 0;
        for (const auto& request : m_service->requestsTo("/save-answer-new"))
            sent += fieldValue(request, "result_id") == QString::number(resultId());
        // Three dropped saves and three resends. A second full pass would make it nine.
        QCOMPARE(sent, 6);
    }

    void submitSendsQueuedAnswersFirst()
    {
        QVERIFY(start(1311, 2));
        m_service->drop("/save-answer-new");
        QVERIFY(waitFor(answer(1)));
        QVERIFY(waitFor(answer(2)));
        m_service->clearScripts();
        // Forgets the two dropped saves, so the request list begins with what the submit sends.
        m_service->clearRequests();
        QVERIFY(waitFor(session().submitAnswerData(testId(), resultId(), 10)));
        const auto requests = m_service->requests();
        QCOMPARE(requests.size(), std::size_t(3));
        QCOMPARE(requests[0].path, std::string("/save-answer-new"));
        QCOMPARE(requests[1].path, std::string("/save-answer-new"));
        QCOMPARE(requests[2].path, std::string("/end-test-new"));
        QVERIFY(session().offlineAnswerQueue().empty());
    }

    void unsentAnswersHoldBackPauseAndSubmit_data()
    {
        QTest::addColumn<bool>("submit");
        QTest::newRow("submit") << true;
        QTest::newRow("pause") << false;
    }
    void unsentAnswersHoldBackPauseAndSubmit()
    {
        QFETCH(bool, submit);
        QVERIFY(start(1311, 2));
        // The drop stays in force to the end of the case, so the resend attempted before ending
        // the session fails as well.
        m_service->drop("/save-answer-new");
        QVERIFY(waitFor(answer(1)));
        QVERIFY(waitFor(answer(2)));
        QSignalSpy refused(&session(), &StartTestProveder::sessionEndRefused);
        // The future finishes even when the end is held back. The outcome shows in the refused
        // signal, the message and the missing end or pause request.
        QVERIFY(waitFor(submit ? session().submitAnswerData(testId(), resultId(), 10)
                               : session().pauseTest(testId(), resultId(), 10)));
        QVERIFY(m_service->requestsTo("/end-test-new").empty());
        QVERIFY(m_service->requestsTo("/pause-test").empty());
        QCOMPARE(session().offlineAnswerQueue().size(), std::size_t(2));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(m_messenger.messages.last(),
                 QStringLiteral("Some answers have not reached the server yet. Reconnect "
                                "and try again; your answers are kept."));
        // Both flags must be down again, or the student could not retry after reconnecting.
        QVERIFY(!session().isSubmitting());
        QVERIFY(!session().isPausing());
    }

    void anotherStartKeepsAndSendsTheLastTestsQueue()
    {
        QVERIFY(start(1311, 2));
        // Attempt and question id are read now, because the second start replaces the session they
        // come from.
        const int firstAttempt = resultId();
        const QString question = questionId(0);
        m_service->drop("/save-answer-new");
        QVERIFY(waitFor(answer(3)));
        m_service->clearScripts();
        QVERIFY(start(1321, 2));
        // Nothing is answered in the second test, so the start itself has to set off the resend.
        QTRY_VERIFY(session().offlineAnswerQueue().empty());
        QString held;
        // serverAnswers looks up the running attempt, which is now the second one, so the first is
        // read by its saved id.
        m_service->withState([&](devserver::State& state) {
            held = QString::fromStdString(state
                                              .data["engine"]["attempts"][std::to_string(firstAttempt)]["answers"]
                                                   [question.toStdString()]["answer"]
                                              .get<std::string>());
        });
        QCOMPARE(held, "3");
    }

    // The road of a student: access, start, answers through a dropped
    // connection with its warning, reconnect, submit; the service holds every
    // final answer and the analysis opens.
    void fullMockThroughADroppedConnection()
    {
        QFuture<QString> access = session().accessTest(nullptr, 1502);
        QVERIFY(waitFor(access));
        QCOMPARE(access.result(), "0");
        QVERIFY(start(1502, 5));
        QMap<QString, QString> chosen;
        StartTestProveder& s = session();
        for (int section = 0; section < 3; ++section) {
            s.changeSection(section);
            if (section == 1)
                m_service->drop("/save-answer-new");
            for (int i = 0; i < s.session().questions().size(); ++i) {
                // Shifts the options by section so that neighbouring sections differ: question 3
                // gets option 4 in section 0 and 1 + (3 + 1) % 4 = 1 in section 1.
                const int option = 1 + (i + section) % 4;
                // Recorded before the save, which moves the current index on.
                chosen[questionId(s.session().currentIndex())] = QString::number(option);
                QVERIFY(waitFor(answer(option)));
            }
            if (section == 1) {
                QCOMPARE(m_navigator.dialogNames().first(), QStringLiteral("NetworkErrorDialog"));
                // Exactly the middle section's questions: the first section left nothing behind,
                // and no question is queued twice.
                QCOMPARE(s.offlineAnswerQueue().size(), std::size_t(s.session().questions().size()));
                m_service->clearScripts();
            }
        }
        QVERIFY(waitFor(s.submitAnswerData(testId(), resultId(), 0)));
        QVERIFY(s.offlineAnswerQueue().empty());
        QCOMPARE(serverAnswers(), chosen);
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("SingleTestAnalyze"));
    }

    // A full mock under 1,000 injected faults: refused, unreadable, dropped and
    // delayed replies, and answers stored whose reply was lost. At the end the
    // service holds each question's newest answer and the queue is empty.
    void randomFaultsLoseNothing()
    {
        QVERIFY(start(1501, 5));
        // Fixed seeds keep the drawn numbers the same from run to run. The handler has a generator
        // of its own, held by shared pointer so that copies of the lambda advance the same
        // sequence.
        std::mt19937 rng(20261214);
        std::atomic<int> serverFaults{0};
        std::atomic<bool> faulty{true};
        auto serverRng = std::make_shared<std::mt19937>(77);
        m_service->route("/save-answer-new", [&serverFaults, &faulty, serverRng](const devserver::Request& request,
                                                                                 devserver::State& state) {
            // Of 100 rolls, 0 to 14 refuse, 15 to 27 answer with an unreadable page and store
            // nothing, 28 to 39 store the answer but report failure, and the rest save normally. A
            // roll of 30 therefore makes the client resend an answer the service already has.
            const int roll = int((*serverRng)() % 100);
            if (!faulty || roll >= 40)
                return devserver::saveAnswer(request, state);
            ++serverFaults;
            devserver::Response broken;
            broken.status = 502;
            broken.body = "<html>Bad gateway</html>";
            broken.contentType = "text/html";
            if (roll < 15)
                return devserver::Response::json(json::parse(kRefused));
            if (roll < 28)
                return broken;
            devserver::saveAnswer(request, state); // stored, but the reply is lost
            return broken;
        });

        QMap<QString, QString> newest;
        QList<QFuture<void>> outstanding;
        int clientFaults = 0;
        StartTestProveder& s = session();
        // Counts faults, not saves. Saves still in flight can add some after the last check, so
        // the total may end slightly above 1,000.
        while (serverFaults + clientFaults < 1000) {
            // Below 8 switches section and 8 to 15 jumps to a question, both without saving. Then
            // 16 to 29 clears, 30 to 39 marks for review, and from 40 on a plain answer is typed
            // or chosen.
            const int roll = int(rng() % 100);
            if (roll < 8) {
                s.changeSection(int(rng() % 3));
                continue;
            }
            if (roll < 16) {
                s.session().goToQuestion(int(rng() % s.session().questions().size()));
                continue;
            }
            // About one save in five also scripts a fault. It hits whichever request reaches the
            // path next, which may be a resend or an earlier save still on its way.
            if (rng() % 10 < 2) {
                ++clientFaults;
                if (rng() % 2) {
                    dropOnce("/save-answer-new");
                } else {
                    devserver::ScriptedReply late;
                    // 5 to 34 ms, long enough for a later save to overtake this reply.
                    late.delayMs = 5 + int(rng() % 30);
                    late.body = rng() % 2 ? kRefused : "";
                    late.dropConnection = late.body.empty();
                    m_service->scriptOnce("/save-answer-new", late);
                }
            }
            AnswerAction action = AnswerAction::saveAndNext;
            if (roll < 30) {
                s.session().clearCurrentResponse();
                action = AnswerAction::clearResponse;
            } else if (roll < 40) {
                s.session().toggleCurrentBookmark();
                s.session().chooseOption(1 + int(rng() % 4));
                action = AnswerAction::markForReviewAndNext;
            } else if (s.session().currentQuestion()->isOneliner()) {
                // Clearing first makes the typed answer this number alone. It must then be stored
                // in the answer row, which is where saveCurrent reads it.
                s._onClear();
                s._onKeyPress(QString::number(rng() % 1000));
                s.session().typed().storeTypedAnswer();
            } else {
                s.session().chooseOption(1 + int(rng() % 4));
            }
            // Taken before the save moves on, and in the text form the service stores, so the two
            // can be compared directly at the end. A later answer to the same question replaces
            // the earlier one.
            newest[questionId(s.session().currentIndex())] =
                StartTestModel::answerText(s.session().currentPendingAnswer());
            outstanding << saveCurrent(action);
            // A few saves in flight at once, as a student tapping on.
            while (outstanding.size() > 3)
                QVERIFY(waitFor(outstanding.takeFirst()));
        }
        for (const QFuture<void>& save : std::as_const(outstanding))
            QVERIFY(waitFor(save));

        // Faults end only after the outstanding saves have landed. With them still on, unsent
        // answers could hold back the submit. Scripted faults not yet used are cleared for the
        // same reason.
        faulty = false;
        m_service->clearScripts();
        QVERIFY(waitFor(s.submitAnswerData(testId(), resultId(), 0)));
        QCOMPARE(m_service->requestsTo("/end-test-new").size(), std::size_t(1));
        QVERIFY(s.offlineAnswerQueue().empty());
        const QMap<QString, QString> held = serverAnswers();
        // Guards against an empty success: the comparison below means little unless at least 16
        // different questions were answered.
        QVERIFY(newest.size() > 15);
        // Done ahead of the comparisons, since a failing one leaves the function at once and the
        // faulty handler refers to its local variables.
        restoreSaveRoute();
        // The default text tells a question the service has no answer for from one whose answer
        // was cleared.
        for (auto it = newest.cbegin(); it != newest.cend(); ++it)
            QCOMPARE(held.value(it.key(), "<missing>"), it.value());
    }
};

QTEST_GUILESS_MAIN(EngineQueueTest)
#include "tst_engine_queue.moc"
