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

// The colour as "#rrggbb", for style sheets and rich text.
inline QString css(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

} // namespace Palette
