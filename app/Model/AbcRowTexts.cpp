#include "AbcRowTexts.h"

#include <algorithm>

#include "RecordStream.h"

namespace AbcLists {

void shareTexts(const std::vector<RowTexts*>& tables)
{
    constexpr std::uint32_t kOwnFrom = 64;
    // How many texts ahead a look-up's slot is asked of memory.
    constexpr RowTexts::Id kAhead = 8;
    RecordJson::runPasses(int(tables.size()), [&tables](int pass) {
        RowTexts& table = *tables[std::size_t(pass)];
        // The first earlier table that holds any text: where the texts lists
        // share are found, its slots looked up at places no cache holds.
        const auto first = std::find_if(tables.begin(), tables.begin() + pass,
                                        [](const RowTexts* other) { return other->size() > 0; });
        const RowTexts* ahead = first != tables.begin() + pass ? *first : nullptr;
        for (RowTexts::Id id = 1; id <= table.size(); ++id) {
            if (ahead && id + kAhead <= table.size())
                ahead->prefetchSlot(table.hash(id + kAhead));
            const std::string_view utf8 = table.utf8(id);
            RowTexts::Made& made = table.made(id);
            if (made.rows < kOwnFrom) {
                const std::size_t hash = table.hash(id);
                for (int earlier = 0; earlier < pass && !made.holder; ++earlier) {
                    RowTexts& other = *tables[std::size_t(earlier)];
                    if (const RowTexts::Id found = other.find(hash, utf8))
                        made.holder = &other.made(found);
                }
                if (made.holder)
                    continue;
            }
            made.text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
            // As trimmed() finds it empty, without a copy of it.
            made.blank = std::all_of(made.text.cbegin(), made.text.cend(), [](QChar c) { return c.isSpace(); });
            made.holder = &made;
        }
    });
}

} // namespace AbcLists
