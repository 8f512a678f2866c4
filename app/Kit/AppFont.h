#pragma once

#include <QFont>

// The app's font families by name; Qt falls back to the system font when a
// family is not installed.
namespace AppFont {

inline QFont make(const QString& family, int pixelSize, QFont::Weight weight)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

inline QFont poppins(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    return make(QStringLiteral("Poppins"), pixelSize, weight);
}

inline QFont sarabun(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    return make(QStringLiteral("Sarabun"), pixelSize, weight);
}

inline QFont inter(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    return make(QStringLiteral("Inter"), pixelSize, weight);
}

} // namespace AppFont
