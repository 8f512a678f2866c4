// The overall analysis page's charts and faces: the axis by exam, the titles
// and names read in full, the strip widths, and the demo views.
#include <QScrollBar>

#include "OverallPageFixture.h"

// Drives the chart builder, the analysis page, the demo page and a topic row under Qt Test. The
// page tests share one path: show() gives the page in the desktop or mobile form, a load brings in
// a reply, rebuildNow() or a polled check lets the page catch up, and widgets are then found by
// object name and checked. A test that needs its own body puts it on m_service before the load or
// click that asks for it. Slots ending in _data supply the rows that the slot of the same name
// reads with QFETCH.
class OverallPageTest : public OverallPageFixture
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these three slots by name: initTestCase() runs once before the tests, init()
    // and cleanup() around each run of a test, which means once per data row.
    void initTestCase() { initSuite(); }
    void init() { initEach(); }
    void cleanup() { cleanupEach(); }

    void chartFollowsExamName_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("axisName");
        QTest::addColumn<QString>("axisTitle");
        QTest::addColumn<QString>("series");
        QTest::addColumn<double>("secondValue");
        // The exam name picks the right-hand axis by exact spelling: "CMAT" gives accuracy, while
        // "cmat" falls back to marks per minute like "CAT".
        QTest::newRow("CAT") << "CAT"
                             << "MpmAxis"
                             << "Marks per Minute"
                             << "Marks/Minute" << 0.5;
        QTest::newRow("CMAT") << "CMAT"
                              << "AccuracyAxis"
                              << "Accuracy"
                              << "Accuracy" << 60.0;
        QTest::newRow("cmat in lower case") << "cmat"
                                            << "MpmAxis"
                                            << "Marks per Minute"
                                            << "Marks/Minute" << 0.5;
    }
    // Calls the chart builder directly, with no page or reply, so a failure here lies in the chart
    // data and not in the drawing.
    void chartFollowsExamName()
    {
        QFETCH(QString, exam);
        QFETCH(QString, axisName);
        QFETCH(QString, axisTitle);
        QFETCH(QString, series);
        QFETCH(double, secondValue);
        // Both right-hand figures are set and differ, 0.5 and 60.0, so the second curve's values
        // show which of them the exam name picked.
        ExamWiseStats first;
        first.mockTestMockTitle = QStringLiteral("Mock 1");
        first.marks = 40;
        first.marksPerMinute = 0.5;
        first.rightAccuracy = 60.0;
        ExamWiseStats gap; // no figures at all: both curves break here
        gap.mockTestMockTitle = QStringLiteral("Mock 2");
        // The same test stands at both ends, so equal titles must stay separate categories and not
        // be merged. The gap in the middle keeps its place: the marks curve reads 40, nothing, 40
        // and not 40, 40.
        const auto chart = OverallAnalysisKit::performanceChart({first, gap, first}, exam);
        QCOMPARE(chart.title, QStringLiteral("Exam Performance"));
        QCOMPARE(chart.categoryTitle, QStringLiteral("Mock Tests"));
        QCOMPARE(chart.categories, (QStringList{"Mock 1", "Mock 2", "Mock 1"}));
        QCOMPARE(chart.left.name, QStringLiteral("MarksAxis"));
        QCOMPARE(chart.left.title, QStringLiteral("Marks"));
        QCOMPARE(chart.right->name, axisName);
        QCOMPARE(chart.right->title, axisTitle);
        QCOMPARE(chart.curves.size(), 2);
        QCOMPARE(chart.curves[0].name, QStringLiteral("Marks"));
        QVERIFY(!chart.curves[0].rightAxis);
        QCOMPARE(chart.curves[0].values, (QList<std::optional<double>>{40.0, std::nullopt, 40.0}));
        QCOMPARE(chart.curves[1].name, series);
        QVERIFY(chart.curves[1].rightAxis);
        QCOMPARE(chart.curves[1].values, (QList<std::optional<double>>{secondValue, std::nullopt, secondValue}));
    }

    // Loading, the gate (below five tests, also after an empty reply), the
    // failure with its retry (a refused or unreadable reply) and the
    // dashboard, in both forms.
    void faces_data()
    {
        // The expected face travels as an int, and the test casts page->face() to match. An empty
        // shot name means that the row takes no pictures, neither while loading nor at the end.
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("shot");
        // Four and five tests sit on either side of the gate's limit: four must still show the
        // gate, five the dashboard.
        const QByteArray four = QByteArray::fromStdString(OverallBodies::rows(4));
        const QByteArray five = QByteArray::fromStdString(OverallBodies::rows(5));
        const QByteArray empty = QByteArray::fromStdString(OverallBodies::rows(0, 0));
        // The refusal is in the body alone: the test sends it with HTTP status 200, so the page
        // has to read the status field to reach the failure face.
        const QByteArray refused = R"({"status": "failed", "message": "Invalid token"})";
        // Five bodies in two forms make ten rows.
        for (bool desktop : {true, false}) {
            const QString form = desktop ? QStringLiteral("desktop") : QStringLiteral("mobile");
            QTest::addRow("%s, 4 tests", qPrintable(form))
                << desktop << four << int(Face::Gate) << QStringLiteral("overall_gate_") + form;
            QTest::addRow("%s, 5 tests", qPrintable(form)) << desktop << five << int(Face::Dashboard) << QString();
            QTest::addRow("%s, empty", qPrintable(form)) << desktop << empty << int(Face::Gate) << QString();
            QTest::addRow("%s, refused", qPrintable(form))
                << desktop << refused << int(Face::Failed) << QStringLiteral("overall_failed_") + form;
            QTest::addRow("%s, not JSON", qPrintable(form))
                << desktop << QByteArray("oops") << int(Face::Failed) << QString();
        }
    }
    // Follows one load from start to end: the reply is held back so that the loading face can be
    // checked, then released, and the face that results is compared with the row's. A failure face
    // goes on to a retry.
    void faces()
    {
        QFETCH(bool, desktop);
        QFETCH(QByteArray, body);
        QFETCH(int, face);
        QFETCH(QString, shot);
        OverallAnalysisPage* page = show(desktop);
        // The hold must be in place before loadData(), or the reply could arrive before the
        // loading face is looked at. openGate() with the same key, "rows", lets it through.
        m_service->hold("/analysis_new", "rows", 200, body.toStdString());
        QFuture<void> rows = analysis().loadData(0, 0);
        page->rebuildNow();
        QCOMPARE(page->face(), Face::Loading);
        // Only the spinner: no header, chips or dropdown.
        QVERIFY(page->findChildren<QComboBox*>().isEmpty());
        QVERIFY(!chip(page, QStringLiteral("Overall")));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("abcButton")));
        if (!shot.isEmpty())
            shoot(page, QStringLiteral("overall_loading_") + (desktop ? "desktop" : "mobile"));
        m_service->openGate("rows");
        QVERIFY(waitFor(rows));
        page->rebuildNow();
        QCOMPARE(int(page->face()), face);
        const bool gate = face == int(Face::Gate);
        // The label must exist on the gate face and be absent on the others, so the lookup itself
        // is compared with the expected face.
        auto* text = page->findChild<QLabel*>(QStringLiteral("gateText"));
        QCOMPARE(text != nullptr, gate);
        if (gate) {
            QCOMPARE(text->text(),
                     QStringLiteral("Kindly attempt atleast 5 full mock tests to unlock this special "
                                    "analysis section and get a deeper insight into your studies."));
            // The card is as tall as its wrapped text and the whole picture need.
            QCoreApplication::processEvents();
            // Heights are read after a round of events, since the layout gives the labels their
            // final sizes there.
            auto* picture = page->findChild<QLabel*>(QStringLiteral("gatePicture"));
            QVERIFY(!picture->pixmap().isNull());
            QVERIFY2(picture->height() >= picture->pixmap().height(),
                     qPrintable(QStringLiteral("picture %1 high").arg(picture->height())));
            // A wrapped label's need depends on its width, so its height is held against
            // heightForWidth() at the width it really has.
            QVERIFY(text->height() >= text->heightForWidth(text->width()));
        }
        // The mobile app bar offers the A/B/C view only with five tests.
        if (!desktop)
            QCOMPARE(page->findChild<QWidget*>(QStringLiteral("abcButton")) != nullptr,
                     face == int(Face::Dashboard));
        if (!shot.isEmpty())
            QVERIFY(!shoot(page, shot).isEmpty());
        if (face == int(Face::Failed)) {
            // Retry loads again; a good reply shows the dashboard.
            m_service->reply("/analysis_new", 200, OverallBodies::rows(5));
            // The click starts the new load, so the good reply has to be registered before it.
            page->findChild<QPushButton*>(QStringLiteral("retryButton"))->click();
            QTRY_VERIFY(!analysis().loading());
            page->rebuildNow();
            QCOMPARE(page->face(), Face::Dashboard);
        }
    }

    // The names under the chart, at the page widths of 800, 1000 and 1280
    // wide windows (the side menu takes the rest) and on the mobile form,
    // over a short and a long run of tests: the first and the last test are
    // named, those between evenly, each on a few lines that fit its box, no
    // two boxes touching, all under the plot; each name's tooltip is the whole
    // title. Each name stands under its own test: centred nearer to it than to
    // either neighbour, or, at an end of the axis, with the edge its lines are
    // aligned to at the test's place.
    void axisNamesNeverOverlap_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("width"); // of the page
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("longEnds"); // the first and the last test with long names
        for (const bool longEnds : {false, true}) {
            const char* names = longEnds ? ", long ends" : "";
            // Each count gets three desktop widths and one mobile width, with and without long end
            // names: 2 x 2 x 4 = 16 rows. With 200 tests most names must be left out, with 11
            // there can be room for all.
            for (const int count : {11, 200}) {
                for (const int width : {560, 760, 1040})
                    QTest::addRow("%d at %d%s", count, width, names) << true << width << count << longEnds;
                QTest::addRow("%d on mobile%s", count, names) << false << 400 << count << longEnds;
            }
        }
    }
    void axisNamesNeverOverlap()
    {
        QFETCH(bool, desktop);
        QFETCH(int, width);
        QFETCH(int, count);
        QFETCH(bool, longEnds);
        auto body = nlohmann::ordered_json::parse(OverallBodies::rows(count, 3, "CAT Warm-up Mock "));
        // The titles are rebuilt here in the form the body has them, numbered from 1, so that
        // titles[index] is the full text expected for the test at that index.
        QStringList titles;
        for (int i = 0; i < count; ++i)
            titles << QStringLiteral("CAT Warm-up Mock %1").arg(i + 1);
        // The ends are renamed in the expected titles and in the body together, or the comparisons
        // below would fail. For 11 tests these are indexes 0 and 10, numbered 1 and 11 in the
        // text.
        for (const int end : {0, count - 1}) {
            if (!longEnds)
                break;
            titles[end] = QStringLiteral("CAT Full Length Warm-up Mock %1 (Slot A, revised)").arg(end + 1);
            body["exam_wise_stats"][end]["mock_test__mock_title"] = titles[end].toStdString();
        }
        m_service->reply("/analysis_new", 200, body.dump());
        OverallAnalysisPage* page = show(desktop);
        page->resize(width, page->height());
        QVERIFY(load());
        auto* view = page->findChild<QChartView*>(QStringLiteral("curveChart"));
        QVERIFY(view);
        // Gathers the visible names from the chart's scene afresh at each call, as the polling
        // below needs. The scene returns items in stacking order, so they are sorted by the test
        // index kept in data(0); the checks on neighbours rely on that order.
        const auto drawn = [view] {
            QList<QGraphicsTextItem*> names;
            for (QGraphicsItem* item : view->scene()->items())
                if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                    text && text->objectName() == QLatin1String("axisName") && text->isVisible())
                    names << text;
            std::sort(names.begin(), names.end(), [](QGraphicsTextItem* a, QGraphicsTextItem* b) {
                return a->data(0).toInt() < b->data(0).toInt();
            });
            return names;
        };
        QTRY_VERIFY(drawn().size() >= 2);
        // Settled: the axis has taken in the names' height.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // The names and the plot area are taken at the same moment, after the events have run,
        // because the height of the names changes the plot's size and with it each test's place.
        const QList<QGraphicsTextItem*> names = drawn();
        const QRectF plot = view->chart()->plotArea();
        QCOMPARE(names.first()->data(0).toInt(), 0);
        // simplified() turns the line breaks of a wrapped name into single spaces, so the text can
        // be compared with the one-line title.
        QCOMPARE(names.first()->toPlainText().simplified(), titles.first());
        QCOMPARE(names.last()->data(0).toInt(), count - 1);
        QCOMPARE(names.last()->toPlainText().simplified(), titles.last());
        // The widest page has room for all eleven short names, so none may be skipped there.
        if (count == 11 && width >= 1040 && !longEnds)
            QCOMPARE(names.size(), 11);
        const QFontMetricsF metrics(names.first()->font());
        // The plot is split into equal slots and a test stands in the middle of its slot. With a
        // plot 1100 wide and 11 tests a slot is 100: index 0 stands 50 from the left edge, index
        // 10 at 1050.
        const qreal step = plot.width() / count;
        for (int k = 0; k < names.size(); ++k) {
            QGraphicsTextItem* name = names[k];
            const int index = name->data(0).toInt();
            QCOMPARE(name->toolTip(), titles[index]);
            // The box is mapped into the chart's coordinates because plotArea() is given in them.
            const QRectF box = name->mapRectToItem(view->chart(), name->boundingRect());
            const qreal place = plot.left() + (index + 0.5) * step;
            const Qt::Alignment align = name->document()->defaultTextOption().alignment();
            // The alignment tells which rule applies. Left alignment is allowed for the first name
            // and right alignment for the last, with that edge within 1 pixel of the test's place.
            // Other names must be centred less than half a slot away: with slots of 100, under 50,
            // which keeps them nearer to their own test than to a neighbour.
            if (align & Qt::AlignLeft)
                QVERIFY2(k == 0 && qAbs(box.left() - place) <= 1, qPrintable(name->toPlainText()));
            else if (align & Qt::AlignRight)
                QVERIFY2(k == names.size() - 1 && qAbs(box.right() - place) <= 1, qPrintable(name->toPlainText()));
            else
                QVERIFY2(qAbs(box.center().x() - place) < step / 2, qPrintable(name->toPlainText()));
            // Staying inside the plot is what makes edge alignment necessary at the ends: with 200
            // tests on a plot 1000 wide the first test stands 2.5 from the edge, too near for a
            // centred name. Half a pixel is allowed for rounding.
            QVERIFY2(box.left() >= plot.left() - 0.5 && box.right() <= plot.right() + 0.5,
                     qPrintable(name->toPlainText()));
            QVERIFY(box.top() >= plot.bottom());
            // Here the line breaks are kept, to count the lines, at most three, and to measure
            // each one. A line wider than its box would spill out or be wrapped again.
            const QStringList lines = name->toPlainText().split(QLatin1Char('\n'));
            QVERIFY2(lines.size() <= 3, qPrintable(name->toPlainText()));
            for (const QString& line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= box.width() + 0.5, qPrintable(line));
            if (k > 0) {
                // Because the names are in axis order, comparing each box with the one before it
                // covers all overlaps. At least 4 pixels must lie between two names.
                const QRectF before = names[k - 1]->mapRectToItem(view->chart(), names[k - 1]->boundingRect());
                QVERIFY2(box.left() >= before.right() + 4, qPrintable(name->toPlainText()));
            }
        }
        // The row's values go into the picture's name so that rows don't overwrite each other, as
        // in overall_names_11_560_long or overall_names_200_mobile.
        shoot(page, QStringLiteral("overall_names_%1_%2%3")
                        .arg(count)
                        .arg(desktop ? QString::number(width) : QStringLiteral("mobile"))
                        .arg(longEnds ? QStringLiteral("_long") : QString()));
    }

    void desktopStripWidths_data()
    {
        // The strip has one chip more than there are sections. Up to four sections, five chips,
        // share the width; the fifth section turns scrolling on.
        QTest::addColumn<int>("sections");
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("no sections") << 0 << false << 1280 << false;
        QTest::newRow("4 sections") << 4 << false << 1280 << false;
        // The page's width in windows of 1280 and 800.
        QTest::newRow("3 long names, 960") << 3 << true << 960 << false;
        QTest::newRow("4 long names, 500") << 4 << true << 500 << false;
        QTest::newRow("5 sections") << 5 << false << 1280 << true;
    }
    // Checks the strip's scroll policy and chip count for every row, and the chips' widths where
    // they share the strip, then opens the A/B/C view on the same data.
    void desktopStripWidths()
    {
        QFETCH(int, sections);
        QFETCH(bool, longNames);
        QFETCH(int, width);
        QFETCH(bool, scrolls);
        OverallAnalysisPage* page = show(true);
        page->resize(width, page->height());
        // Six tests are enough to pass the gate of five; with fewer the page would show no
        // dashboard and no strip.
        auto body = nlohmann::ordered_json::parse(OverallBodies::rows(6, sections));
        // The suffix makes the names far longer than an equal share, so chips sized by their text
        // would fail the width checks.
        if (longNames) {
            for (auto& section : body["sections"])
                section["section_name"] =
                    section["section_name"].get<std::string>() + " Data Interpretation and Logical Reasoning";
        }
        m_service->reply("/analysis_new", 200, body.dump());
        QVERIFY(load());
        auto* strip = page->findChild<QScrollArea*>(QStringLiteral("dashboardChips"));
        QVERIFY(strip);
        QCOMPARE(strip->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn,
                 scrolls); // no bar while the chips share the strip
        QCOMPARE(strip->widget()->findChildren<QPushButton*>().size(), sections + 1);
        if (!scrolls) {
            // Equal parts of the strip's width, all within it, whatever the names.
            const auto chips = strip->widget()->findChildren<QPushButton*>();
            // Used for the failure message, to show the widths that were found.
            const auto widths = [&chips] {
                QList<int> out;
                for (auto* each : chips)
                    out << each->width();
                return out;
            };
            // The layout may settle later, so this is polled. The chips together must fill more
            // than three quarters of the strip: for a strip 960 wide with 4 chips the limit is
            // 720, so a chip of 180 is too narrow and one of 181 passes.
            QTRY_VERIFY2(chips.first()->width() * (sections + 1) > strip->width() * 3 / 4 &&
                             std::all_of(chips.begin(), chips.end(),
                                         [&chips](QPushButton* each) {
                                             // Widths are whole pixels, so a width that doesn't
                                             // divide evenly leaves some chips one pixel wider
                                             // than others.
                                             return qAbs(each->width() - chips.first()->width()) <= 1;
                                         }),
                         qPrintable(QDebug::toString(widths()) + QString::number(strip->width())));
            // Filling the strip isn't enough: content wider than the viewport would leave chips
            // cut off with no bar to reach them.
            QVERIFY2(
                strip->widget()->width() <= strip->viewport()->width(),
                qPrintable(
                    QStringLiteral("%1 in %2").arg(strip->widget()->width()).arg(strip->viewport()->width())));
            shoot(page, QStringLiteral("overall_chips_%1").arg(QLatin1String(QTest::currentDataTag())));
        }
        // No A/B/C reply is awaited, because the check concerns the presence of the chip strip and
        // not the topics.
        page->openAbc();
        page->rebuildNow();
        // The A/B/C strip needs a section for its "Overall" chip.
        QCOMPARE(page->findChild<QScrollArea*>(QStringLiteral("abcChips")) != nullptr, sections > 0);
    }

    // Shows the dashboard for the CMAT exam and takes its picture; which axis the name brings is
    // checked by chartFollowsExamName().
    void cmatDashboard()
    {
        // These values are shared by the whole program and not passed to the page, so they are set
        // before the page is made and loaded.
        Constant::examId = 5;
        Constant::examName = QStringLiteral("CMAT");
        OverallAnalysisPage* page = show(true);
        QVERIFY(load());
        QCOMPARE(page->face(), Face::Dashboard);
        shoot(page, QStringLiteral("overall_dashboard_cmat"));
    }

    // Each chip has its own letter and title in the dialog; the row for Quantitative Aptitude
    // expects no tagline.
    void demoChipsOpenExplanations_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tagline");
        QTest::newRow("Overall") << "Overall"
                                 << "A: 'A'BSOLUTE STAR.."
                                 << "These are your best weapons to score a 99%ile.";
        QTest::newRow("Quantitative Aptitude") << "Quantitative Aptitude"
                                               << "C: 'C'AREFUL HERE.." << QString();
        QTest::newRow("Verbal") << "Verbal"
                                << "B: 'B'E CAREFUL.."
                                << "Please utilize us and embrace greatness.";
    }
    // Clicks a chip on the demo page and checks three results: the page's selection, the chip
    // drawn as chosen, and the explanation dialog.
    void demoChipsOpenExplanations()
    {
        // This local hides the free function of the same name, which is why the call below is
        // written ::chip.
        QFETCH(QString, chip);
        QFETCH(QString, title);
        QFETCH(QString, tagline);
        DesktopLectuerAnalyis::DesktopLectuerAnalyis page;
        page.resize(1280, 720);
        page.show();
        ::chip(&page, chip)->click();
        QCOMPARE(page.selectedChip(), chip);
        QTRY_COMPARE(chosenChip(&page, "demoChips"), chip);
        // The dialog is looked up as a child of the page right after the click, so opening it must
        // not block in an event loop of its own, or the test would hang at the click.
        auto* dialog = page.findChild<DesktopLectuerAnalyis::CustomAlertDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), title);
        QCOMPARE(dialog->tagline(), tagline);
        // The demo page has to work from its own data: neither analysis address may have been
        // asked.
        QVERIFY(sent("/analysis_new").empty() && sent("/abc_analysis_new").empty());
    }

    // A topic row places its name without a layout: it must be as high, and
    // hold its name where, a one-item box layout with the row's margins (the
    // bullet and gap on the left, the gap and divider below) would, for
    // names of one line, several, a word wider than the row and rich text,
    // styled as a card styles its rows.
    void topicRowPlacesItsNameAsABoxLayoutWould_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("one line") << QStringLiteral("Ratios");
        // The long names differ in how they break: this one at spaces, the next has a single word
        // of 180 letters that has no space to break at, and the 400 letters have none at all.
        QTest::newRow("wraps") << QStringLiteral("Time and work with pipes and cisterns, a title that wraps over "
                                                 "several lines of a narrow card");
        QTest::newRow("long word") << QString(180, QLatin1Char('w')) + QStringLiteral(" end");
        QTest::newRow("rich text") << QStringLiteral("<b>Bold</b> and plain");
        QTest::newRow("clamped") << QString(400, QLatin1Char('x'));
        QTest::newRow("empty") << QString();
    }

    // Builds the real row and a reference widget with a true box layout side by side, then
    // compares their heights and the name's geometry at six widths. A change to the row's margins
    // has to be made in the reference too.
    void topicRowPlacesItsNameAsABoxLayoutWould()
    {
        QFETCH(QString, name);
        QWidget card;
        card.setStyleSheet(QStringLiteral("background:transparent;border:none;"));
        // The row and the reference are children of the card, which deletes them when it goes out
        // of scope, and both inherit its style sheet.
        QWidget* row = _buildListItem(name, &card);
        auto* shown = row->findChild<QLabel*>(QStringLiteral("topicName"));
        QVERIFY(shown);
        auto* boxed = new QWidget(&card);
        auto* box = new QHBoxLayout(boxed);
        // The margins are left 14, top 6, right 0 and bottom 7. At width 216 the name starts at
        // (14, 6) and is 202 wide; if it needs 40 in height there, the row is 40 + 6 + 7 = 53
        // high.
        box->setContentsMargins(14, 6, 0, 7);
        box->setSpacing(0);
        // The text and font are taken from the row's own label, not from the name passed in, so
        // whatever the row does to a name before showing it applies to both sides.
        auto* label = new QLabel(shown->text(), boxed);
        label->setWordWrap(true);
        label->setFont(shown->font());
        box->addWidget(label, 1);
        // The card is shown before measuring because a hidden widget puts off its resize handling,
        // and the name's geometry would then be out of date.
        card.resize(900, 900);
        card.show();
        // A list measures a row of no height for width by its hint.
        QCOMPARE(row->hasHeightForWidth(), boxed->hasHeightForWidth());
        const auto measure = [](QWidget* widget, int width) {
            return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
        };
        // The narrowest width leaves 26 pixels for the name after the left margin, the widest
        // fills the card. Both widgets get the same rectangle, so their labels' geometries can be
        // compared directly.
        for (const int width : {40, 120, 216, 366, 570, 900}) {
            const int height = measure(boxed, width);
            QCOMPARE(measure(row, width), height);
            row->setGeometry(0, 0, width, height);
            boxed->setGeometry(0, 0, width, height);
            QCoreApplication::processEvents();
            QCOMPARE(shown->geometry(), label->geometry());
        }
    }

    // The A/B/C view of a reply with 20,000 topics in each of its seven
    // lists: every card holds its topics, but only the rows in view (and a
    // cardful around them) are made, and the last topic comes into view
    // when its card is scrolled to the end.
    void longAbcListsMakeOnlyTheRowsInView_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << true;
        QTest::newRow("mobile") << false;
    }

    // Loads the overall rows first, then opens the A/B/C view on a huge reply, counts the row
    // widgets made, and scrolls one list to its end to see that its last row gets made as well.
    void longAbcListsMakeOnlyTheRowsInView()
    {
        QFETCH(bool, desktop);
        constexpr int kTopics = 20000;
        OverallAnalysisPage* page = show(desktop);
        QVERIFY(load());
        // One array serves all seven lists, which makes 140,000 topics in the reply.
        nlohmann::ordered_json topics = nlohmann::ordered_json::array();
        for (int i = 1; i <= kTopics; ++i)
            topics.push_back({{"question__topic__topic_name", "Topic " + std::to_string(i)}});
        nlohmann::ordered_json reply = {{"status", "Success"}};
        for (const char* list : {"a_topics", "b_topics", "c_topics", "fast_and_right", "slow_but_right",
                                 "fast_but_wrong", "slow_and_wrong"})
            reply[list] = topics;
        m_service->reply("/abc_analysis_new", 200, reply.dump());
        page->openAbc();
        // Not loading would also be true before the request has started, so the topics themselves
        // must be there too.
        QTRY_VERIFY(!analysis().abcLoading() && analysis().abcAnalysis().aTopics);
        page->rebuildNow();
        QCOMPARE(page->face(), Face::Abc);
        const auto lists = page->findChildren<QScrollArea*>(QStringLiteral("topicList"));
        QCOMPARE(lists.size(), 7);
        // Rows may be made in later rounds of the event loop; running twenty of them first keeps
        // the count below from being taken too early.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        // Counts the rows of all seven cards together: fewer than 1000 of the 140,000 may exist,
        // and zero fails too, since the cards would then be blank.
        const int made = int(page->findChildren<QWidget*>(QStringLiteral("topicRow")).size());
        QVERIFY2(made > 0 && made < 1000, qPrintable(QStringLiteral("%1 topic rows made").arg(made)));
        shoot(page, QStringLiteral("overall_abc_long_") + (desktop ? "desktop" : "mobile"));

        // Held at the end while the rows met on the way are measured.
        QScrollArea* first = lists.first();
        // Scrolls to the current maximum at each call, since the maximum can move as row heights
        // become known. The text must match exactly, and isVisibleTo() leaves out rows that exist
        // but are hidden.
        const auto shows = [first](const QString& name) {
            first->verticalScrollBar()->setValue(first->verticalScrollBar()->maximum());
            for (QLabel* label : first->findChildren<QLabel*>(QStringLiteral("topicName"))) {
                if (label->text() == name && label->isVisibleTo(first))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY(shows(QStringLiteral("Topic %1").arg(kTopics)));
    }

    // Walks through the demo page in one go, so the order matters: the overview, the switch there
    // and back, the A/B/C view, and the way back to the overview.
    void demoViewsAndSwitch()
    {
        DesktopLectuerAnalyis::DesktopLectuerAnalyis page;
        page.resize(1280, 720);
        page.show();
        QCOMPARE(DesktopLectuerAnalyis::DesktopLectuerAnalyis::_chartData().size(), 5);
        shoot(&page, QStringLiteral("demo_overview"));
        // The circle starts on the left, and two clicks must bring it back, which shows that the
        // switch toggles and doesn't just move one way.
        QVERIFY(page.circleLeft());
        auto* knob = page.findChild<QAbstractButton*>(QStringLiteral("circleSwitch"));
        knob->click();
        QVERIFY(!page.circleLeft());
        knob->click();
        QVERIFY(page.circleLeft());
        page.findChild<QPushButton*>(QStringLiteral("demoAbcButton"))->click();
        // view() is an optional: it holds "abc" while that view is open and nothing on the
        // overview.
        QCOMPARE(page.view(), std::optional<QString>(QStringLiteral("abc")));
        QTRY_COMPARE(page.findChildren<QLabel*>(QStringLiteral("stickyLabel")).size(), 3);
        shoot(&page, QStringLiteral("demo_abc"));
        page.findChild<QAbstractButton*>(QStringLiteral("backButton"))->click();
        QVERIFY(!page.view());
        // view() is cleared at once by the back button, but the overview widget may appear later,
        // so it is polled for.
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("demoOverview")));
        QCOMPARE(page.selectedChip(), QStringLiteral("Overall"));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// the class because Q_OBJECT is used in a source file, not in a header.
QTEST_MAIN(OverallPageTest)
#include "tst_overall_page.moc"
