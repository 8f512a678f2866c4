#pragma once

#include <QByteArrayView>

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

// Finding the rows of a full mock's "sections" list in the bytes of its start
// reply, and handing them, a stretch at a time, to the passes that read them
// side by side.
namespace StartTestModel {

// Where the rows of the reply's own "sections" list lie in its bytes, found
// one row at a time, so that rows found can be read while the pass goes on.
// A quick pass finds them: it only pairs brackets and passes over strings,
// and gives up on anything it does not plainly see (a key written with
// escapes, the list given twice, a byte out of place), leaving the reply to
// the reader of the whole. The rows themselves are read, and checked, as that
// reader does.
class SectionRowScan
{
public:
    using Row = std::pair<qsizetype, qsizetype>; // a row's first byte and the one past its last

    explicit SectionRowScan(QByteArrayView body) : m_bytes(body.data()), m_size(body.size()) {}

    // Passes over the reply's keys before the list, up to its first row;
    // false where the pass gives up or the reply holds no such list.
    bool toList();
    // Where the pass stands: past the last row found.
    qsizetype at() const { return m_at; }
    // The list's opening bracket.
    qsizetype listFrom() const { return m_listFrom; }
    // The list's next row; false past its last row (ended() then tells) or
    // where the pass gives up.
    bool nextRow(Row& row);
    // The same, with the row read by readRow(first), given the index of the
    // row's first byte, which gives the index past its last byte, or -1 where
    // it could not read it (the pass then gives up): the pass goes on from
    // there instead of passing over the row's bytes itself.
    template <class ReadRow> bool nextRow(Row& row, ReadRow&& readRow)
    {
        if (!toRow())
            return false;
        const qsizetype from = m_at;
        const qsizetype end = readRow(from);
        if (end <= from || end > m_size) {
            m_stage = Stage::GaveUp;
            return false;
        }
        m_at = end;
        m_rowsMet = true;
        row = {from, end};
        return true;
    }
    // Has the pass go on from a row found elsewhere, at its first byte, as
    // from the list's first row.
    void startAtRow(qsizetype at);
    // Where the row after the last one found starts: past the comma after it
    // and any space; -1 where no comma follows.
    qsizetype nextRowAt() const;
    bool ended() const { return m_stage == Stage::Ended; }
    // Once the rows ended: the reply's keys after the list, up to its end;
    // false where the pass gives up. The list's end is then listTo().
    bool finish();
    qsizetype listTo() const { return m_listTo; }

private:
    enum class Stage { Keys, Rows, Ended, GaveUp };

    const char* m_bytes;
    qsizetype m_size;
    qsizetype m_at = 0;
    Stage m_stage = Stage::Keys;
    bool m_rowsMet = false;
    qsizetype m_listFrom = 0;
    qsizetype m_listTo = 0;

    bool at(char c) const { return m_at < m_size && m_bytes[m_at] == c; }
    // Past the separator before the list's next row, to its first byte;
    // false past its last row or where the pass gives up.
    bool toRow();
    void space();
    // The reply's keys from m_at: up to the list's first row (toList), or
    // after the list to the reply's end. A key, or a value after the list,
    // each continue from the separator after the list.
    bool keysTo(bool list);
    // The reply's closing brace and nothing after it but space.
    bool closed();
    // From an opening quote to past the closing one.
    bool string();
    // Past one value: a string, a list or record with all it holds, or a scalar.
    bool value();
};

// The stretches of rows the pass that finds them hands to the passes that
// read them, in the order of the list. A reading pass waits for its stretch
// only while the finding pass, on a thread of its own, goes on.
class StretchHandOver
{
public:
    explicit StretchHandOver(int stretches) : m_rows(std::size_t(stretches)) {}

    void hand(int stretch, std::vector<SectionRowScan::Row>&& rows);
    // No more stretches come: the rows ended, or the finding pass gave up.
    void close();
    // The rows of the stretch once handed; none when no such stretch comes.
    std::vector<SectionRowScan::Row> take(int stretch);
    int handed() const { return m_handed; }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::vector<SectionRowScan::Row>> m_rows;
    int m_handed = 0;
    bool m_closed = false;
};

} // namespace StartTestModel
