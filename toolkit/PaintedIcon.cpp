#include "PaintedIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace PaintedIcon {

namespace {

// Points are given on a 24 x 24 grid and scaled into the box.
QPointF at(const QRectF& box, qreal x, qreal y)
{
    return {box.left() + box.width() * x / 24.0, box.top() + box.height() * y / 24.0};
}

} // namespace

void paint(QPainter& painter, const QRectF& box, Kind kind, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = box.width() / 24.0;
    QPen pen(color, 2.2 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (kind) {
    case Kind::Play: {
        QPainterPath path;
        path.moveTo(at(box, 7, 4.5));
        path.lineTo(at(box, 19.5, 12));
        path.lineTo(at(box, 7, 19.5));
        path.closeSubpath();
        painter.setPen(QPen(color, 1.2 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(color);
        painter.drawPath(path);
        break;
    }
    case Kind::Pause:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(at(box, 6, 5), at(box, 10, 19)), unit, unit);
        painter.drawRoundedRect(QRectF(at(box, 14, 5), at(box, 18, 19)), unit, unit);
        break;
    case Kind::Lock: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(at(box, 5, 10.5), at(box, 19, 21)), 1.6 * unit, 1.6 * unit);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPainterPath shackle;
        shackle.moveTo(at(box, 8, 10.5));
        shackle.lineTo(at(box, 8, 7.5));
        shackle.arcTo(QRectF(at(box, 8, 3.5), at(box, 16, 11.5)), 180, -180);
        shackle.lineTo(at(box, 16, 10.5));
        painter.drawPath(shackle);
        break;
    }
    case Kind::Check:
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF{at(box, 5, 12.5), at(box, 10, 17.5), at(box, 19.5, 7)});
        break;
    case Kind::Cross:
        painter.setPen(pen);
        painter.drawLine(at(box, 6.5, 6.5), at(box, 17.5, 17.5));
        painter.drawLine(at(box, 17.5, 6.5), at(box, 6.5, 17.5));
        break;
    case Kind::BarChart:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(at(box, 4.5, 12), at(box, 8, 20)), unit, unit);
        painter.drawRoundedRect(QRectF(at(box, 10.25, 5), at(box, 13.75, 20)), unit, unit);
        painter.drawRoundedRect(QRectF(at(box, 16, 9), at(box, 19.5, 20)), unit, unit);
        break;
    case Kind::Menu:
        // An opened menu: three bars, the middle one shorter.
        painter.setPen(pen);
        painter.drawLine(at(box, 3.5, 6.5), at(box, 20.5, 6.5));
        painter.drawLine(at(box, 3.5, 12), at(box, 15, 12));
        painter.drawLine(at(box, 3.5, 17.5), at(box, 20.5, 17.5));
        break;
    case Kind::ArrowDown:
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF{at(box, 6.5, 9.5), at(box, 12, 15), at(box, 17.5, 9.5)});
        break;
    }
    painter.restore();
}

QPixmap pixmap(Kind kind, int size, const QColor& color, qreal devicePixelRatio)
{
    QPixmap image(QSize(size, size) * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, size, size), kind, color);
    return image;
}

} // namespace PaintedIcon
