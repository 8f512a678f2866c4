#pragma once

#include <QString>

class QWidget;

namespace TestSupport {

// Saves widget as <screenshot dir>/<name>.png so a person can look at it.
// Returns the file path, empty when saving failed.
QString saveScreenshot(QWidget* widget, const QString& name);

// Stands in for a page of another area that a test does not build: a white
// panel with the name as its text and object name.
QWidget* standInPage(const QString& name);

} // namespace TestSupport
