#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "OptionalText.h"
#include "RecordJson.h"

// A record described once as a table of its fields, in the order toJson
// writes them; the same table reads and writes it. The kind of each field
// follows from its member's type:
//   std::optional<int>           a JSON integer within int
//   std::optional<qint64>        a JSON integer, 64 bits wide
//   std::optional<double>        any JSON number
//   std::optional<QString>       a JSON text
//   OptionalText                 a JSON text, held by a pointer-sized handle
//   std::optional<bool>          a JSON boolean
//   std::optional<json>          any JSON value, kept unchanged
//   std::optional<Record>        a nested record (Record::fromJson)
//   std::optional<QList<Record>> a list of nested records
// A missing key and a null give an absent field; a value of another kind
// fails the whole record with RecordError. An absent scalar is written back
// as null, an absent nested record or list is left out. A table names each
// key once.
//
//   constexpr auto kFields = std::tuple{field("id", &Course::id), field("image", &Course::image)};
//   Course Course::fromJson(const Api::JsonView& j) { return readFields<Course>(j, "Course", kFields); }
//   json Course::toJson() const { return writeFields(*this, kFields); }
namespace RecordJson {

namespace fields_detail {

// What a record holds for a field of kind T: the kind itself for a text
// held as OptionalText, otherwise std::optional of it.
template <class T> struct Slot
{
    using type = std::optional<T>;
};
template <> struct Slot<OptionalText>
{
    using type = OptionalText;
};

} // namespace fields_detail

template <class Record, class T> struct Field
{
    using Member = T;
    std::string_view key; // a literal: its data ends in a NUL
    typename fields_detail::Slot<T>::type Record::*member;
};

template <class Record, class Member>
constexpr Field<Record, Member> field(const char* key, std::optional<Member> Record::*member)
{
    return {key, member};
}

template <class Record> constexpr Field<Record, OptionalText> field(const char* key, OptionalText Record::*member)
{
    return {key, member};
}

namespace fields_detail {

// A text field, whichever way the record holds it.
template <class T> constexpr bool isText = std::is_same_v<T, QString> || std::is_same_v<T, OptionalText>;

template <class T> struct IsList : std::false_type
{
};
template <class T> struct IsList<QList<T>> : std::true_type
{
};

template <class T>
constexpr bool isScalar = std::is_same_v<T, int> || std::is_same_v<T, qint64> || std::is_same_v<T, double> ||
                          isText<T> || std::is_same_v<T, bool> || std::is_same_v<T, json>;

// The field of kind T from found, the value its key holds (no value when
// the object has none).
template <class T> typename Slot<T>::type read(const JsonView& found, const char* key)
{
    if constexpr (std::is_same_v<T, OptionalText>)
        return heldTextOf(found, key);
    else if constexpr (std::is_same_v<T, int>)
        return integerOf(found, key);
    else if constexpr (std::is_same_v<T, qint64>)
        return wideIntegerOf(found, key);
    else if constexpr (std::is_same_v<T, double>)
        return realOf(found, key);
    else if constexpr (std::is_same_v<T, QString>)
        return textOf(found, key);
    else if constexpr (std::is_same_v<T, bool>)
        return booleanOf(found, key);
    else if constexpr (std::is_same_v<T, json>)
        return anyOf(found, key);
    else if constexpr (IsList<T>::value)
        return listOf<typename T::value_type>(found, key);
    else
        return recordOf<T>(found);
}

// The values of object under the keys of a table, each where its key stands
// in keys: one walk over the members, however many fields the table has. A
// key given twice gives its last value, as a look-up does. Rows of one list
// usually give their keys in one order, so each member's key is first tried
// against the field after the last one matched.
template <std::size_t Count>
std::array<JsonView, Count> valuesByKey(const JsonView& object, const std::array<std::string_view, Count>& keys)
{
    std::array<JsonView, Count> found;
    std::size_t next = 0;
    for (const Api::JsonMember member : object.items()) {
        std::size_t at = next;
        if (keys[at] != member.key) {
            at = 0;
            while (at < Count && keys[at] != member.key)
                ++at;
            if (at == Count)
                continue;
        }
        found[at] = member.value;
        next = at + 1 == Count ? 0 : at + 1;
    }
    return found;
}

template <class T> void write(json& object, const char* key, const typename Slot<T>::type& field)
{
    if constexpr (isScalar<T>)
        object[key] = value(field);
    else if constexpr (IsList<T>::value) {
        if (field)
            object[key] = listValue(*field);
    } else if (field) {
        object[key] = field->toJson();
    }
}

} // namespace fields_detail

// The fields of record read into it from object, for records that read a few
// fields of their own besides the table.
template <class Record, class... Members>
void readFieldsInto(Record& record, const JsonView& object, const std::tuple<Field<Record, Members>...>& fields)
{
    static_assert(sizeof...(Members) > 0, "a table of no fields");
    // Named, as before, by the first field's key.
    requireObject(object, std::get<0>(fields).key.data());
    const auto keys = std::apply(
        [](const auto&... field) { return std::array<std::string_view, sizeof...(Members)>{field.key...}; },
        fields);
    const auto found = fields_detail::valuesByKey(object, keys);
    [&]<std::size_t... At>(std::index_sequence<At...>)
    {
        ((record.*std::get<At>(fields).member =
              fields_detail::read<Members>(found[At], std::get<At>(fields).key.data())),
         ...);
    }
    (std::index_sequence_for<Members...>());
}

// Record read from object by its table; what names the record in the error.
template <class Record, class... Members>
Record readFields(const JsonView& object, const char* what, const std::tuple<Field<Record, Members>...>& fields)
{
    requireObject(object, what);
    Record record;
    readFieldsInto(record, object, fields);
    return record;
}

// The fields of record written into object, in table order.
template <class Record, class... Members>
void writeFieldsInto(json& object, const Record& record, const std::tuple<Field<Record, Members>...>& fields)
{
    std::apply(
        [&](const auto&... field) {
            (fields_detail::write<typename std::remove_cvref_t<decltype(field)>::Member>(object, field.key.data(),
                                                                                         record.*field.member),
             ...);
        },
        fields);
}

template <class Record, class... Members>
json writeFields(const Record& record, const std::tuple<Field<Record, Members>...>& fields)
{
    json object = json::object();
    writeFieldsInto(object, record, fields);
    return object;
}

} // namespace RecordJson
