#pragma once

#include <QColor>
#include <QString>

// Colours the toolkit's own widgets share with the app; the app's Theme
// names them too, so each colour has one name.
namespace Palette {

inline constexpr QColor kSplash{0x1E, 0xB3, 0xBF};            // teal accent: splash, focus rings, sign-in links
inline constexpr QColor kText{0x1B, 0x1F, 0x29};              // main text
inline constexpr QColor kFieldBorder{0xC9, 0xD3, 0xDF};       // input field borders
inline constexpr QColor kTealSelection{0xE3, 0xF6, 0xF7};     // selected teal options
inline constexpr QColor kListHover{0xF1, 0xF4, 0xF9};         // picker items under the pointer
inline constexpr QColor kFieldDisabled{0xF3, 0xF5, 0xF9};     // disabled fields
inline constexpr QColor kFieldDisabledText{0x9A, 0xA3, 0xB2}; // disabled field text
inline constexpr QColor kHint{0x9C, 0xA3, 0xAF};              // hints in empty pickers, idle step titles
inline constexpr QColor kFieldIcon{0x55, 0x5E, 0x6E};         // picker arrows and field icons
inline constexpr QColor kFieldIconDisabled{0xB4, 0xBB, 0xC6}; // the arrow of a disabled picker
inline constexpr QColor kScrim{0, 0, 0, 138}; // the shade behind drawers, side panels, card dialogs

// The backgrounds of the message bar, one per style.
inline constexpr QColor kMessageBar{0xB6, 0xD6, 0xF1};   // information
inline constexpr QColor kGreen{0x4C, 0xAF, 0x50};        // success bars; the green of success marks
inline constexpr QColor kRed{0xF4, 0x43, 0x36};          // failure bars; the red of failure marks
inline constexpr QColor kMessagePlain{0x32, 0x32, 0x32}; // the default bar
inline constexpr QColor kMessageSlate{0x2A, 0x42, 0x55}; // slate

// Corner radii the toolkit's pickers share with the app's boxes.
inline constexpr int kRadiusBox = 10; // framed boxes, tables, form fields and sections
inline constexpr int kRadiusItem = 6; // the items of a picker's list

// The colour as "#rrggbb", for style sheets and rich text.
inline QString css(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

// The colour with its alpha scaled by strength, from 0 (clear) to 1 (as named).
inline QColor faded(QColor color, qreal strength)
{
    color.setAlpha(int(color.alpha() * strength));
    return color;
}

// The colour with its alpha as "rgba(r, g, b, a)", a from 0 to 255, for
// style sheets.
inline QString cssRgba(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace Palette
