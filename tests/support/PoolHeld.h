#pragma once

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <functional>

// Runs read on a thread of its own while every thread of the global pool is
// held busy, then lets the pool go: whether read ended with no pool thread
// to help it (within 20 s). A reading that hands work to the pool must take
// back what no thread picked up, not wait for it.
inline bool readsWithThePoolHeld(const std::function<void()>& read)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore held;
    QSemaphore release;
    for (int i = 0; i < pool->maxThreadCount(); ++i) {
        pool->start([&held, &release] {
            held.release();
            release.acquire();
        });
    }
    if (!held.tryAcquire(pool->maxThreadCount(), 10000)) {
        release.release(pool->maxThreadCount());
        pool->waitForDone();
        return false;
    }
    QThread* reading = QThread::create(read);
    reading->start();
    const bool readAlone = reading->wait(QDeadlineTimer(20000));
    release.release(pool->maxThreadCount());
    reading->wait();
    delete reading;
    pool->waitForDone();
    return readAlone;
}
