#pragma once

// Keyboard helpers for the suites that drive app pages by keys: where the
// focus is, whether the focus ring stands around it, and a Tab onto a control.
#include <QApplication>
#include <QtTest>

#include "Kit/FocusRing.h"
#include "State/StateRegistry.h"

namespace FocusKeys {

inline QWidget* focused()
{
    return QApplication::focusWidget();
}

// The control the focus ring stands around, once the ring shows there (on
// the part of it that its keys act on, where it names one).
inline QWidget* ringed()
{
    const FocusRing* focusRing = StateRegistry::instance().focusRing();
    QWidget* target = focusRing ? focusRing->target() : nullptr;
    if (!target)
        return nullptr;
    QWidget* window = target->window();
    const QWidget* ring = window->findChild<QWidget*>(QStringLiteral("focusRing"));
    const QRect part = FocusRing::partOf(target).isEmpty() ? target->rect() : FocusRing::partOf(target);
    const QRect around(target->mapTo(window, part.topLeft()), part.size());
    return ring && ring->isVisible() && ring->geometry().contains(around & window->rect()) ? target : nullptr;
}

// Puts the focus on control as a Tab would, so the ring shows there.
inline bool tabTo(QWidget* control)
{
    control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control, Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Backtab);
    return QTest::qWaitFor([control] { return focused() == control && ringed() == control; });
}

} // namespace FocusKeys
