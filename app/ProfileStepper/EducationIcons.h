#pragma once

#include <QColor>
#include <QPixmap>

// The line icons in front of the Educational step's inputs, drawn on a
// 24-unit grid at twice the size for sharp scaling.
namespace EducationIcons {

enum class Kind {
    School,         // a filled school building
    SchoolOutlined, // the same building in outline
    Percent,
    Stream,     // an open book
    Degree,     // a graduation cap
    University, // a columned hall
    College,    // a small campus block
    Certificate,
    Star,
};

QPixmap pixmap(Kind kind, int size, const QColor& color);

} // namespace EducationIcons
