/*
 * Paints the review pages' icons as pixmaps for a given size, colour and device pixel ratio.
 * pixmap() asks the application-wide cache first and on a miss lets paintIcon() draw with a
 * painter that has been scaled to the grid. Each kind sets the pen it needs, as some shapes are
 * stroked and others filled.
 */
#include "ReviewIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include "PaintedIcon.h"

namespace ReviewIcons {

namespace {

void paintIcon(QPainter& p, Kind kind, const QColor& color)
{
    // Drawn on the 24 x 24 grid.
    const QPen pen = PaintedIcon::linePen(color, 2.0);
    switch (kind) {
    case Kind::Bookmark:
    case Kind::BookmarkOutline: {
        QPainterPath path;
        path.moveTo(6, 3);
        path.lineTo(18, 3);
        path.lineTo(18, 21);
        path.lineTo(12, 16.5);
        path.lineTo(6, 21);
        path.closeSubpath();
        p.setPen(pen);
        p.setBrush(kind == Kind::Bookmark ? QBrush(color) : QBrush(Qt::NoBrush));
        p.drawPath(path);
        break;
    }
    case Kind::ArrowLeft:
    case Kind::ArrowRight: {
        p.setPen(pen);
        const bool left = kind == Kind::ArrowLeft;
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        const qreal tip = left ? 4 : 20;
        // The head reaches 7 units back (4 to 11, or 20 to 13) and 7 up and down (12 to 5 and to
        // 19), so it opens at 45 degrees to the shaft either way.
        const qreal back = left ? 11 : 13;
        p.drawLine(QPointF(tip, 12), QPointF(back, 5));
        p.drawLine(QPointF(tip, 12), QPointF(back, 19));
        break;
    }
    case Kind::Grid:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (int row = 0; row < 2; ++row) {
            // Squares of 8 at 3 and 13 cover 3 to 11 and 13 to 21, leaving 2 between them and 3 at
            // the edges.
            for (int column = 0; column < 2; ++column)
                p.drawRoundedRect(QRectF(3 + column * 10, 3 + row * 10, 8, 8), 1.5, 1.5);
        }
        break;
    case Kind::Person:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 8), 4, 4);
        // Angles count in sixteenths of a degree, so this is the upper half of the ellipse: the
        // shoulders run from y 13 to 21 and the lower half is not drawn.
        p.drawChord(QRectF(4, 13, 16, 16), 0, 180 * 16);
        break;
    case Kind::CheckCircle:
    case Kind::CancelCircle: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(2, 2, 20, 20));
        QPen mark = PaintedIcon::linePen(Qt::white, 2.4);
        p.setPen(mark);
        if (kind == Kind::CheckCircle) {
            p.drawLine(QPointF(7.5, 12.5), QPointF(10.5, 15.5));
            p.drawLine(QPointF(10.5, 15.5), QPointF(16.5, 8.5));
        } else {
            p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
            p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
        }
        break;
    }
    }
}

} // namespace

// The ratio is part of the key because a picture drawn for ratio 1 has too few pixels for a screen
// of ratio 2.
QPixmap pixmap(Kind kind, int size, const QColor& color, qreal devicePixelRatio)
{
    // Every row of a question table asks for the same few icons: each is drawn once.
    const QString key =
        QStringLiteral("reviewIcon/%1/%2/%3/%4").arg(int(kind)).arg(size).arg(color.rgba()).arg(devicePixelRatio);
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = PaintedIcon::render(size, devicePixelRatio, [kind, color](QPainter& painter, const QRectF& box) {
            PaintedIcon::scaleToGrid(painter, box);
            paintIcon(painter, kind, color);
        });
        QPixmapCache::insert(key, drawn);
    }
    return drawn;
}

} // namespace ReviewIcons
