/*
 * Finds the byte range of each row in a JSON reply's "sections" array without building values, and
 * passes batches of such ranges between threads. A scan runs toList(), nextRow() until it returns
 * false, then finish(), all moving one index through the bytes; m_stage makes the last two refuse
 * calls out of order. The scan keeps a bare pointer, so the bytes must outlive it. StretchHandOver
 * guards its batches with one mutex and wakes waiting readers through a condition variable.
 */
#include "StartSectionRows.h"

#include <cstring>
#include <string_view>

namespace StartTestModel {

bool SectionRowScan::toList()
{
    space();
    if (!at('{'))
        return false;
    ++m_at;
    space();
    return keysTo(true);
}

bool SectionRowScan::nextRow(Row& row)
{
    if (!toRow())
        return false;
    const qsizetype from = m_at;
    if (!value()) {
        m_stage = Stage::GaveUp;
        return false;
    }
    m_rowsMet = true;
    row = {from, m_at};
    return true;
}

bool SectionRowScan::toRow()
{
    if (m_stage != Stage::Rows)
        return false;
    if (m_rowsMet) {
        space();
        if (at(']')) {
            ++m_at;
            m_stage = Stage::Ended;
            return false;
        }
        if (!at(',')) {
            m_stage = Stage::GaveUp;
            return false;
        }
        ++m_at;
    }
    space();
    // A closing bracket is accepted here just before the first row. After a comma, as in [{},], it
    // is left to value(), which finds nothing to take, so nextRow() gives up.
    if (!m_rowsMet && at(']')) {
        ++m_at;
        m_stage = Stage::Ended;
        return false;
    }
    return true;
}

void SectionRowScan::startAtRow(qsizetype at)
{
    m_at = at;
    m_stage = Stage::Rows;
    // Cleared so that toRow() asks for no comma before this row.
    m_rowsMet = false;
}

qsizetype SectionRowScan::nextRowAt() const
{
    // Looks ahead on a local index, leaving the scan where it is. The result can equal m_size when
    // the bytes end after the comma.
    const auto spaceAt = [this](qsizetype at) {
        while (at < m_size &&
               (m_bytes[at] == ' ' || m_bytes[at] == '\n' || m_bytes[at] == '\r' || m_bytes[at] == '\t'))
            ++at;
        return at;
    };
    qsizetype at = spaceAt(m_at);
    if (m_stage != Stage::Rows || at >= m_size || m_bytes[at] != ',')
        return -1;
    return spaceAt(at + 1);
}

bool SectionRowScan::finish()
{
    if (m_stage != Stage::Ended)
        return false;
    // toRow() has already stepped over the closing bracket, so this is one past it.
    m_listTo = m_at;
    return keysTo(false);
}

void SectionRowScan::space()
{
    while (m_at < m_size &&
           (m_bytes[m_at] == ' ' || m_bytes[m_at] == '\n' || m_bytes[m_at] == '\r' || m_bytes[m_at] == '\t'))
        ++m_at;
}

bool SectionRowScan::keysTo(bool list)
{
    if (!list) {
        space();
        if (at(',')) {
            ++m_at;
            space();
        } else {
            return closed();
        }
    }
    for (;;) {
        const qsizetype keyFrom = m_at;
        if (!at('"') || !string())
            return false;
        // Strips both quotes: "test" starting at 10 leaves m_at at 16, so the key starts at 11 and
        // has 16 - 10 - 2 = 4 bytes.
        const std::string_view key(m_bytes + keyFrom + 1, std::size_t(m_at - keyFrom - 2));
        space();
        if (!at(':'))
            return false;
        ++m_at;
        space();
        if (key == "sections" && at('[')) {
            // The list met a second time is left to the reader of the whole.
            if (!list)
                return false;
            m_listFrom = m_at;
            ++m_at;
            m_stage = Stage::Rows;
            return true;
        }
        if (!value())
            return false;
        space();
        if (at(',')) {
            ++m_at;
            space();
            continue;
        }
        // The reply ended before its list.
        return !list && closed();
    }
}

bool SectionRowScan::closed()
{
    if (!at('}'))
        return false;
    ++m_at;
    space();
    return m_at == m_size;
}

bool SectionRowScan::string()
{
    ++m_at;
    for (;;) {
        const void* quote = std::memchr(m_bytes + m_at, '"', std::size_t(m_size - m_at));
        if (!quote)
            return false;
        const qsizetype end = static_cast<const char*>(quote) - m_bytes;
        // An odd run of backslashes escapes the quote, an even run is escaped backslashes before a
        // real end: \" goes on, \\" closes.
        qsizetype slashes = 0;
        while (end - slashes > m_at && m_bytes[end - slashes - 1] == '\\')
            ++slashes;
        m_at = end + 1;
        if (slashes % 2 == 0)
            return true;
    }
}

bool SectionRowScan::value()
{
    if (m_at >= m_size)
        return false;
    const char first = m_bytes[m_at];
    if (first == '"')
        return string();
    if (first == '{' || first == '[') {
        // Both bracket kinds share one depth, so mismatched pairs pass. Strings are skipped whole:
        // in {"a":["]"]} the depth goes 1, 2, 1, 0, untouched by the quoted bracket.
        int depth = 0;
        while (m_at < m_size) {
            const char c = m_bytes[m_at];
            if (c == '"') {
                if (!string())
                    return false;
                continue;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0) {
                    ++m_at;
                    return true;
                }
            }
            ++m_at;
        }
        return false;
    }
    const qsizetype from = m_at;
    while (m_at < m_size && !std::strchr(",}] \t\r\n", m_bytes[m_at]))
        ++m_at;
    return m_at > from;
}

void StretchHandOver::hand(int stretch, std::vector<SectionRowScan::Row>&& rows)
{
    const std::lock_guard<std::mutex> locked(m_lock);
    m_rows[std::size_t(stretch)] = std::move(rows);
    // Stretches must be handed in rising order, since take() counts each number up to this one as
    // handed.
    m_handed = stretch;
    m_changed.notify_all();
}

void StretchHandOver::close()
{
    const std::lock_guard<std::mutex> locked(m_lock);
    m_closed = true;
    m_changed.notify_all();
}

std::vector<SectionRowScan::Row> StretchHandOver::take(int stretch)
{
    std::unique_lock<std::mutex> locked(m_lock);
    // The condition also covers a stretch handed before the wait began. Stretches handed before
    // close() can still be taken, but each just once, as its rows are moved out.
    m_changed.wait(locked, [this, stretch] { return m_handed >= stretch || m_closed; });
    return m_handed >= stretch ? std::move(m_rows[std::size_t(stretch)]) : std::vector<SectionRowScan::Row>();
}

} // namespace StartTestModel
