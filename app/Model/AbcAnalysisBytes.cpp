#include "AbcAnalysisDataModel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <string_view>

#include "AbcListFinder.h"
#include "Api/ReplyContract.h"
#include "LargePages.h"
#include "RecordFields.h"
#include "RecordListBytes.h"
#include "RecordStream.h"

// ABCAnalysisModel read straight from the reply's bytes. A reply of thousands
// of topics holds seven lists of them: their bytes are found first, and the
// lists are read side by side, each on a thread of its own, while this thread
// reads the rest of the reply.

using namespace RecordJson;

namespace {

using AbcLists::findLists;
using AbcLists::kListCount;
using AbcLists::kLists;
using AbcLists::ListBytes;
using AbcLists::listOf;
using AbcLists::ListsBytes;

constexpr int kAbcLists = 3;
// The reply's own values beside the lists, read as fromJson reads them.
const std::vector<std::string> kReplyValues{"status", "section_id", "exam_id"};
// The rows' two text fields in TopicFields::streamFields(): the topic's name
// and its area's name.
constexpr int kNameField = 1;
constexpr int kAreaField = 2;

using Checks = list_detail::Checks<TopicFields>;

int figureOf(std::string_view key)
{
    static const auto keys = [] {
        std::array<std::string_view, TopicFigures::kCount> keys;
        for (int i = 0; i < TopicFigures::kCount; ++i)
            keys[std::size_t(i)] = TopicFigures::key(TopicFigures::Figure(i));
        return keys;
    }();
    for (int i = 0; i < TopicFigures::kCount; ++i) {
        if (key == keys[std::size_t(i)])
            return i;
    }
    return -1;
}

// The rows of each list, counted before they are read so that each list is
// made once at its size: a list grown by doubling leaves freed blocks among
// the rows' texts that the allocator cannot hand back.
class AbcListCount
{
public:
    std::array<qsizetype, kListCount> counts{};

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(json::number_integer_t) { return value(); }
    bool number_unsigned(json::number_unsigned_t) { return value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return value(); }
    bool string(json::string_t&) { return value(); }
    bool key(json::string_t& key)
    {
        if (m_depth == 1)
            m_next = listOf(key);
        return true;
    }
    bool start_object(std::size_t)
    {
        value();
        ++m_depth;
        return true;
    }
    bool start_array(std::size_t)
    {
        value();
        if (m_depth == 1 && m_next >= 0)
            m_list = m_next;
        ++m_depth;
        return true;
    }
    bool end_object()
    {
        --m_depth;
        return true;
    }
    bool end_array()
    {
        if (--m_depth == 1)
            m_list = -1;
        return true;
    }

private:
    int m_depth = 0;
    int m_next = -1;
    int m_list = -1;

    bool value()
    {
        if (m_list >= 0 && m_depth == 2)
            ++counts[std::size_t(m_list)];
        return true;
    }
};

// The texts of the rows' two text fields (a topic's name, its area's name)
// as one reader meets them: each distinct text held once as UTF-8, the rows
// noting which one they named. Each reader has a table of its own, so that
// lists read side by side share nothing while they are read (seven threads
// reading lists that name the same topics in the same order would otherwise
// meet at the same entries at the same moment). The QStrings are made once
// all are read (shareTexts): one for a text however many rows of however many
// lists name it.
class RowTexts
{
public:
    // A text's number in its table, from 1; 0 for none.
    using Id = std::uint32_t;

    // A text as made into a QString: by the first table that holds it, the
    // others naming that one.
    struct Made
    {
        const Made* holder = nullptr; // the one holding the QString, itself or another's
        QString text;
        std::uint32_t rows = 0; // the rows of the table that name it
        bool blank = false;     // empty once trimmed
    };

    explicit RowTexts(qsizetype rows)
    {
        // A row names a topic of its own and an area most rows share.
        const std::size_t texts = std::size_t(std::max<qsizetype>(rows, 0)) + 16;
        m_entries.reserve(texts);
        LargePages::makePresent(m_entries.data(), m_entries.capacity() * sizeof(Entry));
        m_made.reserve(texts);
        LargePages::makePresent(m_made.data(), m_made.capacity() * sizeof(Made));
        m_bytes.reserve(texts * 32);
        LargePages::makePresent(m_bytes.data(), m_bytes.capacity());
        std::size_t slots = 64;
        while (slots < texts * 2)
            slots *= 2;
        m_slots.assign(slots, 0);
    }

    std::size_t size() const { return m_entries.size(); }

    // The number of utf8's text, added when new.
    Id add(const std::string& utf8)
    {
        const std::size_t hash = std::hash<std::string_view>{}(utf8);
        std::uint64_t& slot = slotOf(hash, utf8);
        if (slot != 0)
            return Id(slot);
        m_entries.push_back({hash, m_bytes.size(), utf8.size()});
        m_made.emplace_back();
        m_bytes.append(utf8);
        slot = tagOf(hash) | m_entries.size();
        if (m_entries.size() * 2 > m_slots.size())
            grow();
        return Id(m_entries.size());
    }

    // The number of the text of utf8, whose hash is hash; 0 when not held.
    Id find(std::size_t hash, std::string_view utf8) { return Id(slotOf(hash, utf8)); }

    std::string_view utf8(Id id) const
    {
        const Entry& entry = m_entries[id - 1];
        return std::string_view(m_bytes.data() + entry.offset, entry.size);
    }
    std::size_t hash(Id id) const { return m_entries[id - 1].hash; }
    Made& made(Id id) { return m_made[id - 1]; }
    const Made& made(Id id) const { return m_made[id - 1]; }

private:
    struct Entry
    {
        std::size_t hash;
        std::size_t offset; // its UTF-8 in m_bytes
        std::size_t size;
    };
    std::vector<Entry> m_entries;
    std::vector<Made> m_made; // beside each entry
    std::string m_bytes;      // the texts' UTF-8, one after another
    // Open addressing by hash: an entry's number, its hash's high bits above
    // it (so that a slot of another text is passed over without a look at
    // the entry); 0 when free.
    std::vector<std::uint64_t> m_slots;

    static std::uint64_t tagOf(std::size_t hash) { return std::uint64_t(hash) >> 32 << 32; }

    std::uint64_t& slotOf(std::size_t hash, std::string_view utf8)
    {
        const std::size_t mask = m_slots.size() - 1;
        const std::uint64_t tag = tagOf(hash);
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            std::uint64_t& slot = m_slots[at];
            if (slot == 0 || ((slot & ~std::uint64_t(0xFFFFFFFF)) == tag && this->utf8(Id(slot)) == utf8))
                return slot;
        }
    }

    void grow()
    {
        m_slots.assign(m_slots.size() * 2, 0);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            std::size_t at = m_entries[i].hash & mask;
            while (m_slots[at] != 0)
                at = (at + 1) & mask;
            m_slots[at] = tagOf(m_entries[i].hash) | (i + 1);
        }
    }
};

// Makes the QString of every text of tables, one for each distinct text
// across all of them: held by the first table that holds the text, the later
// ones naming it. Each table's texts are made on a thread of their own, the
// earlier tables only looked up (they are no longer written to by then).
// A text that many rows of a table name (an area's name) is the table's own:
// the lists' rows are given their texts side by side, and thousands of rows
// taking the one QString on several threads at once would each wait for its
// count; one such text more per list costs next to nothing.
void shareTexts(const std::vector<RowTexts*>& tables)
{
    constexpr std::uint32_t kOwnFrom = 64;
    RecordJson::runPasses(int(tables.size()), [&tables](int pass) {
        RowTexts& table = *tables[std::size_t(pass)];
        for (RowTexts::Id id = 1; id <= table.size(); ++id) {
            const std::string_view utf8 = table.utf8(id);
            RowTexts::Made& made = table.made(id);
            if (made.rows < kOwnFrom) {
                const std::size_t hash = table.hash(id);
                for (int earlier = 0; earlier < pass && !made.holder; ++earlier) {
                    RowTexts& other = *tables[std::size_t(earlier)];
                    if (const RowTexts::Id found = other.find(hash, utf8))
                        made.holder = &other.made(found);
                }
                if (made.holder)
                    continue;
            }
            made.text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
            // As trimmed() finds it empty, without a copy of it.
            made.blank = std::all_of(made.text.cbegin(), made.text.cend(), [](QChar c) { return c.isSpace(); });
            made.holder = &made;
        }
    });
}

// The reader's events for the whole reply, or for one of its lists alone:
// the reply's own values kept as received, every row filled as its values
// come. Anything the tree's reading would read otherwise (a key twice, a row
// that is not a record, a field of another kind) stops it.
class AbcReplyEvents : public ScalarEvents<AbcReplyEvents>
{
    friend class ScalarEvents<AbcReplyEvents>;

public:
    // The whole reply, each list reserved at its count.
    explicit AbcReplyEvents(const std::array<qsizetype, kListCount>& counts)
        : m_texts(std::accumulate(counts.begin(), counts.end(), qsizetype(0)))
    {
        for (int i = 0; i < kListCount; ++i)
            reserve(i, counts[std::size_t(i)]);
    }
    // The bytes of list alone, of rows records.
    AbcReplyEvents(int list, qsizetype rows) : m_only(list), m_texts(rows) { reserve(list, rows); }

    bool done() const { return m_where == Where::End; }
    const json& replyValues() const { return m_kept; }
    bool present(int list) const { return m_present[std::size_t(list)]; }
    QList<TopicsData>& abc(int list) { return m_abc[list]; }
    QList<FastAndRight>& speed(int list) { return m_speed[list - kAbcLists]; }
    qsizetype rowCount(int list) const
    {
        return list < kAbcLists ? m_abc[list].size() : m_speed[list - kAbcLists].size();
    }
    RowTexts& texts() { return m_texts; }

    // Gives the rows of list their texts, once the texts are shared, and
    // says whether every row holds the fields check asks of it (a text
    // present and not blank, as the tree's reading counts it held). The rows
    // are taken from a point that differs by list, so that lists given their
    // texts side by side do not take the same texts at the same moment.
    bool fill(int list, const Checks& check)
    {
        const std::vector<RowTexts::Id>& ids = m_textIds[list];
        const qsizetype rows = rowCount(list);
        const qsizetype from = rows * list / kListCount;
        const bool checked = !check.rowFields.empty();
        const auto fillRow = [&](TopicFields& row, qsizetype at) {
            const RowTexts::Id* rowIds = ids.data() + 2 * at;
            const RowTexts::Made* name = rowIds[0] ? m_texts.made(rowIds[0]).holder : nullptr;
            const RowTexts::Made* area = rowIds[1] ? m_texts.made(rowIds[1]).holder : nullptr;
            if (name)
                row.questionTopicTopicName = name->text;
            if (area)
                row.questionSubSectionSubSectionName = area->text;
            if (!checked)
                return true;
            return std::all_of(check.rowFields.begin(), check.rowFields.end(), [&](int field) {
                if (field == kNameField)
                    return name && !name->blank;
                if (field == kAreaField)
                    return area && !area->blank;
                return m_fields.held(row, field);
            });
        };
        const auto fillAll = [&](auto& list) {
            for (qsizetype i = from; i < rows; ++i) {
                if (!fillRow(list[i], i))
                    return false;
            }
            for (qsizetype i = 0; i < from; ++i) {
                if (!fillRow(list[i], i))
                    return false;
            }
            return true;
        };
        return list < kAbcLists ? fillAll(m_abc[list]) : fillAll(m_speed[list - kAbcLists]);
    }

    // The rows of list as read by other, in place of those read here.
    void adopt(int list, AbcReplyEvents& other)
    {
        if (list < kAbcLists)
            m_abc[list] = std::move(other.m_abc[list]);
        else
            m_speed[list - kAbcLists] = std::move(other.m_speed[list - kAbcLists]);
    }

    bool start_object(std::size_t)
    {
        if (m_capture.active()) {
            m_capture.startObject();
            return true;
        }
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return true;
        }
        switch (m_where) {
        case Where::Start:
            if (m_only >= 0)
                return false;
            m_where = Where::Reply;
            return true;
        case Where::List:
            // Made in place: a list is reserved at its size.
            m_where = Where::Row;
            m_row = m_list < kAbcLists ? static_cast<TopicFields*>(&m_abc[m_list].emplaceBack())
                                       : &m_speed[m_list - kAbcLists].emplaceBack();
            m_rowIds = m_textIds[m_list].size();
            m_textIds[m_list].insert(m_textIds[m_list].end(), 2, 0);
            m_seen = 0;
            return true;
        case Where::Reply:
        case Where::Row:
            return beginCapture(false) || skipContainer();
        case Where::End:
            break;
        }
        return false;
    }

    bool end_object()
    {
        if (m_capture.active())
            return captureEnded(m_capture.endObject());
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (m_where == Where::Row) {
            m_where = Where::List;
            return true;
        }
        if (m_where == Where::Reply) {
            m_where = Where::End;
            return true;
        }
        return false;
    }

    bool start_array(std::size_t)
    {
        if (m_capture.active()) {
            m_capture.startArray();
            return true;
        }
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return true;
        }
        if (m_where == Where::Start && m_only >= 0) {
            m_list = m_only;
            m_present[std::size_t(m_list)] = true;
            m_where = Where::List;
            return true;
        }
        if (m_where == Where::Reply && m_slot == Slot::List) {
            m_present[std::size_t(m_list)] = true;
            m_where = Where::List;
            return true;
        }
        if (m_where == Where::Reply || m_where == Where::Row)
            return beginCapture(true) || skipContainer();
        // A reply that is a list, or a row that is not a record.
        return false;
    }

    bool end_array()
    {
        if (m_capture.active())
            return captureEnded(m_capture.endArray());
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (m_where == Where::List) {
            m_where = m_only >= 0 ? Where::End : Where::Reply;
            return true;
        }
        return false;
    }

    bool key(json::string_t& key)
    {
        if (m_capture.active()) {
            m_capture.key(key);
            return true;
        }
        if (m_skipDepth > 0)
            return true;
        if (m_where == Where::Reply)
            return replyKey(key);
        if (m_where != Where::Row)
            return false;
        // A key given twice needs the tree's rule (the last one counts).
        m_slot = Slot::Skip;
        m_index = m_fields.find(key);
        if (m_index >= 0) {
            m_slot = Slot::Field;
        } else {
            m_index = figureOf(key);
            if (m_index < 0)
                return true;
            m_slot = Slot::Figure;
        }
        const std::uint32_t bit = std::uint32_t(1)
                                  << (m_slot == Slot::Field ? m_index : m_fields.size() + m_index);
        if (m_seen & bit)
            return false;
        m_seen |= bit;
        return true;
    }

private:
    enum class Where { Start, Reply, List, Row, End };
    // What the value after the last key is for.
    enum class Slot { Skip, List, Kept, Field, Figure };

    void reserve(int list, qsizetype rows)
    {
        m_textIds[list].reserve(std::size_t(rows) * 2);
        if (list < kAbcLists) {
            m_abc[list].reserve(rows);
            LargePages::makePresent(m_abc[list].constData(),
                                    std::size_t(m_abc[list].capacity()) * sizeof(TopicsData));
        } else {
            QList<FastAndRight>& speed = m_speed[list - kAbcLists];
            speed.reserve(rows);
            LargePages::makePresent(speed.constData(), std::size_t(speed.capacity()) * sizeof(FastAndRight));
        }
    }

    bool replyKey(const std::string& key)
    {
        m_slot = Slot::Skip;
        const int list = listOf(key);
        if (list >= 0) {
            if (m_listSeen[std::size_t(list)])
                return false;
            m_listSeen[std::size_t(list)] = true;
            m_list = list;
            m_slot = Slot::List;
        } else if (std::find(kReplyValues.begin(), kReplyValues.end(), key) != kReplyValues.end()) {
            if (m_kept.contains(key))
                return false;
            m_keptKey = key;
            m_slot = Slot::Kept;
        }
        return true;
    }

    bool scalar(const Scalar& value)
    {
        if (m_capture.active())
            return captureEnded(m_capture.scalar(value));
        if (m_skipDepth > 0)
            return true;
        if (m_where == Where::Reply) {
            switch (m_slot) {
            case Slot::Skip:
                return true;
            case Slot::Kept:
                m_capture.begin();
                return captureEnded(m_capture.scalar(value));
            case Slot::List:
                // A list sent as null is a list left out.
                return value.kind == Scalar::Null;
            default:
                return false;
            }
        }
        if (m_where != Where::Row)
            return false; // a reply or a row that is not a record
        switch (m_slot) {
        case Slot::Skip:
            return true;
        case Slot::Field:
            if (value.kind == Scalar::Text && (m_index == kNameField || m_index == kAreaField)) {
                // Given to the row once the texts are shared (fill).
                const int field = m_index == kNameField ? 0 : 1;
                m_textIds[m_list][m_rowIds + std::size_t(field)] = textOf(field, *value.text);
                return true;
            }
            return m_fields.store(*m_row, m_index, value);
        case Slot::Figure:
            storeFigure(value);
            return true;
        default:
            return false;
        }
    }

    void storeFigure(const Scalar& value)
    {
        const auto figure = TopicFigures::Figure(m_index);
        switch (value.kind) {
        case Scalar::Null:
            break; // absent, as left out
        case Scalar::Boolean:
            m_row->figures.setBoolean(figure, value.boolean);
            break;
        case Scalar::Signed:
            m_row->figures.setSigned(figure, value.signedValue);
            break;
        case Scalar::Unsigned:
            m_row->figures.setUnsigned(figure, value.unsignedValue);
            break;
        case Scalar::Real:
            m_row->figures.setReal(figure, value.real);
            break;
        case Scalar::Text:
            m_row->figures.set(figure, json(*value.text));
            break;
        }
    }

    // A text met before is the same text: held once by every row naming it.
    // The text the row before gave the field (an area's name on each of its
    // topics) is taken without a look-up.
    RowTexts::Id textOf(int field, const std::string& text)
    {
        RowTexts::Id& last = m_last[field];
        if (last == 0 || m_texts.utf8(last) != text)
            last = m_texts.add(text);
        ++m_texts.made(last).rows;
        return last;
    }

    // An object or list as the value of a reply's own key or of a figure,
    // kept whole.
    bool beginCapture(bool list)
    {
        const bool capture = m_where == Where::Reply ? m_slot == Slot::Kept : m_slot == Slot::Figure;
        if (!capture)
            return false;
        m_capture.begin();
        if (list)
            m_capture.startArray();
        else
            m_capture.startObject();
        return true;
    }

    bool captureEnded(bool whole)
    {
        if (!whole)
            return true;
        json value = m_capture.take();
        if (m_where == Where::Row)
            m_row->figures.set(TopicFigures::Figure(m_index), std::move(value));
        else
            m_kept[m_keptKey] = std::move(value);
        return true;
    }

    bool skipContainer()
    {
        if (m_slot != Slot::Skip)
            return false;
        m_skipDepth = 1;
        return true;
    }

    // The list read alone, or -1 for the whole reply.
    const int m_only = -1;
    Where m_where = Where::Start;
    Slot m_slot = Slot::Skip;
    int m_skipDepth = 0;
    ValueCapture m_capture;
    json m_kept = json::object();
    std::string m_keptKey;
    std::array<bool, kListCount> m_listSeen{};
    std::array<bool, kListCount> m_present{};
    QList<TopicsData> m_abc[kAbcLists];
    QList<FastAndRight> m_speed[kListCount - kAbcLists];
    int m_list = 0;
    TopicFields* m_row = nullptr; // the row being read, in its list
    std::uint32_t m_seen = 0;     // the fields and figures of this row met so far, one bit each
    int m_index = 0;              // the field or figure the last key named
    const StreamFields<TopicFields>& m_fields = TopicFields::streamFields();
    RowTexts m_texts;
    // The texts each row of each list named, two a row (the topic's name,
    // the area's name), 0 for a field no text was given.
    std::vector<RowTexts::Id> m_textIds[kListCount];
    std::size_t m_rowIds = 0;        // the first of the row being read in its list's
    RowTexts::Id m_last[2] = {0, 0}; // the text each field was given last
};

template <class Events> std::optional<bool> readWith(QByteArrayView body, Events& events, bool byLibrary)
{
    if (byLibrary)
        return json::sax_parse(body.begin(), body.end(), &events);
    switch (PlainJsonReader(body).read(events)) {
    case PlainJsonReader::Outcome::Read:
        return true;
    case PlainJsonReader::Outcome::Stopped:
        return false;
    case PlainJsonReader::Outcome::Unsure:
        break;
    }
    return std::nullopt; // for the library's reader to say
}

enum class Reading { Read, Refused, Unsure };

// Reads the reply as the reading of its whole bytes reads it, each list found
// in them on a thread of its own: the lists on the thread pool, and this
// thread, once it has read the rest of the reply, takes any list still
// waiting there (it never waits for a thread to come free). Refused for a
// reply that reading refuses or whose rows do not meet the contract; Unsure
// for bytes to read again as a whole. into gets the reply with its lists.
Reading readSideBySide(QByteArrayView body, const ListsBytes& lists, const std::vector<Checks>& checks,
                       std::optional<AbcReplyEvents>& into)
{
    // The rest of the reply: its bytes with each list as an empty list.
    std::vector<int> found;
    for (int i = 0; i < kListCount; ++i) {
        if (lists[std::size_t(i)].found())
            found.push_back(i);
    }
    std::sort(found.begin(), found.end(),
              [&lists](int a, int b) { return lists[std::size_t(a)].begin < lists[std::size_t(b)].begin; });
    QByteArray rest;
    qsizetype from = 0;
    for (const int i : found) {
        rest.append(body.sliced(from, lists[std::size_t(i)].begin - from));
        rest.append("[]");
        from = lists[std::size_t(i)].end;
    }
    rest.append(body.sliced(from));

    // The longest lists first: the one left to the last thread is short.
    std::sort(found.begin(), found.end(),
              [&lists](int a, int b) { return lists[std::size_t(a)].size() > lists[std::size_t(b)].size(); });
    std::array<std::optional<AbcReplyEvents>, kListCount> listEvents;
    std::array<PlainJsonReader::Outcome, kListCount> outcomes{};
    const auto readList = [&](int i) {
        const ListBytes& bytes = lists[std::size_t(i)];
        AbcReplyEvents& events = listEvents[std::size_t(i)].emplace(i, bytes.rows);
        outcomes[std::size_t(i)] = PlainJsonReader(body.sliced(bytes.begin, bytes.size())).read(events);
    };
    // This thread reads the rest of the reply; the lists go to the thread
    // pool, one still waiting there then read here.
    AbcReplyEvents& whole = into.emplace(std::array<qsizetype, kListCount>{});
    PlainJsonReader::Outcome wholeOutcome{};
    RecordJson::runPasses(int(found.size()) + 1, [&](int pass) {
        if (pass > 0) {
            readList(found[std::size_t(pass - 1)]);
            return;
        }
        wholeOutcome = PlainJsonReader(rest).read(whole);
    });

    // A reader that stopped stops the whole reading, as it would have
    // stopped there in one pass over the bytes.
    using Outcome = PlainJsonReader::Outcome;
    const bool stopped = wholeOutcome == Outcome::Stopped ||
                         std::any_of(found.begin(), found.end(),
                                     [&outcomes](int i) { return outcomes[std::size_t(i)] == Outcome::Stopped; });
    if (stopped)
        return Reading::Refused;
    const bool unsure = wholeOutcome == Outcome::Unsure ||
                        std::any_of(found.begin(), found.end(),
                                    [&outcomes](int i) { return outcomes[std::size_t(i)] == Outcome::Unsure; });
    if (unsure || !whole.done())
        return Reading::Unsure;

    // The texts made once for all the lists, then given to the rows, each
    // list's on a thread of its own as they were read.
    std::vector<RowTexts*> tables{&whole.texts()};
    for (const int i : found)
        tables.push_back(&listEvents[std::size_t(i)]->texts());
    shareTexts(tables);
    std::array<bool, kListCount> held{};
    RecordJson::runPasses(int(found.size()) + 1, [&](int pass) {
        if (pass > 0) {
            const int i = found[std::size_t(pass - 1)];
            AbcReplyEvents& events = *listEvents[std::size_t(i)];
            held[std::size_t(i)] = events.fill(i, checks[std::size_t(i)]) && events.done();
            return;
        }
        // The lists not found in the bytes, read with the rest.
        for (int i = 0; i < kListCount; ++i) {
            if (!lists[std::size_t(i)].found())
                held[std::size_t(i)] = whole.fill(i, checks[std::size_t(i)]);
        }
    });

    for (const int i : found) {
        // Each list found stands in the rest as the empty list put there.
        if (!whole.present(i) || whole.rowCount(i) != 0 || !listEvents[std::size_t(i)]->done())
            return Reading::Unsure;
        if (!held[std::size_t(i)])
            return Reading::Refused;
        whole.adopt(i, *listEvents[std::size_t(i)]);
    }
    // A list not found in the bytes (its key written with escapes, say) was
    // read with the rest.
    for (int i = 0; i < kListCount; ++i) {
        if (!lists[std::size_t(i)].found() && !held[std::size_t(i)])
            return Reading::Refused;
    }
    return Reading::Read;
}

// Reads the reply in one pass over its bytes, its rows counted in one before.
Reading readInOnePass(QByteArrayView body, const std::vector<Checks>& checks, std::optional<AbcReplyEvents>& into)
{
    AbcListCount count;
    const bool byLibrary = PlainJsonReader(body).read(count) != PlainJsonReader::Outcome::Read;
    // Bytes the quick reader was unsure of when it counted are the library
    // reader's from the start.
    AbcReplyEvents& events = into.emplace(count.counts);
    const std::optional<bool> read = readWith(body, events, byLibrary);
    if (!read || !*read || !events.done())
        return Reading::Refused;
    shareTexts({&events.texts()});
    for (int i = 0; i < kListCount; ++i) {
        if (!events.fill(i, checks[std::size_t(i)]))
            return Reading::Refused;
    }
    return Reading::Read;
}

} // namespace

std::optional<ABCAnalysisModel> ABCAnalysisModel::successFromBytes(QByteArrayView body,
                                                                   const Api::ReplyContract& contract)
{
    std::optional<ABCAnalysisModel> model = fromBytes(body, contract);
    if (!model || model->status != QStringLiteral("Success"))
        return std::nullopt;
    return model;
}

std::optional<ABCAnalysisModel> ABCAnalysisModel::fromBytes(QByteArrayView body,
                                                            const Api::ReplyContract& contract)
{
    // What the contract asks of each list (and, with the first, of the
    // reply's own values), as the list readers check it; a rule they do not
    // see leaves the reply to the tree.
    std::vector<Checks> checks;
    for (int i = 0; i < kListCount; ++i) {
        const bool first = i == 0;
        ListShape shape{.listKey = kLists[std::size_t(i)], .mayBeLeftOut = true};
        if (first)
            shape.kept = kReplyValues;
        std::optional<Checks> list =
            Checks::of(listContract(contract, kLists, shape.listKey, first), shape, TopicFields::streamFields());
        if (!list || !list->nestedRules.empty())
            return std::nullopt;
        checks.push_back(std::move(*list));
    }

    std::optional<AbcReplyEvents> events;
    Reading reading = Reading::Unsure;
    if (const std::optional<ListsBytes> lists = findLists(body))
        reading = readSideBySide(body, *lists, checks, events);
    if (reading == Reading::Unsure) {
        events.reset();
        reading = readInOnePass(body, checks, events);
    }
    if (reading != Reading::Read)
        return std::nullopt;

    for (int i = 0; i < kListCount; ++i) {
        const Checks& check = checks[std::size_t(i)];
        if ((check.listRequired && !events->present(i)) || (check.someRows && events->rowCount(i) == 0))
            return std::nullopt;
        if (check.keptRules.refusal(events->replyValues()))
            return std::nullopt;
    }

    ABCAnalysisModel model;
    try {
        // The reply's own values, read as from the whole reply.
        model = fromJson(events->replyValues());
    } catch (const RecordError&) {
        return std::nullopt;
    }
    std::optional<QList<TopicsData>>* abc[] = {&model.aTopics, &model.bTopics, &model.cTopics};
    std::optional<QList<FastAndRight>>* speed[] = {&model.fastAndRight, &model.slowButRight, &model.fastButWrong,
                                                   &model.slowAndWrong};
    for (int i = 0; i < kListCount; ++i) {
        if (!events->present(i))
            continue;
        if (i < kAbcLists)
            *abc[i] = std::move(events->abc(i));
        else
            *speed[i - kAbcLists] = std::move(events->speed(i));
    }
    return model;
}
