// The chart library of the analysis pages: built as data/analysis_charts.so
// and loaded by the app on the first chart it draws.
#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QSplineSeries>
#include <QTextDocument>
#include <QTextOption>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QXYSeries>
#include <QtNumeric>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "Widgets/AnalysisCharts.h"

namespace {

// How long the column and pie charts take to draw in.
constexpr int kDrawInMs = 1000;

QChartView* viewOf(QChart* chart, QWidget* parent)
{
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The chart's own animations run on a clock of their own; growIn() runs
    // them on the app's.
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    // The card's own colour behind the chart, not the window's grey.
    view->setBackgroundBrush(Qt::NoBrush);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    return view;
}

// The runs of consecutive present values of a curve, as points (x = index).
QList<QList<QPointF>> runsOf(const QList<std::optional<double>>& values)
{
    QList<QList<QPointF>> runs;
    QList<QPointF> run;
    for (int i = 0; i < values.size(); ++i) {
        if (values[i]) {
            run << QPointF(i, *values[i]);
        } else if (!run.isEmpty()) {
            runs << run;
            run.clear();
        }
    }
    if (!run.isEmpty())
        runs << run;
    return runs;
}

// A natural cubic spline through points, sampled finely, for a smooth area.
QList<QPointF> naturalSpline(const QList<QPointF>& points, int steps = 16)
{
    const int n = static_cast<int>(points.size());
    if (n < 3)
        return points;
    QList<double> h(n - 1), alpha(n, 0), l(n, 1), mu(n, 0), z(n, 0), c(n, 0), b(n - 1), d(n - 1);
    for (int i = 0; i < n - 1; ++i)
        h[i] = points[i + 1].x() - points[i].x();
    for (int i = 1; i < n - 1; ++i)
        alpha[i] =
            3 / h[i] * (points[i + 1].y() - points[i].y()) - 3 / h[i - 1] * (points[i].y() - points[i - 1].y());
    for (int i = 1; i < n - 1; ++i) {
        l[i] = 2 * (points[i + 1].x() - points[i - 1].x()) - h[i - 1] * mu[i - 1];
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    for (int j = n - 2; j >= 0; --j) {
        c[j] = z[j] - mu[j] * c[j + 1];
        b[j] = (points[j + 1].y() - points[j].y()) / h[j] - h[j] * (c[j + 1] + 2 * c[j]) / 3;
        d[j] = (c[j + 1] - c[j]) / (3 * h[j]);
    }
    QList<QPointF> out;
    for (int j = 0; j < n - 1; ++j) {
        for (int s = 0; s < steps; ++s) {
            const double t = h[j] * s / steps;
            out << QPointF(points[j].x() + t, points[j].y() + b[j] * t + c[j] * t * t + d[j] * t * t * t);
        }
    }
    out << points.last();
    return out;
}

// Round ticks from 0 (or a negative low) to a round top, each labelled with
// exactly the value it marks.
void applyScale(QValueAxis* axis, const AnalysisCharts::Scale& scale, const QString& format)
{
    axis->setRange(scale.low, scale.high);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(scale.step);
    axis->setMinorTickCount(0);
    axis->setLabelFormat(format);
}

QValueAxis* valueAxis(const AnalysisCharts::ValueAxis& spec, double low, double high)
{
    auto* axis = new QValueAxis;
    axis->setObjectName(spec.name);
    axis->setTitleText(spec.title);
    axis->setVisible(spec.visible);
    const AnalysisCharts::Scale scale = AnalysisCharts::niceScale(low, high);
    applyScale(axis, scale, AnalysisCharts::labelFormat(scale));
    return axis;
}

// A title broken at its spaces into lines no wider than width (a single word
// wider than that keeps a line of its own).
QStringList wrapWords(const QStringList& words, const QFontMetricsF& metrics, qreal width)
{
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// The lines a test's name is drawn in within width: of the wrappings with the
// fewest lines the one with the most even lines; past maxLines lines, or in a
// word wider than width, the name ends in an ellipsis.
QStringList nameLines(const QString& title, const QFontMetricsF& metrics, qreal width, int maxLines)
{
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines = wrapWords(words, metrics, width);
    if (lines.size() > 1 && lines.size() <= maxLines) {
        // Narrow the width as far as the number of lines allows.
        qreal low = 0;
        qreal high = width;
        for (int step = 0; step < 12; ++step) {
            const qreal middle = (low + high) / 2;
            if (wrapWords(words, metrics, middle).size() > lines.size())
                low = middle;
            else
                high = middle;
        }
        lines = wrapWords(words, metrics, high);
    }
    if (lines.size() > maxLines) {
        const QStringList rest = lines.mid(maxLines - 1);
        lines = lines.mid(0, maxLines - 1);
        lines << rest.join(QLatin1Char(' '));
    }
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines;
}

// The chart library draws no value label on a bar of 0: each such bar gets
// its "0" just above the axis, in the series' label font and colour, shown
// while the series shows its labels.
void labelZeroBars(QChart* chart, QAbstractBarSeries* series)
{
    struct Zero
    {
        QGraphicsTextItem* text;
        qreal x; // in category units
    };
    auto zeros = std::make_shared<QList<Zero>>();
    const QList<QBarSet*> sets = series->barSets();
    for (int s = 0; s < sets.size(); ++s) {
        QBarSet* set = sets[s];
        for (int i = 0; i < set->count(); ++i) {
            if (set->at(i) != 0)
                continue;
            auto* text = new QGraphicsTextItem(QStringLiteral("0"), chart);
            text->setFont(set->labelFont());
            text->setDefaultTextColor(set->labelColor());
            text->setZValue(10);
            const qreal width = series->barWidth();
            zeros->append({text, i - width / 2 + (s + 0.5) * width / sets.size()});
        }
    }
    if (zeros->isEmpty())
        return;
    const auto place = [chart, series, zeros] {
        for (const Zero& zero : std::as_const(*zeros)) {
            const QPointF base = chart->mapToPosition(QPointF(zero.x, 0), series);
            const QRectF box = zero.text->boundingRect();
            zero.text->setPos(base.x() - box.width() / 2, base.y() - box.height());
            zero.text->setVisible(series->isLabelsVisible() && chart->plotArea().contains(base.x(), base.y() - 1));
        }
    };
    QObject::connect(chart, &QChart::plotAreaChanged, series, place);
    QObject::connect(series, &QAbstractBarSeries::labelsVisibleChanged, series, place);
    place();
}

// Past this many categories a curve is drawn as straight segments without
// markers: points a few pixels apart turn markers into a band and a spline
// into overshoots, and an antialiased spline through them takes a tenth of a
// second to paint, on every frame of the draw-in.
constexpr int kDenseCategories = 50;
// The buckets a dense curve is drawn in (AnalysisCharts::drawnPoints): at
// most twice as many points as this, whatever the number of tests.
constexpr int kDrawnBuckets = 150;

// A name wraps onto at most this many lines.
constexpr int kMaxLabelLines = 3;
// The least space between two names.
constexpr qreal kNameGap = 8;
// Between the axis line and the names.
constexpr qreal kNamePadding = 5;

// The least width in which words (their widths, a space between two) wrap
// onto at most lines lines.
qreal narrowestWrap(const QList<qreal>& words, qreal space, int lines)
{
    qreal low = 0;
    qreal high = 0;
    for (const qreal word : words) {
        low = std::max(low, word);
        high += word + space;
    }
    const auto count = [&](qreal width) {
        int used = 1;
        qreal line = -space;
        for (const qreal word : words) {
            if (line + space + word > width && line > 0) {
                ++used;
                line = word;
            } else {
                line += space + word;
            }
        }
        return used;
    };
    if (count(low) <= lines)
        return low;
    for (int step = 0; step < 16; ++step) {
        const qreal middle = (low + high) / 2;
        if (count(middle) > lines)
            low = middle;
        else
            high = middle;
    }
    return high;
}

// The axis' own labels only keep room for the names: blank lines, as many
// as the tallest name has. The chart draws them itself (it would hide a name
// wider than its category at either end of the axis, and let the others run
// into each other).
void reserveNameLines(QAbstractAxis* axis, int lines, int count)
{
    QStringList blank;
    for (int i = 0; i < std::max(1, lines); ++i)
        blank << QStringLiteral("&nbsp;");
    const QString room = blank.join(QStringLiteral("<br>"));
    if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) {
        // The axis wants its labels distinct: the others draw nothing.
        QStringList labels{room};
        for (int i = 1; i < count; ++i)
            labels << QStringLiteral("<!--%1-->").arg(i);
        if (labels != categories->categories())
            categories->setCategories(labels);
    } else if (auto* places = qobject_cast<QCategoryAxis*>(axis)) {
        if (places->categoriesLabels() == QStringList{room})
            return;
        for (const QString& label : places->categoriesLabels())
            places->remove(label);
        places->append(room, count - 0.5);
    }
}

// Names the tests under the category axis. Whenever the plot area changes,
// the names are chosen again for its width (AnalysisCharts::axisNames): the
// first and the last test always, those between evenly as far as they fit,
// each wrapped onto a few lines in its slot, so no two run into each other,
// and each under its own test. Only the names tried for a place are
// measured, each once for the font: of thousands of tests a few dozen.
// Every point's tooltip names its test, named here or not.
void nameCategories(QChart* chart, QAbstractAxis* axis, const QStringList& titles)
{
    struct Names
    {
        QFont font;
        // Per title, measured when first asked for; NaN until then.
        QList<double> least;
        QList<double> widest;
        QHash<QString, qreal> wordWidths;
        QList<QGraphicsTextItem*> items;
        int lines = 1;
    };
    auto names = std::make_shared<Names>();
    const int count = static_cast<int>(titles.size());
    const auto relabel = [chart, axis, titles, names, count] {
        const QRectF plot = chart->plotArea();
        if (count == 0 || plot.width() <= 0)
            return;
        const QFont font = axis->labelsFont();
        const QFontMetricsF metrics(font);
        if (names->least.isEmpty() || names->font != font) {
            names->font = font;
            names->least = QList<double>(count, qQNaN());
            names->widest = QList<double>(count, qQNaN());
            names->wordWidths.clear();
        }
        // The least room a title needs, and its width on one line.
        const auto least = [&metrics, &titles, names](int index) {
            double& known = names->least[index];
            if (std::isnan(known)) {
                const qreal space = metrics.horizontalAdvance(QLatin1Char(' '));
                QList<qreal> words;
                for (const QString& word : titles[index].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    auto width = names->wordWidths.constFind(word);
                    if (width == names->wordWidths.cend())
                        width = names->wordWidths.insert(word, metrics.horizontalAdvance(word));
                    words << *width;
                }
                // A pixel over, so the wrapping at that width keeps to its lines.
                known = std::ceil(narrowestWrap(words, space, kMaxLabelLines)) + 1;
            }
            return known;
        };
        const auto widest = [&metrics, &titles, names](int index) {
            double& known = names->widest[index];
            if (std::isnan(known))
                known = std::ceil(metrics.horizontalAdvance(titles[index])) + 1;
            return known;
        };
        qDeleteAll(names->items);
        names->items.clear();
        int tallest = 1;
        const QColor color = axis->labelsBrush().color();
        // Every least width is a pixel over a width of 0 or more.
        for (const AnalysisCharts::AxisName& name :
             AnalysisCharts::axisNames(count, least, widest, plot.width(), kNameGap, 1)) {
            const QString& title = titles[name.index];
            const QStringList lines = nameLines(title, metrics, name.width, kMaxLabelLines);
            tallest = std::max(tallest, static_cast<int>(lines.size()));
            auto* item = new QGraphicsTextItem(chart);
            item->setObjectName(QStringLiteral("axisName"));
            item->setData(0, name.index);
            item->setFont(font);
            item->setDefaultTextColor(color);
            item->document()->setDocumentMargin(0);
            // An end name that could not be centred lines up with its own
            // test's place, on the edge of its box that stands there.
            QTextOption option(name.anchor == AnalysisCharts::AxisName::Anchor::Start ? Qt::AlignLeft
                               : name.anchor == AnalysisCharts::AxisName::Anchor::End ? Qt::AlignRight
                                                                                      : Qt::AlignHCenter);
            option.setWrapMode(QTextOption::NoWrap);
            item->document()->setDefaultTextOption(option);
            item->setPlainText(lines.join(QLatin1Char('\n')));
            item->setTextWidth(name.width);
            item->setPos(plot.left() + name.left, plot.bottom() + kNamePadding);
            item->setToolTip(title);
            names->items << item;
        }
        if (tallest != names->lines) {
            names->lines = tallest;
            reserveNameLines(axis, tallest, count);
        }
    };
    axis->setTruncateLabels(false);
    reserveNameLines(axis, names->lines, count);
    // Queued: the names' height changes the axis' height, which the chart can
    // take into its layout only once the layout pass that reported the area
    // is over.
    QObject::connect(chart, &QChart::plotAreaChanged, axis, relabel, Qt::QueuedConnection);
}

// The tooltip of a point: the curve's name, the category and the value.
void tipOnHover(QXYSeries* series, const QString& name, const QStringList& categories)
{
    QObject::connect(series, &QXYSeries::hovered, series, [name, categories](const QPointF& point, bool state) {
        if (!state) {
            QToolTip::hideText();
            return;
        }
        const QString category = categories.value(static_cast<int>(std::lround(point.x())));
        QToolTip::showText(QCursor::pos(), QStringLiteral("%1\n%2 : %3").arg(name, category).arg(point.y()));
    });
}

// Draws a chart in: its series grow from nothing to the values they hold now,
// bars and curves up from zero, a pie around from its start. Value labels
// show once the values are reached (on the way they would state other figures
// or crowd a thin slice). The axes keep the ranges set from the final values.
void growIn(AnalysisCharts::Animate animate, QChart* chart, QObject* owner, int durationMs)
{
    struct Bars
    {
        QAbstractBarSeries* series;
        QList<QList<qreal>> values; // per set
        bool labels;
    };
    struct Points
    {
        QXYSeries* series;
        QList<QPointF> points;
        bool labels;
    };
    struct Pie
    {
        QPieSeries* series;
        qreal endAngle;
        QList<bool> labels; // per slice
    };
    QList<Bars> bars;
    QList<Points> points;
    QList<Pie> pies;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* columns = qobject_cast<QAbstractBarSeries*>(series)) {
            Bars grown{columns, {}, columns->isLabelsVisible()};
            for (QBarSet* set : columns->barSets()) {
                QList<qreal> values;
                for (int i = 0; i < set->count(); ++i)
                    values << set->at(i);
                grown.values << values;
            }
            bars << grown;
        } else if (auto* area = qobject_cast<QAreaSeries*>(series)) {
            // An area is drawn down from its upper line.
            points << Points{area->upperSeries(), area->upperSeries()->points(), false};
        } else if (auto* xy = qobject_cast<QXYSeries*>(series)) {
            points << Points{xy, xy->points(), xy->pointLabelsVisible()};
        } else if (auto* pie = qobject_cast<QPieSeries*>(series)) {
            Pie grown{pie, pie->pieEndAngle(), {}};
            for (QPieSlice* slice : pie->slices())
                grown.labels << slice->isLabelVisible();
            pies << grown;
        }
    }
    const auto step = [bars, points, pies](qreal progress) {
        // The last frame puts back the very values, not a product of them.
        const bool done = progress >= 1;
        for (const Bars& grown : bars) {
            const QList<QBarSet*> sets = grown.series->barSets();
            for (int s = 0; s < sets.size() && s < grown.values.size(); ++s)
                for (int i = 0; i < grown.values[s].size(); ++i)
                    sets[s]->replace(i, done ? grown.values[s][i] : grown.values[s][i] * progress);
            grown.series->setLabelsVisible(done && grown.labels);
        }
        for (const Points& grown : points) {
            QList<QPointF> now = grown.points;
            if (!done)
                for (QPointF& point : now)
                    point.setY(point.y() * progress);
            grown.series->replace(now);
            if (grown.labels)
                grown.series->setPointLabelsVisible(done);
        }
        for (const Pie& grown : pies) {
            const qreal start = grown.series->pieStartAngle();
            grown.series->setPieEndAngle(done ? grown.endAngle : start + (grown.endAngle - start) * progress);
            const QList<QPieSlice*> slices = grown.series->slices();
            for (int i = 0; i < slices.size() && i < grown.labels.size(); ++i)
                slices[i]->setLabelVisible(done && grown.labels[i]);
        }
    };
    step(0);
    animate(owner, durationMs, QEasingCurve::OutQuart, step);
}

class ChartFactory final : public AnalysisCharts::Factory
{
public:
    void setAnimate(AnalysisCharts::Animate animate) override { m_animate = animate; }
    void setAnimated(bool animated) override { m_animated = animated; }
    bool animated() const override { return m_animated; }

    QWidget* columnChart(const QList<AnalysisCharts::Column>& columns, const QList<QColor>& colors,
                         QWidget* parent) override
    {
        auto* series = new QBarSeries;
        const char* names[] = {"Right", "Wrong", "Skip"};
        int top = 0;
        for (int s = 0; s < 3; ++s) {
            auto* set = new QBarSet(QString::fromLatin1(names[s]));
            set->setColor(colors.value(s));
            set->setBorderColor(colors.value(s));
            set->setLabelColor(Qt::black);
            for (const AnalysisCharts::Column& column : columns) {
                const int value = s == 0 ? column.right : s == 1 ? column.wrong : column.skip;
                *set << value;
                top = std::max(top, value);
            }
            series->append(set);
        }
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        series->setLabelsFormat(QStringLiteral("@value"));
        auto* chart = new QChart;
        chart->addSeries(series);
        chart->legend()->hide();
        auto* x = new QBarCategoryAxis;
        for (const AnalysisCharts::Column& column : columns)
            x->append(column.label);
        x->setVisible(false);
        chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        auto* y = new QValueAxis;
        // Room above the tallest column for its value.
        applyScale(y, AnalysisCharts::niceScale(0, top + std::max(1.0, top * 0.12), 6, true),
                   QStringLiteral("%d"));
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
        labelZeroBars(chart, series);
        auto* view = viewOf(chart, parent);
        view->setObjectName(QStringLiteral("columnChart"));
        drawIn(chart, view, kDrawInMs);
        return view;
    }

    QWidget* pieChart(const QList<AnalysisCharts::Slice>& slices, QWidget* parent) override
    {
        auto* series = new QPieSeries;
        double total = 0;
        for (const AnalysisCharts::Slice& slice : slices)
            total += std::max(0.0, slice.value);
        QStringList legend;
        const bool wholePie = std::count_if(slices.begin(), slices.end(), [](const AnalysisCharts::Slice& slice) {
                                  return slice.value > 0;
                              }) == 1;
        for (const AnalysisCharts::Slice& slice : slices) {
            QPieSlice* pie = series->append(slice.label, slice.value);
            pie->setColor(slice.color);
            // White between slices; a slice that is the whole pie has no
            // edges to mark, so no seam runs up from its centre.
            pie->setBorderColor(wholePie ? slice.color : QColor(Qt::white));
            if (!slice.valueLabel.isEmpty() && slice.value > 0) {
                pie->setLabel(slice.valueLabel);
                pie->setLabelVisible(true);
                pie->setLabelColor(Qt::black);
                // A thin slice has no room for its time inside: it is written
                // beside the slice on a short arm.
                const bool thin = total > 0 && slice.value / total < 0.14;
                pie->setLabelPosition(thin ? QPieSlice::LabelOutside : QPieSlice::LabelInsideHorizontal);
                pie->setLabelArmLengthFactor(0.08);
            }
            legend << QStringLiteral("<span style=\"color:%1\">&#9679;</span>&nbsp;%2")
                          .arg(slice.color.name(),
                               slice.label.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
        }
        // Smaller than the card, so labels beside thin slices stay inside.
        series->setPieSize(0.62);
        auto* chart = new QChart;
        chart->addSeries(series);
        // The chart's own legend cuts names short in a narrow card; this one
        // wraps between the names instead.
        chart->legend()->hide();
        auto* box = new QWidget(parent);
        box->setObjectName(QStringLiteral("pieChart"));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto* view = viewOf(chart, box);
        view->setObjectName(QStringLiteral("pieView"));
        drawIn(chart, view, kDrawInMs);
        column->addWidget(view, 1);
        auto* names = new QLabel(legend.join(QStringLiteral(" &nbsp; ")), box);
        names->setObjectName(QStringLiteral("pieLegend"));
        names->setTextFormat(Qt::RichText);
        names->setWordWrap(true);
        names->setAlignment(Qt::AlignCenter);
        column->addWidget(names);
        return box;
    }

    QWidget* curveChart(const AnalysisCharts::CurveChart& spec, QWidget* parent) override
    {
        auto* chart = new QChart;
        chart->setTitle(spec.title);
        const bool dense = spec.categories.size() > kDenseCategories;
        QAbstractAxis* x = nullptr;
        if (dense) {
            // A value axis over the tests' places: a label per test (all
            // of them blank) made the axis' every layout, and the first
            // draw, take a tenth of a second.
            auto* places = new QCategoryAxis;
            const qreal count = static_cast<qreal>(spec.categories.size());
            places->setRange(-0.5, count - 0.5);
            places->setStartValue(-0.5);
            x = places;
        } else {
            x = new QBarCategoryAxis;
        }
        nameCategories(chart, x, spec.categories);
        x->setTitleText(spec.categoryTitle);
        chart->addAxis(x, Qt::AlignBottom);
        // Each axis spans the values of its curves.
        double range[2][2] = {{0, 0}, {0, 0}};
        for (const AnalysisCharts::Curve& curve : spec.curves)
            for (const auto& value : curve.values)
                if (value) {
                    double* r = range[curve.rightAxis ? 1 : 0];
                    r[0] = std::min(r[0], *value);
                    r[1] = std::max(r[1], *value * 1.1);
                }
        QValueAxis* left = valueAxis(spec.left, range[0][0], spec.leftMax.value_or(range[0][1]));
        if (spec.leftMax) {
            const AnalysisCharts::Scale fixed{0, *spec.leftMax, spec.leftStep, 0};
            applyScale(left, fixed, AnalysisCharts::labelFormat(fixed));
        }
        chart->addAxis(left, Qt::AlignLeft);
        QValueAxis* right = nullptr;
        if (spec.right) {
            right = valueAxis(*spec.right, range[1][0], range[1][1]);
            chart->addAxis(right, Qt::AlignRight);
        }
        for (const AnalysisCharts::Curve& curve : spec.curves) {
            QValueAxis* y = curve.rightAxis && right ? right : left;
            bool first = true;
            // A gap splits a curve into runs; the legend names the curve once.
            for (const QList<QPointF>& run : runsOf(curve.values)) {
                QList<QAbstractSeries*> added;
                if (spec.areas) {
                    auto* upper = new QLineSeries;
                    upper->append(naturalSpline(run));
                    auto* area = new QAreaSeries(upper);
                    // The area does not own its line; the chart frees the area.
                    upper->setParent(area);
                    area->setName(curve.name);
                    QLinearGradient fade(QPointF(0, 0), QPointF(0, 1));
                    fade.setCoordinateMode(QGradient::ObjectBoundingMode);
                    QColor top = curve.color;
                    top.setAlpha(170);
                    QColor bottom = curve.color;
                    bottom.setAlpha(10);
                    fade.setColorAt(0, top);
                    fade.setColorAt(1, bottom);
                    area->setBrush(fade);
                    area->setPen(QPen(curve.color, 2));
                    added << area;
                    // The values as labels, over points that are not drawn.
                    auto* labels = new QScatterSeries;
                    labels->append(run);
                    labels->setMarkerSize(1);
                    labels->setColor(Qt::transparent);
                    labels->setBorderColor(Qt::transparent);
                    labels->setPointLabelsVisible(true);
                    labels->setPointLabelsFormat(QStringLiteral("@yPoint"));
                    labels->setPointLabelsClipping(false);
                    tipOnHover(labels, curve.name, spec.categories);
                    added << labels;
                } else if (dense) {
                    auto* line = new QLineSeries;
                    line->setName(curve.name);
                    line->append(AnalysisCharts::drawnPoints(run, kDrawnBuckets));
                    line->setPen(QPen(curve.color, 2));
                    tipOnHover(line, curve.name, spec.categories);
                    added << line;
                } else {
                    auto* line = new QSplineSeries;
                    line->setName(curve.name);
                    line->append(run);
                    line->setColor(curve.color);
                    line->setPen(QPen(curve.color, 2.5));
                    tipOnHover(line, curve.name, spec.categories);
                    // The circles as a series of their own: a spline's own
                    // point markers are cut off at the ends of the curve.
                    auto* dots = new QScatterSeries;
                    dots->append(run);
                    dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
                    dots->setMarkerSize(11);
                    dots->setColor(curve.color);
                    dots->setBorderColor(curve.color);
                    tipOnHover(dots, curve.name, spec.categories);
                    added << line << dots;
                }
                for (QAbstractSeries* series : added) {
                    chart->addSeries(series);
                    series->attachAxis(x);
                    series->attachAxis(y);
                    const bool named = first && series == added.first();
                    for (QLegendMarker* marker : chart->legend()->markers(series))
                        marker->setVisible(named);
                }
                first = false;
            }
        }
        chart->legend()->setAlignment(Qt::AlignBottom);
        auto* view = viewOf(chart, parent);
        chart->setBackgroundVisible(true);
        chart->setBackgroundBrush(Qt::white);
        view->setBackgroundBrush(Qt::white);
        view->setObjectName(spec.areas ? QStringLiteral("areaChart") : QStringLiteral("curveChart"));
        drawIn(chart, view, spec.animationMs);
        return view;
    }

    QWidget* columnGroups(const AnalysisCharts::ColumnGroups& spec, QWidget* parent) override
    {
        auto* series = new QBarSeries;
        for (int s = 0; s < spec.series.size(); ++s) {
            auto* set = new QBarSet(QStringLiteral("series%1").arg(s + 1));
            set->setColor(spec.colors.value(s));
            set->setBorderColor(spec.colors.value(s));
            for (double value : spec.series[s])
                *set << value;
            series->append(set);
        }
        auto* chart = new QChart;
        chart->addSeries(series);
        chart->legend()->hide();
        auto* x = new QBarCategoryAxis;
        x->append(spec.categories);
        chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        auto* y = new QValueAxis;
        applyScale(y, AnalysisCharts::niceScale(0, spec.max, 6, true), spec.labelFormat);
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
        auto* view = viewOf(chart, parent);
        view->setObjectName(QStringLiteral("columnGroups"));
        drawIn(chart, view, spec.animationMs);
        return view;
    }

private:
    // Draws a new chart in, when charts are animated.
    void drawIn(QChart* chart, QObject* owner, int durationMs) const
    {
        if (m_animated && m_animate)
            growIn(m_animate, chart, owner, durationMs);
    }

    AnalysisCharts::Animate m_animate = nullptr;
    bool m_animated = true;
};

} // namespace

extern "C" Q_DECL_EXPORT AnalysisCharts::Factory* vantrel_analysis_charts()
{
    static ChartFactory factory;
    return &factory;
}
