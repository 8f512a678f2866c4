#include <QtTest>

#include "Api/ApiClient.h"
#include "Provider/AnswerQueue.h"
#include "SignedInFixture.h"
#include "TickSource.h"

// The answer queue on its own against the fake service: what becomes of one
// save, the newest answer winning over the taps queued behind a running save,
// a save skipped when the service already keeps it, and the queue going out
// again after a save that succeeds.
class AnswerQueueTest : public SignedInFixture
{
    Q_OBJECT
    using Outcome = AnswerQueue::Outcome;

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }

    void oneSave_data();
    void oneSave();
    void newestAnswerWinsBehindARunningSave();
    void skipsWhatTheServiceAlreadyKeeps();
    void queueKeepsTheNewestPerQuestionAndGoesOutAfterAStoredSave();
    void flushTellsWhetherTheServiceWasReached();
    void stalledSaveIsQueuedAfterItsShortWait();

private:
    static Api::Fields fields(int questionId, const QString& answer, int mark = 0)
    {
        return {{QStringLiteral("question_id"), QString::number(questionId)},
                {QStringLiteral("result_id"), QStringLiteral("7")},
                {QStringLiteral("answer"), answer},
                {QStringLiteral("is_bookmarked"), QString::number(mark)},
                {QStringLiteral("api_token"), Constant::apiToken}};
    }
    // Saves and records the outcome into outcomes.
    QFuture<void> save(AnswerQueue& queue, int questionId, const QString& answer, QList<Outcome>& outcomes,
                       int mark = 0)
    {
        return queue.save(7, questionId, fields(questionId, answer, mark),
                          [&outcomes](Outcome outcome, const Api::Reply*) { outcomes << outcome; });
    }
    QStringList sentAnswers()
    {
        QStringList answers;
        for (const auto& request : sent("/save-answer-new"))
            answers << fieldValue(request, "question_id") + QLatin1Char('=') + fieldValue(request, "answer");
        return answers;
    }
};

void AnswerQueueTest::oneSave_data()
{
    QTest::addColumn<QString>("reply"); // a body, or "drop" to close without one
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("queued");
    QTest::newRow("stored") << R"({"success":true})" << int(Outcome::stored) << 0;
    QTest::newRow("refused") << R"({"success":false,"message":"Closed"})" << int(Outcome::refused) << 1;
    QTest::newRow("success not a flag") << R"({"success":"true"})" << int(Outcome::refused) << 1;
    QTest::newRow("unreadable") << "<html>" << int(Outcome::unreachable) << 1;
    QTest::newRow("no reply") << "drop" << int(Outcome::unreachable) << 1;
}

void AnswerQueueTest::oneSave()
{
    QFETCH(QString, reply);
    QFETCH(int, outcome);
    QFETCH(int, queued);
    if (reply == QLatin1String("drop"))
        m_service->drop("/save-answer-new");
    else
        m_service->reply("/save-answer-new", 200, reply.toStdString());
    AnswerQueue queue;
    QList<Outcome> outcomes;
    QVERIFY(waitFor(save(queue, 3, QStringLiteral("2"), outcomes)));
    QCOMPARE(outcomes, QList<Outcome>{Outcome(outcome)});
    QCOMPARE(int(queue.entries().size()), queued);
    QCOMPARE(queue.unsentCount(), queued);
    if (queued) {
        // The entry is the request as first sent.
        QCOMPARE(queue.entries().front().questionId, 3);
        QCOMPARE(queue.entries().front().fields[2].value, QStringLiteral("2"));
    }
}

void AnswerQueueTest::newestAnswerWinsBehindARunningSave()
{
    m_service->hold("/save-answer-new", "first", 200, R"({"success":true})");
    AnswerQueue queue;
    QList<Outcome> outcomes;
    save(queue, 3, QStringLiteral("1"), outcomes);
    QTRY_COMPARE(sent("/save-answer-new").size(), std::size_t(1));
    // Two more taps on the same question while the first save runs, one on another.
    save(queue, 3, QStringLiteral("2"), outcomes);
    save(queue, 3, QStringLiteral("3"), outcomes);
    QCOMPARE(queue.unsentCount(), 1);
    m_service->openGate("first");
    QVERIFY(waitFor(queue.flush()));
    QTRY_COMPARE(outcomes, (QList<Outcome>{Outcome::stored, Outcome::superseded, Outcome::stored}));
    // The middle tap never went out, and the newest landed last.
    QCOMPARE(sentAnswers(), (QStringList{QStringLiteral("3=1"), QStringLiteral("3=3")}));
    QCOMPARE(queue.unsentCount(), 0);
}

void AnswerQueueTest::skipsWhatTheServiceAlreadyKeeps()
{
    m_service->hold("/save-answer-new", "first", 200, R"({"success":true})");
    AnswerQueue queue;
    QList<Outcome> outcomes;
    save(queue, 3, QStringLiteral("1"), outcomes);
    QTRY_COMPARE(sent("/save-answer-new").size(), std::size_t(1));
    // The same answer again (say a second "Save & Next"), then a changed mark.
    QFuture<void> same = save(queue, 3, QStringLiteral("1"), outcomes);
    m_service->openGate("first");
    QVERIFY(waitFor(same));
    QCOMPARE(outcomes, (QList<Outcome>{Outcome::stored, Outcome::alreadyKept}));
    QCOMPARE(sentAnswers().size(), 1);
    QVERIFY(waitFor(save(queue, 3, QStringLiteral("1"), outcomes, 1)));
    // Not behind a running save: it goes out even though only the mark changed.
    QCOMPARE(outcomes.last(), Outcome::stored);
    QCOMPARE(sentAnswers().size(), 2);
}

void AnswerQueueTest::queueKeepsTheNewestPerQuestionAndGoesOutAfterAStoredSave()
{
    m_service->reply("/save-answer-new", 200, R"({"success":false})");
    AnswerQueue queue;
    QList<Outcome> outcomes;
    QVERIFY(waitFor(save(queue, 3, QStringLiteral("1"), outcomes)));
    QVERIFY(waitFor(save(queue, 4, QStringLiteral("2"), outcomes)));
    QVERIFY(waitFor(save(queue, 3, QStringLiteral("4"), outcomes)));
    // One entry per question, always its newest answer; the oldest question first.
    QCOMPARE(int(queue.entries().size()), 2);
    QCOMPARE(queue.entries()[0].questionId, 4);
    QCOMPARE(queue.entries()[1].fields[2].value, QStringLiteral("4"));

    m_service->clearScripts();
    m_service->clearRequests();
    m_service->reply("/save-answer-new", 200, R"({"success":true})");
    QVERIFY(waitFor(save(queue, 5, QStringLiteral("3"), outcomes)));
    QTRY_VERIFY(queue.entries().empty());
    QCOMPARE(sentAnswers(), (QStringList{QStringLiteral("5=3"), QStringLiteral("4=2"), QStringLiteral("3=4")}));
}

void AnswerQueueTest::flushTellsWhetherTheServiceWasReached()
{
    m_service->drop("/save-answer-new");
    AnswerQueue queue;
    QList<Outcome> outcomes;
    QVERIFY(waitFor(save(queue, 3, QStringLiteral("1"), outcomes)));
    QFuture<bool> flushed = queue.flush();
    QVERIFY(waitFor(flushed));
    QVERIFY(!flushed.result());
    QCOMPARE(int(queue.entries().size()), 1);

    m_service->clearScripts();
    m_service->reply("/save-answer-new", 200, R"({"success":true})");
    QFuture<bool> sent = queue.sendUnsent();
    QVERIFY(waitFor(sent));
    QVERIFY(sent.result());
    QVERIFY(queue.entries().empty());

    // Sign-out forgets the queue.
    m_service->clearScripts();
    m_service->drop("/save-answer-new");
    QVERIFY(waitFor(save(queue, 3, QStringLiteral("2"), outcomes)));
    queue.clear();
    QCOMPARE(queue.unsentCount(), 0);
}

void AnswerQueueTest::stalledSaveIsQueuedAfterItsShortWait()
{
    TickSource ticks(TickSource::Mode::Manual);
    TickSource::install(&ticks);
    const auto restore = qScopeGuard([] { TickSource::install(nullptr); });
    m_service->stall("/save-answer-new");
    AnswerQueue queue;
    QList<Outcome> outcomes;
    const QFuture<void> stalled = save(queue, 3, QStringLiteral("1"), outcomes);
    QTRY_COMPARE(sent("/save-answer-new").size(), std::size_t(1));
    // Well inside the client's own time-out, the save stops waiting.
    QVERIFY(AnswerQueue::kReplyWait < Api::ApiClient::kDefaultTimeout);
    ticks.advance(AnswerQueue::kReplyWait - std::chrono::milliseconds(1));
    QVERIFY(outcomes.isEmpty());
    ticks.advance(std::chrono::milliseconds(1));
    QVERIFY(waitFor(stalled));
    QCOMPARE(outcomes, QList<Outcome>{Outcome::unreachable});
    QCOMPARE(int(queue.entries().size()), 1);

    // The service answers again: the next save goes out, then the queue.
    m_service->clearScripts();
    m_service->reply("/save-answer-new", 200, R"({"success":true})");
    QVERIFY(waitFor(save(queue, 4, QStringLiteral("2"), outcomes)));
    QTRY_VERIFY(queue.entries().empty());
    QCOMPARE(sentAnswers(), (QStringList{QStringLiteral("3=1"), QStringLiteral("4=2"), QStringLiteral("3=1")}));
}

QTEST_GUILESS_MAIN(AnswerQueueTest)
#include "tst_answer_queue.moc"
