#include "RoundBackButton.h"

#include <QPainter>

#include "ContactIcons.h"
#include "Theme.h"

RoundBackButton::RoundBackButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("backButton"));
    setAccessibleName(QStringLiteral("Back"));
    setToolTip(QStringLiteral("Back"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(42, 42);
    setAttribute(Qt::WA_Hover);
}

RoundBackButton::~RoundBackButton() = default;

void RoundBackButton::paintEvent(QPaintEvent*)
{
    const QColor navy(0x23, 0x36, 0x68);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(hasFocus() ? Theme::kViolet : Theme::kTestCardDivider, hasFocus() ? 1.5 : 1));
    painter.setBrush(isDown()       ? QColor(0xEE, 0xEC, 0xFA)
                     : underMouse() ? QColor(0xF7, 0xF6, 0xFD)
                                    : QColor(Qt::white));
    painter.drawEllipse(circle);
    ContactIcons::paint(painter, QRectF(11, 11, 20, 20), ContactIcons::Kind::Back, navy);
}
