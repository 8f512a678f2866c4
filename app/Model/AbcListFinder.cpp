#include "AbcListFinder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "ByteBlock.h"
#include "RecordStream.h"

namespace AbcLists {

int listOf(std::string_view key)
{
    for (int i = 0; i < kListCount; ++i) {
        if (key == kLists[std::size_t(i)])
            return i;
    }
    return -1;
}

namespace {

// What the pass that finds the lists knows of the bytes it has passed: how
// deep it stands, and what the reply's object said last. Both ways of
// passing over the bytes below hand it the same steps: each bracket and
// comma outside strings, and each string it meets at the reply's own level.
class ListFinder
{
public:
    ListsBytes lists;

    int depth() const { return m_depth; }
    // The list being passed over, or -1.
    int open() const { return m_open; }

    // A string of the reply's object, its text between its quotes.
    void string(std::string_view text)
    {
        m_listNext = m_keyNext ? listOf(text) : -1;
        m_keyNext = false;
    }

    // A bracket, brace or comma at offset; false for bytes that cannot be
    // the reply (a list named twice, more closed than opened).
    bool mark(char c, qsizetype offset)
    {
        switch (c) {
        case '{':
            if (m_depth == 2 && m_open >= 0)
                ++lists[std::size_t(m_open)].rows;
            m_keyNext = m_depth == 0;
            m_listNext = -1;
            ++m_depth;
            break;
        case '[':
            if (m_depth == 1 && m_listNext >= 0) {
                ListBytes& list = lists[std::size_t(m_listNext)];
                if (list.found())
                    return false;
                list.begin = offset;
                m_open = m_listNext;
            }
            m_listNext = -1;
            ++m_depth;
            break;
        case '}':
        case ']':
            if (--m_depth < 0)
                return false;
            if (m_depth == 1 && m_open >= 0) {
                lists[std::size_t(m_open)].end = offset + 1;
                m_open = -1;
            }
            break;
        case ',':
            if (m_depth == 1) {
                m_keyNext = true;
                m_listNext = -1;
            }
            break;
        default:
            break;
        }
        return true;
    }

    std::optional<ListsBytes> finish() const
    {
        if (m_depth != 0 || m_open >= 0)
            return std::nullopt;
        return lists;
    }

private:
    int m_depth = 0;
    bool m_keyNext = false; // the next string in the reply's object is a key
    int m_listNext = -1;    // the list the reply's last key named, its value still to come
    int m_open = -1;        // the list being passed over
};

// The bytes the pass byte by byte looks at outside strings.
const std::array<bool, 256>& passStops()
{
    static const auto stops = [] {
        std::array<bool, 256> stops{};
        for (const unsigned char c : {'"', '{', '}', '[', ']', ','})
            stops[c] = true;
        return stops;
    }();
    return stops;
}

// findLists byte by byte: each string passed over from its opening quote to
// its closing one.
std::optional<ListsBytes> findListsByBytes(QByteArrayView body)
{
    const std::array<bool, 256>& stops = passStops();
    ListFinder finder;
    const char* const data = body.data();
    const char* const end = data + body.size();
    const char* at = data;
    while (at != end) {
        while (at != end && !stops[std::uint8_t(*at)])
            ++at;
        if (at == end)
            break;
        if (*at == '"') {
            const char* const text = at + 1;
            at = RecordJson::stringEnd(text, text, end);
            if (!at)
                return std::nullopt;
            if (finder.depth() == 1)
                finder.string(std::string_view(text, std::size_t(at - text)));
        } else if (!finder.mark(*at, at - data)) {
            return std::nullopt;
        }
        ++at;
    }
    return finder.finish();
}

#if defined(__SSE2__) || defined(_M_X64)
// findLists 64 bytes at a time, the blocks parted among threads. Each part
// finds, on a thread of its own, the quotes, backslashes and brackets of each
// block at once, which bytes stand within strings worked out from the quotes
// (a quote after an odd run of backslashes escaped) as they would stand if
// the part began outside a string (and so, flipped, if it began within one),
// and keeps the brackets. A pass over the parts in order then knows how each
// began, and hands the brackets outside strings to a ListFinder, with the
// bytes between them at the reply's own level passed over byte by byte. That
// agrees with the byte by byte pass over the whole as long as every
// backslash stands within a string, as in any JSON: nullopt when one does
// not, or for anything else unusual, for that pass to say.
std::optional<std::optional<ListsBytes>> findListsByBlocks(QByteArrayView body, int parts)
{
    const char* const data = body.data();
    const auto size = std::size_t(body.size());
    const std::size_t blocks = (size + 63) / 64;
    static constexpr char kBrackets[] = "{[}]";
    struct Part
    {
        // Each bracket: its offset, which of the four it is (kBrackets) and
        // whether it stands within a string if the part began outside one,
        // in three bits below it (so the pass over them need not read the
        // bytes again).
        std::vector<std::uint64_t> brackets;
        bool endsWithin = false;   // ends within a string, if it began outside one
        bool strayOutside = false; // holds a backslash outside strings, if it began outside one
        bool strayWithin = false;  // the same, if it began within one
    };
    std::vector<Part> found(std::size_t(std::max(parts, 1)));
    RecordJson::runPasses(int(found.size()), [&](int part) {
        Part& mine = found[std::size_t(part)];
        const std::size_t from = blocks * std::size_t(part) / found.size();
        const std::size_t to = blocks * std::size_t(part + 1) / found.size();
        // The part's findings are kept here while its blocks are gone
        // through, and handed to it at the end.
        std::vector<std::uint64_t> brackets;
        brackets.reserve((to - from) / 2 + 64);
        std::uint64_t within = 0; // all ones while the last block ended within a string
        // The backslashes met outside strings and within them.
        std::uint64_t strayOutside = 0;
        std::uint64_t strayWithin = 0;
        alignas(16) char last[64];
        for (std::size_t base = from * 64; base < to * 64; base += 64) {
            const char* bytes = data + base;
            if (size - base < 64) {
                // Spaces after the end: nothing the pass looks at.
                std::memset(last, ' ', sizeof last);
                std::memcpy(last, bytes, size - base);
                bytes = last;
            }
            const RecordJson::ByteBlock block(bytes);
            std::uint64_t quotes = block.bits('"');
            const std::uint64_t backslashes = block.bits('\\');
            if (backslashes != 0 || (base > 0 && data[base - 1] == '\\')) {
                for (std::uint64_t rest = quotes; rest != 0; rest &= rest - 1) {
                    const int bit = std::countr_zero(rest);
                    const char* const quote = data + base + std::size_t(bit);
                    const char* run = quote;
                    while (run != data && run[-1] == '\\')
                        --run;
                    if ((quote - run) % 2 != 0)
                        quotes &= ~(std::uint64_t(1) << bit);
                }
            }
            // Each byte from an opening quote up to its closing one (left out).
            const std::uint64_t inString = RecordJson::prefixXor(quotes) ^ within;
            within = std::uint64_t(std::int64_t(inString) >> 63);
            strayOutside |= backslashes & ~inString;
            strayWithin |= backslashes & inString;
            for (std::uint64_t rest = block.brackets(); rest != 0; rest &= rest - 1) {
                const int bit = std::countr_zero(rest);
                const char c = bytes[bit];
                const std::uint64_t kind = (c == '{' ? 0 : c == '[' ? 1 : c == '}' ? 2 : 3);
                brackets.push_back(std::uint64_t(base + std::size_t(bit)) << 3 | kind << 1 |
                                   ((inString >> bit) & 1));
            }
        }
        mine.brackets = std::move(brackets);
        mine.endsWithin = within != 0;
        mine.strayOutside = strayOutside != 0;
        mine.strayWithin = strayWithin != 0;
    });

    ListFinder finder;
    // The bytes from from up to to, at the reply's own level with no bracket
    // outside strings among them: its keys, commas and values.
    const auto followLevel = [&](const char* from, const char* to) {
        for (const char* at = from;; ++at) {
            while (at != to && *at != '"' && *at != ',')
                ++at;
            if (at == to)
                return true;
            if (*at == ',') {
                finder.mark(',', at - data);
                continue;
            }
            const char* const text = at + 1;
            at = RecordJson::stringEnd(text, text, to);
            if (!at)
                return false;
            finder.string(std::string_view(text, std::size_t(at - text)));
        }
    };
    bool within = false;
    qsizetype followed = 0; // the bytes before this are handed to the finder
    for (const Part& part : found) {
        if (within ? part.strayWithin : part.strayOutside)
            return std::nullopt;
        for (const std::uint64_t bracket : part.brackets) {
            // Within a string after all.
            if (bool(bracket & 1) != within)
                continue;
            const auto offset = qsizetype(bracket >> 3);
            if (finder.depth() == 1 && !followLevel(data + followed, data + offset))
                return std::nullopt;
            if (!finder.mark(kBrackets[(bracket >> 1) & 3], offset))
                return std::optional<ListsBytes>();
            followed = offset + 1;
        }
        within = within != part.endsWithin;
    }
    // A string left open to the end, or a reply left open (whatever stands
    // after its last bracket).
    if (within || finder.depth() != 0)
        return std::optional<ListsBytes>();
    return finder.finish();
}
#endif

} // namespace

std::optional<ListsBytes> findListsArriving(QByteArrayView block,
                                            const std::function<bool(qsizetype bytes)>& waitFor,
                                            qsizetype stepBytes,
                                            const std::function<void(int list, const ListBytes& bytes)>& closed)
{
    // The steps of findListsByBytes, each taken once the bytes it looks at
    // are in: where the bytes let through end before what the step looks
    // for, more are waited for and the step taken again.
    const std::array<bool, 256>& stops = passStops();
    const qsizetype size = block.size();
    const qsizetype step = std::max<qsizetype>(stepBytes, 1);
    qsizetype seen = 0; // the bytes let through
    const auto more = [&] {
        if (seen == size)
            return false;
        seen = std::min(seen + step, size);
        return waitFor(seen);
    };
    ListFinder finder;
    const char* const data = block.data();
    const char* at = data;
    const char* searched = nullptr; // within a string, where its closing quote is still to be looked for
    for (;;) {
        const char* const limit = data + seen;
        if (!searched) {
            while (at != limit && !stops[std::uint8_t(*at)])
                ++at;
        }
        if (at == limit) {
            if (seen == size)
                break;
            if (!more())
                return std::nullopt;
            continue;
        }
        if (*at == '"') {
            const char* const text = at + 1;
            const char* const quote = RecordJson::stringEnd(text, searched ? searched : text, limit);
            if (!quote) {
                // No quote before limit closes it: one past it will.
                searched = limit;
                if (!more())
                    return std::nullopt;
                continue;
            }
            searched = nullptr;
            at = quote;
            if (finder.depth() == 1)
                finder.string(std::string_view(text, std::size_t(at - text)));
        } else {
            const int open = finder.open();
            if (!finder.mark(*at, at - data))
                return std::nullopt;
            if (open >= 0 && finder.open() < 0)
                closed(open, finder.lists[std::size_t(open)]);
        }
        ++at;
    }
    return finder.finish();
}

std::optional<ListsBytes> findLists(QByteArrayView body)
{
#if defined(__SSE2__) || defined(_M_X64)
    // Parts of a megabyte or more each, on up to four threads.
    constexpr qsizetype kPart = 1024 * 1024;
    const int parts = int(std::clamp<qsizetype>(body.size() / kPart, 1, 4));
    if (std::optional<std::optional<ListsBytes>> found = findListsByBlocks(body, parts))
        return *found;
#endif
    return findListsByBytes(body);
}

} // namespace AbcLists
