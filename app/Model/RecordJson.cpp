#include "RecordJson.h"

#include <limits>
#include <string>

namespace RecordJson {

namespace {

[[noreturn]] void fail(const char* key, const char* expected)
{
    throw RecordError(std::string("\"") + key + "\" is not " + expected);
}

} // namespace

std::optional<JsonView> present(const JsonView& object, const char* key)
{
    requireObject(object, key);
    const JsonView found = object[key];
    if (found.is_null())
        return std::nullopt;
    return found;
}

void requireObject(const JsonView& value, const char* what)
{
    if (!value.is_object())
        throw RecordError(std::string(what) + ": not a JSON object");
}

void requireArray(const JsonView& value, const char* what)
{
    if (!value.is_array())
        throw RecordError(std::string(what) + ": not a JSON list");
}

std::optional<int> integer(const JsonView& object, const char* key)
{
    const std::optional<JsonView> found = present(object, key);
    if (!found)
        return std::nullopt;
    if (found->is_number_unsigned()) {
        const auto number = found->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            fail(key, "an integer in range");
        return static_cast<int>(number);
    }
    if (!found->is_number_integer())
        fail(key, "an integer");
    const auto number = found->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        fail(key, "an integer in range");
    return static_cast<int>(number);
}

std::optional<qint64> wideInteger(const JsonView& object, const char* key)
{
    const std::optional<JsonView> found = present(object, key);
    if (!found)
        return std::nullopt;
    if (!found->is_number_integer())
        fail(key, "an integer");
    // A whole number beyond the signed range would wrap to a negative id.
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        fail(key, "an integer in range");
    return found->get<qint64>();
}

std::optional<double> real(const JsonView& object, const char* key)
{
    const std::optional<JsonView> found = present(object, key);
    if (!found)
        return std::nullopt;
    if (!found->is_number())
        fail(key, "a number");
    return found->get<double>();
}

std::optional<QString> text(const JsonView& object, const char* key)
{
    const std::optional<JsonView> found = present(object, key);
    if (!found)
        return std::nullopt;
    if (!found->is_string())
        fail(key, "a text");
    return found->get<QString>();
}

std::optional<bool> boolean(const JsonView& object, const char* key)
{
    const std::optional<JsonView> found = present(object, key);
    if (!found)
        return std::nullopt;
    if (!found->is_boolean())
        fail(key, "a boolean");
    return found->get<bool>();
}

std::optional<json> any(const JsonView& object, const char* key)
{
    const std::optional<JsonView> found = present(object, key);
    if (!found)
        return std::nullopt;
    return found->toOwned();
}

json value(const std::optional<int>& field)
{
    return field ? json(*field) : json();
}

json value(const std::optional<qint64>& field)
{
    return field ? json(*field) : json();
}

json value(const std::optional<double>& field)
{
    return field ? json(*field) : json();
}

json value(const std::optional<QString>& field)
{
    return field ? json(field->toStdString()) : json();
}

json value(const OptionalText& field)
{
    return field ? json(field->toStdString()) : json();
}

json value(const std::optional<bool>& field)
{
    return field ? json(*field) : json();
}

json value(const std::optional<json>& field)
{
    return field ? *field : json();
}

} // namespace RecordJson
