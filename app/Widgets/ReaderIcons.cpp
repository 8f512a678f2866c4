/*
 * Paints small line icons and hands them out as QIcon, with the application-wide pixmap cache as
 * its only state. A request first looks in that cache; on a miss PaintedIcon::render calls back
 * with a painter, which is scaled to the grid before draw() strokes the shape. The finished pixmap
 * is stored under its kind, size and colour.
 */
#include "ReaderIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include "PaintedIcon.h"

namespace ReaderIcons {

namespace {

void draw(QPainter& painter, Kind kind, const QColor& color)
{
    painter.setPen(PaintedIcon::linePen(color, 2.2));
    painter.setBrush(Qt::NoBrush);
    // No default: a Kind added without a case here paints nothing, and icon() would cache the
    // blank picture like any other.
    switch (kind) {
    case Kind::Back:
        painter.drawLine(QPointF(19, 12), QPointF(5, 12));
        painter.drawPolyline(QPolygonF({QPointF(11, 5), QPointF(4, 12), QPointF(11, 19)}));
        break;
    case Kind::Forward:
        painter.drawLine(QPointF(5, 12), QPointF(19, 12));
        painter.drawPolyline(QPolygonF({QPointF(13, 5), QPointF(20, 12), QPointF(13, 19)}));
        break;
    case Kind::Search:
        painter.drawEllipse(QPointF(10.5, 10.5), 6, 6);
        painter.drawLine(QPointF(15, 15), QPointF(20, 20));
        break;
    case Kind::Close:
        painter.drawLine(QPointF(6, 6), QPointF(18, 18));
        painter.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case Kind::Up:
        painter.drawLine(QPointF(12, 19), QPointF(12, 5));
        painter.drawPolyline(QPolygonF({QPointF(6, 11), QPointF(12, 5), QPointF(18, 11)}));
        break;
    case Kind::Down:
        painter.drawLine(QPointF(12, 5), QPointF(12, 19));
        painter.drawPolyline(QPolygonF({QPointF(6, 13), QPointF(12, 19), QPointF(18, 13)}));
        break;
    case Kind::Download:
        painter.drawLine(QPointF(12, 4), QPointF(12, 15));
        painter.drawPolyline(QPolygonF({QPointF(7, 10), QPointF(12, 15), QPointF(17, 10)}));
        painter.drawPolyline(QPolygonF({QPointF(5, 16), QPointF(5, 20), QPointF(19, 20), QPointF(19, 16)}));
        break;
    }
}

} // namespace

QIcon icon(Kind kind, int size, const QColor& color)
{
    // A list of cards asks for the same few icons once a card: each is drawn once.
    const QString key = QStringLiteral("readerIcon/%1/%2/%3").arg(int(kind)).arg(size).arg(color.rgba());
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        // The scale 2.0 is the same for each icon and so is not in the key; if it became a
        // parameter, the key would need it too.
        drawn = PaintedIcon::render(size, 2.0, [kind, color](QPainter& painter, const QRectF& box) {
            PaintedIcon::scaleToGrid(painter, box);
            draw(painter, kind, color);
        });
        QPixmapCache::insert(key, drawn);
    }
    return QIcon(drawn);
}

} // namespace ReaderIcons
