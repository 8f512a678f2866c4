#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace TestSupport {

// Saves widget as <screenshot dir>/<name>.png so a person can look at it.
// Returns the file path, empty when saving failed.
QString saveScreenshot(QWidget* widget, const QString& name);

// Stands in for a page of another area that a test does not build: a white
// panel with the name as its text and object name.
QWidget* standInPage(const QString& name);

// The visible widgets under root that their parent cuts: reaching past the
// parent's edges (the content of a scroll area excepted, and nothing inside
// a widget already listed), and push buttons narrower than their text. One
// line each: class, object name, text, geometry and the parent's size.
QStringList cutWidgets(QWidget* root);

} // namespace TestSupport
