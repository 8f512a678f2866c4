/*
 * Tests the side menu's state object together with the state objects linked to it, on a clock that
 * moves only when a test advances it. initTestCase() installs that clock and a log sink that
 * collects the path of each request in m_sent, so a test can tell which loads a tap started.
 * init() then gives every slot and data row the same start: debounce over, Home shown, list empty.
 * From there the tests tap through select() or switch pages through updateScreen(), and compare
 * the screen, the selected group, the highlighted items and the order of notifications.
 */
#include <QtTest>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/TestCardFlows.h"
#include "Provider/VocabularyTestProvider.h"
#include "Session/SignOut.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "TickSource.h"
#include "VideoPlayer.h"
#include "Wiring/AppStates.h"

// The desktop shell's state: the side menu's taps, page switches and the menu
// debounce, without widgets.
class ShellStateTest : public SignedInFixture
{
    Q_OBJECT
private:
    // A member and not a local, because it stays installed from initTestCase() to
    // cleanupTestCase().
    TickSource m_clock{TickSource::Mode::Manual};
    // Points to the shared state object and does not own it. Tests that need an untouched or
    // unlinked menu build a local one instead.
    MenueProveder* m_menu = nullptr;
    QStringList m_sent; // paths of the requests started, in order

    // A running drill countdown, as a drill page would leave it.
    // A running drill pause between questions, as a drill page would leave it.
    template <class Drill> void startCountdown()
    {
        // Uses the shared drill object, the one a page switch is expected to stop. Drill can be
        // any state type that has startTimer() and pauseRunning().
        Drill& drill = state<Drill>();
        drill.startTimer(0, 0);
        // Makes sure there is something to stop. A failure here returns from this helper alone,
        // and the slot that called it carries on with the failure recorded.
        QVERIFY(drill.pauseRunning());
    }

    // One second is the full length of the debounce, so this ends it wherever it stands, without
    // real waiting.
    void releaseDebounce() { m_clock.advance(std::chrono::seconds(1)); }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed first, so that everything set up below finds the manual clock from the
        // beginning.
        TickSource::install(&m_clock);
        setUpOnce();
        resetService();
        Constant::platformName = QStringLiteral("Windows");
        Constant::studentId = 7;
        Constant::examId = 1;
        // Every request logs its URL as it starts: the paths say which loads a tap started.
        Api::setLogSink([this](const QByteArray& line) {
            // Only lines with this prefix count. Cutting it off leaves the bare path, such as
            // "/demo_lectures", which is what the data rows list.
            const QByteArray prefix = "url: " + m_service->apiBase().toUtf8();
            if (line.startsWith(prefix))
                m_sent << QString::fromUtf8(line.mid(prefix.size()));
        });
        // Fetched once and kept for all slots, so they share one menu and what it remembers.
        m_menu = &state<MenueProveder>();
    }

    void cleanupTestCase()
    {
        // The sink refers to this object and the clock is one of its members, so both are taken
        // out before the object is destroyed.
        Api::setLogSink({});
        TickSource::install(nullptr);
    }

    void init()
    {
        // A debounce left by the slot before would make the menu drop the first tap of the next
        // one.
        releaseDebounce();
        m_menu->updateScreen(QStringLiteral("Home"));
        // Cleared last, so that nothing started by the return to Home is counted for the test.
        m_sent.clear();
    }

    void startsOnHome()
    {
        // A menu of its own, because the shared one has already been switched by init() and cannot
        // show the initial values.
        MenueProveder fresh;
        QCOMPARE(fresh.currentScreen(), QStringLiteral("Home"));
        QVERIFY(!fresh.selectedMenu().has_value());
        QCOMPARE(fresh.testType(), QStringLiteral("Area Test"));
        QVERIFY(fresh.menuReady());
        QCOMPARE(fresh.highlightedItems(), QStringList{"Home"});
    }

    // Each row starts from the Test page (group "Test") and taps one item,
    // with the menu ready again or still inside the debounce of that tap.
    void select_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("screen");
        // An empty text stands for no group, matching the value_or(QString()) in the check.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("highlighted");
        // The paths are compared as a complete list, so their order counts and an additional load
        // fails the row.
        QTest::addColumn<QStringList>("loads");

        QTest::newRow("Home") << "Home" << true << "Home"
                              << "" << QStringList{"Home"}
                              << QStringList{"/upcoming_lectures", "/demo_lectures", "/progress_report"};
        // The label on the menu and the screen key differ here: "Learn" opens "NewLecture", just
        // as "My Prep" opens "MyPrepDesktop".
        QTest::newRow("Learn") << "Learn" << true << "NewLecture"
                               << "NewLecture" << QStringList{"NewLecture"}
                               << QStringList{"/upcoming_lectures", "/exam_sections"};
        QTest::newRow("Test") << "Test" << true << "Test"
                              << "Test" << QStringList{"Test"} << QStringList{"/section-tests"};
        QTest::newRow("Analysis") << "Analysis" << true << "Analysis"
                                  << "" << QStringList{"Analysis"} << QStringList{"/analysis_new"};
        QTest::newRow("My Prep") << "My Prep" << true << "MyPrepDesktop"
                                 << "" << QStringList{"MyPrepDesktop"}
                                 << QStringList{"/my_prep", "/exam_sections", "/counsellings"};
        // The profile page has no highlighted item of its own, so the group chosen before keeps
        // its highlight, and nothing is loaded.
        QTest::newRow("My Profile keeps the group") << "My Profile" << true << "Profile"
                                                    << "Test" << QStringList{"Test"} << QStringList{};
        // An unknown label changes neither screen nor group and starts no debounce.
        QTest::newRow("unknown label") << "Settings" << true << "Test"
                                       << "Test" << QStringList{"Test"} << QStringList{};

        // Inside the debounce nothing loads; only Analysis and My Prep switch,
        // and Test stays highlighted as the selected group beside them.
        for (const char* label : {"Home", "Learn", "Test", "My Profile"})
            QTest::newRow(qPrintable(QStringLiteral("%1 inside the debounce").arg(label)))
                << label << false << "Test"
                << "Test" << QStringList{"Test"} << QStringList{};
        // A ready menu clears the group on this tap, but inside the debounce the group stays. That
        // is why two items are highlighted here and one in the row "Analysis".
        QTest::newRow("Analysis inside the debounce")
            << "Analysis" << false << "Analysis"
            << "Test" << QStringList{"Test", "Analysis"} << QStringList{};
        QTest::newRow("My Prep inside the debounce")
            << "My Prep" << false << "MyPrepDesktop"
            << "Test" << QStringList{"Test", "MyPrepDesktop"} << QStringList{};
    }
    void select()
    {
        QFETCH(QString, label);
        QFETCH(bool, ready);
        QFETCH(QStringList, loads);
        // This first tap sets up the Test page and starts the debounce that the rows with ready
        // set to false rely on.
        m_menu->select(QStringLiteral("Test"));
        QCOMPARE(m_menu->currentScreen(), QStringLiteral("Test"));
        QVERIFY(!m_menu->menuReady());
        if (ready)
            releaseDebounce();
        // Drops the load of the first tap, leaving just what the tap under test starts.
        m_sent.clear();
        QStringList shownLast;
        // Serves as the connection's context. When it goes out of scope the connection ends, so
        // the lambda cannot touch shownLast after the slot has returned.
        QObject listening;
        connect(m_menu, &MenueProveder::changed, &listening, [&] { shownLast = m_menu->highlightedItems(); });

        m_menu->select(label);
        QTEST(m_menu->currentScreen(), "screen");
        QTEST(m_menu->selectedMenu().value_or(QString()), "group");
        QTEST(m_menu->highlightedItems(), "highlighted");
        // Needs no waiting, because a request is logged at the moment it starts.
        QCOMPARE(m_sent, loads);
        // An accepted tap starts the debounce; one inside it does not stretch it.
        const bool known = label != QLatin1String("Settings");
        // Not ready is expected for known labels in both kinds of row: either this tap started the
        // debounce, or the one from the first tap is still running.
        QCOMPARE(m_menu->menuReady(), !known);
        // Checks both sides of the limit: at 999 ms the menu is still held, and one more
        // millisecond releases it.
        m_clock.advance(std::chrono::milliseconds(999));
        QCOMPARE(m_menu->menuReady(), !known);
        m_clock.advance(std::chrono::milliseconds(1));
        QVERIFY(m_menu->menuReady());
        // What the menu showed at the last notification is what the state says.
        if (known && !shownLast.isEmpty())
            QTEST(shownLast, "highlighted");
    }

    // Current screen key x selected group -> the items shown highlighted.
    void highlight_data()
    {
        // The rows follow one rule: the selected group is highlighted, and so is the current
        // screen if it has an item of its own. "Analysis" in the group "Test" gives both, "Notes"
        // in "NewLecture" gives the group alone, and "Test" in "Test" is listed once.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("highlighted");
        QTest::newRow("Home, no group") << "Home"
                                        << "" << QStringList{"Home"};
        QTest::newRow("Test page of its group") << "Test"
                                                << "Test" << QStringList{"Test"};
        QTest::newRow("test list of the Test group") << "AllTestScreen"
                                                     << "Test" << QStringList{"Test"};
        QTest::newRow("a test's analysis in the Test group") << "SingleTestAnalyze"
                                                             << "Test" << QStringList{"Test"};
        QTest::newRow("Analysis opened inside the Test group") << "Analysis"
                                                               << "Test" << QStringList{"Test", "Analysis"};
        QTest::newRow("notes in the Learn group") << "Notes"
                                                  << "NewLecture" << QStringList{"NewLecture"};
        QTest::newRow("Learn page of its group") << "NewLecture"
                                                 << "NewLecture" << QStringList{"NewLecture"};
        QTest::newRow("profile keeps the Learn group") << "Profile"
                                                       << "NewLecture" << QStringList{"NewLecture"};
        QTest::newRow("My Prep, no group") << "MyPrepDesktop"
                                           << "" << QStringList{"MyPrepDesktop"};
        QTest::newRow("page without an item, no group") << "support"
                                                        << "" << QStringList{};
    }
    void highlight()
    {
        QFETCH(QString, screen);
        QFETCH(QString, group);
        // The group is set by a tap because updateScreen() leaves it as it is. The last branch
        // clears it, since the shared menu may still hold one from an earlier row.
        if (group == QLatin1String("Test"))
            m_menu->select(QStringLiteral("Test"));
        else if (group == QLatin1String("NewLecture"))
            m_menu->select(QStringLiteral("Learn"));
        else
            m_menu->updateScreenAndClearGroup(QStringLiteral("Home"));
        releaseDebounce();
        m_menu->updateScreen(screen);
        // Confirms that the switch kept the group; without that the highlight check would test a
        // different combination from the one in the row.
        QCOMPARE(m_menu->selectedMenu().value_or(QString()), group);
        QTEST(m_menu->highlightedItems(), "highlighted");
    }

    // Sign-out forgets the group, so the next student's Home shows alone.
    void signOutForgetsTheGroup()
    {
        m_menu->select(QStringLiteral("Test"));
        // Shows that a group is set before the sign-out, so that finding none afterwards means
        // something.
        QCOMPARE(m_menu->selectedMenu(), std::optional<QString>(QStringLiteral("Test")));
        SignOut::forgetStudent();
        // Puts back the ids that initTestCase() set, so later slots again run with a student and
        // an exam.
        Constant::studentId = 7; // the next student
        Constant::examId = 1;
        QVERIFY(!m_menu->selectedMenu());
        m_menu->updateScreen(QStringLiteral("Home"));
        QCOMPARE(m_menu->highlightedItems(), QStringList{"Home"});
    }

    // Choosing an exam from the menu's picker while a Test page is open leaves
    // Home as the one highlighted item.
    void examChoiceLeavesOneItemHighlighted()
    {
        m_menu->select(QStringLiteral("Test"));
        QStringList shownLast;
        QObject listening;
        connect(m_menu, &MenueProveder::changed, &listening, [&] { shownLast = m_menu->highlightedItems(); });
        QFuture<void> done = state<AllTestListProveder>().changeExam(QStringLiteral("XAT"), 2);
        // changeExam() finishes later, so this keeps the event loop running until its future is
        // done.
        QTRY_VERIFY(done.isFinished());
        QCOMPARE(m_menu->currentScreen(), QStringLiteral("Home"));
        QVERIFY(!m_menu->selectedMenu());
        // Looks at what a listener read during the last notification. If the group were cleared
        // after that signal, a view would go on showing Test beside Home although the state itself
        // was right.
        QCOMPARE(shownLast, QStringList{"Home"});
    }

    void switchPausesThePlayerAndStopsBothDrills_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("another page") << "Home"
                                      << "Analysis";
        // A switch to the page already shown, or to a key without a page, must stop the player and
        // the drills just like a real change.
        QTest::newRow("the page already shown") << "speed-math"
                                                << "speed-math";
        QTest::newRow("a key without a page") << "Home"
                                              << "Nowhere";
    }
    void switchPausesThePlayerAndStopsBothDrills()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        m_menu->updateScreen(from);
        VideoPlayer& player = state<LectureProveder>().video().player();
        QVERIFY(player.open(QUrl(QStringLiteral("http://127.0.0.1:9/lecture.mp4"))));
        // The player has to be running beforehand, or finding it paused after the switch would
        // prove nothing.
        QVERIFY(player.isPlaying());
        startCountdown<SpeedMathTestProvider>();
        startCountdown<VocabularyTestProvider>();

        // What each listener sees, in order.
        QStringList seen;
        // All three listeners add to one list, which makes the order between different objects
        // visible. The menu's entry also notes the screen and the player at that moment.
        QMetaObject::Connection a = connect(m_menu, &MenueProveder::changed, this, [&] {
            seen << QStringLiteral("menu %1 %2")
                        .arg(m_menu->currentScreen(), player.isPlaying() ? "playing" : "paused");
        });
        QMetaObject::Connection b = connect(&state<VocabularyTestProvider>(), &VocabularyTestProvider::changed,
                                            this, [&] { seen << QStringLiteral("vocabulary"); });
        QMetaObject::Connection c = connect(&state<SpeedMathTestProvider>(), &SpeedMathTestProvider::changed, this,
                                            [&] { seen << QStringLiteral("speed"); });
        m_menu->updateScreen(to);
        // These connections use the test object as context, which outlives the slot, so they must
        // be cut by hand before the locals they refer to disappear.
        disconnect(a);
        disconnect(b);
        disconnect(c);

        QCOMPARE(m_menu->currentScreen(), to);
        QVERIFY(!player.isPlaying());
        QVERIFY(!state<SpeedMathTestProvider>().pauseRunning());
        QVERIFY(!state<VocabularyTestProvider>().pauseRunning());
        // The pause between questions and the question's own timer are separate, and neither may
        // be left running.
        QVERIFY(!state<SpeedMathTestProvider>().questionTimerRunning());
        QVERIFY(!state<VocabularyTestProvider>().questionTimerRunning());
        // From Home to Analysis the list reads "menu Home paused", "vocabulary", "speed", "menu
        // Analysis paused". The player is thus already paused at the first notification, and both
        // drills have reported before the menu announces the new page.
        QCOMPARE(seen, (QStringList{QStringLiteral("menu %1 paused").arg(from), QStringLiteral("vocabulary"),
                                    QStringLiteral("speed"), QStringLiteral("menu %1 paused").arg(to)}));
    }

    void debounceHoldsTheMenuForOneSecond()
    {
        QSignalSpy changed(m_menu, &MenueProveder::changed);
        m_menu->addTimer();
        QVERIFY(!m_menu->menuReady());
        // Starting the debounce notifies once, so that views can show the menu as held.
        QCOMPARE(changed.size(), 1);

        // Further taps inside the second start nothing and do not stretch it.
        m_clock.advance(std::chrono::milliseconds(400));
        m_menu->addTimer();
        m_menu->addTimer();
        // The count has not moved: a tap inside the debounce sends no notification either.
        QCOMPARE(changed.size(), 1);

        // Switching pages does not touch the debounce.
        m_menu->updateScreen(QStringLiteral("Analysis"));
        QVERIFY(!m_menu->menuReady());

        // 400 + 599 = 999 ms since the first addTimer(). Had the later calls restarted the second,
        // the menu would still be held after the next millisecond.
        m_clock.advance(std::chrono::milliseconds(599));
        QVERIFY(!m_menu->menuReady());
        m_clock.advance(std::chrono::milliseconds(1));
        QVERIFY(m_menu->menuReady());
        // One notification for the start, two for the page switch and one when the debounce ends.
        QCOMPARE(changed.size(), 4);
    }

    // The state objects that open a desktop page reach the shell through the
    // app's links, and the shell's own links go on from there: the page
    // shows and the drills' clocks stop, as on any switch.
    void pageRequestsReachTheShell_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("screen");
        QTest::newRow("refused lecture video") << "video"
                                               << "NewLecture";
        QTest::newRow("test card analysed") << "analyse"
                                            << "SingleTestAnalyze";
        QTest::newRow("exam changed") << "exam"
                                      << "Home";
    }
    void pageRequestsReachTheShell()
    {
        QFETCH(QString, request);
        // A running drill shows whether the request went through the shell's page switch, which
        // stops it, and did not merely change the screen key.
        startCountdown<SpeedMathTestProvider>();
        if (request == "video") {
            // Acknowledging that a video was refused takes the student to the Learn page.
            state<LectureProveder>().video().acknowledgeVideoAccess();
        } else if (request == "analyse") {
            // Drives the same flow object that test cards use, in its desktop form, with a small
            // card built from JSON.
            TestCardFlows flows(TestCardFlows::Form::Desktop);
            flows.analyse(TestCard::fromArea(nlohmann::ordered_json{{"id", 3}, {"mock_duration", 40}}));
        } else {
            // The returned future is not awaited: Home has to be showing by the time the call
            // returns, because the check below runs without a turn of the event loop.
            state<AllTestListProveder>().changeExam(QStringLiteral("CAT"), 1);
        }
        QTEST(m_menu->currentScreen(), "screen");
        QVERIFY(!state<SpeedMathTestProvider>().pauseRunning());
        // Some of these requests may start loads, so the row ends by checking that they have
        // settled before the next one begins.
        QVERIFY(requestsSettled());
    }

    // A menu that nothing links (a test's own, without the app's links)
    // still switches its pages, but starts no load and reaches no other object.
    void unlinkedMenuSwitchesAlone()
    {
        startCountdown<SpeedMathTestProvider>();
        // Built directly and not taken from the shared state, so it has none of the app's links.
        MenueProveder menu;
        menu.select(QStringLiteral("Test"));
        QCOMPARE(menu.currentScreen(), QStringLiteral("Test"));
        QVERIFY(m_sent.isEmpty());
        // The drill is left running on purpose; the page switch in the next init() stops it.
        QVERIFY(state<SpeedMathTestProvider>().pauseRunning());
    }

    void testTypeDataSelectsTheCatalogue()
    {
        // Empties the type first, so that the value found later must come from testTypeData().
        m_menu->clearTestType();
        QCOMPARE(m_menu->testType(), QString());
        // Created after the clearing, so that a notification from that step is not counted.
        QSignalSpy changed(m_menu, &MenueProveder::changed);
        m_menu->testTypeData();
        QCOMPARE(m_menu->testType(), QStringLiteral("all_test_screen"));
        QCOMPARE(changed.size(), 1);
    }
};

// State objects and the player work without a window here, so an application object without a GUI
// is enough.
QTEST_GUILESS_MAIN(ShellStateTest)
#include "tst_shell_state.moc"
