#pragma once

#include <QMetaObject>
#include <QWidget>

#include <functional>

// For a page that shows what a state object keeps between visits, and is
// made again at each visit: when it opens while the last load of what it
// shows had failed (and none is under way), it asks again instead of showing
// that failure from memory. The check runs once the opening has started its
// own loads, so a visit that loads anyway asks only once.
namespace ReloadWhenOpened {

inline void watch(QWidget* page, std::function<bool()> failedAndIdle, std::function<void()> reload)
{
    QMetaObject::invokeMethod(
        page,
        [failedAndIdle = std::move(failedAndIdle), reload = std::move(reload)] {
            if (failedAndIdle())
                reload();
        },
        Qt::QueuedConnection);
}

} // namespace ReloadWhenOpened
