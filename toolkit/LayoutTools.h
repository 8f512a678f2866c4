#pragma once

class QLayout;

namespace LayoutTools {

// How the widgets of a cleared layout go.
enum class Removal {
    Now,           // deleted at once
    Later,         // hidden, deleted once control is back in the event loop (one may be running a slot)
    LaterDetached, // the same, taken off their parent first, so a lookup of children no longer finds them
};

// Takes every item out of layout and deletes it with its widget; a nested
// layout is emptied the same way first.
void clear(QLayout* layout, Removal removal = Removal::Now);

} // namespace LayoutTools
