#pragma once

#include <QList>
#include <QString>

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

// Written back: an absent field as null.
json value(const std::optional<int>& field);
json value(const std::optional<qint64>& field);
json value(const std::optional<double>& field);
json value(const std::optional<QString>& field);
json value(const OptionalText& field);
json value(const std::optional<bool>& field);
json value(const std::optional<json>& field);

// Every element of array read as Record, in order.
template <class Record> QList<Record> elements(const JsonView& array, const char* what)
{
    requireArray(array, what);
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
template <class Record> std::optional<Record> record(const JsonView& object, const char* key)
{
    const std::optional<JsonView> found = present(object, key);
    if (!found)
        return std::nullopt;
    return Record::fromJson(*found);
}

// A list of records: absent (not empty) when the key is missing or null.
template <class Record> std::optional<QList<Record>> list(const JsonView& object, const char* key)
{
    const std::optional<JsonView> found = present(object, key);
    if (!found)
        return std::nullopt;
    return elements<Record>(*found, key);
}

template <class Record> json listValue(const QList<Record>& records)
{
    json array = json::array();
    for (const Record& record : records)
        array.push_back(record.toJson());
    return array;
}

} // namespace RecordJson
