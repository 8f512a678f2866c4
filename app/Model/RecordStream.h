#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "RecordFields.h"

// Records read straight from a reply's bytes by the JSON reader's events,
// with no JSON tree in between, for replies of thousands of records. The
// values are taken exactly as RecordJson takes them from a tree: the same
// kinds accepted, the same ranges, null as absent; a value of another kind
// stops the reading (the caller then reads the reply the usual way, which
// refuses it as always).
namespace RecordJson {

// One scalar value as the reader meets it.
struct Scalar
{
    enum Kind { Null, Boolean, Signed, Unsigned, Real, Text };
    Kind kind = Null;
    bool boolean = false;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double real = 0;
    std::string* text = nullptr; // null for a text only checked, whose characters were never wanted
};

// Stores value into field as the tree readers would (integer(), text(), ...):
// false when value is of another kind or out of range.
bool take(std::optional<int>& field, const Scalar& value);
bool take(std::optional<qint64>& field, const Scalar& value);
bool take(std::optional<double>& field, const Scalar& value);
bool take(std::optional<QString>& field, const Scalar& value);
bool take(OptionalText& field, const Scalar& value);
bool take(std::optional<bool>& field, const Scalar& value);

// Runs pass(0) to pass(count - 1), each once, and returns when all have run:
// the first on this thread, the others on the global thread pool, where a
// pass still waiting once this thread is done with its own is run here after
// all (this thread never waits for a pool thread to come free). A pass must
// not throw.
void runPasses(int count, const std::function<void(int pass)>& pass);
// The closing quote of the JSON string whose text starts at text, looked for
// from at on, before end; null when there is none.
const char* stringEnd(const char* text, const char* at, const char* end);

// The passes runPasses would run side by side now: this thread's own and one
// for each thread of the global pool that is free.
int passesFree();

// Where one list of a reply's object stands in the reply's bytes.
struct ListSpan
{
    qsizetype begin = -1; // its '['
    qsizetype end = -1;   // past its ']'
    // Where each record right inside it starts (its '{'), in the bytes
    // searched: what a list count notes, for reading its rows in ranges.
    std::vector<const char*> rowStarts;

    bool found() const { return begin >= 0; }
    qsizetype size() const { return end - begin; }
};

// Finds the bytes of each list the reply's object holds under one of keys
// (written as is, with no escapes), by index of its key, so that each list
// can be read on a thread of its own. The pass follows only the strings and
// the brackets and checks nothing: what it finds is checked by reading it,
// each list's bytes as one whole list and the rest of the reply
// (withListsEmpty) as a whole reply. Of bytes that are not JSON, one of those
// readings fails. A key written with escapes finds no list: that list is read
// with the rest. nullopt for a list named twice and for brackets that do not
// pair. (RecordListRows.h has the two ways it follows the bytes.)
std::optional<std::vector<ListSpan>> findListSpans(QByteArrayView body, const std::vector<std::string>& keys);

// body with each list found in it as an empty list ("[]").
QByteArray withListsEmpty(QByteArrayView body, const std::vector<ListSpan>& lists);

// The texts of one reading that its rows share: a value met again in the
// same field (a date, a kind, a section's name on every row) is the QString
// made the first time, not an allocation of its own per row. Only the first
// few distinct values of a field are remembered, and the last one, so a field
// whose values are all different costs a look-up and no more.
class SharedTexts
{
public:
    // The text of utf8 (valid UTF-8), for field.
    const QString& text(int field, const std::string& utf8);
    // The same for a field held as OptionalText: rows that repeat a value
    // share one handle, not only its characters.
    const OptionalText& heldText(int field, const std::string& utf8);

private:
    template <class Text> struct FieldTexts
    {
        std::unordered_map<std::string, Text> seen;
        std::string lastUtf8;
        Text last;
        bool hasLast = false;
    };
    std::vector<FieldTexts<QString>> m_fields;
    std::vector<FieldTexts<OptionalText>> m_heldFields;

    template <class Text>
    static const Text& lookUp(std::vector<FieldTexts<Text>>& fields, int field, const std::string& utf8);
};

// A JSON value of any kind built from the reader's events exactly as the
// parser builds its tree, for fields kept as received.
class ValueCapture
{
public:
    // Starts a value; the next events are its own.
    void begin();
    bool active() const { return m_active; }
    // Each returns true once the value is whole.
    bool scalar(const Scalar& value);
    bool startObject();
    bool key(std::string& key);
    bool startArray();
    bool endObject();
    bool endArray();
    // The whole value; the capture is free for the next.
    json take();

private:
    json m_value;
    std::optional<nlohmann::detail::json_sax_dom_parser<json>> m_builder;
    int m_depth = 0;
    bool m_active = false;
};

// The value a reader's events keep whole (its capture) or pass over, which
// the events inside it reach before the reader's own: each of the reader's
// event handlers hands its event here first.
class ValueAside
{
public:
    // What an event did here.
    enum class Taken {
        No,    // nothing: the event is the reader's own
        Yes,   // it belongs to the value, which goes on
        Whole, // it ended the value captured, which take() gives
    };

    bool active() const { return capturing() || passingOver(); }
    bool capturing() const { return m_capture.active(); }
    bool passingOver() const { return m_skipDepth > 0; }

    // The capture, to begin a value kept whole with its first event.
    ValueCapture& capture() { return m_capture; }
    json take() { return m_capture.take(); }
    // Passes over the object or list just started.
    void passOver() { m_skipDepth = 1; }

    // Each is true where the event belongs to the value.
    bool startObject() { return started(&ValueCapture::startObject); }
    bool startArray() { return started(&ValueCapture::startArray); }
    bool key(std::string& key)
    {
        if (m_capture.active()) {
            m_capture.key(key);
            return true;
        }
        return m_skipDepth > 0;
    }

    Taken endObject() { return ended(&ValueCapture::endObject); }
    Taken endArray() { return ended(&ValueCapture::endArray); }
    Taken scalar(const Scalar& value)
    {
        if (m_capture.active())
            return m_capture.scalar(value) ? Taken::Whole : Taken::Yes;
        return m_skipDepth > 0 ? Taken::Yes : Taken::No;
    }

private:
    bool started(bool (ValueCapture::*start)())
    {
        if (m_capture.active()) {
            (m_capture.*start)();
            return true;
        }
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return true;
        }
        return false;
    }
    Taken ended(bool (ValueCapture::*end)())
    {
        if (m_capture.active())
            return (m_capture.*end)() ? Taken::Whole : Taken::Yes;
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return Taken::Yes;
        }
        return Taken::No;
    }

    int m_skipDepth = 0;
    ValueCapture m_capture;
};

// The fields of a record by key, from its field table: which field a key
// names, and how a value is stored into it. A scalar is stored as the reader
// meets it; a value kept as received, a nested record and a list of records
// are captured whole first and then read as the tree readers read them.
template <class Record> class StreamFields
{
public:
    template <class... Members> explicit StreamFields(const std::tuple<Field<Record, Members>...>& fields)
    {
        static_assert(sizeof...(Members) <= 64, "a reader marks the fields it met in 64 bits");
        std::apply([this](const auto&... field) { (add(field), ...); }, fields);
    }

    int size() const { return int(m_entries.size()); }
    // The field key names, or -1; only keys of its length are compared.
    int find(std::string_view key) const
    {
        if (key.size() >= m_byLength.size())
            return -1;
        for (const int index : m_byLength[key.size()]) {
            if (m_entries[std::size_t(index)].key == key)
                return index;
        }
        return -1;
    }
    // Whether the field's value is captured whole (storeJson) rather than
    // stored as a scalar (store).
    bool keepsJson(int index) const { return bool(m_entries[std::size_t(index)].storeJson); }
    bool store(Record& record, int index, const Scalar& value) const
    {
        return m_entries[std::size_t(index)].store(record, value);
    }
    // Whether the field is a text, which storeText sets (storeHeldText for
    // one held as OptionalText).
    bool holdsText(int index) const
    {
        const Entry& entry = m_entries[std::size_t(index)];
        return bool(entry.storeText) || bool(entry.storeHeldText);
    }
    bool holdsOptionalText(int index) const { return bool(m_entries[std::size_t(index)].storeHeldText); }
    void storeText(Record& record, int index, const QString& text) const
    {
        m_entries[std::size_t(index)].storeText(record, text);
    }
    void storeHeldText(Record& record, int index, const OptionalText& text) const
    {
        m_entries[std::size_t(index)].storeHeldText(record, text);
    }
    // False when the value is not of the field's kind.
    bool storeJson(Record& record, int index, json&& value) const
    {
        return m_entries[std::size_t(index)].storeJson(record, std::move(value));
    }
    // Whether the field is a nested record or list that share can take from
    // another record: one read from the same value is the same.
    bool sharesValue(int index) const { return bool(m_entries[std::size_t(index)].share); }
    void share(Record& record, const Record& from, int index) const
    {
        m_entries[std::size_t(index)].share(record, from);
    }
    // Whether record holds the field as a reply contract counts a key held:
    // present, not null, a text not blank.
    bool held(const Record& record, int index) const { return m_entries[std::size_t(index)].held(record); }

private:
    struct Entry
    {
        std::string_view key;
        std::function<bool(Record&, const Scalar&)> store;
        std::function<void(Record&, const QString&)> storeText;          // text fields only
        std::function<void(Record&, const OptionalText&)> storeHeldText; // OptionalText fields only
        std::function<bool(Record&, json&&)> storeJson;                  // fields captured whole only
        std::function<void(Record&, const Record&)> share;               // nested records and lists only
        std::function<bool(const Record&)> held;
    };
    std::vector<Entry> m_entries;
    std::vector<std::vector<int>> m_byLength; // the fields by the length of their key

    template <class Member> void add(const Field<Record, Member>& field)
    {
        const auto member = field.member;
        const char* const key = field.key;
        Entry entry;
        entry.key = field.key;
        if constexpr (std::is_same_v<Member, json>) {
            // Null is absent, as a missing key; anything else is kept whole.
            entry.storeJson = [member](Record& record, json&& value) {
                if (value.is_null())
                    (record.*member).reset();
                else
                    record.*member = std::move(value);
                return true;
            };
            entry.held = [member](const Record& record) {
                const std::optional<json>& value = record.*member;
                return value && !(value->is_string() &&
                                  QString::fromStdString(value->template get<std::string>()).trimmed().isEmpty());
            };
        } else if constexpr (fields_detail::isScalar<Member>) {
            entry.store = [member](Record& record, const Scalar& value) { return take(record.*member, value); };
            if constexpr (std::is_same_v<Member, OptionalText>)
                entry.storeHeldText = [member](Record& record, const OptionalText& text) {
                    record.*member = text;
                };
            else if constexpr (std::is_same_v<Member, QString>)
                entry.storeText = [member](Record& record, const QString& text) { record.*member = text; };
            entry.held = [member](const Record& record) {
                if constexpr (fields_detail::isText<Member>)
                    return (record.*member).has_value() && !(record.*member)->trimmed().isEmpty();
                else
                    return (record.*member).has_value();
            };
        } else {
            // A nested record or a list of them, read from its value as the
            // tree's reader reads it.
            entry.storeJson = [member, key](Record& record, json&& value) {
                if (value.is_null()) {
                    (record.*member).reset();
                    return true;
                }
                try {
                    if constexpr (fields_detail::IsList<Member>::value)
                        record.*member = elements<typename Member::value_type>(value, key);
                    else
                        record.*member = Member::fromJson(value);
                } catch (...) {
                    return false;
                }
                return true;
            };
            entry.share = [member](Record& record, const Record& from) { record.*member = from.*member; };
            entry.held = [member](const Record& record) { return (record.*member).has_value(); };
        }
        if (m_byLength.size() <= entry.key.size())
            m_byLength.resize(entry.key.size() + 1);
        m_byLength[entry.key.size()].push_back(int(m_entries.size()));
        m_entries.push_back(std::move(entry));
    }
};

} // namespace RecordJson
