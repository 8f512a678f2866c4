#include "HeapRelease.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "LargePages.h"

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

// The thread that makes the blocks of long lists (inOneHeap). It starts at
// the first request and stays to the end, so its allocations all come from
// the one heap of the allocator it was given then.
class BlockMaker final
{
public:
    ~BlockMaker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void make(std::size_t bytes, const std::function<void()>& make)
    {
        const std::lock_guard turn(m_turn);
        m_largest = std::max(m_largest, bytes);
        run(make);
    }

    // Hands back the free space of the heap the blocks come from, which the
    // allocator's trim leaves where it lies at the end of a heap. A list is
    // let go once the next has been read (a page showing it holds it
    // meanwhile), so the heap holds two lists at most: the free space is
    // taken as two blocks of the largest list made, in the heap or above it,
    // their pages are handed back, and the blocks are let go again.
    void handBack()
    {
        const std::lock_guard turn(m_turn);
        if (!m_thread.joinable() || m_largest == 0)
            return;
        const std::size_t bytes = m_largest;
        run([bytes] {
            void* spare[2] = {std::malloc(bytes), std::malloc(bytes)};
            for (void* block : spare)
                dropPages(block, bytes);
            for (void* block : spare)
                std::free(block);
        });
    }

private:
    // Gives the system back the whole pages of a block the caller owns; they
    // read as zeros if touched again.
    static void dropPages(void* block, std::size_t bytes)
    {
#if defined(__GLIBC__)
        LargePages::adviseWholePages(block, bytes, MADV_DONTNEED);
#else
        (void)block;
        (void)bytes;
#endif
    }

    // Runs work on the thread, one request at a time (the caller holds m_turn).
    void run(const std::function<void()>& work)
    {
        std::unique_lock lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { serve(); });
        m_work = &work;
        m_error = nullptr;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_work; });
        if (m_error)
            std::rethrow_exception(std::exchange(m_error, nullptr));
    }

    void serve()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_changed.wait(lock, [this] { return m_work || m_stopping; });
            if (!m_work)
                return;
            try {
                (*m_work)();
            } catch (...) {
                m_error = std::current_exception();
            }
            m_work = nullptr;
            m_changed.notify_all();
        }
    }

    std::mutex m_turn;
    std::size_t m_largest = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()>* m_work = nullptr;
    std::exception_ptr m_error;
    bool m_stopping = false;
    std::thread m_thread;
};

BlockMaker& blockMaker()
{
    static BlockMaker maker;
    return maker;
}

} // namespace

void now()
{
#if defined(__GLIBC__)
    malloc_trim(0);
    blockMaker().handBack();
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

// Why the blocks of long lists are made on one thread. A long list is read
// on pool workers and let go on the UI thread, when the next list replaces it
// or its page goes. Once the allocator has handed back a block of that size
// that it had mapped on its own, it raises its mapping threshold to that size
// and lets a heap keep twice as much free at its end; the next blocks of a
// list then come from the heap of the thread that makes them. Freed on the UI
// thread, such a block goes back to the free end of that heap, which
// malloc_trim() does not hand back for any heap but the main one. Pool threads
// come and go, and each takes a heap as it starts, so every heap a reading
// passed through kept a list's worth: visits to the catalogue of 20,000 tests
// left about 6 MB more each time the reading met a heap not used before.
// Made on one thread that stays, every such block comes from the same heap:
// the next block takes the space the last one left, and now() hands back
// what that heap holds free (BlockMaker::handBack), as malloc_trim() does
// for the others. Fixing the allocator's thresholds instead would also put
// the many blocks of a reading below a list's size on fresh memory, and
// slowed the large readings.
void inOneHeap(std::size_t bytes, const std::function<void()>& make)
{
    blockMaker().make(bytes, make);
}

} // namespace HeapRelease
