#pragma once

class OverlayFocus;
class QStackedLayout;
class QWidget;

// My Prep's two views on both forms, in one stacked layout: the insight
// cards (the first view) and a question list (the second). Switching by the
// keys carries the focus across: into the list when a card opened it, back
// to that card, ringed, when the list is left.
namespace MyPrepViews {

// Shows the list's view. With the keys on the cards, the focus goes to list
// itself (Tab goes on to its first control, not to a row its load makes
// anew), and opener notes the card.
void showList(QStackedLayout* views, QWidget* list, OverlayFocus& opener);

// Shows the cards. With the keys anywhere in page, the card opener noted has
// them again, rather than the control the switch would pick.
void showCards(QStackedLayout* views, const QWidget* page, OverlayFocus& opener);

} // namespace MyPrepViews
