#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>
#include <type_traits>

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
// as null, an absent nested record or list is left out.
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
    const char* key;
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

template <class T> typename Slot<T>::type read(const JsonView& object, const char* key)
{
    if constexpr (std::is_same_v<T, OptionalText>)
        return text(object, key);
    else if constexpr (std::is_same_v<T, int>)
        return integer(object, key);
    else if constexpr (std::is_same_v<T, qint64>)
        return wideInteger(object, key);
    else if constexpr (std::is_same_v<T, double>)
        return real(object, key);
    else if constexpr (std::is_same_v<T, QString>)
        return text(object, key);
    else if constexpr (std::is_same_v<T, bool>)
        return boolean(object, key);
    else if constexpr (std::is_same_v<T, json>)
        return any(object, key);
    else if constexpr (IsList<T>::value)
        return list<typename T::value_type>(object, key);
    else
        return record<T>(object, key);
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
    std::apply(
        [&](const auto&... field) {
            ((record.*field.member =
                  fields_detail::read<typename std::remove_cvref_t<decltype(field)>::Member>(object, field.key)),
             ...);
        },
        fields);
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
            (fields_detail::write<typename std::remove_cvref_t<decltype(field)>::Member>(object, field.key,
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
