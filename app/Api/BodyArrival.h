#pragma once

#include <QByteArray>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

namespace Api {

// The body of a large reply as it comes in, for a reading that goes over its
// first bytes while the rest is still on its way. The body is read into one
// block reserved for its whole length, which never moves: block() sees all
// of it, but only the bytes waitFor() has let through may be looked at. The
// network thread tells of each piece (advance) and of the end (end), after
// which the block is kept here until the last holder lets it go.
class BodyArrival final
{
public:
    BodyArrival(const char* data, qsizetype length) : m_block(QByteArray::fromRawData(data, length)) {}

    // The whole length of the body, its bytes not necessarily arrived.
    const QByteArray& block() const { return m_block; }
    qsizetype length() const { return m_block.size(); }

    // Blocks until the first bytes of the body (at most its length) have
    // arrived: false when the exchange ended without them.
    bool waitFor(qsizetype bytes) const
    {
        bytes = qMin(bytes, length());
        std::unique_lock lock(m_mutex);
        m_moved.wait(lock, [&] { return m_arrived >= bytes || m_ended; });
        return m_arrived >= bytes;
    }

    // The bytes arrived so far.
    qsizetype arrived() const
    {
        const std::lock_guard lock(m_mutex);
        return m_arrived;
    }

    // Waits for the end of the exchange: the body itself (sharing the block)
    // when it came whole, for what keeps its bytes past the exchange; empty
    // when it did not.
    QByteArray wholeBody() const
    {
        std::unique_lock lock(m_mutex);
        m_moved.wait(lock, [&] { return m_ended; });
        return m_arrived == length() ? m_body : QByteArray();
    }

    // Runs then with the body once it has come whole, on the network thread
    // as it ends (or here, at once, if it has ended); never where the body
    // did not come whole. then must not wait.
    void whenWhole(std::function<void(const QByteArray& body)> then)
    {
        std::unique_lock lock(m_mutex);
        if (!m_ended) {
            m_whenWhole = std::move(then);
            return;
        }
        const QByteArray body = m_arrived == length() ? m_body : QByteArray();
        lock.unlock();
        if (!body.isEmpty())
            then(body);
    }

    // The network thread: the first bytes arrived, in the block.
    void advance(qsizetype arrived)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_arrived = qMin(arrived, length());
        }
        m_moved.notify_all();
    }

    // The network thread: no more bytes come. body is the block's owner,
    // kept so the block outlives the exchange while it is read. Only the
    // first end counts.
    void end(const QByteArray& body)
    {
        std::function<void(const QByteArray&)> then;
        {
            const std::lock_guard lock(m_mutex);
            if (m_ended)
                return;
            m_ended = true;
            m_body = body;
            if (m_arrived == length())
                then = std::move(m_whenWhole);
            m_whenWhole = nullptr;
        }
        m_moved.notify_all();
        if (then)
            then(body);
    }

private:
    QByteArray m_block;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_moved;
    qsizetype m_arrived = 0;
    bool m_ended = false;
    QByteArray m_body;
    std::function<void(const QByteArray& body)> m_whenWhole;
};

} // namespace Api
