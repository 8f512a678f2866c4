#pragma once

#include <QByteArrayView>
#include <QList>
#include <QThreadPool>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Api/ReplyContract.h"
#include "HeapRelease.h"
#include "LargePages.h"
#include "PlainJsonReader.h"
#include "RecordListRows.h"
#include "RecordStream.h"

// Lists of records read straight from a reply's bytes, for replies of
// thousands of rows: the rows are filled as the reader meets their values,
// with no JSON tree of the whole reply first. A reader here accepts exactly
// what the tree's reading accepts and reads the same values; at anything else
// it stops, and the reply is then parsed and read (or refused) as always.
namespace RecordJson {

// Counts the values of a list in a reply: the list under key in the reply's
// object (every list of that name), or, with an empty key, the reply itself.
class ListCount
{
public:
    explicit ListCount(std::string key) : m_key(std::move(key)) {}
    qsizetype count = 0;

    // Has the count note where each row of the list starts (its "{") and
    // where the list ends (its "]"), as reader, which reads the count's
    // events, meets them.
    void noteRows(const PlainJsonReader& reader) { m_reader = &reader; }
    // Whether the rows' starts and the list's end were noted: the reply
    // holds the list once, and its values are all records.
    bool rowsNoted() const { return m_reader && m_lists == 1 && !m_notRecords; }
    const std::vector<const char*>& rowStarts() const { return m_rowStarts; }
    const char* listEnd() const { return m_listEnd; }

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(json::number_integer_t) { return value(); }
    bool number_unsigned(json::number_unsigned_t) { return value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return value(); }
    bool string(json::string_t&) { return value(); }
    bool key(json::string_t& key)
    {
        if (m_depth == 1)
            m_listNext = key == m_key;
        return true;
    }
    bool start_object(std::size_t)
    {
        value(true);
        ++m_depth;
        return true;
    }
    bool start_array(std::size_t)
    {
        value();
        if (m_key.empty() ? m_depth == 0 : (m_depth == 1 && m_listNext)) {
            m_inList = true;
            ++m_lists;
        }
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
        if (--m_depth == listDepth() - 1 && m_inList) {
            m_inList = false;
            if (m_reader)
                m_listEnd = m_reader->at() - 1;
        }
        return true;
    }

private:
    std::string m_key;
    int m_depth = 0;
    bool m_listNext = false;
    bool m_inList = false;
    const PlainJsonReader* m_reader = nullptr;
    std::vector<const char*> m_rowStarts;
    const char* m_listEnd = nullptr;
    int m_lists = 0;
    bool m_notRecords = false;

    int listDepth() const { return m_key.empty() ? 1 : 2; }
    bool value(bool record = false)
    {
        if (m_inList && m_depth == listDepth()) {
            ++count;
            if (m_reader) {
                if (record)
                    m_rowStarts.push_back(m_reader->at() - 1);
                else
                    m_notRecords = true;
            }
        }
        return true;
    }
};

// Where a list of records stands in a reply.
struct ListShape
{
    // The key of the list in the reply's object; empty when the reply is the list.
    std::string listKey;
    // The other keys of the reply's object kept as received (the access
    // values beside the rows, say); the rest are passed over.
    std::vector<std::string> kept = {};
    // Whether the reply may leave the list out or send it as null, as a
    // list its contract allows "if any": the list is then absent
    // (RecordList::present), as the tree's reading gives it. Otherwise such
    // a reply is not of this shape.
    bool mayBeLeftOut = false;
};

template <class Record> struct RecordList
{
    QList<Record> rows;
    // The kept keys the reply holds, with their values as received (null too).
    json kept = json::object();
    // Whether the reply holds the list: false for a list left out or null
    // (ListShape::mayBeLeftOut), which the tree's reading takes as absent.
    bool present = false;
};

// The reader's value events (nlohmann's SAX interface), each handed on as
// one Scalar to Handler::scalar; returning false stops the reader.
template <class Handler> class ScalarEvents
{
public:
    bool null() { return scalar({}); }
    bool boolean(bool value)
    {
        Scalar scalar;
        scalar.kind = Scalar::Boolean;
        scalar.boolean = value;
        return this->scalar(scalar);
    }
    bool number_integer(json::number_integer_t value)
    {
        Scalar scalar;
        scalar.kind = Scalar::Signed;
        scalar.signedValue = value;
        return this->scalar(scalar);
    }
    bool number_unsigned(json::number_unsigned_t value)
    {
        Scalar scalar;
        scalar.kind = Scalar::Unsigned;
        scalar.unsignedValue = value;
        return this->scalar(scalar);
    }
    bool number_float(json::number_float_t value, const json::string_t&)
    {
        Scalar scalar;
        scalar.kind = Scalar::Real;
        scalar.real = value;
        return this->scalar(scalar);
    }
    bool string(json::string_t& value)
    {
        Scalar scalar;
        scalar.kind = Scalar::Text;
        scalar.text = &value;
        return this->scalar(scalar);
    }
    // A text the reader only checked, as the handler asked for the place it
    // stands in (PlainJsonReader's textChecksOnly): a text with no characters.
    bool checkedText()
    {
        Scalar scalar;
        scalar.kind = Scalar::Text;
        return this->scalar(scalar);
    }
    bool binary(json::binary_t&) { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool scalar(const Scalar& value) { return static_cast<Handler*>(this)->scalar(value); }
};

// A scalar as the JSON value that capturing it whole (ValueCapture) makes.
inline json wholeValue(const Scalar& value)
{
    switch (value.kind) {
    case Scalar::Boolean:
        return json(value.boolean);
    case Scalar::Signed:
        return json(json::number_integer_t(value.signedValue));
    case Scalar::Unsigned:
        return json(json::number_unsigned_t(value.unsignedValue));
    case Scalar::Real:
        return json(json::number_float_t(value.real));
    case Scalar::Text:
        return json(*value.text);
    case Scalar::Null:
        break;
    }
    return json();
}

// The block for rows records, none made yet. That of a long list is made on
// the thread that makes them all (HeapRelease::inOneHeap): the block is let
// go on the UI thread, and made on the reading worker it would stay with
// that worker's heap rather than be reused by the next list.
template <class Record> QArrayDataPointer<Record> rowBlock(qsizetype rows)
{
    QArrayDataPointer<Record> block;
    const auto make = [&block, rows] {
        block = QArrayDataPointer<Record>(QTypedArrayData<Record>::allocate(rows));
    };
    const std::size_t bytes = std::size_t(rows) * sizeof(Record);
    if (bytes >= HeapRelease::kOneHeapFrom)
        HeapRelease::inOneHeap(bytes, make);
    else
        make();
    Q_CHECK_PTR(block.data());
    return block;
}

template <class Record> class RecordListEvents : public ScalarEvents<RecordListEvents<Record>>
{
    friend class ScalarEvents<RecordListEvents<Record>>;

public:
    RecordListEvents(const ListShape& shape, const StreamFields<Record>& fields) : m_shape(shape), m_fields(fields)
    {}

    void reserve(qsizetype count) { m_list.rows.reserve(count); }
    // reserve, with a block of megabytes held in large pages (LargePages).
    void reserveInLargePages(qsizetype count)
    {
        if (std::size_t(count) * sizeof(Record) >= HeapRelease::kOneHeapFrom)
            m_list.rows = QList<Record>(rowBlock<Record>(count));
        else
            m_list.rows.reserve(count);
        LargePages::advise(m_list.rows.constData(), std::size_t(m_list.rows.capacity()) * sizeof(Record));
    }
    // Has the events be those of a run of the list's rows alone (read by
    // PlainJsonReader::readElements): its rows are made in place at into,
    // count of them at most, and nothing else of the reply is read.
    void readRunInto(Record* into, qsizetype count)
    {
        m_into = into;
        m_intoCount = count;
        m_where = Where::List;
    }
    // The rows made at into so far; the caller owns them.
    qsizetype made() const { return m_made; }
    // Whether the run was read whole: all count rows made, none open.
    bool runRead() const { return m_where == Where::List && m_made == m_intoCount; }
    // Asked of each value of a row's field captured whole (a nested list,
    // say) before it is read into the row; false stops the reader.
    void setCapturedCheck(std::function<bool(int field, const json& value)> check)
    {
        m_capturedCheck = std::move(check);
    }

    // The list, once the reader has met the whole reply and the list in it.
    std::optional<RecordList<Record>> result()
    {
        if (m_where != Where::End)
            return std::nullopt;
        return std::move(m_list);
    }

    // The reader's events (nlohmann's SAX interface) for containers; the
    // values come through ScalarEvents. Returning false stops the reader.

    bool start_object(std::size_t)
    {
        if (m_aside.startObject())
            return true;
        switch (m_where) {
        case Where::Start:
            if (m_shape.listKey.empty())
                return false; // the reply is not the list
            m_where = Where::Reply;
            return true;
        case Where::Reply:
            return beginCapture() || skipContainer();
        case Where::List:
            // Made in place in the list (sized by the count) and filled there.
            if (m_into) {
                if (m_made == m_intoCount)
                    return false;
                m_row = new (m_into + m_made) Record();
                ++m_made;
            } else {
                m_row = &m_list.rows.emplaceBack();
            }
            m_where = Where::Row;
            m_seen = 0;
            return true;
        case Where::Row:
            return beginCapture() || skipContainer();
        case Where::End:
            break;
        }
        return false;
    }

    bool end_object()
    {
        if (const ValueAside::Taken taken = m_aside.endObject(); taken != ValueAside::Taken::No)
            return taken == ValueAside::Taken::Yes || captured();
        if (m_where == Where::Row) {
            m_where = Where::List;
            return true;
        }
        if (m_where == Where::Reply) {
            if (!m_hasList && !m_shape.mayBeLeftOut)
                return false;
            m_where = Where::End;
            return true;
        }
        return false;
    }

    bool start_array(std::size_t)
    {
        if (m_aside.startArray())
            return true;
        switch (m_where) {
        case Where::Start:
            if (!m_shape.listKey.empty())
                return false; // a list where the reply's object belongs
            m_hasList = true;
            m_list.present = true;
            m_where = Where::List;
            return true;
        case Where::Reply:
            if (m_slot == Slot::List) {
                m_list.present = true;
                m_where = Where::List;
                return true;
            }
            if (m_slot == Slot::Kept) {
                m_aside.capture().begin();
                m_aside.capture().startArray();
                return true;
            }
            return skipContainer();
        case Where::Row:
            if (m_slot == Slot::Field && m_fields.keepsJson(m_field)) {
                m_aside.capture().begin();
                m_aside.capture().startArray();
                return true;
            }
            return skipContainer();
        default:
            // A row that is not a record.
            return false;
        }
    }

    bool end_array()
    {
        if (const ValueAside::Taken taken = m_aside.endArray(); taken != ValueAside::Taken::No)
            return taken == ValueAside::Taken::Yes || captured();
        if (m_where == Where::List && !m_into) {
            m_where = m_shape.listKey.empty() ? Where::End : Where::Reply;
            return true;
        }
        return false;
    }

    bool key(json::string_t& key)
    {
        if (m_aside.key(key))
            return true;
        if (m_where == Where::Reply) {
            // A key given twice needs the tree's rule (the last one counts).
            m_slot = Slot::Skip;
            if (key == m_shape.listKey) {
                if (m_hasList)
                    return false;
                m_hasList = true;
                m_slot = Slot::List;
            } else if (std::find(m_shape.kept.begin(), m_shape.kept.end(), key) != m_shape.kept.end()) {
                if (m_list.kept.contains(key))
                    return false;
                m_keptKey = key;
                m_slot = Slot::Kept;
            }
            return true;
        }
        if (m_where == Where::Row) {
            const int field = m_fields.find(std::string_view(key));
            if (field < 0) {
                m_slot = Slot::Skip;
                return true;
            }
            const std::uint64_t bit = std::uint64_t(1) << field;
            if (m_seen & bit)
                return false;
            m_seen |= bit;
            m_field = field;
            m_slot = Slot::Field;
            return true;
        }
        return false;
    }

private:
    enum class Where { Start, Reply, List, Row, End };
    // What the value after the last key is for.
    enum class Slot { Skip, List, Kept, Field };

    bool scalar(const Scalar& value)
    {
        if (const ValueAside::Taken taken = m_aside.scalar(value); taken != ValueAside::Taken::No) {
            if (taken == ValueAside::Taken::Whole)
                captured();
            return m_ok;
        }
        switch (m_where) {
        case Where::Reply:
            switch (m_slot) {
            case Slot::Skip:
                return true;
            case Slot::Kept:
                m_aside.capture().begin();
                m_aside.capture().scalar(value);
                captured();
                return m_ok;
            case Slot::List:
                // A list sent as null is a list left out, where it may be.
                return value.kind == Scalar::Null && m_shape.mayBeLeftOut;
            default:
                // The list is not a list (a text, a number, ...).
                return false;
            }
        case Where::Row:
            if (m_slot == Slot::Skip)
                return true;
            if (m_fields.keepsJson(m_field)) {
                // A scalar is whole at once: its JSON value is made as the
                // capture would make it, with no capture.
                rowValue(wholeValue(value));
                return m_ok;
            }
            if (value.kind == Scalar::Text && m_fields.holdsText(m_field)) {
                if (m_fields.holdsOptionalText(m_field))
                    m_fields.storeHeldText(*m_row, m_field, m_texts.heldText(m_field, *value.text));
                else
                    m_fields.storeText(*m_row, m_field, m_texts.text(m_field, *value.text));
                return true;
            }
            return m_fields.store(*m_row, m_field, value);
        default:
            // A reply or a row that is not a record.
            return false;
        }
    }

    // An object as the value of a kept key or of a field captured whole.
    bool beginCapture()
    {
        const bool capture =
            m_where == Where::Reply ? m_slot == Slot::Kept : m_slot == Slot::Field && m_fields.keepsJson(m_field);
        if (!capture)
            return false;
        m_aside.capture().begin();
        m_aside.capture().startObject();
        return true;
    }

    bool skipContainer()
    {
        if (m_slot != Slot::Skip)
            return false;
        m_aside.passOver();
        return true;
    }

    // A value captured whole is complete: false where that refuses the reply.
    bool captured()
    {
        json value = m_aside.take();
        if (m_where == Where::Row)
            rowValue(std::move(value));
        else
            m_list.kept[m_keptKey] = std::move(value);
        return m_ok;
    }

    // The whole value of the row's field m_field, read into the row.
    void rowValue(json&& value)
    {
        if (m_capturedCheck && !m_capturedCheck(m_field, value)) {
            m_ok = false;
            return;
        }
        // A nested record the row before holds too (a lecture's topic
        // and faculty) is shared with it, its texts with them.
        if (m_fields.sharesValue(m_field)) {
            if (m_nested.empty())
                m_nested.resize(std::size_t(m_fields.size()));
            LastNested& last = m_nested[std::size_t(m_field)];
            // The row being read is the last made.
            const qsizetype row = m_into ? m_made - 1 : m_list.rows.size() - 1;
            if (row > 0 && last.row == row - 1 && last.value == value) {
                m_fields.share(*m_row, m_into ? m_into[row - 1] : m_list.rows.at(row - 1), m_field);
                last.row = row;
                return;
            }
            last.value = value;
            last.row = row;
        }
        if (!m_fields.storeJson(*m_row, m_field, std::move(value)))
            m_ok = false;
    }

    const ListShape& m_shape;
    const StreamFields<Record>& m_fields;
    std::function<bool(int field, const json& value)> m_capturedCheck;
    RecordList<Record> m_list;
    Where m_where = Where::Start;
    Slot m_slot = Slot::Skip;
    ValueAside m_aside;
    bool m_ok = true;
    bool m_hasList = false;
    std::string m_keptKey;
    Record* m_row = nullptr; // the row being read, the last made
    // A run's rows (readRunInto): made in place at m_into.
    Record* m_into = nullptr;
    qsizetype m_intoCount = 0;
    qsizetype m_made = 0;
    SharedTexts m_texts;
    std::uint64_t m_seen = 0; // the fields of this row met so far, one bit each
    struct LastNested
    {
        json value;
        qsizetype row = -1; // the row read from it
    };
    std::vector<LastNested> m_nested; // by field
    int m_field = 0;
};

namespace list_detail {

// rule, at where, added to contract.
inline void addRule(Api::ReplyContract& contract, const Api::ReplyContract::Rule& rule, std::string where)
{
    contract.add({rule.kind, std::move(where), rule.keys});
}

// What a reply contract asks of a list read from bytes, in terms of the
// record's fields; unknown when it asks what the list reader does not see.
// It sees the rows' own fields, the values of the kept keys (whole), and the
// values of a row's fields that are captured whole (its nested lists).
template <class Record> struct Checks
{
    std::vector<int> rowFields;
    bool someRows = false;
    // A rule asks for the list itself, not only for its rows if any.
    bool listRequired = false;
    // The rules about the kept keys, asked of the kept values as of the reply.
    Api::ReplyContract keptRules;
    // The rules inside a field captured whole, by field, asked of its value
    // as of the place the field's value stands in.
    std::vector<std::pair<int, Api::ReplyContract>> nestedRules;

    static std::optional<Checks> of(const Api::ReplyContract& contract, const ListShape& shape,
                                    const StreamFields<Record>& fields)
    {
        using Kind = Api::ReplyContract::Kind;
        const std::string listPlace = shape.listKey.empty() ? std::string() : "/" + shape.listKey;
        const auto isKept = [&shape](const std::string& key) {
            return std::find(shape.kept.begin(), shape.kept.end(), key) != shape.kept.end();
        };
        // The first key of a place ("/a/b" gives "a").
        const auto firstKey = [](const std::string& where) {
            const std::size_t end = where.find('/', 1);
            return where.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        };
        Checks checks;
        for (const Api::ReplyContract::Rule& rule : contract.rules()) {
            const bool listRule =
                rule.kind == Kind::Rows || rule.kind == Kind::SomeRows || rule.kind == Kind::RowsIfAny;
            // Within a row: "<list>/*/<field>..." where the field is captured whole.
            const std::string rowPlace = listPlace + "/*/";
            if (listRule && rule.where == listPlace) {
                // A list left out or null is read where the shape allows it
                // (ListShape::mayBeLeftOut), and then refused by a rule that
                // asks for the list; elsewhere the reader stops at it and the
                // reply is parsed and checked as always.
                checks.someRows = checks.someRows || rule.kind == Kind::SomeRows;
                checks.listRequired = checks.listRequired || rule.kind != Kind::RowsIfAny;
                for (const std::string& key : rule.keys) {
                    const int field = fields.find(key);
                    if (field < 0)
                        return std::nullopt;
                    checks.rowFields.push_back(field);
                }
            } else if (!shape.listKey.empty() && rule.where.empty()) {
                // The reply's own keys: those kept, as they were received.
                if (rule.kind != Kind::Record)
                    return std::nullopt;
                for (const std::string& key : rule.keys) {
                    if (!isKept(key))
                        return std::nullopt;
                }
                addRule(checks.keptRules, rule, rule.where);
            } else if (!shape.listKey.empty() && rule.where.size() > 1 && rule.where[0] == '/' &&
                       isKept(firstKey(rule.where))) {
                addRule(checks.keptRules, rule, rule.where);
            } else if (rule.where.size() > rowPlace.size() &&
                       rule.where.compare(0, rowPlace.size(), rowPlace) == 0) {
                const std::string rest = rule.where.substr(rowPlace.size());
                const std::size_t end = rest.find('/');
                const int field = fields.find(std::string_view(rest).substr(0, end));
                if (field < 0 || !fields.keepsJson(field))
                    return std::nullopt;
                // A field that must be there is held by the row; what it
                // holds is asked of its value as it is captured.
                const bool mayBeLeftOut = rule.kind == Kind::RowsIfAny || rule.kind == Kind::RecordIfAny;
                if (!mayBeLeftOut)
                    checks.rowFields.push_back(field);
                auto nested = std::find_if(checks.nestedRules.begin(), checks.nestedRules.end(),
                                           [field](const auto& entry) { return entry.first == field; });
                if (nested == checks.nestedRules.end())
                    nested = checks.nestedRules.insert(checks.nestedRules.end(), {field, Api::ReplyContract()});
                addRule(nested->second, rule, end == std::string::npos ? std::string() : rest.substr(end));
            } else {
                return std::nullopt;
            }
        }
        return checks;
    }

    // Whether value, captured whole for field, holds what the rules ask of it.
    bool capturedMet(int field, const json& value) const
    {
        for (const auto& [nestedField, rules] : nestedRules) {
            if (nestedField == field && rules.refusal(value))
                return false;
        }
        return true;
    }

    bool met(const RecordList<Record>& list, const StreamFields<Record>& fields) const
    {
        if ((listRequired && !list.present) || (someRows && list.rows.isEmpty()))
            return false;
        if (keptRules.refusal(list.kept))
            return false;
        for (const Record& row : list.rows) {
            for (const int field : rowFields) {
                if (!fields.held(row, field))
                    return false;
            }
        }
        return true;
    }
};

// A list of this many rows or more is read in ranges of its rows side by
// side, up to kMostRanges of them, each of kRangeRows rows at least: a
// shorter range gains less than handing it to another thread costs.
constexpr qsizetype kRangeRows = 1000;
constexpr qsizetype kMostRanges = 8;

// The ranges a list may be read in now: one for the reading thread and one
// for each thread of the pool that is free, so that no range waits for a
// busy pool (the reading thread would take it after its own).
inline qsizetype rangesFree()
{
    return std::clamp<qsizetype>(passesFree(), 1, kMostRanges);
}

// The first row of each range that a list of rows is read in, most ranges
// at most: {0} alone for a list read in one pass.
inline std::vector<qsizetype> rangeStarts(qsizetype rows, qsizetype most = kMostRanges)
{
    const qsizetype ranges = std::clamp<qsizetype>(rows / kRangeRows, 1, std::max<qsizetype>(most, 1));
    std::vector<qsizetype> starts;
    for (qsizetype i = 0; i < ranges; ++i)
        starts.push_back(rows * i / ranges);
    return starts;
}

// Reads body, the list of which starts its rows at rowStarts (each row's
// "{") and ends at listEnd (its "]"), as found, in ranges
// of rows side by side (rangeStarts), each range making its rows in place in
// the list, while the first of them also reads the rest of the reply, the
// list passed over. What comes of it is what one pass over the whole body
// gives: the list, or where the events stopped or the reader was unsure (the
// rows do not depend on each other, so any range's outcome is the whole's),
// or what it threw. Unsure when what lies between two ranges is not a comma,
// or after the last anything but space: no reading sees those bytes.
template <class Record>
PlainJsonReader::Outcome
readInRanges(QByteArrayView body, const ListShape& shape, const StreamFields<Record>& fields,
             const std::vector<const char*>& rowStarts, const char* listEnd, const std::vector<qsizetype>& starts,
             const std::function<bool(int field, const json& value)>& capturedCheck,
             std::optional<RecordList<Record>>& list)
{
    using Outcome = PlainJsonReader::Outcome;
    const auto rows = qsizetype(rowStarts.size());
    // The rows' block: the ranges make their rows in it, and it becomes the
    // list's once all are made. Each range makes its own part of it present
    // (below), in small pages: a large page would hold parts of two ranges,
    // and the one thread that meets it first would clear it all while the
    // other waits.
    QArrayDataPointer<Record> block = rowBlock<Record>(rows);
    struct Range
    {
        QByteArrayView bytes;
        qsizetype first = 0;
        qsizetype rows = 0;
        Outcome outcome = Outcome::Unsure;
        qsizetype made = 0;
        std::exception_ptr error;
    };
    std::vector<Range> ranges(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        Range& range = ranges[i];
        range.first = starts[i];
        range.rows = (i + 1 < starts.size() ? starts[i + 1] : rows) - range.first;
        const char* begin = rowStarts[std::size_t(range.first)];
        // Up to the range's last "}", before the comma to the next row or
        // the space before the list's end.
        const bool last = i + 1 == starts.size();
        const char* const next = last ? listEnd : rowStarts[std::size_t(starts[i + 1])];
        const char* end = next;
        while (end > begin && end[-1] != '}')
            --end;
        range.bytes = QByteArrayView(begin, end - begin);
        const auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
        const char* gap = end;
        while (gap != next && space(*gap))
            ++gap;
        if (!last) {
            if (gap == next || *gap != ',')
                return Outcome::Unsure;
            ++gap;
            while (gap != next && space(*gap))
                ++gap;
        }
        if (gap != next)
            return Outcome::Unsure;
    }
    Outcome replyOutcome = Outcome::Unsure;
    std::exception_ptr replyError;
    runPasses(int(ranges.size()), [&](int pass) {
        if (pass == 0) {
            try {
                RecordListEvents<Record> events(shape, fields);
                PlainJsonReader reader(body);
                reader.passOver(rowStarts.front(), listEnd);
                replyOutcome = reader.read(events);
                if (replyOutcome == Outcome::Read)
                    list = events.result();
            } catch (...) {
                replyError = std::current_exception();
            }
        }
        Range& range = ranges[std::size_t(pass)];
        // Each range's part of the block made present by its own thread, in
        // one call, before its rows are written.
        LargePages::makePresent(block.data() + range.first, std::size_t(range.rows) * sizeof(Record));
        std::optional<RecordListEvents<Record>> events;
        try {
            events.emplace(shape, fields);
            events->readRunInto(block.data() + range.first, range.rows);
            if (capturedCheck)
                events->setCapturedCheck(capturedCheck);
            range.outcome = PlainJsonReader(range.bytes).readElements(*events);
            if (range.outcome == Outcome::Read && !events->runRead())
                range.outcome = Outcome::Unsure;
        } catch (...) {
            range.error = std::current_exception();
        }
        range.made = events ? events->made() : 0;
    });
    Outcome outcome = replyOutcome;
    std::exception_ptr error = replyError;
    for (const Range& range : ranges) {
        if (!error)
            error = range.error;
        if (range.outcome == Outcome::Unsure || outcome == Outcome::Unsure)
            outcome = Outcome::Unsure;
        else if (range.outcome == Outcome::Stopped)
            outcome = Outcome::Stopped;
    }
    if (error || outcome != Outcome::Read) {
        for (const Range& range : ranges)
            std::destroy_n(block.data() + range.first, range.made);
        if (error)
            std::rethrow_exception(error);
        list.reset();
        return outcome;
    }
    block.size = rows;
    if (list)
        list->rows = QList<Record>(std::move(block));
    else
        std::destroy_n(block.data(), rows);
    return outcome;
}

} // namespace list_detail

// The part of contract that the reading of one of a reply's lists checks,
// for a reply whose lists (keys of its object) are each read in a pass of
// their own: the rules inside listKey's list and, with replyKeys, the rules
// outside every list (the reply's own keys), which one of the passes takes.
// Rules inside the other lists are their own passes'.
inline Api::ReplyContract listContract(const Api::ReplyContract& contract, const std::vector<std::string>& lists,
                                       const std::string& listKey, bool replyKeys)
{
    Api::ReplyContract part;
    for (const Api::ReplyContract::Rule& rule : contract.rules()) {
        const std::size_t end = rule.where.find('/', 1);
        const std::string first =
            rule.where.size() > 1 ? rule.where.substr(1, end == std::string::npos ? std::string::npos : end - 1)
                                  : std::string();
        const bool inAList = std::find(lists.begin(), lists.end(), first) != lists.end();
        if (inAList ? first == listKey : replyKeys)
            list_detail::addRule(part, rule, rule.where);
    }
    return part;
}

// Reads the list of shape from body: the rows the tree's reading would give
// (Record::fromJson of each), and the kept keys. nullopt when the body is not
// exactly of that shape or its rows do not meet contract (the load's reply
// contract, which no JSON tree checks here), and when contract asks what this
// reader does not see: the reply is then parsed, checked and read as always.
template <class Record>
std::optional<RecordList<Record>> readRecordList(QByteArrayView body, const ListShape& shape,
                                                 const StreamFields<Record>& fields,
                                                 const Api::ReplyContract& contract)
{
    const auto checks = list_detail::Checks<Record>::of(contract, shape, fields);
    if (!checks)
        return std::nullopt;
    std::optional<RecordList<Record>> list;
    std::function<bool(int field, const json& value)> capturedCheck;
    if (!checks->nestedRules.empty())
        capturedCheck = [&checks](int field, const json& value) { return checks->capturedMet(field, value); };
    // The rows are counted first and read into a list of that size: a list
    // grown by doubling leaves freed blocks among the rows' texts that the
    // allocator cannot hand back. Where each row starts is noted too, so
    // that a long list can be read in ranges of rows side by side: found by
    // following the reply's strings and brackets alone, or, for a reply not
    // of the usual shape, by reading it.
    std::optional<ListRows> found = findListRows(body, shape.listKey);
    qsizetype rows = found ? qsizetype(found->starts.size()) : 0;
    bool byLibrary = false;
    if (!found) {
        ListCount count(shape.listKey);
        PlainJsonReader counting(body);
        count.noteRows(counting);
        byLibrary = counting.read(count) != PlainJsonReader::Outcome::Read;
        rows = count.count;
        if (!byLibrary && count.rowsNoted())
            found = ListRows{count.rowStarts(), count.listEnd()};
    }
    if (!byLibrary) {
        const std::vector<qsizetype> starts = found && rows >= 2 * list_detail::kRangeRows
                                                  ? list_detail::rangeStarts(rows, list_detail::rangesFree())
                                                  : std::vector<qsizetype>{0};
        PlainJsonReader::Outcome outcome;
        if (starts.size() > 1) {
            outcome = list_detail::readInRanges(body, shape, fields, found->starts, found->end, starts,
                                                capturedCheck, list);
        } else {
            RecordListEvents<Record> events(shape, fields);
            events.reserveInLargePages(rows);
            if (capturedCheck)
                events.setCapturedCheck(capturedCheck);
            outcome = PlainJsonReader(body).read(events);
            if (outcome == PlainJsonReader::Outcome::Read)
                list = events.result();
        }
        switch (outcome) {
        case PlainJsonReader::Outcome::Read:
            break;
        case PlainJsonReader::Outcome::Stopped:
            return std::nullopt;
        case PlainJsonReader::Outcome::Unsure:
            byLibrary = true;
            break;
        }
    }
    if (byLibrary) {
        // The JSON library's own reader, for what the quick one is unsure of.
        RecordListEvents<Record> events(shape, fields);
        if (capturedCheck)
            events.setCapturedCheck(capturedCheck);
        if (!json::sax_parse(body.begin(), body.end(), &events))
            return std::nullopt;
        list = events.result();
    }
    if (!list || !checks->met(*list, fields))
        return std::nullopt;
    return list;
}

} // namespace RecordJson
