/*
 * Reads and rewrites Qt's focus chain, a ring through all widgets of a window. controlsOf() lists
 * a subtree's Tab stops, and chain() and placeAt() relink such lists pair by pair with
 * setTabOrder().
 */
#include "TabOrder.h"

#include <QWidget>

namespace TabOrder {

QList<QWidget*> controlsOf(QWidget* widget)
{
    QList<QWidget*> controls;
    if (!widget)
        return controls;
    // Only the focus policy counts: hidden and disabled controls are listed too.
    if (widget->focusPolicy() & Qt::TabFocus)
        controls << widget;
    for (QWidget* next = widget->nextInFocusChain(); next && next != widget; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && widget->isAncestorOf(next))
            controls << next;
    }
    return controls;
}

void chain(const QList<QWidget*>& widgets)
{
    QList<QWidget*> controls;
    for (QWidget* widget : widgets)
        controls << controlsOf(widget);
    // For A, B, C this links A to B, then B to C.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

void placeAt(QWidget* place, QWidget* made)
{
    if (!place || !made || place->window() != made->window())
        return;
    const auto ownOrMade = [place, made](const QWidget* widget) {
        return widget == made || place->isAncestorOf(widget) || made->isAncestorOf(widget);
    };
    QWidget* before = place->previousInFocusChain();
    while (before && before != place && (!(before->focusPolicy() & Qt::TabFocus) || ownOrMade(before)))
        before = before->previousInFocusChain();
    if (!before || before == place)
        return;
    // The list is taken before any relinking, so moving controls does not disturb the loop.
    for (QWidget* control : controlsOf(made)) {
        QWidget::setTabOrder(before, control);
        before = control;
    }
}

} // namespace TabOrder
