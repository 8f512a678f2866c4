#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

class QObject;
class QWidget;

// The analysis pages' charts. They are drawn by a library of their own in the
// bundle's data folder, loaded the first time a page asks for a chart, so the
// chart module stays off the app's start-up path.
namespace AnalysisCharts {

struct Column
{
    QString label;
    int right = 0;
    int wrong = 0;
    int skip = 0;
};

struct Slice
{
    QString label;
    double value = 0;
    QColor color;
    QString valueLabel; // shown inside the slice; empty for none
};

// A curve over the categories of a chart; a missing value leaves a gap.
struct Curve
{
    QString name;
    QList<std::optional<double>> values; // one per category
    QColor color;
    bool rightAxis = false; // drawn against the axis on the right
};

struct ValueAxis
{
    QString name; // the axis' object name
    QString title;
    bool visible = true;
};

// A chart of curves over categories: natural splines with circle markers
// (lines), or smooth areas fading downwards with their values as labels
// (areas).
struct CurveChart
{
    QString title;
    QString categoryTitle;
    QStringList categories;
    ValueAxis left;
    std::optional<ValueAxis> right;
    QList<Curve> curves;
    bool areas = false;
    // A fixed range and step of the left axis (areas); none: the data's.
    std::optional<double> leftMax;
    double leftStep = 0;
    int animationMs = 1500;
};

// Column series side by side over categories, without legend or labels.
struct ColumnGroups
{
    QStringList categories;
    QList<QList<double>> series; // one list of values per series
    QList<QColor> colors;        // one per series
    double max = 0;
    QString labelFormat; // of the value axis, e.g. "%d%"
    int animationMs = 1500;
};

// A value axis from 0 (or a negative low) to a round top, ticked at a round
// step (1, 2 or 5 times a power of ten), so every tick sits on a value its
// label states exactly. Integer data (counts) never gets a fractional step.
struct Scale
{
    double low = 0;
    double high = 1;
    double step = 1;
    int decimals = 0; // digits after the point that the step needs
};

inline Scale niceScale(double low, double high, int maxTicks = 6, bool integers = false)
{
    Scale scale;
    low = std::min(0.0, low);
    if (!(high > low))
        high = low + 1;
    const double rough = (high - low) / std::max(1, maxTicks - 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power * 10;
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (power * factor >= rough * (1 - 1e-9)) {
            step = power * factor;
            break;
        }
    }
    if (integers)
        step = std::max(1.0, std::round(step));
    scale.step = step;
    scale.low = std::floor(low / step + 1e-9) * step;
    scale.high = std::ceil(high / step - 1e-9) * step;
    scale.decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return scale;
}

// A name drawn under a category axis: the category it names and the box it
// may take, from left over width, in units from the axis' left end. A name
// stands centred under its category, or, at an end of the axis where there
// is no room to centre it, with one edge at its category's middle: Start
// (the box begins there, its lines aligned left) or End (the box ends there,
// its lines aligned right).
struct AxisName
{
    enum class Anchor {
        Centre,
        Start,
        End,
    };
    int index = 0;
    double left = 0;
    double width = 0;
    Anchor anchor = Anchor::Centre;
};

// Which of count equal categories across an axis of the given width are
// named, and where. least[i] is the narrowest box category i's name fits in
// (wrapped onto a few lines), widest[i] its width on one line. The first and
// the last category are always named, the others left out evenly: as many
// names as fit, every n-th from the first (the last step may be shorter),
// or, where the last would crowd the one before, spread at steps that differ
// by one at most. Each name keeps to a slot that ends gap short of the middle
// between it and its neighbour and inside the axis, so no two boxes come
// closer than gap; in that slot it stands under its category, as wide as its
// one line or the slot allows. The first and the last name stand over their
// category, their middle at most a quarter of a category from its middle,
// where that leaves them their least width; otherwise they take the slot's
// room on the inner side of the category, one edge at its middle. So no
// name is centred under a neighbour. When not even the
// first and the last fit at their least width, the two share the axis and
// their names are cut short.
//
// Here least and widest are asked of a category only when a layout tries
// its name: of thousands of categories a few dozen are measured. No name is
// narrower than leastBound; the names chosen are still those that every
// category's least width allows, which are all measured only when the
// names a layout tried cannot tell.
inline QList<AxisName> axisNames(int count, const std::function<double(int)>& leastOf,
                                 const std::function<double(int)>& widestOf, double width, double gap,
                                 double leastBound)
{
    if (count <= 0 || !(width > 0))
        return {};
    // The narrowest least width measured so far: no category's is narrower.
    double narrowestSeen = std::numeric_limits<double>::infinity();
    const auto least = [&](int index) {
        const double value = leastOf(index);
        narrowestSeen = std::min(narrowestSeen, value);
        return value;
    };
    const double step = width / count;
    const auto centre = [step](int index) { return (index + 0.5) * step; };
    // The boxes of the names of the given categories; none when strict and
    // a name has less room than its least width.
    const auto layout = [&](const QList<int>& indices, bool strict) -> QList<AxisName> {
        const int k = static_cast<int>(indices.size());
        QList<AxisName> names;
        for (int j = 0; j < k; ++j) {
            const int index = indices[j];
            const double from = j == 0 ? 0 : (centre(indices[j - 1]) + centre(index)) / 2 + gap / 2;
            const double to =
                std::max(from, j == k - 1 ? width : (centre(index) + centre(indices[j + 1])) / 2 - gap / 2);
            const double leastWidth = least(index);
            const double wanted = std::max(widestOf(index), leastWidth);
            const double middle = centre(index);
            const bool end = j == 0 || j == k - 1;
            if (!end) {
                const double room = to - from;
                if (strict && room < leastWidth)
                    return {};
                const double box = std::min(wanted, room);
                names << AxisName{index, std::clamp(middle - box / 2, from, to - box), box};
                continue;
            }
            // An end name: over its category, its middle at most a quarter
            // of a category from the category's, where that leaves it its
            // least width (pinned to the axis' end, it leans inwards); else
            // from its category's middle towards the inside of the axis.
            const double near = std::max(0.0, std::min(middle - from, to - middle));
            const double box = std::min({wanted, to - from, 2 * near + step / 2});
            AxisName name{index, std::clamp(middle - box / 2, from, to - box), box};
            const bool inward = to - middle >= middle - from;
            const double edged = std::min(wanted, std::max(0.0, inward ? to - middle : middle - from));
            if (box < leastWidth && edged > box) {
                name.width = edged;
                name.left = inward ? middle : middle - edged;
                name.anchor = inward ? AxisName::Anchor::Start : AxisName::Anchor::End;
            }
            if (strict && name.width < leastWidth)
                return {};
            names << name;
        }
        return names;
    };
    // Every n-th category from the first, and the last.
    const auto regular = [count](int every) {
        QList<int> indices;
        for (int i = 0; i < count - 1; i += every)
            indices << i;
        indices << count - 1;
        return indices;
    };
    // k categories spread from the first to the last.
    const auto spread = [count](int k) {
        QList<int> indices;
        for (int j = 0; j < k; ++j)
            indices << static_cast<int>(std::lround(double(j) * (count - 1) / (k - 1)));
        return indices;
    };
    if (count == 1)
        return layout({0}, false);
    // Wider than it is, a name cannot fit beside another: no more names are
    // tried than fit at the narrowest least width.
    const auto most = [count, width, gap](double narrowest) {
        if (!(narrowest + gap > 0))
            return count;
        return std::clamp(static_cast<int>(std::floor((width + gap) / (narrowest + gap))), 2, count);
    };
    bool allMeasured = false;
    for (int k = most(leastBound); k >= 2; --k) {
        const int every = (count - 1 + k - 2) / (k - 1);
        QList<AxisName> names = layout(regular(every), true);
        if (names.isEmpty())
            names = layout(spread(k), true);
        if (names.isEmpty())
            continue;
        if (k > most(narrowestSeen) && !allMeasured) {
            // The names measured do not show that k names may be tried.
            for (int i = 0; i < count; ++i)
                least(i);
            allMeasured = true;
        }
        if (k <= most(narrowestSeen))
            return names;
    }
    return layout({0, count - 1}, false);
}

// The same over widths measured beforehand: least[i] and widest[i].
inline QList<AxisName> axisNames(const QList<double>& least, const QList<double>& widest, double width, double gap)
{
    const int count = static_cast<int>(std::min(least.size(), widest.size()));
    if (count <= 0)
        return {};
    const double narrowest = *std::min_element(least.begin(), least.begin() + count);
    return axisNames(
        count, [&least](int index) { return least[index]; }, [&widest](int index) { return widest[index]; }, width,
        gap, narrowest);
}

// The points of a curve that a chart draws: all of them up to two per
// bucket; beyond, the points between the first and the last are cut into
// buckets of consecutive points, and each bucket keeps its lowest and its
// highest point, in their order. A curve of thousands of tests keeps its
// shape, every peak and dip, in a few hundred points, which is what a plot a
// few hundred pixels wide shows of it anyway.
inline QList<QPointF> drawnPoints(const QList<QPointF>& points, int buckets)
{
    const qsizetype count = points.size();
    if (buckets < 1 || count <= 2 * qsizetype(buckets) + 2)
        return points;
    QList<QPointF> drawn;
    drawn.reserve(2 * buckets + 2);
    drawn << points.first();
    const qsizetype inner = count - 2;
    for (qsizetype bucket = 0; bucket < buckets; ++bucket) {
        const qsizetype from = 1 + inner * bucket / buckets;
        const qsizetype to = 1 + inner * (bucket + 1) / buckets;
        if (from >= to)
            continue;
        qsizetype low = from;
        qsizetype high = from;
        for (qsizetype i = from + 1; i < to; ++i) {
            if (points[i].y() < points[low].y())
                low = i;
            if (points[i].y() > points[high].y())
                high = i;
        }
        drawn << points[std::min(low, high)];
        if (low != high)
            drawn << points[std::max(low, high)];
    }
    drawn << points.last();
    return drawn;
}

// The printf format of a scale's labels with the given suffix ("%" as "%%").
inline QString labelFormat(const Scale& scale, const QString& suffix = QString())
{
    return QStringLiteral("%.%1f").arg(scale.decimals) + suffix;
}

// Runs step with a progress going from 0 to 1 over durationMs, eased, on the
// app's tick source. The run belongs to owner and ends with it; a new run on
// the same owner stops the one before.
using Animate = void (*)(QObject* owner, int durationMs, const QEasingCurve& easing,
                         std::function<void(qreal)> step);

// What the chart library hands out; kept free of chart types.
class Factory
{
public:
    virtual ~Factory() = default;
    // Where the charts' animations take their frames from: the app's clock,
    // so they move with everything else and a test can step them. Without it
    // charts are drawn at once.
    virtual void setAnimate(Animate animate) = 0;
    // Three column series side by side at each x, values above the columns.
    virtual QWidget* columnChart(const QList<Column>& columns, const QList<QColor>& colors, QWidget* parent) = 0;
    // One pie with its legend below and labels inside the slices.
    virtual QWidget* pieChart(const QList<Slice>& slices, QWidget* parent) = 0;
    // Whether new charts draw themselves in with an animation (on by default).
    virtual void setAnimated(bool animated) = 0;
    virtual bool animated() const = 0;
    // The overall analysis and the demo page's charts; tooltips on the points.
    virtual QWidget* curveChart(const CurveChart& chart, QWidget* parent) = 0;
    virtual QWidget* columnGroups(const ColumnGroups& chart, QWidget* parent) = 0;
};

// The entry point the library exports.
using EntryPoint = Factory* (*)();
constexpr const char* kEntryPoint = "vantrel_analysis_charts";

// The colours of right, wrong and unanswered.
QList<QColor> seriesColors();

// The library's factory, loading it on the first call; null when the library
// cannot be loaded (the pages then show the figures as text).
Factory* factory();
// Whether the library has been loaded in this process.
bool isLoaded();
// Where the library is looked for: VANTREL_CHARTS_LIBRARY, else beside the
// library holding the app's code, else the program's data folder.
QString libraryPath();

} // namespace AnalysisCharts
