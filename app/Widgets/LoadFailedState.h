#pragma once

#include <QString>

#include <functional>

class QWidget;

// What a section shows when its load got no usable reply: the text in red
// and a "Retry" button that loads again. The empty state stays for replies
// that are really empty.
namespace LoadFailedState {

QWidget* make(const QString& text, std::function<void()> retry);

} // namespace LoadFailedState
