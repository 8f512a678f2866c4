#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "RecordListBytes.h"

// A reply's JSON tree built from its bytes in time linear in its keys. The
// JSON library's own tree keeps an object's keys in order and looks each new
// key up among those before it, so an object of 20,000 keys takes 200
// million comparisons; here an object past a few keys finds its keys through
// an index instead. The tree is the library's own for the same bytes: the
// same values of the same kinds, and of a key given twice the last value, in
// the place of the first.
namespace RecordJson {

class TreeEvents : public ScalarEvents<TreeEvents>
{
    friend class ScalarEvents<TreeEvents>;

public:
    explicit TreeEvents(json& root) : m_root(root) {}

    bool start_object(std::size_t)
    {
        m_open.push_back({place(json::object())});
        return true;
    }
    bool start_array(std::size_t)
    {
        m_open.push_back({place(json::array())});
        return true;
    }
    bool end_object()
    {
        m_open.pop_back();
        return true;
    }
    bool end_array()
    {
        m_open.pop_back();
        return true;
    }
    bool key(json::string_t& key)
    {
        m_key = key;
        return true;
    }

private:
    // An object looks its keys up among those it holds until it holds this
    // many; from then on through its index.
    static constexpr std::size_t kIndexedFrom = 32;

    struct Open
    {
        json* value;
        std::unordered_map<std::string, std::size_t> index = {};
    };

    json& m_root;
    std::vector<Open> m_open;
    std::string m_key;

    bool scalar(const Scalar& value)
    {
        switch (value.kind) {
        case Scalar::Null:
            place(json());
            break;
        case Scalar::Boolean:
            place(json(value.boolean));
            break;
        case Scalar::Signed:
            place(json(value.signedValue));
            break;
        case Scalar::Unsigned:
            place(json(value.unsignedValue));
            break;
        case Scalar::Real:
            place(json(value.real));
            break;
        case Scalar::Text:
            place(json(*value.text));
            break;
        }
        return true;
    }

    // Puts value where the reader is (the root, the next element of a list,
    // or the value of the last key); returns where it went. A container
    // stays where it is while open: nothing is added to its own container
    // until it ends.
    json* place(json&& value)
    {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Open& open = m_open.back();
        if (open.value->is_array()) {
            auto& list = open.value->get_ref<json::array_t&>();
            list.push_back(std::move(value));
            return &list.back();
        }
        auto& object = open.value->get_ref<json::object_t&>();
        using Entries = json::object_t::Container;
        Entries& entries = object;
        const std::size_t at = find(open, entries);
        if (at < entries.size()) {
            entries[at].second = std::move(value);
            return &entries[at].second;
        }
        if (!open.index.empty() || entries.size() + 1 == kIndexedFrom) {
            if (open.index.empty()) {
                for (std::size_t i = 0; i < entries.size(); ++i)
                    open.index.emplace(entries[i].first, i);
            }
            open.index.emplace(m_key, entries.size());
        }
        entries.emplace_back(m_key, std::move(value));
        return &entries.back().second;
    }

    // The place of the last key in the open object, or its size.
    std::size_t find(const Open& open, const json::object_t::Container& entries) const
    {
        if (!open.index.empty()) {
            const auto found = open.index.find(m_key);
            return found == open.index.end() ? entries.size() : found->second;
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].first == m_key)
                return i;
        }
        return entries.size();
    }
};

// Builds into tree what the JSON library's parser builds from body (valid
// UTF-8); false where the parser would refuse it.
inline bool readTree(QByteArrayView body, json& tree)
{
    {
        TreeEvents events(tree);
        switch (PlainJsonReader(body).read(events)) {
        case PlainJsonReader::Outcome::Read:
            return true;
        case PlainJsonReader::Outcome::Stopped:
            return false;
        case PlainJsonReader::Outcome::Unsure:
            break;
        }
    }
    // The library's own reader, for what the quick one is unsure of.
    tree = json();
    TreeEvents events(tree);
    if (!json::sax_parse(body.begin(), body.end(), &events))
        return false;
    return true;
}

} // namespace RecordJson
