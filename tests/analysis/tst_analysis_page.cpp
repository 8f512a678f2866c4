#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

#include "AnalysisFixture.h"
#include "DesktopScreen/DeskTopView/AbcExplanationDialog.h"
#include "HtmlView.h"
#include "LectureProveder.h"
#include "MenueProveder.h"
#include "PageNavigator.h"
#include "Screens/AnalysisCells.h"
#include "Screens/CustomTable.h"
#include "Screens/LectureSyllabusTopicList.h"
#include "Screens/QuestionDialog.h"
#include "Screens/SingleTestAnalyze.h"
#include "TestSupport.h"
#include "TickAnimation.h"
#include "TickSource.h"
#include "Widgets/AnalysisCharts.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/PageWindow.h"
#include "Widgets/PagerBar.h"
#include "Widgets/ReviewExplanationPanel.h"

using json = nlohmann::ordered_json;
using AnalysisCells::Border;

namespace {

QStringList texts(QWidget* root, const QString& objectName)
{
    QStringList out;
    for (auto* button : root->findChildren<QPushButton*>(objectName))
        out << button->text();
    return out;
}

QPushButton* buttonWithText(QWidget* root, const QString& text)
{
    for (auto* button : root->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace

class AnalysisPageTest : public AnalysisFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        // Nothing before the first analysis page needs the chart library.
        QVERIFY(!AnalysisCharts::isLoaded());
    }
    void init()
    {
        setUpEach();
        QVERIFY(settled());
    }
    void cleanup()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget))
                widget->close();
    }

    void pagerWindow_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("buttons");
        QTest::newRow("7 pages, page 2") << 7 << 2 << "Prev 1 2 3 4 5 6 7 Next";
        QTest::newRow("7 pages, page 7") << 7 << 7 << "Prev 1 2 3 4 5 6 7";
        QTest::newRow("one page") << 1 << 1 << "1";
        QTest::newRow("11 pages, page 7") << 11 << 7 << "Prev 1 2 3 4 5 6 7 8 9 10 11 Next";
        QTest::newRow("13 pages, page 7") << 13 << 7 << "Prev 1 ... 3 4 5 6 7 8 9 10 11 12 13 Next";
        QTest::newRow("20 pages, page 1") << 20 << 1 << "1 2 3 4 5 6 7 8 9 10 ... 20 Next";
        QTest::newRow("20 pages, page 3") << 20 << 3 << "Prev 1 2 3 4 5 6 7 8 9 10 ... 20 Next";
        QTest::newRow("20 pages, page 7") << 20 << 7 << "Prev 1 ... 3 4 5 6 7 8 9 10 11 12 ... 20 Next";
        QTest::newRow("20 pages, page 14") << 20 << 14 << "Prev 1 ... 10 11 12 13 14 15 16 17 18 19 20 Next";
        QTest::newRow("20 pages, page 15") << 20 << 15 << "Prev 1 ... 11 12 13 14 15 16 17 18 19 20 Next";
        QTest::newRow("20 pages, page 20") << 20 << 20 << "Prev 1 ... 11 12 13 14 15 16 17 18 19 20";
    }
    void pagerWindow()
    {
        QFETCH(int, total);
        QFETCH(int, current);
        QFETCH(QString, buttons);
        PagerBar pager;
        pager.setPages(total, current);
        QCOMPARE(pager.buttonTexts().join(QLatin1Char(' ')), buttons);
        QSignalSpy asked(&pager, &PagerBar::pageRequested);
        if (current > 1) {
            QVERIFY(pager.click(QStringLiteral("Prev")));
            QCOMPARE(asked.takeFirst().first().toInt(), current - 1);
        }
        QVERIFY(pager.click(QString::number(current)));
        QCOMPARE(asked.takeFirst().first().toInt(), current);
        QVERIFY(!pager.click(QStringLiteral("...")));
    }

    void timeAndFigureCells_data()
    {
        QTest::addColumn<QByteArray>("value"); // JSON; empty for absent
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("figure");
        QTest::newRow("absent") << QByteArray() << "0"
                                << "0";
        QTest::newRow("number 0") << QByteArray("0") << "0"
                                  << "0.0";
        QTest::newRow("text 0") << QByteArray(R"("0")") << "00:00"
                                << "0.0";
        QTest::newRow("empty text") << QByteArray(R"("")") << "0"
                                    << "0";
        QTest::newRow("59.9") << QByteArray("59.9") << "00:59"
                              << "59.9";
        QTest::newRow("3600") << QByteArray("3600") << "01:00:00"
                              << "3600.0";
        QTest::newRow("3725 as text") << QByteArray(R"("3725")") << "01:02:05"
                                      << "3725.0";
        QTest::newRow("45") << QByteArray("45") << "00:45"
                            << "45.0";
        QTest::newRow("37.5 text") << QByteArray(R"("37.5")") << "00:37"
                                   << "37.5";
        QTest::newRow("not a number") << QByteArray(R"("n/a")") << "0"
                                      << "0";
    }
    void timeAndFigureCells()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, time);
        QFETCH(QString, figure);
        AnalysisCells::Value read;
        if (!value.isEmpty())
            read = json::parse(value.toStdString());
        QCOMPARE(AnalysisCells::timeCell(read), time);
        QCOMPARE(AnalysisCells::figure(read), figure);
        QCOMPARE(AnalysisCells::figureCell(json(""), json(37.5)), QStringLiteral("0%  |  37.5%"));
    }

    // The dialog's borders, option by option; "null" is answered in the table
    // but not in the dialog.
    void dialogBorders_data()
    {
        QTest::addColumn<QString>("answer"); // "<absent>" for none
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("revealed"); // empty for hidden
        QTest::addColumn<QString>("borders");
        QTest::addColumn<int>("remark");
        QTest::newRow("right answer") << "2" << 1 << ""
                                      << "N R N N" << int(AnalysisCells::Remark::Right);
        QTest::newRow("wrong answer") << "3" << 0 << ""
                                      << "N N W N" << int(AnalysisCells::Remark::Wrong);
        QTest::newRow("wrong, revealed") << "3" << 0 << "2"
                                         << "N V W N" << int(AnalysisCells::Remark::Wrong);
        QTest::newRow("not answered") << "" << 0 << ""
                                      << "G G G G" << int(AnalysisCells::Remark::NotAnswered);
        QTest::newRow("absent, revealed") << "<absent>" << 0 << "4"
                                          << "G G G V" << int(AnalysisCells::Remark::NotAnswered);
        QTest::newRow("text null") << "null" << 0 << ""
                                   << "G G G G" << int(AnalysisCells::Remark::Wrong);
    }
    void dialogBorders()
    {
        QFETCH(QString, answer);
        QFETCH(int, right);
        QFETCH(QString, revealed);
        QFETCH(QString, borders);
        QFETCH(int, remark);
        const std::optional<QString> chosen =
            answer == QLatin1String("<absent>") ? std::nullopt : std::optional<QString>(answer);
        const std::optional<QString> shown = revealed.isEmpty() ? std::nullopt : std::optional<QString>(revealed);
        QStringList letters;
        for (int i = 0; i < 4; ++i) {
            switch (AnalysisCells::optionBorder(i, shown, chosen, right)) {
            case Border::Revealed:
                letters << "V";
                break;
            case Border::NotAnswered:
                letters << "G";
                break;
            case Border::ChosenRight:
                letters << "R";
                break;
            case Border::ChosenWrong:
                letters << "W";
                break;
            case Border::Neutral:
                letters << "N";
            }
        }
        QCOMPARE(letters.join(QLatin1Char(' ')), borders);
        QCOMPARE(int(AnalysisCells::remark(chosen, right)), remark);
    }

    void optionsText()
    {
        QCOMPARE(AnalysisCells::options(std::nullopt), QStringList());
        QCOMPARE(AnalysisCells::options(QString()), QStringList());
        QCOMPARE(AnalysisCells::options(QStringLiteral("<p>not a list</p>")), QStringList());
        QCOMPARE(AnalysisCells::options(QStringLiteral(R"(["<p>a</p>","<p>b</p>"])")),
                 (QStringList{"<p>a</p>", "<p>b</p>"}));
    }

    void cardWidths()
    {
        QCOMPARE(SingleTestAnalyze::cardWidth(1200), 214);
        QCOMPARE(SingleTestAnalyze::cardWidth(800), 228);
        QCOMPARE(SingleTestAnalyze::cardWidth(600), 250);
    }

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
        QSignalSpy closed(b, &QDialog::finished);
        b->findChild<QPushButton*>(QStringLiteral("okayButton"))->click();
        QCOMPARE(closed.size(), 1);
        auto* c = DesktopLectuerAnalyis::CustomAlertDialog::openFor(&window, QLatin1Char('x'));
        QCOMPARE(c->title(), QStringLiteral("C: 'C'AREFUL HERE.."));
        QVERIFY(!c->findChild<QLabel*>(QStringLiteral("explanationTagline")));
        c->close();
    }

    void weeklyTestShowsOnlyTheSectionalTab()
    {
        Constant::testTypeCode = 3;
        analysis().openTest(1311);
        QVERIFY(settled());
        SingleTestAnalyze page;
        page.resize(1280, 800);
        page.show();
        page.rebuildNow();
        QCOMPARE(texts(&page, QStringLiteral("chosenTab")) + texts(&page, QStringLiteral("tab")),
                 QStringList{QStringLiteral("Sectional Analysis")});
        QVERIFY(!page.findChild<QScrollArea*>(QStringLiteral("chipStrip")));
        QVERIFY(page.findChildren<QLabel*>(QStringLiteral("figureValue")).isEmpty());
    }

    // The whole desktop page against the stand-in service, with screenshots.
    void desktopFullMock()
    {
        Constant::testTypeCode = 5;
        Constant::dateAccessible = true;
        analysis().openTest(1501);
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().loading());
        SingleTestAnalyze page(0);
        page.resize(1280, 800);
        page.show();
        page.rebuildNow();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("scoreTable")));
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("leaderboardTable")));
        save(page, "analysis_desktop_scorecard");

        m_service->clearRequests();
        buttonWithText(&page, QStringLiteral("Sectional Analysis"))->click();
        QCOMPARE(analysis().selectedTab(), QStringLiteral("ViewAll"));
        QVERIFY(settled());
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        QVERIFY(AnalysisCharts::isLoaded());
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("columnChart")));
        // Screenshots show the finished charts.
        AnalysisCharts::factory()->setAnimated(false);
        page.rebuildNow();
        QCOMPARE(analysis().totalPages(), 7); // 66 questions, as the test list says
        save(page, "analysis_desktop_sectional");

        // A section chip, then the switch: one chart request for that section.
        QPushButton* quant = buttonWithText(&page, QStringLiteral("Quantitative Ability"));
        QVERIFY(quant);
        quant->click();
        QVERIFY(settled());
        m_service->clearRequests();
        page.toggleMode();
        QTRY_COMPARE(m_service->requests().size(), std::size_t(1));
        QCOMPARE(fieldValue(m_service->requests()[0], "type"), QStringLiteral("difficulty_wise_stats"));
        QCOMPARE(fieldValue(m_service->requests()[0], "section_id"), QStringLiteral("13"));
        QTRY_COMPARE(page.findChildren<QWidget*>(QStringLiteral("pieCard")).size(), 3);
        QTRY_VERIFY(analysis().difficultyChart().first().skip > 0);
        page.rebuildNow();
        save(page, "analysis_desktop_time_pies");
        page.toggleMode();
        QVERIFY(settled());

        // A failed page leaves the page on screen and the pager working.
        m_service->reply("/exam_section_analysis_new", 200, "not json");
        page.requestPage(2);
        QTRY_VERIFY(!page.pageLoading());
        QCOMPARE(analysis().currentPage(), 1);
        m_service->clearScripts();
        page.requestPage(3); // the last page of the section's 22 questions
        QTRY_VERIFY(!page.pageLoading());
        QCOMPARE(analysis().currentPage(), 3);
        QCOMPARE(fieldValue(m_service->lastRequestTo("/exam_section_analysis_new"), "section_id"),
                 QStringLiteral("13"));
        QTRY_COMPARE(page.findChild<PagerBar*>()->buttonTexts().first(), QStringLiteral("Prev"));

        // The question dialog and its text solution.
        page.rebuildNow();
        const int row = 1;
        page.openQuestion(row);
        auto* dialog = page.findChild<QuestionDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->optionBorders().size(), 4);
        if (dialog->buttonTexts().contains(QStringLiteral("View Answer"))) {
            dialog->toggleAnswer();
            QTRY_VERIFY(dialog->buttonTexts().contains(QStringLiteral("Hide Answer")));
            QVERIFY(dialog->optionBorders().contains(AnalysisCells::borderColor(Border::Revealed)));
        }
        dialog->openSolution();
        // The review's own text solution panel, as in every question dialog.
        QVERIFY(qobject_cast<ReviewExplanationPanel*>(dialog->solutionPanel()));
        QTRY_COMPARE(dialog->solutionPanel()->x(), dialog->width() - dialog->width() / 2);
        save(*dialog, "analysis_question_dialog");
        dialog->close();
    }

    // Bookmarking a row low in the table leaves the rows where they were; a
    // new page starts at its top.
    void bookmarkKeepsTheRowsScrolled()
    {
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page(0);
        page.resize(1280, 720);
        page.show();
        page.chooseSectional();
        QVERIFY(settled());
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        page.rebuildNow();
        auto rows = [&page] { return page.findChild<QScrollArea*>(QStringLiteral("questionRows")); };
        QTRY_VERIFY(rows()->verticalScrollBar()->maximum() > 0);
        const int bottom = rows()->verticalScrollBar()->maximum();
        rows()->verticalScrollBar()->setValue(bottom);
        // The page itself scrolled down too: a bookmark keeps it there and
        // does not draw the chart in again (a chart drawn in would wait for
        // this clock).
        TickSource ticks(TickSource::Mode::Manual);
        TickSource::install(&ticks);
        const auto realClock = qScopeGuard([] { TickSource::install(nullptr); });
        AnalysisCharts::factory()->setAnimated(true);
        auto* outer = page.findChild<QScrollArea*>(QStringLiteral("analysisScroll"));
        const int pageScrolled = outer->verticalScrollBar()->maximum() / 2;
        QVERIFY(pageScrolled > 0);
        outer->verticalScrollBar()->setValue(pageScrolled);
        page.toggleBookmark(9);
        QTRY_COMPARE(analysis().questionStats().questionWiseStats->at(9).saved, std::optional<int>(1));
        QTRY_VERIFY(rows() && rows()->verticalScrollBar()->value() == bottom);
        QCOMPARE(page.findChild<QScrollArea*>(QStringLiteral("analysisScroll"))->verticalScrollBar()->value(),
                 pageScrolled);
        auto* view = page.findChild<QGraphicsView*>(QStringLiteral("columnChart"));
        QVERIFY(view);
        QVERIFY(!view->findChild<TickAnimation*>());
        AnalysisCharts::factory()->setAnimated(false);
        TickSource::install(nullptr);
        QVERIFY(settled());
        QCOMPARE(rows()->verticalScrollBar()->value(), bottom);
        save(page, "analysis_desktop_bookmarked_low_row");

        // Another page of rows starts at its top, and the page stays where
        // the student scrolled it, even at its bottom, which is out of reach
        // while the rows load.
        outer = page.findChild<QScrollArea*>(QStringLiteral("analysisScroll"));
        const int pageBottom = outer->verticalScrollBar()->maximum();
        outer->verticalScrollBar()->setValue(pageBottom);
        page.requestPage(2);
        QTRY_VERIFY(!page.pageLoading());
        QTRY_VERIFY(rows());
        QCOMPARE(rows()->verticalScrollBar()->value(), 0);
        QTRY_COMPARE(page.findChild<QScrollArea*>(QStringLiteral("analysisScroll"))->verticalScrollBar()->value(),
                     pageBottom);
    }

    // Leaving the A/B/C view and coming back starts again at "Overall".
    void abcViewStartsAtOverallEveryTime()
    {
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page;
        page.resize(1280, 800);
        page.show();
        page.chooseAbc();
        QTRY_VERIFY(analysis().abcAnalysis().aTopics.has_value());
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
        QVERIFY(!page.selectedSubject());
        m_service->clearRequests();
        page.chooseAbc();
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
    void failedScorecardShowsRetryAndBack_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }
    void failedScorecardShowsRetryAndBack()
    {
        QFETCH(bool, desktop);
        if (!desktop) {
            Constant::platformName = QStringLiteral("Android");
            Constant::screenWidth = 400;
        }
        Constant::testTypeCode = 5;
        m_service->reply(
            "/exam-analysis-new", 200,
            R"({"status":"success","exam_wise_stats":[{"total_question":20}],"section_wise_stats":[]})");
        analysis().openTest(1501);
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().loading());
        QVERIFY(analysis().statsFailed());
        SingleTestAnalyze page(0);
        page.resize(desktop ? QSize(1280, 800) : QSize(400, 820));
        page.show();
        page.rebuildNow();
        auto* failure = page.findChild<LoadFailurePanel*>();
        QVERIFY(failure);
        QVERIFY(failure->backButton());
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("scoreTable")));
        QVERIFY(page.findChildren<QLabel*>(QStringLiteral("figureValue")).isEmpty());
        save(page, desktop ? "analysis_desktop_scorecard_failed" : "analysis_mobile_scorecard_failed");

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
        analysis().loadData(1501, QStringLiteral("stats"));
        QVERIFY(settled());
        page.rebuildNow();
        page.findChild<LoadFailurePanel*>()->backButton()->click();
        if (desktop)
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Test"));
        else
            QCOMPARE(m_navigator.pops, 1);
    }

    // A section chip whose first page fails shows that failure in the table,
    // with no rows and no pager of the section shown before; an A/B/C chip
    // whose load fails shows its own failure instead of the other chip's topics.
    void failedSectionAndAbcChipShowTheirFailure()
    {
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page(0);
        page.resize(1280, 800);
        page.show();
        page.chooseSectional();
        QVERIFY(settled());
        page.rebuildNow();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        QVERIFY(page.findChild<PagerBar*>());

        m_service->reply("/exam_section_analysis_new", 200, "not json");
        page.chooseSection(0);
        QVERIFY(settled());
        page.rebuildNow();
        QVERIFY(analysis().questionsFailed());
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("questionRow")));
        QVERIFY(!page.findChild<PagerBar*>());
        auto* failure = page.findChild<CustomTable*>()->findChild<LoadFailurePanel*>();
        QVERIFY(failure);
        // The difficulty chart of that section did not come either: no chart of zeros.
        const auto chartFailure = [&page] {
            return page.findChild<QWidget*>(QStringLiteral("chartBox"))->findChild<LoadFailurePanel*>();
        };
        QVERIFY(analysis().difficultyFailed());
        QVERIFY(chartFailure());
        save(page, "analysis_desktop_section_failed");
        m_service->clearScripts();
        page.findChild<CustomTable*>()->findChild<LoadFailurePanel*>()->retryButton()->click();
        QVERIFY(settled());
        page.rebuildNow();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        chartFailure()->findChild<QPushButton*>(QStringLiteral("retryButton"))->click();
        QVERIFY(settled());
        page.rebuildNow();
        QVERIFY(!analysis().difficultyFailed());
        QVERIFY(!chartFailure());
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/exam_section_analysis_new"), "section_id"),
                 QString::number(analysis().sectionWiseStats().first().sectionId.value_or(0)));

        page.chooseAbc();
        QTRY_VERIFY(analysis().abcAnalysis().aTopics.has_value());
        m_service->drop("/abc_analysis_new");
        page.chooseAbcSubject(12);
        QVERIFY(!analysis().abcAnalysis().aTopics.has_value());
        QTRY_VERIFY(analysis().abcFailed());
        page.rebuildNow();
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("abcView"))->findChild<LoadFailurePanel*>());
        QCOMPARE(texts(&page, QStringLiteral("chosenChip")),
                 QStringList{"Data Interpretation and Logical Reasoning"});
        save(page, "analysis_desktop_abc_failed");
        m_service->clearScripts();
        page.findChild<LoadFailurePanel*>()->retryButton()->click();
        QTRY_VERIFY(analysis().abcAnalysis().aTopics.has_value());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/abc_analysis_new"), "section_id"), QStringLiteral("12"));
    }

    // A double click on "Next" while the page loads asks for one page only,
    // whether or not the pager was rebuilt between the two clicks.
    void pagerDoubleClickAsksForOnePage_data()
    {
        QTest::addColumn<bool>("rebuiltBetween");
        QTest::newRow("same pager") << false;
        QTest::newRow("pager rebuilt between the clicks") << true;
    }
    void pagerDoubleClickAsksForOnePage()
    {
        QFETCH(bool, rebuiltBetween);
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page(0);
        page.resize(1280, 800);
        page.show();
        page.chooseSectional();
        QVERIFY(settled());
        page.rebuildNow();
        QCOMPARE(analysis().currentPage(), 1);
        m_service->clearRequests();
        devserver::ScriptedReply slow;
        slow.body = R"({"status":"Success","total_questions":200,"question_wise_stats":[{"question_id":77}]})";
        slow.gate = "page";
        m_service->scriptOnce("/exam_section_analysis_new", slow);
        QVERIFY(page.findChild<PagerBar*>()->click(QStringLiteral("Next")));
        if (rebuiltBetween)
            page.rebuildNow();
        QVERIFY(page.findChild<PagerBar*>()->click(QStringLiteral("Next")));
        m_service->openGate("page");
        QTRY_VERIFY(!page.pageLoading());
        QCOMPARE(m_service->requestsTo("/exam_section_analysis_new").size(), std::size_t(1));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/exam_section_analysis_new"), "page"), QStringLiteral("2"));
        QCOMPARE(analysis().currentPage(), 2);
        // Once the page is on show, Next goes on from it.
        page.rebuildNow();
        QVERIFY(page.findChild<PagerBar*>()->click(QStringLiteral("Next")));
        QTRY_VERIFY(!page.pageLoading());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/exam_section_analysis_new"), "page"), QStringLiteral("3"));
    }

    // The question dialog draws the question's http(s) images with the safe
    // view of the exam; a local file is never read.
    void questionDialogShowsImages()
    {
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page(0);
        page.resize(1280, 800);
        page.show();
        ExamAnalysisModel::QuestionWiseStatsModel question;
        question.displayOrder = 4;
        const QString chart = m_service->mediaBase() + QStringLiteral("/courses/course-41.png");
        question.questionQuestion =
            QStringLiteral("<p>Read the chart.</p><img src=\"%1\"><img src=\"file:///etc/hosts\">").arg(chart);
        auto* dialog = new QuestionDialog(&page, analysis(), question, {QStringLiteral("<p>12</p>")}, true);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        auto* text = dialog->findChild<HtmlView*>(QStringLiteral("questionText"));
        QVERIFY(text);
        QTRY_VERIFY(
            !text->document()->resource(QTextDocument::ImageResource, QUrl(chart)).value<QImage>().isNull());
        QVERIFY(text->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hosts")))
                    .value<QImage>()
                    .size()
                    .width() <= 1);
        QVERIFY(dialog->findChild<HtmlView*>(QStringLiteral("optionText")));
        // The view grows to hold the picture once it has arrived.
        QTRY_VERIFY(text->height() > 100);
        save(*dialog, "analysis_question_dialog_image");
        dialog->close();
    }

    // After a lecture topic test, back returns to the topic list already on
    // the page stack (the test's pages go) and reloads the topic's details;
    // no second shell is pushed.
    void mobileBackAfterTopicTestReturnsToTheTopicList()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        Constant::testTypeCode = 6;
        LectureProveder& lectures = state<LectureProveder>();
        const QFuture<void> loaded = lectures.loadTopicDetails(111, 1);
        QTRY_VERIFY(loaded.isFinished());
        QWidget phone;
        phone.resize(400, 820);
        PageNavigator pages(&phone);
        pages.resize(phone.size());
        pages.push(TestSupport::standInPage(QStringLiteral("shell")));
        auto* topics = new LectureSyllabusTopicList(QStringLiteral("Verbal Ability"));
        pages.push(topics);
        pages.push(TestSupport::standInPage(QStringLiteral("instructions")));
        pages.push(TestSupport::standInPage(QStringLiteral("exam")));
        auto* page = new SingleTestAnalyze(1);
        pages.push(page);
        phone.show();
        m_service->clearRequests();
        page->goBack();
        QCOMPARE(pages.top(), topics);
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
        Constant::dateAccessible = false;
        analysis().openTest(1501);
        QVERIFY(settled());
        QTRY_VERIFY(!analysis().loading());
        SingleTestAnalyze page(0);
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
        page.rebuildNow();
        QTRY_VERIFY(whole());
        save(page, "analysis_mobile_leaderboard_notice");
    }

    void mobileAfterSubmit()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        SingleTestAnalyze page(1);
        page.resize(400, 820);
        page.show();
        QTRY_VERIFY(!analysis().loading());
        QVERIFY(settled());
        page.rebuildNow();
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("pageTitle"))->text(),
                 QStringLiteral("CAT Full Mock 1 - Analysis"));
        save(page, "analysis_mobile_scorecard");
        page.chooseSectional();
        QVERIFY(settled());
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        save(page, "analysis_mobile_sectional");
        // The question table is wider than the phone: its right edge shows
        // there is more, until it is scrolled to its end.
        auto* box = page.findChild<QScrollArea*>(QStringLiteral("questionTableBox"));
        QWidget* cue = box->findChild<QWidget*>(QStringLiteral("sideScrollCue"));
        QTRY_VERIFY(cue && cue->isVisible());
        QCOMPARE(cue->geometry().right(), box->viewport()->geometry().right());
        box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum());
        QVERIFY(!cue->isVisible());
        box->horizontalScrollBar()->setValue(0);
        page.chooseAbc();
        QTRY_VERIFY(analysis().abcAnalysis().aTopics.has_value());
        page.rebuildNow();
        save(page, "analysis_mobile_abc");
        page.leaveAbc();

        // After a submit the system back does nothing; the arrow opens the test tab.
        QVERIFY(!page.systemBack());
        QVERIFY(m_navigator.pages.empty());
        page.goBack();
        QCOMPARE(m_navigator.pageNames(), QStringList{"MyBottomBarPage"});
        QCOMPARE(m_navigator.pages[0].arguments.value("index").toInt(), 2);
        QCOMPARE(Constant::testTypeCode, 5);
    }

private:
    void save(QWidget& widget, const char* name)
    {
        // Widgets added to a shown page show on the next turn of the event loop.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QWidget* panel = widget.findChild<QWidget*>(QStringLiteral("analysisPanel"));
        QVERIFY(!TestSupport::saveScreenshot(panel && !qobject_cast<QDialog*>(&widget) ? panel : &widget,
                                             QString::fromLatin1(name))
                     .isEmpty());
    }
};

QTEST_MAIN(AnalysisPageTest)
#include "tst_analysis_page.moc"
