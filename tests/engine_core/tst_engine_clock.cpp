// The exam clocks on the manual tick source: a three-hour clock runs in
// milliseconds and nothing waits for real time.
#include "Api/HttpExchange.h"
#include "EngineFixture.h"
#include "Provider/ExamClock.h"
#include "TickSource.h"

using namespace std::chrono_literals;

namespace {

// A start reply: one clock of timeLeft seconds, or section clocks when
// sectionTimes is not empty (null: a section without time).
json startReply(int timeLeft, const json& sectionTimes = json::array())
{
    json questions = json::array();
    json answers = json::array();
    for (int i = 1; i <= 3; ++i) {
        questions.push_back({{"id", i}, {"question_type", "mcq"}, {"options", R"(["a","b"])"}});
        answers.push_back({{"id", 100 + i},
                           {"time_taken", 0},
                           {"question_id", i},
                           {"answer_id", nullptr},
                           {"attempted", 0},
                           {"bookmarked", 0}});
    }
    json reply = {{"success", true},
                  {"test", json::array({{{"id", 42},
                                         {"mock_title", "Clock Mock"},
                                         {"section_wise_timer", sectionTimes.empty() ? 0 : 1}}})},
                  {"result", json::array({{{"id", 7}, {"time_left", timeLeft}}})}};
    json sections = json::array();
    int id = 11;
    for (const json& time : sectionTimes)
        sections.push_back(
            {{"section_id", id++}, {"time_left", time}, {"questions", questions}, {"answers", answers}});
    if (sections.empty())
        sections.push_back(
            {{"section_id", 11}, {"time_left", nullptr}, {"questions", questions}, {"answers", answers}});
    reply["sections"] = sections;
    reply["questions"] = questions;
    reply["answers"] = answers;
    return reply;
}

} // namespace

class EngineClockTest : public EngineFixture
{
    Q_OBJECT

private:
    std::unique_ptr<TickSource> m_ticks;
    std::unique_ptr<ExamClock> m_clock;

    // Starts a test of type code on reply and sets up its exam clocks.
    void open(const json& reply, int typeCode)
    {
        m_service->reply("/start-test-new", 200, reply.dump());
        QVERIFY(start(42, typeCode));
        m_clock = std::make_unique<ExamClock>(session());
        m_clock->start();
    }
    void tick(int seconds = 1) { m_ticks->advance(std::chrono::seconds(seconds)); }
    std::size_t ends() { return m_service->requestsTo("/end-test-new").size(); }

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    void init()
    {
        setUpEach();
        m_ticks = std::make_unique<TickSource>(TickSource::Mode::Manual);
        TickSource::install(m_ticks.get());
        m_service->reply("/end-test-new", 200, R"({"success":true,"message":"Submitted"})");
        m_service->reply("/save-exam-timer-new", 200, R"({"success":true})");
    }
    void cleanup()
    {
        m_clock.reset();
        // Requests still under way land before the next case counts its own.
        QTRY_COMPARE_WITH_TIMEOUT(Api::HttpExchange::unfinishedCount(), 0, 20000);
        TickSource::install(nullptr);
        m_ticks.reset();
    }

    // 00:00:00 shows for one tick; the next submits once with no time left.
    void countdownSubmitsOneTickAfterZero()
    {
        open(startReply(3), 5);
        QStringList shown{m_clock->shownTimerText()};
        for (int i = 0; i < 3; ++i) {
            tick();
            shown << m_clock->shownTimerText();
        }
        QCOMPARE(shown, (QStringList{"00:00:03", "00:00:02", "00:00:01", "00:00:00"}));
        QCOMPARE(ends(), std::size_t(0));
        tick();
        QTRY_COMPARE(ends(), std::size_t(1));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/end-test-new"), "time_left"), "0");
        QVERIFY(!m_clock->isRunning());
        // The reply lands first: later ticks would run out the wait for it.
        QTRY_COMPARE(pageSteps().last(), QStringLiteral("LayoutScreen"));
        QVERIFY(!session().isSubmitting());
        tick(30);
        QCoreApplication::processEvents();
        QCOMPARE(ends(), std::size_t(1));
    }

    void conceptTestCountsUpAndNeverSubmits()
    {
        open(startReply(120), 6);
        QCOMPARE(m_clock->shownTimerText(), "00:02:00");
        tick();
        QCOMPARE(m_clock->shownTimerText(), "00:02:01");
        QCOMPARE(m_clock->displaySeconds(), 121);
        // Ten minutes, one timer save every five seconds. Each save is let in
        // before the clock moves on: a burst of 120 requests at once would
        // race the client's own reply timeout on a busy machine.
        for (std::size_t saves = 1; saves <= 120; ++saves) {
            tick(5);
            QTRY_COMPARE(m_service->requestsTo("/save-exam-timer-new").size(), saves);
        }
        QCOMPARE(m_clock->shownTimerText(), "00:12:01");
        QVERIFY(m_clock->isRunning());
        QCOMPARE(ends(), std::size_t(0));
    }

    // Each tick: the question's second first, then the clocks.
    void tickCountsTheQuestionsSeconds()
    {
        open(startReply(50), 2);
        tick(2);
        QCOMPARE(session().session().questionSeconds(), 2);
        QCOMPARE(session().session().answers()[0].timeTaken, 2);
        QCOMPARE(m_clock->displaySeconds(), 48);
        session().session().goToQuestion(1);
        tick();
        QCOMPARE(session().session().questionSeconds(), 1);
        QCOMPARE(session().session().answers()[1].timeTaken, 1);
        QCOMPARE(session().session().answers()[0].timeTaken, 2);
    }

    void timerSaveEveryFiveSeconds()
    {
        open(startReply(100, json::array({40, 40})), 5);
        tick(4);
        QCOMPARE(m_service->requestsTo("/save-exam-timer-new").size(), std::size_t(0));
        tick();
        QTRY_COMPARE(m_service->requestsTo("/save-exam-timer-new").size(), std::size_t(1));
        const auto saved = m_service->lastRequestTo("/save-exam-timer-new");
        // The save and the fifth tick fall due together; either may come first.
        const int timer = fieldValue(saved, "timer").toInt();
        QVERIFY(timer == 95 || timer == 96);
        QCOMPARE(fieldValue(saved, "section_id"), "11");
        QCOMPARE(fieldValue(saved, "section_time_left").toInt(), timer - 60);
        QCOMPARE(fieldValue(saved, "q_timer").toInt(), 100 - timer);
        // When the reply is in, the shown section keeps its clock.
        QTRY_COMPARE(session().session().sections()[0].timeLeft, 35);
    }

    // A timer save that gets no reply writes nothing back into the section.
    void failedTimerSaveWritesNothingBack()
    {
        open(startReply(100, json::array({40, 40})), 5);
        tick(3); // before the first save of its own
        m_service->drop("/save-exam-timer-new");
        QVERIFY(waitFor(m_clock->callFunction()));
        QCOMPARE(session().session().sections()[0].timeLeft, 40);
        m_service->reply("/save-exam-timer-new", 200, R"({"success":true})");
        QVERIFY(waitFor(m_clock->callFunction()));
        QCOMPARE(session().session().sections()[0].timeLeft, 37);
    }

    void sectionClockHandsOver()
    {
        open(startReply(100, json::array({2, 5, 4})), 5);
        session().session().chooseOption(2);
        QCOMPARE(m_clock->shownTimerText(), "00:00:02");
        tick(2);
        QCOMPARE(m_clock->shownTimerText(), "00:00:00");
        QCOMPARE(m_clock->currentSection(), 0);
        tick();
        QCOMPARE(m_clock->currentSection(), 1);
        QCOMPARE(session().session().currentSection(), 1);
        QCOMPARE(m_clock->currentSectionId(), 12);
        QCOMPARE(m_clock->shownTimerText(), "00:00:05");
        QCOMPARE(m_clock->getTimerText(), "00:01:37");
        QCOMPARE(session().session().currentIndex(), 0);
        QCOMPARE(session().session().answers()[0].attempted, 1);
        // The section left took the live rows.
        QCOMPARE((*session().session().sections()[0].answers)[0].attempted, 1);
        QCOMPARE((*session().session().sections()[0].answers)[0].timeTaken, 3);
        QCOMPARE(ends(), std::size_t(0));
    }

    void sectionWithoutTimeMovesOnAtOnce()
    {
        open(startReply(100, json::array({nullptr, 3})), 5);
        QCOMPARE(m_clock->secondsRemainingSection(), 0);
        QVERIFY(!m_clock->currentSectionId());
        tick();
        QCOMPARE(m_clock->currentSection(), 1);
        QCOMPARE(m_clock->secondsRemainingSection(), 3);
    }

    // The last section's clock and the test clock: one submit, whichever ends first.
    void clocksEndingTogetherSubmitOnce_data()
    {
        QTest::addColumn<int>("testTime");
        QTest::addColumn<int>("sectionTime");
        QTest::addColumn<int>("ticksToSubmit");
        QTest::addColumn<QString>("timeLeft");
        QTest::newRow("together") << 2 << 2 << 3 << "0";
        QTest::newRow("test clock first") << 1 << 5 << 2 << "0";
        QTest::newRow("section clock first") << 10 << 1 << 2 << "9";
    }
    void clocksEndingTogetherSubmitOnce()
    {
        QFETCH(int, testTime);
        QFETCH(int, sectionTime);
        QFETCH(int, ticksToSubmit);
        QFETCH(QString, timeLeft);
        open(startReply(testTime, json::array({sectionTime})), 5);
        tick(ticksToSubmit - 1);
        QVERIFY(m_clock->isRunning());
        tick();
        QVERIFY(!m_clock->isRunning());
        QTRY_COMPARE(ends(), std::size_t(1));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/end-test-new"), "time_left"), timeLeft);
        tick(10);
        QTRY_VERIFY(!session().isSubmitting());
        QCOMPARE(ends(), std::size_t(1));
    }

    // A pause or a submit that does not go through starts the clocks again.
    void refusedEndRestartsTheClocks_data()
    {
        QTest::addColumn<bool>("submit");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("submit refused") << true << false;
        QTest::newRow("submit unreachable") << true << true;
        QTest::newRow("pause refused") << false << false;
        QTest::newRow("pause unreachable") << false << true;
    }
    void refusedEndRestartsTheClocks()
    {
        QFETCH(bool, submit);
        QFETCH(bool, dropped);
        open(startReply(100), 2);
        const std::string path = submit ? "/end-test-new" : "/pause-test";
        if (dropped)
            m_service->drop(path);
        else
            m_service->reply(path, 200, R"({"success":false,"message":"Not now"})");
        tick(3);
        QSignalSpy refused(&session(), &StartTestProveder::sessionEndRefused);
        QFuture<void> ended = submit ? m_clock->submit() : m_clock->pause();
        QVERIFY(!m_clock->isRunning());
        QVERIFY(waitFor(ended));
        QCOMPARE(refused.size(), 1);
        QVERIFY(m_clock->isRunning());
        QVERIFY(!session().isSubmitting());
        QVERIFY(!session().isPausing());
        QVERIFY(!m_messenger.messages.isEmpty());
        tick();
        QCOMPARE(m_clock->getTimerText(), "00:01:36");
    }

    void submitWhileSubmittingSendsNothing()
    {
        open(startReply(100), 2);
        m_service->hold("/end-test-new", "submit", 200, R"({"success":true,"message":"Submitted"})");
        QFuture<void> first = m_clock->submit();
        QVERIFY(session().isSubmitting());
        QVERIFY(waitFor(m_clock->submit()));
        m_service->openGate("submit");
        QVERIFY(waitFor(first));
        QCOMPARE(ends(), std::size_t(1));
        // The time goes out from the dialog's own tap, never from the clock's end.
        QCOMPARE(m_service->requestsTo("/save-exam-timer-new").size(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(EngineClockTest)
#include "tst_engine_clock.moc"
