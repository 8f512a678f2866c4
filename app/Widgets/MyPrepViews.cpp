#include "Widgets/MyPrepViews.h"

#include <QApplication>
#include <QStackedLayout>
#include <QWidget>

#include "OverlayFocus.h"

namespace MyPrepViews {

void showList(QStackedLayout* views, QWidget* list, OverlayFocus& opener)
{
    const bool keysOnCards = views->widget(0)->isAncestorOf(QApplication::focusWidget());
    opener = OverlayFocus();
    if (keysOnCards)
        opener.remember(views->widget(1));
    views->setCurrentIndex(1);
    if (keysOnCards)
        list->setFocus(Qt::OtherFocusReason);
}

void showCards(QStackedLayout* views, const QWidget* page, OverlayFocus& opener)
{
    QWidget* focus = QApplication::focusWidget();
    const bool keysHere = opener.opener() && focus && page->isAncestorOf(focus);
    if (keysHere)
        focus->clearFocus();
    views->setCurrentIndex(0);
    if (keysHere)
        opener.giveBack(views->widget(1));
    opener = OverlayFocus();
}

} // namespace MyPrepViews
