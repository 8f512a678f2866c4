#pragma once

#include <QColor>
#include <QList>
#include <QString>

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

// What the chart library hands out; kept free of chart types.
class Factory
{
public:
    virtual ~Factory() = default;
    // Three column series side by side at each x, values above the columns.
    virtual QWidget* columnChart(const QList<Column>& columns, const QList<QColor>& colors, QWidget* parent) = 0;
    // One pie with its legend below and labels inside the slices.
    virtual QWidget* pieChart(const QList<Slice>& slices, QWidget* parent) = 0;
    // Whether new charts draw themselves in with an animation (on by default).
    virtual void setAnimated(bool animated) = 0;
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
