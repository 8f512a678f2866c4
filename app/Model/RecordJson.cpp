#include "RecordJson.h"

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace RecordJson {

namespace {

[[noreturn]] void fail(const char* key, const char* expected)
{
    throw RecordError(std::string("\"") + key + "\" is not " + expected);
}

} // namespace

// The texts read last, each in the slot its bytes hash to: a text that
// repeats from row to row is found there, one that does not only takes the
// slot over. Texts that repeat are short (a date, a name, an address);
// longer ones (a question, a title) are each made on their own.
class SharedTexts::Table
{
public:
    static constexpr std::size_t kSlots = 1024;
    static constexpr std::size_t kFewestRows = 64; // below that, a table costs more than it saves
    static constexpr std::size_t kLongest = 64;

    // The text of bytes as read before, or none for a text too long to share.
    const OptionalText* held(std::string_view bytes)
    {
        if (bytes.size() > kLongest)
            return nullptr;
        Slot& slot = m_slots[std::hash<std::string_view>()(bytes) % kSlots];
        if (!slot.text.has_value() || slot.size != bytes.size() ||
            std::memcmp(slot.bytes.data(), bytes.data(), bytes.size()) != 0) {
            std::memcpy(slot.bytes.data(), bytes.data(), bytes.size());
            slot.size = bytes.size();
            slot.text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        }
        return &slot.text;
    }

private:
    // The bytes are held in the slot: a block of their own for each would be
    // freed between the rows' blocks when the table goes, leaving holes the
    // page's later allocations pin.
    struct Slot
    {
        std::array<char, kLongest> bytes;
        std::size_t size = 0;
        OptionalText text;
    };
    std::array<Slot, kSlots> m_slots;
};

namespace {

thread_local SharedTexts::Table* t_sharedTexts = nullptr;

} // namespace

SharedTexts::SharedTexts(std::size_t rows)
{
    if (!t_sharedTexts && rows >= Table::kFewestRows) {
        m_table = std::make_unique<Table>();
        t_sharedTexts = m_table.get();
    }
}

SharedTexts::~SharedTexts()
{
    if (m_table)
        t_sharedTexts = nullptr;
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

namespace {

// The value under key in object: no value when it is missing. Fails unless
// object is a JSON object.
JsonView member(const JsonView& object, const char* key)
{
    requireObject(object, key);
    return object[key];
}

// The bytes of the text found holds, and that text as read before when it
// repeats one; nullopt for no value.
struct TextFound
{
    std::string_view bytes;
    const OptionalText* shared = nullptr;

    QString made() const { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }
};

std::optional<TextFound> findText(const JsonView& found, const char* key)
{
    if (found.is_null())
        return std::nullopt;
    if (!found.is_string())
        fail(key, "a text");
    TextFound text{found.get<std::string_view>()};
    if (t_sharedTexts)
        text.shared = t_sharedTexts->held(text.bytes);
    return text;
}

} // namespace

std::optional<JsonView> present(const JsonView& object, const char* key)
{
    const JsonView found = member(object, key);
    if (found.is_null())
        return std::nullopt;
    return found;
}

std::optional<int> integerOf(const JsonView& found, const char* key)
{
    if (found.is_null())
        return std::nullopt;
    if (found.is_number_unsigned()) {
        const auto number = found.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            fail(key, "an integer in range");
        return static_cast<int>(number);
    }
    if (!found.is_number_integer())
        fail(key, "an integer");
    const auto number = found.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        fail(key, "an integer in range");
    return static_cast<int>(number);
}

std::optional<qint64> wideIntegerOf(const JsonView& found, const char* key)
{
    if (found.is_null())
        return std::nullopt;
    if (!found.is_number_integer())
        fail(key, "an integer");
    // A whole number beyond the signed range would wrap to a negative id.
    if (found.is_number_unsigned() &&
        found.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        fail(key, "an integer in range");
    return found.get<qint64>();
}

std::optional<double> realOf(const JsonView& found, const char* key)
{
    if (found.is_null())
        return std::nullopt;
    if (!found.is_number())
        fail(key, "a number");
    return found.get<double>();
}

std::optional<QString> textOf(const JsonView& found, const char* key)
{
    const std::optional<TextFound> text = findText(found, key);
    if (!text)
        return std::nullopt;
    return text->shared ? **text->shared : text->made();
}

OptionalText heldTextOf(const JsonView& found, const char* key)
{
    const std::optional<TextFound> text = findText(found, key);
    if (!text)
        return std::nullopt;
    return text->shared ? *text->shared : OptionalText(text->made());
}

std::optional<bool> booleanOf(const JsonView& found, const char* key)
{
    if (found.is_null())
        return std::nullopt;
    if (!found.is_boolean())
        fail(key, "a boolean");
    return found.get<bool>();
}

std::optional<json> anyOf(const JsonView& found, const char* /*key*/)
{
    if (found.is_null())
        return std::nullopt;
    return found.toOwned();
}

std::optional<int> integer(const JsonView& object, const char* key)
{
    return integerOf(member(object, key), key);
}

std::optional<qint64> wideInteger(const JsonView& object, const char* key)
{
    return wideIntegerOf(member(object, key), key);
}

std::optional<double> real(const JsonView& object, const char* key)
{
    return realOf(member(object, key), key);
}

std::optional<QString> text(const JsonView& object, const char* key)
{
    return textOf(member(object, key), key);
}

std::optional<bool> boolean(const JsonView& object, const char* key)
{
    return booleanOf(member(object, key), key);
}

std::optional<json> any(const JsonView& object, const char* key)
{
    return anyOf(member(object, key), key);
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
