#include "HeapRelease.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapRelease {

namespace {

// How long the UI thread must go without another request, and the workers
// without work, before the trim starts: enough for a page to make the rows
// below its view.
constexpr int kSettleMs = 300;

// Starts the trim on a worker once the window has settled.
class Starter final : public QObject
{
public:
    explicit Starter(QObject* parent = nullptr) : QObject(parent), m_settled(new QTimer(this))
    {
        m_settled->setSingleShot(true);
        m_settled->setInterval(kSettleMs);
        connect(m_settled, &QTimer::timeout, this, [this] {
            // A reply still being read or dropped on a worker is no settled
            // window: the trim would hold up its allocations, and the UI
            // thread's once it hands the result over.
            QThreadPool* pool = QThreadPool::globalInstance();
            if (pool->activeThreadCount() > 0) {
                m_settled->start();
                return;
            }
            pool->start([] { now(); });
        });
    }

    static QEvent::Type eventType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    // Whether a trim waits for the window to settle; it no longer does.
    bool takeWaiting()
    {
        const bool waiting = m_settled->isActive();
        m_settled->stop();
        return waiting;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != eventType())
            return QObject::event(event);
        // Each request puts the trim off again.
        m_settled->start();
        return true;
    }

private:
    QTimer* m_settled;
};

QPointer<Starter>& starter()
{
    static QPointer<Starter> made;
    return made;
}

} // namespace

void install()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void now()
{
#if defined(__GLIBC__)
    // All the free memory, the top of the heap's too: free memory kept at the
    // top for the next long reply would stay resident once a reply wrote it,
    // and the process would grow by it over its first visits to long lists.
    malloc_trim(0);
#endif
}

void soon()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QPointer<Starter>& made = starter();
    if (!made) {
        made = new Starter;
        made->moveToThread(app->thread());
        made->setParent(app);
    }
    // Behind what is posted already, and at the low priority of a window's
    // repaint: a page built with the request is laid out and painted first.
    QCoreApplication::postEvent(made, new QEvent(Starter::eventType()), Qt::LowEventPriority);
}

void settle()
{
    Starter* made = starter();
    if (!made)
        return;
    QCoreApplication::sendPostedEvents(made, Starter::eventType());
    if (made->takeWaiting())
        now();
}

} // namespace HeapRelease
