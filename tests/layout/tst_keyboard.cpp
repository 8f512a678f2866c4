// Every road from the keyboard alone, on both forms: the exam chooser, the
// dialogs and panels that Esc closes (the focus goes back to the control
// that opened them, with the ring on it), the shell's drawer and the side
// menu's items.
#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>

#include "../exam/ExamFixture.h"
#include "AppRoutes.h"
#include "DesktopScreen/DeskTopView/DesktopMyAccountPage.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/MenueScreen.h"
#include "Dialogs/DeleteAccountDialog.h"
#include "Drawer.h"
#include "Kit/FocusRing.h"
#include "Navigation/AppNavigator.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/MenueProveder.h"
#include "Provider/OrderListProvider.h"
#include "Screens/MyAccountPage.h"
#include "Screens/QuestionArea.h"
#include "Screens/StartExamScreen.h"
#include "Screens/TestQuestions.h"
#include "TestSupport.h"
#include "Widgets/AccountPageKit.h"
#include "Widgets/SelectExamDialog.h"

namespace {

QWidget* focused()
{
    return QApplication::focusWidget();
}

// The control the focus ring is drawn around, once the ring stands there.
QWidget* ringed()
{
    QWidget* target = StateRegistry::instance().focusRing()->target();
    if (!target)
        return nullptr;
    const QWidget* ring = target->window()->findChild<QWidget*>(QStringLiteral("focusRing"));
    const QRect around(target->mapTo(target->window(), QPoint(0, 0)), target->size());
    return ring && ring->isVisible() && ring->geometry().contains(around & target->window()->rect()) ? target
                                                                                                     : nullptr;
}

bool within(const QWidget* overlay, const QWidget* widget)
{
    return widget && (widget == overlay || overlay->isAncestorOf(widget));
}

const char* kExams = R"([{"id": 1, "exam_category_name": "CAT"}, {"id": 2, "exam_category_name": "XAT"},
                         {"id": 3, "exam_category_name": "SNAP"}])";

} // namespace

class KeyboardTest : public ExamFixture
{
    Q_OBJECT

private:
    void useForm(bool desktop)
    {
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        Constant::screenWidth = desktop ? 1280 : 400;
    }

    // A window of the given size holding page, shown and active.
    bool showActive(QWidget* page, QSize size)
    {
        m_window = new QWidget;
        m_window->resize(size);
        page->setParent(m_window);
        page->setGeometry(QRect(QPoint(0, 0), size));
        m_window->show();
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window);
    }

    // Puts the focus on control as a Tab would, so the ring shows there.
    static bool tabTo(QWidget* control)
    {
        control->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(control, Qt::Key_Tab);
        QTest::keyClick(focused(), Qt::Key_Backtab);
        return QTest::qWaitFor([control] { return focused() == control && ringed() == control; });
    }

    void releaseDebounce() { m_ticks->advance(std::chrono::seconds(1)); }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        registerAppRoutes();
        // The shell's pages stand in: this suite is about the keys, not the pages.
        for (const char* name : {"Dashboard", "DesktopAnalyzeScreen", "MyPrepDesktopPage", "AllTestScreen",
                                 "DesktopMyAccountPage", "DesktopLectureScreen"}) {
            const QString page = QString::fromLatin1(name);
            LayoutPageTable::registerPage(page, [page] { return TestSupport::standInPage(page); });
        }
        // Dialogs open and close for real.
        m_appNavigator = new AppNavigator(nullptr, this);
        FocusRing::install();
    }
    void init()
    {
        setUpEach();
        useForm(true);
        Constant::firstName = QStringLiteral("Asha");
        Constant::examName = QStringLiteral("CAT");
        m_service->reply("/getExam", 200, kExams);
        QVERIFY(waitFor(state<AllTestListProveder>().loadGetExamData()));
    }
    void cleanup()
    {
        releaseDebounce(); // the menu's debounce ends on this test's clock
        tearDownEach();
    }

    // The first exam chooser: the arrows move, Enter or Space chooses, Esc
    // does not dismiss it.
    void chooserWorksFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("key");
        QTest::newRow("desktop 1280x720, Return") << true << QSize(1280, 720) << int(Qt::Key_Return);
        QTest::newRow("desktop 800x600, Space") << true << QSize(800, 600) << int(Qt::Key_Space);
        QTest::newRow("desktop 800x600, keypad Enter") << true << QSize(800, 600) << int(Qt::Key_Enter);
        QTest::newRow("mobile, Return") << false << QSize(400, 820) << int(Qt::Key_Return);
        QTest::newRow("mobile, Space") << false << QSize(400, 820) << int(Qt::Key_Space);
    }
    void chooserWorksFromTheKeyboard()
    {
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        QFETCH(int, key);
        useForm(desktop);
        Constant::examName.clear();
        Constant::examId = 0;
        QVERIFY(waitFor(state<AllTestListProveder>().loadGetExamData()));
        auto* page = new QWidget;
        auto* opener = new QPushButton(QStringLiteral("Sign in"), page);
        new QPushButton(QStringLiteral("Create Account"), page);
        QVERIFY(showActive(page, size));
        QVERIFY(tabTo(opener));

        auto* chooser = new SelectExamDialog(lists(), m_window, SelectExamDialog::Mode::Chooser, false);
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<SelectExamDialog> watch = chooser;
        chooser->open();
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        QTRY_COMPARE(focused(), chooser->row(0));
        QTest::keyClick(focused(), Qt::Key_Down);
        QTest::keyClick(focused(), Qt::Key_Down);
        QTRY_COMPARE(ringed(), chooser->row(2));
        QTest::keyClick(focused(), Qt::Key_Down); // the last row stays
        QCOMPARE(focused(), chooser->row(2));
        QTest::keyClick(focused(), Qt::Key_Up);
        QTRY_COMPARE(ringed(), chooser->row(1));
        if (desktop && size.width() == 800)
            TestSupport::saveScreenshot(chooser, QStringLiteral("keyboard_exam_chooser"));

        QTest::keyClick(focused(), Qt::Key_Escape);
        QVERIFY(watch && watch->isVisible());
        QCOMPARE(focused(), chooser->row(1));
        QTest::keyClick(focused(), Qt::Key(key));
        QTRY_VERIFY(!watch);
        QCOMPARE(Constant::examName, QStringLiteral("XAT"));
        QCOMPARE(Constant::examId, 2);
    }

    // A page that takes the focus for its keys (the mobile tab shell) gets it
    // back when a dialog over it closes; the ring stays off it, since the
    // page is no control, and Tab then rings its first control.
    void pageHoldingTheFocusForItsKeysIsNotRinged()
    {
        useForm(false);
        auto* page = new QWidget;
        page->setFocusPolicy(Qt::StrongFocus);
        auto* first = new QPushButton(QStringLiteral("Test"), page);
        auto* second = new QPushButton(QStringLiteral("Learn"), page);
        second->move(0, 60);
        QVERIFY(showActive(page, QSize(400, 820)));
        QVERIFY(tabTo(first));
        page->setFocus(Qt::ActiveWindowFocusReason); // as a closing dialog hands it back
        QTRY_COMPARE(focused(), page);
        QCoreApplication::sendPostedEvents(); // the ring is placed by a queued call
        QCOMPARE(ringed(), nullptr);
        QTest::keyClick(page, Qt::Key_Tab);
        QTRY_VERIFY(ringed() == first || ringed() == second);
    }

    // A chooser that opens before the exam list has come puts the focus on
    // the marked row once the rows are there.
    void chooserFocusesTheRowsThatArrive()
    {
        m_service->reply("/getExam", 200, "[]");
        QVERIFY(waitFor(state<AllTestListProveder>().loadGetExamData()));
        QVERIFY(showActive(new QWidget, QSize(800, 600)));
        auto* chooser = new SelectExamDialog(lists(), m_window, SelectExamDialog::Mode::Chooser, false);
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        chooser->open();
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        Constant::examName = QStringLiteral("XAT");
        m_service->reply("/getExam", 200, kExams);
        QVERIFY(waitFor(state<AllTestListProveder>().loadGetExamData()));
        QTRY_COMPARE(focused(), chooser->row(1)); // the session's exam is marked
        QTest::keyClick(focused(), Qt::Key_Up);
        QTRY_COMPARE(focused(), chooser->row(0));
        QTest::keyClick(focused(), Qt::Key_Space);
        QTRY_VERIFY(!m_window->findChild<SelectExamDialog*>());
        QCOMPARE(Constant::examName, QStringLiteral("CAT"));
    }

    // Each dialog or panel that can be dismissed: opened from the keyboard,
    // Tab walks its own controls with the ring, Esc closes it and the focus
    // (with the ring) is back on the control that opened it.
    void dismissibleOverlaysGiveTheFocusBack_data()
    {
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QSize>("size");
        QTest::newRow("exam picker (Return)") << "picker" << QSize(800, 600);
        QTest::newRow("Delete Account, desktop") << "delete desktop" << QSize(800, 600);
        QTest::newRow("Delete Account, mobile") << "delete mobile" << QSize(400, 820);
        QTest::newRow("Question Paper") << "Question Paper" << QSize(1280, 720);
        QTest::newRow("Instructions") << "Instructions" << QSize(800, 600);
        QTest::newRow("Calculator, desktop") << "calculator desktop" << QSize(1280, 720);
        QTest::newRow("Calculator, mobile") << "calculator mobile" << QSize(400, 820);
        QTest::newRow("palette drawer, mobile") << "palette mobile" << QSize(400, 820);
    }
    void dismissibleOverlaysGiveTheFocusBack()
    {
        QFETCH(QString, overlay);
        QFETCH(QSize, size);
        const bool mobile = overlay.endsWith(QLatin1String("mobile"));
        useForm(!mobile);
        QWidget* opener = nullptr;
        QWidget* page = nullptr;
        int key = Qt::Key_Space;
        if (overlay == QLatin1String("picker")) {
            auto* menu = new MenueScreen(menuState(), lists());
            page = menu;
            opener = menu->examSelector();
            key = Qt::Key_Return;
        } else if (overlay.startsWith(QLatin1String("delete"))) {
            page = mobile ? static_cast<QWidget*>(new MyAccountPage(state<HomeScreenProvider>(),
                                                                    state<OrderListProvider>(), m_appNavigator))
                          : new DesktopMyAccountPage(state<HomeScreenProvider>(), menuState(),
                                                     state<OrderListProvider>());
            opener = page->findChild<AccountRow*>(QStringLiteral("Delete Account"));
        } else {
            // The start records the exam page it opens; the test shows its own.
            StateRegistry::instance().setNavigator(&m_navigator);
            const bool started = start(plainTest(3), 2);
            StateRegistry::instance().setNavigator(m_appNavigator);
            QVERIFY(started);
            if (mobile) {
                auto* exam = new QuestionsPage(session(), m_appNavigator);
                page = exam;
                opener = overlay.startsWith(QLatin1String("calculator"))
                             ? exam->calculatorButton()
                             : exam->findChild<QToolButton*>(QStringLiteral("palette"));
            } else {
                auto* exam = new StartExamScreen(session());
                page = exam;
                if (overlay.startsWith(QLatin1String("calculator")))
                    opener = exam->calculatorControls()->findChild<QToolButton*>(QStringLiteral("calculator"));
                else
                    opener = exam->findChild<QPushButton*>(overlay);
            }
        }
        QVERIFY(opener);
        QVERIFY(showActive(page, size));
        QTRY_VERIFY(opener->isVisible());
        QVERIFY(tabTo(opener));

        QTest::keyClick(opener, Qt::Key(key));
        QWidget* open = nullptr;
        QTRY_VERIFY((open = QApplication::activeModalWidget()) ||
                    (open = m_window->findChild<SidePanel*>(QString(), Qt::FindDirectChildrenOnly)));
        QTRY_VERIFY(within(open, focused()));
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QTRY_VERIFY(within(open, focused()));
            QTRY_COMPARE(ringed(), focused());
        }
        TestSupport::saveScreenshot(open->window(), QStringLiteral("keyboard_%1").arg(overlay).replace(' ', '_'));
        if (overlay.startsWith(QLatin1String("delete"))) {
            auto* dialog = static_cast<DeleteAccountDialog*>(open);
            QVERIFY(focused() == dialog->backButton() || focused() == dialog->deleteButton());
        }

        QPointer<QWidget> watch = open;
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTRY_VERIFY(!watch || !watch->isVisible());
        QTRY_COMPARE(focused(), opener);
        QTRY_COMPARE(ringed(), opener);
        QVERIFY(m_window->isActiveWindow());

        // From the control that opened it, Tab goes on through the page: from
        // the calculator, to the question.
        if (overlay.startsWith(QLatin1String("calculator"))) {
            QuestionArea* question = mobile ? static_cast<QuestionsPage*>(page)->questionArea()
                                            : static_cast<StartExamScreen*>(page)->questionArea();
            for (int i = 0; i < 6 && !within(question, focused()); ++i)
                QTest::keyClick(focused(), Qt::Key_Tab);
            QVERIFY(within(question, focused()));
        }
    }

    // At 800 x 600 the menu lives in the drawer: Enter on the top bar's
    // button opens it with the focus on its first control, Tab goes round
    // the menu only, Esc closes it and the focus is back on the button.
    void drawerKeepsTheFocus()
    {
        auto* shell = new LayoutScreen(menuState(), state<HomeScreenProvider>(), lists());
        QVERIFY(showActive(shell, QSize(800, 600)));
        shell->drawer()->setAnimationDuration(0);
        auto* button = shell->topBar()->findChild<QAbstractButton*>(QStringLiteral("drawerButton"));
        QVERIFY(button);
        QVERIFY(tabTo(button));
        QTest::keyClick(button, Qt::Key_Return);
        QVERIFY(shell->drawer()->isOpen());
        QTRY_COMPARE(focused(), shell->menu()->examSelector());
        QTRY_COMPARE(ringed(), focused());
        TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_drawer_800"));

        // The selector, five items and the profile entry, then the selector again.
        QList<QWidget*> walked{focused()};
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QVERIFY2(within(shell->menu(), focused()), qPrintable(TestSupport::describeWalk({focused()})));
            walked << focused();
        }
        QVERIFY2(walked.first() == walked.last(), qPrintable(TestSupport::describeWalk(walked)));
        QCOMPARE(QSet<QWidget*>(walked.begin(), walked.end()).size(), 7);
        QCOMPARE(walked.at(2), shell->menu()->item(QStringLiteral("Learn")));
        QTest::keyClick(focused(), Qt::Key_Backtab);
        QCOMPARE(focused(), walked.at(6));

        QTest::keyClick(focused(), Qt::Key_Escape);
        QVERIFY(!shell->drawer()->isOpen());
        QTRY_COMPARE(focused(), button);
        QTRY_COMPARE(ringed(), button);

        // A menu item chosen in the drawer closes it; the focus is back on the button.
        QTest::keyClick(button, Qt::Key_Space);
        QTRY_VERIFY(within(shell->menu(), focused()));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), shell->menu()->item(QStringLiteral("Learn")));
        releaseDebounce();
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("NewLecture"));
        QVERIFY(!shell->drawer()->isOpen());
        QTRY_COMPARE(focused(), button);
    }

    // Enter on a focused side-menu item does what Space (or a tap) does.
    void enterActivatesSideMenuItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("screen");
        QTest::newRow("Test, Return") << "Test" << int(Qt::Key_Return) << "Test";
        QTest::newRow("Analysis, keypad Enter") << "Analysis" << int(Qt::Key_Enter) << "Analysis";
        QTest::newRow("My Prep, Space") << "My Prep" << int(Qt::Key_Space) << "MyPrepDesktop";
        QTest::newRow("Learn, Return") << "Learn" << int(Qt::Key_Return) << "NewLecture";
    }
    void enterActivatesSideMenuItems()
    {
        QFETCH(QString, item);
        QFETCH(int, key);
        QFETCH(QString, screen);
        releaseDebounce();
        state<MenueProveder>().updateScreenAndClearGroup(QStringLiteral("Home"));
        auto* menu = new MenueScreen(menuState(), lists());
        QVERIFY(showActive(menu, QSize(240, 600)));
        QVERIFY(tabTo(menu->item(item)));
        QTest::keyClick(focused(), Qt::Key(key));
        QCOMPARE(state<MenueProveder>().currentScreen(), screen);
        QVERIFY(menu->item(item)->isHighlighted());
    }

private:
    MenueProveder& menuState() { return state<MenueProveder>(); }
    AllTestListProveder& lists() { return state<AllTestListProveder>(); }

    AppNavigator* m_appNavigator = nullptr;
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
