#include "HeapRelease.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThreadPool>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapRelease {

namespace {

std::atomic_bool g_pending{false};

// Starts the trim on a worker when its event comes up.
class Starter final : public QObject
{
public:
    using QObject::QObject;

    static QEvent::Type eventType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != eventType())
            return QObject::event(event);
        QThreadPool::globalInstance()->start([] {
            g_pending = false;
            now();
        });
        return true;
    }
};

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
    static QPointer<Starter> starter;
    if (!starter) {
        starter = new Starter;
        starter->moveToThread(app->thread());
        starter->setParent(app);
    }
    // Behind what is posted already, and at the low priority of a window's
    // repaint: a page built with the request is laid out and painted first.
    // While the trim runs, the allocator holds up the UI thread's own
    // allocations, so it must not overlap the paint. The trim itself runs
    // off the UI thread.
    QCoreApplication::postEvent(starter, new QEvent(Starter::eventType()), Qt::LowEventPriority);
}

} // namespace HeapRelease
