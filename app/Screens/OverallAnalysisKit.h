#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "Model/AllAnalysisModelData.h"
#include "Widgets/AnalysisCharts.h"

class QComboBox;
class QScrollArea;
class QWidget;

// Building blocks of the overall analysis pages (desktop and mobile): the
// chart across the full mocks, the gate notice, the two dropdowns and the
// chip strips.
namespace OverallAnalysisKit {

// Fewer rows than this show the gate notice instead of the analysis.
constexpr int kMinimumTests = 5;

inline const QString kGateText = QStringLiteral("Kindly attempt atleast 5 full mock tests to unlock this special "
                                                "analysis section and get a deeper insight into your studies.");
inline const QString kLast5 = QStringLiteral("Last 5 Mocks");
inline const QString kLast10 = QStringLiteral("Last 10 Mocks");

// The chart "Exam Performance" over the rows: marks on the left axis and, on
// the right, marks per minute, or accuracy when examName is "CMAT" (exactly).
AnalysisCharts::CurveChart performanceChart(const QList<AllAnalysisModelData::ExamWiseStats>& rows,
                                            const QString& examName);
// The chart drawn by the chart library; its figures as text when the
// library is missing.
QWidget* chartView(const AnalysisCharts::CurveChart& chart, QWidget* parent);

// The gate: the notice and the pause picture in a card.
QWidget* gateCard(QWidget* parent);

// The range dropdown: hint "Select" while no range is chosen. onChosen gets
// the item's text.
QComboBox* rangeDropdown(const std::optional<QString>& current,
                         const std::function<void(const QString&)>& onChosen, QWidget* parent);
// The test dropdown of the A/B/C view: one item per test, its id as value.
QComboBox* testDropdown(const QList<AllAnalysisModelData::ExamWiseStats>& tests, const std::optional<int>& current,
                        const std::function<void(int)>& onChosen, QWidget* parent);

enum class Strip {
    Shared,         // chips share the width in equal parts, no scrollbar
    Scrolling,      // chips as wide as their text, a visible scrollbar
    ScrollingPlain, // chips as wide as their text, no scrollbar
};
// A strip of chips (the chosen one highlighted, -1 for none); a thin
// separator stands before every chip after the first that is not chosen,
// except on a shared strip.
QScrollArea* chips(const QStringList& names, int chosen, Strip strip, const std::function<void(int)>& onChosen,
                   QWidget* parent);

// The "ABC Analysis" button: the animated picture and the text in a box.
QWidget* abcButton(const std::function<void()>& onClick, bool boxed, QWidget* parent);

} // namespace OverallAnalysisKit
