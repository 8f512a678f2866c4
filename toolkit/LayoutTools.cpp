/*
 * Empties a layout recursively, front item first, and leaves the layout passed in alive for reuse.
 */
#include "LayoutTools.h"

#include <QLayout>
#include <QWidget>

namespace LayoutTools {

void clear(QLayout* layout, Removal removal)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* nested = item->layout())
            clear(nested, removal);
        if (QWidget* widget = item->widget()) {
            if (removal == Removal::Now) {
                delete widget;
            } else {
                // Already out of the layout, the widget would otherwise stay on screen until its
                // deferred deletion.
                widget->hide();
                if (removal == Removal::LaterDetached)
                    widget->setParent(nullptr);
                widget->deleteLater();
            }
        }
        // A nested layout is its own item, so this deletes it too, once emptied.
        delete item;
    }
}

} // namespace LayoutTools
