#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include "Api/ApiClient.h"
#include "Dialogs/UnsentAnswersDialog.h"
#include "ExamFixture.h"
#include "HeldSave.h"
#include "MessageBar.h"
#include "Model/StartTestModel.h"
#include "MyApp.h"
#include "Provider/AnswerQueue.h"
#include "Provider/ExamClock.h"
#include "Screens/ExamActions.h"
#include "Screens/NetworkErrorDialog.h"
#include "Screens/OptionRow.h"
#include "Screens/PalettePanel.h"
#include "Screens/PauseDialog.h"
#include "Screens/QuestionArea.h"
#include "Screens/QuestionPalette.h"
#include "Screens/SavingNote.h"
#include "Screens/SectionTabs.h"
#include "Screens/StartExamScreen.h"
#include "Screens/TestQuestions.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"

// The exam screen's save path against the stand-in service's own routes, so
// the service keeps what it is sent: slow, stalled, refused saves and taps
// made meanwhile; time up while the service is unreachable; closing with
// answers unsent; the timer saves of the pause dialog; the section strip.
class ExamSavesTest : public ExamFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    void init()
    {
        setUpEach();
        // The fixture routes answer: the service keeps what it gets.
        m_service->clearScripts();
        m_service->withState([](devserver::State& state) {
            if (state.data.contains("engine"))
                state.data["engine"]["attempts"] = json::object();
        });
    }
    void cleanup()
    {
        closeWindow();
        StateRegistry::instance().setMessenger(&m_messenger);
        StateRegistry::instance().setNavigator(&m_navigator);
        StateRegistry::instance().api().setTimeout(Api::ApiClient::kDefaultTimeout);
        tearDownEach();
    }

    void tapDuringASave_data();
    void tapDuringASave();
    void benchmarkCountsOnlyAHeldSave_data();
    void benchmarkCountsOnlyAHeldSave();
    void lateSaveLandsAfterANewerOne_data();
    void lateSaveLandsAfterANewerOne();
    void lateSaveAcrossAPauseAndAResume_data();
    void lateSaveAcrossAPauseAndAResume();
    void timeUpWhileUnreachable();
    void noAnswerAfterTimeUp_data();
    void noAnswerAfterTimeUp();
    void closeWithUnsentAnswersAsksFirst();
    void pauseDialogTimerSaves_data();
    void pauseDialogTimerSaves();
    void messageBarLetsClicksThrough();
    void sectionStripScrollsByWheelAndKeys();

private:
    bool startFromService(int testId, int typeCode);
    StartExamScreen* openScreen(int width = 1280, int height = 720);
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void clickTile(StartExamScreen* screen, int index)
    {
        QuestionPalette* palette = screen->palettePanel()->questionPalette();
        QTest::mouseClick(palette, Qt::LeftButton, {}, palette->tileRect(index).center());
    }
    // What the service keeps of the running attempt: answer and mark by question id.
    QMap<QString, QPair<QString, int>> kept();
    // The answers the service took for one question, in the order it took them.
    QStringList savesOf(int questionId);
    // What the palette shows as saved: answer and mark by question id.
    QMap<QString, QPair<QString, int>> shownAnswers();
};

bool ExamSavesTest::startFromService(int testId, int typeCode)
{
    Constant::testTypeCode = typeCode;
    return waitFor(session().loadStartTestData(testId)) && !session().session().questions().isEmpty();
}

StartExamScreen* ExamSavesTest::openScreen(int width, int height)
{
    return openInWindow<StartExamScreen>(width, height, session());
}

QMap<QString, QPair<QString, int>> ExamSavesTest::kept()
{
    QMap<QString, QPair<QString, int>> answers;
    const auto* attempt = session().session().result();
    const std::string result = std::to_string(attempt ? attempt->id.value_or(0) : 0);
    m_service->withState([&](devserver::State& state) {
        const json& attempts = state.data["engine"]["attempts"];
        if (!attempts.contains(result))
            return;
        for (const auto& [question, saved] : attempts[result]["answers"].items())
            answers.insert(
                QString::fromStdString(question),
                {QString::fromStdString(saved["answer"].get<std::string>()), saved["bookmarked"].get<int>()});
    });
    return answers;
}

QStringList ExamSavesTest::savesOf(int questionId)
{
    QStringList answers;
    const auto* attempt = session().session().result();
    const json resultId = attempt ? attempt->id.value_or(0) : 0;
    m_service->withState([&](devserver::State& state) {
        for (const auto& saved : state.data["engine"]["saves"])
            if (saved["result_id"] == resultId && saved["question_id"] == std::to_string(questionId))
                answers << QString::fromStdString(saved["answer"].get<std::string>());
    });
    return answers;
}

QMap<QString, QPair<QString, int>> ExamSavesTest::shownAnswers()
{
    QMap<QString, QPair<QString, int>> shown;
    for (const auto& row : session().session().answers()) {
        const bool touched = (row.answerId && !row.answerId->is_null()) || row.bookmarked.value_or(0) == 1;
        if (touched)
            shown.insert(QString::number(row.questionId.value_or(0)),
                         {StartTestModel::answerText(row.answerId.value_or(json())), row.bookmarked.value_or(0)});
    }
    return shown;
}

void ExamSavesTest::tapDuringASave_data()
{
    // How the first save (option 1 on question 1, "Save & Next") fares, the
    // tap made next, and the question the student ends on (0-based).
    QTest::addColumn<QString>("timing");
    QTest::addColumn<QString>("tap");
    QTest::addColumn<int>("endsOn");
    const QStringList taps = {QStringLiteral("save & next"), QStringLiteral("mark"), QStringLiteral("clear"),
                              QStringLiteral("option"), QStringLiteral("palette")};
    // The reply comes first: the tap is made on question 2 (or still on 1 after a refusal).
    const QList<int> afterReply = {2, 2, 1, 1, 2};
    const QList<int> afterRefusal = {1, 1, 0, 0, 2};
    // The tap comes while the save waits: the save no longer moves the
    // student; the tap's own save (if any) does.
    const QList<int> duringSave = {1, 1, 0, 0, 2};
    for (int i = 0; i < taps.size(); ++i) {
        QTest::addRow("reply before the tap, %s", qPrintable(taps.at(i)))
            << QStringLiteral("before") << taps.at(i) << afterReply.at(i);
        QTest::addRow("reply after the tap, %s", qPrintable(taps.at(i)))
            << QStringLiteral("after") << taps.at(i) << duringSave.at(i);
        QTest::addRow("no reply ever, %s", qPrintable(taps.at(i)))
            << QStringLiteral("never") << taps.at(i) << duringSave.at(i);
        QTest::addRow("refused, %s", qPrintable(taps.at(i)))
            << QStringLiteral("refused") << taps.at(i) << afterRefusal.at(i);
    }
}

void ExamSavesTest::tapDuringASave()
{
    QFETCH(QString, timing);
    QFETCH(QString, tap);
    QFETCH(int, endsOn);

    QVERIFY(startFromService(1311, 2));
    devserver::ScriptedReply first;
    if (timing == QLatin1String("after")) {
        first.gate = "first save";
        first.passThrough = true;
    } else if (timing == QLatin1String("never")) {
        first.stall = true;
    } else if (timing == QLatin1String("refused")) {
        first.body = R"({"success":false,"message":"Not saved, try again"})";
    }
    if (timing != QLatin1String("before"))
        m_service->scriptOnce("/save-answer-new", first);

    StartExamScreen* screen = openScreen();
    QVERIFY(screen);
    auto* note = screen->findChild<SavingNote*>();
    QVERIFY(note && note->isHidden());
    click(screen->questionArea()->optionRows().at(0));
    click(screen->actionButton(QStringLiteral("Save & Next")));
    if (timing == QLatin1String("after") || timing == QLatin1String("never")) {
        // The save waits, and the action bar says so.
        QVERIFY(screen->actions().isSaving());
        QVERIFY(note->isVisible());
        if (timing == QLatin1String("after") && tap == QLatin1String("save & next"))
            TestSupport::saveScreenshot(m_window, QStringLiteral("exam_saving_in_action_bar"));
    } else {
        QTRY_VERIFY(!screen->actions().isSaving());
        QTRY_COMPARE(session().session().currentIndex(), timing == QLatin1String("before") ? 1 : 0);
    }

    if (tap == QLatin1String("save & next")) {
        click(screen->questionArea()->optionRows().at(2));
        click(screen->actionButton(QStringLiteral("Save & Next")));
    } else if (tap == QLatin1String("mark")) {
        click(screen->actionButton(QStringLiteral("Mark for Review & Next")));
    } else if (tap == QLatin1String("clear")) {
        click(screen->actionButton(QStringLiteral("Clear Response")));
    } else if (tap == QLatin1String("option")) {
        click(screen->questionArea()->optionRows().at(2));
    } else {
        clickTile(screen, 2);
    }
    if (timing == QLatin1String("after"))
        m_service->openGate("first save");
    if (timing == QLatin1String("never")) {
        // The stalled save gives up after its own short wait, long before
        // the client's minute.
        QTRY_VERIFY(!m_service->requestsTo("/save-answer-new").empty());
        m_ticks->advance(AnswerQueue::kReplyWait - std::chrono::milliseconds(1));
        QVERIFY(session().offlineAnswerQueue().empty());
        m_ticks->advance(std::chrono::milliseconds(1));
    }

    QTRY_VERIFY_WITH_TIMEOUT(!screen->actions().isSaving(), 10000);
    QTRY_VERIFY(note->isHidden());
    QCOMPARE(session().session().currentIndex(), endsOn);
    QTRY_COMPARE(
        screen->questionNumber()->text(),
        QStringLiteral("Question No.%1 of %2").arg(endsOn + 1).arg(session().session().questions().size()));

    // At submit, the service keeps exactly what the palette shows.
    const QMap<QString, QPair<QString, int>> shown = shownAnswers();
    QSignalSpy ended(&session(), &StartTestProveder::sessionEnded);
    screen->clock().submit();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
    QCOMPARE(kept(), shown);
    QVERIFY(session().offlineAnswerQueue().empty());
    // Question 1's answer is never lost, whatever became of its first save.
    QVERIFY(shown.contains(QString::number(session().session().answers().front().questionId.value_or(0))));
}

// The exam benchmark's "while an answer save waits" case: its target is met
// only when the save was held by the service at every step. Run past the
// answer's reply wait (40 seconds of ticks), the save gives up midway and the
// target is missed however fast the screen was. The give-up is heard back
// from the network thread: the steps after the wait leave it time to come on
// a loaded machine (with five of them it once did not).
void ExamSavesTest::benchmarkCountsOnlyAHeldSave_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("held");
    QTest::newRow("within the reply wait: held throughout") << kHeldSaveSteps << true;
    QTest::newRow("past the reply wait: the save gives up") << 80 << false;
}

void ExamSavesTest::benchmarkCountsOnlyAHeldSave()
{
    QFETCH(int, steps);
    QFETCH(bool, held);
    QVERIFY(start(plainTest(4), 2));
    devserver::ScriptedReply save;
    save.gate = "bench save";
    save.body = R"({"success":true,"message":"Saved"})";
    m_service->script("/save-answer-new", save);
    StartExamScreen* screen = openScreen();
    QVERIFY(screen);

    sendAnswerSave(screen->actions());
    QVERIFY(screen->actions().isSaving());
    const HeldSaveRun run = runWhileSaveHeld(screen->actions(), *m_window, *m_ticks, 4, steps);
    m_service->openGate("bench save");
    QCOMPARE(run.pendingThroughout, held);
    QCOMPARE(heldSaveTargetMet(run, 1e6), held);
    QCOMPARE(int(run.clicks.size() + run.ticks.size()), steps);
    QTRY_VERIFY(!screen->actions().isSaving());
    QCOMPARE(session().offlineAnswerQueue().empty(), held);
    // The answer a save that gave up kept for later is not the next case's.
    session().resetStudentData();
}

void ExamSavesTest::lateSaveLandsAfterANewerOne_data()
{
    // On each of the first `questions` questions, option 2 and "Save & Next":
    // the network holds that save past the answer's reply wait and delivers
    // it only later. The newer answer (option 3) is chosen while that save
    // still waits, after it gave up (back through the palette), or never.
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("newer");
    QTest::newRow("one question, newer answer while the older save waits") << 1 << "while waiting";
    QTest::newRow("several questions at once") << 3 << "while waiting";
    QTest::newRow("newer answer after the older save gave up") << 2 << "after giving up";
    QTest::newRow("no newer answer") << 1 << "none";
}

void ExamSavesTest::lateSaveLandsAfterANewerOne()
{
    QFETCH(int, questions);
    QFETCH(QString, newer);
    QVERIFY(startFromService(1311, 2));
    StartExamScreen* screen = openScreen();
    QVERIFY(screen);
    devserver::ScriptedReply late;
    late.gate = "late saves";
    late.passThrough = true;
    late.outlivesClient = true;
    const auto saveOption = [&](int option) {
        click(screen->questionArea()->optionRows().at(option - 1));
        click(screen->actionButton(QStringLiteral("Save & Next")));
    };
    QList<int> ids;
    for (int q = 0; q < questions; ++q) {
        QTRY_COMPARE(session().session().currentIndex(), q);
        ids << session().session().questions()[q].id.value_or(0);
        m_service->scriptOnce("/save-answer-new", late);
        const std::size_t before = sent("/save-answer-new").size();
        saveOption(2);
        QTRY_COMPARE(sent("/save-answer-new").size(), before + 1);
        if (newer == QLatin1String("while waiting"))
            saveOption(3); // still on the question: waits behind the held save
        m_ticks->advance(AnswerQueue::kReplyWait);
        QTRY_COMPARE(session().session().currentIndex(), q + 1);
        if (newer == QLatin1String("after giving up")) {
            clickTile(screen, q);
            QTRY_COMPARE(session().session().currentIndex(), q);
            saveOption(3);
            QTRY_COMPARE(session().session().currentIndex(), q + 1);
        }
    }
    QTRY_VERIFY(!screen->actions().isSaving());
    const QString shownAnswer = newer == QLatin1String("none") ? QStringLiteral("2") : QStringLiteral("3");
    const QMap<QString, QPair<QString, int>> shown = shownAnswers();
    QCOMPARE(shown.size(), questions);
    for (const int id : std::as_const(ids))
        QCOMPARE(shown.value(QString::number(id)).first, shownAnswer);

    // The held saves reach the service now, after the newer answers.
    m_service->openGate("late saves");
    for (const int id : std::as_const(ids))
        QTRY_COMPARE(kept().value(QString::number(id)).first, QStringLiteral("2"));

    QSignalSpy ended(&session(), &StartTestProveder::sessionEnded);
    screen->clock().submit();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
    // At submit the service holds what the screen shows: the newest answer
    // went out again after the late one, and nothing more went out for an
    // answer that a late copy cannot change.
    QCOMPARE(kept(), shown);
    const QStringList order = newer == QLatin1String("none")
                                  ? QStringList{QStringLiteral("2"), QStringLiteral("2")}
                                  : QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("3")};
    for (const int id : std::as_const(ids))
        QCOMPARE(savesOf(id), order);
}

void ExamSavesTest::lateSaveAcrossAPauseAndAResume_data()
{
    // Option 2 on the first question goes out and is held by the network
    // past the reply wait; the student then saves option 3 there and pauses.
    // The held save lands while the test is paused, or after it was resumed.
    QTest::addColumn<bool>("landsBeforeResume");
    QTest::newRow("lands before the resume") << true;
    QTest::newRow("lands after the resume") << false;
}

void ExamSavesTest::lateSaveAcrossAPauseAndAResume()
{
    QFETCH(bool, landsBeforeResume);
    QVERIFY(startFromService(1311, 2));
    const int attempt = session().session().result()->id.value_or(0);
    const int questionId = session().session().questions().front().id.value_or(0);
    const QString question = QString::number(questionId);
    StartExamScreen* screen = openScreen();
    QVERIFY(screen);
    const auto saveOption = [&](int option) {
        click(screen->questionArea()->optionRows().at(option - 1));
        click(screen->actionButton(QStringLiteral("Save & Next")));
    };
    devserver::ScriptedReply late;
    late.gate = "late save";
    late.passThrough = true;
    late.outlivesClient = true;
    m_service->scriptOnce("/save-answer-new", late);
    advanceSeconds(2); // the clock has run a little when option 2 goes out
    saveOption(2);
    QTRY_COMPARE(sent("/save-answer-new").size(), std::size_t(1));
    m_ticks->advance(AnswerQueue::kReplyWait);
    QTRY_COMPARE(session().session().currentIndex(), 1);
    clickTile(screen, 0);
    QTRY_COMPARE(session().session().currentIndex(), 0);
    saveOption(3);
    QTRY_COMPARE(session().session().currentIndex(), 1);
    QTRY_VERIFY(!screen->actions().isSaving());

    QSignalSpy ended(&session(), &StartTestProveder::sessionEnded);
    screen->clock().pause();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
    QCOMPARE(kept().value(question).first, QStringLiteral("3"));
    closeWindow();
    if (landsBeforeResume) {
        m_service->openGate("late save");
        QTRY_COMPARE(kept().value(question).first, QStringLiteral("2"));
    }

    // The same attempt again: the screen shows the student's newest answer,
    // whatever the service's reply holds.
    QVERIFY(startFromService(1311, 2));
    QCOMPARE(session().session().result()->id.value_or(0), attempt);
    screen = openScreen();
    QVERIFY(screen);
    QTRY_VERIFY(!screen->isShowingLoader());
    QCOMPARE(shownAnswers().value(question).first, QStringLiteral("3"));
    QCOMPARE(StartTestModel::answerText(session().session().pendingAnswers().front()), QStringLiteral("3"));
    // The held save carried the clock of its own moment, which the service
    // keeps when it lands after the pause: the clock goes on from the pause.
    const auto timeLeftOf = [](const devserver::Request& request) {
        return std::stoi(request.field("time_left").value_or("-1"));
    };
    const int pausedAt = timeLeftOf(sent("/pause-test").back());
    QVERIFY(timeLeftOf(sent("/save-answer-new").front()) > pausedAt);
    QCOMPARE(session().session().result()->timeLeft.value_or(-1), pausedAt);
    if (!landsBeforeResume) {
        m_service->openGate("late save");
        QTRY_COMPARE(kept().value(question).first, QStringLiteral("2"));
    }

    // At submit the service holds what the screen shows.
    screen->clock().submit();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 10000);
    QCOMPARE(kept().value(question).first, QStringLiteral("3"));
    QCOMPARE(savesOf(questionId).last(), QStringLiteral("3"));
}

void ExamSavesTest::timeUpWhileUnreachable()
{
    RecordingMessenger messages; // one line per key, as the app's bar keeps
    StateRegistry::instance().setMessenger(&messages);
    json reply = plainTest(3, 0, 2);
    QVERIFY(start(reply, 2));
    m_service->drop("/end-test-new");
    StartExamScreen* screen = openScreen();
    QVERIFY(screen);
    ExamClock& clock = screen->clock();

    // Two seconds run out; the next tick submits.
    advanceSeconds(3);
    QTRY_COMPARE(sent("/end-test-new").size(), std::size_t(1));
    QTRY_VERIFY(clock.isRetryingSubmit());
    QVERIFY(!clock.isRunning());
    QVERIFY(messages.keptKeys.value(StartTestProveder::sessionEndMessageKey()));

    // Tries spaced out, 2, 4, 8, 16, then every 30 s; one at a time.
    const QList<int> waits = {2, 4, 8, 16, 30, 30};
    for (int i = 0; i < waits.size(); ++i) {
        QCOMPARE(ExamClock::retryDelaySeconds(i + 1), waits.at(i));
        const std::size_t before = sent("/end-test-new").size();
        advanceSeconds(waits.at(i) - 1);
        QCOMPARE(sent("/end-test-new").size(), before);
        advanceSeconds(1);
        QTRY_COMPARE(sent("/end-test-new").size(), before + 1);
        QTRY_VERIFY(clock.isRetryingSubmit());
        QVERIFY(!session().isSubmitting());
    }
    // One message the whole time, never a stack of them.
    QCOMPARE(messages.current.size(), 1);

    m_service->reply("/end-test-new", 200, R"({"success":true,"message":"Test submitted"})");
    QSignalSpy ended(&session(), &StartTestProveder::sessionEnded);
    advanceSeconds(30);
    QTRY_COMPARE(ended.size(), 1);
    QVERIFY(!clock.isRetryingSubmit());
    QVERIFY(messages.current.isEmpty());
    const std::size_t total = sent("/end-test-new").size();
    advanceSeconds(60);
    QCOMPARE(sent("/end-test-new").size(), total);
}

void ExamSavesTest::closeWithUnsentAnswersAsksFirst()
{
    QVERIFY(startFromService(1311, 2));
    m_service->drop("/save-answer-new");
    StartExamScreen* screen = openScreen();
    QVERIFY(screen);
    click(screen->questionArea()->optionRows().at(1));
    click(screen->actionButton(QStringLiteral("Save & Next")));
    QTRY_VERIFY(!screen->actions().isSaving());
    click(screen->questionArea()->optionRows().at(3));
    click(screen->actionButton(QStringLiteral("Save & Next")));
    QTRY_VERIFY(!screen->actions().isSaving());
    QCOMPARE(session().unsentAnswerCount(), 2);

    // The app's root, as the host window's close reaches it.
    auto app = std::make_unique<MyApp>(session());
    app->resize(1280, 720);
    app->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.get()));
    QVERIFY(!app->close());
    QVERIFY(app->isVisible());
    UnsentAnswersDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = app->findChild<UnsentAnswersDialog*>()) != nullptr);
    QCOMPARE(dialog->message()->text(), QStringLiteral("2 answers are not saved yet"));
    TestSupport::saveScreenshot(dialog, QStringLiteral("exam_close_unsent"));

    // Waiting while still offline keeps the window and says so.
    click(dialog->waitButton());
    QTRY_VERIFY(dialog->waitButton()->isEnabled());
    QVERIFY(app->isVisible());
    QCOMPARE(dialog->message()->text(), QStringLiteral("2 answers are not saved yet"));

    // Back online: waiting sends them and the window closes.
    m_service->clearScripts();
    click(dialog->waitButton());
    QTRY_VERIFY(!app->isVisible());
    QCOMPARE(session().unsentAnswerCount(), 0);
    const auto saved = kept();
    QCOMPARE(saved.size(), 2);
}

void ExamSavesTest::pauseDialogTimerSaves_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("timerSaves"); // before the end request
    QTest::newRow("desktop pause") << false << QStringLiteral("pause") << 1;
    QTest::newRow("desktop submit") << false << QStringLiteral("submit") << 1;
    QTest::newRow("mobile pause") << true << QStringLiteral("pause") << 0;
    QTest::newRow("mobile submit") << true << QStringLiteral("submit") << 0;
}

void ExamSavesTest::pauseDialogTimerSaves()
{
    QFETCH(bool, mobile);
    QFETCH(QString, button);
    QFETCH(int, timerSaves);
    QVERIFY(start(plainTest(3), 2));
    m_service->reply("/pause-test", 200, R"({"success":true,"message":"Paused"})");
    m_service->reply("/end-test-new", 200, R"({"success":true,"message":"Submitted"})");
    m_window = new QWidget;
    m_window->resize(mobile ? 400 : 1280, mobile ? 820 : 720);
    if (mobile) {
        Constant::platformName = QStringLiteral("Android");
        auto* page = new QuestionsPage(session(), &m_navigator, m_window);
        page->setGeometry(0, 0, 400, 820);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        page->openPauseDialog();
    } else {
        auto* screen = new StartExamScreen(session(), m_window);
        screen->setGeometry(0, 0, 1280, 720);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        screen->openPauseDialog();
    }
    PauseDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_window->findChild<PauseDialog*>()) != nullptr);
    QVERIFY(sent("/save-exam-timer-new").empty());
    QSignalSpy ended(&session(), &StartTestProveder::sessionEnded);
    click(dialog->findChild<QPushButton*>(button));
    QTRY_COMPARE(ended.size(), 1);
    QTRY_COMPARE(int(sent("/save-exam-timer-new").size()), timerSaves);
}

void ExamSavesTest::messageBarLetsClicksThrough()
{
    QVERIFY(start(plainTest(4), 2));
    m_service->reply("/save-answer-new", 200, R"({"success":true,"message":"Saved"})");
    StartExamScreen* screen = openScreen();
    QVERIFY(screen);
    MessageBar bar(m_window);
    bar.show(QStringLiteral("Not saved, try again"), MessageBar::Style::Info);
    QWidget* strip = bar.barWidget();
    QPushButton* next = screen->actionButton(QStringLiteral("Save & Next"));
    const QRect nextArea(next->mapTo(m_window, QPoint(0, 0)), next->size());
    // The bar lies over the action bar ...
    QVERIFY(strip->geometry().intersects(nextArea));
    TestSupport::saveScreenshot(m_window, QStringLiteral("exam_message_bar_over_actions"));
    // ... and a click there still reaches the button.
    QWidget* hit = m_window->childAt(nextArea.center());
    QVERIFY(hit == next || next->isAncestorOf(hit));
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, nextArea.center());
    QTRY_COMPARE(screen->questionNumber()->text(), QStringLiteral("Question No.2 of 4"));
    QVERIFY(bar.isShowing());
}

void ExamSavesTest::sectionStripScrollsByWheelAndKeys()
{
    json reply = sectionedTest({2, 2, 2}, {600, 600, 600});
    reply["sections"][0]["section_name"] = "Verbal Ability and Reading Comprehension, Part One";
    reply["sections"][1]["section_name"] = "Data Interpretation and Logical Reasoning, Part Two";
    reply["sections"][2]["section_name"] = "Quantitative Aptitude and Arithmetic, Part Three";
    QVERIFY(start(reply, 8));
    StartExamScreen* screen = openScreen();
    QVERIFY(screen);
    SectionTabs* tabs = screen->sectionTabs();
    QScrollBar* bar = tabs->horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);

    // The wheel turns the strip sideways.
    QWheelEvent wheel(QPointF(20, 10), tabs->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tabs->viewport(), &wheel);
    QVERIFY(bar->value() > 0);
    // The arrow keys, Home and End move from tab to tab, and the strip follows.
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_End);
    QCOMPARE(tabs->keyed(), 2);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(tabs, Qt::Key_Home);
    QCOMPARE(tabs->keyed(), 0);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(tabs, Qt::Key_Right);
    QTest::keyClick(tabs, Qt::Key_Right);
    QCOMPARE(tabs->keyed(), 2);
    QVERIFY(bar->value() > 0);
    QTest::keyClick(tabs, Qt::Key_Left);
    QCOMPARE(tabs->keyed(), 1);
    const QRect keyed(tabs->tab(1)->mapTo(tabs->viewport(), QPoint(0, 0)), tabs->tab(1)->size());
    QVERIFY(tabs->viewport()->rect().intersects(keyed));

    // The tab made current is brought into view.
    QTest::keyClick(tabs, Qt::Key_Home);
    tabs->tab(2)->click();
    QTRY_VERIFY(bar->value() > 0);
    QPushButton* current = tabs->tab(2);
    const QRect shown(current->mapTo(tabs->viewport(), QPoint(0, 0)), current->size());
    QVERIFY(tabs->viewport()->rect().contains(shown));
    QTRY_VERIFY(screen->palettePanel()->sectionBox()->text().startsWith(QStringLiteral("Quantitative")));
    TestSupport::saveScreenshot(m_window, QStringLiteral("exam_section_strip_scrolled"));
}

void ExamSavesTest::noAnswerAfterTimeUp_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::newRow("desktop") << false;
    QTest::newRow("mobile") << true;
}

void ExamSavesTest::noAnswerAfterTimeUp()
{
    // The service is out of reach from the first save on; the clock runs out
    // with an answer still queued, and the student goes on tapping.
    QFETCH(bool, mobile);
    RecordingMessenger messages;
    StateRegistry::instance().setMessenger(&messages);
    if (mobile)
        Constant::platformName = QStringLiteral("Android");
    m_service->drop("/save-answer-new");
    m_service->drop("/end-test-new");
    QVERIFY(start(plainTest(3, 0, 3), 2));
    QWidget* page = nullptr;
    QuestionArea* area = nullptr;
    ExamActions* actions = nullptr;
    std::function<QWidget*()> saveButton;
    if (mobile) {
        auto* screen = openInWindow<QuestionsPage>(400, 820, session(), &m_navigator);
        QVERIFY(screen);
        page = screen;
        area = screen->questionArea();
        actions = &screen->actions();
        saveButton = [screen] { return screen->bottomButton(QStringLiteral("saveNext")); };
    } else {
        StartExamScreen* screen = openScreen();
        QVERIFY(screen);
        page = screen;
        area = screen->questionArea();
        actions = &screen->actions();
        saveButton = [screen] { return screen->actionButton(QStringLiteral("Save & Next")); };
    }
    QTRY_COMPARE(area->optionRows().size(), 4);
    click(area->optionRows().at(1));
    click(saveButton());
    QTRY_COMPARE(session().session().currentIndex(), 1);
    QTRY_VERIFY(!actions->isSaving());
    QCOMPARE(session().offlineAnswerQueue().size(), std::size_t(1));

    // The clock shows 00:00:00: the second question takes no answer, and the
    // student is told why; nothing goes out for it.
    advanceSeconds(3);
    QVERIFY(session().isTimeUp());
    QVERIFY(!session().isSubmitting());
    const std::size_t savesBefore = sent("/save-answer-new").size();
    click(area->optionRows().at(2));
    QVERIFY(session().session().currentPendingAnswer().is_null());
    QCOMPARE(messages.current.value(QStringLiteral("time-up")), StartTestProveder::timeUpText());
    click(saveButton());
    actions->markForReviewAndNext();
    actions->clearResponse();
    QCoreApplication::processEvents();
    QCOMPARE(sent("/save-answer-new").size(), savesBefore);
    QCOMPARE(session().session().currentIndex(), 1);
    QVERIFY(session().session().currentAnswer()->bookmarked.value_or(0) != 1);
    TestSupport::saveScreenshot(page->window(),
                                mobile ? QStringLiteral("exam_time_up_mobile") : QStringLiteral("exam_time_up"));

    // The warning raised while saves were queued is up when the service comes back.
    auto* warning = new NetworkErrorDialog(page->window());
    warning->setAttribute(Qt::WA_DeleteOnClose);
    warning->open();
    QPointer<NetworkErrorDialog> warningAlive(warning);

    // The clock submits; the queued answer goes out first once the service
    // answers, and the submit goes through after it.
    advanceSeconds(1);
    QTRY_VERIFY(!session().isSubmitting());
    QCOMPARE(sent("/end-test-new").size(), std::size_t(0));
    m_service->clearScripts();
    m_service->reply("/save-answer-new", 200, R"({"success":true,"message":"Saved"})");
    m_service->reply("/end-test-new", 200, R"({"success":true,"message":"Test submitted"})");
    QSignalSpy ended(&session(), &StartTestProveder::sessionEnded);
    advanceSeconds(2);
    QTRY_COMPARE(ended.size(), 1);
    QVERIFY(session().offlineAnswerQueue().empty());
    QStringList answers;
    for (const devserver::Request& request : sent("/save-answer-new"))
        answers << QString::fromStdString(request.field("question_id").value_or("")) + QLatin1Char('=') +
                       QString::fromStdString(request.field("answer").value_or(""));
    QCOMPARE(answers.filter(QStringLiteral("102=")), QStringList());
    QCOMPARE(answers.last(), QStringLiteral("101=2"));
    QCOMPARE(sent("/end-test-new").back().field("time_left").value_or(""), std::string("0"));
    QTRY_VERIFY(!warningAlive || !warningAlive->isVisible());
}

QTEST_MAIN(ExamSavesTest)
#include "tst_exam_saves.moc"
