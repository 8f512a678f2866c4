#include <QAbstractBarSeries>
#include <QApplication>
#include <QAreaSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEasingCurve>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <memory>

#include "LayoutTools.h"
#include "TestSupport.h"
#include "TickAnimation.h"
#include "TickSource.h"
#include "Widgets/AnalysisCharts.h"

using namespace std::chrono_literals;

namespace {

// Builds a chart of the given kind; scale multiplies its figures, so a second
// build shows other values.
QWidget* build(const QString& kind, double scale, QWidget* parent = nullptr)
{
    AnalysisCharts::Factory* charts = AnalysisCharts::factory();
    if (kind == QLatin1String("columns")) {
        return charts->columnChart({{QStringLiteral("Easy"), int(4 * scale), int(2 * scale), 1},
                                    {QStringLiteral("Hard"), int(1 * scale), int(5 * scale), int(3 * scale)}},
                                   AnalysisCharts::seriesColors(), parent);
    }
    if (kind == QLatin1String("pie")) {
        const QList<QColor> colors = AnalysisCharts::seriesColors();
        return charts->pieChart({{QStringLiteral("Right Time"), 300 * scale, colors[0], QStringLiteral("05:00")},
                                 {QStringLiteral("Wrong Time"), 120 * scale, colors[1], QStringLiteral("02:00")},
                                 {QStringLiteral("Skip Time"), 20 * scale, colors[2], QStringLiteral("00:20")}},
                                parent);
    }
    if (kind == QLatin1String("columnGroups")) {
        AnalysisCharts::ColumnGroups spec;
        spec.categories = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        spec.series = {{10 * scale, 20 * scale, 15 * scale}, {5 * scale, 25 * scale, 12 * scale}};
        spec.colors = {Qt::blue, Qt::green};
        spec.max = 50 * scale;
        spec.labelFormat = QStringLiteral("%d%%");
        return charts->columnGroups(spec, parent);
    }
    AnalysisCharts::CurveChart spec;
    spec.areas = kind.startsWith(QLatin1String("areas"));
    spec.categories = {QStringLiteral("Mock 1"), QStringLiteral("Mock 2"), QStringLiteral("Mock 3"),
                       QStringLiteral("Mock 4")};
    spec.left = {QStringLiteral("valueAxis"), QStringLiteral("Marks")};
    if (!spec.areas)
        spec.right = AnalysisCharts::ValueAxis{QStringLiteral("AccuracyAxis"), QStringLiteral("Accuracy")};
    spec.curves = {
        {QStringLiteral("Marks"), {40 * scale, 55 * scale, std::nullopt, 70 * scale}, Qt::blue, false},
        {QStringLiteral("Accuracy"), {60 * scale, 65 * scale, 80 * scale, 75 * scale}, Qt::green, !spec.areas}};
    if (kind.endsWith(QLatin1String("800ms")))
        spec.animationMs = 800;
    return charts->curveChart(spec, parent);
}

QChart* chartOf(QWidget* widget)
{
    auto* view = qobject_cast<QChartView*>(widget);
    if (!view)
        view = widget->findChild<QChartView*>();
    return view ? view->chart() : nullptr;
}

// What grows: the bars' values, the curves' heights, the pies' end angles.
QList<qreal> reading(QChart* chart)
{
    QList<qreal> out;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets())
                for (int i = 0; i < set->count(); ++i)
                    out << set->at(i);
        } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
            out << pie->pieEndAngle() - pie->pieStartAngle();
        } else {
            auto* area = qobject_cast<QAreaSeries*>(series);
            QXYSeries* xy = area ? area->upperSeries() : qobject_cast<QXYSeries*>(series);
            for (const QPointF& point : xy->points())
                out << point.y();
        }
    }
    return out;
}

// The ranges of the value axes.
QList<qreal> ranges(QChart* chart)
{
    QList<qreal> out;
    for (QAbstractAxis* axis : chart->axes())
        if (auto* values = qobject_cast<QValueAxis*>(axis))
            out << values->min() << values->max();
    return out;
}

// How many value labels show.
int labelsShown(QChart* chart)
{
    int shown = 0;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
            shown += bars->isLabelsVisible();
        else if (auto* pie = qobject_cast<QPieSeries*>(series))
            for (QPieSlice* slice : pie->slices())
                shown += slice->isLabelVisible();
        else if (auto* xy = qobject_cast<QXYSeries*>(series))
            shown += xy->pointLabelsVisible();
    }
    return shown;
}

// The one fraction of its final values a chart has grown to; -1 when its
// figures are not all the same fraction of them.
qreal grownFraction(const QList<qreal>& now, const QList<qreal>& final)
{
    qreal fraction = -1;
    for (int i = 0; i < now.size(); ++i) {
        if (final[i] == 0)
            continue;
        const qreal f = now[i] / final[i];
        if (fraction >= 0 && std::abs(f - fraction) > 1e-9)
            return -1;
        fraction = f;
    }
    return fraction;
}

QImage shown(QWidget* widget)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return widget->grab().toImage();
}

} // namespace

class AnalysisChartsTest : public QObject
{
    Q_OBJECT

    TickSource m_ticks{TickSource::Mode::Manual};

private Q_SLOTS:
    void initTestCase() { QVERIFY(AnalysisCharts::factory()); }
    void init()
    {
        TickSource::install(&m_ticks);
        AnalysisCharts::factory()->setAnimated(true);
    }
    void cleanup()
    {
        AnalysisCharts::factory()->setAnimated(true);
        TickSource::install(nullptr);
    }

    // The names under a category axis: the first and the last test always
    // named, the others left out at (nearly) equal steps, no two boxes closer
    // than the gap, every box inside the axis and, where the axis has room,
    // wide enough for its name on a few lines. Widths are those of the plot
    // at 800, 1000 and 1280 wide windows and of the mobile chart.
    void axisNamesNeverCollide_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("least");  // every name's narrowest wrapping
        QTest::addColumn<double>("widest"); // and its one line
        QTest::addColumn<int>("named");     // how many are named; -1: not all
        QTest::newRow("11 at 800") << 11 << 430.0 << 56.0 << 122.0 << -1;
        QTest::newRow("11 at 1000") << 11 << 630.0 << 56.0 << 122.0 << -1;
        QTest::newRow("11 at 1280") << 11 << 910.0 << 56.0 << 122.0 << 11;
        QTest::newRow("11 on mobile") << 11 << 470.0 << 56.0 << 122.0 << -1;
        // Few named: the last name is far wider than its test.
        QTest::newRow("12 long names at 1280") << 12 << 800.0 << 120.0 << 300.0 << -1;
        QTest::newRow("200 at 800") << 200 << 430.0 << 70.0 << 150.0 << -1;
        QTest::newRow("200 at 1280") << 200 << 910.0 << 70.0 << 150.0 << -1;
        QTest::newRow("200 on mobile") << 200 << 470.0 << 70.0 << 150.0 << -1;
        QTest::newRow("one test") << 1 << 430.0 << 56.0 << 800.0 << 1;
        QTest::newRow("short names all fit") << 11 << 430.0 << 24.0 << 30.0 << 11;
        // Not even two fit: both are named, each in half the axis.
        QTest::newRow("two too wide") << 2 << 100.0 << 80.0 << 200.0 << 2;
    }
    void axisNamesNeverCollide()
    {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(double, least);
        QFETCH(double, widest);
        QFETCH(int, named);
        constexpr double gap = 8;
        QList<double> leasts(count, least);
        QList<double> widests(count, widest);
        // The first and the last test's names are the longest: they are still named.
        leasts[0] = leasts[count - 1] = least * 1.3;
        widests[0] = widests[count - 1] = widest * 1.3;
        const QList<AnalysisCharts::AxisName> names = AnalysisCharts::axisNames(leasts, widests, width, gap);
        QVERIFY(!names.isEmpty());
        if (named >= 0)
            QCOMPARE(names.size(), named);
        QCOMPARE(names.first().index, 0);
        QCOMPARE(names.last().index, count - 1);
        const bool roomy = names.size() > 2 || 2 * leasts[0] + gap <= width;
        QList<int> steps;
        for (int k = 0; k < names.size(); ++k) {
            const AnalysisCharts::AxisName& name = names[k];
            QVERIFY2(name.left >= 0 && name.left + name.width <= width + 1e-9, qPrintable(QString::number(k)));
            QVERIFY(name.width <= widests[name.index] + 1e-9);
            if (roomy)
                QVERIFY2(name.width >= leasts[name.index] - 1e-9, qPrintable(QString::number(k)));
            // Under its own test: centred nearer to it than to a neighbour,
            // or an end name with one edge at its place.
            const double place = (name.index + 0.5) * width / count;
            using Anchor = AnalysisCharts::AxisName::Anchor;
            if (name.anchor == Anchor::Start)
                QVERIFY2(k == 0 && qAbs(name.left - place) < 1e-9, qPrintable(QString::number(k)));
            else if (name.anchor == Anchor::End)
                QVERIFY2(k == names.size() - 1 && qAbs(name.left + name.width - place) < 1e-9,
                         qPrintable(QString::number(k)));
            else
                QVERIFY2(qAbs(name.left + name.width / 2 - place) < width / count / 2,
                         qPrintable(QString::number(k)));
            if (k == 0)
                continue;
            const AnalysisCharts::AxisName& before = names[k - 1];
            QVERIFY2(name.left >= before.left + before.width + gap - 1e-9, qPrintable(QString::number(k)));
            steps << name.index - before.index;
        }
        // Left out evenly: every n-th from the first, the last step no
        // longer, or steps that differ by one at most.
        if (steps.isEmpty())
            return;
        const QList<int> inner = steps.mid(0, steps.size() - 1);
        const bool regular = std::all_of(inner.begin(), inner.end(), [&](int s) { return s == steps.first(); }) &&
                             steps.last() <= steps.first();
        const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
        QVERIFY2(regular || *longest - *shortest <= 1, qPrintable(QString::number(steps.size())));
    }

    // Names placed from widths asked for one test at a time are the names
    // placed from every test's widths measured first, and of thousands of
    // tests only those a layout tried are measured. One test far narrower
    // than the rest lets more names be tried, not others be chosen.
    void axisNamesMeasureOnlyWhatIsTried_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("narrowOne"); // a test of a tenth of the least width; -1: none
        QTest::newRow("11 at 1280") << 11 << 910.0 << -1;
        QTest::newRow("200 at 800") << 200 << 430.0 << -1;
        QTest::newRow("3,000 at 1280") << 3000 << 910.0 << -1;
        QTest::newRow("20,000 at 800") << 20000 << 430.0 << -1;
        QTest::newRow("20,000 on mobile, one narrow") << 20000 << 470.0 << 7777;
        QTest::newRow("40, one narrow") << 40 << 910.0 << 13;
    }
    void axisNamesMeasureOnlyWhatIsTried()
    {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(int, narrowOne);
        constexpr double gap = 8;
        QList<double> leasts(count);
        QList<double> widests(count);
        for (int i = 0; i < count; ++i) {
            leasts[i] = 40 + (i * 37) % 41;
            widests[i] = 2.2 * leasts[i];
        }
        if (narrowOne >= 0)
            leasts[narrowOne] = 5;
        const QList<AnalysisCharts::AxisName> measuredFirst =
            AnalysisCharts::axisNames(leasts, widests, width, gap);
        QSet<int> asked;
        const QList<AnalysisCharts::AxisName> asTried = AnalysisCharts::axisNames(
            count,
            [&](int i) {
                asked.insert(i);
                return leasts[i];
            },
            [&](int i) {
                asked.insert(i);
                return widests[i];
            },
            width, gap, 1);
        QCOMPARE(asTried.size(), measuredFirst.size());
        for (int k = 0; k < asTried.size(); ++k) {
            QCOMPARE(asTried[k].index, measuredFirst[k].index);
            QCOMPARE(asTried[k].left, measuredFirst[k].left);
            QCOMPARE(asTried[k].width, measuredFirst[k].width);
            QCOMPARE(asTried[k].anchor, measuredFirst[k].anchor);
        }
        if (count >= 3000)
            QVERIFY2(asked.size() < 300, qPrintable(QString::number(asked.size())));
    }

    // A column of 0 keeps its value label, like every other column.
    void zeroColumnsKeepTheirValue()
    {
        AnalysisCharts::factory()->setAnimated(false);
        std::unique_ptr<QWidget> chart(AnalysisCharts::factory()->columnChart(
            {{QStringLiteral("Easy"), 4, 0, 2}, {QStringLiteral("Hard"), 0, 3, 0}}, AnalysisCharts::seriesColors(),
            nullptr));
        chart->resize(520, 340);
        chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
        shown(chart.get());
        QChart* drawn = chartOf(chart.get());
        const QRectF plot = drawn->plotArea();
        // The value labels: texts over the plot, the axis' own left of it.
        QStringList values;
        for (QGraphicsItem* item : drawn->scene()->items(Qt::AscendingOrder)) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (text && text->isVisible() && text->sceneBoundingRect().center().x() > plot.left() &&
                !text->toPlainText().isEmpty())
                values << text->toPlainText();
        }
        values.sort();
        QCOMPARE(values, (QStringList{"0", "0", "0", "2", "3", "4"}));
        TestSupport::saveScreenshot(chart.get(), QStringLiteral("analysis_columns_with_zeros"));
    }

    // A pie of one slice (the "No Data" pie) is one disc: no seam where its
    // slice begins and ends.
    void oneSlicePieHasNoSeam()
    {
        AnalysisCharts::factory()->setAnimated(false);
        std::unique_ptr<QWidget> chart(AnalysisCharts::factory()->pieChart(
            {{QStringLiteral("No Data"), 1, QColor(0xC8, 0xCC, 0xD2), QString()}}, nullptr));
        chart->resize(300, 300);
        chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
        const QImage image = shown(chart.get());
        QChart* drawn = chartOf(chart.get());
        const QPointF centre = chartOf(chart.get())->plotArea().center();
        auto* view = chart->findChild<QChartView*>();
        const QPoint origin = view->mapTo(chart.get(), view->mapFromScene(drawn->mapToScene(centre)));
        // Straight up from the centre, halfway to the rim: the slice's colour.
        const QColor above = image.pixelColor(origin + QPoint(0, -20));
        QCOMPARE(above.name(), QColor(0xC8, 0xCC, 0xD2).name());
        TestSupport::saveScreenshot(chart.get(), QStringLiteral("analysis_pie_no_data"));
    }

    // Every kind of chart grows on the tick source from nothing to the very
    // chart an unanimated build shows, over its duration and eased out, with
    // its axes fixed throughout and its value labels shown at the end.
    void drawsInOnTheTickSource_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("durationMs");
        QTest::addColumn<int>("labels"); // value labels shown at the end
        QTest::newRow("columns") << "columns" << 1000 << 1;
        QTest::newRow("pie") << "pie" << 1000 << 3;
        QTest::newRow("lines") << "lines" << 1500 << 0;
        QTest::newRow("lines, 800 ms") << "lines 800ms" << 800 << 0;
        QTest::newRow("areas") << "areas" << 1500 << 3;
        QTest::newRow("column groups") << "columnGroups" << 1500 << 0;
    }
    void drawsInOnTheTickSource()
    {
        QFETCH(QString, kind);
        QFETCH(int, durationMs);
        QFETCH(int, labels);
        const QSize size(520, 340);
        AnalysisCharts::factory()->setAnimated(false);
        std::unique_ptr<QWidget> still(build(kind, 1));
        AnalysisCharts::factory()->setAnimated(true);
        still->resize(size);
        still->show();
        const QList<qreal> final = reading(chartOf(still.get()));
        const QList<qreal> axes = ranges(chartOf(still.get()));
        QCOMPARE(labelsShown(chartOf(still.get())), labels);
        QVERIFY(m_ticks.pending() == 0);

        std::unique_ptr<QWidget> grown(build(kind, 1));
        grown->resize(size);
        grown->show();
        QChart* chart = chartOf(grown.get());
        QCOMPARE(chart->animationOptions(), QChart::NoAnimation);
        QCOMPARE(m_ticks.pending(), 1);
        // Starts from nothing.
        for (qreal value : reading(chart))
            QCOMPARE(value, 0.0);
        QCOMPARE(ranges(chart), axes);
        QCOMPARE(labelsShown(chart), 0);

        // A quarter of the way: every figure the same eased fraction of its value.
        const qint64 started = m_ticks.elapsedMs();
        m_ticks.advance(std::chrono::milliseconds(durationMs / 4));
        const qint64 lastFrame = durationMs / 4 / 16 * 16;
        const qreal expected =
            QEasingCurve(QEasingCurve::OutQuart).valueForProgress(qreal(lastFrame) / durationMs);
        const qreal fraction = grownFraction(reading(chart), final);
        QVERIFY2(std::abs(fraction - expected) < 1e-9, qPrintable(QString::number(fraction)));
        QVERIFY(fraction > 0.3 && fraction < 0.9);
        QCOMPARE(ranges(chart), axes);
        QCOMPARE(labelsShown(chart), 0);
        QVERIFY(shown(grown.get()) != shown(still.get()));

        // Not done before the first frame at or past the duration; exactly
        // the still chart on it.
        const qint64 endFrame = (durationMs + 15) / 16 * 16;
        m_ticks.advance(std::chrono::milliseconds(started + endFrame - 1 - m_ticks.elapsedMs()));
        QVERIFY(reading(chart) != final);
        m_ticks.advance(1ms);
        QCOMPARE(reading(chart), final);
        QCOMPARE(ranges(chart), axes);
        QCOMPARE(labelsShown(chart), labels);
        QCOMPARE(m_ticks.pending(), 0);
        QCOMPARE(shown(grown.get()), shown(still.get()));
    }

    // A page rebuilt while its chart grows drops that chart and its frames;
    // the new chart grows to the new figures.
    void rebuildMidwayEndsAtTheNewValues()
    {
        QWidget page;
        page.resize(520, 340);
        auto* column = new QVBoxLayout(&page);
        column->addWidget(build(QStringLiteral("columns"), 1, &page));
        page.show();
        m_ticks.advance(300ms);
        QVERIFY(grownFraction(reading(chartOf(&page)), {4, 1, 2, 5, 1, 3}) > 0.5);

        LayoutTools::clear(column);
        QCOMPARE(m_ticks.pending(), 0);
        column->addWidget(build(QStringLiteral("columns"), 2, &page));
        QChart* chart = chartOf(&page);
        for (qreal value : reading(chart))
            QCOMPARE(value, 0.0);
        m_ticks.advance(1000ms + TickAnimation::kFrame);
        QCOMPARE(reading(chart), QList<qreal>({8, 2, 4, 10, 1, 6}));
        QCOMPARE(labelsShown(chart), 1);
        QCOMPARE(m_ticks.pending(), 0);
    }

    // Unanimated charts show their figures at once and start no frames.
    // A curve of thousands of tests is drawn in a few hundred points that
    // keep its ends, its highest and lowest values and every bucket's peak
    // and dip, in order; a short curve is drawn whole.
    void longCurvesAreDrawnInFewPoints_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("buckets");
        QTest::newRow("short") << 12 << 150;
        QTest::newRow("just whole") << 302 << 150;
        QTest::newRow("just cut") << 303 << 150;
        QTest::newRow("3,000") << 3000 << 150;
        QTest::newRow("20,000") << 20000 << 150;
        QTest::newRow("few buckets") << 1000 << 7;
    }
    void longCurvesAreDrawnInFewPoints()
    {
        QFETCH(int, count);
        QFETCH(int, buckets);
        QList<QPointF> points;
        for (int i = 0; i < count; ++i)
            points << QPointF(i, 40 + (i * 37) % 150 + (i == count / 3 ? 500 : 0) - (i == count / 2 ? 300 : 0));
        const QList<QPointF> drawn = AnalysisCharts::drawnPoints(points, buckets);
        if (count <= 2 * buckets + 2) {
            QCOMPARE(drawn, points);
            return;
        }
        QVERIFY2(drawn.size() <= 2 * buckets + 2, qPrintable(QString::number(drawn.size())));
        QCOMPARE(drawn.first(), points.first());
        QCOMPARE(drawn.last(), points.last());
        for (int i = 1; i < drawn.size(); ++i)
            QVERIFY(drawn[i].x() > drawn[i - 1].x());
        for (const QPointF& point : drawn)
            QCOMPARE(point, points[int(point.x())]);
        QVERIFY(drawn.contains(points[count / 3]));
        QVERIFY(drawn.contains(points[count / 2]));
        // Every bucket's own highest value stands in the drawing.
        const qsizetype inner = count - 2;
        for (int bucket = 0; bucket < buckets; ++bucket) {
            const qsizetype from = 1 + inner * bucket / buckets;
            const qsizetype to = 1 + inner * (bucket + 1) / buckets;
            double high = points[from].y();
            for (qsizetype i = from; i < to; ++i)
                high = std::max(high, points[i].y());
            QVERIFY(std::any_of(drawn.begin(), drawn.end(), [&](const QPointF& point) {
                return point.x() >= from && point.x() < to && point.y() == high;
            }));
        }
    }

    // The chart of thousands of tests draws its curves in few points, with
    // the highest mark among them.
    void aChartOfThousandsOfTestsDrawsFewPoints()
    {
        AnalysisCharts::factory()->setAnimated(false);
        AnalysisCharts::CurveChart spec;
        spec.left = {QStringLiteral("MarksAxis"), QStringLiteral("Marks")};
        AnalysisCharts::Curve marks{QStringLiteral("Marks"), {}, Qt::blue, false};
        for (int i = 0; i < 3000; ++i) {
            spec.categories << QStringLiteral("Mock %1").arg(i + 1);
            marks.values << std::optional<double>(i == 1234 ? 400 : 40 + (i * 37) % 150);
        }
        spec.curves = {marks};
        std::unique_ptr<QWidget> chart(AnalysisCharts::factory()->curveChart(spec, nullptr));
        const auto series = chartOf(chart.get())->series();
        QCOMPARE(series.size(), 1);
        auto* line = qobject_cast<QXYSeries*>(series.first());
        QVERIFY(line);
        QVERIFY2(line->count() <= 400, qPrintable(QString::number(line->count())));
        QVERIFY(line->points().contains(QPointF(1234, 400)));
    }

    void unanimatedChartsAreDrawnAtOnce()
    {
        AnalysisCharts::factory()->setAnimated(false);
        std::unique_ptr<QWidget> chart(build(QStringLiteral("columns"), 1));
        QCOMPARE(reading(chartOf(chart.get())), QList<qreal>({4, 1, 2, 5, 1, 3}));
        QCOMPARE(m_ticks.pending(), 0);
    }
};

QTEST_MAIN(AnalysisChartsTest)
#include "tst_analysis_charts.moc"
