#pragma once

#include <QString>

// Text from the service is shown clamped: a title of a megabyte must not
// reach a label or a layout whole. Screens elide or wrap what is left.
namespace ServiceText {

// The text itself up to maxChars characters; a longer one is cut and ends
// with an ellipsis.
QString clamp(const QString& text, int maxChars = 300);

} // namespace ServiceText
