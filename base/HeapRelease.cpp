#include "HeapRelease.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapRelease {

namespace {

std::atomic_bool g_pending{false};

} // namespace

void now()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void soon()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_pending.exchange(true))
        return;
    // Queued behind what is posted already; the trim itself runs off the UI
    // thread, so a page being built is not held up by it.
    QMetaObject::invokeMethod(
        app,
        [] {
            QThreadPool::globalInstance()->start([] {
                g_pending = false;
                now();
            });
        },
        Qt::QueuedConnection);
}

} // namespace HeapRelease
