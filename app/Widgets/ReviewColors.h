#pragma once

#include <QColor>

// The colours of the solutions review pages.
namespace ReviewColors {

inline const QColor kOrange{0xEB, 0x79, 0x03};
inline const QColor kPurple{0x53, 0x40, 0xB0};
inline const QColor kGreen{0x20, 0x9E, 0x00};
inline const QColor kRed{0xE5, 0x39, 0x35};
inline const QColor kBlueGrey{0xB0, 0xBE, 0xC5}; // the option icon and an untouched option
inline const QColor kFaint{0, 0, 0, 31};         // black at 12 %
inline const QColor kGrey{0x9E, 0x9E, 0x9E};
inline const QColor kYouTint{0xE3, 0xF2, 0xFD}; // light blue of the "You" column
inline const QColor kPage{0xF5, 0xF6, 0xFA};

} // namespace ReviewColors
