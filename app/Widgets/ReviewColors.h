#pragma once

#include <QColor>

#include "Kit/Theme.h"

// The colours of the solutions review pages.
namespace ReviewColors {

inline const QColor kOrange = Theme::kAccentDeep;
inline const QColor kPurple = Theme::kViolet;
inline const QColor kGreen = Theme::kRightGreen;
inline const QColor kRed = Theme::kDanger;
inline const QColor kBlueGrey = Theme::kBlueGrey; // the option icon and an untouched option
inline const QColor kFaint = Theme::kShade31;     // black at 12 %
inline const QColor kGrey = Theme::kGrey;
inline const QColor kYouTint = Theme::kYouTint; // light blue of the "You" column
inline const QColor kPage = Theme::kPageBackgroundCool;

} // namespace ReviewColors
