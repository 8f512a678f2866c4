/*
 * Turns the show, reparent and resize events of a widget and its window into calls of one width
 * callback, through a single event filter that moves along when the widget changes windows.
 */
#include "ProfileStepper/WindowWidthWatch.h"

#include <QEvent>
#include <QWidget>

WindowWidthWatch::WindowWidthWatch(QWidget* widget, std::function<void(int)> onWidth)
    : QObject(widget), m_widget(widget), m_onWidth(std::move(onWidth))
{
    widget->installEventFilter(this);
}

WindowWidthWatch::~WindowWidthWatch() = default;

bool WindowWidthWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange))
        rewatch();
    else if (watched == m_window && event->type() == QEvent::Resize)
        m_onWidth(m_window->width());
    return QObject::eventFilter(watched, event);
}

void WindowWidthWatch::rewatch()
{
    QWidget* top = m_widget->window();
    if (top == m_widget) // not inside a window yet
        return;
    if (top != m_window) {
        // A window destroyed meanwhile reads as null through the QPointer, so no filter is removed
        // from it.
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = top;
        m_window->installEventFilter(this);
    }
    m_onWidth(m_window->width());
}
