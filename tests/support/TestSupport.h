#pragma once

#include <QList>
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
// Labels count as cut when their text does not fit them (a line wider than
// the label, a word wider than a wrapping label, or wrapped lines taller than
// it), and so does the content of a scroll area wider than its viewport
// when the area does not scroll sideways.
QStringList cutWidgets(QWidget* root);

// The controls under root that Tab reaches, in the order it reaches them:
// focus goes to the first control of root's focus chain, then Tab is pressed
// until focus comes back to a control already reached (or stays put).
// Controls outside root that Tab passes on the way are left out.
QList<QWidget*> tabWalk(QWidget* root);

// The steps of walk that go against the order a reader takes (left to right
// along a row, rows top to bottom): a step to a control wholly above the last
// one in the same column, or wholly to its left in the same row. One line each.
QStringList tabOrderBreaks(QWidget* root, const QList<QWidget*>& walk);

} // namespace TestSupport
