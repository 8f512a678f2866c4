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

// The app's text styles. A size that plays one part everywhere is named for
// that part; the others are named as steps of the type scale, from caption up
// to display, and the call gives the weight where it is not regular.

// Dates, table cells, legends and the smallest captions.
inline QFont caption(QFont::Weight weight = QFont::Normal)
{
    return poppins(12, weight);
}

inline QFont footnote(QFont::Weight weight = QFont::Normal)
{
    return poppins(13, weight);
}

inline QFont body(QFont::Weight weight = QFont::Normal)
{
    return poppins(14, weight);
}

inline QFont bodyLarge(QFont::Weight weight = QFont::Normal)
{
    return poppins(15, weight);
}

inline QFont lead(QFont::Weight weight = QFont::Normal)
{
    return poppins(16, weight);
}

// The step that bars, dialogs and sections take for their titles.
inline QFont title(QFont::Weight weight = QFont::Normal)
{
    return poppins(18, weight);
}

inline QFont headline(QFont::Weight weight = QFont::Normal)
{
    return poppins(20, weight);
}

// The title at the top of a desktop page.
inline QFont pageTitle()
{
    return poppins(22, QFont::DemiBold);
}

inline QFont display(QFont::Weight weight = QFont::Normal)
{
    return poppins(24, weight);
}

} // namespace AppFont
