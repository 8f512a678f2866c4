#include "TabOrder.h"

#include <QWidget>

namespace TabOrder {

QList<QWidget*> controlsOf(QWidget* widget)
{
    QList<QWidget*> controls;
    if (!widget)
        return controls;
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
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

} // namespace TabOrder
