#pragma once

#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "LargePages.h"

namespace AbcLists {

// The texts of the rows' two text fields (a topic's name, its area's name)
// as one reader meets them: each distinct text held once as UTF-8, the rows
// noting which one they named. Each reader has a table of its own, so that
// lists read side by side share nothing while they are read (seven threads
// reading lists that name the same topics in the same order would otherwise
// meet at the same entries at the same moment). The QStrings are made once
// all are read (shareTexts): one for a text however many rows of however many
// lists name it.
class RowTexts final
{
public:
    // A text's number in its table, from 1; 0 for none.
    using Id = std::uint32_t;

    // A text as made into a QString: by the first table that holds it, the
    // others naming that one.
    struct Made
    {
        const Made* holder = nullptr; // the one holding the QString, itself or another's
        QString text;
        std::uint32_t rows = 0; // the rows of the table that name it
        bool blank = false;     // empty once trimmed
    };

    explicit RowTexts(qsizetype rows)
    {
        // A row names a topic of its own and an area most rows share.
        const std::size_t texts = std::size_t(std::max<qsizetype>(rows, 0)) + 16;
        m_entries.reserve(texts);
        LargePages::makePresent(m_entries.data(), m_entries.capacity() * sizeof(Entry));
        m_made.reserve(texts);
        LargePages::makePresent(m_made.data(), m_made.capacity() * sizeof(Made));
        m_bytes.reserve(texts * 32);
        LargePages::makePresent(m_bytes.data(), m_bytes.capacity());
        std::size_t slots = 64;
        while (slots < texts * 2)
            slots *= 2;
        m_slots.assign(slots, 0);
    }

    std::size_t size() const { return m_entries.size(); }

    // The number of utf8's text, added when new.
    Id add(std::string_view utf8) { return add(hashOf(utf8), utf8); }

    // The hash of utf8's text, its slot in the table asked of memory ahead
    // of add(): a table of thousands of texts is looked up at places no
    // cache holds, and the reader has the rest of a row to read meanwhile.
    std::size_t prefetch(std::string_view utf8) const
    {
        const std::size_t hash = hashOf(utf8);
        prefetchSlot(hash);
        return hash;
    }

    // Asks memory ahead for the slot a look-up of a text of this hash
    // starts at.
    void prefetchSlot(std::size_t hash) const
    {
        __builtin_prefetch(m_slots.data() + (hash & (m_slots.size() - 1)));
    }

    // add() for a text whose hash is known.
    Id add(std::size_t hash, std::string_view utf8)
    {
        std::uint64_t& slot = slotOf(hash, utf8);
        if (slot != 0)
            return Id(slot);
        m_entries.push_back({hash, m_bytes.size(), utf8.size()});
        m_made.emplace_back();
        m_bytes.append(utf8);
        slot = tagOf(hash) | m_entries.size();
        if (m_entries.size() * 2 > m_slots.size())
            grow();
        return Id(m_entries.size());
    }

    // The number of the text of utf8, whose hash is hash; 0 when not held.
    Id find(std::size_t hash, std::string_view utf8) { return Id(slotOf(hash, utf8)); }

    std::string_view utf8(Id id) const
    {
        const Entry& entry = m_entries[id - 1];
        return std::string_view(m_bytes.data() + entry.offset, entry.size);
    }
    std::size_t hash(Id id) const { return m_entries[id - 1].hash; }
    Made& made(Id id) { return m_made[id - 1]; }
    const Made& made(Id id) const { return m_made[id - 1]; }

private:
    struct Entry
    {
        std::size_t hash;
        std::size_t offset; // its UTF-8 in m_bytes
        std::size_t size;
    };
    std::vector<Entry> m_entries;
    std::vector<Made> m_made; // beside each entry
    std::string m_bytes;      // the texts' UTF-8, one after another
    // Open addressing by hash: an entry's number, its hash's high bits above
    // it (so that a slot of another text is passed over without a look at
    // the entry); 0 when free.
    std::vector<std::uint64_t> m_slots;

    static std::size_t hashOf(std::string_view utf8) { return std::hash<std::string_view>{}(utf8); }

    static std::uint64_t tagOf(std::size_t hash) { return std::uint64_t(hash) >> 32 << 32; }

    std::uint64_t& slotOf(std::size_t hash, std::string_view utf8)
    {
        const std::size_t mask = m_slots.size() - 1;
        const std::uint64_t tag = tagOf(hash);
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            std::uint64_t& slot = m_slots[at];
            if (slot == 0 || ((slot & ~std::uint64_t(0xFFFFFFFF)) == tag && this->utf8(Id(slot)) == utf8))
                return slot;
        }
    }

    void grow()
    {
        m_slots.assign(m_slots.size() * 2, 0);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            std::size_t at = m_entries[i].hash & mask;
            while (m_slots[at] != 0)
                at = (at + 1) & mask;
            m_slots[at] = tagOf(m_entries[i].hash) | (i + 1);
        }
    }
};

// Makes the QString of every text of tables, one for each distinct text
// across all of them: held by the first table that holds the text, the later
// ones naming it. Each table's texts are made on a thread of their own, the
// earlier tables only looked up (they are no longer written to by then).
// A text that many rows of a table name (an area's name) is the table's own:
// the lists' rows are given their texts side by side, and thousands of rows
// taking the one QString on several threads at once would each wait for its
// count; one such text more per list costs next to nothing.
void shareTexts(const std::vector<RowTexts*>& tables);

} // namespace AbcLists
