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

} // namespace TabOrder
