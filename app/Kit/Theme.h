#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The app's colours and fonts.
namespace Theme {

inline const QColor kPrimary{0x23, 0x36, 0x68};    // 0xFF233668
inline const QColor kSplash{0x1E, 0xB3, 0xBF};     // 0xFF1EB3BF
inline const QColor kMessageBar{0xB6, 0xD6, 0xF1}; // 0xFFB6D6F1

// Indigo palette with the primary colour, on the root widget.
void apply(QWidget* root);

// Style-sheet rule for a scroll area's background: the area, its viewport and
// the widget it scrolls, but not its scroll bars, which keep their own look.
QString scrollAreaBackground(const QString& color);

// Style-sheet rules for a thin horizontal scroll bar without arrows, in the
// given handle colour, for strips of cards, chips or tabs that scroll
// sideways: the bar takes little of the strip's height. `margin` insets the
// bar's track at both ends.
QString thinHorizontalScrollBar(const QColor& handle, int height = 6, int margin = 0);

} // namespace Theme
