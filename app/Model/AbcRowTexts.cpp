#include "AbcRowTexts.h"

#include <algorithm>

#include "RecordStream.h"

namespace AbcLists {

void shareTexts(const std::vector<RowTexts*>& tables)
{
    constexpr std::uint32_t kOwnFrom = 64;
    RecordJson::runPasses(int(tables.size()), [&tables](int pass) {
        RowTexts& table = *tables[std::size_t(pass)];
        for (RowTexts::Id id = 1; id <= table.size(); ++id) {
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
