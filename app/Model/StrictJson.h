#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

// Strict reading of the service's records: a key that is absent or null gives
// none, a value of another JSON kind fails the whole record. Operations catch
// the failure (Api::call) and keep their previous data.
namespace StrictJson {

using Json = nlohmann::ordered_json;
using Whole = std::optional<qint64>;
using Text = std::optional<QString>;
using Flag = std::optional<bool>;

class RecordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Fails unless value is a JSON object; record names the record for the message.
const Json& object(const Json& value, const char* record);

void read(const Json& object, const char* key, Whole& out);
void read(const Json& object, const char* key, Text& out);
void read(const Json& object, const char* key, Flag& out);

// A nested record, created only when the value is present and not null.
template <class T>
void readRecord(const Json& object, const char* key, std::optional<T>& out)
{
    out.reset();
    const auto it = object.find(key);
    if (it != object.end() && !it->is_null())
        out = T::fromJson(*it);
}

// A list of records, created (possibly empty) only when the value is present
// and not null; every element must be an object.
template <class T>
void readList(const Json& object, const char* key, std::optional<std::vector<T>>& out)
{
    out.reset();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return;
    if (!it->is_array())
        throw RecordError(std::string("\"") + key + "\" is not a list");
    std::vector<T> list;
    list.reserve(it->size());
    for (const Json& element : *it)
        list.push_back(T::fromJson(element));
    out = std::move(list);
}

Json value(const Whole& field);
Json value(const Text& field);
Json value(const Flag& field);

template <class T>
Json listValue(const std::vector<T>& list)
{
    Json array = Json::array();
    for (const T& element : list)
        array.push_back(element.toJson());
    return array;
}

} // namespace StrictJson
