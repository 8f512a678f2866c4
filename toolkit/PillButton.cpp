/*
 * Paints a button from a handful of stored settings: shape, fill, border, text colour, height and
 * one icon or image. Setters that can change the size also call updateGeometry, so the layout asks
 * sizeHint again; the others only repaint. sizeHint and paintEvent measure icon, gap and label by
 * the same rules, and a change to one needs the same change in the other.
 */
#include "PillButton.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kPadding = 12;
constexpr int kIconGap = 6;
} // namespace

PillButton::PillButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

PillButton::~PillButton() = default;

void PillButton::setShape(Shape shape)
{
    m_shape = shape;
    updateGeometry();
    update();
}

void PillButton::setFill(const QColor& color)
{
    m_fill = color;
    update();
}

void PillButton::setBorder(const QColor& color, qreal width)
{
    m_border = color;
    m_borderWidth = width;
    update();
}

void PillButton::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void PillButton::setPaintedIcon(PaintedIcon::Kind kind, const QColor& color, int size)
{
    m_icon = kind;
    m_iconColor = color;
    m_iconSize = size;
    // Icon and image exclude each other: each setter clears what the other one stored.
    m_image = {};
    updateGeometry();
    update();
}

void PillButton::setImage(const QPixmap& image, int size)
{
    m_image = image;
    m_iconSize = size;
    m_icon.reset();
    updateGeometry();
    update();
}

void PillButton::setHeight(int height)
{
    m_height = height;
    updateGeometry();
    update();
}

// A pill with a 50 px label and a 16 px icon is 24 + 50 + 16 + 6 = 96 wide. A circle ignores its
// text and is as wide as it is high.
QSize PillButton::sizeHint() const
{
    if (m_shape == Shape::Circle)
        return {m_height, m_height};
    const bool hasIcon = m_icon.has_value() || !m_image.isNull();
    int width = 2 * kPadding + fontMetrics().horizontalAdvance(text());
    if (hasIcon)
        width += m_iconSize + (text().isEmpty() ? 0 : kIconGap);
    return {width, m_height};
}

void PillButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled button (its request is running) shows faded.
    if (!isEnabled())
        painter.setOpacity(0.45);
    // A stroke runs half outside its path, so the box shrinks by half the border: at height 30 and
    // border 2 it is 28 high with radius 14.
    const qreal inset = m_borderWidth / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = box.height() / 2.0;
    QPen pen = m_borderWidth > 0 ? QPen(m_border, m_borderWidth) : QPen(Qt::NoPen);
    painter.setPen(pen);
    QColor fill = m_fill;
    // A fully transparent fill has nothing to darken, so such a button looks the same when
    // pressed.
    if (isDown() && fill.alpha() > 0)
        fill = fill.darker(110);
    painter.setBrush(fill);
    if (m_shape == Shape::Circle)
        painter.drawEllipse(box);
    else
        painter.drawRoundedRect(box, radius, radius);

    const bool hasIcon = m_icon.has_value() || !m_image.isNull();
    const int textWidth = m_shape == Shape::Circle ? 0 : fontMetrics().horizontalAdvance(text());
    const int contentWidth = (hasIcon ? m_iconSize : 0) + (hasIcon && textWidth ? kIconGap : 0) + textWidth;
    // Icon, gap and label are centred as one block; x then moves right past the icon to where the
    // label starts.
    qreal x = (width() - contentWidth) / 2.0;
    if (hasIcon) {
        const QRectF iconBox(x, (height() - m_iconSize) / 2.0, m_iconSize, m_iconSize);
        if (m_icon)
            PaintedIcon::paint(painter, iconBox, *m_icon, m_iconColor);
        else
            painter.drawPixmap(iconBox, m_image, QRectF(m_image.rect()));
        x += m_iconSize + (textWidth ? kIconGap : 0);
    }
    if (textWidth) {
        painter.setPen(m_textColor);
        painter.setFont(font());
        painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}
