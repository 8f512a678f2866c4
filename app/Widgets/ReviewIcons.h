#pragma once

#include <QColor>
#include <QPixmap>

// The painted icons of the solutions review pages.
namespace ReviewIcons {

enum class Kind {
    Bookmark,        // filled
    BookmarkOutline, // outlined
    ArrowLeft,
    ArrowRight,
    Grid,
    Person,
    CheckCircle,
    CancelCircle,
};

QPixmap pixmap(Kind kind, int size, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace ReviewIcons
