/*
 * Draws the education icons from vector shapes on a grid of 24 by 24 units and returns them as
 * pixmaps. pixmap() gives the renderer a callback into paintIcon(), which sets a line pen and no
 * brush before it draws the shapes of the requested kind. Positions are mapped to the box by at()
 * and rectAt(), but radii are not and have to be scaled by hand.
 */
#include "ProfileStepper/EducationIcons.h"

#include <QPainter>
#include <QPainterPath>

#include "PaintedIcon.h"

#include <cmath>

namespace EducationIcons {

namespace {

using PaintedIcon::at;
using PaintedIcon::rectAt;

void schoolBuilding(QPainter& painter, const QRectF& box, const QColor& color, bool filled)
{
    QPainterPath roof;
    roof.moveTo(at(box, 2.5, 10));
    roof.lineTo(at(box, 12, 3.5));
    roof.lineTo(at(box, 21.5, 10));
    roof.closeSubpath();
    QPainterPath walls;
    walls.addRect(rectAt(box, 4.5, 10, 19.5, 20.5));
    if (filled) {
        painter.setBrush(color);
        painter.drawPath(roof.united(walls));
        // Door and window are painted over the building, not cut out of it, so they stay white on
        // any background. The painter keeps this brush and the missing pen, so shapes added after
        // them must set their own.
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawRect(rectAt(box, 10.2, 14.5, 13.8, 20.5));
        painter.drawEllipse(at(box, 12, 9.3), 1.5 * box.width() / 24.0, 1.5 * box.width() / 24.0);
    } else {
        painter.drawPath(roof);
        painter.drawPath(walls);
        painter.drawRect(rectAt(box, 10.2, 14.5, 13.8, 20.5));
        painter.drawEllipse(at(box, 12, 9.3), 1.3 * box.width() / 24.0, 1.3 * box.width() / 24.0);
    }
}

void paintIcon(QPainter& painter, const QRectF& box, Kind kind, const QColor& color)
{
    // One grid unit in box coordinates: in a box 48 wide it is 2, and a radius of 2.6 becomes 5.2.
    const qreal unit = box.width() / 24.0;
    painter.setPen(PaintedIcon::linePen(color, 1.9, box));
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case Kind::School:
        schoolBuilding(painter, box, color, true);
        break;
    case Kind::SchoolOutlined:
        schoolBuilding(painter, box, color, false);
        break;
    case Kind::Percent:
        painter.drawLine(at(box, 18.5, 4.5), at(box, 5.5, 19.5));
        painter.drawEllipse(at(box, 7.5, 7.5), 2.6 * unit, 2.6 * unit);
        painter.drawEllipse(at(box, 16.5, 16.5), 2.6 * unit, 2.6 * unit);
        break;
    case Kind::Stream: {
        QPainterPath left;
        left.moveTo(at(box, 12, 6.5));
        left.cubicTo(at(box, 9.5, 5), at(box, 6, 4.8), at(box, 2.5, 5.5));
        left.lineTo(at(box, 2.5, 19));
        left.cubicTo(at(box, 6, 18.3), at(box, 9.5, 18.5), at(box, 12, 20));
        // Mirrors the left half about x = 12, each x becoming 24 - x: 9.5 turns into 14.5 and 2.5
        // into 21.5. A change to one half needs the same change in the other.
        QPainterPath right;
        right.moveTo(at(box, 12, 6.5));
        right.cubicTo(at(box, 14.5, 5), at(box, 18, 4.8), at(box, 21.5, 5.5));
        right.lineTo(at(box, 21.5, 19));
        right.cubicTo(at(box, 18, 18.3), at(box, 14.5, 18.5), at(box, 12, 20));
        painter.drawPath(left);
        painter.drawPath(right);
        painter.drawLine(at(box, 12, 6.5), at(box, 12, 20));
        break;
    }
    case Kind::Degree: {
        QPainterPath board;
        board.moveTo(at(box, 12, 4.5));
        board.lineTo(at(box, 22.5, 9.5));
        board.lineTo(at(box, 12, 14.5));
        board.lineTo(at(box, 1.5, 9.5));
        board.closeSubpath();
        painter.drawPath(board);
        // Left open at the top, where the board covers the gap. At x = 6 the board's lower edge
        // lies at about 11.6, so the sides start just under it at 12.
        QPainterPath cap;
        cap.moveTo(at(box, 6, 12));
        cap.lineTo(at(box, 6, 16.5));
        cap.cubicTo(at(box, 9, 19.5), at(box, 15, 19.5), at(box, 18, 16.5));
        cap.lineTo(at(box, 18, 12));
        painter.drawPath(cap);
        painter.drawLine(at(box, 21, 10.3), at(box, 21, 16));
        break;
    }
    case Kind::University: {
        QPainterPath roof;
        roof.moveTo(at(box, 2.5, 8.5));
        roof.lineTo(at(box, 12, 3.5));
        roof.lineTo(at(box, 21.5, 8.5));
        roof.closeSubpath();
        painter.drawPath(roof);
        for (qreal x : {5.5, 10.0, 14.0, 18.5})
            painter.drawLine(at(box, x, 11), at(box, x, 17.5));
        painter.drawLine(at(box, 3, 20.5), at(box, 21, 20.5));
        break;
    }
    case Kind::College:
        painter.drawRect(rectAt(box, 3.5, 8.5, 20.5, 20.5));
        painter.drawRect(rectAt(box, 8.5, 3.5, 15.5, 8.5));
        painter.drawRect(rectAt(box, 10.3, 15, 13.7, 20.5));
        // Each window is 1.5 wide, so they span 6.3 to 7.8 and 16.2 to 17.7, mirrored about x =
        // 12.
        for (qreal x : {6.3, 16.2})
            painter.drawRect(rectAt(box, x, 11.5, x + 1.5, 13));
        break;
    case Kind::Certificate:
        painter.drawRoundedRect(rectAt(box, 2.5, 4, 21.5, 16.5), 1.6 * unit, 1.6 * unit);
        painter.drawLine(at(box, 6, 8), at(box, 14, 8));
        painter.drawLine(at(box, 6, 11.5), at(box, 11, 11.5));
        painter.drawEllipse(at(box, 16.5, 13.5), 2.7 * unit, 2.7 * unit);
        painter.drawPolyline(QPolygonF{at(box, 15, 16), at(box, 14.5, 21), at(box, 16.5, 19.8), at(box, 18.5, 21),
                                       at(box, 18, 16)});
        break;
    case Kind::Star: {
        QPolygonF star;
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first
        // points straight up, and the sine is subtracted because y grows downwards: i = 0 gives
        // (12, 3.3). The centre sits at 12.8 since the lowest tips reach only about 20.5, which
        // leaves the star nearly centred in height.
        for (int i = 0; i < 10; ++i) {
            const qreal radius = i % 2 == 0 ? 9.5 : 4.2;
            const qreal angle = M_PI / 2 + i * M_PI / 5;
            star << at(box, 12 + radius * std::cos(angle), 12.8 - radius * std::sin(angle));
        }
        painter.drawPolygon(star);
        break;
    }
    }
}

} // namespace

// Kind and colour are captured by value, so the callback does not depend on this call's
// parameters.
QPixmap pixmap(Kind kind, int size, const QColor& color)
{
    return PaintedIcon::render(
        size, 2.0, [kind, color](QPainter& painter, const QRectF& box) { paintIcon(painter, box, kind, color); },
        PaintedIcon::RatioIn::Box);
}

} // namespace EducationIcons
