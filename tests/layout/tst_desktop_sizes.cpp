// The desktop pages as the student sees them in the shell, at the smallest
// window the desktop form supports, a middle one and the usual one: no
// control may be cut by what holds it.
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Api/HttpExchange.h"
#include "AppRoutes.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/MenueScreen.h"
#include "DesktopScreen/NewLoginScreen.h"
#include "DesktopScreen/NewSignUpScreen.h"
#include "Drawer.h"
#include "Kit/FocusRing.h"
#include "PageNavigator.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/MenueProveder.h"
#include "Provider/StudyMateralsProveder.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/AnalysisCharts.h"
#include "Widgets/ElidedLabel.h"
#include "Widgets/SelectExamDialog.h"

// One PageNavigator under m_root holds the page being tested. Each row pushes a fresh page, lets
// requests and timed steps finish, measures it, and pops it again before judging the result. Time
// comes from a manual clock, so pages are measured at rest and not at some moment that depends on
// the machine's speed.
class DesktopSizesTest : public SignedInFixture
{
    Q_OBJECT

private:
    TickSource m_clock{TickSource::Mode::Manual};
    QWidget* m_root = nullptr;
    PageNavigator* m_pages = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        // The list must be empty before anything is measured: text widths, and with them what
        // counts as cut, depend on the app's fonts.
        QCOMPARE(TestSupport::loadAppFonts(), QStringList());
        // Installed before any page is built, so that the pages take their time from the manual
        // clock.
        TickSource::install(&m_clock);
        registerAppRoutes();
        m_root = new QWidget;
        auto* layout = new QVBoxLayout(m_root);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pages = new PageNavigator(m_root);
        layout->addWidget(m_pages);
        m_pages->push(new QWidget); // the first page is never popped
    }
    void cleanupTestCase()
    {
        // The pages go first, while the clock they may be using is still installed.
        delete m_root;
        TickSource::install(nullptr);
    }
    void init()
    {
        setUpEach();
        Constant::examName = QStringLiteral("CAT");
        Constant::firstName = QStringLiteral("Asha");
    }

    // Tab puts a visible ring around the focused control, whatever its style
    // sheet; a click takes it away.
    void keyboardFocusIsVisible()
    {
        FocusRing::install();
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* first = new QPushButton(QStringLiteral("First"), &window);
        auto* second = new QPushButton(QStringLiteral("Second"), &window);
        for (QPushButton* button : {first, second}) {
            // A style sheet without a border leaves the button little of its own to show focus
            // with, so the ring has to do it.
            button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: white; }"));
            column->addWidget(button);
        }
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_COMPARE(StateRegistry::instance().focusRing()->target(), second);
        auto* ring = window.findChild<QWidget*>(QStringLiteral("focusRing"));
        // Containing the button's rectangle means the ring runs around the control instead of
        // across it.
        QVERIFY(ring && ring->geometry().contains(second->geometry()));
        QVERIFY(!TestSupport::saveScreenshot(&window, QStringLiteral("focus_ring")).isEmpty());
        // The app moving the focus itself (a new page) shows no ring; the next Tab does.
        first->setFocus();
        QTRY_VERIFY(!StateRegistry::instance().focusRing()->target());
        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_COMPARE(StateRegistry::instance().focusRing()->target(), second);
        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_VERIFY(!StateRegistry::instance().focusRing()->target());
    }

    // The finder of cut widgets sees text that does not fit its label: a
    // line wider than the label, a word wider than a wrapping label; text
    // that fits, or that the label shortens itself, is not listed.
    void cutLabelsAreFound()
    {
        QWidget window;
        window.resize(400, 200);
        // The labels get a fixed geometry and no layout, because a layout would change the widths
        // that the cases rest on. The window owns them as children.
        const auto label = [&window](const QString& text, int width, bool wrap) {
            auto* made = new QLabel(text, &window);
            made->setWordWrap(wrap);
            made->setGeometry(0, 0, width, 60);
            return made;
        };
        // Without wrapping, the whole line has to fit in 40 pixels. The next label may wrap, but a
        // single word of it is already wider than its 30.
        label(QStringLiteral("Previous Lecture"), 40, false)->setObjectName(QStringLiteral("narrowLine"));
        label(QStringLiteral("Not Answered"), 30, true)->setObjectName(QStringLiteral("narrowWord"));
        label(QStringLiteral("Fits"), 200, false);
        label(QStringLiteral("Not Answered"), 200, true);
        auto* elided = new ElidedLabel(QStringLiteral("A long title that the label shortens itself"), &window);
        elided->setGeometry(0, 100, 60, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList cut = TestSupport::cutWidgets(&window);
        // Exactly the two named labels are expected, in the order in which they were created; the
        // two roomy labels and the elided one must be missing.
        QCOMPARE(cut.size(), 2);
        QVERIFY(cut.at(0).contains(QStringLiteral("narrowLine")));
        QVERIFY(cut.at(1).contains(QStringLiteral("narrowWord")));
    }

    // Tab goes through each page as it is read: left to right along a row,
    // rows top to bottom.
    void tabFollowsTheScreen_data()
    {
        QTest::addColumn<QString>("page");
        for (const char* page : {"sign-in", "sign-up", "exam chooser", "side menu", "Home", "Test", "Analysis",
                                 "MyPrepDesktop", "NewLecture", "Notes", "Resources", "Profile", "support",
                                 "My Course", "speed-math", "vocabulary-questions"})
            QTest::newRow(page) << QString::fromLatin1(page);
    }
    void tabFollowsTheScreen()
    {
        QFETCH(QString, page);
        // There may be no chart factory, hence the test for null. With animation off, charts take
        // their final form at once.
        if (AnalysisCharts::Factory* charts = AnalysisCharts::factory())
            charts->setAnimated(false);
        QWidget* shown = nullptr;
        if (page == QLatin1String("sign-in")) {
            shown = new NewLoginScreen(&m_navigator);
            m_pages->push(shown);
        } else if (page == QLatin1String("sign-up")) {
            shown = new NewSignUpScreen(&m_navigator);
            m_pages->push(shown);
        } else if (page == QLatin1String("exam chooser")) {
            // The chooser is a dialog of its own, opened further down; the page beneath it can
            // stay blank.
            shown = new QWidget;
            m_pages->push(shown);
        } else {
            auto* shell = new LayoutScreen(state<MenueProveder>(), state<HomeScreenProvider>(),
                                           state<AllTestListProveder>());
            m_pages->push(shell);
            shown = shell;
        }
        m_root->resize(1280, 720);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root));
        m_root->activateWindow();
        // Keyboard focus belongs to the active window, so activation is awaited before the Tab
        // order is examined.
        QVERIFY(QTest::qWaitForWindowActive(m_root));
        m_clock.advance(std::chrono::seconds(2));
        if (qobject_cast<LayoutScreen*>(shown)) {
            if (page == QLatin1String("Test"))
                state<MenueProveder>().testTypeData();
            if (page == QLatin1String("PDF")) {
                // A note's document, in place of the notes list.
                QVERIFY(waitFor(state<StudyMateralsProveder>().loadStudyMaterals()));
                QVERIFY(!state<StudyMateralsProveder>().materials().isEmpty());
                QVERIFY(state<StudyMateralsProveder>().openDocument(
                    state<StudyMateralsProveder>().materials().first()));
            }
            // The "side menu" row examines the menu beside whatever page the shell starts with, so
            // it does not change the page.
            if (page != QLatin1String("side menu"))
                state<MenueProveder>().updateScreenAndClearGroup(
                    page == QLatin1String("PDF") ? QStringLiteral("Notes") : page);
        }
        // Requests are awaited on both sides of the clock's step: the second wait catches those
        // that the step itself sets off.
        QVERIFY(requestsSettled());
        m_clock.advance(std::chrono::seconds(2));
        QVERIFY(requestsSettled());
        QCoreApplication::processEvents();
        QWidget* root = shown;
        // The walk is confined to one part of the shell. Menu and page are separate rows, so a
        // break is reported for the part it belongs to.
        if (auto* shell = qobject_cast<LayoutScreen*>(shown))
            root =
                page == QLatin1String("side menu") ? static_cast<QWidget*>(shell->menu()) : shell->currentPage();
        // Declared outside the block because the dialog must stay alive until its walk has been
        // described.
        std::unique_ptr<SelectExamDialog> chooser;
        if (page == QLatin1String("exam chooser")) {
            QVERIFY(waitFor(state<AllTestListProveder>().loadGetExamData()));
            chooser = std::make_unique<SelectExamDialog>(state<AllTestListProveder>(), m_root,
                                                         SelectExamDialog::Mode::Chooser, true);
            chooser->open();
            QVERIFY(QTest::qWaitForWindowExposed(chooser.get()));
            chooser->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(chooser.get()));
            // With fewer than two rows there would be no order from row to row to check.
            QVERIFY(chooser->rowCount() >= 2);
            root = chooser.get();
        }
        QVERIFY(root);
        QList<QWidget*> walk;
        const QStringList breaks = TestSupport::tabOrderBreaks(root, &walk);
        const QString walked = TestSupport::describeWalk(walk); // the chooser's rows go with it
        // From here on the pointers in walk may refer to deleted widgets. They are not followed
        // any more; the list is only asked whether it is empty.
        chooser.reset();
        state<StudyMateralsProveder>().closeDocument();
        // The page is popped before the checks, because a failing QVERIFY returns at once and
        // would leave it behind for the next row.
        m_pages->pop();
        // A walk that reached no control has no breaks either, so an empty one must count as a
        // failure.
        QVERIFY(!walk.isEmpty());
        QVERIFY2(breaks.isEmpty(), qPrintable(breaks.join(QLatin1Char('\n')) + walked));
    }

    void nothingIsCut_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("page");
        const QStringList pages{"Home",  "Test",      "Analysis", "MyPrepDesktop", "NewLecture",
                                "Notes", "Resources", "Profile",  "support",       "My Course"};
        // Ten pages at three sizes give thirty rows, named like "Home 800x600"; the two extra
        // sizes below bring the total to 32.
        for (const QSize size : {QSize(800, 600), QSize(1000, 700), QSize(1280, 720)})
            for (const QString& page : pages)
                QTest::addRow("%s %dx%d", qPrintable(page), size.width(), size.height()) << size << page;
        // Learn between the sizes, where the side menu comes back beside it.
        for (const QSize size : {QSize(880, 660), QSize(940, 660)})
            QTest::addRow("NewLecture %dx%d", size.width(), size.height()) << size << QStringLiteral("NewLecture");
    }
    void nothingIsCut()
    {
        QFETCH(QSize, size);
        QFETCH(QString, page);
        if (AnalysisCharts::Factory* charts = AnalysisCharts::factory())
            charts->setAnimated(false);
        auto* shell =
            new LayoutScreen(state<MenueProveder>(), state<HomeScreenProvider>(), state<AllTestListProveder>());
        m_pages->push(shell);
        // The cast is not checked at run time, so it relies on drawer() giving a Drawer or null. A
        // duration of 0 keeps the drawer from being measured halfway through its movement.
        if (auto* drawer = static_cast<Drawer*>(shell->drawer()))
            drawer->setAnimationDuration(0);
        m_root->resize(size);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root));
        m_clock.advance(std::chrono::seconds(2));
        state<MenueProveder>().updateScreenAndClearGroup(page);
        QVERIFY(requestsSettled());
        m_clock.advance(std::chrono::seconds(2));
        QVERIFY(requestsSettled());
        QCoreApplication::processEvents();
        // Spaces become underscores: "My Course" at 800 by 600 gives "sizes_My_Course_800x600".
        // The replacement works in place, so it is made on a copy of page.
        const QString name = QStringLiteral("sizes_%1_%2x%3")
                                 .arg(QString(page).replace(QLatin1Char(' '), QLatin1Char('_')))
                                 .arg(size.width())
                                 .arg(size.height());
        QVERIFY(!TestSupport::saveScreenshot(m_root, name).isEmpty());
        // Searched from m_root while the page is still shown. The result is plain text, so it
        // stays usable for the failure message after the pop.
        const QStringList cut = TestSupport::cutWidgets(m_root);
        m_pages->pop();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(DesktopSizesTest)
#include "tst_desktop_sizes.moc"
