// The analysis page's question table: its pager, its cells and options, the
// question dialog with its borders and images, and bookmarks kept in place.
#include <algorithm>

#include "AnalysisPageFixture.h"

// Pages a pager is taken through in turn: (total, current) each.
using PageSteps = QList<QPair<int, int>>;

class AnalysisQuestionsTest : public AnalysisPageFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initSuite(); }
    void init() { initEach(); }
    void cleanup() { cleanupEach(); }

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

    // One pager taken from page to page, its marks kept and relabelled where
    // they can be, reads and answers as a pager made for that page alone:
    // the same texts, the same highlighted page, each button asking for its
    // page, and Tab through its buttons in their order.
    void pagerMovedAlongMatchesAFreshOne_data()
    {
        QTest::addColumn<PageSteps>("steps");
        QTest::newRow("through a long list") << PageSteps{{20, 1}, {20, 2}, {20, 7}, {20, 14}, {20, 20}, {20, 3}};
        QTest::newRow("the list grows and shrinks")
            << PageSteps{{1, 1}, {33, 1}, {7, 7}, {13, 7}, {2, 1}, {667, 1}};
    }
    void pagerMovedAlongMatchesAFreshOne()
    {
        QFETCH(PageSteps, steps);
        QWidget window;
        auto* before = new QPushButton(QStringLiteral("before"), &window);
        auto* pager = new PagerBar(&window);
        window.resize(1200, 120);
        pager->setGeometry(0, 40, 1200, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const auto& [total, current] : steps) {
            const QString step = QStringLiteral("%1 of %2").arg(current).arg(total);
            pager->setPages(total, current);
            PagerBar fresh;
            fresh.setPages(total, current);
            QCOMPARE(pager->buttonTexts(), fresh.buttonTexts());
            const auto buttons = pager->findChildren<QPushButton*>(QStringLiteral("pagerButton"));
            const auto freshButtons = fresh.findChildren<QPushButton*>(QStringLiteral("pagerButton"));
            QCOMPARE(buttons.size(), freshButtons.size());
            // Reached by Tab from the widget before, in the row's order.
            QList<QPushButton*> inRow;
            for (QWidget* next = before->nextInFocusChain(); next != before; next = next->nextInFocusChain()) {
                if (auto* button = qobject_cast<QPushButton*>(next); button && pager->isAncestorOf(button))
                    inRow << button;
            }
            QStringList tabbed;
            for (QPushButton* button : inRow)
                tabbed << button->text();
            QStringList shown = pager->buttonTexts();
            shown.removeAll(QStringLiteral("..."));
            QVERIFY2(tabbed == shown, qPrintable(step + QStringLiteral(": ") + tabbed.join(QLatin1Char(' '))));
            QSignalSpy asked(pager, &PagerBar::pageRequested);
            for (QPushButton* button : inRow) {
                const QString text = button->text();
                const int page = text == QLatin1String("Prev")   ? current - 1
                                 : text == QLatin1String("Next") ? current + 1
                                                                 : text.toInt();
                // Drawn as the fresh pager draws its button of that text.
                const auto same = std::find_if(freshButtons.begin(), freshButtons.end(),
                                               [&text](QPushButton* other) { return other->text() == text; });
                QVERIFY(same != freshButtons.end());
                QCOMPARE(button->styleSheet(), (*same)->styleSheet());
                QCOMPARE(button->minimumSize(), (*same)->minimumSize());
                QVERIFY2(button->isVisible(), qPrintable(step + QStringLiteral(": ") + text));
                button->click();
                QCOMPARE(asked.size(), 1);
                QVERIFY2(asked.takeFirst().first().toInt() == page,
                         qPrintable(step + QStringLiteral(": ") + text));
            }
        }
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

    // Bookmarking a row low in the table leaves the rows where they were; a
    // new page starts at its top.
    void bookmarkKeepsTheRowsScrolled()
    {
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(1280, 720);
        page.show();
        page.chooseSectional();
        QVERIFY(settled());
        // The difficulty chart has a load of its own: its figures (the test
        // has answered questions) must be in before the page is built for
        // good, or their late landing draws the chart in again.
        QTRY_VERIFY(
            std::any_of(analysis().difficultyChart().begin(), analysis().difficultyChart().end(),
                        [](const DifficultChartData& row) { return row.right + row.wrong + row.skip > 0; }));
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        page.rebuildNow();
        auto rows = [&page] { return page.findChild<QScrollArea*>(QStringLiteral("questionRows")); };
        // The chart's first draw-in ran on the real clock; let it end, so an
        // animation found after the bookmark can only be a new one.
        QTRY_VERIFY(page.findChild<QGraphicsView*>(QStringLiteral("columnChart")) &&
                    !page.findChild<QGraphicsView*>(QStringLiteral("columnChart"))->findChild<TickAnimation*>());
        // On a busy machine the rows' range still moves while the page
        // settles: the bottom is read once two looks agree.
        int bottom = -1;
        QTRY_VERIFY([&] {
            const int now = rows()->verticalScrollBar()->maximum();
            const bool held = now > 0 && now == bottom;
            bottom = now;
            return held;
        }());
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
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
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

    // A question page that does not come says so in place of the rows, at
    // the page's width (the mobile form too, with no sideways scroll to
    // reach it), with a Retry that asks for that page again; page 1's rows
    // are not left standing as if they were page 2's.
    void failedQuestionPageSaysSoWithRetry_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QList<std::tuple<const char*, int, QByteArray>> modes{
            {"500", 500, "Server Error"},
            {"{}", 200, "{}"},
            {"not JSON", 200, "{\"status\":"},
            {"HTML", 200, "<html><body>Bad gateway</body></html>"},
            {"empty body", 200, ""},
            {"rows made an object", 200, R"({"status":"Success","question_wise_stats":{}})"},
        };
        for (const bool desktop : {true, false}) {
            for (const auto& [name, status, body] : modes)
                QTest::addRow("%s, %s", desktop ? "desktop" : "mobile", name) << desktop << status << body;
        }
    }
    void failedQuestionPageSaysSoWithRetry()
    {
        QFETCH(bool, desktop);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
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
        page.chooseSectional();
        QVERIFY(settled());
        page.rebuildNow();
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
        devserver::ScriptedReply failed;
        failed.status = status;
        failed.body = body.toStdString();
        m_service->scriptOnce("/exam_section_analysis_new", failed);
        page.requestPage(2);
        QTRY_VERIFY(!page.pageLoading());
        QCOMPARE(page.failedPage(), 2);
        page.rebuildNow();
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("questionRow")));
        auto* failure = page.findChild<LoadFailurePanel*>();
        QVERIFY(failure);
        QVERIFY(failure->isVisible());
        const QList<QLabel*> said = failure->findChildren<QLabel*>();
        QVERIFY(std::any_of(said.begin(), said.end(), [](QLabel* label) {
            return label->text() == QStringLiteral("Page 2 of the questions could not be loaded.");
        }));
        // Where the student looks: inside the page's width, nothing to scroll sideways.
        const QRect shown(failure->retryButton()->mapTo(&page, QPoint(0, 0)), failure->retryButton()->size());
        QVERIFY2(page.rect().contains(shown),
                 qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.right())));
        QVERIFY(!page.findChild<QScrollArea*>(QStringLiteral("questionTableBox")));
        if (status == 500)
            save(page, desktop ? "analysis_desktop_question_page_failed" : "analysis_mobile_question_page_failed");

        failure->retryButton()->click();
        QTRY_VERIFY(!page.pageLoading());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/exam_section_analysis_new"), "page"), QStringLiteral("2"));
        QCOMPARE(page.failedPage(), 0);
        QCOMPARE(analysis().currentPage(), 2);
        page.rebuildNow();
        QVERIFY(!page.findChild<LoadFailurePanel*>());
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("questionRow")));
    }

    // The Questions/Time switch reloads the chart only: on page 3 the pager
    // stays on page 3 with its rows, and "Next" goes on to page 4.
    void switchKeepsThePagerOnItsPage()
    {
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
        page.resize(1280, 800);
        page.show();
        page.chooseSectional();
        QVERIFY(settled());
        page.rebuildNow();
        QCOMPARE(analysis().totalPages(), 7);
        page.requestPage(3);
        QTRY_VERIFY(!page.pageLoading());
        QCOMPARE(analysis().currentPage(), 3);
        const auto rowsShown = [this] {
            QList<int> ids;
            const auto& rows = analysis().questionStats().questionWiseStats;
            for (const auto& row : rows.value_or(QList<ExamAnalysisModel::QuestionWiseStatsModel>()))
                ids << row.questionId.value_or(0);
            return ids;
        };
        const QList<int> pageThree = rowsShown();
        QVERIFY(!pageThree.isEmpty());

        m_service->clearRequests();
        page.rebuildNow();
        auto* toggle = page.findChild<QAbstractButton*>(QStringLiteral("modeSwitch"));
        QVERIFY(toggle);
        toggle->click();
        QVERIFY(!analysis().countMode());
        // The chart's reply in: the pies' times.
        QTRY_VERIFY(analysis().difficultyChart().first().skip > 0);
        QCOMPARE(m_service->requestsTo("/exam_section_analysis_new").size(), std::size_t(1));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/exam_section_analysis_new"), "type"),
                 QStringLiteral("difficulty_wise_stats"));
        page.rebuildNow();
        QCOMPARE(analysis().currentPage(), 3);
        QCOMPARE(rowsShown(), pageThree);
        auto* pager = page.findChild<PagerBar*>();
        QCOMPARE(pager->buttonTexts().first(), QStringLiteral("Prev"));
        save(page, "analysis_desktop_time_page3");

        QVERIFY(pager->click(QStringLiteral("Next")));
        QTRY_VERIFY(!page.pageLoading());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/exam_section_analysis_new"), "page"), QStringLiteral("4"));
        QCOMPARE(analysis().currentPage(), 4);
    }

    // The question dialog draws the question's http(s) images with the safe
    // view of the exam; a local file is never read.
    void questionDialogShowsImages()
    {
        Constant::testTypeCode = 5;
        analysis().openTest(1501);
        QVERIFY(settled());
        SingleTestAnalyze page(analysis(), lists(), lectures(), menu(), &m_navigator, 0);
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
};

QTEST_MAIN(AnalysisQuestionsTest)
#include "tst_analysis_questions.moc"
