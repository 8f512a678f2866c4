#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <simdjson.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// The one reading of a reply: its body parsed once by simdjson (which checks
// the UTF-8 and the JSON as it goes) into a document, and read through
// JsonView, a read-only view of one value in it. A view is as cheap to copy
// as a pointer; it stays valid while its document lives (the Reply's, or the
// one a view made from a written value holds itself).
//
// The calls follow nlohmann's names for the few reads the records and the
// operations make (is_object, contains, value, at, get); JSON is written with
// nlohmann::ordered_json.
namespace Api {

// A value of a kind the read did not expect (a text where a number stood,
// say): it ends the operation that reads the reply, as any reply of the
// wrong shape does.
class JsonTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class JsonMembers;

class JsonView
{
public:
    // No value: what a key that the reply does not hold reads as. It counts
    // as null.
    JsonView() = default;
    explicit JsonView(simdjson::dom::element element) : m_element(element), m_present(true) {}
    // A value written with nlohmann (a fixture, a value a record keeps as it
    // came) read as the same text from the service would be; the view holds
    // its own document.
    JsonView(const nlohmann::ordered_json& value); // NOLINT(google-explicit-constructor)

    // The body parsed, or nullopt when it is not UTF-8 and JSON; the view
    // holds its document.
    static std::optional<JsonView> parse(QByteArrayView body);
    // The same, read where it lies when the block holds kRoomPastEnd bytes
    // past the body's end (the parser reads that far past the last byte).
    static std::optional<JsonView> parse(const QByteArray& body);
    static constexpr qsizetype kRoomPastEnd = qsizetype(simdjson::SIMDJSON_PADDING);

    bool isPresent() const { return m_present; }
    bool is_null() const { return !m_present || m_element.is_null(); }
    bool is_object() const { return m_present && m_element.is_object(); }
    bool is_array() const { return m_present && m_element.is_array(); }
    bool is_string() const { return m_present && m_element.is_string(); }
    bool is_boolean() const { return m_present && m_element.is_bool(); }
    bool is_number() const { return m_present && m_element.is_number(); }
    // A number written without a fraction or an exponent.
    bool is_number_integer() const { return m_present && (m_element.is_int64() || m_element.is_uint64()); }
    bool is_number_unsigned() const;
    bool is_number_float() const { return m_present && m_element.is_double(); }
    bool is_primitive() const { return !is_object() && !is_array(); }

    // The elements of a list or the members of an object; 0 for anything else.
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    // The member under key; no value when it is missing or this is no object.
    JsonView operator[](std::string_view key) const;
    JsonView operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    JsonView operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }
    // The element at index; no value past the end or when this is no list.
    JsonView operator[](std::size_t index) const;
    JsonView operator[](int index) const { return (*this)[std::size_t(index)]; }
    bool contains(std::string_view key) const { return (*this)[key].isPresent(); }
    // The same, failing (JsonTypeError) where there is no such value.
    JsonView at(std::string_view key) const;
    JsonView at(std::size_t index) const;
    JsonView front() const { return at(std::size_t(0)); }

    // The value as T: a text as std::string, std::string_view or QString; a
    // boolean; an integer as any integer type that holds it; any number as a
    // double. Fails (JsonTypeError) for a value of another kind.
    template <class T> T get() const;
    // The member under key as T, or fallback when it is missing or null.
    template <class T> T value(std::string_view key, const T& fallback) const
    {
        const JsonView found = (*this)[key];
        return found.is_null() ? fallback : found.get<T>();
    }
    std::string value(std::string_view key, const char* fallback) const
    {
        return value<std::string>(key, std::string(fallback));
    }

    // The elements of a list, in order; none for any other value.
    class Iterator
    {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = JsonView;
        Iterator() = default;
        explicit Iterator(simdjson::dom::array::iterator at) : m_at(at) {}
        JsonView operator*() const { return JsonView(*m_at); }
        Iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

    private:
        simdjson::dom::array::iterator m_at;
    };
    Iterator begin() const;
    Iterator end() const;

    // The members of an object with their keys, in the order the reply gives
    // them; none for any other value.
    JsonMembers items() const;

    // The value as nlohmann's tree, for the few values a record keeps as they
    // came and for writing them out; null for no value.
    nlohmann::ordered_json toOwned() const;
    // Compact JSON text.
    std::string dump() const { return toOwned().dump(); }

    // Equal values: the same kind and the same content (an integer and a
    // double of the same size are equal, as nlohmann has it).
    bool operator==(const nlohmann::ordered_json& other) const { return toOwned() == other; }
    bool operator==(bool other) const { return is_boolean() && get<bool>() == other; }
    bool operator==(const char* other) const { return is_string() && get<std::string_view>() == other; }

private:
    // padded: the bytes after body's end may be read (simdjson reads up to
    // its padding past the end); otherwise the body is copied first.
    static std::optional<JsonView> parse(QByteArrayView body, bool padded);
    [[noreturn]] void typeError(const char* wanted) const;
    std::string_view text() const;
    // The number as T (std::int64_t, std::uint64_t or double).
    template <class T> T number() const;

    simdjson::dom::element m_element;
    bool m_present = false;
    // The document a view made by parse() or from a written value holds.
    std::shared_ptr<const simdjson::dom::document> m_owner;
};

// A member of an object, as JsonView::items() gives it.
struct JsonMember
{
    std::string_view key;
    JsonView value;
};

// The members of an object, in the order the reply gives them.
class JsonMembers
{
public:
    class Iterator
    {
    public:
        Iterator() = default;
        explicit Iterator(simdjson::dom::object::iterator at) : m_at(at) {}
        JsonMember operator*() const { return {m_at.key(), JsonView(m_at.value())}; }
        Iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_at != other.m_at; }
        bool operator==(const Iterator& other) const { return !(m_at != other.m_at); }

    private:
        simdjson::dom::object::iterator m_at;
    };
    explicit JsonMembers(std::optional<simdjson::dom::object> object) : m_object(object) {}
    Iterator begin() const { return m_object ? Iterator(m_object->begin()) : Iterator(); }
    Iterator end() const { return m_object ? Iterator(m_object->end()) : Iterator(); }

private:
    std::optional<simdjson::dom::object> m_object;
};

template <class T> T JsonView::get() const
{
    if constexpr (std::is_same_v<T, std::string_view>)
        return text();
    else if constexpr (std::is_same_v<T, std::string>)
        return std::string(text());
    else if constexpr (std::is_same_v<T, QString>) {
        const std::string_view t = text();
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!is_boolean())
            typeError("a boolean");
        return bool(m_element.get_bool().value_unsafe());
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
        return static_cast<T>(number<std::uint64_t>());
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(number<std::int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(number<double>());
    } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        return toOwned();
    } else {
        static_assert(std::is_same_v<T, void>, "JsonView::get: not a kind a reply is read as");
    }
}

} // namespace Api
