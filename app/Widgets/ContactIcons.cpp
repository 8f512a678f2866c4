#include "Widgets/ContactIcons.h"

#include <QPainter>
#include <QPainterPath>

#include "PaintedIcon.h"

namespace ContactIcons {

namespace {

using PaintedIcon::linePen;

QPainterPath bellBody()
{
    QPainterPath body;
    body.moveTo(6, 16.2);
    body.lineTo(6, 11);
    body.cubicTo(6, 7.6, 8.5, 5.2, 12, 5.2);
    body.cubicTo(15.5, 5.2, 18, 7.6, 18, 11);
    body.lineTo(18, 16.2);
    body.lineTo(19.8, 18);
    body.lineTo(4.2, 18);
    body.closeSubpath();
    return body;
}

QPainterPath handset()
{
    // Earpiece at the top left, mouthpiece at the bottom right, joined by a
    // curved grip.
    QPainterPath path;
    path.moveTo(7.4, 3.2);
    path.lineTo(9.6, 7.6);
    path.cubicTo(9.9, 8.2, 9.7, 8.9, 9.2, 9.3);
    path.lineTo(8.1, 10.2);
    path.cubicTo(9.3, 12.7, 11.3, 14.7, 13.8, 15.9);
    path.lineTo(14.7, 14.8);
    path.cubicTo(15.1, 14.3, 15.8, 14.1, 16.4, 14.4);
    path.lineTo(20.8, 16.6);
    path.cubicTo(21.2, 16.8, 21.4, 17.2, 21.3, 17.7);
    path.lineTo(20.7, 19.9);
    path.cubicTo(20.5, 20.6, 19.9, 21, 19.2, 21);
    path.cubicTo(10.2, 20.6, 3.4, 13.8, 3, 4.8);
    path.cubicTo(3, 4.1, 3.4, 3.5, 4.1, 3.3);
    path.lineTo(6.3, 2.7);
    path.cubicTo(6.8, 2.6, 7.2, 2.8, 7.4, 3.2);
    path.closeSubpath();
    return path;
}

} // namespace

void paint(QPainter& painter, const QRectF& box, Kind kind, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PaintedIcon::scaleToGrid(painter, box);
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::Back:
        painter.setPen(linePen(color, 2.2));
        painter.drawLine(QPointF(19.5, 12), QPointF(5, 12));
        painter.drawPolyline(QPolygonF{QPointF(11.5, 5.5), QPointF(5, 12), QPointF(11.5, 18.5)});
        break;
    case Kind::LocationPin: {
        QPainterPath pin;
        pin.moveTo(12, 22.5);
        pin.cubicTo(9, 18.8, 5, 14.2, 5, 9.5);
        pin.arcTo(QRectF(5, 2.5, 14, 14), 180, -180);
        pin.cubicTo(19, 14.2, 15, 18.8, 12, 22.5);
        pin.closeSubpath();
        pin.addEllipse(QPointF(12, 9.5), 2.7, 2.7);
        pin.setFillRule(Qt::OddEvenFill);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(pin);
        break;
    }
    case Kind::Mail:
        painter.setPen(linePen(color, 1.9));
        painter.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2.2, 2.2);
        painter.drawPolyline(QPolygonF{QPointF(3.8, 7), QPointF(12, 13), QPointF(20.2, 7)});
        break;
    case Kind::Phone:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(handset());
        break;
    case Kind::Facebook: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(0.5, 0.5, 23, 23));
        QPainterPath disc;
        disc.addEllipse(QRectF(0.5, 0.5, 23, 23));
        painter.setClipPath(disc);
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        QPainterPath stem;
        stem.moveTo(13.2, 24);
        stem.lineTo(13.2, 10.4);
        stem.cubicTo(13.2, 7.6, 14.4, 6.4, 17.2, 6.4);
        painter.drawPath(stem);
        painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(9.6, 12.4), QPointF(16.8, 12.4));
        break;
    }
    case Kind::BellOutline:
        painter.setPen(linePen(color, 1.8));
        painter.drawPath(bellBody());
        painter.drawLine(QPointF(12, 3.2), QPointF(12, 5.2));
        painter.drawArc(QRectF(9.8, 17.6, 4.4, 4.4), 180 * 16, 180 * 16);
        break;
    case Kind::BellFilled:
        painter.setPen(linePen(color, 1.8));
        painter.setBrush(color);
        painter.drawPath(bellBody());
        painter.drawLine(QPointF(12, 3.2), QPointF(12, 5.2));
        painter.setPen(Qt::NoPen);
        painter.drawPie(QRectF(9.6, 17.4, 4.8, 4.8), 180 * 16, 180 * 16);
        break;
    case Kind::Calendar:
        painter.setPen(linePen(color, 1.8));
        painter.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2.2, 2.2);
        painter.drawLine(QPointF(3.5, 10), QPointF(20.5, 10));
        painter.drawLine(QPointF(8, 3), QPointF(8, 6.8));
        painter.drawLine(QPointF(16, 3), QPointF(16, 6.8));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (const QPointF& dot : {QPointF(8, 14), QPointF(12, 14), QPointF(16, 14), QPointF(8, 17.2)})
            painter.drawEllipse(dot, 1.1, 1.1);
        break;
    }
    painter.restore();
}

QPixmap pixmap(Kind kind, int size, const QColor& color, qreal devicePixelRatio)
{
    return PaintedIcon::render(size, devicePixelRatio, [kind, color](QPainter& painter, const QRectF& box) {
        paint(painter, box, kind, color);
    });
}

} // namespace ContactIcons
