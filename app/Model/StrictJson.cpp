/*
 * Reads single values from a JSON record by one rule: absent or null gives none, the wrong kind
 * throws RecordError. The read overloads share present and wrongKind, and the value overloads
 * reverse them by writing none as null.
 */
#include "StrictJson.h"

namespace StrictJson {

namespace {

// The pointer refers into object, so it is valid only while object lives unchanged.
const Json* present(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

[[noreturn]] void wrongKind(const char* key, const char* kind)
{
    throw RecordError(std::string("\"") + key + "\" is not " + kind);
}

} // namespace

const Json& object(const Json& value, const char* record)
{
    if (!value.is_object())
        throw RecordError(std::string(record) + " is not a JSON object");
    return value;
}

void read(const Json& object, const char* key, Whole& out)
{
    // Cleared first, so neither an absent key nor a throw leaves an earlier value behind.
    out.reset();
    if (const Json* found = present(object, key)) {
        // Judged by how the number is stored: 3 passes, 3.0 fails.
        if (!found->is_number_integer())
            wrongKind(key, "a whole number");
        out = found->get<qint64>();
    }
}

void read(const Json& object, const char* key, Text& out)
{
    out.reset();
    if (const Json* found = present(object, key)) {
        if (!found->is_string())
            wrongKind(key, "a text");
        out = QString::fromStdString(found->get<std::string>());
    }
}

void read(const Json& object, const char* key, Flag& out)
{
    out.reset();
    if (const Json* found = present(object, key)) {
        if (!found->is_boolean())
            wrongKind(key, "true or false");
        out = found->get<bool>();
    }
}

Json value(const Whole& field)
{
    return field ? Json(*field) : Json();
}

Json value(const Text& field)
{
    return field ? Json(field->toStdString()) : Json();
}

Json value(const Flag& field)
{
    return field ? Json(*field) : Json();
}

} // namespace StrictJson
