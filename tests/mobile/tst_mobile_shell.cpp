#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "CardDialog.h"
#include "Constant.h"
#include "Dialogs/ExitAppDialog.h"
#include "MessageBar.h"
#include "PageNavigator.h"
#include "PageStackRoot.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/LectureProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Screens/MobileTabPages.h"
#include "Screens/MyBottomBarPage.h"
#include "SignedInFixture.h"
#include "StartedRequests.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "Wiring/AppStates.h"

class MobileShellTest : public SignedInFixture
{
    Q_OBJECT
private:
    QWidget* m_root = nullptr;
    PageNavigator* m_pages = nullptr;
    // Counts runs of the page factories over the whole run and is not set back between tests. As
    // long as it equals kCount, no tab page was built a second time, however many shells came and
    // went.
    int m_pagesBuilt = 0;
    // The exit handler writes here in place of ending the process. The test that confirms an exit
    // empties the list again, as the same test first checks that answering No leaves it empty.
    QList<int> m_exitCodes;
    std::unique_ptr<StartedRequests> m_started; // the requests of the current test, as they start

    // Pushes a new shell opened on the tab index and waits up to two seconds until it shows. A
    // shell that stays hidden gives a warning, not a failure: QVERIFY holds a bare return, which a
    // function with a return value cannot use.
    MyBottomBarPage* openShell(int index)
    {
        auto* shell = new MyBottomBarPage(state<LectureProveder>(), state<AllTestListProveder>(),
                                          state<AllAnalysisProvider>(), state<MyPrepsProvider>(), index);
        m_pages->push(shell);
        if (!QTest::qWaitFor([shell] { return shell->isVisible(); }, 2000))
            qWarning("the mobile shell did not show");
        return shell;
    }

    void closeShells()
    {
        while (m_pages->count() > 1)
            m_pages->pop();
    }

    // The paths of the requests sent since the last call, sorted (each runs
    // on a connection of its own, so the wire order is not fixed). A tap
    // starts its loads at once, so every request started so far is all there is.
    QStringList sentPaths(int expected)
    {
        // Waits for the larger of the two numbers. With two paths expected and three loads started
        // it waits for three, so the surplus path ends up in the result and fails the caller's
        // comparison. With one started of two expected, the wait runs out after three seconds and
        // the warning names the numbers.
        const int started = std::max(expected, m_started->count());
        if (!QTest::qWaitFor([&] { return static_cast<int>(m_service->requests().size()) >= started; }, 3000))
            qWarning() << "only" << m_service->requests().size() << "of" << started << "requests arrived";
        m_started->clear();
        QStringList paths;
        for (const devserver::Request& request : m_service->requests())
            paths << QString::fromStdString(request.path);
        m_service->clearRequests();
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // Gives the value of the first field with that name. The marker for a missing one tells a
    // field that was not sent from a field sent empty.
    static QString field(const devserver::Request& request, const std::string& name)
    {
        for (const auto& [key, value] : request.fields)
            if (key == name)
                return QString::fromStdString(value);
        return QStringLiteral("<absent>");
    }

    // Joins the loading flags of the four providers a shell is given. cleanup() relies on it, so a
    // load newly started by a tab needs its flag here, or it would run on into the next test.
    static bool loadsIdle()
    {
        const LectureProveder& lectures = state<LectureProveder>();
        const MyPrepsProvider& prep = state<MyPrepsProvider>();
        return !lectures.live().todayLoading() && !lectures.live().upcomingLoading() &&
               !lectures.progressLoading() && !lectures.counsellingLoading() &&
               !state<AllTestListProveder>().isLoading() && !state<AllAnalysisProvider>().loading() &&
               !prep.myPrepLoading() && !prep.sectionsLoading();
    }

    // The callers expect one text, that of the chosen tab: an item that is not chosen has no label
    // widget at all, as hidden ones would be found here too.
    static QStringList labels(MyBottomBarPage* shell)
    {
        QStringList shown;
        for (QLabel* label : shell->tabBar()->findChildren<QLabel*>(QStringLiteral("label")))
            shown << label->text();
        return shown;
    }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        resetService();
        Constant::studentId = 7;
        Constant::examId = 3;
        for (int i = 0; i < MobileTabPages::kCount; ++i) {
            const QString name = MobileTabPages::pageName(i);
            MobileTabPages::registerPage(name, [this, name] {
                ++m_pagesBuilt;
                return TestSupport::standInPage(name);
            });
        }
        ExitAppDialog::setExitHandler([this](int code) { m_exitCodes << code; });
        m_root = TestSupport::pageStackRoot(m_pages);
        m_root->resize(400, 820);
        m_root->show();
    }

    void cleanupTestCase()
    {
        closeShells();
        delete m_root;
        m_service.reset();
    }

    void init() { m_started = std::make_unique<StartedRequests>(); }

    void cleanup()
    {
        // The tabs' loads end before the next test starts.
        QTRY_VERIFY(loadsIdle());
        m_started.reset();
        closeShells();
        m_service->clearRequests();
    }

    void opensOnTheOpenersTabWithoutLoading()
    {
        MyBottomBarPage* shell = openShell(2);
        QCOMPARE(shell->selectedIndex(), 2);
        QCOMPARE(shell->shownPage()->objectName(), QStringLiteral("MobileAllTestScreen"));
        QVERIFY(shell->shownPage()->isVisible());
        QCOMPARE(labels(shell), QStringList{"Test"});
        // The first shell makes the pages of all the tabs at once, not as they are tapped. The
        // number still holds if shells were opened earlier, since later shells reuse the pages.
        QCOMPARE(m_pagesBuilt, MobileTabPages::kCount);
        QVERIFY(TestSupport::saveScreenshot(m_root, QStringLiteral("mobile_shell_test_tab")).size() > 0);
        // Opening on a tab loads nothing, unlike a tap on it. Two counts say so: the first sees a
        // request that has started but not arrived, the second one that has reached the service.
        QCOMPARE(m_started->count(), 0);
        QCOMPARE(m_service->requests().size(), std::size_t(0));
    }

    // A tap on an item, or Enter or Space on the item in focus (Tab reaches
    // the bar; the focus stays on the chosen item as the bar redraws).
    void tapLoadsTheTab_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("key"); // 0: a click
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("page");
        // The paths stand in alphabetical order because sentPaths() sorts what it returns. The
        // whole list is compared, so a request too many fails a row just as a missing one does.
        QTest::newRow("Home") << 2 << 0 << 0 << QStringList{"/demo_lectures", "/upcoming_lectures"} << "Home"
                              << "Home";
        QTest::newRow("Learn") << 0 << 1 << 0 << QStringList{"/exam_sections", "/upcoming_lectures"} << "Learn"
                               << "LectureHomePage";
        QTest::newRow("Test") << 0 << 2 << 0 << QStringList{"/section-tests"} << "Test"
                              << "MobileAllTestScreen";
        QTest::newRow("Test, Return") << 0 << 2 << int(Qt::Key_Return) << QStringList{"/section-tests"} << "Test"
                                      << "MobileAllTestScreen";
        // Start and tab are the same: a tap on the tab already shown loads it again.
        QTest::newRow("Analyse again") << 3 << 3 << 0 << QStringList{"/analysis_new"} << "Analyse"
                                       << "AnalyzeScreen";
        QTest::newRow("My Prep") << 0 << 4 << 0 << QStringList{"/counsellings", "/exam_sections", "/my_prep"}
                                 << "My Prep"
                                 << "MyPrepMobile";
        QTest::newRow("Home, Space") << 2 << 0 << int(Qt::Key_Space)
                                     << QStringList{"/demo_lectures", "/upcoming_lectures"} << "Home"
                                     << "Home";
    }

    void tapLoadsTheTab()
    {
        QFETCH(int, start);
        QFETCH(int, tab);
        QFETCH(int, key);
        QFETCH(QStringList, paths);
        QFETCH(QString, label);
        QFETCH(QString, page);
        MyBottomBarPage* shell = openShell(start);
        const QString name = QStringLiteral("tab%1").arg(tab);
        QWidget* item = shell->tabBar()->findChild<QWidget*>(name);
        if (key == 0) {
            QTest::mouseClick(item, Qt::LeftButton);
        } else {
            // Key presses need a focus widget, and QApplication names one only while a window of
            // the application is active.
            m_root->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_root));
            item->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), item);
            QTest::keyClick(item, Qt::Key(key));
        }
        QCOMPARE(shell->selectedIndex(), tab);
        QCOMPARE(shell->shownPage()->objectName(), page);
        QCOMPARE(labels(shell), QStringList{label});
        // Looked up by name again, because the bar redraws on a choice and the item found before
        // the key press may be gone.
        if (key != 0)
            QCOMPARE(QApplication::focusWidget(), shell->tabBar()->findChild<QWidget*>(name));
        // Today's and the upcoming lectures share a path: which list loads tells them apart.
        if (tab == 0)
            QVERIFY(state<LectureProveder>().live().todayLoading());
        // Both flags are read before sentPaths() waits for the service, since a load may have
        // ended by then and dropped its flag.
        if (tab == 1)
            QVERIFY(state<LectureProveder>().live().upcomingLoading());
        QCOMPARE(sentPaths(paths.size()), paths);
    }

    void loadsCarryTheirArguments()
    {
        MyBottomBarPage* shell = openShell(0);
        shell->onItemTapped(2);
        QTRY_COMPARE(m_service->requests().size(), std::size_t(1));
        const devserver::Request tests = m_service->requests().front();
        QCOMPARE(field(tests, "type"), QStringLiteral("5"));
        QCOMPARE(field(tests, "category_id"), QStringLiteral("3"));
        QCOMPARE(field(tests, "section"), QStringLiteral("<absent>"));
        QCOMPARE(state<AllTestListProveder>().listTitle(), QStringLiteral("Full Mocks"));
        m_service->clearRequests();

        shell->onItemTapped(3);
        QTRY_COMPARE(m_service->requests().size(), std::size_t(1));
        const devserver::Request analysis = m_service->requests().front();
        // Section 0 and exam 0: all sections of all exams.
        QCOMPARE(field(analysis, "section_id"), QStringLiteral("<absent>"));
        QCOMPARE(field(analysis, "exam_id"), QStringLiteral("<absent>"));
    }

    void backStepsOneTabAndReloadsIt_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("from Analyse") << 3 << QStringList{"/section-tests"};
        QTest::newRow("from Learn") << 1 << QStringList{"/demo_lectures", "/upcoming_lectures"};
    }

    void backStepsOneTabAndReloadsIt()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, paths);
        MyBottomBarPage* shell = openShell(tab);
        const int pagesOpen = m_pages->count();
        QTest::keyClick(shell, Qt::Key_Escape);
        // Back moves one index down, from 3 to 2 or from 1 to 0, and loads that tab as a tap
        // would. The shell uses up the key, so the number of pages on the stack stays the same.
        QCOMPARE(shell->selectedIndex(), tab - 1);
        QCOMPARE(sentPaths(paths.size()), paths);
        QCOMPARE(m_pages->count(), pagesOpen);
    }

    void backOnHomeAsksBeforeLeaving()
    {
        MyBottomBarPage* shell = openShell(0);
        QTest::keyClick(shell, Qt::Key_Escape);
        auto* dialog = m_root->findChild<CardDialog*>(QStringLiteral("exitPopup"));
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel*>() != nullptr);
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        QCOMPARE(texts, (QStringList{"Exit App", "Do you want to exit an App?"}));
        QVERIFY(TestSupport::saveScreenshot(m_root, QStringLiteral("mobile_shell_exit")).size() > 0);

        QPointer<CardDialog> first = dialog;
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("exitNo")), Qt::LeftButton);
        QTRY_VERIFY(!first);
        QVERIFY(m_exitCodes.isEmpty());
        QCOMPARE(shell->selectedIndex(), 0);
        QCOMPARE(m_pages->top(), shell);

        dialog = shell->showExitPopup();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("exitYes")), Qt::LeftButton);
        QCOMPARE(m_exitCodes, QList<int>{0});
        m_exitCodes.clear();
        QCOMPARE(m_started->count(), 0);
        QCOMPARE(m_service->requests().size(), std::size_t(0));
    }

    // Back from a page opened over the shell (a review opened by "Review
    // test"), the control that opened it has the focus again, not the shell
    // or its bar; and Tab never stops on the shell itself, which no ring shows.
    void backGivesTheFocusToTheOpener()
    {
        m_root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_root));
        MyBottomBarPage* shell = openShell(2);
        auto* opener = new QPushButton(QStringLiteral("Review test"), shell->shownPage());
        opener->show();
        opener->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), opener);
        for (int i = 0; i < MobileTabPages::kCount + 2; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != shell);
        }
        opener->setFocus(Qt::TabFocusReason);
        auto* review = new QWidget;
        new QPushButton(QStringLiteral("Back"), review);
        m_pages->push(review);
        // The focus must have left the opener before the pop. Without this wait the last
        // comparison could hold simply because the focus had not moved yet.
        QTRY_VERIFY(review->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == review);
        m_pages->pop();
        QTRY_COMPARE(QApplication::focusWidget(), opener);
    }

    // A message of three lines stands on top of the tab bar for its time,
    // never over the tabs: shown with the shell up, shown just before the
    // shell comes (the sign-in's message), and shown on a dialog over the
    // shell; back at the bottom of the window once the shell goes.
    void messageBarKeepsTheTabsClear_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("shell up") << "shell";
        QTest::newRow("shell after the message") << "message";
        QTest::newRow("dialog over the shell") << "dialog";
    }

    void messageBarKeepsTheTabsClear()
    {
        QFETCH(QString, order);
        const QString text =
            QStringLiteral("The lectures could not be loaded because the service sent a reply the "
                           "app cannot read. Please check your connection and try again in a "
                           "little while, or write to us if it keeps happening.");
        const auto onScreen = [](QWidget* widget) { return QRect(widget->mapToGlobal(QPoint()), widget->size()); };
        MessageBar bar(m_root);
        // In the order "message" the shell stays null here and is opened after bar.show(); in the
        // other two it is up first, and "dialog" adds the exit popup, which then becomes the bar's
        // parent.
        MyBottomBarPage* shell = order != QLatin1String("message") ? openShell(0) : nullptr;
        QPointer<CardDialog> dialog = order == QLatin1String("dialog") ? shell->showExitPopup() : nullptr;
        if (dialog)
            QTRY_VERIFY(dialog->isVisible());
        bar.show(text);
        if (!shell)
            shell = openShell(0);
        QWidget* tabs = shell->tabBar();
        QVERIFY(bar.barWidget());
        QCOMPARE(bar.barWidget()->parentWidget(), dialog ? static_cast<QWidget*>(dialog) : m_root);
        auto* label = bar.barWidget()->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text().count(QLatin1Char('\n')), MessageBar::kMaxLines - 1); // a bar of three lines
        // QRect::bottom() is the last row inside the rectangle. With the tabs starting at row 760,
        // a bar that touches them without covering them ends at 759.
        QTRY_COMPARE(onScreen(bar.barWidget()).bottom(), onScreen(tabs).top() - 1);
        QCOMPARE(onScreen(tabs).bottom(), onScreen(m_root).bottom());
        QCOMPARE(bar.barWidget()->width(), m_root->width());
        TestSupport::saveScreenshot(m_root, QStringLiteral("mobile_message_above_tabs_") + order);
        // Every tab still shows whole below the bar, and a tap reaches it.
        for (int i = 0; i < MobileTabPages::kCount; ++i) {
            auto* item = tabs->findChild<QWidget*>(QStringLiteral("tab%1").arg(i));
            QVERIFY(item);
            QVERIFY(!onScreen(bar.barWidget()).intersects(onScreen(item)));
        }
        if (dialog) {
            // The dialog closes: the bar goes back onto the window, still on top of the tabs.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("exitNo")), Qt::LeftButton);
            QTRY_VERIFY(!dialog);
            QTRY_COMPARE(bar.barWidget()->parentWidget(), m_root);
            QTRY_COMPARE(onScreen(bar.barWidget()).bottom(), onScreen(tabs).top() - 1);
        }
        closeShells();
        // Without a shell the bar drops to the window's edge: in a window 820 high its last row is
        // 819.
        QTRY_COMPARE(bar.barWidget()->geometry().bottom(), m_root->height() - 1);
        bar.clear();
    }

    void stackedShellsShareTheirPages()
    {
        MyBottomBarPage* lower = openShell(2);
        QWidget* testPage = lower->shownPage();
        MyBottomBarPage* upper = openShell(2);
        // The second shell shows the very page widget the first one had, so a page moves to the
        // shell on top and must go back when that shell is popped.
        QCOMPARE(upper->shownPage(), testPage);
        QVERIFY(testPage->isVisible());
        upper->onItemTapped(4);
        QTRY_VERIFY(loadsIdle());

        m_pages->pop(); // the upper shell goes; the pages stay
        QTRY_VERIFY(lower->isVisible());
        QCOMPARE(lower->shownPage(), testPage);
        QVERIFY(testPage->isVisible());
        QCOMPARE(m_pagesBuilt, MobileTabPages::kCount);
    }
};

QTEST_MAIN(MobileShellTest)
#include "tst_mobile_shell.moc"
