#pragma once

#include <QString>

#include "AnalysisPageKit.h"

class QWidget;
class SingleTestAnalysisProveder;
class SingleTestAnalyze;

// The sectional view of the analysis page: the section chips, the figure
// cards, the difficulty chart (columns of counts, or three pies of time), the
// question-wise table and its pager.
namespace SectionalAnalysisView {

// The parts of the view, top to bottom, each built on its own so that the
// page rebuilds only the ones whose figures changed. A builder gives none
// when its part is not shown: the chips while the questions load (and on a
// test that is no full mock), the pager without a question page on show.
QWidget* buildChips(SingleTestAnalyze& page, const SingleTestAnalysisProveder& analysis, bool desktop,
                    QWidget* parent = nullptr);
AnalysisPageKit::Figures cardFigures(const SingleTestAnalysisProveder& analysis, bool desktop);
QWidget* buildChart(SingleTestAnalyze& page, const SingleTestAnalysisProveder& analysis, bool desktop,
                    QWidget* parent = nullptr);
QWidget* buildTable(SingleTestAnalyze& page, const SingleTestAnalysisProveder& analysis, bool desktop,
                    int windowWidth, int windowHeight, QWidget* parent = nullptr);
QWidget* buildPager(SingleTestAnalyze& page, const SingleTestAnalysisProveder& analysis, bool desktop,
                    QWidget* parent = nullptr);

// A time pie's card: the title over the pie of right, wrong and skip time, or
// one grey "No Data" slice when all three are 0.
QWidget* buildPieChart(const QString& title, const SingleTestAnalysisProveder& analysis,
                       QWidget* parent = nullptr);

// What the charts of the view show; the page draws the charts in anew only
// when this changes.
QString chartsKey(const SingleTestAnalysisProveder& analysis);

// Seconds as 00:59, 01:00:00.
QString formatTime(int seconds);

} // namespace SectionalAnalysisView
