/*
 * Tries three sources in turn and returns the first hit, or nullptr when none of them yields a
 * window.
 */
#include "ExamWindow.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include "engine_app.h"

QWidget* examHostWindow()
{
    if (QWidget* root = engine::rootWidget())
        return root;
    if (QWidget* window = QApplication::activeWindow()) {
        if (!qobject_cast<QDialog*>(window))
            return window;
        // An active dialog with a parent yields the window its parent sits in; one without falls
        // through to the search below.
        if (window->parentWidget())
            return window->parentWidget()->window();
    }
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
        if (top->isVisible() && !qobject_cast<QDialog*>(top) && !top->parentWidget())
            return top;
    }
    return nullptr;
}
