#pragma once

#include <QColor>
#include <QPen>
#include <QPixmap>
#include <QRectF>

#include <functional>

class QPainter;

// Small line icons drawn with QPainter, so the kit needs no icon font or
// image files for them. Every call draws a fresh pixmap.
//
// The grid helpers and render() below are shared by every set of painted
// icons in the application: each set keeps its own kinds and drawings.
namespace PaintedIcon {

enum class Kind {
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

// Icons are drawn on a 24 x 24 grid: a grid point, or the rectangle between
// two grid points, scaled into the box.
QPointF at(const QRectF& box, qreal x, qreal y);
QRectF rectAt(const QRectF& box, qreal x1, qreal y1, qreal x2, qreal y2);

// Scales and moves the painter so that the box spans the 24 x 24 grid, for
// drawings given in grid units directly.
void scaleToGrid(QPainter& painter, const QRectF& box);

// A solid pen with round caps and joins, `width` in grid units. With the
// default box the width stays as given (for a painter scaled to the grid).
QPen linePen(const QColor& color, qreal width, const QRectF& box = QRectF(0, 0, 24, 24));

// Where a pixmap's device pixel ratio is applied while drawing: by the
// painter, with the box in logical units; or in the box, which then spans the
// device pixels of an unscaled painter.
enum class RatioIn {
    Painter,
    Box,
};

// A transparent square pixmap of `size` logical pixels at the given ratio,
// drawn by `paint` into the box with antialiasing on.
QPixmap render(int size, qreal ratio, const std::function<void(QPainter&, const QRectF&)>& paint,
               RatioIn ratioIn = RatioIn::Painter);

} // namespace PaintedIcon
