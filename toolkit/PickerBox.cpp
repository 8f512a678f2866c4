/*
 * Replaces parts of the stock combo box: the style sheet gives the frame and the list their look,
 * paintEvent draws the label or hint and the arrow, and showPopup moves the list once Qt has
 * opened it. The position itself comes from placePopup, which depends on nothing but its three
 * rectangles. Frame, label and arrow are painted in that order, each over the one before.
 */
#include "PickerBox.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "PaintedIcon.h"
#include "Palette.h"

namespace {

// combobox-popup: 0 opens the list under the box (not over it, as some styles
// do), so placePopup decides where it goes.
QString pickerStyle()
{
    // The first arg() call fills %1 to %7 with the seven colours at once; the two after it each
    // take the lowest number left, so %8 becomes the box radius and %9 the item radius. A new
    // colour must keep that order.
    return QStringLiteral(
               "QComboBox { background: white; color: %1; border: 1px solid %2; border-radius: %8px;"
               " padding: 4px 32px 4px 12px; combobox-popup: 0; }"
               "QComboBox:focus { border-color: %3; }"
               "QComboBox:disabled { color: %4; background: %5; }"
               "QComboBox::drop-down { border: none; width: 30px; }"
               "QComboBox::down-arrow { image: none; width: 0; height: 0; }"
               "QComboBox QAbstractItemView { background: white; color: %1; border: 1px solid %2;"
               " selection-background-color: %6; selection-color: %1; outline: none; padding: 4px; }"
               "QComboBox QAbstractItemView::item { min-height: 30px; padding: 0 8px; border-radius: %9px; }"
               "QComboBox QAbstractItemView::item:hover { background: %7; }"
               "QComboBox QAbstractItemView::item:selected { background: %6; color: %1; }")
        .arg(Palette::css(Palette::kText), Palette::css(Palette::kFieldBorder), Palette::css(Palette::kSplash),
             Palette::css(Palette::kFieldDisabledText), Palette::css(Palette::kFieldDisabled),
             Palette::css(Palette::kTealSelection), Palette::css(Palette::kListHover))
        .arg(Palette::kRadiusBox)
        .arg(Palette::kRadiusItem);
}

constexpr int kArrowSize = 16;

} // namespace

PickerBox::PickerBox(QWidget* parent) : QComboBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(pickerStyle());
    // The styled delegate draws the list's entries by the rules above.
    setItemDelegate(new QStyledItemDelegate(this));
    view()->setTextElideMode(Qt::ElideRight);
}

PickerBox::~PickerBox() = default;

// With an area 800 high from 0 and a box from 700 to 739, 60 rows are free below and 700 above. A
// list 300 high does not fit below, so it goes above, ending at 699.
QRect PickerBox::placePopup(const QRect& popup, const QRect& box, const QRect& area)
{
    QRect placed = popup;
    placed.setWidth(std::min(popup.width(), area.width()));
    const int below = area.bottom() - box.bottom();
    const int above = box.top() - area.top();
    if (popup.height() <= below || below >= above) {
        // The room below is negative when the box lies past the area's lower edge; the height then
        // becomes 0.
        placed.setHeight(std::max(0, std::min(popup.height(), below)));
        placed.moveTop(box.bottom() + 1);
    } else {
        placed.setHeight(std::min(popup.height(), above));
        placed.moveBottom(box.top() - 1);
    }
    // The width was cut to the area's before, so moving the right edge in cannot push the left
    // edge out.
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    return placed;
}

void PickerBox::showPopup()
{
    // The base class must open the list first: only then does the popup have a geometry to
    // correct.
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    QWidget* holder = window();
    if (!popup || popup == holder || !holder)
        return;
    const QRect area(holder->mapToGlobal(QPoint(0, 0)), holder->size());
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QRect placed = placePopup(popup->geometry(), box, area);
    if (placed != popup->geometry())
        popup->setGeometry(placed);
}

void PickerBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // No entry is chosen, so the placeholder text stands in for the label.
    if (currentIndex() < 0) {
        // The hint, in the grey of the text fields' hints.
        painter.setPen(Palette::kHint);
        painter.drawText(field, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(placeholderText(), Qt::ElideRight, field.width()));
    } else {
        // A label too long for the box ends in an ellipsis.
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    // The arrow ends 11 px from the right edge: its 27 px lie within the 32 px of right padding in
    // the style sheet, clear of the label.
    const QRectF arrow(width() - kArrowSize - 11, (height() - kArrowSize) / 2.0, kArrowSize, kArrowSize);
    PaintedIcon::paint(painter, arrow, PaintedIcon::Kind::ArrowDown,
                       isEnabled() ? Palette::kFieldIcon : Palette::kFieldIconDisabled);
}
