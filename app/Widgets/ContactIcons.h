#pragma once

#include <QColor>
#include <QPixmap>

class QPainter;
class QRectF;

// The line icons of the contact page and the notification list, drawn with
// QPainter on a 24-unit grid: no icon font, no image files.
namespace ContactIcons {

enum class Kind {
    Back,
    LocationPin,
    Mail,
    Phone,
    Facebook, // a filled disc in the colour with a white "f"
    BellOutline,
    BellFilled,
    Calendar,
};

void paint(QPainter& painter, const QRectF& box, Kind kind, const QColor& color);
QPixmap pixmap(Kind kind, int size, const QColor& color, qreal devicePixelRatio = 2.0);

} // namespace ContactIcons
