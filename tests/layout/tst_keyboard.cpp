// Every road from the keyboard alone, on both forms: the exam chooser, the
// dialogs and panels that Esc closes (the focus goes back to the control
// that opened them, with the ring on it), the shell's drawer, the side
// menu's items, Enter on buttons, the exam's question palette and the
// calculator.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "../exam/ExamFixture.h"
#include "AppRoutes.h"
#include "Calculate.h"
#include "CardDialog.h"
#include "DesktopScreen/DeskTopView/DesktopMyAccountPage.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/MenueScreen.h"
#include "Dialogs/DeleteAccountDialog.h"
#include "Drawer.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "Navigation/AppNavigator.h"
#include "PillButton.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/MenueProveder.h"
#include "Provider/OrderListProvider.h"
#include "Screens/CalculatorPanel.h"
#include "Screens/MyAccountPage.h"
#include "Screens/PalettePanel.h"
#include "Screens/QuestionArea.h"
#include "Screens/QuestionPalette.h"
#include "Screens/StartExamScreen.h"
#include "Screens/TestQuestions.h"
#include "TestSupport.h"
#include "Widgets/AccountPageKit.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/SelectExamDialog.h"
#include "Widgets/TestTabStrip.h"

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
    // A control that keys act on part by part has the ring on that part.
    const QRect part = FocusRing::partOf(target).isEmpty() ? target->rect() : FocusRing::partOf(target);
    const QRect around(target->mapTo(target->window(), part.topLeft()), part.size());
    return ring && ring->isVisible() && ring->geometry().contains(around & target->window()->rect()) ? target
                                                                                                     : nullptr;
}

// The palette tile the focus ring stands around, or -1.
int ringedTile(QuestionPalette* palette)
{
    if (StateRegistry::instance().focusRing()->target() != palette)
        return -1;
    const QWidget* ring = palette->window()->findChild<QWidget*>(QStringLiteral("focusRing"));
    for (int i = 0; ring && i < palette->looks().size(); ++i) {
        const QRect tile = palette->tileRect(i);
        if (ring->geometry() ==
            QRect(palette->mapTo(palette->window(), tile.topLeft()), tile.size()).adjusted(-3, -3, 3, 3))
            return i;
    }
    return -1;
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

    // A dialog that closes onto a page holding the focus only for its keys
    // puts the focus on the page's first control, ring and all, not on the
    // page (where no ring can show).
    void dialogClosingOntoAPageFocusesItsFirstControl()
    {
        auto* page = new QWidget;
        page->setFocusPolicy(Qt::StrongFocus);
        auto* first = new QPushButton(QStringLiteral("Test"), page);
        auto* second = new QPushButton(QStringLiteral("Learn"), page);
        second->move(0, 60);
        QVERIFY(showActive(page, QSize(800, 600)));
        QVERIFY(tabTo(second));
        page->setFocus(Qt::OtherFocusReason); // as a page the navigator shows takes it
        auto* dialog = new CardDialog(m_window, true);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setCardContent(new QPushButton(QStringLiteral("OK")));
        QPointer<CardDialog> watch = dialog;
        dialog->open();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_VERIFY(within(dialog, focused()));
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTRY_VERIFY(!watch);
        QTRY_COMPARE(focused(), first);
        QTRY_COMPARE(ringed(), first);
    }

    // Two dialogs opened at once (the exam chooser over the profile steps
    // after a sign-up) may leave the window under them active, where no key
    // goes while they block it: the top dialog takes the keyboard back.
    void topDialogTakesTheKeyboardBackFromTheWindowUnderIt()
    {
        auto* page = new QWidget;
        auto* button = new QPushButton(QStringLiteral("Home"), page);
        QVERIFY(showActive(page, QSize(800, 600)));
        QVERIFY(tabTo(button));
        QList<CardDialog*> dialogs;
        for (const char* text : {"START", "CAT"}) {
            auto* dialog = new CardDialog(m_window, false);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setCardContent(new QPushButton(QString::fromLatin1(text)));
            dialog->open();
            dialogs << dialog;
        }
        QVERIFY(QTest::qWaitForWindowActive(dialogs.last()));
        m_window->activateWindow();
        QTRY_VERIFY(dialogs.last()->isActiveWindow());
        QTRY_VERIFY(within(dialogs.last(), focused()));
        for (CardDialog* dialog : dialogs)
            dialog->close();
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

    // A list of thousands of exams makes only the rows in view: the
    // session's exam far down is scrolled to, made and focused, and the
    // arrow keys go on from there.
    void longChooserFocusesTheMarkedRowFarDown()
    {
        const int count = 20000;
        std::string exams = "[";
        for (int i = 0; i < count; ++i)
            exams += (i ? ",{\"id\": " : "{\"id\": ") + std::to_string(i + 1) +
                     ", \"exam_category_name\": \"Exam " + std::to_string(i) + "\"}";
        exams += "]";
        m_service->reply("/getExam", 200, exams);
        Constant::examName = QStringLiteral("Exam %1").arg(count - 1);
        QVERIFY(waitFor(state<AllTestListProveder>().loadGetExamData()));
        QVERIFY(showActive(new QWidget, QSize(800, 600)));
        auto* chooser = new SelectExamDialog(lists(), m_window, SelectExamDialog::Mode::Chooser, false);
        chooser->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<SelectExamDialog> watch = chooser;
        chooser->open();
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        QCOMPARE(chooser->rowCount(), count);
        QTRY_VERIFY(chooser->row(count - 1) && focused() == chooser->row(count - 1));
        QVERIFY(chooser->row(count - 1)->isMarked());
        QVERIFY(!chooser->row(0));
        QVERIFY(chooser->findChildren<ExamRow*>().size() < 100);
        QTest::keyClick(focused(), Qt::Key_Up);
        QTRY_VERIFY(chooser->row(count - 2) && focused() == chooser->row(count - 2));
        QTest::keyClick(focused(), Qt::Key_Return);
        QTRY_VERIFY(!watch);
        QCOMPARE(Constant::examName, QStringLiteral("Exam %1").arg(count - 2));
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

    // Enter presses the focused button as Space does: a test card's Start,
    // Resume and Review, a tab of the test lists. A held key presses once; a
    // check box keeps its own keys.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::newRow("Start, Return") << "Start" << int(Qt::Key_Return) << 1;
        QTest::newRow("Resume, keypad Enter") << "Resume" << int(Qt::Key_Enter) << 1;
        QTest::newRow("Review test, Return") << "Review test" << int(Qt::Key_Return) << 1;
        QTest::newRow("Analyse, Return") << "Analyse" << int(Qt::Key_Return) << 1;
        QTest::newRow("test list tab, Return") << "tab" << int(Qt::Key_Return) << 1;
        QTest::newRow("test list tab, Space") << "tab" << int(Qt::Key_Space) << 1;
        QTest::newRow("check box, Return") << "check box" << int(Qt::Key_Return) << 0;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, presses);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->addWidget(new QPushButton(QStringLiteral("before"), page));
        int pressed = 0;
        QAbstractButton* target = nullptr;
        const TapAction count = [&pressed] { ++pressed; };
        if (button == QLatin1String("tab")) {
            auto* strip = new TestTabStrip({QStringLiteral("Mock"), QStringLiteral("Sectional")}, 0,
                                           TestTabStrip::Form::Desktop, page);
            connect(strip, &TestTabStrip::tapped, this, count);
            column->addWidget(strip);
            target = strip->tab(1);
        } else if (button == QLatin1String("check box")) {
            auto* box = new QCheckBox(QStringLiteral("Remember me"), page);
            connect(box, &QCheckBox::toggled, this, count);
            column->addWidget(box);
            target = box;
        } else {
            TapButtonWidget* card = nullptr;
            if (button == QLatin1String("Start"))
                card = new ElevatedButtonStartWidget(button, count, page);
            else if (button == QLatin1String("Resume"))
                card = new ElevatedButtonContinueWidget(button, count, page);
            else if (button == QLatin1String("Review test"))
                card = new ElevatedButtonAnayWidget(button, count, page);
            else
                card = new ElevatedButtonReviewWidget(button, count, page);
            column->addWidget(card);
            target = card->button();
        }
        QVERIFY(showActive(page, QSize(800, 600)));
        QVERIFY(tabTo(target));
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(pressed, presses);
        QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(target, &held);
        QCOMPARE(pressed, presses);
        QCOMPARE(focused(), target);
    }

    // The question palette from the keyboard: one Tab stop with the ring on
    // the current question's tile; the arrows move the ring (left and right
    // go on into the row above or below, the ends stay); Enter or Space open
    // that question as a tap does, time save included. In the mobile drawer
    // the drawer closes and the focus is back on the palette button.
    void paletteWorksFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QList<int>>("keys"); // the last one opens the question
        QTest::addColumn<int>("tile");
        const int left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up, down = Qt::Key_Down;
        for (const bool desktop : {true, false}) {
            const char* form = desktop ? "desktop" : "mobile";
            QTest::addRow("%s: right, right, Return", form)
                << desktop << QList<int>{right, right, Qt::Key_Return} << 2;
            QTest::addRow("%s: right past the row's end, Space", form)
                << desktop << QList<int>{right, right, right, right, right, right, Qt::Key_Space} << 6;
            QTest::addRow("%s: down, left back to the row above, keypad Enter", form)
                << desktop << QList<int>{down, left, Qt::Key_Enter} << 5;
            QTest::addRow("%s: left and up at the first tile stay", form)
                << desktop << QList<int>{left, up, right, Qt::Key_Return} << 1;
            QTest::addRow("%s: down into the centred last row goes to the tile below", form)
                << desktop << QList<int>{right, right, right, right, right, down, down, down, Qt::Key_Space} << 19;
            QTest::addRow("%s: down stays on the last row, up goes to the tile above", form)
                << desktop << QList<int>{down, down, down, down, up, Qt::Key_Return} << 14;
        }
    }
    void paletteWorksFromTheKeyboard()
    {
        QFETCH(bool, desktop);
        QFETCH(QList<int>, keys);
        QFETCH(int, tile);
        useForm(desktop);
        QVERIFY(startTest(plainTest(20)));
        QuestionPalette* palette = nullptr;
        QWidget* drawerButton = nullptr;
        QuestionsPage* mobile = nullptr;
        if (desktop) {
            auto* exam = new StartExamScreen(session());
            QVERIFY(showActive(exam, QSize(1280, 720)));
            palette = exam->palettePanel()->questionPalette();
            QPushButton* saveNext = exam->actionButton(QStringLiteral("Save & Next"));
            QTRY_VERIFY(saveNext->isVisible());
            QVERIFY(tabTo(saveNext));
            QTest::keyClick(saveNext, Qt::Key_Tab);
        } else {
            mobile = new QuestionsPage(session(), m_appNavigator);
            QVERIFY(showActive(mobile, QSize(400, 820)));
            drawerButton = mobile->findChild<QToolButton*>(QStringLiteral("palette"));
            QTRY_VERIFY(drawerButton->isVisible());
            QVERIFY(tabTo(drawerButton));
            QTest::keyClick(drawerButton, Qt::Key_Return);
            QTRY_VERIFY(mobile->drawer());
            palette = mobile->drawerContent()->questionPalette();
            QTest::keyClick(focused(), Qt::Key_Tab);
        }
        QCOMPARE(focused(), palette);
        QTRY_COMPARE(ringedTile(palette), 0);
        // The table counts six tiles to a row; the last row, centred, holds
        // 18 under 14 and 19 under 15.
        QCOMPARE(palette->tileRect(5).top(), palette->tileRect(0).top());
        QVERIFY(palette->tileRect(6).top() > palette->tileRect(5).top());
        QCOMPARE(palette->tileRect(18).left(), palette->tileRect(14).left());

        for (qsizetype i = 0; i + 1 < keys.size(); ++i)
            QTest::keyClick(palette, Qt::Key(keys.at(i)));
        QTRY_COMPARE(ringedTile(palette), tile);
        QCOMPARE(session().session().currentIndex(), 0); // the arrows only move the ring
        if (QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("right past")))
            TestSupport::saveScreenshot(m_window,
                                        QStringLiteral("keyboard_palette_%1").arg(desktop ? "desktop" : "mobile"));

        const std::size_t timeSaves = m_service->requestsTo("/save-exam-timer-new").size();
        QTest::keyClick(palette, Qt::Key(keys.last()));
        QCOMPARE(session().session().currentIndex(), tile);
        QCOMPARE(session().session().answers().at(tile).attempted.value_or(0), 1);
        QVERIFY(!session().session().palette().notViewedIds().contains(100 + tile + 1));
        QVERIFY(session().session().palette().notAnsweredIds().contains(100 + tile + 1));
        QTRY_VERIFY(m_service->requestsTo("/save-exam-timer-new").size() > timeSaves);
        if (desktop) {
            QCOMPARE(focused(), palette);
            QTRY_COMPARE(ringedTile(palette), tile);
        } else {
            QTRY_VERIFY(!mobile->drawer());
            QTRY_COMPARE(focused(), drawerButton);
        }
    }

    // The ring on a palette tile stands clear of the tile in the accent
    // colour, whatever the tile's look.
    void paletteRingShowsOnEveryTileLook()
    {
        json reply = plainTest(5);
        reply["answers"] = json::array({answerRow(101), answerRow(102, nullptr, 1), answerRow(103, "2", 1),
                                        answerRow(104, nullptr, 1, 1), answerRow(105, "3", 1, 1)});
        QVERIFY(startTest(reply));
        auto* exam = new StartExamScreen(session());
        QVERIFY(showActive(exam, QSize(1280, 720)));
        QuestionPalette* palette = exam->palettePanel()->questionPalette();
        using L = PaletteCell::Look;
        // The start shows the first question: visited from then on.
        QTRY_COMPARE(palette->looks(),
                     (QList<L>{L::NotAnswered, L::NotAnswered, L::Answered, L::Marked, L::AnsweredMarked}));
        QPushButton* saveNext = exam->actionButton(QStringLiteral("Save & Next"));
        QVERIFY(tabTo(saveNext));
        QTest::keyClick(saveNext, Qt::Key_Tab);
        const QStringList names = {"first", "not_answered", "answered", "marked", "answered_marked"};
        for (int i = 0; i < 5; ++i) {
            if (i > 0)
                QTest::keyClick(palette, Qt::Key_Right);
            QTRY_COMPARE(ringedTile(palette), i);
            const QWidget* ring = m_window->findChild<QWidget*>(QStringLiteral("focusRing"));
            const QImage shot = m_window->grab().toImage();
            // The ring's top edge, above the middle of the tile.
            const QColor edge = shot.pixelColor(ring->geometry().center().x(), ring->geometry().top() + 1);
            QVERIFY2(qAbs(edge.red() - Theme::kAccent.red()) < 40 &&
                         qAbs(edge.green() - Theme::kAccent.green()) < 40 &&
                         qAbs(edge.blue() - Theme::kAccent.blue()) < 40,
                     qPrintable(edge.name()));
            // The palette's corner of the window, ring included.
            QLabel corner;
            corner.setPixmap(m_window->grab(
                QRect(exam->palettePanel()->mapTo(m_window, QPoint(0, 0)), exam->palettePanel()->size())));
            corner.resize(corner.pixmap().size());
            TestSupport::saveScreenshot(&corner, QStringLiteral("keyboard_palette_ring_%1").arg(names.at(i)));
        }
    }

    // The calculator takes the keys typed while its panel is open, with the
    // focus on the calculator as it opens and on the panel's icons after a
    // Tab; Enter on the close icon closes it.
    void calculatorTakesTypedKeys_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop 1280x720") << true;
        QTest::newRow("mobile") << false;
    }
    void calculatorTakesTypedKeys()
    {
        QFETCH(bool, desktop);
        useForm(desktop);
        QVERIFY(startTest(plainTest(3)));
        QWidget* page = nullptr;
        QAbstractButton* opener = nullptr;
        if (desktop) {
            auto* exam = new StartExamScreen(session());
            page = exam;
            opener = exam->calculatorControls()->findChild<QToolButton*>(QStringLiteral("calculator"));
        } else {
            auto* exam = new QuestionsPage(session(), m_appNavigator);
            page = exam;
            opener = exam->calculatorButton();
        }
        QVERIFY(showActive(page, desktop ? QSize(1280, 720) : QSize(400, 820)));
        QTRY_VERIFY(opener->isVisible());
        QVERIFY(tabTo(opener));
        QTest::keyClick(opener, Qt::Key_Return);
        CalculatorPanel* panel = nullptr;
        QTRY_VERIFY((panel = m_window->findChild<CalculatorPanel*>()));
        Calculator* calculator = panel->calculator();
        QTRY_COMPARE(focused(), calculator);

        QTest::keyClicks(focused(), QStringLiteral("12+3"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(calculator->expression(), QStringLiteral("12+3"));
        QCOMPARE(calculator->resultText(), QStringLiteral("15.0"));
        QTest::keyClick(focused(), Qt::Key_Backspace);
        QCOMPARE(calculator->expression(), QStringLiteral("12+"));

        auto* close = panel->findChild<QToolButton*>(QStringLiteral("close"));
        for (int i = 0; i < 12 && focused() != close; ++i)
            QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), close);
        QTest::keyClicks(focused(), QStringLiteral("4*2="));
        QCOMPARE(calculator->expression(), QStringLiteral("12+4*2"));
        QCOMPARE(calculator->resultText(), QStringLiteral("20.0"));
        QTest::keyClick(focused(), Qt::Key_Backspace);
        QCOMPARE(calculator->expression(), QStringLiteral("12+4*"));

        QPointer<CalculatorPanel> watch = panel;
        QTest::keyClick(focused(), Qt::Key_Return);
        QTRY_VERIFY(!watch || !watch->isVisible());
        QTRY_COMPARE(focused(), opener);
    }

private:
    MenueProveder& menuState() { return state<MenueProveder>(); }
    AllTestListProveder& lists() { return state<AllTestListProveder>(); }

    // Loads a test as the instruction screen would; the start records the
    // exam page it opens, the case shows its own.
    bool startTest(const json& reply)
    {
        StateRegistry::instance().setNavigator(&m_navigator);
        const bool started = start(reply, 2);
        StateRegistry::instance().setNavigator(m_appNavigator);
        return started;
    }

    AppNavigator* m_appNavigator = nullptr;
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
