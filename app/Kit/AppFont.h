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

// The app's text styles. A size that plays one part everywhere is named for
// that part; the others are named as steps of the type scale, from caption up
// to display, and the call gives the weight where it is not regular.

// The steps of the type scale in pixels, for style sheets that set a size.
inline constexpr int kCaptionPx = 12;
inline constexpr int kFootnotePx = 13;
inline constexpr int kBodyPx = 14;
inline constexpr int kBodyLargePx = 15;
inline constexpr int kLeadPx = 16;
inline constexpr int kTitlePx = 18;
inline constexpr int kHeadlinePx = 20;
inline constexpr int kPageTitlePx = 22;
inline constexpr int kDisplayPx = 24;

// Dates, table cells, legends and the smallest captions.
inline QFont caption(QFont::Weight weight = QFont::Normal)
{
    return poppins(kCaptionPx, weight);
}

inline QFont footnote(QFont::Weight weight = QFont::Normal)
{
    return poppins(kFootnotePx, weight);
}

inline QFont body(QFont::Weight weight = QFont::Normal)
{
    return poppins(kBodyPx, weight);
}

inline QFont bodyLarge(QFont::Weight weight = QFont::Normal)
{
    return poppins(kBodyLargePx, weight);
}

inline QFont lead(QFont::Weight weight = QFont::Normal)
{
    return poppins(kLeadPx, weight);
}

// The step that bars, dialogs and sections take for their titles.
inline QFont title(QFont::Weight weight = QFont::Normal)
{
    return poppins(kTitlePx, weight);
}

inline QFont headline(QFont::Weight weight = QFont::Normal)
{
    return poppins(kHeadlinePx, weight);
}

// The title at the top of a desktop page.
inline QFont pageTitle()
{
    return poppins(kPageTitlePx, QFont::DemiBold);
}

inline QFont display(QFont::Weight weight = QFont::Normal)
{
    return poppins(kDisplayPx, weight);
}

} // namespace AppFont
