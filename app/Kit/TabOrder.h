#pragma once

#include <QList>

class QWidget;

// Tab order that follows the screen where widgets are made in another order
// than they are shown (a column added after the one beside it, cards made
// when their data arrives).
namespace TabOrder {

// The controls Tab reaches under widget (widget included), in the order Tab
// reaches them now.
QList<QWidget*> controlsOf(QWidget* widget);

// Chains the controls of each of widgets, one widget after the other in the
// order given; each keeps the order of its own controls.
void chain(const QList<QWidget*>& widgets);

// Puts the controls under made, a part made after the page around it (when a
// reply came), where place stands among the page's controls: after the last
// control before place that is not its own or made's, in made's own order.
// place is a widget made with the page at made's spot (made's holder, or
// what is shown right after it). Otherwise a part made later comes for Tab
// after every control of the window.
void placeAt(QWidget* place, QWidget* made);

} // namespace TabOrder
