#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QWidget;
class SingleTestAnalysisProveder;

// Building blocks of the single-test analysis page: table cells, figure
// cards, chip strips, the scorecard with its leaderboard.
namespace AnalysisPageKit {

// A header cell (centred, bold) and a value cell (centred) of a table.
QLabel* _buildHeader(const QString& text, QWidget* parent = nullptr);
QLabel* _buildValue(const QString& text, QWidget* parent = nullptr);
// A table: a header band over value rows shaded alternately; the cells of a
// row share its width equally.
QWidget* table(const QStringList& headers, const QList<QStringList>& rows, QWidget* parent = nullptr);
// The same table over a number of columns and rows whose texts are asked for
// only when they show: a title when its column is wide enough to hold it, a
// row's texts when the row comes into view.
using Title = std::function<QString(int column)>;
using RowTexts = std::function<QStringList(int row)>;
QWidget* table(int columns, Title title, int rows, RowTexts texts, QWidget* parent = nullptr);

// Figure cards: label and value side by side in cards of the page's card
// width that wrap (desktop), or equal columns of label over value (mobile).
// As many stand in a row as the width the page gives them holds (0: the
// window's width less the page's margins).
using Figures = QList<QPair<QString, QString>>;
QWidget* figureCards(const Figures& figures, bool desktop, int windowWidth, QWidget* parent = nullptr,
                     int availableWidth = 0);

// A strip of chips, the chosen one highlighted. Desktop: chips of equal width
// over the strip's width with a scroll bar always shown; mobile: chips as wide
// as their text. chosen is an index, or -1.
QWidget* chipStrip(const QStringList& names, int chosen, bool desktop, const std::function<void(int)>& onChosen,
                   QWidget* parent = nullptr);

// The parts of the "Overall" view, top to bottom: the two figure cards, the
// score table (a loader while the scorecard loads) and the leaderboard (or,
// when it could not load, that failure with retryLeaderboard; none while
// there are no leaders).
Figures scorecardFigures(const SingleTestAnalysisProveder& analysis);
QWidget* scoreTable(const SingleTestAnalysisProveder& analysis, bool desktop, int windowWidth,
                    QWidget* parent = nullptr);
QWidget* leaderboard(const SingleTestAnalysisProveder& analysis, bool desktop, int windowWidth,
                     QWidget* parent = nullptr, std::function<void()> retryLeaderboard = {});

} // namespace AnalysisPageKit
