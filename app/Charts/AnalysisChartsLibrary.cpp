// The chart library of the analysis pages: built as data/analysis_charts.so
// and loaded by the app on the first chart it draws.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>

#include "AnalysisCharts.h"

namespace {

QChartView* viewOf(QChart* chart, bool animated, QWidget* parent)
{
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setAnimationOptions(animated ? QChart::SeriesAnimations : QChart::NoAnimation);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

class ChartFactory final : public AnalysisCharts::Factory
{
public:
    void setAnimated(bool animated) override { m_animated = animated; }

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
        y->setRange(0, std::max(1, top + top / 5 + 1));
        y->setLabelFormat(QStringLiteral("%d"));
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
        auto* view = viewOf(chart, m_animated, parent);
        view->setObjectName(QStringLiteral("columnChart"));
        return view;
    }

    QWidget* pieChart(const QList<AnalysisCharts::Slice>& slices, QWidget* parent) override
    {
        auto* series = new QPieSeries;
        for (const AnalysisCharts::Slice& slice : slices) {
            QPieSlice* pie = series->append(slice.label, slice.value);
            pie->setColor(slice.color);
            pie->setBorderColor(Qt::white);
            if (!slice.valueLabel.isEmpty()) {
                pie->setLabel(slice.valueLabel);
                pie->setLabelVisible(true);
                pie->setLabelPosition(QPieSlice::LabelInsideHorizontal);
                pie->setLabelColor(Qt::black);
            }
        }
        auto* chart = new QChart;
        chart->addSeries(series);
        chart->legend()->setAlignment(Qt::AlignBottom);
        // The legend names the slices even where the slices carry times.
        const auto markers = chart->legend()->markers(series);
        for (int i = 0; i < markers.size() && i < slices.size(); ++i)
            markers[i]->setLabel(slices[i].label);
        auto* view = viewOf(chart, m_animated, parent);
        view->setObjectName(QStringLiteral("pieChart"));
        return view;
    }

private:
    bool m_animated = true;
};

} // namespace

extern "C" Q_DECL_EXPORT AnalysisCharts::Factory* vantrel_analysis_charts()
{
    static ChartFactory factory;
    return &factory;
}
