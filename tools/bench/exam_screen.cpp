// By hand: how quickly the desktop exam screen answers on a 200-question test.
// Prints the median time from a palette click to the next question painted,
// the clock tick and the timer save as the screen handles them, and a bare
// text browser showing the same question, with the ratio. Exits with 1 when
// the answer save it times the screen against was not held throughout.
#include <QApplication>
#include <QElapsedTimer>
#include <QTextBrowser>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "Constant.h"
#include "FakeService.h"
#include "HeldSave.h"
#include "Provider/ExamClock.h"
#include "Provider/StartTestProvider.h"
#include "QuietShell.h"
#include "Screens/ExamActions.h"
#include "Screens/StartExamScreen.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"
#include "TickSource.h"
#include "Wiring/AppStates.h"

using json = nlohmann::ordered_json;

namespace {

// Builds the HTML for question i, with its number and a distance that varies with it: question 1
// gives 121 km, question 200 gives 320 km. The start reply and the bare browser both take their
// text from here, so the two timings cover the same content.
QString questionHtml(int i)
{
    return QStringLiteral(
               "<p>Question %1. A train covers <b>%2 km</b> in <i>3 hours</i>; at the same speed, how far "
               "does it travel in 5 hours? Give the nearest whole number.</p><p>Assume no stops.</p>")
        .arg(i)
        .arg(120 + i);
}

// Makes the start reply with questions and answers at the top level, not inside sections. Ids run
// from 1 to count, and each answer is tied to its question by question_id. The remainders mix the
// answer states: question 21 has answer 2 and is attempted and bookmarked, while question 2 has a
// null answer and is neither.
json reply(int count)
{
    json questions = json::array();
    json answers = json::array();
    for (int i = 1; i <= count; ++i) {
        // The options travel as JSON text inside a string field, hence the dump() below.
        json options = json::array({"<p>200 km</p>", "<p>240 km</p>", "<p>300 km</p>", "<p>360 km</p>"});
        questions.push_back({{"id", i},
                             {"question_type", "mcq"},
                             {"question", questionHtml(i).toStdString()},
                             {"paragraph", nullptr},
                             {"options", options.dump()},
                             {"marks", 3},
                             {"negative_marks", 1}});
        answers.push_back({{"id", 5000 + i},
                           {"time_taken", 0},
                           {"question_id", i},
                           {"answer_id", i % 3 == 0 ? json(2) : json()},
                           {"attempted", i % 2},
                           {"bookmarked", i % 7 == 0 ? 1 : 0}});
    }
    return {{"success", true},
            {"test",
             json::array({{{"id", 1}, {"mock_title", "Bench"}, {"calculator", 1}, {"section_wise_timer", 0}}})},
            {"result", json::array({{{"id", 1}, {"time_left", 10800}}})},
            {"questions", questions},
            {"answers", answers}};
}

// Sorts its own copy, so the caller's samples keep their order. An even count gives the upper of
// the two middle values: six samples give the fourth smallest. An empty list gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Reads nanoseconds so that fractions of a millisecond survive; elapsed() would give whole
// milliseconds.
double ms(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The states have to be registered before state<StartTestProveder>() asks for one below.
    registerAppStates(StateRegistry::instance());
    QuietShell shell;
    FakeService service;
    Constant::baseUrl = Constant::baseUrl2 = service.apiBase();
    Constant::studentId = 1;
    Constant::apiToken = QStringLiteral("bench");
    Constant::platformName = QStringLiteral("Windows");
    Constant::testTypeCode = 2;
    // The replies are set before the session loads, since loading requests the start reply.
    service.reply("/start-test-new", 200, reply(200).dump());
    service.reply("/save-exam-timer-new", 200, R"({"success":true})");

    TickSource ticks(TickSource::Mode::Manual);
    // Manual ticks are installed before the session and the screen come into use, so the clock
    // ticks they get come from advance() in the loops below.
    TickSource::install(&ticks);
    StartTestProveder& session = state<StartTestProveder>();
    QFuture<void> started = session.loadStartTestData(1);
    // Events are delivered while waiting, because blocking this thread on the future would also
    // stop its event loop.
    while (!started.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    QWidget window;
    window.resize(1280, 720);
    // The window owns the screen and deletes it. No layout sizes it, so its geometry is set by
    // hand to fill the window.
    auto* screen = new StartExamScreen(state<StartTestProveder>(), &window);
    screen->setGeometry(0, 0, 1280, 720);
    window.show();
    QCoreApplication::processEvents();

    const int rounds = 101;
    std::vector<double> clicks;
    // Steps of 37 share no factor with 200, so the 101 clicks land on 101 different questions: 0,
    // 37, 74 and so on, wrapping from 185 to 22.
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        screen->actions().openQuestion((i * 37) % 200, false);
        QCoreApplication::processEvents(); // the queued refresh
        // repaint() paints at once, where update() would only schedule it, so the painting falls
        // inside the measured time.
        window.repaint();
        clicks.push_back(ms(timer));
    }

    std::vector<double> tickTimes;
    std::vector<double> saveTimes;
    // Thirty ticks give 24 plain samples and 6 with the save. The split by (i + 1) % 5 counts from
    // the first tick, so an extra advance() before this loop would put samples in the wrong list.
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer timer;
        timer.start();
        ticks.advance(std::chrono::milliseconds(1000)); // a tick, every fifth with the timer save
        QCoreApplication::processEvents();
        window.repaint();
        ((i + 1) % 5 == 0 ? saveTimes : tickTimes).push_back(ms(timer));
    }

    // The timer save's reply: from the session's notification to the screen
    // refreshed, then painted.
    std::vector<double> replyTimes;
    QElapsedTimer sinceNotified;
    // Negative means no refresh has followed a notification yet; the waiting loop below depends on
    // it.
    double refreshMs = -1;
    // Only the first notification starts the timer, so several in a row are measured from the
    // earliest.
    QObject::connect(&session, &ChangeNotifier::changed, [&] {
        if (!sinceNotified.isValid())
            sinceNotified.start();
    });
    QObject::connect(screen, &StartExamScreen::refreshed, [&] {
        if (sinceNotified.isValid())
            refreshMs = ms(sinceNotified);
    });
    for (int i = 0; i < 30; ++i) {
        QFuture<void> saved = screen->clock().callFunction();
        QCoreApplication::processEvents(); // the notifications before the request
        // Forgets the notifications sent before the request, so the next one starts the timing
        // afresh.
        sinceNotified.invalidate();
        refreshMs = -1;
        // Both conditions are needed: the refresh is queued and can come after the future has
        // finished.
        while (!saved.isFinished() || refreshMs < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QElapsedTimer paint;
        paint.start();
        window.repaint();
        // Adds the two measured parts, which leaves out the wait for the service.
        replyTimes.push_back(refreshMs + ms(paint));
    }

    // An answer save the service holds: palette clicks and clock ticks
    // meanwhile, with the action bar showing the save.
    devserver::ScriptedReply held;
    held.gate = "bench save";
    held.body = R"({"success":true,"message":"Saved"})";
    // The held reply must be scripted before the save is sent; it then waits until openGate() is
    // called with the same name.
    service.script("/save-answer-new", held);
    sendAnswerSave(screen->actions());
    const HeldSaveRun whileSaving = runWhileSaveHeld(screen->actions(), window, ticks, 200);
    service.openGate("bench save");
    // Lets the save finish, so that its reply is not handled during the browser timings.
    while (screen->actions().isSaving())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    QTextBrowser bare;
    bare.resize(900, 300);
    bare.show();
    std::vector<double> bareTimes;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Follows the same order as the palette clicks; the added 1 turns positions 0 to 199 into
        // question numbers 1 to 200.
        bare.setHtml(questionHtml((i * 37) % 200 + 1));
        bare.repaint();
        bareTimes.push_back(ms(timer));
    }

    const double click = median(clicks);
    const double plain = median(bareTimes);
    std::printf("palette click to next question painted: median %.2f ms (max %.2f) over %d clicks\n", click,
                *std::max_element(clicks.begin(), clicks.end()), rounds);
    std::printf("bare QTextBrowser setHtml + paint of the same question: median %.2f ms; ratio %.1f\n", plain,
                plain > 0 ? click / plain : 0.0);
    std::printf("1-second clock tick handled and painted: median %.2f ms, max %.2f ms\n", median(tickTimes),
                *std::max_element(tickTimes.begin(), tickTimes.end()));
    std::printf("tick with the 5-second timer save: median %.2f ms, max %.2f ms\n", median(saveTimes),
                *std::max_element(saveTimes.begin(), saveTimes.end()));
    std::printf("timer save reply redrawn: median %.2f ms, max %.2f ms\n", median(replyTimes),
                *std::max_element(replyTimes.begin(), replyTimes.end()));
    std::printf("while an answer save waits (%s): palette click median %.2f ms, max %.2f ms; tick max %.2f ms\n",
                whileSaving.pendingThroughout ? "pending throughout" : "NOT pending", median(whileSaving.clicks),
                *std::max_element(whileSaving.clicks.begin(), whileSaving.clicks.end()),
                *std::max_element(whileSaving.ticks.begin(), whileSaving.ticks.end()));
    // Takes the worst single sample, not a median, so one slow tick, save or reply misses the 16
    // ms target. The clicks and ticks during the held save are judged by heldSaveTargetMet(). A
    // missed target is only printed and leaves the exit code alone.
    const double longest = std::max({*std::max_element(tickTimes.begin(), tickTimes.end()),
                                     *std::max_element(saveTimes.begin(), saveTimes.end()),
                                     *std::max_element(replyTimes.begin(), replyTimes.end())});
    std::printf("targets: click median at most 8 ms: %s; clock, saves and clicks while a save waits at most 16 ms "
                "each: %s\n",
                click <= 8.0 ? "met" : "MISSED",
                longest <= 16.0 && heldSaveTargetMet(whileSaving, 16.0) ? "met" : "MISSED");
    // The installed pointer refers to a local, so it is cleared before main returns.
    TickSource::install(nullptr);
    // A run whose save was not held measured no wait at all.
    return whileSaving.pendingThroughout ? 0 : 1;
}
