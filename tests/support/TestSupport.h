#pragma once

#include <QString>

class QWidget;

namespace TestSupport {

// Saves widget as <screenshot dir>/<name>.png so a person can look at it.
// Returns the file path, empty when saving failed.
QString saveScreenshot(QWidget* widget, const QString& name);

} // namespace TestSupport
