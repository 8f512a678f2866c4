#include "PickerBox.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "PaintedIcon.h"

namespace {

// combobox-popup: 0 opens the list under the box (not over it, as some styles
// do), so placePopup decides where it goes.
const char* const kStyle =
    "QComboBox { background: white; color: #1B1F29; border: 1px solid #C9D3DF; border-radius: 10px;"
    " padding: 4px 32px 4px 12px; combobox-popup: 0; }"
    "QComboBox:focus { border-color: #1EB3BF; }"
    "QComboBox:disabled { color: #9AA3B2; background: #F3F5F9; }"
    "QComboBox::drop-down { border: none; width: 30px; }"
    "QComboBox::down-arrow { image: none; width: 0; height: 0; }"
    "QComboBox QAbstractItemView { background: white; color: #1B1F29; border: 1px solid #C9D3DF;"
    " selection-background-color: #E3F6F7; selection-color: #1B1F29; outline: none; padding: 4px; }"
    "QComboBox QAbstractItemView::item { min-height: 30px; padding: 0 8px; border-radius: 6px; }"
    "QComboBox QAbstractItemView::item:hover { background: #F1F4F9; }"
    "QComboBox QAbstractItemView::item:selected { background: #E3F6F7; color: #1B1F29; }";

constexpr int kArrowSize = 16;

} // namespace

PickerBox::PickerBox(QWidget* parent) : QComboBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QString::fromLatin1(kStyle));
    // The styled delegate draws the list's entries by the rules above.
    setItemDelegate(new QStyledItemDelegate(this));
    view()->setTextElideMode(Qt::ElideRight);
}

PickerBox::~PickerBox() = default;

QRect PickerBox::placePopup(const QRect& popup, const QRect& box, const QRect& area)
{
    QRect placed = popup;
    placed.setWidth(std::min(popup.width(), area.width()));
    const int below = area.bottom() - box.bottom();
    const int above = box.top() - area.top();
    if (popup.height() <= below || below >= above) {
        placed.setHeight(std::max(0, std::min(popup.height(), below)));
        placed.moveTop(box.bottom() + 1);
    } else {
        placed.setHeight(std::min(popup.height(), above));
        placed.moveBottom(box.top() - 1);
    }
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    return placed;
}

void PickerBox::showPopup()
{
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
    if (currentIndex() < 0) {
        // The hint, in the grey of the text fields' hints.
        painter.setPen(QColor(0x9C, 0xA3, 0xAF));
        painter.drawText(field, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(placeholderText(), Qt::ElideRight, field.width()));
    } else {
        // A label too long for the box ends in an ellipsis.
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    const QRectF arrow(width() - kArrowSize - 11, (height() - kArrowSize) / 2.0, kArrowSize, kArrowSize);
    PaintedIcon::paint(painter, arrow, PaintedIcon::Kind::ArrowDown,
                       isEnabled() ? QColor(0x55, 0x5E, 0x6E) : QColor(0xB4, 0xBB, 0xC6));
}
