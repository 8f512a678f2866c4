#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The line icons of the instruction and exam screens, painted on the kit's
// 24 x 24 grid.
namespace ExamIcons {

enum class Kind {
    Close,
    Minimise,
    Calculator,
    Keyboard,
    Document,
    PauseCircle,
    CheckCircle,
    Save,
    BackArrow,
    DropDown,
    WifiOff,
};

QPixmap pixmap(Kind kind, int size, const QColor& color, qreal ratio = 2.0);
QIcon icon(Kind kind, int size, const QColor& color);

} // namespace ExamIcons
