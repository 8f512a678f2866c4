// The single test analysis page on both forms: its tabs and cards, the A/B/C
// view and its explanations, what a failed load shows, and the ways back.
#include <QPointer>

#include "AnalysisPageFixture.h"
#include "FocusKeys.h"
#include "LectureStates.h"
#include "Screens/AnalysisPageKit.h"
#include "Widgets/LazyRowList.h"

// Drives the analysis page end to end: a test scripts or accepts the service's replies, has the
// shared analysis state load an exam, builds the page over that state and then reads the widgets
// by object name, the state's getters and the requests that were sent. The global Constant values
// choose the form and the kind of test, and most tests set them before the page is built. Widgets
// are replaced whenever the page rebuilds, so they are looked up again after a load or a click.
// Most tests wait for the load to finish and call rebuildNow before they look at what is on
// screen. Clearing the scripted replies lets the service answer normally again, which is how the
// retries succeed.
class AnalysisPageTest : public AnalysisPageFixture
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase once before the first test, and init and cleanup around each test
    // function and around each of its data rows. A row therefore starts from what initEach leaves
    // behind, not from the row before it alone.
    void initTestCase() { initSuite(); }
    void init() { initEach(); }
    void cleanup() { cleanupEach(); }

    void cardWidths()
    {
        // The width asked for does not grow with the page: 1200 gives 214, 800 gives 228 and 600
        // gives 250, so a narrower page gets wider cards here. The three pairs pin one value for
        // each size; a change to the card layout has to be reflected in them.
        QCOMPARE(SingleTestAnalyze::cardWidth(1200), 214);
        QCOMPARE(SingleTestAnalyze::cardWidth(800), 228);
        QCOMPARE(SingleTestAnalyze::cardWidth(600), 250);
    }

    // Opens the explanation dialog by letter and checks that the letter picks the text. It needs a
    // shown parent window, since openFor is given the window it belongs to.
    void explanationDialogs()
    {
        QWidget window;
        window.resize(1000, 700);
        window.show();
        auto* b = DesktopLectuerAnalyis::CustomAlertDialog::openFor(&window, QLatin1Char('B'));
        QCOMPARE(b->title(), QStringLiteral("B: 'B'E CAREFUL.."));
        auto* tagline = b->findChild<QLabel*>(QStringLiteral("explanationTagline"));
        QVERIFY(tagline);
        QCOMPARE(tagline->text(), QStringLiteral("Please utilize us and embrace greatness."));
        // The spy is connected before the click, because a finished signal sent earlier would not
        // be counted. One signal shows that the button closes the dialog once, not twice.
        QSignalSpy closed(b, &QDialog::finished);
        b->findChild<QPushButton*>(QStringLiteral("okayButton"))->click();
        QCOMPARE(closed.size(), 1);
        // The letter x is none of A, B or C and still gets the C text, so C is what an unknown
        // letter falls back to. The tagline seen on B must be absent here.
        auto* c = DesktopLectuerAnalyis::CustomAlertDialog::openFor(&window, QLatin1Char('x'));
        QCOMPARE(c->title(), QStringLiteral("C: 'C'AREFUL HERE.."));
        QVERIFY(!c->findChild<QLabel*>(QStringLiteral("explanationTagline")));
        c->close();
    }

    void weeklyTestShowsOnlyTheSectionalTab()
    {
        // The type code is set before openTest, and the page is built only after the load has
        // settled, so the page meets its final tab set from the start.
        Constant::testTypeCode = 3;
        analysis().openTest(1311);
        QVERIFY(settled());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator);
        page.resize(1280, 800);
        page.show();
        page.rebuildNow();
        // The chosen tab and the unchosen ones carry different object names, so both lists are
        // joined. A result of exactly one text proves that no second tab is there under either
        // name.
        QCOMPARE(texts(&page, QStringLiteral("chosenTab")) + texts(&page, QStringLiteral("tab")),
                 QStringList{QStringLiteral("Sectional Analysis")});
        // With no chip strip and no figure labels, neither the sections' chips nor the scorecard's
        // cards were built for this type of test.
        QVERIFY(!page.findChild<QScrollArea*>(QStringLiteral("chipStrip")));
        QVERIFY(page.findChildren<QLabel*>(QStringLiteral("figureValue")).isEmpty());
    }

    // A change of the analysis rebuilds only the parts it changes: the
    // leaderboard loaded again leaves the scorecard's table and the page's
    // tabs as they are, the scorecard loaded again replaces its table; on the
    // sectional view a bookmark leaves the chips and the chart, another
    // section's chip makes both anew. Both forms.
    void changesRebuildOnlyTheirParts_data()
    {
        // The test function runs once for each row added here. QFETCH looks the column up by name
        // and type, so the name and the bool must stay the same in both functions.
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void changesRebuildOnlyTheirParts()
    {
        QFETCH(bool, desktop);
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        Constant::screenWidth = desktop ? 1280 : 400;
        Constant::testTypeCode = 5;
        Constant::dateAccessible = true;
        analysis().openTest(1501);
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().loading());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(desktop ? QSize(1280, 800) : QSize(400, 820));
        page.show();
        QTRY_VERIFY(!analysis().leaderboardLoading());
        // Brings the widgets up to the state just waited for, so the pointers taken below belong
        // to a finished page and not to one that is about to be replaced.
        page.rebuildNow();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("leaderboardTable")));
        // A QPointer turns null when its widget is destroyed. That makes it a probe for identity:
        // still set means the very same widget survived, null means it was replaced, even if a new
        // one of the same name already stands in its place. Looking the name up again could not
        // tell these two cases apart.
        const auto find = [&page](const char* name) {
            return QPointer<QWidget>(page.findChild<QWidget*>(QString::fromLatin1(name)));
        };
        QPointer<QWidget> scores = find("scoreTable");
        QPointer<QWidget> leaders = find("leaderboardTable");
        QPointer<QWidget> tab = find("chosenTab");
        // All three must be found at the start. A pointer that was null from the beginning would
        // make the later waits for a widget to disappear pass without anything having happened.
        QVERIFY(scores && leaders && tab);

        // (The mobile form shows its busy page while the scorecard or the
        // leaderboard loads, and builds the page anew after it.)
        if (desktop) {
            analysis().loadData(1501, QStringLiteral("leaderboard"));
            // The wait comes in two steps: first the old table has to go, then loading has to end
            // with a new table in place. The second check alone could pass at once on the old
            // table, before the reload had touched the page.
            QTRY_VERIFY(!leaders);
            QTRY_VERIFY(!analysis().leaderboardLoading() &&
                        page.findChild<QWidget*>(QStringLiteral("leaderboardTable")));
            QVERIFY(settled());
            // Checked after the page has settled, so a late rebuild that took the scorecard's
            // table along would still be caught here.
            QVERIFY(scores);
            QVERIFY(tab);

            analysis().loadData(1501, QStringLiteral("stats"));
            // The same two steps the other way round: now the scorecard's table is the part that
            // must be replaced, while the chosen tab has to be the same widget as before both
            // loads.
            QTRY_VERIFY(!scores);
            QTRY_VERIFY(!analysis().statsLoading() && page.findChild<QWidget*>(QStringLiteral("scoreTable")));
            QVERIFY(settled());
            QVERIFY(tab);
        }

        page.chooseSectional();
        QVERIFY(settled());
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        // The chart and the questions load separately, so both have to be finished. A reply that
        // came in after the pointers are taken would replace a widget and look like the bookmark's
        // doing.
        QTRY_VERIFY(!analysis().difficultyLoading() && !analysis().questionsLoading());
        QVERIFY(settled());
        // The chart's figures may have come after the page's last rebuild.
        page.rebuildNow();
        QPointer<QWidget> chips = find("chipStrip");
        QPointer<QWidget> chart = find("chartBox");
        QPointer<QWidget> table = find("CustomTable");
        QVERIFY(chips && chart && table);

        // The bookmark of the first question changes a row, so the table is made anew. The chips
        // and the chart do not depend on it, and their pointers have to stay set.
        page.toggleBookmark(0);
        QTRY_VERIFY(!table);
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        QVERIFY(settled());
        QVERIFY(chips);
        QVERIFY(chart);

        QPushButton* quant = buttonWithText(&page, QStringLiteral("Quantitative Ability"));
        QVERIFY(quant);
        // The click rebuilds the strip that holds this button, so the pointer is not used again
        // afterwards; the chosen chip is found by its object name instead.
        quant->click();
        QTRY_VERIFY(!chips && !chart);
        QVERIFY(settled());
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("chartBox")) &&
                    page.findChild<QWidget*>(QStringLiteral("chipStrip")));
        // The whole list is compared, so exactly one chip is marked as chosen and the mark has
        // moved away from the chip chosen before.
        QCOMPARE(texts(&page, QStringLiteral("chosenChip")), QStringList{QStringLiteral("Quantitative Ability")});
    }

    // The whole desktop page against the stand-in service, with screenshots.
    void desktopFullMock()
    {
        Constant::testTypeCode = 5;
        Constant::dateAccessible = true;
        analysis().openTest(1501);
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().loading());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(1280, 800);
        page.show();
        page.rebuildNow();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("scoreTable")));
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("leaderboardTable")));
        save(page, "analysis_desktop_scorecard");

        m_service->clearRequests();
        buttonWithText(&page, QStringLiteral("Sectional Analysis"))->click();
        // The sectional tab opens on the state's ViewAll selection, which is set by the click
        // itself; the question rows arrive later and are waited for.
        QCOMPARE(analysis().selectedTab(), QStringLiteral("ViewAll"));
        QVERIFY(settled());
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        QVERIFY(AnalysisCharts::isLoaded());
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("columnChart")));
        // Screenshots show the finished charts.
        AnalysisCharts::factory()->setAnimated(false);
        // The charts already on screen were made while animation was on. Building them again makes
        // ones that follow the new setting, so the picture does not catch them half drawn.
        page.rebuildNow();
        // Ten questions to a page: 66 questions fill six pages and leave six for a seventh. The
        // same size gives the section with 22 questions three pages, which is the page asked for
        // further down.
        QCOMPARE(analysis().totalPages(), 7); // 66 questions, as the test list says
        save(page, "analysis_desktop_sectional");

        // A section chip, then the switch: one chart request for that section.
        QPushButton* quant = buttonWithText(&page, QStringLiteral("Quantitative Ability"));
        QVERIFY(quant);
        quant->click();
        QVERIFY(settled());
        // The requests of the chip's own load are dropped only after it has settled, so the count
        // below holds what the switch sends and nothing left over from the chip.
        m_service->clearRequests();
        page.toggleMode();
        QTRY_COMPARE(m_service->requests().size(), std::size_t(1));
        QCOMPARE(fieldValue(m_service->requests()[0], "type"), QStringLiteral("difficulty_wise_stats"));
        // The id belongs to the chip chosen above. It shows that the switch keeps the section and
        // does not go back to asking for the whole test.
        QCOMPARE(fieldValue(m_service->requests()[0], "section_id"), QStringLiteral("13"));
        QTRY_COMPARE(page.findChildren<QWidget*>(QStringLiteral("pieCard")).size(), 3);
        // The first row has to carry a real count of skipped questions before the screenshot; the
        // three cards can be on screen before the figures are.
        QTRY_VERIFY(analysis().difficultyChart().first().skip > 0);
        page.rebuildNow();
        save(page, "analysis_desktop_time_pies");
        // Switched back so that the steps below page through the questions with the chart in its
        // first mode.
        page.toggleMode();
        QVERIFY(settled());

        // A failed page leaves the page on screen and the pager working.
        m_service->reply("/exam_section_analysis_new", 200, "not json");
        // The reply has status 200 but a body that does not parse, so the failure comes from
        // reading it and not from the transport. The current page must stay at 1, which means the
        // number moves only once a page has loaded.
        page.requestPage(2);
        QTRY_VERIFY(!page.pageLoading());
        QCOMPARE(analysis().currentPage(), 1);
        m_service->clearScripts();
        page.requestPage(3); // the last page of the section's 22 questions
        QTRY_VERIFY(!page.pageLoading());
        // Page 3 is reached straight from page 1, since the failed request for page 2 left no
        // trace in the numbering. The request checked next still names the chosen section.
        QCOMPARE(analysis().currentPage(), 3);
        QCOMPARE(fieldValue(m_service->lastRequestTo("/exam_section_analysis_new"), "section_id"),
                 QStringLiteral("13"));
        // On the last page the first button of the pager is Prev. This is retried because the
        // pager is rebuilt after the state has already changed.
        QTRY_COMPARE(page.findChild<PagerBar*>()->buttonTexts().first(), QStringLiteral("Prev"));

        // The question dialog and its text solution.
        page.rebuildNow();
        const int row = 1;
        // The dialog is found as a child of the page, so the page is its parent. The rebuild just
        // before makes sure row 1 refers to the questions of the page now loaded.
        page.openQuestion(row);
        auto* dialog = page.findChild<QuestionDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->optionBorders().size(), 4);
        // Not every question offers its answer, so this part runs only when the button is there.
        // After the toggle the button's text changes, and one of the four options has to wear the
        // border colour of a revealed answer.
        if (dialog->buttonTexts().contains(QStringLiteral("View Answer"))) {
            dialog->toggleAnswer();
            QTRY_VERIFY(dialog->buttonTexts().contains(QStringLiteral("Hide Answer")));
            QVERIFY(dialog->optionBorders().contains(AnalysisCells::borderColor(Border::Revealed)));
        }
        dialog->openSolution();
        // The review's own text solution panel, as in every question dialog.
        QVERIFY(qobject_cast<ReviewExplanationPanel*>(dialog->solutionPanel()));
        // The panel's left edge ends at the middle of the dialog. For an odd width the halves
        // differ by a pixel: 901 gives 901 - 450 = 451. The check is retried because the panel
        // need not be in place right after it opens.
        QTRY_COMPARE(dialog->solutionPanel()->x(), dialog->width() - dialog->width() / 2);
        save(*dialog, "analysis_question_dialog");
        dialog->close();
    }

    // By keys: Tab goes from the control before the page (the side menu's
    // "My Profile") straight to one of its controls, with the ring; a tab or
    // chip chosen by Enter keeps the focus and the ring through the rebuild,
    // and "ABC Analysis", which gives way to its view, hands the focus to
    // that view's chosen chip.
    void keysKeepTheFocusOnThePage_data()
    {
        // The desktop row uses a small window, 800 by 600, and not the 1280 by 800 of the other
        // tests.
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop 800x600") << true;
        QTest::newRow("mobile") << false;
    }
    void keysKeepTheFocusOnThePage()
    {
        using namespace FocusKeys;
        QFETCH(bool, desktop);
        // The ring has to be installed before any key is pressed, or there would be nothing to
        // follow the focus that the Tab below moves.
        FocusRing::install();
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().loading());
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        // Stands in the layout above the page, so it comes before the page in the Tab order and
        // gives the test a known place to tab from.
        auto* before = new QPushButton(QStringLiteral("My Profile"), &window);
        column->addWidget(before);
        auto* page = new SingleTestAnalyze(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        column->addWidget(page, 1);
        window.resize(desktop ? QSize(800, 600) : QSize(400, 820));
        window.show();
        // Qt gives the keyboard focus to widgets of the active window only; without this wait the
        // focus checks would depend on how fast the window system answers.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        page->rebuildNow();
        QTRY_VERIFY(buttonWithText(page, QStringLiteral("Sectional Analysis")) &&
                    buttonWithText(page, QStringLiteral("Sectional Analysis"))->isVisible());
        // The focus is put on the button before the page first. The next Tab then has to land
        // inside the page in a single step, not on some container between the two.
        QVERIFY(tabTo(before));
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(page->isAncestorOf(focused()));
        QTRY_COMPARE(ringed(), focused());

        const auto chooseByKey = [](QPushButton* button) {
            QVERIFY(button);
            button->setFocus(Qt::TabFocusReason); // the keyboard is in use since the Tab above
            QTest::keyClick(button, Qt::Key_Return);
        };
        // The focused button is compared by its text, because the rebuild destroys the one that
        // was pressed and a kept pointer would not find its successor. An empty string stands for
        // no focus, or for focus on something that is no push button.
        const auto focusedText = [] {
            auto* button = qobject_cast<QPushButton*>(focused());
            return button ? button->text() : QString();
        };
        chooseByKey(buttonWithText(page, QStringLiteral("Sectional Analysis")));
        QVERIFY(settled());
        QTRY_COMPARE(analysis().selectedTab(), QStringLiteral("ViewAll"));
        // The selection changes first and the rebuild follows, so the focus is retried until it
        // rests on the new button with the same text.
        QTRY_COMPARE(focusedText(), QStringLiteral("Sectional Analysis"));
        QTRY_COMPARE(ringed(), focused());

        chooseByKey(buttonWithText(page, QStringLiteral("ABC Analysis")));
        QVERIFY(settled());
        QTRY_VERIFY(analysis().abcAnalysis().aTopics.has_value());
        // The pressed button does not exist in the view it opens, so there is no button of the
        // same text to return to. The focus goes to the chosen chip, which is Overall when the
        // view opens.
        QTRY_COMPARE(focusedText(), QStringLiteral("Overall"));
        QCOMPARE(focused()->objectName(), QStringLiteral("chosenChip"));
        QTRY_COMPARE(ringed(), focused());

        const QString section = QStringLiteral("Data Interpretation and Logical Reasoning");
        chooseByKey(buttonWithText(page, section));
        QVERIFY(settled());
        // Two topics is the section's own count; Overall has three with the same service data. The
        // number therefore shows that the topics on screen have changed over, not only the chip.
        QTRY_COMPARE(analysis().abcAnalysis().aTopics->size(), 2);
        QTRY_COMPARE(focusedText(), section);
        // The chip has to be the chosen one as well as the focused one. Before the rebuild a chip
        // with this text also exists, but not yet under this object name.
        QTRY_COMPARE(focused()->objectName(), QStringLiteral("chosenChip"));
        QTRY_COMPARE(ringed(), focused());
        if (desktop)
            TestSupport::saveScreenshot(&window, QStringLiteral("analysis_keys_abc_chip"));
    }

    // A test of thousands of sections: its sectional chips are made as the
    // strip scrolls to them, and the last one chooses its section.
    void longChipStripMakesTheChipsInView_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void longChipStripMakesTheChipsInView()
    {
        // The mobile row sets its platform and width here; the desktop row sets nothing and rests
        // on the values in force when the test starts.
        QFETCH(bool, desktop);
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        Constant::testTypeCode = 5;
        // Section i gets the id 100 + i and the name "Section i". The two run in step, so the last
        // chip, Section 2000, can be traced to id 2100 in the request it sends.
        json sections = json::array();
        for (int i = 1; i <= 2000; ++i)
            sections.push_back({{"section_id", 100 + i},
                                {"section__section_name", "Section " + std::to_string(i)},
                                {"marks", 20}});
        const json exam = {{"total_question", 66}, {"right", 40},        {"wrong", 8},
                           {"marks", 112},         {"percentile", 97.2}, {"marks_per_minute", 0.9}};
        m_service->reply(
            "/exam-analysis-new", 200,
            json{{"status", "Success"}, {"exam_wise_stats", json::array({exam})}, {"section_wise_stats", sections}}
                .dump());
        analysis().openTest(1501);
        QVERIFY(settled());
        // All sections have to be in the state before the page is built, since the chip count
        // below is derived from them.
        QTRY_COMPARE(analysis().sectionWiseStats().size(), 2000);
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(desktop ? QSize(1280, 800) : QSize(400, 820));
        page.show();
        page.chooseSectional();
        QVERIFY(settled());
        LazyRowList* chips = nullptr;
        // The assignment sits inside the retried condition, so the lookup runs again on each try.
        // The extra parentheses make it one expression for the macro.
        QTRY_VERIFY((chips = page.findChild<LazyRowList*>(QStringLiteral("chipRow"))));
        // The 2000 sections and the Overall chip in front of them. The list counts all its chips,
        // whether they have been made or not.
        QCOMPARE(chips->count(), 2001);
        QTRY_VERIFY(!chips->rowsMade().isEmpty());
        // Far fewer than 2001 chips may exist at a time. The limit leaves room for chips just
        // outside the view, and on failure the message gives the number that was made.
        QVERIFY2(chips->rowsMade().size() < 60, qPrintable(QString::number(chips->rowsMade().size())));
        QCOMPARE(texts(&page, QStringLiteral("chosenChip")), QStringList{"Overall"});
        auto* strip = page.findChild<QScrollArea*>(QStringLiteral("chipStrip"));
        QVERIFY(strip);
        // The strip has a range to scroll only after its layout has run. Setting the bar before
        // that would clamp to 0 and leave the strip at its start.
        QTRY_VERIFY(strip->horizontalScrollBar()->maximum() > 0);
        strip->horizontalScrollBar()->setValue(strip->horizontalScrollBar()->maximum());
        QPushButton* last = nullptr;
        QTRY_VERIFY((last = buttonWithText(&page, QStringLiteral("Section 2000"))) && last->isVisible());
        // Checked again at the far end: jumping there must not have made the chips that were
        // passed over.
        QVERIFY(chips->rowsMade().size() < 60);
        if (!desktop)
            save(page, "analysis_mobile_long_chip_strip");
        // Chosen by keys: the strip built again stays where it was scrolled
        // to, and the chip keeps the focus.
        page.activateWindow();
        // The key press below needs an active window, or the chip would not get the focus that the
        // later checks ask for.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        // The events waited for above may have made the strip's chips anew.
        QTRY_VERIFY((last = buttonWithText(&page, QStringLiteral("Section 2000"))) && last->isVisible());
        last->setFocus(Qt::TabFocusReason);
        QTest::keyClick(last, Qt::Key_Space);
        QCOMPARE(analysis().selectedTab(), QStringLiteral("Section 2000"));
        // The chip's position in the strip has to map to the right section. An offset by one, for
        // instance from counting Overall as a section, would send 2099 or 2101.
        QTRY_COMPARE(fieldValue(m_service->lastRequestTo("/exam_section_analysis_new"), "section_id"),
                     QStringLiteral("2100"));
        QVERIFY(settled());
        const auto focusedChip = [] { return qobject_cast<QPushButton*>(QApplication::focusWidget()); };
        QTRY_VERIFY(focusedChip() && focusedChip()->objectName() == QLatin1String("chosenChip"));
        QCOMPARE(focusedChip()->text(), QStringLiteral("Section 2000"));
        // The strip was built anew by the choice, so the earlier pointer is not used again. The
        // new one must hold the focused chip and stand at its end, where a fresh strip would start
        // at 0.
        strip = page.findChild<QScrollArea*>(QStringLiteral("chipStrip"));
        QVERIFY(strip && strip->isAncestorOf(focusedChip()));
        QCOMPARE(strip->horizontalScrollBar()->value(), strip->horizontalScrollBar()->maximum());
    }

    // Leaving the A/B/C view and coming back starts again at "Overall".
    void abcViewStartsAtOverallEveryTime()
    {
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator);
        page.resize(1280, 800);
        page.show();
        page.chooseAbc();
        QTRY_VERIFY(analysis().abcAnalysis().aTopics.has_value());
        // Subject 12 is the section named in the chip check below. The chip's text comes from the
        // page and the id from the request, so the two together show that they mean the same
        // section.
        page.chooseAbcSubject(12);
        QTRY_COMPARE(fieldValue(m_service->lastRequestTo("/abc_analysis_new"), "section_id"),
                     QStringLiteral("12"));
        QTRY_COMPARE(analysis().abcAnalysis().aTopics->size(), 2);
        page.rebuildNow();
        QCOMPARE(texts(&page, QStringLiteral("chosenChip")),
                 QStringList{"Data Interpretation and Logical Reasoning"});
        save(page, "analysis_desktop_abc");
        page.leaveAbc();
        QCOMPARE(analysis().selectedTab(), QStringLiteral("Overall"));
        // Outside the A/B/C view no subject is selected at all, which the optional tells apart
        // from 0, the value for Overall inside the view.
        QVERIFY(!page.selectedSubject());
        // Emptied before the view is entered again, so the one request counted below is the one
        // this second visit sends, not the first visit's.
        m_service->clearRequests();
        page.chooseAbc();
        // Overall is subject 0 in the page and section 0 in the state, yet the request carries no
        // section id. Had the earlier choice been kept, 12 would show up in all three.
        QCOMPARE(page.selectedSubject(), std::optional<int>(0));
        QCOMPARE(analysis().sectionId(), 0);
        QTRY_COMPARE(m_service->requestsTo("/abc_analysis_new").size(), std::size_t(1));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/abc_analysis_new"), "section_id"),
                 QStringLiteral("<absent>"));
        QTRY_COMPARE(analysis().abcAnalysis().aTopics->size(), 3);
        page.rebuildNow();
        QCOMPARE(texts(&page, QStringLiteral("chosenChip")), QStringList{"Overall"});
    }

    // A scorecard the service did not give (its lower-case "success" counts
    // as no success) shows the failure with Retry and Back, in both forms,
    // instead of empty cards; Retry loads it again.
    // A scorecard whose figures are missing (null, dropped, no row at all) is
    // no result of 0 either.
    void failedScorecardShowsRetryAndBack_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QByteArray>("body");
        // Each body is a different way of having no figures. The first holds a figure but the
        // wrong spelling of the status; the other four parse as JSON and are without usable
        // figures, three of them under a good status.
        const QList<std::pair<const char*, QByteArray>> replies{
            {"not a success",
             R"({"status":"success","exam_wise_stats":[{"total_question":20}],"section_wise_stats":[]})"},
            {"every value null",
             R"({"status":"Success","exam_wise_stats":[{"mock_test__id":null,"total_question":null,"right":null,)"
             R"("wrong":null,"marks":null,"percentile":null,"marks_per_minute":null,"rank":null}],)"
             R"("section_wise_stats":[{"section_id":null,"marks":null}]})"},
            {"figures dropped", R"({"status":"Success","exam_wise_stats":[{}],"section_wise_stats":[{}]})"},
            {"no scorecard row", R"({"status":"Success","exam_wise_stats":[],"section_wise_stats":[]})"},
            {"{}", "{}"},
        };
        // Two forms times five bodies gives ten rows, with names such as "desktop, no scorecard
        // row". The reply's name is an argument and not part of the format, so its characters are
        // taken as they are.
        for (const bool desktop : {true, false}) {
            for (const auto& [name, body] : replies)
                QTest::addRow("%s, %s", desktop ? "desktop" : "mobile", name) << desktop << body;
        }
    }
    void failedScorecardShowsRetryAndBack()
    {
        QFETCH(bool, desktop);
        QFETCH(QByteArray, body);
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        Constant::testTypeCode = 5;
        // Scripted before openTest, as the first load is the one that has to fail.
        m_service->reply("/exam-analysis-new", 200, body.toStdString());
        analysis().openTest(1501);
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().loading());
        // The failure is checked in the state before a page exists. If a later check fails, the
        // fault then lies in how the page shows it and not in how the reply was read.
        QVERIFY(analysis().statsFailed());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(desktop ? QSize(1280, 800) : QSize(400, 820));
        page.show();
        page.rebuildNow();
        auto* failure = page.findChild<LoadFailurePanel*>();
        QVERIFY(failure);
        // The panel needs its own way back, because here it takes the place of the page's whole
        // content.
        QVERIFY(failure->backButton());
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("scoreTable")));
        QVERIFY(page.findChildren<QLabel*>(QStringLiteral("figureValue")).isEmpty());
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("leaderboardTable")));
        // The comparison is case-sensitive and includes the quotes, so only the first body
        // matches; the others spell the status with a capital or have none. That makes one
        // screenshot for each form and not five.
        if (body.contains("\"success\""))
            save(page, desktop ? "analysis_desktop_scorecard_failed" : "analysis_mobile_scorecard_failed");

        // The script has to go before the click, or the retry would get the same bad reply again.
        m_service->clearScripts();
        page.findChild<LoadFailurePanel*>()->retryButton()->click();
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().loading());
        QVERIFY(!analysis().statsFailed());
        page.rebuildNow();
        QVERIFY(!page.findChild<LoadFailurePanel*>());
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("scoreTable")));

        // Back leaves the page (mobile: the page under it).
        m_service->reply("/exam-analysis-new", 200, R"({"status":"success"})");
        // Makes the page that has just recovered fail again, so Back is tried on a page that has
        // been in use and not only on one that started with the failure.
        analysis().loadData(1501, QStringLiteral("stats"));
        QVERIFY(settled());
        page.rebuildNow();
        page.findChild<LoadFailurePanel*>()->backButton()->click();
        // The forms leave in different ways. On the desktop the page is part of the shell, and
        // Back sets the menu's current screen; on mobile the page lies on a stack and is popped
        // exactly once.
        if (desktop)
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Test"));
        else
            QCOMPARE(m_navigator.pops, 1);
    }

    // The scorecard as the service sends it, without right and wrong counts
    // (the scorecard shows neither), loads and shows its figures.
    void scorecardWithoutRightAndWrongShows_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void scorecardWithoutRightAndWrongShows()
    {
        QFETCH(bool, desktop);
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        Constant::testTypeCode = 5;
        // Rank is missing here as well as the right and wrong counts. The percentile, the marks
        // and the other figures present have to be enough for the row to count as a result.
        m_service->reply("/exam-analysis-new", 200,
                         R"({"status":"Success","exam_wise_stats":[{"total_question":66,"percentile":97.2,)"
                         R"("marks_per_minute":0.9,"time_taken":"5400.0","marks":112}],)"
                         R"("section_wise_stats":[{"section_id":4,"section__section_name":"Quant","marks":40}]})");
        analysis().openTest(1501);
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().statsLoading());
        QVERIFY(!analysis().statsFailed());
        // One row in the reply gives one row in the state, so the row was kept in spite of its
        // missing counts.
        QCOMPARE(analysis().examWiseStats().size(), 1);
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(desktop ? QSize(1280, 800) : QSize(400, 820));
        page.show();
        page.rebuildNow();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("scoreTable")));
        // The labels are gathered into one list and compared without surrounding blanks. Nothing
        // is assumed about the order of the cards, and a failure prints the whole list.
        QStringList figures;
        for (const QLabel* label : page.findChildren<QLabel*>(QStringLiteral("figureValue")))
            figures << label->text().trimmed();
        // The two figures are taken from the reply and must appear as sent, 97.2 and 0.9, without
        // rounding or added places.
        QVERIFY2(figures.contains(QStringLiteral("97.2")) && figures.contains(QStringLiteral("0.9")),
                 qPrintable(figures.join(QLatin1Char(','))));
    }

    // A leaderboard whose ranks and scores are missing is no leaderboard of
    // zeros: the scorecard shows, and under it the leaderboard's failure with
    // a retry that brings it.
    void leaderboardWithoutFiguresFailsWithRetry()
    {
        Constant::testTypeCode = 5;
        Constant::dateAccessible = true;
        analysis().openTest(1501);
        QVERIFY(settled());
        // A good leaderboard is loaded first on purpose. The failed load that follows must empty
        // it, so that old leaders are not shown as if they were current.
        QTRY_VERIFY(!analysis().topLeaders().isEmpty());
        // Two rows without figures: one has its keys with null values, the other has no keys. The
        // list is not empty, so counting rows alone would take it for a leaderboard.
        m_service->reply("/exam-analysis-new", 200,
                         R"({"status":"Success","top_10_leaders":[{"rank":null,"overall_score":null,)"
                         R"("section_scores":[{"marks":null}]},{}]})");
        analysis().loadData(1501, QStringLiteral("leaderboard"));
        QVERIFY(settled());
        QTRY_VERIFY(analysis().leaderboardFailed());
        QVERIFY(analysis().topLeaders().isEmpty());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(1280, 800);
        page.show();
        page.rebuildNow();
        // The two parts load separately, and only the leaderboard was asked for again. The
        // scorecard from the first load has to stand beside the failure.
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("scoreTable")));
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("leaderboardTable")));
        QVERIFY(page.findChild<LoadFailurePanel*>(QStringLiteral("leaderboardFailure")));
        save(page, "analysis_desktop_leaderboard_failed");
        m_service->clearScripts();
        // The page may have been built anew meanwhile: its panel of now.
        page.rebuildNow();
        auto* failure = page.findChild<LoadFailurePanel*>(QStringLiteral("leaderboardFailure"));
        QVERIFY(failure);
        // After the retry both conditions are waited for: the failure mark gone and leaders
        // present. The table is looked for only after another rebuild.
        failure->retryButton()->click();
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().leaderboardFailed() && !analysis().topLeaders().isEmpty());
        page.rebuildNow();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("leaderboardTable")));
        QVERIFY(!page.findChild<LoadFailurePanel*>(QStringLiteral("leaderboardFailure")));
    }

    // A difficulty chart whose counts are missing is no chart of zeros: the
    // chart's box says so, with a retry.
    void chartWithoutFiguresFailsWithRetry_data()
    {
        // One column is enough, as this test runs on the desktop form only. The bodies go from
        // rows with null values to no list at all, and each must end in the same failure.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("every value null")
            << QByteArray(R"({"status":"Success","difficulty_wise_stats":[{"question__difficulty_level":null,)"
                          R"("total_question":null,"right":null,"wrong":null,"total_time_taken":null}]})");
        QTest::newRow("rows without keys")
            << QByteArray(R"({"status":"Success","difficulty_wise_stats":[{},{},{}]})");
        QTest::newRow("no rows") << QByteArray(R"({"status":"Success","difficulty_wise_stats":[]})");
        QTest::newRow("list made null") << QByteArray(R"({"status":"Success","difficulty_wise_stats":null})");
        QTest::newRow("{}") << QByteArray("{}");
    }
    void chartWithoutFiguresFailsWithRetry()
    {
        QFETCH(QByteArray, body);
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(1280, 800);
        page.show();
        page.chooseSectional();
        QVERIFY(settled());
        // Scripted only after the sectional view has loaded well. The questions and the chart use
        // the same path, so an earlier script would have failed the table too.
        m_service->reply("/exam_section_analysis_new", 200, body.toStdString());
        // Asks for the chart alone, for section 0, which stands for the whole test. The question
        // table keeps what it loaded before.
        analysis().loadExamSectionAnalysis(0, 1501, QStringLiteral("difficulty_wise_stats"));
        QVERIFY(settled());
        QTRY_VERIFY(analysis().difficultyFailed());
        page.rebuildNow();
        // Looks inside the chart's box and not in the whole page, so a failure panel of the
        // question table could not be mistaken for the chart's. It searches anew on each call
        // because a rebuild replaces the box.
        const auto chartFailure = [&page] {
            return page.findChild<QWidget*>(QStringLiteral("chartBox"))->findChild<LoadFailurePanel*>();
        };
        QVERIFY(chartFailure());
        m_service->clearScripts();
        // Counted just before the click, so asked + 1 means that the retry sent one request and
        // did not load the questions along with the chart.
        const std::size_t asked = m_service->requestsTo("/exam_section_analysis_new").size();
        chartFailure()->retryButton()->click();
        QTRY_COMPARE(m_service->requestsTo("/exam_section_analysis_new").size(), asked + 1);
        // The chart's own counts, not the zeros it shows while it loads.
        QTRY_VERIFY(std::any_of(analysis().difficultyChart().cbegin(), analysis().difficultyChart().cend(),
                                [](const DifficultChartData& row) { return row.right + row.wrong > 0; }));
        QVERIFY(!analysis().difficultyFailed());
        page.rebuildNow();
        QVERIFY(!chartFailure());
    }

    // A section chip whose first page fails shows that failure in the table,
    // with no rows and no pager of the section shown before; an A/B/C chip
    // whose load fails shows its own failure instead of the other chip's topics.
    void failedSectionAndAbcChipShowTheirFailure()
    {
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(1280, 800);
        page.show();
        // The view is first loaded well, with rows and a pager. Their absence after the failed
        // chip then shows that they were taken away, not that they never came.
        page.chooseSectional();
        QVERIFY(settled());
        page.rebuildNow();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        QVERIFY(page.findChild<PagerBar*>());

        m_service->reply("/exam_section_analysis_new", 200, "not json");
        // The argument is the section's place in the list and not its id; the check on the request
        // further down compares with the id of the first section.
        page.chooseSection(0);
        QVERIFY(settled());
        page.rebuildNow();
        QVERIFY(analysis().questionsFailed());
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("questionRow")));
        QVERIFY(!page.findChild<PagerBar*>());
        // Returns null both when the failure box is missing and when it holds no panel, so one
        // check covers both cases without touching a missing widget.
        const auto tableFailure = [&page] {
            auto* box = page.findChild<QWidget*>(QStringLiteral("questionTableFailure"));
            return box ? box->findChild<LoadFailurePanel*>() : nullptr;
        };
        QVERIFY(tableFailure());
        // The difficulty chart of that section did not come either: no chart of zeros.
        const auto chartFailure = [&page] {
            return page.findChild<QWidget*>(QStringLiteral("chartBox"))->findChild<LoadFailurePanel*>();
        };
        QVERIFY(analysis().difficultyFailed());
        QVERIFY(chartFailure());
        save(page, "analysis_desktop_section_failed");
        m_service->clearScripts();
        // This retry brings back the questions only. The chart keeps its failure until its own
        // button is pressed, a few steps below.
        tableFailure()->retryButton()->click();
        QVERIFY(settled());
        page.rebuildNow();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        chartFailure()->findChild<QPushButton*>(QStringLiteral("retryButton"))->click();
        QVERIFY(settled());
        page.rebuildNow();
        QVERIFY(!analysis().difficultyFailed());
        QVERIFY(!chartFailure());
        // The rows brought back by the first retry must still be there after the chart's retry,
        // which rebuilds its own part only.
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        // The retry has to ask for the section whose chip was chosen. The id is optional in the
        // state; a missing one would be compared as 0.
        QCOMPARE(fieldValue(m_service->lastRequestTo("/exam_section_analysis_new"), "section_id"),
                 QString::number(analysis().sectionWiseStats().first().sectionId.value_or(0)));

        page.chooseAbc();
        QTRY_VERIFY(analysis().abcAnalysis().aTopics.has_value());
        m_service->drop("/abc_analysis_new");
        page.chooseAbcSubject(12);
        // Checked straight after the call, with no waiting in between: the old topics are given up
        // when the chip is chosen, not when the reply comes. Otherwise Overall's topics would
        // stand under the new chip while it loads.
        QVERIFY(!analysis().abcAnalysis().aTopics.has_value());
        QTRY_VERIFY(analysis().abcFailed());
        page.rebuildNow();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("abcView"))->findChild<LoadFailurePanel*>());
        // The chip stays on the section that failed, so the user sees what the retry will load.
        QCOMPARE(texts(&page, QStringLiteral("chosenChip")),
                 QStringList{"Data Interpretation and Logical Reasoning"});
        save(page, "analysis_desktop_abc_failed");
        m_service->clearScripts();
        page.findChild<LoadFailurePanel*>()->retryButton()->click();
        QTRY_VERIFY(analysis().abcAnalysis().aTopics.has_value());
        // The retry remembers the chosen subject. A request without a section here would mean that
        // it had gone back to Overall.
        QCOMPARE(fieldValue(m_service->lastRequestTo("/abc_analysis_new"), "section_id"), QStringLiteral("12"));
    }

    // An A/B/C reply without a topic in any list says so in words, over the
    // cards; one topic anywhere and the cards stand as they are.
    void abcWithoutTopicsSaysSo_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("said");
        // The third value says whether the notice is expected. The last body has its only topic in
        // one of the speed lists while the A list is null, so a check of the A, B and C lists
        // alone would wrongly show the notice.
        const QList<std::tuple<const char*, QByteArray, bool>> replies{
            {"every list null",
             R"({"status":"Success","a_topics":null,"b_topics":null,"c_topics":null,"fast_and_right":null,)"
             R"("slow_but_right":null,"fast_but_wrong":null,"slow_and_wrong":null})",
             true},
            {"every list empty",
             R"({"status":"Success","a_topics":[],"b_topics":[],"c_topics":[],"fast_and_right":[],)"
             R"("slow_but_right":[],"fast_but_wrong":[],"slow_and_wrong":[]})",
             true},
            {"no lists", R"({"status":"Success"})", true},
            {"one topic in a speed list",
             R"({"status":"Success","a_topics":null,"slow_and_wrong":[{"question__topic__topic_name":"Ratios"}]})",
             false},
        };
        // Two forms times four bodies gives eight rows.
        for (const bool desktop : {true, false}) {
            for (const auto& [name, body, said] : replies)
                QTest::addRow("%s, %s", desktop ? "desktop" : "mobile", name) << desktop << body << said;
        }
    }
    void abcWithoutTopicsSaysSo()
    {
        QFETCH(bool, desktop);
        QFETCH(QByteArray, body);
        QFETCH(bool, said);
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(desktop ? QSize(1280, 800) : QSize(400, 820));
        page.show();
        m_service->reply("/abc_analysis_new", 200, body.toStdString());
        page.chooseAbc();
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().abcLoading());
        // A reply without topics is a valid answer and not a failure, so the view shows the notice
        // and no retry panel.
        QVERIFY(!analysis().abcFailed());
        page.rebuildNow();
        auto* none = page.findChild<QLabel*>(QStringLiteral("abcNoTopics"));
        // Covers both directions in one check: the label must exist when the notice is expected
        // and must not exist when a topic is there.
        QCOMPARE(none != nullptr, said);
        if (said) {
            QVERIFY(none->isVisible());
            QCOMPARE(none->text(), QStringLiteral("There are no topics to show in this analysis yet."));
            // Of the bodies that reach this point only the first contains null, so each form is
            // pictured once.
            if (body.contains("null"))
                save(page, desktop ? "analysis_desktop_abc_no_topics" : "analysis_mobile_abc_no_topics");
        }
        m_service->clearScripts();
    }

    // After a lecture topic test, back returns to the topic list already on
    // the page stack (the test's pages go) and reloads the topic's details;
    // no second shell is pushed.
    void mobileBackAfterTopicTestReturnsToTheTopicList()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        Constant::testTypeCode = 6;
        // Loads topic 111 into the lecture state first, since going back reloads the details of
        // the topic held there. The wait keeps this first request from arriving after the list of
        // requests is emptied.
        const QFuture<void> loaded = lectures().loadTopicDetails(111, 1);
        QTRY_VERIFY(loaded.isFinished());
        QWidget phone;
        phone.resize(400, 820);
        // A real page stack on the phone widget, beside the recording navigator that the analysis
        // page is given. The first shows which pages are left, the second whether a new page was
        // pushed.
        PageNavigator pages(&phone);
        pages.resize(phone.size());
        pages.push(TestSupport::standInPage(QStringLiteral("shell")));
        auto* topics = new LectureSyllabusTopicList(
            registeredLectureStates(), StateRegistry::instance().navigator(), QStringLiteral("Verbal Ability"));
        pages.push(topics);
        pages.push(TestSupport::standInPage(QStringLiteral("instructions")));
        pages.push(TestSupport::standInPage(QStringLiteral("exam")));
        auto* page = new SingleTestAnalyze(analysis(), lists(), lectures(), menu(), &m_navigator, 1);
        pages.push(page);
        phone.show();
        // The topic was already fetched once above; without this the count of one request below
        // would be off.
        m_service->clearRequests();
        page->goBack();
        QCOMPARE(pages.top(), topics);
        // Five pages were on the stack: shell, topic list, instructions, exam and analysis. The
        // last three go, which leaves the shell and the topic list that was there before.
        QCOMPARE(pages.depth(), 2);
        QVERIFY(m_navigator.pages.empty());
        QTRY_COMPARE(m_service->requestsTo("/topic_data").size(), std::size_t(1));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/topic_data"), "topic_id"), QStringLiteral("111"));
    }

    // The "leaderboard comes later" notice on the narrow page: every wrapped
    // line of it in view.
    void mobileLeaderboardNoticeIsWholeOnScreen()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        Constant::testTypeCode = 5;
        // With this off the page shows the notice in the leaderboard's place; the tests that look
        // for the leaderboard's table turn it on.
        Constant::dateAccessible = false;
        analysis().openTest(1501);
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().loading());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(400, 820);
        page.show();
        page.rebuildNow();
        // Found again each time: the page may rebuild while the test waits.
        const auto whole = [&page] {
            auto* notice = page.findChild<QLabel*>(QStringLiteral("noticeText"));
            return notice && notice->isVisible() && notice->width() > 0 && notice->width() <= page.width() &&
                   notice->height() >= notice->heightForWidth(notice->width());
        };
        QTRY_VERIFY(whole());
        // Repeated after a further rebuild, because a label built into a page already laid out can
        // get its height in a different order than on the first showing.
        page.rebuildNow();
        QTRY_VERIFY(whole());
        save(page, "analysis_mobile_leaderboard_notice");
    }

    // After a submit, at every window size: the sectional tab fits the
    // page (or scrolls sideways), and each question cell shows its lines
    // whole, the last one shown ending in an ellipsis when more follow. The
    // desktop shell gives the page its window less the menu and margins.
    void sectionalTabFitsThePage_data()
    {
        // On the three desktop rows the page is 290 narrower and 20 lower than the window, as in
        // 1280 - 290 = 990 and 720 - 20 = 700. The phone's row gives the page the whole window.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("page");
        QTest::newRow("1280x720") << QSize(1280, 720) << QSize(990, 700);
        QTest::newRow("1000x700") << QSize(1000, 700) << QSize(710, 680);
        QTest::newRow("800x600") << QSize(800, 600) << QSize(510, 580);
        QTest::newRow("400x820") << QSize(400, 820) << QSize(400, 820);
    }
    void sectionalTabFitsThePage()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, page);
        // Only the row 400 wide falls under the limit; 800 is already desktop.
        const bool mobile = window.width() < 500;
        Constant::platformName = mobile ? QStringLiteral("Android") : QStringLiteral("Windows");
        Constant::screenWidth = window.width();
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        // The window, the page at its right as the shell places it.
        QWidget shell;
        auto* row = new QHBoxLayout(&shell);
        row->setContentsMargins(0, 0, 0, 0);
        // The stretch takes up the space left of the page, so the page keeps its fixed size and
        // sits at the right edge.
        row->addStretch(1);
        auto* owned = new SingleTestAnalyze(analysis(), lists(), lectures(), menu(), &m_navigator, 1);
        owned->setFixedSize(page);
        row->addWidget(owned);
        SingleTestAnalyze& analyze = *owned;
        shell.resize(window);
        shell.show();
        QTRY_VERIFY(!analysis().loading());
        QVERIFY(settled());
        analyze.chooseSectional();
        QVERIFY(settled());
        QTRY_VERIFY(analyze.findChild<QWidget*>(QStringLiteral("questionRow")));
        QTRY_VERIFY(AnalysisCharts::isLoaded());
        AnalysisCharts::factory()->setAnimated(false);
        analyze.rebuildNow();
        // A rebuild posts layout work that can post more in its turn. A few rounds let the sizes
        // come to rest before they are measured.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // From here on problems are collected and not raised at once, so one run lists all cut
        // widgets, cells and columns of this window size together.
        QStringList faults = TestSupport::cutWidgets(&analyze);
        const auto cells = analyze.findChildren<QWidget*>(QStringLiteral("questionCell"));
        QVERIFY(!cells.isEmpty());
        for (QWidget* cell : cells) {
            // The text needs a height that follows from its width. A label lower than that would
            // show its last line cut through the middle.
            auto* text = cell->findChild<HtmlFragmentLabel*>();
            if (text->height() < text->heightForWidth(text->width()))
                faults << QStringLiteral("question cut through a line: %1 high for %2")
                              .arg(text->height())
                              .arg(text->heightForWidth(text->width()));
        }
        // Each title stands over its column: the header's cells and every
        // row's share one set of edges, QUESTION twice as wide as the rest.
        auto* table = analyze.findChild<CustomTable*>();
        // Gives the left edge and width of each cell in a line. The positions are mapped into the
        // table, because the header and the rows are separate widgets whose own coordinates cannot
        // be compared. It relies on the line's layout holding widgets only.
        const auto edges = [table](const QWidget* line) {
            QList<QPair<int, int>> spans;
            for (int i = 0; i < line->layout()->count(); ++i) {
                const QWidget* cell = line->layout()->itemAt(i)->widget();
                spans << qMakePair(cell->mapTo(table, QPoint(0, 0)).x(), cell->width());
            }
            return spans;
        };
        const auto header = edges(table->findChild<QWidget*>(QStringLiteral("questionHeader")));
        QCOMPARE(header.size(), 8);
        // Column 1 is QUESTION and column 0 serves as the measure. Two pixels of play allow for
        // rounding: with a first column of 60 a width from 118 to 122 is accepted.
        QVERIFY2(qAbs(header[1].second - 2 * header[0].second) <= 2,
                 qPrintable(QStringLiteral("%1 beside %2").arg(header[1].second).arg(header[0].second)));
        for (const QWidget* line : table->findChildren<QWidget*>(QStringLiteral("questionRow"))) {
            const auto row = edges(line);
            for (int i = 0; i < 8; ++i) {
                // One pixel of play for the left edge and one for the width, since rows and header
                // divide the same space in separate layouts and may round differently.
                if (qAbs(row[i].first - header[i].first) > 1 || qAbs(row[i].second - header[i].second) > 1)
                    faults << QStringLiteral("column %1: row at %2, %3 wide; title at %4, %5 wide")
                                  .arg(i)
                                  .arg(row[i].first)
                                  .arg(row[i].second)
                                  .arg(header[i].first)
                                  .arg(header[i].second);
            }
        }
        // The faults are joined with line breaks into the failure message, so the output names
        // each place and its measurements.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        save(analyze,
             qPrintable(QStringLiteral("analysis_sectional_%1").arg(QLatin1String(QTest::currentDataTag()))));
        Constant::platformName = QStringLiteral("Windows");
    }

    // A scorecard of thousands of sections and leaders: each table makes the
    // rows near the view only; scrolling the page to its end makes the last
    // leader's row.
    void longTablesMakeTheirRowsAsTheyCome()
    {
        Constant::testTypeCode = 5;
        Constant::dateAccessible = true;
        // Used for the sections and the leaders alike, so both tables are long and the leaderboard
        // begins far down the page.
        const int count = 3000;
        json sections = json::array();
        json leaders = json::array();
        for (int i = 1; i <= count; ++i) {
            sections.push_back({{"section__section_name", "Section " + std::to_string(i)},
                                {"section_id", 100 + i},
                                {"marks", 20}});
            leaders.push_back({{"rank", i}, {"overall_score", 90}, {"section_scores", json::array()}});
        }
        m_service->reply("/exam-analysis-new", 200,
                         json{{"status", "Success"},
                              {"exam_wise_stats", json::array({{{"total_question", 66},
                                                                {"right", 42},
                                                                {"wrong", 8},
                                                                {"marks", 120},
                                                                {"percentile", 97.5},
                                                                {"marks_per_minute", 1.0}}})},
                              {"section_wise_stats", sections},
                              {"top_10_leaders", leaders}}
                             .dump());
        // Both parts are asked for directly, without openTest. The scripted reply holds the
        // sections and the leaders together, so the same body answers both loads.
        analysis().loadData(1501, QStringLiteral("stats"));
        analysis().loadData(1501, QStringLiteral("leaderboard"));
        QVERIFY(settled());
        QTRY_COMPARE(analysis().topLeaders().size(), count);
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(1280, 800);
        page.show();
        page.rebuildNow();
        // Gives the rows that exist as widgets in the named table, which is not the number of rows
        // it stands for. A missing table gives an empty list, so the callers need no check of
        // their own.
        const auto rowsOf = [&page](const char* table) {
            QWidget* found = page.findChild<QWidget*>(QLatin1String(table));
            return found ? found->findChildren<QWidget*>(QStringLiteral("tableRow")) : QList<QWidget*>();
        };
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("leaderboardTable")));
        QTRY_VERIFY(!rowsOf("scoreTable").isEmpty());
        // Fewer than 100 of 3000 rows. The number made is printed on failure, to show whether the
        // limit was just missed or the table was built in full.
        QVERIFY2(rowsOf("scoreTable").size() < 100, qPrintable(QString::number(rowsOf("scoreTable").size())));
        QVERIFY(rowsOf("leaderboardTable").isEmpty()); // far below the view
        // The ranks of the leaders' rows made (in the order they were made).
        const auto ranks = [&rowsOf] {
            QStringList shown;
            for (QWidget* row : rowsOf("leaderboardTable"))
                shown << row->accessibleName().section(QStringLiteral(", "), 0, 0);
            return shown;
        };
        // Rows measured on the way change the page's height: the end is where
        // the bar ends once they have. A rebuild makes the scroll area anew.
        for (int pass = 0; pass < 30 && !ranks().contains(QString::number(count)); ++pass) {
            QScrollBar* bar = page.findChild<QScrollArea*>(QStringLiteral("analysisScroll"))->verticalScrollBar();
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        const QStringList last = ranks();
        // The list must not be empty, as an empty one would satisfy the upper limit and the check
        // for rank 1 without showing anything.
        QVERIFY(!last.isEmpty() && last.size() < 100);
        QVERIFY(last.contains(QString::number(count)));
        // The first leader's row is not among those that exist at the end, so the rows jumped over
        // were not all made and kept.
        QVERIFY(!last.contains(QStringLiteral("1")));
        QVERIFY(rowsOf("scoreTable").size() < 100);

        m_service->clearScripts();
    }

    // A table of thousands of rows and columns asks for the texts it shows
    // only: those of the rows near the view, and of its columns, too narrow
    // to show a title, only the first few its name reads out. A short band
    // names all its titles.
    void longTableAsksOnlyForWhatItShows()
    {
        const int count = 20000;
        // Both counters are declared before the scroll area. The table's callbacks hold references
        // to them, and locals are destroyed in reverse order, so the counters outlive the table
        // that uses them.
        int rowsAsked = 0;
        int titlesAsked = 0;
        QScrollArea page;
        page.setWidgetResizable(true);
        page.resize(1000, 700);
        // This form of the table takes a number of columns and rows with a function for each, and
        // asks for texts when it needs them. The scroll area takes ownership of the widget it is
        // given.
        page.setWidget(AnalysisPageKit::table(
            count + 2,
            [&titlesAsked](int column) {
                ++titlesAsked;
                return QStringLiteral("SECTION %1 SCORE").arg(column);
            },
            count,
            [&rowsAsked](int row) {
                ++rowsAsked;
                return QStringList{QString::number(row + 1), QStringLiteral("90")};
            }));
        page.show();
        QTRY_VERIFY(!page.widget()->findChildren<QWidget*>(QStringLiteral("tableRow")).isEmpty());
        QVERIFY2(rowsAsked < 100, qPrintable(QString::number(rowsAsked)));
        // Kept for the last comparison: after scrolling through to the end the number must be the
        // same, so titles are not asked for again as rows come and go.
        const int named = titlesAsked;
        QVERIFY2(named <= 64, qPrintable(QString::number(named)));
        // Rows measured on the way move the end: scrolled until the last shows.
        const auto lastShown = [&page] {
            for (QWidget* row : page.widget()->findChildren<QWidget*>(QStringLiteral("tableRow")))
                if (row->accessibleName().startsWith(QLatin1String("20000, ")))
                    return true;
            return false;
        };
        for (int pass = 0; pass < 30 && !lastShown(); ++pass) {
            page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        QVERIFY(lastShown());
        // The limit is higher than before the scroll, as the rows at the end and those met on the
        // way are added to the first ones. It is still only a hundredth of the table.
        QVERIFY2(rowsAsked < 200, qPrintable(QString::number(rowsAsked)));
        QCOMPARE(titlesAsked, named);

        // The other form of the table takes finished lists of titles and rows. Its widget has no
        // parent here, so the pointer has to delete it.
        std::unique_ptr<QWidget> small(
            AnalysisPageKit::table({QStringLiteral("TOP 10 RANK"), QStringLiteral("OVERALL SCORE")},
                                   {{QStringLiteral("1"), QStringLiteral("88")}}));
        QCOMPARE(small->findChild<QWidget*>(QStringLiteral("headerBand"))->accessibleName(),
                 QStringLiteral("TOP 10 RANK, OVERALL SCORE"));
    }

    // Follows one phone page after a submit through its scorecard, sectional and A/B/C views, and
    // then tries both ways back.
    void mobileAfterSubmit()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        Constant::testTypeCode = 5;
        // A title longer than the phone is wide ends in an ellipsis; the
        // tooltip names it whole.
        Constant::currentTestTitle =
            QStringLiteral("CAT Sectional Test 14: Verbal Ability and Reading Comprehension");
        analysis().openTest(1501);
        // The last argument is 1 here. The failed scorecard's test passes 0, and there going back
        // pops the page; the checks at the end of this test expect a new page to be opened
        // instead.
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 1);
        page.resize(400, 820);
        page.show();
        QTRY_VERIFY(!analysis().loading());
        QVERIFY(settled());
        page.rebuildNow();
        auto* title = page.findChild<QLabel*>(QStringLiteral("pageTitle"));
        const QString full = Constant::currentTestTitle + QStringLiteral(" - Analysis");
        QCOMPARE(title->toolTip(), full);
        // The character is the single ellipsis sign, not three dots, so taking one character off
        // the end leaves the part of the title that was kept. That part must be the beginning of
        // the full title.
        QTRY_VERIFY2(title->text().endsWith(QChar(0x2026)), qPrintable(title->text()));
        QVERIFY(full.startsWith(title->text().chopped(1)));
        save(page, "analysis_mobile_scorecard");
        page.chooseSectional();
        QVERIFY(settled());
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        save(page, "analysis_mobile_sectional");
        // The question table is wider than the phone: its right edge shows
        // there is more, until it is scrolled to its end.
        auto* box = page.findChild<QScrollArea*>(QStringLiteral("questionTableBox"));
        QWidget* cue = box->findChild<QWidget*>(QStringLiteral("sideScrollCue"));
        // Both conditions belong in the retry: the cue has to exist, and it shows only once the
        // layout has found the table wider than its box.
        QTRY_VERIFY(cue && cue->isVisible());
        QCOMPARE(cue->geometry().right(), box->viewport()->geometry().right());
        box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
        // Checked without waiting, so the cue has to go in the same step in which the bar reaches
        // its end.
        QVERIFY(!cue->isVisible());
        box->horizontalScrollBar()->setValue(0);
        page.chooseAbc();
        QTRY_VERIFY(analysis().abcAnalysis().aTopics.has_value());
        page.rebuildNow();
        save(page, "analysis_mobile_abc");
        page.leaveAbc();

        // After a submit the system back does nothing; the arrow opens the test tab.
        QVERIFY(!page.systemBack());
        // Nothing was pushed by the system back, so the single page name found after goBack can
        // only come from goBack.
        QVERIFY(m_navigator.pages.empty());
        page.goBack();
        QCOMPARE(m_navigator.pageNames(), QStringList{"MyBottomBarPage"});
        // The index is the tab on which the opened page starts; 2 is the test tab.
        QCOMPARE(m_navigator.pages[0].arguments.value("index").toInt(), 2);
        // Leaving must not reset the type of test, as the page opened next can still read it.
        QCOMPARE(Constant::testTypeCode, 5);
    }
};

// Supplies the main function, with an application object for the widgets. The class is declared in
// a source file, so the generated meta-object code for its Q_OBJECT has to be included at the end
// of that same file.
QTEST_MAIN(AnalysisPageTest)
#include "tst_analysis_page.moc"
