#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace TestSupport {

// Saves widget as <screenshot dir>/<name>.png so a person can look at it.
// Returns the file path, empty when saving failed.
QString saveScreenshot(QWidget* widget, const QString& name);

// Registers the fonts the bundle ships (the assets folder of
// VANTREL_ASSETS_DIR), as the engine does, so text is measured in the font the
// student sees. Returns the font files that could not be registered.
QStringList loadAppFonts();

// Stands in for a page of another area that a test does not build: a white
// panel with the name as its text and object name.
QWidget* standInPage(const QString& name);

// The visible widgets under root that their parent cuts: reaching past the
// parent's edges (the content of a scroll area excepted, and nothing inside
// a widget already listed), and push buttons narrower than their text. One
// line each: class, object name, text, geometry and the parent's size.
// Labels count as cut when their text does not fit them (a line wider than
// the label, a word wider than a wrapping label, or wrapped lines taller than
// it), and so does the content of a scroll area wider than its viewport
// when the area does not scroll sideways.
QStringList cutWidgets(QWidget* root);

// Walks Tab through root and lists the steps that go against the order a
// reader takes (left to right along a row, rows top to bottom): a step to a
// control wholly above the last one in the same column, or wholly to its left
// in the same row, both measured once the focus has moved. Focus goes to the
// first control of root's focus chain, then Tab is pressed until it comes
// back to a control already reached (or stays put); controls outside root
// that Tab passes on the way are left out. walked, when given, receives the
// controls reached, in order. One line for each step out of order.
QStringList tabOrderBreaks(QWidget* root, QList<QWidget*>* walked = nullptr);
// The controls of a walk, one line each, for a failure message.
QString describeWalk(const QList<QWidget*>& walk);

} // namespace TestSupport
