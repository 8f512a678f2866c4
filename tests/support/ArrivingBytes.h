#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <mutex>

// A reply's bytes as a reading that starts before the last byte sees them:
// block() is the reply's whole length, each waitFor(bytes) lets the bytes
// asked for come in, and those still to come hold closing brackets, which a
// reading that looked at them before they came would take for more closed
// than opened or for the reply's end. endsAt cuts the reply short there.
class ArrivingBytes final
{
public:
    explicit ArrivingBytes(const QByteArray& body, qsizetype endsAt = -1)
        : m_body(body), m_block(body.size(), ']'), m_comes(endsAt < 0 ? body.size() : endsAt)
    {}

    const QByteArray& block() const { return m_block; }

    // Lets the first bytes come in, as far as the reply goes: false where it
    // ends before them.
    bool waitFor(qsizetype bytes)
    {
        const std::lock_guard lock(m_mutex);
        const qsizetype upTo = std::min(bytes, m_comes);
        if (upTo > m_arrived) {
            std::memcpy(m_block.data() + m_arrived, m_body.constData() + m_arrived, std::size_t(upTo - m_arrived));
            m_arrived = upTo;
        }
        return bytes <= m_comes;
    }

    // Waits for the reply's end: the block once it came whole, empty where it
    // was cut short.
    QByteArray wholeBody()
    {
        waitFor(m_body.size());
        const std::lock_guard lock(m_mutex);
        return m_arrived == m_body.size() ? m_block : QByteArray();
    }

private:
    const QByteArray m_body;
    QByteArray m_block;
    const qsizetype m_comes;
    std::mutex m_mutex;
    qsizetype m_arrived = 0;
};
