#pragma once

#include <QString>

// Text from the service is shown clamped: a title of a megabyte must not
// reach a label or a layout whole. Screens elide or wrap what is left.
namespace ServiceText {

// The text itself up to maxChars characters; a longer one is cut and ends
// with an ellipsis.
QString clamp(const QString& text, int maxChars = 300);

// The text with a line-break opportunity (a zero-width space) after every
// maxWord characters of a word, so a wrapped label breaks a word too long
// for a line instead of growing to its width.
QString breakLongWords(const QString& text, int maxWord = 24);

} // namespace ServiceText
