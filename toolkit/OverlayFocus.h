#pragma once

#include <QPointer>

class QWidget;

// What every overlay (a dialog, the drawer, a side panel) does with the
// keyboard focus: it remembers the control that had it when it opened and
// gives it back when it closes, so a keyboard student carries on where they
// were; while it is open, Tab stays inside it.
class OverlayFocus final
{
public:
    // Takes note of the control in focus now, unless it lies in overlay.
    void remember(const QWidget* overlay);
    // Gives the focus back to that control when it can still take it, and
    // activates its window (a closing dialog leaves none active on some
    // systems, and then no key reaches the app). Otherwise only the window
    // under overlay is activated.
    void giveBack(const QWidget* overlay);
    QWidget* opener() const { return m_opener; }

    // For a dialog window: remembers as it is shown and gives back as it is
    // hidden, for as long as the dialog lives.
    static void follow(QWidget* dialog);

    // Moves the focus to the next (or previous) control of overlay that Tab
    // reaches, from the last one back to the first; false when it has none.
    // For overlays that are children of the window they cover: a dialog
    // window keeps Tab to itself anyway.
    static bool cycle(QWidget* overlay, bool next);

private:
    QPointer<QWidget> m_opener;
    QPointer<QWidget> m_window;
};
