#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace ScrollPage {

// A scroll area for a page or panel that scrolls up and down: no frame, the
// content as wide as the area, no horizontal scroll bar, and styleSheet when
// one is given.
QScrollArea* make(QWidget* parent = nullptr, const QString& styleSheet = {});

} // namespace ScrollPage
