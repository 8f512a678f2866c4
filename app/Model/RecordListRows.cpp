#include "RecordListRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ByteBlock.h"
#include "RecordStream.h"

namespace RecordJson {

namespace {

// The bytes are looked at in blocks of this many, one bit each.
constexpr std::ptrdiff_t kBlock = ByteBlock::kSize;

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

const char* spaceAfter(const char* at, const char* end)
{
    while (at != end && isSpace(*at))
        ++at;
    return at;
}

const char* spaceBefore(const char* at, const char* begin)
{
    while (at != begin && isSpace(at[-1]))
        --at;
    return at;
}

// Whether the list opening at "[" is the value of key in the reply's
// object; nullopt when its key holds a backslash (an escape, left to the
// reading).
std::optional<bool> valueOf(const char* open, const char* data, std::string_view key)
{
    const char* at = spaceBefore(open, data);
    if (at == data || at[-1] != ':')
        return false;
    at = spaceBefore(at - 1, data);
    if (at == data || at[-1] != '"')
        return false;
    const char* const close = at - 1;
    const char* text = close;
    while (text != data && text[-1] != '"') {
        if (text[-1] == '\\')
            return std::nullopt;
        --text;
    }
    if (text == data)
        return false;
    return std::string_view(text, std::size_t(close - text)) == key;
}

// The list of keys that key names, or -1.
int listOf(const std::vector<std::string>& keys, std::string_view key)
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (key == keys[i])
            return int(i);
    }
    return -1;
}

// A part of the body whose strings and brackets are followed on their own,
// side by side with the other parts: its brackets outside strings, as they
// are when the part starts outside a string and when it starts inside one,
// and whether its quotes (escaped ones aside) flip that state. Once the parts
// before it say how it starts, it keeps the brackets a walk over the whole
// needs, again side by side with the others.
struct Part
{
    const char* begin = nullptr;
    const char* end = nullptr;
    std::vector<const char*> brackets[2];
    // How many more brackets open than close among those, either way.
    int opened[2] = {0, 0};
    // A backslash outside strings, as the part starts outside a string and
    // inside one: none stands there in JSON, and the escapes followed here
    // are only those of strings.
    bool strays[2] = {false, false};
    bool flips = false;
    bool escapesPast = false; // a backslash at its end escapes the next part's first byte

    // How it starts: which of its brackets stand outside strings, and how
    // deep the first of them stands.
    int from = 0;
    int depth = 0;
    // Its brackets that open at the walk's depth or above, or close back to
    // it; and the records ("{") that open right inside a value at that depth.
    std::vector<const char*> level;
    std::vector<const char*> records;
};

void follow(Part& part)
{
    // What runs on from one block into the next: a string still open, and
    // a backslash at a block's end that escapes the next block's first byte.
    std::uint64_t openString = 0;
    std::uint64_t escapesFirst = 0;
    std::uint64_t strays[2] = {0, 0};
    for (const char* block = part.begin; block < part.end; block += kBlock) {
        char last[kBlock] = {};
        if (part.end - block < kBlock)
            std::memcpy(last, block, std::size_t(part.end - block));
        const ByteBlock bytes(part.end - block >= kBlock ? block : last);
        // The bytes that a backslash escapes; a backslash escaped is none.
        const std::uint64_t allBackslashes = bytes.bits('\\');
        std::uint64_t escaped = escapesFirst;
        escapesFirst = 0;
        for (std::uint64_t backslashes = allBackslashes & ~escaped; backslashes;) {
            const int at = std::countr_zero(backslashes);
            if (at == kBlock - 1)
                escapesFirst = 1;
            else
                escaped |= std::uint64_t(2) << at;
            backslashes &= ~((std::uint64_t(2) << at) - 1) & ~escaped;
        }
        // Inside a string: from an opening quote up to its closing one.
        const std::uint64_t inString = prefixXor(bytes.bits('"') & ~escaped) ^ openString;
        openString = std::uint64_t(std::int64_t(inString) >> 63);
        strays[0] |= allBackslashes & ~inString;
        strays[1] |= allBackslashes & inString;
        const std::uint64_t brackets = bytes.brackets();
        if (!brackets)
            continue;
        const std::uint64_t opens = bytes.bits('{') | bytes.bits('[');
        const std::uint64_t outside = brackets & ~inString;
        const std::uint64_t inside = brackets & inString;
        part.opened[0] += 2 * std::popcount(outside & opens) - std::popcount(outside);
        part.opened[1] += 2 * std::popcount(inside & opens) - std::popcount(inside);
        for (std::uint64_t bits = outside; bits; bits &= bits - 1)
            part.brackets[0].push_back(block + std::countr_zero(bits));
        for (std::uint64_t bits = inside; bits; bits &= bits - 1)
            part.brackets[1].push_back(block + std::countr_zero(bits));
    }
    part.flips = openString != 0;
    part.escapesPast = escapesFirst != 0;
    part.strays[0] = strays[0] != 0;
    part.strays[1] = strays[1] != 0;
}

// Keeps the part's brackets that a walk down to depth top needs (level), and
// the records right inside a value at top, its depth followed from where it
// starts.
void keep(Part& part, int top)
{
    int depth = part.depth;
    for (const char* const at : part.brackets[part.from]) {
        if (*at == '{' || *at == '[') {
            if (depth <= top)
                part.level.push_back(at);
            else if (depth == top + 1 && *at == '{')
                part.records.push_back(at);
            ++depth;
        } else if (--depth <= top) {
            part.level.push_back(at);
            if (depth < 0)
                break; // more closed than opened: the walk stops there
        }
    }
}

// count parts of the bytes from data up to end, of about one size.
std::vector<Part> partsOf(const char* data, const char* end, std::ptrdiff_t count)
{
    count = std::max<std::ptrdiff_t>(count, 1);
    std::vector<Part> parts(static_cast<std::size_t>(count));
    const char* begin = data;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        Part& part = parts[std::size_t(i)];
        part.begin = begin;
        // A part ends where no backslash escapes the next one's first byte.
        const char* partEnd = i + 1 < count ? std::max(begin, data + (end - data) * (i + 1) / count) : end;
        while (partEnd != end && partEnd != begin && partEnd[-1] == '\\')
            ++partEnd;
        part.end = partEnd;
        begin = partEnd;
    }
    return parts;
}

// A part for each this many bytes, as many as there are threads to follow them.
constexpr std::ptrdiff_t kPartBytes = 1024 * 1024;

std::ptrdiff_t partsFor(QByteArrayView body)
{
    return std::clamp<std::ptrdiff_t>(body.size() / kPartBytes, 1, passesFree());
}

// The brackets of a body that stand outside its strings, as a pass that
// follows the strings byte by byte meets them, found in parts of the body
// side by side: those of a walk down to one depth (each bracket that opens at
// that depth or above, or closes back to it), and the records that open right
// inside a value at that depth, the rows of a list there. The parts are
// followed twice side by side: once to find their brackets, and, once the
// parts before each say how it starts, to keep those the walk needs.
class LevelBrackets
{
public:
    // Follows body in count parts for a walk down to depth top. False where
    // the parts cannot say what a pass byte by byte meets (a backslash
    // outside strings, which that pass takes as any other byte, or one at
    // the body's end), and for a string left open or brackets that do not
    // pair off.
    bool follow(QByteArrayView body, std::ptrdiff_t count, int top)
    {
        m_parts = partsOf(body.data(), body.data() + body.size(), count);
        runPasses(int(m_parts.size()), [this](int i) { RecordJson::follow(m_parts[std::size_t(i)]); });
        bool inString = false;
        int depth = 0;
        for (Part& part : m_parts) {
            part.from = inString ? 1 : 0;
            if (part.escapesPast || part.strays[part.from])
                return false;
            part.depth = depth;
            depth += part.opened[part.from];
            inString = inString != part.flips;
        }
        if (inString || depth != 0)
            return false;
        runPasses(int(m_parts.size()), [this, top](int i) { keep(m_parts[std::size_t(i)], top); });
        return true;
    }

    // Hands each bracket of the walk to step(at), in order; false when step
    // refuses one.
    template <class Step> bool walk(Step&& step) const
    {
        for (const Part& part : m_parts) {
            for (const char* const at : part.level) {
                if (!step(at))
                    return false;
            }
        }
        return true;
    }

    // Appends to into the records that open after open and before close, in
    // order: those of one value at the walk's depth, the values asked for one
    // after another.
    void recordsWithin(const char* open, const char* close, std::vector<const char*>& into)
    {
        for (; m_part < m_parts.size(); ++m_part, m_record = 0) {
            const std::vector<const char*>& records = m_parts[m_part].records;
            const auto first = std::lower_bound(records.begin() + std::ptrdiff_t(m_record), records.end(), open);
            const auto last = std::lower_bound(first, records.end(), close);
            into.insert(into.end(), first, last);
            m_record = std::size_t(last - records.begin());
            if (last != records.end())
                return;
        }
    }

private:
    std::vector<Part> m_parts;
    // Where recordsWithin goes on from.
    std::size_t m_part = 0;
    std::size_t m_record = 0;
};

// The bracket that closes the container whose values start at at, or null
// when none does; with rows, where each record right inside it starts (its
// "{") is noted there. Only strings and brackets are followed: the bytes are
// checked by reading them.
const char* containerEnd(const char* at, const char* end, std::vector<const char*>* rows)
{
    int depth = 1;
    bool inString = false;
    bool escaped = false; // the byte at at is escaped
    // Byte by byte, up to stop.
    const auto bytes = [&](const char* stop) -> const char* {
        for (; at != stop; ++at) {
            const char c = *at;
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                if (rows && depth == 1 && c == '{')
                    rows->push_back(at);
                ++depth;
            } else if ((c == ']' || c == '}') && --depth == 0) {
                return at;
            }
        }
        return nullptr;
    };
    // 64 bytes at a time, as bit masks of the bytes that matter: where none
    // is a backslash, the quotes alone say which bytes are in a string
    // (each bit the parity of the quotes up to it), and the brackets outside
    // strings change the depth by their count, unless they could close the
    // container, when they are taken one by one.
    while (end - at >= kBlock) {
        const ByteBlock block(at);
        if (escaped || block.bits('\\')) {
            if (const char* close = bytes(at + kBlock))
                return close;
            continue;
        }
        const std::uint64_t quotes = block.bits('"');
        const bool odd = std::popcount(quotes) % 2 != 0;
        std::uint64_t strings = prefixXor(quotes);
        if (inString)
            strings = ~strings;
        const std::uint64_t records = block.bits('{') & ~strings;
        const std::uint64_t opens = records | (block.bits('[') & ~strings);
        const std::uint64_t closes = (block.bits(']') | block.bits('}')) & ~strings;
        if (rows || std::popcount(closes) >= depth) {
            for (std::uint64_t brackets = opens | closes; brackets; brackets &= brackets - 1) {
                const int i = std::countr_zero(brackets);
                if (opens >> i & 1) {
                    if (rows && depth == 1 && (records >> i & 1))
                        rows->push_back(at + i);
                    ++depth;
                } else if (--depth == 0) {
                    return at + i;
                }
            }
        } else {
            depth += std::popcount(opens) - std::popcount(closes);
        }
        inString = inString != odd;
        at += kBlock;
    }
    return bytes(end);
}

} // namespace

std::optional<ListRows> findListRows(QByteArrayView body, std::string_view key)
{
    const char* const data = body.data();
    const char* const end = data + body.size();
    // The depth the list opens at: in the reply's object, or the reply itself.
    const int listDepth = key.empty() ? 0 : 1;
    const char* const first = spaceAfter(data, end);
    if (first == end || *first != (key.empty() ? '[' : '{'))
        return std::nullopt;

    ListRows rows;
    const char* listOpen = nullptr;
    bool inList = false;
    int depth = 0;
    LevelBrackets brackets;
    const bool followed = brackets.follow(body, partsFor(body), listDepth) && brackets.walk([&](const char* at) {
        switch (*at) {
        case '{':
            ++depth;
            return true;
        case '[':
            if (depth == listDepth) {
                std::optional<bool> isList = true;
                if (listDepth == 1)
                    isList = valueOf(at, data, key);
                if (!isList || (*isList && listOpen))
                    return false; // the list given twice, or a key with escapes
                if (*isList) {
                    listOpen = at;
                    inList = true;
                }
            }
            ++depth;
            return true;
        default:
            if (--depth < 0)
                return false;
            if (inList && depth == listDepth) {
                if (*at != ']')
                    return false;
                inList = false;
                rows.end = at;
                brackets.recordsWithin(listOpen, at, rows.starts);
            }
            return true;
        }
    });
    if (!followed || depth != 0 || !listOpen || inList)
        return std::nullopt;

    // Every value of the list is a record, with space and one comma between
    // one and the next: the first right after the list's "[", each after
    // the "}" that ends the value before and its comma, the list's "]" after
    // the last one's "}". (A value ends in "}" only when it is a record.)
    if (rows.starts.empty()) {
        if (spaceAfter(listOpen + 1, end) != rows.end)
            return std::nullopt;
        return rows;
    }
    if (spaceAfter(listOpen + 1, end) != rows.starts.front())
        return std::nullopt;
    for (std::size_t i = 1; i < rows.starts.size(); ++i) {
        const char* at = spaceBefore(rows.starts[i], data);
        if (at == data || at[-1] != ',')
            return std::nullopt;
        at = spaceBefore(at - 1, data);
        if (at == data || at[-1] != '}')
            return std::nullopt;
    }
    const char* const last = spaceBefore(rows.end, data);
    if (last == data || last[-1] != '}')
        return std::nullopt;
    return rows;
}

std::optional<std::vector<ListSpan>> findListSpansInParts(QByteArrayView body,
                                                          const std::vector<std::string>& keys, int parts)
{
    const char* const data = body.data();
    std::vector<ListSpan> lists(keys.size());
    // What the one pass knows at each bracket: how deep it stands, what the
    // reply's object said last, and the list being passed over.
    int depth = 0;
    bool keyNext = false; // the next string in the reply's object is a key
    int listNext = -1;    // the list the reply's last key named, its value still to come
    ListSpan* open = nullptr;
    const char* followed = data; // the bytes before this are handed over
    // The bytes of the reply's own object from followed up to to, with no
    // bracket outside strings among them: its keys, commas and plain values.
    const auto followLevel = [&](const char* to) {
        for (const char* at = followed;; ++at) {
            while (at != to && *at != '"' && *at != ',')
                ++at;
            if (at == to)
                return true;
            if (*at == ',') {
                keyNext = true;
                listNext = -1;
                continue;
            }
            const char* const text = at + 1;
            at = stringEnd(text, text, to);
            if (!at)
                return false;
            listNext = keyNext ? listOf(keys, std::string_view(text, std::size_t(at - text))) : -1;
            keyNext = false;
        }
    };
    LevelBrackets brackets;
    const bool found = brackets.follow(body, parts, 1) && brackets.walk([&](const char* at) {
        if (depth == 1 && !followLevel(at))
            return false;
        followed = at + 1;
        switch (*at) {
        case '{':
        case '[':
            if (depth == 0) {
                keyNext = *at == '{';
            } else if (depth == 1) {
                // A value of the reply's object, noted when it is one of the lists.
                open = listNext >= 0 && *at == '[' ? &lists[std::size_t(listNext)] : nullptr;
                if (open && open->found())
                    return false;
                if (open)
                    open->begin = at - data;
                listNext = -1;
            }
            ++depth;
            return true;
        default:
            if (--depth < 0)
                return false;
            if (depth == 1 && open) {
                open->end = at + 1 - data;
                brackets.recordsWithin(data + open->begin, at, open->rowStarts);
                open = nullptr;
            }
            return true;
        }
    });
    if (!found || depth != 0)
        return std::nullopt;
    return lists;
}

std::optional<std::vector<ListSpan>> findListSpansInOnePass(QByteArrayView body,
                                                            const std::vector<std::string>& keys)
{
    // The bytes the pass looks at outside strings.
    static const auto stops = [] {
        std::array<bool, 256> stops{};
        for (const unsigned char c : {'"', '{', '}', '[', ']', ','})
            stops[c] = true;
        return stops;
    }();
    std::vector<ListSpan> lists(keys.size());
    const char* const data = body.data();
    const char* const end = data + body.size();
    const char* at = data;
    int depth = 0;
    bool keyNext = false; // the next string in the reply's object is a key
    int listNext = -1;    // the list the reply's last key named, its value still to come
    while (at != end) {
        while (at != end && !stops[std::uint8_t(*at)])
            ++at;
        if (at == end)
            break;
        switch (*at) {
        case '"': {
            const char* const text = at + 1;
            at = stringEnd(text, text, end);
            if (!at)
                return std::nullopt;
            if (depth == 1) {
                listNext = keyNext ? listOf(keys, std::string_view(text, std::size_t(at - text))) : -1;
                keyNext = false;
            }
            break;
        }
        case '{':
        case '[': {
            if (depth != 1) {
                keyNext = depth == 0 && *at == '{';
                ++depth;
                break;
            }
            // A value of the reply's object: passed over whole, noted when
            // it is one of the lists.
            ListSpan* const list = listNext >= 0 && *at == '[' ? &lists[std::size_t(listNext)] : nullptr;
            if (list && list->found())
                return std::nullopt;
            const char* const close = containerEnd(at + 1, end, list ? &list->rowStarts : nullptr);
            if (!close)
                return std::nullopt;
            if (list) {
                list->begin = at - data;
                list->end = close + 1 - data;
            }
            listNext = -1;
            at = close;
            break;
        }
        case '}':
        case ']':
            if (--depth < 0)
                return std::nullopt;
            break;
        case ',':
            if (depth == 1) {
                keyNext = true;
                listNext = -1;
            }
            break;
        default:
            break;
        }
        ++at;
    }
    if (depth != 0)
        return std::nullopt;
    return lists;
}

std::optional<std::vector<ListSpan>> findListSpans(QByteArrayView body, const std::vector<std::string>& keys)
{
    if (std::optional<std::vector<ListSpan>> found = findListSpansInParts(body, keys, int(partsFor(body))))
        return found;
    return findListSpansInOnePass(body, keys);
}

} // namespace RecordJson
