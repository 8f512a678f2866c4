#include "VideoIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "PaintedIcon.h"

namespace VideoIcons {

namespace {

void triangle(QPainter& p, QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.drawPath(path);
}

void draw(QPainter& p, Kind kind, const QColor& color)
{
    p.setPen(PaintedIcon::linePen(color, 2));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::Back:
        p.drawLine(QPointF(19, 12), QPointF(5, 12));
        p.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(5, 12), QPointF(11, 18)}));
        break;
    case Kind::Play:
        p.setBrush(color);
        triangle(p, {8, 5}, {19, 12}, {8, 19});
        break;
    case Kind::Pause:
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(6.5, 5, 4, 14));
        p.drawRect(QRectF(13.5, 5, 4, 14));
        break;
    case Kind::Rewind:
        p.setBrush(color);
        triangle(p, {12, 6}, {3, 12}, {12, 18});
        triangle(p, {21, 6}, {12, 12}, {21, 18});
        break;
    case Kind::FastForward:
        p.setBrush(color);
        triangle(p, {3, 6}, {12, 12}, {3, 18});
        triangle(p, {12, 6}, {21, 12}, {12, 18});
        break;
    case Kind::SkipPrevious:
        p.setBrush(color);
        triangle(p, {18, 6}, {9, 12}, {18, 18});
        p.drawLine(QPointF(7, 6), QPointF(7, 18));
        break;
    case Kind::SkipNext:
        p.setBrush(color);
        triangle(p, {6, 6}, {15, 12}, {6, 18});
        p.drawLine(QPointF(17, 6), QPointF(17, 18));
        break;
    case Kind::Volume:
    case Kind::Muted: {
        p.setBrush(color);
        QPainterPath speaker;
        speaker.moveTo(3, 9);
        speaker.lineTo(7, 9);
        speaker.lineTo(12, 4);
        speaker.lineTo(12, 20);
        speaker.lineTo(7, 15);
        speaker.lineTo(3, 15);
        speaker.closeSubpath();
        p.drawPath(speaker);
        p.setBrush(Qt::NoBrush);
        if (kind == Kind::Volume) {
            p.drawArc(QRectF(10, 8, 6, 8), -60 * 16, 120 * 16);
            p.drawArc(QRectF(10, 5, 10, 14), -60 * 16, 120 * 16);
        } else {
            p.drawLine(QPointF(15, 9), QPointF(21, 15));
            p.drawLine(QPointF(21, 9), QPointF(15, 15));
        }
        break;
    }
    case Kind::FullScreen:
        p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(4, 4), QPointF(9, 4)}));
        p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(20, 4), QPointF(20, 9)}));
        p.drawPolyline(QPolygonF({QPointF(20, 15), QPointF(20, 20), QPointF(15, 20)}));
        p.drawPolyline(QPolygonF({QPointF(9, 20), QPointF(4, 20), QPointF(4, 15)}));
        break;
    case Kind::ExitFullScreen:
        p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(9, 9), QPointF(9, 4)}));
        p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(15, 9), QPointF(20, 9)}));
        p.drawPolyline(QPolygonF({QPointF(20, 15), QPointF(15, 15), QPointF(15, 20)}));
        p.drawPolyline(QPolygonF({QPointF(9, 20), QPointF(9, 15), QPointF(4, 15)}));
        break;
    case Kind::Settings: {
        for (int i = 0; i < 8; ++i) {
            const qreal angle = qDegreesToRadians(i * 45.0);
            p.drawLine(QPointF(12 + 6.5 * qCos(angle), 12 + 6.5 * qSin(angle)),
                       QPointF(12 + 9.5 * qCos(angle), 12 + 9.5 * qSin(angle)));
        }
        p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
        break;
    }
    case Kind::Check:
        p.setPen(PaintedIcon::linePen(color, 2.5));
        p.drawPolyline(QPolygonF({QPointF(5, 12.5), QPointF(10, 17.5), QPointF(19, 7)}));
        break;
    }
}

} // namespace

QIcon icon(Kind kind, int size, const QColor& color)
{
    QIcon result;
    for (qreal ratio : {1.0, 2.0}) {
        result.addPixmap(PaintedIcon::render(size, ratio, [&](QPainter& p, const QRectF& box) {
            PaintedIcon::scaleToGrid(p, box);
            draw(p, kind, color);
        }));
    }
    return result;
}

} // namespace VideoIcons
