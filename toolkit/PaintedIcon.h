#pragma once

#include <QColor>
#include <QPixmap>

class QPainter;
class QRectF;

// Small line icons drawn with QPainter, so the kit needs no icon font or
// image files for them. Every call draws a fresh pixmap.
namespace PaintedIcon {

enum class Kind
{
    Play,
    Pause,
    Lock,
    Check,
    Cross,
    BarChart,
    Menu,
    ArrowDown,
};

void paint(QPainter& painter, const QRectF& box, Kind kind, const QColor& color);
QPixmap pixmap(Kind kind, int size, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace PaintedIcon
