#include "PickerWheelGuard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

PickerWheelGuard::PickerWheelGuard(QObject* parent) : QObject(parent) {}

PickerWheelGuard::~PickerWheelGuard() = default;

void PickerWheelGuard::install()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<PickerWheelGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new PickerWheelGuard(app));
}

bool PickerWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    const auto* picker = qobject_cast<QComboBox*>(watched);
    if (!picker || (picker->view() && picker->view()->isVisible()))
        return false;
    // The picker never sees the wheel. The event stays unaccepted, so the
    // application hands it on to the picker's parents: the page scrolls.
    event->ignore();
    return true;
}
