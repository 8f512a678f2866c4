/*
 * Builds a scroll area still without content: the caller sets the widget, which
 * setWidgetResizable(true) then fits to the viewport.
 */
#include "ScrollPage.h"

#include <QScrollArea>

namespace ScrollPage {

QScrollArea* make(QWidget* parent, const QString& styleSheet)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!styleSheet.isEmpty())
        scroll->setStyleSheet(styleSheet);
    return scroll;
}

} // namespace ScrollPage
