/*
 * Turns icon shapes given as points on a 24 x 24 grid into strokes and fills in a box of the
 * caller's choosing. A widget with its own painter calls paint() directly; pixmap() instead passes
 * paint() as a callback to render(), which sets up the transparent image and the box. Nothing is
 * kept between calls.
 */
#include "PaintedIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace PaintedIcon {

// In a box 48 wide that starts at 10, grid x 12 lands on 10 + 48 * 12 / 24 = 34. Width and height
// scale apart, so a box that is not square stretches the drawing.
QPointF at(const QRectF& box, qreal x, qreal y)
{
    return {box.left() + box.width() * x / 24.0, box.top() + box.height() * y / 24.0};
}

QRectF rectAt(const QRectF& box, qreal x1, qreal y1, qreal x2, qreal y2)
{
    return QRectF(at(box, x1, y1), at(box, x2, y2));
}

void scaleToGrid(QPainter& painter, const QRectF& box)
{
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24.0, box.height() / 24.0);
}

// The box's width alone sets the scale: 2.2 grid units in a box 16 wide give a pen of about 1.47.
QPen linePen(const QColor& color, qreal width, const QRectF& box)
{
    return QPen(color, width * (box.width() / 24.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPixmap render(int size, qreal ratio, const std::function<void(QPainter&, const QRectF&)>& paint, RatioIn ratioIn)
{
    QPixmap image(QSize(size, size) * ratio);
    image.fill(Qt::transparent);
    // Set before the painter opens, the ratio makes the painter work in logical units.
    if (ratioIn == RatioIn::Painter)
        image.setDevicePixelRatio(ratio);
    // For size 16 at ratio 2 the box is 16 wide with RatioIn::Painter and 32 with RatioIn::Box;
    // either way it fills the 32 device pixels.
    const qreal side = ratioIn == RatioIn::Painter ? size : size * ratio;
    {
        // The inner block ends the painter before the pixmap is changed again and returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter, QRectF(0, 0, side, side));
    }
    // With RatioIn::Box the ratio is set only here, after drawing, so the painter stayed unscaled.
    image.setDevicePixelRatio(ratio);
    return image;
}

void paint(QPainter& painter, const QRectF& box, Kind kind, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = box.width() / 24.0;
    const QPen pen = linePen(color, 2.2, box);
    switch (kind) {
    case Kind::Play: {
        QPainterPath path;
        path.moveTo(at(box, 7, 4.5));
        path.lineTo(at(box, 19.5, 12));
        path.lineTo(at(box, 7, 19.5));
        path.closeSubpath();
        // A thin outline in the fill colour, with round joins, takes the sharpness off the
        // triangle's corners.
        painter.setPen(linePen(color, 1.2, box));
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
        // Starts at the left end (8, 7.5) and sweeps 180 degrees clockwise over the top to (16,
        // 7.5), where the right leg goes on down.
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
    return render(size, devicePixelRatio,
                  [kind, color](QPainter& painter, const QRectF& box) { paint(painter, box, kind, color); });
}

} // namespace PaintedIcon
