#include "RecordListRows.h"

#include <algorithm>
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

// A part of the body whose strings and brackets are followed on their own,
// side by side with the other parts: its brackets outside strings, as they
// are when the part starts outside a string and when it starts inside one,
// and whether its quotes (escaped ones aside) flip that state.
struct Part
{
    const char* begin = nullptr;
    const char* end = nullptr;
    std::vector<const char*> brackets[2];
    bool flips = false;
    bool escapesPast = false; // a backslash at its end escapes the next part's first byte
};

void follow(Part& part)
{
    // What runs on from one block into the next: a string still open, and
    // a backslash at a block's end that escapes the next block's first byte.
    std::uint64_t openString = 0;
    std::uint64_t escapesFirst = 0;
    for (const char* block = part.begin; block < part.end; block += kBlock) {
        char last[kBlock] = {};
        if (part.end - block < kBlock)
            std::memcpy(last, block, std::size_t(part.end - block));
        const ByteBlock bytes(part.end - block >= kBlock ? block : last);
        // The bytes that a backslash escapes; a backslash escaped is none.
        std::uint64_t escaped = escapesFirst;
        escapesFirst = 0;
        for (std::uint64_t backslashes = bytes.bits('\\') & ~escaped; backslashes;) {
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
        for (std::uint64_t outside = bytes.brackets() & ~inString; outside; outside &= outside - 1)
            part.brackets[0].push_back(block + std::countr_zero(outside));
        for (std::uint64_t inside = bytes.brackets() & inString; inside; inside &= inside - 1)
            part.brackets[1].push_back(block + std::countr_zero(inside));
    }
    part.flips = openString != 0;
    part.escapesPast = escapesFirst != 0;
}

// A part for each this many bytes, as many as there are threads to follow them.
constexpr std::ptrdiff_t kPartBytes = 1024 * 1024;

std::vector<Part> partsOf(const char* data, const char* end)
{
    const std::ptrdiff_t count = std::clamp<std::ptrdiff_t>((end - data) / kPartBytes, 1, passesFree());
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

    std::vector<Part> parts = partsOf(data, end);
    runPasses(int(parts.size()), [&parts](int i) { follow(parts[std::size_t(i)]); });

    ListRows rows;
    const char* listOpen = nullptr;
    bool inList = false;
    int depth = 0;
    bool inString = false;
    for (const Part& part : parts) {
        if (part.escapesPast)
            return std::nullopt;
        for (const char* const at : part.brackets[inString ? 1 : 0]) {
            switch (*at) {
            case '{':
                if (inList && depth == listDepth + 1)
                    rows.starts.push_back(at);
                ++depth;
                break;
            case '[':
                if (depth == listDepth) {
                    std::optional<bool> isList = true;
                    if (listDepth == 1)
                        isList = valueOf(at, data, key);
                    if (!isList || (*isList && listOpen))
                        return std::nullopt; // the list given twice, or a key with escapes
                    if (*isList) {
                        listOpen = at;
                        inList = true;
                    }
                }
                ++depth;
                break;
            default:
                if (--depth < 0)
                    return std::nullopt;
                if (inList && depth == listDepth) {
                    if (*at != ']')
                        return std::nullopt;
                    inList = false;
                    rows.end = at;
                }
                break;
            }
        }
        inString = inString != part.flips;
    }
    if (inString || depth != 0 || !listOpen || inList)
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

} // namespace RecordJson
