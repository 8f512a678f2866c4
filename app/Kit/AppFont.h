#pragma once

#include <QFont>

// The app's font families by name. Poppins ships with the app and stands in
// for a family that is not installed, so no text falls back to a system font.
namespace AppFont {

inline const QString kBundledFamily = QStringLiteral("Poppins");

inline QFont make(const QString& family, int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies(family == kBundledFamily ? QStringList{family} : QStringList{family, kBundledFamily});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

inline QFont poppins(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    return make(kBundledFamily, pixelSize, weight);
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
