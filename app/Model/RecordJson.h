#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "Api/JsonView.h"
#include "OptionalText.h"

// Strict reading and writing of record fields. A record is read from its
// reply (Api::JsonView) and written with nlohmann. A missing key and a JSON
// null both give an absent field; a present value of another kind fails the
// whole record with RecordError, which ends the operation reading the reply.
namespace RecordJson {

using json = nlohmann::ordered_json;
using Api::JsonView;

class RecordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The value under key, or nullopt when it is missing or null. Fails unless
// object is a JSON object.
std::optional<JsonView> present(const JsonView& object, const char* key);

// Fails unless value is a JSON object; what names the record in the error.
void requireObject(const JsonView& value, const char* what);
// Fails unless value is a JSON array.
void requireArray(const JsonView& value, const char* what);

std::optional<int> integer(const JsonView& object, const char* key);        // a JSON integer only
std::optional<qint64> wideInteger(const JsonView& object, const char* key); // a JSON integer, 64 bits wide
std::optional<double> real(const JsonView& object, const char* key);        // any JSON number
std::optional<QString> text(const JsonView& object, const char* key);
std::optional<bool> boolean(const JsonView& object, const char* key);
std::optional<json> any(const JsonView& object, const char* key); // stored unchanged

// The same, of a value already taken from its object (no value or null:
// absent); key names it in the error.
std::optional<int> integerOf(const JsonView& found, const char* key);
std::optional<qint64> wideIntegerOf(const JsonView& found, const char* key);
std::optional<double> realOf(const JsonView& found, const char* key);
std::optional<QString> textOf(const JsonView& found, const char* key);
OptionalText heldTextOf(const JsonView& found, const char* key); // a JSON text, as OptionalText holds it
std::optional<bool> booleanOf(const JsonView& found, const char* key);
std::optional<json> anyOf(const JsonView& found, const char* key);

// Written back: an absent field as null.
json value(const std::optional<int>& field);
json value(const std::optional<qint64>& field);
json value(const std::optional<double>& field);
json value(const std::optional<QString>& field);
json value(const OptionalText& field);
json value(const std::optional<bool>& field);
json value(const std::optional<json>& field);

// While one lives on a thread, the texts read there that repeat one read
// before (a date, a subject, a teacher's name on every row of a long list)
// share that one's block instead of each holding its own copy. The first
// made on a thread for a list of some length opens the sharing, and ends it
// when it goes: a long list of records opens it, so its nested lists and
// records share with it too.
class SharedTexts
{
public:
    explicit SharedTexts(std::size_t rows);
    ~SharedTexts();
    SharedTexts(const SharedTexts&) = delete;
    SharedTexts& operator=(const SharedTexts&) = delete;

    class Table;

private:
    std::unique_ptr<Table> m_table; // only in the one that opened the sharing
};

// Every element of array read as Record, in order.
template <class Record> QList<Record> elements(const JsonView& array, const char* what)
{
    requireArray(array, what);
    const SharedTexts sharing(array.size());
    QList<Record> records;
    records.reserve(static_cast<qsizetype>(array.size()));
    for (const JsonView element : array)
        records.append(Record::fromJson(element));
    return records;
}

// Fails unless every record holds the value a page acts on (its id, say; a
// text must not be blank): a row with nothing to act on is no row, and the
// list that holds it is not shown in part. what names the value in the error.
template <class Record, class Value>
void requireEach(const QList<Record>& records, std::optional<Value> Record::*member, const char* what)
{
    for (const Record& record : records) {
        const std::optional<Value>& value = record.*member;
        bool missing = !value.has_value();
        if constexpr (std::is_same_v<Value, QString>)
            missing = missing || value->trimmed().isEmpty();
        if (missing)
            throw RecordError(std::string("a row without ") + what);
    }
}

// A nested record: absent when the key is missing or null.
template <class Record> std::optional<Record> recordOf(const JsonView& found)
{
    if (found.is_null())
        return std::nullopt;
    return Record::fromJson(found);
}
template <class Record> std::optional<Record> record(const JsonView& object, const char* key)
{
    const std::optional<JsonView> found = present(object, key);
    return found ? recordOf<Record>(*found) : std::nullopt;
}

// A list of records: absent (not empty) when the key is missing or null.
template <class Record> std::optional<QList<Record>> listOf(const JsonView& found, const char* key)
{
    if (found.is_null())
        return std::nullopt;
    return elements<Record>(found, key);
}
template <class Record> std::optional<QList<Record>> list(const JsonView& object, const char* key)
{
    const std::optional<JsonView> found = present(object, key);
    return found ? listOf<Record>(*found, key) : std::nullopt;
}

template <class Record> json listValue(const QList<Record>& records)
{
    json array = json::array();
    for (const Record& record : records)
        array.push_back(record.toJson());
    return array;
}

} // namespace RecordJson
