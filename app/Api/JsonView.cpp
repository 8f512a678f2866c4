#include "JsonView.h"

#include <QByteArray>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "LargePages.h"

namespace Api {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Objects up to this many members are filled key by key.
constexpr std::size_t kLinearMembers = 32;
// Texts shorter than this are parsed by the thread's own parser.
constexpr std::size_t kSharedParserBelow = 64 * 1024;

nlohmann::ordered_json owned(element value)
{
    switch (value.type()) {
    case element_type::ARRAY: {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        // Held by value: a range over the temporary result would outlive it.
        const simdjson::dom::array items = value.get_array().value_unsafe();
        for (element item : items)
            list.push_back(owned(item));
        return list;
    }
    case element_type::OBJECT: {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        const simdjson::dom::object members = value.get_object().value_unsafe();
        if (members.size() <= kLinearMembers) {
            for (simdjson::dom::key_value_pair member : members)
                object[std::string(member.key)] = owned(member.value);
            return object;
        }
        // The ordered map looks a key up by walking its members: filled key
        // by key, an object of thousands of members would take seconds. Its
        // members go in as one list instead, a key given twice keeping its
        // first place and its last value, as above.
        auto& list = static_cast<nlohmann::ordered_json::object_t::Container&>(
            object.get_ref<nlohmann::ordered_json::object_t&>());
        list.reserve(members.size());
        std::unordered_map<std::string_view, std::size_t> placeOf;
        placeOf.reserve(members.size());
        for (simdjson::dom::key_value_pair member : members) {
            const auto [place, added] = placeOf.try_emplace(member.key, list.size());
            if (added)
                list.emplace_back(std::string(member.key), owned(member.value));
            else
                list[place->second].second = owned(member.value);
        }
        return object;
    }
    case element_type::INT64:
        return value.get_int64().value_unsafe();
    case element_type::UINT64:
        return value.get_uint64().value_unsafe();
    case element_type::DOUBLE:
        return value.get_double().value_unsafe();
    case element_type::STRING:
        return std::string(value.get_string().value_unsafe());
    case element_type::BOOL:
        return value.get_bool().value_unsafe();
    case element_type::NULL_VALUE:
        break;
    }
    return nullptr;
}

} // namespace

std::optional<JsonView> JsonView::parse(QByteArrayView body)
{
    return parse(body, false);
}

std::optional<JsonView> JsonView::parse(const QByteArray& body)
{
    return parse(QByteArrayView(body), body.capacity() - body.size() >= kRoomPastEnd);
}

std::optional<JsonView> JsonView::parse(QByteArrayView body, bool padded)
{
    const auto bytes = std::size_t(body.size());
    auto document = std::make_shared<simdjson::dom::document>();
    element root;
    simdjson::error_code error = simdjson::SUCCESS;
    if (bytes < kSharedParserBelow) {
        // Short texts (most replies, the options of a question) share the
        // thread's parser: its buffers stay small.
        thread_local simdjson::dom::parser shared;
        error =
            shared.parse_into_document(*document, reinterpret_cast<const uint8_t*>(body.data()), bytes, !padded)
                .get(root);
    } else {
        // A long reply has a parser of its own: one kept would hold on to the
        // buffers of the longest reply it ever read. Its buffers are written
        // once from start to end; in large pages that costs one fault for
        // hundreds.
        simdjson::dom::parser parser;
        if (parser.allocate(bytes) != simdjson::SUCCESS || document->allocate(bytes) != simdjson::SUCCESS)
            return std::nullopt;
        LargePages::advise(parser.implementation->structural_indexes.get(), bytes * sizeof(uint32_t));
        LargePages::advise(document->tape.get(), bytes * sizeof(uint64_t));
        LargePages::advise(document->string_buf.get(), 5 * bytes / 3);
        error =
            parser.parse_into_document(*document, reinterpret_cast<const uint8_t*>(body.data()), bytes, !padded)
                .get(root);
    }
    if (error != simdjson::SUCCESS)
        return std::nullopt;
    JsonView view(root);
    view.m_owner = std::move(document);
    return view;
}

JsonView::JsonView(const nlohmann::ordered_json& value)
{
    const std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (std::optional<JsonView> parsed = parse(QByteArrayView(text.data(), qsizetype(text.size()))))
        *this = std::move(*parsed);
}

bool JsonView::is_number_unsigned() const
{
    if (!m_present)
        return false;
    if (m_element.is_uint64() && !m_element.is_int64())
        return true;
    return m_element.is_int64() && m_element.get_int64().value_unsafe() >= 0;
}

std::size_t JsonView::size() const
{
    if (!m_present)
        return 0;
    if (m_element.is_array())
        return m_element.get_array().value_unsafe().size();
    if (m_element.is_object())
        return m_element.get_object().value_unsafe().size();
    return 0;
}

JsonView JsonView::operator[](std::string_view key) const
{
    if (!is_object())
        return {};
    // The last member of that name: a key given twice reads as it always
    // has, and as toOwned() keeps it.
    JsonView found;
    const simdjson::dom::object object = m_element.get_object().value_unsafe();
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (member.key_equals(key))
            found = JsonView(member.value());
    }
    return found;
}

JsonView JsonView::operator[](std::size_t index) const
{
    if (!is_array())
        return {};
    element found;
    if (m_element.get_array().value_unsafe().at(index).get(found) != simdjson::SUCCESS)
        return {};
    return JsonView(found);
}

JsonView JsonView::at(std::string_view key) const
{
    if (!is_object())
        typeError("an object");
    const JsonView found = (*this)[key];
    if (!found.isPresent())
        throw JsonTypeError("no key \"" + std::string(key) + "\"");
    return found;
}

JsonView JsonView::at(std::size_t index) const
{
    if (!is_array())
        typeError("a list");
    const JsonView found = (*this)[index];
    if (!found.isPresent())
        throw JsonTypeError("no element " + std::to_string(index));
    return found;
}

JsonView::Iterator JsonView::begin() const
{
    if (!is_array())
        return {};
    return Iterator(m_element.get_array().value_unsafe().begin());
}

JsonView::Iterator JsonView::end() const
{
    if (!is_array())
        return {};
    return Iterator(m_element.get_array().value_unsafe().end());
}

JsonMembers JsonView::items() const
{
    if (!is_object())
        return JsonMembers(std::nullopt);
    return JsonMembers(m_element.get_object().value_unsafe());
}

nlohmann::ordered_json JsonView::toOwned() const
{
    return m_present ? owned(m_element) : nlohmann::ordered_json();
}

void JsonView::typeError(const char* wanted) const
{
    std::string found = "no value";
    if (m_present) {
        std::ostringstream kind;
        kind << m_element.type();
        found = kind.str();
    }
    throw JsonTypeError(std::string("type must be ") + wanted + ", but is " + found);
}

std::string_view JsonView::text() const
{
    if (!is_string())
        typeError("a text");
    return m_element.get_string().value_unsafe();
}

template <class T> T JsonView::number() const
{
    // An integer or a double as nlohmann's get gives it: converted, a
    // fraction cut off.
    if (!is_number())
        typeError("a number");
    if (m_element.is_int64())
        return static_cast<T>(m_element.get_int64().value_unsafe());
    if (m_element.is_uint64())
        return static_cast<T>(m_element.get_uint64().value_unsafe());
    return static_cast<T>(m_element.get_double().value_unsafe());
}

template std::int64_t JsonView::number<std::int64_t>() const;
template std::uint64_t JsonView::number<std::uint64_t>() const;
template double JsonView::number<double>() const;

} // namespace Api
