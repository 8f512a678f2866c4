#pragma once

#include <QColor>
#include <QIcon>

// The line icons of the reading pages (documents and downloads).
namespace ReaderIcons {

enum class Kind {
    Back,
    Search,
    Close,
    Up,
    Down,
    Download,
    Forward,
};

QIcon icon(Kind kind, int size, const QColor& color);

} // namespace ReaderIcons
