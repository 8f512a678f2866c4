#include "OverlayFocus.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool within(const QWidget* overlay, const QWidget* widget)
{
    return widget && (widget == overlay || overlay->isAncestorOf(widget));
}

// The test Tab itself makes of a control.
bool takesTab(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isVisible() && widget->isEnabled() &&
           !widget->focusProxy();
}

// A page that took the focus only so that its keys reach it: the controls
// inside it are where Tab goes.
bool holdsControls(const QWidget* widget)
{
    if (qobject_cast<const QAbstractScrollArea*>(widget))
        return false;
    const QList<QWidget*> inside = widget->findChildren<QWidget*>();
    return std::any_of(inside.cbegin(), inside.cend(), [](const QWidget* child) { return takesTab(child); });
}

class DialogFocus final : public QObject
{
public:
    explicit DialogFocus(QWidget* dialog) : QObject(dialog), m_dialog(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The dialog's own show and hide, not the window system's (minimising).
        if (watched == m_dialog && !event->spontaneous()) {
            if (event->type() == QEvent::Show)
                m_focus.remember(m_dialog);
            else if (event->type() == QEvent::Hide)
                m_focus.giveBack(m_dialog);
        }
        return false;
    }

private:
    QWidget* m_dialog;
    OverlayFocus m_focus;
};

} // namespace

void OverlayFocus::follow(QWidget* dialog)
{
    new DialogFocus(dialog);
}

void OverlayFocus::remember(const QWidget* overlay)
{
    QWidget* under = overlay->parentWidget() ? overlay->parentWidget()->window() : nullptr;
    QWidget* focus = QApplication::focusWidget();
    if (!focus && under)
        focus = under->focusWidget();
    m_opener = within(overlay, focus) ? nullptr : focus;
    m_window = under;
}

void OverlayFocus::giveBack(const QWidget* overlay)
{
    QWidget* opener = m_opener;
    if (opener && (within(overlay, opener) || !opener->isVisible() || !opener->isEnabled()))
        opener = nullptr;
    QWidget* window = opener ? opener->window() : m_window.data();
    m_opener = nullptr;
    if (!window || !window->isVisible())
        return;
    // A dialog opened over that window in the meantime keeps the focus; it
    // gives it back in its turn.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != overlay->window() && modal != window && modal->isVisible())
        return;
    // Into a window that is not active yet this only marks the control: it
    // takes the focus as the window becomes active.
    if (opener) {
        opener->setFocus(Qt::ActiveWindowFocusReason);
        // Such a page is no control to come back to: its first control is,
        // and the focus ring shows there.
        if (holdsControls(opener))
            cycle(opener, true);
    }
    // Only a closing window that was the app's active one hands the
    // activation on: another of the app's windows keeps it.
    const QWidget* active = QApplication::activeWindow();
    if (!window->isActiveWindow() && (!active || active == overlay->window()))
        window->activateWindow();
}

bool OverlayFocus::cycle(QWidget* overlay, bool next)
{
    QWidget* start = QApplication::focusWidget();
    if (!within(overlay, start))
        start = overlay;
    // The window's focus chain is a ring: past the overlay's last control it
    // comes round to its first.
    for (QWidget* widget = start;;) {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (!widget || widget == start)
            return false;
        if (widget != overlay && within(overlay, widget) && takesTab(widget)) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}
