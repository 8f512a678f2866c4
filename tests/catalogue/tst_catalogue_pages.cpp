/*
 * Drives the catalogue's desktop and mobile pages against the fixture's local service and compares
 * what their widgets show with the requests that went out. Pages of both forms are built on the
 * same list and series state objects, so a load started by one page, or directly on a state
 * object, has to show in the other as well. A test scripts the service's reply first, then starts
 * the load by a tab, a chip, a retry button or a direct call, waits for it to settle, and only
 * then reads the widgets. Clearing the scripts brings the service's ordinary replies back, which
 * the retry checks rely on.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "CatalogueFixture.h"
#include "DesktopScreen/DeskTopView/AllTestScreen.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/TestScreen.h"
#include "Provider/TestListTabs.h"
#include "Routes/AreaRoutes.h"
#include "Screens/MobileAllTestScreen.h"
#include "Screens/MobileTabPages.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/SectionChipStrip.h"
#include "Widgets/TestCardWidget.h"
#include "Widgets/TestListView.h"
#include "Widgets/TestTabStrip.h"

// The fixture's setUpOnce and setUpEach are not test slots, so Qt Test does not run them by
// itself. This class calls them from its own initTestCase and init, and a new test class on the
// same fixture has to do likewise.
class CataloguePagesTest : public CatalogueFixture
{
    Q_OBJECT

    QStringList tabLabels(TestTabStrip* tabs) { return tabs->labels(); }

    // A page of the catalogue with the fixture's state objects and navigator.
    template <class Page> std::unique_ptr<Page> make()
    {
        // The three pages take the same state objects in different orders, and the mobile one
        // takes the navigator in place of the menu. The choice has to be made with if constexpr:
        // with a plain if, every branch would be compiled for each Page, and the constructor calls
        // that do not fit would not build.
        if constexpr (std::is_same_v<Page, MobileAllTestScreen>)
            return std::make_unique<Page>(lists(), series(), &m_navigator);
        else if constexpr (std::is_same_v<Page, TestScreen>)
            return std::make_unique<Page>(series(), lists(), menu());
        else
            return std::make_unique<Page>(lists(), series(), menu());
    }

    // Gives back a page that is already laid out at the given size and on screen. Tests that count
    // the cards in view or read widths need this, while those that only read a page's state use a
    // page that is not shown.
    template <class Page> std::unique_ptr<Page> show(int width, int height)
    {
        auto page = make<Page>();
        page->resize(width, height);
        page->show();
        // QVERIFY leaves the enclosing function with a bare return, which a function returning a
        // pointer cannot contain, so it sits in a lambda returning void. A failure is recorded,
        // but it leaves only the lambda: the page is still handed to the caller.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(page.get())); }();
        return page;
    }

    void shot(QWidget* page, const QString& name)
    {
        // Pending layout and paint events are run first, so the picture shows the state the test
        // has just reached. As in any helper, a failing QVERIFY here returns to the test, which
        // goes on to its next line.
        QApplication::processEvents();
        QVERIFY(!TestSupport::saveScreenshot(page, name).isEmpty());
    }

    // The cards' texts, one card per entry, lines joined with " / ".
    QStringList cardTexts(TestListView* list)
    {
        // Covers only the cards the list has made, not every entry it holds, so callers wait until
        // enough cards exist. The button names follow in brackets: a card with the lines A and B
        // and the button Start gives "A / B [Start]".
        QStringList texts;
        for (TestCardWidget* card : list->cards())
            texts << card->texts().join(" / ") + " [" + card->buttonNames().join(", ") + "]";
        return texts;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come first: besides the sign-in it saves the app's own hooks, which setUpEach
        // wraps with the recording ones before each test.
        setUpOnce();
        // Cards read the clock for the percentile gate: 14 December 2026.
        m_clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
        // Hands out the address of a member, so cleanupTestCase takes the clock out again before
        // this object and its clock are destroyed.
        TickSource::install(&m_clock);
        registerCatalogueRoutes();
    }
    void cleanupTestCase() { TickSource::install(nullptr); }
    // Qt Test calls init before each data row too, not just before each function. A row that
    // switches the exam name to CMAT therefore leaves the next one starting on CAT, with an empty
    // call record and an empty request log.
    void init() { setUpEach(); }

    // The value "all_test_screen" looked up here is the one a click on a section card stores as
    // the test type in seriesSectionPage. If the two drift apart, that click no longer leads to
    // the list page.
    void routesAreRegistered()
    {
        QVERIFY(LayoutPageTable::isRegistered("AllTestScreen"));
        QVERIFY(LayoutPageTable::isRegistered("TestScreen"));
        QCOMPARE(LayoutPageTable::pageFor("Test", "all_test_screen"), QStringLiteral("AllTestScreen"));
        QWidget keeper;
        QCOMPARE(MobileTabPages::page(2, &keeper)->objectName(), QStringLiteral("MobileAllTestScreen"));
    }

    void tabsFollowTheExam_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("CAT") << "CAT" << QStringList{"Full Mock", "Advance Full Mock", "Area Test", "Sectional"};
        QTest::newRow("CMAT") << "CMAT" << QStringList{"Full Mock", "Sectional"};
    }
    void tabsFollowTheExam()
    {
        // The exam name is set before either page is built, because the labels are compared
        // straight after construction with no load in between. The tab is then found by its label,
        // since its place differs: "Sectional" is index 3 for CAT and index 1 for CMAT.
        QFETCH(QString, exam);
        Constant::examName = exam;
        AllTestScreen desktop(lists(), series(), menu());
        MobileAllTestScreen mobile(lists(), series(), &m_navigator);
        QTEST(desktop.tabs()->labels(), "labels");
        QTEST(mobile.tabs()->labels(), "labels");
        // "Sectional" loads the sectional series whichever tab it is.
        desktop.tabs()->tap(int(desktop.tabs()->labels().indexOf("Sectional")));
        // One tap causes two requests in a row: the sections of the series, then the tests of one
        // of them. The last wait lets the second load finish before the pages go out of scope.
        QTRY_COMPARE(sent("/mock-section").size(), std::size_t(1));
        QCOMPARE(fieldValue(sent("/mock-section").front(), "mock_type"), QStringLiteral("2"));
        QTRY_COMPARE(sent("/section-tests").size(), std::size_t(1));
        QTRY_VERIFY(!lists().isLoading());
    }

    // Both forms underline the tab whose tests they list, whatever title the
    // load carried: a section's list, the reload after a pause (no title), a
    // list that failed and was retried; the first tab for any other kind.
    void selectedTabIsTheListedOne_data()
    {
        // The kind alone decides the tab: 5 gives 0, 8 gives 1, 1 gives 2 and 2 gives 3. The rows
        // with an empty title or a section's name show that the title has no part in it, and kind
        // 4 shows the fall back to tab 0.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("tab");
        QTest::newRow("side menu") << 5 << "Full Mock" << 0;
        QTest::newRow("tab Full Mock") << 5 << "Full Mocks" << 0;
        QTest::newRow("advance") << 8 << "Advance Full Mock" << 1;
        QTest::newRow("a sectional section") << 2 << "Quantitative Ability" << 3;
        QTest::newRow("an area section") << 1 << "Arithmetic" << 2;
        QTest::newRow("advance after a pause") << 8 << "" << 1;
        QTest::newRow("sectional after a pause") << 2 << "" << 3;
        QTest::newRow("another kind") << 4 << "" << 0;
    }
    void selectedTabIsTheListedOne()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, tab);
        // Made on the full mocks, then the list changes under the pages.
        settle(lists().loadSectionTestList(5, "Full Mocks", 0, 1));
        // These two pages are built while the full mocks are loaded, so they must follow the
        // second load through a change of state. The later pair has no load after its construction
        // and so must read the tab from the state as it is built.
        AllTestScreen desktop(lists(), series(), menu());
        MobileAllTestScreen mobile(lists(), series(), &m_navigator);
        settle(lists().loadSectionTestList(kind, title, 13, 1));
        QCOMPARE(desktop.tabs()->selectedIndex(), tab);
        QCOMPARE(mobile.tabs()->selectedIndex(), tab);
        // A page made on that list opens on the same tab.
        AllTestScreen desktopLater(lists(), series(), menu());
        MobileAllTestScreen mobileLater(lists(), series(), &m_navigator);
        QCOMPARE(desktopLater.tabs()->selectedIndex(), tab);
        QCOMPARE(mobileLater.tabs()->selectedIndex(), tab);
    }

    void failedListRetriedKeepsItsTab()
    {
        auto desktop = show<AllTestScreen>(800, 600);
        MobileAllTestScreen mobile(lists(), series(), &m_navigator);
        // The failing reply is scripted before the tap that asks for it. It is cleared before
        // Retry is clicked, so that the second request gets the ordinary list instead of the same
        // error.
        m_service->reply("/section-tests", 500, R"({"message": "Server Error"})");
        desktop->tabs()->tap(1);
        QTRY_COMPARE(desktop->list()->shows(), TestListView::Shows::Failed);
        QCOMPARE(desktop->tabs()->selectedIndex(), 1);
        QCOMPARE(mobile.tabs()->selectedIndex(), 1);
        m_service->clearScripts();
        desktop->list()->findChild<QPushButton*>("retryButton")->click();
        QTRY_VERIFY(desktop->list()->cardCount() > 0);
        QCOMPARE(fieldValue(sent("/section-tests").back(), "type"), QStringLiteral("8"));
        QCOMPARE(desktop->tabs()->selectedIndex(), 1);
        QCOMPARE(mobile.tabs()->selectedIndex(), 1);
        // A series tab is underlined while its sections load and fail.
        m_service->reply("/mock-section", 500, R"({"message": "Server Error"})");
        // The last list loaded is of kind 8, which belongs to tab 1, and no list of the tapped
        // series arrives. Index 2 on both pages therefore shows that a series which is loading or
        // has failed outranks the kind of the last list.
        mobile.tabs()->tap(2);
        QTRY_VERIFY(series().sectionsFailed());
        QCOMPARE(desktop->tabs()->selectedIndex(), 2);
        QCOMPARE(mobile.tabs()->selectedIndex(), 2);
    }

    void desktopFullMocks()
    {
        auto page = show<AllTestScreen>(1040, 700);
        TestListTabs::run("Full Mock", lists(), series());
        // Compared without waiting: the load has to put the list into its loading state within the
        // call to run, before any event is handled. Only the change to cards needs a wait.
        QCOMPARE(page->list()->shows(), TestListView::Shows::Loading);
        QTRY_COMPARE(page->list()->shows(), TestListView::Shows::Cards);
        QVERIFY(page->chips()->isHidden());
        // The cards in view are made once the list is laid out.
        QTRY_VERIFY(cardTexts(page->list()).size() >= 4);
        const QStringList texts = cardTexts(page->list());
        // The texts are compared character by character, spaces included. The release date line
        // ends in a space of its own, so "Oct 15, 2026 " joined with " / Free" shows two spaces,
        // as does the last text before its bracket.
        QCOMPARE(texts.mid(0, 3),
                 (QStringList{
                     "CAT Full Mock 1 / 66 Questions  |  2hr 0min  |  score: 112   |  Percentile: 97.6 / Free "
                     "[Analyse, Review test]",
                     "CAT Full Mock 2 / 66 Questions  |  2hr 0min / Release Date: Oct 15, 2026  / Free [Resume]",
                     "CAT Full Mock 3 / 66 Questions  |  2hr 0min / Release Date: Nov 1, 2026  [Locked Start]"}));
        QVERIFY(texts.at(3).endsWith("[Locked Start]"));
        shot(page.get(), "catalogue_desktop_full_mocks");

        // A card's button runs its flow: Start on an unlocked card asks the access check.
        page->list()->cards().at(1)->tap("Resume");
        // The recorded hook answers the access check with "0" at once, because holdAccess is false
        // by default. The flow then goes on to the instruction page without the test resolving
        // anything, and the call record shows that 1502 was the only test asked about.
        QTRY_COMPARE(m_navigator.pageNames(), QStringList{"InstructionScreen"});
        QCOMPARE(m_hooks.calls, QStringList{"access 1502"});

        page->backButton()->click();
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Home"));
        QVERIFY(!state<MenueProveder>().selectedMenu());
    }

    // Below 5 sections the chips share the strip; from 5 it scrolls.
    void chipsByCount_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<int>("examId");
        QTest::addColumn<int>("chips");
        QTest::addColumn<bool>("scrolling");
        QTest::newRow("three sections") << "CAT" << 1 << 3 << false;
        QTest::newRow("five sections") << "CMAT" << 5 << 5 << true;
    }
    void chipsByCount()
    {
        QFETCH(QString, exam);
        QFETCH(int, examId);
        QFETCH(int, chips);
        QFETCH(bool, scrolling);
        // Both values are set before the page is made: the name decides which tabs it has, and the
        // category and exam decide nothing until the tap sends the request for the sections.
        Constant::examName = exam;
        Constant::examId = examId;
        auto page = show<AllTestScreen>(1040, 700);
        page->tabs()->tap(int(page->tabs()->labels().indexOf("Sectional")));
        QTRY_COMPARE(sent("/section-tests").size(), std::size_t(1));
        QTRY_COMPARE(page->list()->shows(), TestListView::Shows::Cards);
        QVERIFY(!page->chips()->isHidden());
        QCOMPARE(page->chips()->chips().size(), chips);
        QCOMPARE(page->chips()->isScrolling(), scrolling);
        auto* first = static_cast<SectionChip*>(page->chips()->chips().first());
        QVERIFY(first->isSelected());
        if (!scrolling) {
            // The width is read only once the layout has given the chips a real size. One pixel of
            // difference is allowed because a strip rarely divides evenly: 1000 pixels over 3
            // chips would come out as 333, 333 and 334.
            QTRY_VERIFY(page->chips()->chips().first()->width() > 50);
            const int width = page->chips()->chips().first()->width();
            for (QAbstractButton* chip : page->chips()->chips())
                QVERIFY(qAbs(chip->width() - width) <= 1);
        }
        shot(page.get(), QStringLiteral("catalogue_desktop_sectional_%1").arg(exam));

        // A chip selects its section and loads it.
        page->chips()->chips().at(1)->click();
        // The selection moves within the click, before the reply comes. The request count is 2
        // because the tap on the tab had already loaded the first section, and the last request
        // must carry the id of the second one.
        QVERIFY(static_cast<SectionChip*>(page->chips()->chips().at(1))->isSelected());
        QVERIFY(!first->isSelected());
        QTRY_COMPARE(sent("/section-tests").size(), std::size_t(2));
        QCOMPARE(fieldValue(sent("/section-tests").back(), "section"),
                 QString::number(*series().sections().at(1).id));
        QTRY_VERIFY(!lists().isLoading());
    }

    // The chips are made when the sections come, after the page: Tab from
    // the last tab reaches the first chip before anything of the list under
    // the strip, on both forms.
    void chipsComeForTabBeforeTheList_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void chipsComeForTabBeforeTheList()
    {
        QFETCH(bool, desktop);
        // The two page types share only QWidget as a base, so the page is kept under that type and
        // its parts are fetched beforehand. Moving the owning pointer does not move the widget, so
        // the raw pointers stay valid until the test ends.
        std::unique_ptr<QWidget> page;
        TestTabStrip* tabs = nullptr;
        SectionChipStrip* chips = nullptr;
        TestListView* list = nullptr;
        if (desktop) {
            auto shown = show<AllTestScreen>(1040, 700);
            tabs = shown->tabs();
            chips = shown->chips();
            list = shown->list();
            page = std::move(shown);
        } else {
            auto shown = show<MobileAllTestScreen>(400, 820);
            tabs = shown->tabs();
            chips = shown->chips();
            list = shown->list();
            page = std::move(shown);
        }
        // Keyboard focus exists only in an active window. Without this wait focusWidget() could be
        // null, and the key clicks below would have no target.
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        const int sectional = int(tabs->labels().indexOf("Sectional"));
        tabs->tap(sectional);
        QTRY_COMPARE(list->shows(), TestListView::Shows::Cards);
        // The chips must exist before the walk starts, as its loop condition calls first() on
        // their list, which must not be empty.
        QTRY_VERIFY(!chips->isHidden() && !chips->chips().isEmpty());

        QAbstractButton* last = tabs->tab(int(tabs->labels().size()) - 1);
        last->setFocus(Qt::TabFocusReason);
        QList<QWidget*> walked;
        // Steps from the last tab with the Tab key until the first chip has focus, at most 20
        // times, so a focus loop that misses the chips ends in a failed comparison instead of
        // running on. Each widget reached is kept so that a failure can print the path.
        for (int i = 0; i < 20 && QApplication::focusWidget() != chips->chips().first(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget();
            // The list, or its own scroll area (the mobile one holds the strip too).
            const bool ofTheList = list->isAncestorOf(walked.last()) ||
                                   (walked.last()->isAncestorOf(list) && !walked.last()->isAncestorOf(chips));
            QVERIFY2(!ofTheList, qPrintable(TestSupport::describeWalk(walked)));
        }
        QCOMPARE(QApplication::focusWidget(), chips->chips().first());
    }

    // A list of thousands makes only the cards in view; scrolling makes the
    // others as they come; a title of a megabyte is shown clamped.
    void longListMakesOnlyTheCardsInView()
    {
        // The first title is 1 << 20 characters long, that is 1,048,576, and the rest are short.
        // One reply thus tests both the number of cards and the clamping, which has to leave at
        // most 300 characters ending in an ellipsis.
        nlohmann::ordered_json mocks = nlohmann::ordered_json::array();
        for (int i = 1; i <= 2000; ++i)
            mocks.push_back({{"id", i},
                             {"mock_title", i == 1 ? std::string(1 << 20, 'x') : "Long Mock " + std::to_string(i)},
                             {"total_questions", 66},
                             {"mock_duration", "120"},
                             {"is_accessible", 1}});
        m_service->reply("/section-tests", 200,
                         nlohmann::ordered_json{{"mocks", mocks},
                                                {"subsections", nlohmann::ordered_json::array()},
                                                {"course_access", 0}}
                             .dump());
        auto page = show<AllTestScreen>(1040, 700);
        TestListTabs::run("Full Mock", lists(), series());
        QTRY_COMPARE(page->list()->shows(), TestListView::Shows::Cards);
        QCOMPARE(page->list()->cardCount(), 2000);
        // Handling the pending events lets the list make its cards. cardCount() counts all 2000
        // entries, while cards() gives only the widgets made so far, which must stay under 40.
        QApplication::processEvents();
        const QList<TestCardWidget*> first = page->list()->cards();
        QVERIFY(!first.isEmpty());
        QVERIFY2(first.size() < 40, qPrintable(QString::number(first.size())));
        const QString title = first.first()->texts().first();
        QVERIFY(title.size() <= 300);
        QVERIFY(title.endsWith(QChar(0x2026)));
        QCOMPARE(first.at(1)->texts().first(), QStringLiteral("Long Mock 2"));
        shot(page.get(), "catalogue_desktop_long_list");

        auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("listScroll"));
        // The scroll range is known only after layout, hence the wait. A maximum above 100,000
        // pixels for 2000 entries means more than 50 pixels each, so the bar covers the whole list
        // and not just the cards already made.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 100 * 1000);
        // Rows measured on the way may change the list's height: the end is
        // where the bar ends once they have.
        for (int pass = 0; pass < 2; ++pass) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QApplication::processEvents();
        }
        const QList<TestCardWidget*> last = page->list()->cards();
        QVERIFY(!last.isEmpty() && last.size() < 40);
        QCOMPARE(last.last()->card().title(), QStringLiteral("Long Mock 2000"));
        // The last card is in view, not under the end of the list.
        const QRect inView = scroll->viewport()->rect();
        // The card's corner is mapped into the viewport, so both rectangles use the same
        // coordinates. Touching the viewport is enough here; veryLongListReachesItsLastCard asks
        // for the whole card to be inside.
        const QRect cardRect(last.last()->mapTo(scroll->viewport(), QPoint(0, 0)), last.last()->size());
        QVERIFY(inView.intersects(cardRect));
        QVERIFY(last.first()->card().title() != QStringLiteral("Long Mock 2"));
    }

    // A list far taller than a layout lets a widget be (20,000 cards, some
    // two million pixels): its last card is reached with the scroll bar and
    // with the keys that scroll the list, and shows in view.
    void veryLongListReachesItsLastCard()
    {
        constexpr int count = 20000;
        nlohmann::ordered_json mocks = nlohmann::ordered_json::array();
        for (int i = 1; i <= count; ++i)
            mocks.push_back({{"id", i},
                             {"mock_title", "Long Mock " + std::to_string(i)},
                             {"total_questions", 66},
                             {"mock_duration", "120"},
                             {"is_accessible", 1}});
        m_service->reply("/section-tests", 200,
                         nlohmann::ordered_json{{"mocks", mocks},
                                                {"subsections", nlohmann::ordered_json::array()},
                                                {"course_access", 0}}
                             .dump());
        auto page = show<AllTestScreen>(1040, 700);
        TestListTabs::run("Full Mock", lists(), series());
        QTRY_COMPARE(page->list()->shows(), TestListView::Shows::Cards);
        QCOMPARE(page->list()->cardCount(), count);
        auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("listScroll"));
        QScrollBar* bar = scroll->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 1000 * 1000);
        // Holds only when the last card made is the last entry of the list and lies wholly within
        // the viewport. The title is compared because cards() ends with the last card made, which
        // near the top is some early entry; the empty case is turned away before last() is called.
        const auto lastCardInView = [&] {
            const QList<TestCardWidget*> cards = page->list()->cards();
            if (cards.isEmpty() || cards.last()->card().title() != QStringLiteral("Long Mock %1").arg(count))
                return false;
            const QRect cardRect(cards.last()->mapTo(scroll->viewport(), QPoint(0, 0)), cards.last()->size());
            return scroll->viewport()->rect().contains(cardRect);
        };
        // Rows measured on the way may change the list's height: the end is
        // where the bar ends once they have.
        for (int pass = 0; pass < 3 && !lastCardInView(); ++pass) {
            bar->setValue(bar->maximum());
            QApplication::processEvents();
        }
        QVERIFY(lastCardInView());
        shot(page.get(), "catalogue_desktop_list_end");

        // Back to the top, then to the end again by keys on the scroll bar.
        bar->setValue(0);
        QApplication::processEvents();
        // Makes sure the way back to the top has worked. If the last card were still in view, the
        // loop below would stop before its first key press and the keys would go untested.
        QVERIFY(!lastCardInView());
        bar->setFocus();
        for (int pass = 0; pass < 3 && !lastCardInView(); ++pass) {
            QTest::keyClick(bar, Qt::Key_End);
            QApplication::processEvents();
        }
        QVERIFY(lastCardInView());
        QCOMPARE(bar->value(), bar->maximum());
    }

    void areaBlocksOpenOneAtATime()
    {
        auto page = show<AllTestScreen>(1040, 760);
        page->tabs()->tap(2);
        QTRY_COMPARE(page->list()->shows(), TestListView::Shows::Blocks);
        QCOMPARE(page->list()->blockNames(),
                 (QStringList{"Reading Comprehension", "Para Jumbles", "Para Summary"}));
        QCOMPARE(page->list()->expandedIndex(), 0);
        QTRY_COMPARE(page->list()->cards().size(), 3);
        // The student holds the area tests of CAT: every card is open.
        QCOMPARE(cardTexts(page->list()).value(0),
                 QStringLiteral("Reading Comprehension Test 1 / 22 Questions  |  40min  |  score: 18 / Free "
                                "[Analyse, Review test]"));
        QCOMPARE(page->list()->cards().at(2)->buttonNames(), QStringList{"Start"});
        shot(page.get(), "catalogue_desktop_area");

        // A click on the arrow of the open block leaves it open, so the index stays 0. A click on
        // another arrow moves the index, after which the cards are those of the newly opened
        // block.
        page->list()->findChild<QAbstractButton*>("arrow0")->click();
        QCOMPARE(page->list()->expandedIndex(), 0);
        page->list()->findChild<QAbstractButton*>("arrow2")->click();
        QCOMPARE(page->list()->expandedIndex(), 2);
        QCOMPARE(page->list()->cards().first()->card().title(), QStringLiteral("Para Summary Test 1"));
        // Another section keeps the block of the same index open.
        page->chips()->chips().at(2)->click();
        QTRY_COMPARE(page->list()->shows(), TestListView::Shows::Blocks);
        QCOMPARE(page->list()->expandedIndex(), 2);
        QCOMPARE(page->list()->cards().first()->card().title(), QStringLiteral("Geometry Test 1"));
    }

    // An empty reply shows the empty state; a failed load says it could not
    // load, with a retry that asks for the same list again.
    void emptyStates_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("shows");
        // The same empty reply has two outcomes: Empty for the full mocks and NoData for an area,
        // whose list is made of sub-sections.
        const QString empty = R"({"mocks": [], "subsections": [], "course_access": 0})";
        QTest::newRow("no tests") << 5 << empty << int(TestListView::Shows::Empty);
        QTest::newRow("area without sub-sections") << 1 << empty << int(TestListView::Shows::NoData);
        // No body: the connection is dropped.
        QTest::newRow("failed list") << 5 << QString() << int(TestListView::Shows::Failed);
        QTest::newRow("failed area list") << 1 << QString() << int(TestListView::Shows::Failed);
        QTest::newRow("unreadable list") << 2 << R"({"mocks": 3})" << int(TestListView::Shows::Failed);
        // A row of the wrong kind spoils the whole reply: nothing of it is shown.
        QTest::newRow("bad row") << 5
                                 << R"({"mocks": [{"id": 1}, {"id": "2"}], "subsections": [], "course_access": 0})"
                                 << int(TestListView::Shows::Failed);
    }
    void emptyStates()
    {
        QFETCH(int, kind);
        QFETCH(QString, body);
        QFETCH(int, shows);
        auto desktop = show<AllTestScreen>(1040, 700);
        MobileAllTestScreen mobile(lists(), series(), &m_navigator);
        if (body.isEmpty())
            m_service->drop("/section-tests");
        else
            m_service->reply("/section-tests", 200, body.toStdString());
        // This wait also passes for the rows that fail: the load's future finishes on a dropped
        // connection or an unreadable reply, and the failure shows only in the state of the lists.
        settle(lists().loadSectionTestList(kind, "", 13, 1));
        QApplication::processEvents(); // the new state's widgets show
        QTEST(int(desktop->list()->shows()), "shows");
        QTEST(int(mobile.list()->shows()), "shows");
        QVERIFY(desktop->list()->cards().isEmpty());
        const bool failed = shows == int(TestListView::Shows::Failed);
        // findChildren also returns hidden labels, so each is asked whether it would show within
        // the list. The text must be there for Empty and absent for both NoData and Failed.
        const auto shownEmpty = [&desktop] {
            for (auto* label : desktop->list()->findChildren<QLabel*>("emptyText")) {
                if (label->isVisibleTo(desktop->list()))
                    return true;
            }
            return false;
        };
        QCOMPARE(shownEmpty(), shows == int(TestListView::Shows::Empty));
        if (QTest::currentDataTag() == QLatin1String("no tests"))
            shot(desktop.get(), "catalogue_desktop_empty");
        if (!failed)
            return;
        if (QTest::currentDataTag() == QLatin1String("failed list"))
            shot(desktop.get(), "catalogue_desktop_failed");
        // The panel of an earlier list may still wait for its deletion.
        const auto retryOf = [](QWidget* list) -> QPushButton* {
            // The mobile page is not on screen in this test, so isVisible() would be false for its
            // button. isVisibleTo(list) looks only at what is hidden between the button and the
            // list, and so works for both forms.
            for (auto* button : list->findChildren<QPushButton*>("retryButton")) {
                if (button->isVisibleTo(list))
                    return button;
            }
            return nullptr;
        };
        QPushButton* retry = retryOf(desktop->list());
        QVERIFY(retry);
        QVERIFY(retryOf(mobile.list()));
        m_service->clearScripts();
        // Counted before the click because the failed load is already among the requests. Retry
        // must add exactly one, with the same type and category, and for the kinds 1 and 2 with
        // section 13 as well.
        const std::size_t before = sent("/section-tests").size();
        retry->click();
        QTRY_COMPARE(sent("/section-tests").size(), before + 1);
        QTRY_VERIFY(!lists().isLoading());
        QVERIFY(desktop->list()->shows() != TestListView::Shows::Failed);
        const devserver::Request again = sent("/section-tests").back();
        QCOMPARE(fieldValue(again, "type"), QString::number(kind));
        QCOMPARE(fieldValue(again, "category_id"), QStringLiteral("1"));
        if (kind == 1 || kind == 2)
            QCOMPARE(fieldValue(again, "section"), QStringLiteral("13"));
    }

    void mobileList()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        Constant::firstName = QStringLiteral("Asha");
        Constant::lastName = QStringLiteral("Verma");
        auto page = show<MobileAllTestScreen>(400, 760);
        TestListTabs::run("Full Mock", lists(), series());
        QCOMPARE(page->list()->shows(), TestListView::Shows::Loading);
        QVERIFY(page->chips()->isHidden());
        QTRY_COMPARE(page->list()->shows(), TestListView::Shows::Cards);
        // The cards in view are made once the page has laid the list out.
        QTRY_VERIFY(page->list()->cards().size() >= 2);
        // The mobile card puts each detail on a line of its own and writes "66Questions" without a
        // space, where the desktop card joins the details with bars into one line.
        QCOMPARE(cardTexts(page->list()).value(0),
                 QStringLiteral("CAT Full Mock 1 / 66Questions / 2hr 0min / score: 112 / Percentile: 97.6 / Free "
                                "[Analyse, Review test]"));
        QCOMPARE(cardTexts(page->list()).value(1),
                 QStringLiteral("CAT Full Mock 2 / 66Questions / 2hr 0min / Release Date: Oct 15, 2026  / Free "
                                "[Resume]"));
        shot(page.get(), "catalogue_mobile_full_mocks");

        page->tabs()->tap(3);
        // "Sectional" stands past the strip's right edge at this width: the
        // strip scrolls it into view whole.
        QWidget* tabs = page->tabs()->findChild<QScrollArea*>()->viewport();
        QAbstractButton* sectional = page->tabs()->tab(3);
        // Holds only before the strip has scrolled, so it must stay directly after the tap, with
        // no events handled in between. It proves that the wait on the next line sees a real
        // change.
        QVERIFY(!tabs->rect().contains(QRect(sectional->mapTo(tabs, QPoint(0, 0)), sectional->size())));
        QTRY_VERIFY(tabs->rect().contains(QRect(sectional->mapTo(tabs, QPoint(0, 0)), sectional->size())));
        QTRY_COMPARE(sent("/section-tests").size(), std::size_t(2));
        QTRY_COMPARE(page->list()->shows(), TestListView::Shows::Cards);
        QVERIFY(!page->chips()->isHidden());
        // Three sections scroll here, although on the desktop page three share the strip.
        QVERIFY(page->chips()->isScrolling());
        QCOMPARE(page->chips()->chips().size(), 3);
        shot(page.get(), "catalogue_mobile_sectional");
        // No scroll bar drawn across the pills; the wheel moves them sideways.
        QScrollArea* strip = page->chips()->scrollArea();
        QVERIFY(!strip->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(strip->horizontalScrollBar()->maximum() > 0);
        // An angle delta of -120 is one notch of a plain wheel turned down. It is vertical only,
        // so a bar value above 0 means the strip has turned it into sideways movement.
        QWheelEvent wheel(QPointF(10, 10), strip->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip->viewport(), &wheel);
        QVERIFY(strip->horizontalScrollBar()->value() > 0);

        // The avatar opens the account page.
        static_cast<QAbstractButton*>(page->avatar())->click();
        QCOMPARE(m_navigator.pageNames(), QStringList{"MyAccountPage"});
    }

    // A series tab holds the list area from the tap: while its sections load
    // and when they did not come or there are none, the list of the tab
    // before is not shown; Retry asks for the sections again.
    void seriesHoldsTheListArea_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("shows");
        QTest::newRow("sections did not come")
            << 500 << R"({"message": "Server Error"})" << int(TestListView::Shows::Failed);
        // An empty array is a valid answer and gives NoData. The rows below also come with status
        // 200, but lack a usable array or usable ids, and so count as failed.
        QTest::newRow("no sections") << 200 << R"({"mocks": []})" << int(TestListView::Shows::NoData);
        // Sections without their ids (or no list at all) are not "No Data".
        QTest::newRow("sections without keys")
            << 200 << R"({"mocks": [{}, {}]})" << int(TestListView::Shows::Failed);
        QTest::newRow("every value null")
            << 200 << R"({"mocks": [{"id": null, "section_name": null, "total_tests": null}]})"
            << int(TestListView::Shows::Failed);
        QTest::newRow("{}") << 200 << "{}" << int(TestListView::Shows::Failed);
        QTest::newRow("list made an object") << 200 << R"({"mocks": {}})" << int(TestListView::Shows::Failed);
    }
    void seriesHoldsTheListArea()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, shows);
        auto desktop = show<AllTestScreen>(800, 600);
        MobileAllTestScreen mobile(lists(), series(), &m_navigator);
        // Puts real cards on the desktop page first. Without them, the later check that no card is
        // left would hold even if the series did not take over the list area.
        settle(lists().loadSectionTestList(5, "Full Mocks", 0, 1));
        QTRY_VERIFY(desktop->list()->cardCount() > 0);
        // The reply is held back until openGate, so the loading state can be checked without
        // racing the service. The future must be waited for only after the gate is open, as it
        // cannot finish before.
        m_service->hold("/mock-section", "sections", status, body.toStdString());
        QFuture<void> sections = series().loadMockSectionsList(2, 1);
        QApplication::processEvents();
        QCOMPARE(desktop->list()->shows(), TestListView::Shows::Loading);
        QCOMPARE(mobile.list()->shows(), TestListView::Shows::Loading);
        m_service->openGate("sections");
        QVERIFY(waitFor(sections));
        QApplication::processEvents();
        QTEST(int(desktop->list()->shows()), "shows");
        QTEST(int(mobile.list()->shows()), "shows");
        QCOMPARE(desktop->list()->cardCount(), 0);
        if (shows != int(TestListView::Shows::Failed))
            return;
        QVERIFY(series().sections().isEmpty());
        if (status == 500)
            shot(desktop.get(), "catalogue_desktop_series_failed");
        m_service->clearScripts();
        desktop->list()->findChild<QPushButton*>("retryButton")->click();
        // Retry starts a chain: the sections come first, then the list of one of them. Both flags
        // are watched because the end of the first load is not the end of the chain.
        QTRY_VERIFY(!series().sectionsLoading() && !lists().isLoading());
        QTRY_VERIFY(desktop->list()->cardCount() > 0);
        QCOMPARE(fieldValue(sent("/section-tests").back(), "type"), QStringLiteral("2"));
    }

    // An empty series still shows the mobile strip, outlined and empty;
    // the desktop page shows none.
    void emptySeriesStrip()
    {
        auto desktop = show<AllTestScreen>(1040, 700);
        MobileAllTestScreen mobile(lists(), series(), &m_navigator);
        // Loading a list of kind 2 first puts both pages on the "Sectional" tab, so the strip is
        // judged on a series tab when its sections turn out to be empty.
        settle(lists().loadSectionTestList(2, "Quantitative Ability", 13, 1));
        m_service->reply("/mock-section", 200, R"({"mocks": []})");
        QVERIFY(waitFor(series().loadMockSectionsList(2, 1)));
        QVERIFY(desktop->chips()->isHidden());
        QVERIFY(!mobile.chips()->isHidden());
        QVERIFY(mobile.chips()->chips().isEmpty());
    }

    // A series of thousands of sections: the strip makes the chips in view
    // only (thousands side by side cost seconds), scrolls to its last chip,
    // which makes it, and a tap there chooses that section.
    void longSeriesMakesOnlyTheChipsInView_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::newRow("desktop") << false;
        QTest::newRow("mobile") << true;
    }

    void longSeriesMakesOnlyTheChipsInView()
    {
        QFETCH(bool, mobile);
        const int count = 20000;
        QList<Mocks> sections;
        for (int i = 0; i < count; ++i) {
            Mocks section;
            // Ids run from 100 to 20099, so a section's id differs from its index: "Section 0" has
            // id 100 and "Section 19999" has id 20099.
            section.id = 100 + i;
            section.sectionName = QStringLiteral("Section %1").arg(i);
            sections.append(section);
        }
        QWidget window;
        window.resize(mobile ? 400 : 1040, 120);
        auto* strip = new SectionChipStrip(
            series(), mobile ? SectionChipStrip::Form::Mobile : SectionChipStrip::Form::Desktop, &window);
        // The window has no layout, so the strip is given its width by hand. The window owns the
        // strip as its parent and deletes it at the end of the test.
        strip->setGeometry(0, 0, window.width(), strip->height());
        strip->setSections(sections, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(strip->isScrolling());
        QTRY_VERIFY(!strip->chips().isEmpty());
        QVERIFY2(strip->chips().size() < 100, qPrintable(QString::number(strip->chips().size())));
        QVERIFY(static_cast<SectionChip*>(strip->chips().first())->isSelected());
        QCOMPARE(strip->chips().first()->text(), QStringLiteral("Section 0"));

        // To the end: the bar's range grows as chips are measured on the way.
        QScrollBar* bar = strip->scrollArea()->horizontalScrollBar();
        QAbstractButton* last = nullptr;
        // Each step jumps to the end of the range known so far and lets the strip make the chips
        // there. The search ends when the last chip made carries the last section's text, and
        // gives up after 20 steps.
        for (int step = 0; step < 20 && !last; ++step) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
            const QList<QAbstractButton*> made = strip->chips();
            if (!made.isEmpty() && made.last()->text() == QStringLiteral("Section %1").arg(count - 1))
                last = made.last();
        }
        QVERIFY(last);
        QVERIFY(strip->chips().size() < 100);
        QWidget* view = strip->scrollArea()->viewport();
        QTRY_VERIFY(view->rect().contains(QRect(last->mapTo(view, QPoint(0, 0)), last->size())));
        // Selects the last section by its id, 100 + 20000 - 1 = 20099, with the list unchanged.
        // The chip found above is read again afterwards, so setSections has to keep the chip it
        // has already made for that section.
        strip->setSections(sections, 100 + count - 1);
        QVERIFY(static_cast<SectionChip*>(last)->isSelected());
        QVERIFY(!static_cast<SectionChip*>(strip->chips().first())->isSelected());
    }

    void seriesSectionPage()
    {
        m_service->reply("/mock-section", 200, R"({"mocks": []})");
        QVERIFY(waitFor(series().loadMockSectionsList(2, 1)));
        {
            // The page lives in a scope of its own, so it is gone before the next load changes the
            // series. The number given to the load decides the title: 2 gives "Sectional Tests"
            // and 1 gives "Area Tests".
            TestScreen empty(series(), lists(), menu());
            QCOMPARE(empty.title(), QStringLiteral("Sectional Tests"));
            QVERIFY(empty.cards().isEmpty());
            QVERIFY(!empty.findChild<LoadFailurePanel*>());
        }
        // Sections that did not come: said so, with a retry that brings them.
        m_service->drop("/mock-section");
        QVERIFY(waitFor(series().loadMockSectionsList(2, 1)));
        {
            TestScreen failed(series(), lists(), menu());
            QVERIFY(failed.cards().isEmpty());
            QVERIFY(failed.findChild<LoadFailurePanel*>());
            m_service->clearScripts();
            failed.findChild<LoadFailurePanel*>()->retryButton()->click();
            QTRY_COMPARE(failed.cards().size(), 3);
            QTRY_VERIFY(!lists().isLoading());
        }
        m_service->clearScripts();
        QVERIFY(waitFor(series().loadMockSectionsList(1, 1)));
        QTRY_VERIFY(!lists().isLoading());
        auto page = show<TestScreen>(1040, 700);
        QCOMPARE(page->title(), QStringLiteral("Area Tests"));
        QCOMPARE(page->cards().size(), 3);
        QCOMPARE(page->cards().at(1)->text(), QStringLiteral("Data Interpretation and Logical Reasoning"));
        shot(page.get(), "catalogue_series_sections");

        const std::optional<int> selected = series().selectedSectionId();
        // The test type starts at a different value, so the comparison after the click can only
        // pass if the click has set it. Clearing the requests makes the first one found afterwards
        // the request of this click.
        state<MenueProveder>().setTestType(QStringLiteral("all_test_screen1"));
        m_service->clearRequests();
        page->cards().at(1)->click();
        QCOMPARE(state<MenueProveder>().testType(), QStringLiteral("all_test_screen"));
        QTRY_VERIFY(!lists().isLoading());
        QCOMPARE(fieldValue(sent("/section-tests").front(), "type"), QStringLiteral("1"));
        QCOMPARE(fieldValue(sent("/section-tests").front(), "section"), QStringLiteral("12"));
        // The click loads section 12 but leaves the series' own selection as it was, which is why
        // the value is taken before the click.
        QCOMPARE(series().selectedSectionId(), selected);
    }

private:
    // Keeps the time initTestCase gives it, as nothing else here sets it, so the expected card
    // texts do not depend on the day the tests run.
    TickSource m_clock{TickSource::Mode::Manual};
};

// Creates the QApplication that widgets need and runs the slots. The class with Q_OBJECT is
// defined in this source file and not in a header, so the moc output has to be included after it.
QTEST_MAIN(CataloguePagesTest)
#include "tst_catalogue_pages.moc"
