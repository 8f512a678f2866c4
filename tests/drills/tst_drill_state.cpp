// The two drills' runs against the fake service, on a manual clock.
#include <QtTest>

#include <algorithm>
#include <chrono>

#include "Account/ServiceUnreachable.h"
#include "Api/ApiClient.h"
#include "Constant.h"
#include "FakeService.h"
#include "PreferencesStore.h"
#include "Provider/MenueProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/VocabularyTestProvider.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "TickSource.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"

using namespace std::chrono_literals;
using json = nlohmann::ordered_json;

namespace {

// Tests tap by index, so the order of the options matters: index 1 is the right answer "75" and
// index 0 is the wrong "65".
const char* const kQuestion = R"({"success":true,"Equation_type":"addition","Equation":"27 + 48","Answer":"75",
                                  "options":["65","75","85","76"]})";
// The options hold "ephemeral", which differs from the asked word in letter case alone. The asked
// word itself is not among them: the drill adds it, which makes four choices.
const char* const kWord = R"({"random_record":[{"id":1,"word":"Ephemeral","meaning":"Lasting a very short time"}],
                              "options":[{"word":"Eternal"},{"word":"ephemeral"},{"word":"Lucid"}]})";

// Builds a score reply with one row. score(4, 3) gives
// {"status":"success","score":[{"attempted_questions":4,"correct_answers":3}]}. The reply for a
// run not yet begun has an empty list instead, which the tests write out by hand.
std::string score(int attempted, int correct)
{
    return json{{"status", "success"},
                {"score", json::array({{{"attempted_questions", attempted}, {"correct_answers", correct}}})}}
        .dump();
}

// Reads a stored entry back as JSON. A missing key gives a null value, and text that does not
// parse gives a discarded value instead of an exception, so the comparison in the test fails
// rather than the run aborting.
json storedJson(const char* key)
{
    const auto text = PreferencesStore::instance().getString(key);
    return text ? json::parse(text->toStdString(), nullptr, false) : json();
}

} // namespace

// Two kinds of waiting meet in these tests. Replies from the fake service arrive through the event
// loop, so they need a QTRY_ macro or waitFor; the drills' countdown and pause move when m_ticks
// is advanced. The providers outlive a single test, which is why init() has to bring them to rest.
class DrillStateTest : public SignedInFixture
{
    Q_OBJECT

    SpeedMathTestProvider& speed() { return state<SpeedMathTestProvider>(); }
    VocabularyTestProvider& words() { return state<VocabularyTestProvider>(); }

    // Starts a speed-maths run from the given score reply and waits for the question.
    void startSpeed(const std::string& scoreReply, int count)
    {
        // The score reply has to be scripted before the load, which asks for it first and then
        // goes on to the question.
        m_service->reply("/speedmath-score", 200, scoreReply);
        speed().loadSpeedmathScore(nullptr, count);
        QTRY_VERIFY(speed().isQuestionOpen());
    }

    // The cast lets tests compare with plain int literals, since QCOMPARE wants the same type on
    // both sides.
    int requestsTo(const char* path) { return int(m_service->requestsTo(path).size()); }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        TickSource::install(&m_ticks);
    }

    // The installed source is a member of this object, so it is taken out again before the object
    // is destroyed.
    void cleanupTestCase() { TickSource::install(nullptr); }

    // Runs before each test and each data row. The page switch comes first, so that a countdown or
    // pause left from the test before is stopped before its stored data is cleared. It also sets
    // the "Home" screen that several tests expect to find unchanged.
    void init()
    {
        // A page switch stops both drills.
        state<MenueProveder>().updateScreen(QStringLiteral("Home"));
        // Without this, answers stored by an earlier test would turn up in the history and result
        // page of the next one.
        PreferencesStore::instance().clear();
        setUpEach();
        // These are defaults; a test that scripts the same path again replaces them. The score
        // paths get none, because the counts decide whether a run begins, resumes or is already
        // finished, so a test picks its own.
        m_service->reply("/speed-math", 200, kQuestion);
        m_service->reply("/vocabulary-questions", 200, kWord);
        m_service->reply("/save-speedmath-score", 200, R"({"status":"success"})");
        m_service->reply("/save-vocabulary-score", 200, R"({"status":"success"})");
    }

    void resumeBuildsTheStatusRowFromTheServiceCounts()
    {
        startSpeed(score(4, 3), 6);
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("speed-math"));
        // 0 marks a question still to come, 1 a right answer and 2 a wrong one. The service sends
        // totals, not which answers were right, so a resumed run shows all its attempted questions
        // as 1: four of them here, though three were correct.
        QCOMPARE(speed().statusRow(), (QList<int>{1, 1, 1, 1, 0, 0}));
        QCOMPARE(speed().correctAnswers(), 3);
        QCOMPARE(speed().attemptedQuestions(), 4);
        QCOMPARE(speed().questionText(), QStringLiteral("27 + 48"));
        QCOMPARE(speed().choices(), (QStringList{"65", "75", "85", "76"}));
        QCOMPARE(speed().secondsLeft(), 90);
        QVERIFY(!speed().isBusy() && !speed().isLoading());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/speedmath-score"), "student_id"), QStringLiteral("101"));
    }

    void mobileFormPushesTheDrillPage()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        // An empty score list means no attempts yet, so a run of two questions starts with two
        // zeros.
        startSpeed(R"({"status":"success","score":[]})", 2);
        // In this form the drill opens as a page on the navigator, whereas the desktop form
        // changes the current screen.
        QCOMPARE(m_navigator.pageNames(), QStringList{"SpeedMathTestScreen"});
        QCOMPARE(speed().statusRow(), (QList<int>{0, 0}));
    }

    // A drill whose tile is gone before the service answers opens no page.
    void goneTileOpensNoPage_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::newRow("desktop") << false;
        QTest::newRow("mobile") << true;
    }
    void goneTileOpensNoPage()
    {
        QFETCH(bool, mobile);
        if (mobile) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        m_service->reply("/speedmath-score", 200, R"({"status":"success","score":[]})");
        auto* tile = new QObject;
        const QFuture<void> done = speed().loadSpeedmathScore(tile, 2);
        // The reply cannot be handled before the event loop runs in waitFor below, so the tile is
        // certain to be gone by then. The provider must notice this without touching the deleted
        // object.
        delete tile;
        QVERIFY(waitFor(done));
        QVERIFY(m_navigator.pageNames().isEmpty());
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Home"));
        // The run itself goes on without a page: the question still loads, so the timer is closed
        // by hand before the test ends.
        QTRY_VERIFY(speed().isQuestionOpen());
        speed().closeTimer();
    }

    // "choice" is the index tapped, "isCorrect" the text sent to the service and kept in the
    // history, "status" the mark in the status row, and "correct" the resulting count of right
    // answers.
    void tapJudgesRevealsAndSendsOnce_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("isCorrect");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("correct");
        QTest::newRow("right") << 1 << "1" << 1 << 1;
        QTest::newRow("wrong") << 0 << "0" << 2 << 0;
        // Exact text only: the service's "75" is not "75.0".
        QTest::newRow("same number, other form") << 2 << "0" << 2 << 0;
    }
    void tapJudgesRevealsAndSendsOnce()
    {
        QFETCH(int, choice);
        QFETCH(QString, isCorrect);
        QFETCH(int, status);
        QFETCH(int, correct);
        // Replaces the default question to put "75.0" at index 2. The right answer stays at index
        // 1.
        m_service->reply("/speed-math", 200,
                         R"({"Equation":"27 + 48","Answer":"75","options":["65","75","75.0","76"]})");
        startSpeed(R"({"status":"success","score":[]})", 6);
        speed().chooseAnswer(choice);
        // In the two wrong rows this tap hits the right answer, so accepting it would raise
        // correctAnswers to 1. In the first row it would raise attemptedQuestions to 2.
        speed().chooseAnswer(1); // a second tap on the same question changes nothing
        QCOMPARE(speed().selectedAnswer(), speed().choices().at(choice));
        QCOMPARE(speed().revealedAnswer(), QStringLiteral("75"));
        QCOMPARE(speed().statusRow().first(), status);
        QCOMPARE(speed().correctAnswers(), correct);
        QCOMPARE(speed().attemptedQuestions(), 1);
        // The answer stops the countdown and starts the pause in the same call, so no waiting is
        // needed here. The save is a request and is waited for below.
        QVERIFY(!speed().questionTimerRunning() && speed().pauseRunning());
        QTRY_COMPARE(requestsTo("/save-speedmath-score"), 1);
        QCOMPARE(fieldValue(m_service->lastRequestTo("/save-speedmath-score"), "is_correct"), isCorrect);
        // The history entry is kept from the moment of the answer.
        const json stored = storedJson("speed_math_data_list");
        // The entry keeps the right answer, not the one tapped: "75" is stored for a wrong tap
        // too. isRight is a string, as on the wire. The extra parentheses keep the commas within
        // the braces from splitting the macro's arguments.
        QCOMPARE(
            stored,
            (json::array({{{"question", "27 + 48"}, {"answer", "75"}, {"isRight", isCorrect.toStdString()}}})));
        QCOMPARE(speed().history(), stored);
    }

    // The stand-in service itself keeps the run's score from the first save on.
    void standInServiceCountsTheRun()
    {
        // With the scripts gone, score and save requests reach the service's own handling, which
        // does the counting. The question is scripted again so that index 1 remains the right
        // answer.
        m_service->clearScripts();
        m_service->reply("/speed-math", 200, kQuestion);
        auto attempted = [this] {
            int count = -1;
            m_service->withState([&count](devserver::State& state) {
                const json& run = state.data["drills"]["speed"]["101"];
                // Before the first save there is no object under the student's id, which counts as
                // 0 attempts.
                count = run.is_object() ? run.value("attempted", 0) : 0;
            });
            return count;
        };
        // The service's data may already hold attempts from an earlier test, so the test checks
        // for one more than before instead of a fixed number.
        const int before = attempted();
        speed().loadSpeedmathScore(nullptr, 6);
        QTRY_VERIFY(speed().isQuestionOpen());
        speed().chooseAnswer(1);
        QTRY_COMPARE(attempted(), before + 1);
        speed().closeTimer();
    }

    void historyIsKeptWhenTheScoreSaveFails()
    {
        // The dropped request is still recorded by the service, so requestsTo() counts it although
        // the drill gets no reply.
        m_service->drop("/save-speedmath-score");
        startSpeed(R"({"status":"success","score":[]})", 6);
        speed().chooseAnswer(1);
        QTRY_COMPARE(requestsTo("/save-speedmath-score"), 1);
        QCOMPARE(speed().history().size(), std::size_t(1));
        QCOMPARE(storedJson("speed_math_data_list").size(), std::size_t(1));
        // It goes out again with the next save.
        QTRY_COMPARE(speed().unsentSaves(), 1);
        m_service->reply("/save-speedmath-score", 200, R"({"status":"success"})");
        speed().closeTimer();
        QVERIFY(waitFor(speed().loadSpeedmathScore(nullptr, 6)));
        // One request was dropped and one resent. The resend is part of the load just waited for,
        // so both values are compared without retrying.
        QCOMPARE(requestsTo("/save-speedmath-score"), 2);
        QCOMPARE(speed().unsentSaves(), 0);
        speed().closeTimer();
    }

    // A save lost on its way goes out again, oldest first, before the next
    // one and before a restart reads the service's counts: the resumed run
    // and its result page agree with the answers given.
    void lostSaveIsResentAndTheRunAgrees()
    {
        // The counts must come from real saves here, so the scripted save and score replies are
        // removed and the service keeps the score itself.
        m_service->clearScripts();
        m_service->reply("/speed-math", 200, kQuestion);
        // Removes a run that an earlier test may have left for this student, so that the counts
        // below start from 0.
        m_service->withState([](devserver::State& state) {
            json& drills = state.data["drills"];
            if (drills.is_object() && drills.contains("speed"))
                drills["speed"].erase("101");
        });
        speed().loadSpeedmathScore(nullptr, 6);
        QTRY_VERIFY(speed().isQuestionOpen());
        speed().chooseAnswer(1); // right
        // Three one-second ticks end the pause, and the next question is requested.
        m_ticks.advance(3000ms);
        QTRY_VERIFY(speed().isQuestionOpen());
        // The first save has reached the service, so the lost one is the second.
        QTRY_COMPARE(requestsTo("/save-speedmath-score"), 1);
        devserver::ScriptedReply drop;
        drop.dropConnection = true;
        // The drop holds for one request. The resend after it meets the service's normal handling
        // again and is counted.
        m_service->scriptOnce("/save-speedmath-score", drop);
        speed().chooseAnswer(0); // wrong, and its save is lost
        QTRY_COMPARE(speed().unsentSaves(), 1);
        QCOMPARE(speed().history().size(), std::size_t(2));

        // The student leaves and comes back.
        speed().closeTimer();
        // The load sends the lost save first and then reads the score. In the other order the
        // service would report 1 attempt and the second question would be asked again.
        QVERIFY(waitFor(speed().loadSpeedmathScore(nullptr, 6)));
        QTRY_VERIFY(speed().isQuestionOpen());
        QCOMPARE(speed().unsentSaves(), 0);
        const auto saves = m_service->requestsTo("/save-speedmath-score");
        QCOMPARE(saves.size(), std::size_t(3));
        // The three saves are the right answer, the lost wrong one and its resend, so index 2 must
        // carry the wrong answer once more.
        QCOMPARE(fieldValue(saves.at(2), "is_correct"), QStringLiteral("0"));
        QCOMPARE(speed().attemptedQuestions(), 2);
        QCOMPARE(speed().correctAnswers(), 1);
        // The second answer was wrong but shows as 1, because the row was rebuilt from the counts
        // on resuming.
        QCOMPARE(speed().statusRow(), (QList<int>{1, 1, 0, 0, 0, 0}));
        QCOMPARE(storedJson("speed_math_data_list").size(), std::size_t(2));

        // Four right answers follow the two already given, completing the six. Right answers come
        // to 1 + 4 = 5. The last advance opens the result page instead of requesting a question.
        for (int i = 0; i < 4; ++i) {
            QTRY_VERIFY(speed().isQuestionOpen());
            speed().chooseAnswer(1);
            m_ticks.advance(3000ms);
        }
        QTRY_COMPARE(m_navigator.pageNames().count(QStringLiteral("VocabularyScoreScreen")), 1);
        const QVariantMap page = m_navigator.pages.back().arguments;
        const QVariantList rows = page.value("answerList").toList();
        // Counts the right answers in the listed history. They have to match the page's own total,
        // which started from the service's counts, so this shows that the two records agree.
        const auto ticks = std::count_if(rows.begin(), rows.end(), [](const QVariant& row) {
            return row.toMap().value("isRight").toString() == QLatin1String("1");
        });
        QCOMPARE(page.value("totalQuestions").toInt(), 6);
        QCOMPARE(rows.size(), 6);
        QCOMPARE(page.value("correctAnswers").toInt(), 5);
        QCOMPARE(int(ticks), 5);
        // Six answers and one resend make seven saves.
        QTRY_COMPARE(int(m_service->requestsTo("/save-speedmath-score").size()), 7);
    }

    // Saves lost with the app itself: the stored history is cut back to what
    // the service counts, and the student is told those answers are asked again.
    void historyBeyondTheServiceCountIsDropped()
    {
        // A recorder of its own keeps the messages of this load apart from those of the fixture's
        // messenger.
        RecordingMessenger messages;
        StateRegistry::instance().setMessenger(&messages);
        // Four answers are stored but the service counts three, so 4 - 3 = 1 is dropped. The first
        // three hold two right answers, in line with score(3, 2).
        PreferencesStore::instance().setString("speed_math_data_list",
                                               R"([{"question":"1 + 1","answer":"2","isRight":"1"},
                                        {"question":"2 + 2","answer":"4","isRight":"1"},
                                        {"question":"3 + 3","answer":"6","isRight":"0"},
                                        {"question":"4 + 4","answer":"8","isRight":"1"}])");
        startSpeed(score(3, 2), 6);
        // The fixture's messenger goes back before any comparison in this function. A failing
        // QCOMPARE returns at once, which would leave the registry pointing at the local recorder
        // after it is destroyed.
        StateRegistry::instance().setMessenger(&m_messenger);
        QCOMPARE(speed().statusRow(), (QList<int>{1, 1, 1, 0, 0, 0}));
        QCOMPARE(speed().history().size(), std::size_t(3));
        QCOMPARE(storedJson("speed_math_data_list").size(), std::size_t(3));
        QCOMPARE(messages.messages, QStringList{"1 answer of this run could not be saved; it is asked again."});
    }

    // The pause counts 2, 1, 0 and acts on its third one-second tick.
    void pauseActsOnTheThirdTickAndStoresTheStep()
    {
        startSpeed(score(1, 1), 6);
        speed().chooseAnswer(1);
        QCOMPARE(speed().pauseCounter(), 2);
        m_ticks.advance(2000ms);
        QCOMPARE(speed().pauseCounter(), 0);
        // The single request is the one for the first question. After two ticks the counter reads
        // 0, but the next load and the stored step wait for the third.
        QCOMPARE(requestsTo("/speed-math"), 1);
        QVERIFY(!PreferencesStore::instance().contains("speed_score"));
        m_ticks.advance(1000ms);
        QTRY_COMPARE(requestsTo("/speed-math"), 2);
        auto& store = PreferencesStore::instance();
        // The resumed run brought one right answer out of one, and this tap adds another: 2 and 2.
        QCOMPARE(store.getInt("speed_score"), std::optional<qint64>(2));
        QCOMPARE(store.getInt("speed_total"), std::optional<qint64>(2));
        QCOMPARE(storedJson("checkListData"), (json::array({1, 1, 0, 0, 0, 0})));
        // The next question opens without a reset: the counts go on.
        QTRY_VERIFY(speed().isQuestionOpen());
        QCOMPARE(speed().attemptedQuestions(), 2);
        QVERIFY(speed().selectedAnswer().isEmpty() && speed().revealedAnswer().isEmpty());
    }

    void leavingDuringThePauseStopsTheRun()
    {
        startSpeed(score(0, 0), 6);
        speed().chooseAnswer(0);
        state<MenueProveder>().updateScreen(QStringLiteral("Home"));
        // Five seconds is longer than the three-second pause, so a pause still running would have
        // acted by now.
        m_ticks.advance(5000ms);
        QVERIFY(!speed().pauseRunning());
        QCOMPARE(requestsTo("/speed-math"), 1);
        // The step is stored when the pause ends, so leaving before that writes neither the counts
        // nor the status row.
        QVERIFY(!PreferencesStore::instance().contains("speed_score"));
        QVERIFY(!PreferencesStore::instance().contains("checkListData"));
    }

    // The countdown reads 90 before the first tick and the question expires on the 902nd.
    void expiryIsSavedAsWrong()
    {
        startSpeed(score(2, 1), 6);
        m_ticks.advance(100ms);
        QCOMPARE(speed().secondsLeft(), 89);
        // Together with the tick before, this makes 901. The label has reached 0, yet the question
        // is still open and not counted.
        m_ticks.advance(900 * 100ms);
        QVERIFY(speed().questionTimerRunning());
        QCOMPARE(speed().secondsLeft(), 0);
        QCOMPARE(speed().attemptedQuestions(), 2);
        m_ticks.advance(100ms);
        QVERIFY(!speed().questionTimerRunning() && speed().pauseRunning());
        QCOMPARE(speed().attemptedQuestions(), 3);
        // Expiry raises the attempted count but leaves the status row as it was at this point: two
        // marks from the resumed run and no 2 for the third question. The right answer is not
        // revealed either.
        QCOMPARE(speed().statusRow(), (QList<int>{1, 1, 0, 0, 0, 0}));
        QVERIFY(speed().revealedAnswer().isEmpty());
        QTRY_COMPARE(requestsTo("/save-speedmath-score"), 1);
        QCOMPARE(fieldValue(m_service->lastRequestTo("/save-speedmath-score"), "is_correct"), QStringLiteral("0"));
        QCOMPARE(speed().history().back()["isRight"], json("0"));
        speed().chooseAnswer(1); // too late
        QCOMPARE(speed().attemptedQuestions(), 3);
    }

    void lastQuestionEndsOnTheResultPage()
    {
        // One of two questions is already attempted, so the next answer is the last.
        startSpeed(score(1, 0), 2);
        speed().chooseAnswer(1);
        m_ticks.advance(3000ms);
        // Both drills end on this same page; the title argument tells them apart.
        QCOMPARE(m_navigator.pageNames(), QStringList{"VocabularyScoreScreen"});
        const QVariantMap page = m_navigator.pages.front().arguments;
        QCOMPARE(page.value("correctAnswers").toInt(), 1);
        QCOMPARE(page.value("totalQuestions").toInt(), 2);
        QCOMPARE(page.value("title").toString(), QStringLiteral("Speed Math"));
        const QVariantList answers = page.value("answerList").toList();
        // The list comes from the history on this device, which holds just the answer given here.
        // The earlier attempt is known from the service's count alone, so the list can be shorter
        // than totalQuestions.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.front().toMap().value("isRight").toString(), QStringLiteral("1"));
        QCOMPARE(PreferencesStore::instance().getInt("speed_total"), std::optional<qint64>(2));
        QCOMPARE(requestsTo("/speed-math"), 1);
    }

    void finishedRunOpensTheResultPageAtOnce_data()
    {
        QTest::addColumn<int>("attempted");
        QTest::newRow("exactly the count") << 6;
        // The service may count more attempts than the run has questions. The page then still
        // shows the run's own 6 as the total, not 9.
        QTest::newRow("more than the count") << 9;
    }
    void finishedRunOpensTheResultPageAtOnce()
    {
        QFETCH(int, attempted);
        PreferencesStore::instance().setString("speed_math_data_list",
                                               R"([{"question":"2 + 2","answer":"4","isRight":"1"}])");
        m_service->reply("/speedmath-score", 200, score(attempted, 4));
        QVERIFY(waitFor(speed().loadSpeedmathScore(nullptr, 6)));
        QCOMPARE(m_navigator.pageNames(), QStringList{"VocabularyScoreScreen"});
        QCOMPARE(m_navigator.pages.front().arguments.value("correctAnswers").toInt(), 4);
        QCOMPARE(m_navigator.pages.front().arguments.value("totalQuestions").toInt(), 6);
        QCOMPARE(m_navigator.pages.front().arguments.value("answerList").toList().size(), 1);
        // A finished run must not fetch a question it would never show.
        QCOMPARE(requestsTo("/speed-math"), 0);
        QVERIFY(!speed().isBusy());
    }

    // Whatever becomes of the score load, the tile takes taps again, and a
    // START that did not start says why.
    void busyFlagClearsOnEveryEnd_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("bar");
        const QString again = QStringLiteral("The drill could not start. Please try again.");
        QTest::newRow("refused") << "refused"
                                 << "later";
        QTest::newRow("not json") << "not json" << again;
        QTest::newRow("score of the wrong kind") << "bad score" << again;
        QTest::newRow("score row without its counts") << "keyless score" << again;
        QTest::newRow("score row with null counts") << "null counts" << again;
        QTest::newRow("connection dropped") << "drop" << ServiceUnreachable::text();
    }
    void busyFlagClearsOnEveryEnd()
    {
        QFETCH(QString, how);
        QFETCH(QString, bar);
        // A dropped connection has no body, so it is set up apart from the replies. "bad score" is
        // the last branch: score is an object there instead of a list.
        if (how == "drop")
            m_service->drop("/speedmath-score");
        else
            m_service->reply(
                "/speedmath-score", 200,
                how == "refused"         ? R"({"status":"error","message":"later"})"
                : how == "not json"      ? "<html>"
                : how == "keyless score" ? R"({"status":"success","score":[{}]})"
                : how == "null counts"
                    ? R"({"status":"success","score":[{"attempted_questions":null,"correct_answers":null}]})"
                    : R"({"status":"success","score":{"n":1}})");
        QFuture<void> load = speed().loadSpeedmathScore(nullptr, 6);
        // The flag is set within the call itself, before any reply, so that a second tap on the
        // tile finds it busy.
        QVERIFY(speed().isBusy());
        QVERIFY(waitFor(load));
        QVERIFY(!speed().isBusy() && !speed().isLoading());
        QVERIFY(m_navigator.pages.empty());
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Home"));
        // Comparing the whole list also shows that the failure is reported once, not twice.
        QCOMPARE(m_messenger.messages, QStringList{bar});
    }

    // A question load that brings no question, first or next: the drill
    // shows its failure (never the question before), takes no tap, and
    // Retry goes on with the run as it was.
    void unusableQuestionFailsTheLoad_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("next");
        const QStringList faults = {
            R"({"Equation":"1 + 1","options":["2"]})",
            R"({"Answer":"2","options":["2"]})",
            "{}",
            R"({"success":null,"Equation_type":null,"Equation":null,"Answer":null,"options":null})",
            R"({"success":true,"Equation":"27 + 48","Answer":"75","options":null})",
            R"({"success":true,"Equation":"27 + 48","Answer":"75"})",
            R"({"success":true,"Equation":"27 + 48","Answer":"75","options":[]})",
            "not json",
            "500",
            "reset"};
        // Names for the faults above, matched by index: both lists must keep the same length and
        // order.
        const QStringList tags = {"no answer",  "no equation",   "empty object", "all null", "options null",
                                  "no options", "options empty", "not json",     "500",      "reset"};
        for (int i = 0; i < faults.size(); ++i) {
            QTest::addRow("first, %s", qPrintable(tags.at(i))) << faults.at(i) << false;
            QTest::addRow("next, %s", qPrintable(tags.at(i))) << faults.at(i) << true;
        }
    }
    void unusableQuestionFailsTheLoad()
    {
        QFETCH(QString, fault);
        QFETCH(bool, next);
        // The good question has to be loaded and answered before the path is scripted with the
        // fault. The answer is right, which gives the 1 attempted and 1 correct expected below.
        if (next) {
            startSpeed(score(0, 0), 6);
            speed().chooseAnswer(1);
        }
        // "reset" and "500" are markers for a dropped connection and a server error; the other
        // faults are sent as the reply body itself.
        if (fault == QLatin1String("reset"))
            m_service->drop("/speed-math");
        else if (fault == QLatin1String("500"))
            m_service->reply("/speed-math", 500, "<html>Internal Server Error</html>");
        else
            m_service->reply("/speed-math", 200, fault.toStdString());
        if (next) {
            m_ticks.advance(3000ms); // the pause ends with the next load
            QTRY_COMPARE(requestsTo("/speed-math"), 2);
        } else {
            // startSpeed() cannot be used here, because it waits for an open question and this
            // load brings none.
            m_service->reply("/speedmath-score", 200, score(0, 0));
            speed().loadSpeedmathScore(nullptr, 6);
        }
        QTRY_VERIFY(speed().questionFailed());
        QVERIFY(!speed().isLoading() && !speed().isBusy());
        QVERIFY(!speed().questionTimerRunning());
        QVERIFY(speed().questionText().isEmpty());
        QVERIFY(speed().choices().isEmpty());
        QCOMPARE(speed().attemptedQuestions(), next ? 1 : 0);
        speed().chooseAnswer(0);
        // Nothing runs out, nothing is saved or counted while it stays failed
        // (the answer before is in first: the clock also times requests).
        QTRY_COMPARE(speed().unsentSaves(), 0);
        // Longer than the 90-second countdown, so a timer left running would have expired and
        // counted a wrong answer.
        m_ticks.advance(100s);
        QVERIFY(speed().questionFailed());
        QCOMPARE(speed().attemptedQuestions(), next ? 1 : 0);
        QCOMPARE(speed().correctAnswers(), next ? 1 : 0);
        QCOMPARE(requestsTo("/save-speedmath-score"), next ? 1 : 0);
        QCOMPARE(int(speed().history().size()), next ? 1 : 0);
        // The total is stored at the end of a pause. On a first load no pause has run, so the key
        // is absent rather than 0.
        QCOMPARE(PreferencesStore::instance().getInt("speed_total"),
                 next ? std::optional<qint64>(1) : std::optional<qint64>());

        m_service->reply("/speed-math", 200, kQuestion);
        QFuture<void> retried = speed().retryQuestion();
        // Retry clears the failure and shows the loading state at once, before the reply.
        QVERIFY(speed().isLoading() && !speed().questionFailed());
        QVERIFY(waitFor(retried));
        QVERIFY(speed().isQuestionOpen());
        QCOMPARE(speed().questionText(), QStringLiteral("27 + 48"));
        QCOMPARE(speed().attemptedQuestions(), next ? 1 : 0);
        // The retry keeps the run: after one answer five of six places are open, and six if the
        // first load failed.
        QCOMPARE(speed().statusRow().count(0), next ? 5 : 6);
    }

    // The score reply opens the page while its question is still on its way:
    // the page keeps the spinner until the question comes.
    void spinnerStaysUntilTheFirstQuestion()
    {
        // The reply is held back until the gate named "question" is opened, which gives the test a
        // stable moment between the two replies.
        m_service->hold("/speed-math", "question", 200, kQuestion);
        m_service->reply("/speedmath-score", 200, score(0, 0));
        speed().loadSpeedmathScore(nullptr, 6);
        // isBusy() ends with the score reply, while isLoading() lasts until the question is there.
        QTRY_VERIFY(!speed().isBusy());
        QVERIFY(speed().isLoading());
        m_service->openGate("question");
        QTRY_VERIFY(speed().isQuestionOpen());
        QVERIFY(!speed().isLoading());
    }

    void vocabularyChoicesFollowTheSeededGenerator()
    {
        // The generator has to be set before the load, because the choices are shuffled when the
        // question arrives.
        words().setRandomGenerator(QRandomGenerator(42));
        m_service->reply("/vocabulary-score", 200, R"({"status":"success","score":[]})");
        words().loadVocabularyScore(nullptr, 6);
        QTRY_VERIFY(words().isQuestionOpen());
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("vocabulary-questions"));
        // The order before shuffling: the asked word first, then the options as the service sent
        // them. The expected result is computed with the same seed rather than written out, since
        // the outcome of std::shuffle differs between standard libraries.
        QStringList expected{"Ephemeral", "Eternal", "ephemeral", "Lucid"};
        QRandomGenerator seeded(42);
        std::shuffle(expected.begin(), expected.end(), seeded);
        QCOMPARE(words().choices(), expected);
        QCOMPARE(words().questionText(), QStringLiteral("Lasting a very short time"));
        QCOMPARE(words().secondsLeft(), 20);
    }

    void vocabularyMatchesWithLetterCase_data()
    {
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QString>("isCorrect");
        QTest::newRow("same word") << "Ephemeral"
                                   << "1";
        QTest::newRow("other case") << "ephemeral"
                                    << "0";
    }
    void vocabularyMatchesWithLetterCase()
    {
        QFETCH(QString, tapped);
        QFETCH(QString, isCorrect);
        m_service->reply("/vocabulary-score", 200, score(1, 0));
        words().loadVocabularyScore(nullptr, 2);
        QTRY_VERIFY(words().isQuestionOpen());
        // The choices are shuffled, so the index is looked up by text. indexOf is case-sensitive
        // by default and so tells "Ephemeral" from "ephemeral".
        words().chooseAnswer(int(words().choices().indexOf(tapped)));
        QCOMPARE(words().revealedAnswer(), QStringLiteral("Ephemeral"));
        QTRY_COMPARE(requestsTo("/save-vocabulary-score"), 1);
        QCOMPARE(fieldValue(m_service->lastRequestTo("/save-vocabulary-score"), "is_correct"), isCorrect);
        QCOMPARE(storedJson("vocabulary_data_list").back(), (json{{"question", "Lasting a very short time"},
                                                                  {"answer", "Ephemeral"},
                                                                  {"isRight", isCorrect.toStdString()}}));
        m_ticks.advance(3000ms);
        // The first mark comes from the resumed attempt, the second from this answer: 1 if right,
        // 2 if wrong. This drill stores its row under "checkList", the speed-maths drill under
        // "checkListData".
        QCOMPARE(storedJson("checkList"), (json::array({1, isCorrect == "1" ? 1 : 2})));
        QCOMPARE(PreferencesStore::instance().getInt("vocabulary_total"), std::optional<qint64>(2));
        QCOMPARE(m_navigator.pageNames(), QStringList{"VocabularyScoreScreen"});
        QCOMPARE(m_navigator.pages.front().arguments.value("title").toString(), QStringLiteral("Vocabulary"));
    }

    // 20 seconds: the label reads 19 after the first tick; expiry on the 201st.
    void vocabularyExpiresOnThe201stTick()
    {
        m_service->reply("/vocabulary-score", 200, R"({"status":"success","score":[]})");
        words().loadVocabularyScore(nullptr, 6);
        QTRY_VERIFY(words().isQuestionOpen());
        m_ticks.advance(100ms);
        QCOMPARE(words().secondsLeft(), 19);
        // This makes 200 ticks, exactly 20 seconds, and the question is still open; the next tick
        // ends it.
        m_ticks.advance(199 * 100ms);
        QVERIFY(words().questionTimerRunning());
        m_ticks.advance(100ms);
        QVERIFY(!words().questionTimerRunning());
        QCOMPARE(words().attemptedQuestions(), 1);
        QTRY_COMPARE(requestsTo("/save-vocabulary-score"), 1);
        QCOMPARE(fieldValue(m_service->lastRequestTo("/save-vocabulary-score"), "is_correct"),
                 QStringLiteral("0"));
    }

    // A word without one to ask or without other words to choose from is a
    // failed load, as in the speed-maths drill.
    void vocabularyQuestionWithoutChoicesFails_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("no word") << R"({"random_record":[],"options":[{"word":"x"}]})";
        QTest::newRow("options null")
            << R"({"random_record":[{"word":"Ephemeral","meaning":"Lasting a very short time"}],"options":null})";
        QTest::newRow("options empty")
            << R"({"random_record":[{"word":"Ephemeral","meaning":"Lasting a very short time"}],"options":[]})";
        // Choices without their words are no choices: none labelled "null".
        QTest::newRow("options without words")
            << R"({"random_record":[{"word":"Ephemeral","meaning":"Lasting a very short time"}],)"
               R"("options":[{},{},{}]})";
        // A single unusable option fails the whole question, although the other two could be
        // shown.
        QTest::newRow("one option without its word")
            << R"({"random_record":[{"word":"Ephemeral","meaning":"Lasting a very short time"}],)"
               R"("options":[{"word":"Fleeting"},{"word":null},{"word":"Eternal"}]})";
        QTest::newRow("an empty word")
            << R"({"random_record":[{"word":"Ephemeral","meaning":"Lasting a very short time"}],)"
               R"("options":[{"word":"Fleeting"},{"word":""},{"word":"Eternal"}]})";
    }
    void vocabularyQuestionWithoutChoicesFails()
    {
        QFETCH(QString, reply);
        m_service->reply("/vocabulary-questions", 200, reply.toStdString());
        // Calls the question load directly, so no score reply is needed and the returned future
        // covers the load under test.
        QVERIFY(waitFor(words().loadVocabularyQuations(true, 0, 0, 0, 6)));
        QVERIFY(words().questionFailed());
        words().chooseAnswer(0);
        QVERIFY(!words().isLoading());
        QVERIFY(!words().questionTimerRunning());
        QVERIFY(words().choices().isEmpty());
        // Longer than the 20-second countdown, so a timer started by mistake would have counted an
        // attempt.
        m_ticks.advance(30s);
        QCOMPARE(words().attemptedQuestions(), 0);
        QCOMPARE(requestsTo("/save-vocabulary-score"), 0);
    }

    // The next question on its way: the loading state, not the question
    // before with its ring stopped; then the question, or the failure once
    // the request gives up.
    void nextQuestionLoadsUnderTheSpinner_data()
    {
        QTest::addColumn<bool>("comes");
        QTest::newRow("comes") << true;
        QTest::newRow("never comes") << false;
    }
    void nextQuestionLoadsUnderTheSpinner()
    {
        QFETCH(bool, comes);
        startSpeed(score(0, 0), 6);
        speed().chooseAnswer(1);
        // The save must be answered before the clock moves, because the clock also drives request
        // timeouts.
        QTRY_COMPARE(speed().unsentSaves(), 0);
        if (comes)
            m_service->hold("/speed-math", "next", 200, kQuestion);
        else
            m_service->stall("/speed-math");
        m_ticks.advance(3000ms);
        QVERIFY(speed().isLoading());
        QVERIFY(!speed().isQuestionOpen() && !speed().questionFailed());
        // The request has to be on its way before the clock is moved again below, so that the
        // timeout applies to it.
        QTRY_COMPARE(requestsTo("/speed-math"), 2);
        // A tap while loading must not count against the question before, which was already
        // answered.
        speed().chooseAnswer(0);
        QCOMPARE(speed().attemptedQuestions(), 1);
        if (comes) {
            m_service->openGate("next");
            QTRY_VERIFY(speed().isQuestionOpen());
            QVERIFY(!speed().isLoading());
            // The countdown starts when the question opens, so the time spent loading is not taken
            // from it.
            QCOMPARE(speed().secondsLeft(), 90);
        } else {
            // Moving the manual clock by the client's default timeout makes the request give up
            // without real waiting.
            m_ticks.advance(std::chrono::milliseconds(Api::ApiClient::kDefaultTimeout));
            QTRY_VERIFY(speed().questionFailed());
            QVERIFY(!speed().isLoading());
        }
        QCOMPARE(speed().attemptedQuestions(), 1);
        QCOMPARE(requestsTo("/save-speedmath-score"), 1);
    }

private:
    // In manual mode time passes through advance() alone, which makes exact tick counts such as
    // 901 and 902 repeatable.
    TickSource m_ticks{TickSource::Mode::Manual};
};

// The tests need an event loop but no windows. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(DrillStateTest)
#include "tst_drill_state.moc"
