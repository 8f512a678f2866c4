/*
 * Draws small icons as vector shapes on a 24 by 24 grid, so that one set of coordinates serves
 * different sizes and colours. pixmap hands draw to PaintedIcon::render as a callback, and icon
 * wraps the resulting pixmap in a QIcon. Within draw, the PaintedIcon helpers place points,
 * rectangles and line widths in the box, and the kind picks the shape.
 */
#include "ExamIcons.h"

#include <QPainter>
#include <QPainterPath>

#include "PaintedIcon.h"

namespace ExamIcons {

namespace {

using PaintedIcon::at;
using PaintedIcon::linePen;
using PaintedIcon::rectAt;

void draw(QPainter& painter, const QRectF& box, Kind kind, const QColor& color)
{
    // Scales the radii, which are passed to the painter as plain lengths: in a box 48 wide a unit
    // is 2, so a corner radius of 2 units is 4.
    const qreal unit = box.width() / 24.0;
    // Starting state for outline shapes. Kinds with solid parts change pen and brush in their own
    // case and need not restore them, since the next call sets both again.
    painter.setPen(linePen(color, 2.0, box));
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::Close:
        painter.drawLine(at(box, 6, 6), at(box, 18, 18));
        painter.drawLine(at(box, 18, 6), at(box, 6, 18));
        break;
    case Kind::Minimise:
        painter.drawLine(at(box, 5, 18), at(box, 19, 18));
        break;
    case Kind::Calculator:
        painter.drawRoundedRect(rectAt(box, 5, 2.5, 19, 21.5), 2 * unit, 2 * unit);
        painter.drawRect(rectAt(box, 8, 5.5, 16, 9));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // Dot centres run from (8.5, 12.5) to (15.5, 18.9), which with a radius of 1 stays inside
        // the body ending at 19 and 21.5.
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                painter.drawEllipse(at(box, 8.5 + c * 3.5, 12.5 + r * 3.2), 1.0 * unit, 1.0 * unit);
        }
        break;
    case Kind::Keyboard:
        painter.drawRoundedRect(rectAt(box, 2, 6, 22, 18), 2 * unit, 2 * unit);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 5; ++c)
                painter.drawRect(rectAt(box, 4.5 + c * 3.2, 8.5 + r * 3, 6.3 + c * 3.2, 10.2 + r * 3));
        }
        painter.drawRect(rectAt(box, 7, 14.5, 17, 16));
        break;
    // The braces give the path its own scope; a later case label may not jump over its
    // initialisation.
    case Kind::Document: {
        QPainterPath page;
        page.moveTo(at(box, 14, 2.5));
        page.lineTo(at(box, 6, 2.5));
        page.lineTo(at(box, 6, 21.5));
        page.lineTo(at(box, 18, 21.5));
        page.lineTo(at(box, 18, 6.5));
        // Closing from (18, 6.5) back to (14, 2.5) draws the cut corner.
        page.closeSubpath();
        painter.drawPath(page);
        painter.drawLine(at(box, 9, 11), at(box, 15, 11));
        painter.drawLine(at(box, 9, 14.5), at(box, 15, 14.5));
        painter.drawLine(at(box, 9, 18), at(box, 13, 18));
        break;
    }
    case Kind::PauseCircle:
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(rectAt(box, 2, 2, 22, 22));
        painter.setBrush(Qt::white);
        painter.drawRect(rectAt(box, 8.5, 7.5, 10.8, 16.5));
        painter.drawRect(rectAt(box, 13.2, 7.5, 15.5, 16.5));
        break;
    case Kind::CheckCircle: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(rectAt(box, 2, 2, 22, 22));
        painter.setPen(linePen(Qt::white, 2.2, box));
        QPainterPath tick;
        tick.moveTo(at(box, 7.5, 12.5));
        tick.lineTo(at(box, 10.5, 15.5));
        tick.lineTo(at(box, 16.5, 9));
        // Cleared so that the open tick is stroked and not filled.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
        break;
    }
    case Kind::Save: {
        QPainterPath body;
        body.moveTo(at(box, 4, 4));
        body.lineTo(at(box, 16.5, 4));
        body.lineTo(at(box, 20, 7.5));
        body.lineTo(at(box, 20, 20));
        body.lineTo(at(box, 4, 20));
        body.closeSubpath();
        painter.drawPath(body);
        painter.drawRect(rectAt(box, 7.5, 4, 15, 8.5));
        painter.drawEllipse(at(box, 12, 14.5), 2.5 * unit, 2.5 * unit);
        break;
    }
    case Kind::BackArrow:
        painter.drawLine(at(box, 19, 12), at(box, 5, 12));
        painter.drawLine(at(box, 11, 6), at(box, 5, 12));
        painter.drawLine(at(box, 11, 18), at(box, 5, 12));
        break;
    case Kind::DropDown: {
        QPainterPath arrow;
        arrow.moveTo(at(box, 7, 10));
        arrow.lineTo(at(box, 17, 10));
        arrow.lineTo(at(box, 12, 15));
        arrow.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(arrow);
        break;
    }
    case Kind::WifiOff: {
        // Qt counts arc angles in sixteenths of a degree from three o'clock, so each arc runs from
        // 45 to 135 degrees, the top quarter. The three share the centre (12, 15), with radii 10,
        // 6.5 and 3.
        painter.drawArc(rectAt(box, 2, 5, 22, 25), 45 * 16, 90 * 16);
        painter.drawArc(rectAt(box, 5.5, 8.5, 18.5, 21.5), 45 * 16, 90 * 16);
        painter.drawArc(rectAt(box, 9, 12, 15, 18), 45 * 16, 90 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(at(box, 12, 19), 1.4 * unit, 1.4 * unit);
        // The dot switched the pen off, so the slash needs it set again.
        painter.setPen(linePen(color, 2.0, box));
        painter.drawLine(at(box, 4, 3), at(box, 20, 21));
        break;
    }
    }
}

} // namespace

QPixmap pixmap(Kind kind, int size, const QColor& color, qreal ratio)
{
    return PaintedIcon::render(size, ratio,
                               [&](QPainter& painter, const QRectF& box) { draw(painter, box, kind, color); });
}

QIcon icon(Kind kind, int size, const QColor& color)
{
    // The icon holds this one size; QIcon scales a pixmap down but not up, so ask for the largest
    // size needed.
    return QIcon(pixmap(kind, size, color));
}

} // namespace ExamIcons
