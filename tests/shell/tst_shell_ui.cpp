/*
 * Runs the desktop shell, its side menu and the exam dialog against a scripted service, with plain
 * widgets standing in for most pages. One root widget, one page stack and one manual clock live
 * through the whole run, while each test makes its own shell or dialog. Tests change the shared
 * menu and exam list states and then read the result off the widgets, so most checks cover the
 * path from state to screen. Because those states and the Constant fields outlive a test, init()
 * sets menu, exam and list again, and cleanup() pops what was pushed. Time moves only through
 * releaseDebounce(), which keeps the debounce checks independent of machine speed.
 */
#include <QtTest>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/MenueScreen.h"
#include "Drawer.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "PageStackRoot.h"
#include "PreferencesStore.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/SelectExamDialog.h"
#include "Wiring/AppStates.h"

// The desktop shell as the student sees it: page table, side menu, drawer and
// exam picker.
class ShellUiTest : public SignedInFixture
{
    Q_OBJECT
private:
    TickSource m_clock{TickSource::Mode::Manual}; // the menu debounce runs on it
    QWidget* m_root = nullptr;
    PageNavigator* m_pages = nullptr;
    AppNavigator* m_appNavigator = nullptr;
    // Counts runs of the page factories registered in initTestCase(). An unchanged count shows
    // that a page was kept and not built a second time.
    int m_pagesBuilt = 0;

    MenueProveder& menu() { return state<MenueProveder>(); }
    AllTestListProveder& lists() { return state<AllTestListProveder>(); }

    // Saves what the student would see once pending layouts have run.
    static bool shot(QWidget* widget, const QString& name)
    {
        QCoreApplication::processEvents();
        return !TestSupport::saveScreenshot(widget, name).isEmpty();
    }

    // One second is enough to end the debounce: menuReady() is false after a tap and true again
    // after this call.
    void releaseDebounce() { m_clock.advance(std::chrono::seconds(1)); }

    // Fills the exam list from a reply of the service.
    void loadExams(const char* body)
    {
        // The reply has to be in place before the load starts, as the load sends its request to
        // this service.
        m_service->reply("/getExam", 200, body);
        QFuture<void> done = state<AllTestListProveder>().loadGetExamData();
        // Polling runs the event loop, which the reply needs to arrive. The macro leaves by a
        // plain return, so this helper has to be void, and a failure ends the helper but not the
        // test that called it.
        QTRY_VERIFY(done.isFinished());
    }

    // Pushes a new shell on the shared stack and shows the root at the given size. Callers do not
    // delete the shell: cleanup() pops it and waits until it is gone.
    LayoutScreen* showShell(int width, int height = 720)
    {
        auto* shell = new LayoutScreen(menu(), state<HomeScreenProvider>(), lists());
        m_pages->push(shell);
        m_root->resize(width, height);
        m_root->show();
        // With no animation time the drawer tests need not sit through a slide. The shell is asked
        // first whether it has a drawer at all.
        if (QWidget* drawer = shell->drawer())
            static_cast<Drawer*>(drawer)->setAnimationDuration(0);
        return shell;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The Constant fields are global and hold for the whole run. Of those set here, init()
        // restores only the exam name and id, so a test that changes another one has to put it
        // back itself.
        setUpOnce();
        resetService();
        Constant::studentId = 7;
        Constant::firstName = QStringLiteral("asha");
        Constant::lastName = QStringLiteral("verma");
        Constant::examName = QStringLiteral("CAT");
        Constant::examId = 1;
        // Installed before any shell exists, so that no menu tap is timed by another clock.
        TickSource::install(&m_clock);
        // "SupportScreen" is left out on purpose of this list: pageFollowsTheScreenKey() needs a
        // page name that has no factory behind it.
        for (const char* name : {"Dashboard", "DesktopAnalyzeScreen", "MyPrepDesktopPage", "AllTestScreen",
                                 "DesktopMyAccountPage", "DesktopLectureScreen"}) {
            // The factory runs long after this loop has ended, so it captures its own copy of the
            // name.
            const QString page = QString::fromLatin1(name);
            LayoutPageTable::registerPage(page, [this, page] {
                ++m_pagesBuilt;
                return TestSupport::standInPage(page);
            });
        }
        // Also sets m_pages, which is still null before this call. The navigator takes both
        // pointers and therefore has to come after it.
        m_root = TestSupport::pageStackRoot(m_pages);
        m_appNavigator = new AppNavigator(m_pages, m_root);
    }

    void cleanupTestCase()
    {
        // The widgets go first, while the service and the clock still exist. The clock is
        // uninstalled before m_clock is destroyed along with the test object.
        delete m_root;
        m_service.reset();
        TickSource::install(nullptr);
    }

    void init()
    {
        // A tap in the previous test may have left the debounce running, and the next test's first
        // tap would then switch its page without loading.
        releaseDebounce();
        menu().updateScreenAndClearGroup(QStringLiteral("Home"));
        menu().clearTestType();
        // Undoes the choice of an earlier test; examPickerChangesTheExam(), for one, leaves XAT
        // with id 2. It comes before the load so that the list finds CAT as the current exam.
        Constant::examName = QStringLiteral("CAT");
        Constant::examId = 1;
        // The list marks the session's exam once it has entries.
        loadExams(R"([{"id": 1, "exam_category_name": "CAT"}, {"id": 2, "exam_category_name": "XAT"},
                      {"id": 3, "exam_category_name": "SNAP"}, {"id": 4, "exam_category_name": "NMAT"},
                      {"id": 5, "exam_category_name": "CMAT"}])");
    }

    // The pages a test opened are gone before the next test starts.
    void cleanup()
    {
        // A QPointer turns null when its widget is destroyed, so the list can tell later whether
        // the popped pages are really gone.
        QList<QPointer<QWidget>> popped;
        // The bottom page belongs to the shared root and stays. top() has to be read before pop(),
        // since afterwards it names the page beneath.
        while (m_pages->depth() > 1) {
            popped << m_pages->top();
            m_pages->pop();
        }
        // Destruction may wait for the event loop, hence the polling. If nothing was pushed the
        // list is empty, all_of is true and the check passes at once.
        QTRY_VERIFY(
            std::all_of(popped.cbegin(), popped.cend(), [](const QPointer<QWidget>& page) { return !page; }));
    }

    // The rows sit on both sides of two limits. From 680 to 681 the gap goes from 0 to a hundredth
    // of the width (681 gives 6.81), and from 879 to 880 the top bar gives way to the inline menu.
    void arrangementByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("topBar");
        QTest::addColumn<bool>("inlineMenu");
        QTest::addColumn<qreal>("gap");
        QTest::newRow("680") << 680 << true << false << 0.0;
        QTest::newRow("681") << 681 << true << false << 6.81;
        QTest::newRow("879") << 879 << true << false << 8.79;
        QTest::newRow("880") << 880 << false << true << 8.8;
        QTest::newRow("1280") << 1280 << false << true << 12.8;
    }
    void arrangementByWidth()
    {
        QFETCH(int, width);
        const LayoutScreen::Arrangement arrangement = LayoutScreen::arrangementFor(width);
        QTEST(arrangement.topBar, "topBar");
        QTEST(arrangement.inlineMenu, "inlineMenu");
        QFETCH(qreal, gap);
        // The gap is a computed fraction, so its last digits may differ from the literal. An
        // absolute tolerance also works for the row that expects 0, where a relative one would
        // leave no room.
        QVERIFY(qAbs(arrangement.gap - gap) < 1e-9);
    }

    void pageFollowsTheScreenKey()
    {
        LayoutScreen* shell = showShell(1280);
        QCOMPARE(shell->currentPageName(), QStringLiteral("Dashboard"));
        // Held weakly, because the shell may destroy the page once another key is shown.
        QPointer<QWidget> home = shell->currentPage();
        QVERIFY(home);

        // The key already shown keeps its page.
        const int built = m_pagesBuilt;
        menu().updateScreen(QStringLiteral("Home"));
        QCOMPARE(shell->currentPage(), home.data());
        QCOMPARE(m_pagesBuilt, built);

        menu().updateScreen(QStringLiteral("Analysis"));
        QCOMPARE(shell->currentPageName(), QStringLiteral("DesktopAnalyzeScreen"));
        // If the home page has been destroyed, home.data() is null and this asks for some page; if
        // it still exists, this asks for a different one.
        QVERIFY(shell->currentPage() != home.data());

        // A key without a page, or a page not built yet, leaves the area empty.
        menu().updateScreen(QStringLiteral("Nowhere"));
        QVERIFY(!shell->currentPage());
        // The page table knows a name for this key but has no factory for it, so the name is
        // reported while the area stays empty.
        menu().updateScreen(QStringLiteral("support"));
        QCOMPARE(shell->currentPageName(), QStringLiteral("SupportScreen"));
        QVERIFY(!shell->currentPage());

        // "Test" shows nothing until the menu's Test item chose the catalogue.
        menu().clearTestType();
        menu().updateScreen(QStringLiteral("Test"));
        QVERIFY(!shell->currentPage());
        // No key update follows: the shell has to react to the test type alone, with the key
        // already at "Test".
        menu().testTypeData();
        QCOMPARE(shell->currentPageName(), QStringLiteral("AllTestScreen"));
        QVERIFY(shell->currentPage());
    }

    void shellAtFullWidth()
    {
        LayoutScreen* shell = showShell(1280);
        QVERIFY(QTest::qWaitForWindowExposed(m_root));
        QVERIFY(shell->isMenuInline());
        QVERIFY(!shell->topBar()->isVisible());
        QVERIFY(shell->menu()->isVisible());
        // Home is the current key because init() put the menu there; nothing in this test selects
        // it.
        QVERIFY(shell->menu()->item(QStringLiteral("Home"))->isHighlighted());
        QVERIFY(shot(m_root, QStringLiteral("shell_1280")));
    }

    void narrowShellUsesTheDrawer()
    {
        // 800 lies below the inline limit of 880, so the menu has to live in the drawer and the
        // top bar has to offer the button for it.
        LayoutScreen* shell = showShell(800);
        QVERIFY(QTest::qWaitForWindowExposed(m_root));
        QVERIFY(!shell->isMenuInline());
        QVERIFY(shell->topBar()->isVisible());
        QVERIFY(!shell->drawer()->isOpen());
        QVERIFY(shot(m_root, QStringLiteral("shell_800")));

        QTest::mouseClick(shell->topBar()->findChild<QAbstractButton*>(QStringLiteral("drawerButton")),
                          Qt::LeftButton);
        QVERIFY(shell->drawer()->isOpen());
        QTRY_VERIFY(shell->menu()->isVisible());
        // An x of 0 means the menu stands at the left edge, fully slid in. It is polled because
        // the position may settle only once events have run.
        QTRY_COMPARE(shell->menu()->x(), 0);
        QVERIFY(shot(m_root, QStringLiteral("shell_800_drawer")));

        // A menu tap switches the page and closes the drawer.
        QTest::mouseClick(shell->menu()->item(QStringLiteral("Analysis")), Qt::LeftButton);
        QCOMPARE(menu().currentScreen(), QStringLiteral("Analysis"));
        QVERIFY(!shell->drawer()->isOpen());

        // Widening the window moves the menu into the row; the page stays.
        QPointer<QWidget> page = shell->currentPage();
        // 1000 is above the limit and 879 just below it, so the menu goes into the row and back
        // into the drawer. The same page pointer after both shows that a resize rearranges the
        // shell without rebuilding the page.
        m_root->resize(1000, 720);
        QVERIFY(shell->isMenuInline());
        QVERIFY(!shell->topBar()->isVisible());
        QCOMPARE(shell->currentPage(), page.data());
        m_root->resize(879, 720);
        QVERIFY(!shell->isMenuInline());
        QCOMPARE(shell->currentPage(), page.data());
    }

    // The first tap starts the debounce. As the manual clock stands still, every tap up to
    // releaseDebounce() falls within the same second, however long the waits and screenshots
    // between them take.
    void debouncedTapsSwitchButSkipLoads()
    {
        LayoutScreen* shell = showShell(1280);
        MenueScreen* side = shell->menu();
        AllAnalysisProvider& analysis = state<AllAnalysisProvider>();
        MyPrepsProvider& preps = state<MyPrepsProvider>();

        side->tap(QStringLiteral("Test"));
        QCOMPARE(menu().currentScreen(), QStringLiteral("Test"));
        QCOMPARE(menu().selectedMenu(), std::optional<QString>(QStringLiteral("Test")));
        QVERIFY(!menu().menuReady());
        // The first tap was allowed to load. That load has to be over before counting starts, or
        // its requests would be taken for those of the debounced taps.
        QTRY_VERIFY(!state<AllTestListProveder>().isLoading());
        const std::size_t requestsBefore = m_service->requests().size();
        // Requests log their URL as they start.
        int started = 0;
        // Counting log lines catches a request as it starts, even before the service has received
        // it. The sink refers to the local counter, so the previous sink has to be put back before
        // this function ends.
        const Api::LogSink previousSink = Api::setLogSink([&](const QByteArray& line) {
            if (line.startsWith("url: "))
                ++started;
        });

        // Within the second: the pages switch, their loads do not start.
        side->tap(QStringLiteral("Analysis"));
        QCOMPARE(menu().currentScreen(), QStringLiteral("Analysis"));
        QVERIFY(!analysis.loading());
        QVERIFY(side->item(QStringLiteral("Analysis"))->isHighlighted());
        // The group stays selected and highlighted beside the page.
        QCOMPARE(menu().selectedMenu(), std::optional<QString>(QStringLiteral("Test")));
        QVERIFY(side->item(QStringLiteral("Test"))->isHighlighted());
        side->tap(QStringLiteral("My Prep"));
        QCOMPARE(menu().currentScreen(), QStringLiteral("MyPrepDesktop"));
        QVERIFY(!preps.myPrepLoading());
        // Home behaves differently from the two taps before it: while the menu is not ready the
        // tap is dropped entirely, and the screen stays on My Prep.
        side->tap(QStringLiteral("Home"));
        QCOMPARE(menu().currentScreen(), QStringLiteral("MyPrepDesktop"));
        Api::setLogSink(previousSink);
        QCOMPARE(started, 0);
        QVERIFY(shot(m_root, QStringLiteral("shell_group_highlight")));

        // A second later the menu is ready and the same tap loads.
        releaseDebounce();
        QVERIFY(menu().menuReady());
        side->tap(QStringLiteral("Analysis"));
        // Read directly after the tap, with no event loop in between: the provider has to report
        // loading from the moment the tap returns.
        QVERIFY(analysis.loading());
        // The tap that loads also clears the group, which the debounced tap on the same item had
        // left selected.
        QVERIFY(!menu().selectedMenu().has_value());
        QVERIFY(!side->item(QStringLiteral("Test"))->isHighlighted());
        // The request reaches the service only after events have run, so back() may be read once
        // the count has grown past the earlier one.
        QTRY_VERIFY(m_service->requests().size() > requestsBefore);
        QCOMPARE(m_service->requests().back().path, std::string("/analysis_new"));
        // Lets the load finish here, so that its reply does not arrive during a later test.
        QTRY_VERIFY(!analysis.loading());
    }

    // The three looks vary independently. With the group "Test" selected and "SingleTestAnalyze"
    // on screen, the Test item is highlighted and pure white but not bold; Learn under its group
    // is highlighted and bold but not pure white.
    void itemLooks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("pureWhite");
        QTest::newRow("Home current") << "Home"
                                      << ""
                                      << "Home" << true << true << true;
        QTest::newRow("Home other") << "Analysis"
                                    << ""
                                    << "Home" << false << false << false;
        QTest::newRow("Learn by group") << "Notes"
                                        << "NewLecture"
                                        << "Learn" << true << true << false;
        QTest::newRow("Test by group") << "SingleTestAnalyze"
                                       << "Test"
                                       << "Test" << true << false << true;
        QTest::newRow("Test current") << "Test"
                                      << "Test"
                                      << "Test" << true << true << true;
        QTest::newRow("My Prep current") << "MyPrepDesktop"
                                         << ""
                                         << "My Prep" << true << true << true;
    }
    void itemLooks()
    {
        QFETCH(QString, key);
        QFETCH(QString, group);
        QFETCH(QString, item);
        // The menu is built straight on the two states without a shell, so the looks depend on
        // nothing but key and group.
        MenueScreen side(menu(), lists());
        // select() takes the label of an item, not the group it stores: "Learn" gives the group
        // "NewLecture". The check after it confirms this mapping before any look is judged.
        if (group.isEmpty())
            menu().updateScreenAndClearGroup(key);
        else
            menu().select(group == QLatin1String("Test") ? QStringLiteral("Test") : QStringLiteral("Learn"));
        QCOMPARE(menu().selectedMenu().value_or(QString()), group);
        // Comes after select() so that the row's key is the one in force; the group chosen above
        // has to survive it, as the "by group" rows expect.
        menu().updateScreen(key);
        MenuItemButton* button = side.item(item);
        QTEST(button->isHighlighted(), "highlighted");
        QTEST(button->isBold(), "bold");
        QTEST(button->isPureWhite(), "pureWhite");
    }

    // On the mobile form Esc goes back from a pushed page that does not take
    // the key itself; the shells and the desktop form stay.
    void escapeGoesBackOnMobilePages()
    {
        // Both factories return the same plain widget. The different answer to Esc can thus come
        // only from the name a page was pushed under.
        AppNavigator::registerPage(QStringLiteral("EscProbe"), [](const QVariantMap&) { return new QWidget; });
        AppNavigator::registerPage(QStringLiteral("MyBottomBarPage"),
                                   [](const QVariantMap&) { return new QWidget; });
        m_root->resize(400, 820);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root));
        // Depths are compared with this starting value. Two pushes give +2 and Esc gives +1; the
        // second probe and the instructions each go up to +2 and back to +1; then Esc on the shell
        // changes nothing.
        const int depth = m_pages->depth();
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        m_appNavigator->push(QStringLiteral("MyBottomBarPage"));
        m_appNavigator->push(QStringLiteral("EscProbe"));
        QCOMPARE(m_pages->depth(), depth + 2);
        QTest::keyClick(m_pages->top(), Qt::Key_Escape);
        QCOMPARE(m_pages->depth(), depth + 1);
        // The widget in focus goes away (a Retry gives way to the list it
        // loaded): the key then goes to the window, and still goes back.
        m_appNavigator->push(QStringLiteral("EscProbe"));
        // Qt reports a focus widget only for the active window, so without this the button's focus
        // could not be confirmed.
        QApplication::setActiveWindow(m_root);
        QVERIFY(QTest::qWaitForWindowActive(m_root));
        auto* retry = new QPushButton(QStringLiteral("Retry"), m_pages->top());
        retry->show();
        retry->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), retry);
        delete retry;
        QCOMPARE(QApplication::focusWidget(), nullptr);
        // With a null widget QTest sends the key wherever the keyboard focus is, which is the
        // window now that the button has been deleted.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QCOMPARE(m_pages->depth(), depth + 1);
        // The instructions before a test are left as by their back arrow.
        AppNavigator::registerPage(QStringLiteral("InstructionScreen"),
                                   [](const QVariantMap&) { return new QWidget; });
        m_appNavigator->push(QStringLiteral("InstructionScreen"));
        QTest::keyClick(m_pages->top(), Qt::Key_Escape);
        QCOMPARE(m_pages->depth(), depth + 1);
        // The mobile shell is not left by going back.
        QTest::keyClick(m_pages->top(), Qt::Key_Escape);
        QCOMPARE(m_pages->depth(), depth + 1);
        // Nor is a desktop page.
        Constant::platformName = QStringLiteral("Windows");
        // Platform and width keep these values afterwards, since init() does not touch them; the
        // tests that follow run on the desktop form.
        Constant::screenWidth = 1280;
        m_appNavigator->push(QStringLiteral("EscProbe"));
        QTest::keyClick(m_pages->top(), Qt::Key_Escape);
        QCOMPARE(m_pages->depth(), depth + 2);
        // Takes off the desktop probe and then the mobile shell, which returns the stack to its
        // starting depth.
        m_pages->pop();
        m_pages->pop();
    }

    void examPickerChangesTheExam()
    {
        LayoutScreen* shell = showShell(1280);
        QVERIFY(QTest::qWaitForWindowExposed(m_root));
        // Selects a group first, so that the check at the end can show that changing the exam
        // takes its highlight away.
        shell->menu()->tap(QStringLiteral("Test"));
        QVERIFY(shell->menu()->item(QStringLiteral("Test"))->isHighlighted());
        shell->menu()->openExamPicker();
        // openExamPicker() returns while the dialog is still open, so the test can pick it up as
        // the active modal widget.
        auto* picker = qobject_cast<SelectExamDialog*>(QApplication::activeModalWidget());
        QVERIFY(picker);
        QVERIFY(picker->isDismissible());
        QCOMPARE(picker->rowCount(), 5);
        QVERIFY(picker->row(0)->isMarked());
        QVERIFY(!picker->row(1)->isMarked());
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        QVERIFY(shot(picker, QStringLiteral("exam_picker")));

        QPointer<SelectExamDialog> watch = picker;
        // Row 1 is the second entry of the list from init(), XAT with id 2. Name and id both have
        // to come from that row and reach the session as well as the list state.
        picker->choose(1);
        QCOMPARE(Constant::examName, QStringLiteral("XAT"));
        QCOMPARE(Constant::examId, std::optional<int>(2));
        QCOMPARE(state<AllTestListProveder>().menuExamName(), std::optional<QString>(QStringLiteral("XAT")));
        QCOMPARE(state<AllTestListProveder>().selectedExamName(), std::optional<QString>(QStringLiteral("XAT")));
        QVERIFY(shell->menu()->examSelector()->isVisible());
        // Home is the one highlighted item once the exam changed.
        for (const char* label : {"Home", "Learn", "Test", "Analysis", "My Prep"})
            QCOMPARE(shell->menu()->item(QString::fromLatin1(label))->isHighlighted(),
                     label == QByteArray("Home"));
        // The watch pointer replaces picker from here on, as the dialog deletes itself after a
        // choice.
        QTRY_VERIFY(!watch);
    }

    void chooserFollowsTheList()
    {
        // Replaces the five exams from init() with a valid but empty list, so the chooser opens
        // with no rows.
        loadExams("[]");
        auto* chooser = new SelectExamDialog(lists(), m_root, SelectExamDialog::Mode::Chooser, false);
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<SelectExamDialog> watch = chooser;
        m_root->resize(1280, 720);
        m_root->show();
        chooser->open();
        QCOMPARE(chooser->rowCount(), 0);

        // Set before the second load, so that the mark has to land on row 1 and cannot be a
        // default on the first row.
        Constant::examName = QStringLiteral("XAT");
        // The chooser is already open: it has to take the new rows from the state without being
        // opened again.
        loadExams(R"([{"id": 1, "exam_category_name": "CAT"}, {"id": 2, "exam_category_name": "XAT"}])");
        QCOMPARE(chooser->rowCount(), 2);
        QVERIFY(chooser->row(1)->isMarked());
        QVERIFY(QTest::qWaitForWindowExposed(chooser));
        QVERIFY(shot(chooser, QStringLiteral("exam_chooser")));

        // The home pages' chooser ignores Esc and clicks beside it.
        QTest::keyClick(chooser, Qt::Key_Escape);
        // The point is near the corner of the dialog widget, outside the card that holds the rows.
        QTest::mouseClick(chooser, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(watch && watch->isVisible());

        // A double tap chooses once.
        chooser->choose(0);
        // The pointer is still valid here, because a widget with WA_DeleteOnClose is deleted later
        // from the event loop. If the second call counted, the exam would be XAT.
        chooser->choose(1);
        QCOMPARE(Constant::examName, QStringLiteral("CAT"));
        QTRY_VERIFY(!watch);
    }

    // The faults cover both transport and content. The last row is valid JSON with status 200
    // whose entries each lack an id or a usable name, and it has to count as a failure too.
    void chooserRetriesAFailedList_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("refused") << "drop";
        QTest::newRow("truncated") << "truncate";
        QTest::newRow("500") << "500";
        QTest::newRow("invalid JSON") << "json";
        QTest::newRow("no row with an id and a name") << "unusable";
    }
    void chooserRetriesAFailedList()
    {
        QFETCH(QString, fault);
        const std::string exams =
            R"([{"id": 1, "exam_category_name": "CAT"}, {"id": 2, "exam_category_name": "XAT"}])";
        // The "json" row is handled by the final else, so a new fault without a branch of its own
        // would silently test broken JSON.
        if (fault == "drop")
            m_service->drop("/getExam");
        else if (fault == "truncate")
            m_service->truncate("/getExam", 200, exams, 20);
        else if (fault == "500")
            m_service->reply("/getExam", 500, "Internal Server Error");
        else if (fault == "unusable")
            m_service->reply("/getExam", 200, R"([{}, {"id": null, "exam_category_name": null},
                {"exam_category_name": "CAT"}, {"id": 3}, {"id": 4, "exam_category_name": " "}])");
        else
            m_service->reply("/getExam", 200, "[{\"id\": 1,");
        QFuture<void> failed = state<AllTestListProveder>().loadGetExamData();
        QTRY_VERIFY(failed.isFinished());
        QVERIFY(state<AllTestListProveder>().examListFailed());
        // init() had loaded five exams, so an empty list shows that a failed load does not leave
        // the old entries behind.
        QVERIFY(lists().examList().isEmpty());
        // Session value and stored preference are both noted, to be compared after a choice is
        // attempted on the empty chooser.
        const std::optional<int> examBefore = Constant::examId;
        const auto storedBefore = StateRegistry::instance().preferences().getInt(QStringLiteral("exam_id"));

        m_root->resize(1280, 720);
        m_root->show();
        // Made after the load has failed, so the dialog has to read the failure from the state as
        // it opens and cannot rely on a change signal.
        auto* chooser = new SelectExamDialog(lists(), m_root, SelectExamDialog::Mode::Chooser, false);
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<SelectExamDialog> watch = chooser;
        chooser->open();
        QVERIFY(QTest::qWaitForWindowExposed(chooser));
        QVERIFY(chooser->showsLoadFailure());
        auto* text = chooser->findChild<QLabel*>(QStringLiteral("examListFailure"));
        QVERIFY(text && text->isVisible());
        QCOMPARE(text->text(), SelectExamDialog::loadFailureText());
        QCOMPARE(chooser->rowCount(), 0);
        if (fault == "drop")
            QVERIFY(shot(chooser, QStringLiteral("exam_chooser_failed")));
        // Nothing to choose, so nothing is stored.
        chooser->choose(0);
        QCOMPARE(Constant::examId, examBefore);
        QCOMPARE(StateRegistry::instance().preferences().getInt(QStringLiteral("exam_id")), storedBefore);
        // Still the chooser that cannot be dismissed.
        QTest::keyClick(chooser, Qt::Key_Escape);
        QVERIFY(watch && watch->isVisible());

        // Earlier loads, the one in init() among them, have already asked for the list. Only the
        // difference tells that one click on Retry sends exactly one request.
        const std::size_t asked = m_service->requestsTo("/getExam").size();
        // The good reply has to replace the fault before the click, since the click starts the
        // request.
        m_service->reply("/getExam", 200, exams);
        auto* retry = chooser->findChild<QAbstractButton*>(QStringLiteral("examListRetry"));
        QVERIFY(retry && retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(chooser->rowCount(), 2);
        QCOMPARE(m_service->requestsTo("/getExam").size(), asked + 1);
        QVERIFY(!chooser->showsLoadFailure());
        QVERIFY(!state<AllTestListProveder>().examListFailed());
        chooser->choose(0);
        QTRY_VERIFY(!watch);
    }

    void dismissiblePickerClosesOnEscAndOutside_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("click beside the card") << false;
    }
    void dismissiblePickerClosesOnEscAndOutside()
    {
        QFETCH(bool, escape);
        m_root->resize(1280, 720);
        m_root->show();
        // The last argument makes the dialog dismissible; the chooser tests pass false there and
        // expect Esc and the same click to do nothing.
        auto* picker = new SelectExamDialog(lists(), m_root, SelectExamDialog::Mode::Picker, true);
        picker->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<SelectExamDialog> watch = picker;
        picker->open();
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        if (escape)
            QTest::keyClick(picker, Qt::Key_Escape);
        else
            QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!watch);
        // Closing the dialog must not choose anything, so the exam is still the one init() set.
        QCOMPARE(Constant::examName, QStringLiteral("CAT"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it.
QTEST_MAIN(ShellUiTest)
#include "tst_shell_ui.moc"
