#pragma once

#include <QByteArrayView>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Api/JsonEscape.h"
#include "RecordStream.h"

namespace RecordJson {

// The length of the well-formed UTF-8 sequence at at (a byte of 0x80 or more
// first, the text ending at end), or 0.
inline std::size_t utf8SequenceLength(const char* at, const char* end)
{
    const auto byte = [at, end](std::ptrdiff_t i) { return i < end - at ? std::uint8_t(at[i]) : 0; };
    const auto tail = [&byte](std::ptrdiff_t i, std::uint8_t low = 0x80, std::uint8_t high = 0xBF) {
        return byte(i) >= low && byte(i) <= high;
    };
    const std::uint8_t first = byte(0);
    if (first >= 0xC2 && first <= 0xDF)
        return tail(1) ? 2 : 0;
    if (first == 0xE0)
        return tail(1, 0xA0) && tail(2) ? 3 : 0;
    if ((first >= 0xE1 && first <= 0xEC) || first == 0xEE || first == 0xEF)
        return tail(1) && tail(2) ? 3 : 0;
    if (first == 0xED)
        return tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;
    if (first == 0xF0)
        return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
    if (first >= 0xF1 && first <= 0xF3)
        return tail(1) && tail(2) && tail(3) ? 4 : 0;
    if (first == 0xF4)
        return tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
    return 0;
}

// Where the plain bytes of a string from at end: the first quote,
// backslash, control character or byte of 0x80 or more, or end. Sixteen at a
// time where the processor can compare them at once, then eight at a time
// (each test below is exact about whether any of the eight is one), then one
// by one.
inline const char* plainTextEnd(const char* at, const char* end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    // As signed bytes, those below 0x20 are the control characters and the
    // bytes of 0x80 or more.
    const __m128i space = _mm_set1_epi8(0x20);
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i stops =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                         _mm_cmplt_epi8(bytes, space));
        if (const int found = _mm_movemask_epi8(stops))
            return at + __builtin_ctz(unsigned(found));
        at += 16;
    }
#endif
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    const auto hasZero = [](std::uint64_t v) { return (v - kOnes) & ~v; };
    while (end - at >= 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, at, 8);
        const std::uint64_t stops = hasZero(bytes ^ (kOnes * '"')) | hasZero(bytes ^ (kOnes * '\\')) |
                                    ((bytes - kOnes * 0x20) & ~bytes) | bytes;
        if (stops & kHighs)
            break;
        at += 8;
    }
    while (at != end && *at != '"' && *at != '\\' && std::uint8_t(*at) >= 0x20 && std::uint8_t(*at) < 0x80)
        ++at;
    return at;
}

// A quick reader of the plain JSON a service writes, handing the same events
// to the same handler as the JSON library's reader would, for the same bytes.
// Where a body holds anything it does not read itself (a byte order mark, a
// number it cannot take exactly, bytes that are not JSON or not UTF-8), it is
// unsure, and the library's own reader reads the body again from the start:
// that reader alone says what is refused and why.
class PlainJsonReader
{
public:
    enum class Outcome { Read, Stopped, Unsure };

    explicit PlainJsonReader(QByteArrayView body) : m_at(body.data()), m_end(body.data() + body.size()) {}

    template <class Events> Outcome read(Events& events) { return readValues<Mode::Whole>(events); }

    // Reads the values of a run of a list's values with the list's brackets
    // left out (a range of its rows, say): values separated by commas, each
    // with the events it has within the list.
    template <class Events> Outcome readElements(Events& events) { return readValues<Mode::Elements>(events); }

    // Reads the one value that starts where the reader stands and stops right
    // after it, whatever follows (a row of a list, say, the next one after
    // it): at() then stands just past the value.
    template <class Events> Outcome readValue(Events& events) { return readValues<Mode::Value>(events); }

    // The list whose first value starts at from is read as an empty list,
    // the reader going on at to (its "]"): its values are read elsewhere.
    void passOver(const char* from, const char* to)
    {
        m_passFrom = from;
        m_passTo = to;
    }

    // Where the reader stands: just past what it last handed on.
    const char* at() const { return m_at; }
    // Has the reader go on from at, within its body (the next row of a list
    // read one value at a time, past what stands between the rows).
    void standAt(const char* at) { m_at = at; }

private:
    // What a reading takes: a whole body, a run of a list's values, or one value.
    enum class Mode { Whole, Elements, Value };

    template <Mode Reading, class Events> Outcome readValues(Events& events)
    {
        constexpr bool Elements = Reading == Mode::Elements;
        // What each open container is, innermost last: true for an object.
        // A run of a list's values stands in a list of its own. Kept from
        // one reading to the next (the rows of a list, one at a time).
        std::vector<bool>& open = m_open;
        open.clear();
        if constexpr (Elements)
            open.push_back(false);
        space();
        for (;;) {
            // A value.
            if (m_at == m_end)
                return Outcome::Unsure;
            const char c = *m_at;
            bool going = true;
            if (c == '{') {
                ++m_at;
                going = events.start_object(std::size_t(-1));
                if (!going)
                    return Outcome::Stopped;
                space();
                if (m_at != m_end && *m_at == '}') {
                    ++m_at;
                    going = events.end_object();
                } else {
                    open.push_back(true);
                    const Outcome key = this->key(events);
                    if (key != Outcome::Read)
                        return key;
                    continue;
                }
            } else if (c == '[') {
                ++m_at;
                going = events.start_array(std::size_t(-1));
                if (!going)
                    return Outcome::Stopped;
                space();
                if (m_at == m_passFrom)
                    m_at = m_passTo;
                if (m_at != m_end && *m_at == ']') {
                    ++m_at;
                    going = events.end_array();
                } else {
                    open.push_back(false);
                    continue;
                }
            } else if (c == '"') {
                if (!textValue(events, going))
                    return Outcome::Unsure;
            } else if (c == 't' || c == 'f' || c == 'n') {
                if (word("true"))
                    going = events.boolean(true);
                else if (word("false"))
                    going = events.boolean(false);
                else if (word("null"))
                    going = events.null();
                else
                    return Outcome::Unsure;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                const Outcome number = this->number(events);
                if (number != Outcome::Read)
                    return number;
            } else {
                return Outcome::Unsure;
            }
            if (!going)
                return Outcome::Stopped;
            // What follows a value: the next one of its container, or the
            // container's end (and then what follows that).
            for (;;) {
                if constexpr (Reading == Mode::Value) {
                    if (open.empty())
                        return Outcome::Read;
                }
                space();
                if (open.empty())
                    return m_at == m_end ? Outcome::Read : Outcome::Unsure;
                if constexpr (Elements) {
                    if (open.size() == 1 && m_at == m_end)
                        return Outcome::Read;
                }
                if (m_at == m_end)
                    return Outcome::Unsure;
                const char next = *m_at++;
                if (next == ',') {
                    if (open.back()) {
                        const Outcome key = this->key(events);
                        if (key != Outcome::Read)
                            return key;
                    } else {
                        space();
                    }
                    break;
                }
                if (next == (open.back() ? '}' : ']')) {
                    if (Elements && open.size() == 1)
                        return Outcome::Unsure; // a run holds no end of its list
                    going = open.back() ? events.end_object() : events.end_array();
                    if (!going)
                        return Outcome::Stopped;
                    open.pop_back();
                    continue;
                }
                return Outcome::Unsure;
            }
        }
    }

    const char* m_at;
    const char* m_end;
    const char* m_passFrom = nullptr;
    const char* m_passTo = nullptr;
    std::string m_text;
    std::vector<bool> m_open;

    void space()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    bool word(std::string_view word)
    {
        if (std::size_t(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // A key, its colon and the space before its value.
    template <class Events> Outcome key(Events& events)
    {
        space();
        if (m_at == m_end || *m_at != '"' || !text<true>())
            return Outcome::Unsure;
        if (!events.key(m_text))
            return Outcome::Stopped;
        space();
        if (m_at == m_end || *m_at != ':')
            return Outcome::Unsure;
        ++m_at;
        space();
        return Outcome::Read;
    }

    // Four hex digits after "\u", or -1.
    int unit()
    {
        if (m_end - m_at < 6 || m_at[0] != '\\' || m_at[1] != 'u')
            return -1;
        int value = 0;
        for (int i = 2; i < 6; ++i) {
            const int digit = Api::hexDigitValue(static_cast<unsigned char>(m_at[i]));
            if (digit < 0)
                return -1;
            value = value * 16 + digit;
        }
        m_at += 6;
        return value;
    }

    void append(char32_t code)
    {
        if (code < 0x80) {
            m_text += char(code);
        } else if (code < 0x800) {
            m_text += char(0xC0 | (code >> 6));
            m_text += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            m_text += char(0xE0 | (code >> 12));
            m_text += char(0x80 | ((code >> 6) & 0x3F));
            m_text += char(0x80 | (code & 0x3F));
        } else {
            m_text += char(0xF0 | (code >> 18));
            m_text += char(0x80 | ((code >> 12) & 0x3F));
            m_text += char(0x80 | ((code >> 6) & 0x3F));
            m_text += char(0x80 | (code & 0x3F));
        }
    }

    // The length of the well-formed UTF-8 sequence at m_at, or 0.
    std::size_t sequence() const { return utf8SequenceLength(m_at, m_end); }

    // Passes over the plain bytes of a string at m_at (plainTextEnd()).
    void plainRun() { m_at = plainTextEnd(m_at, m_end); }

    // A string at m_at (its opening quote), with Keep into m_text, escapes
    // decoded; without, only checked, exactly as when kept: the same strings
    // fail.
    template <bool Keep> bool text()
    {
        ++m_at;
        if constexpr (Keep)
            m_text.clear();
        for (;;) {
            const char* run = m_at;
            plainRun();
            if constexpr (Keep)
                m_text.append(run, std::size_t(m_at - run));
            if (m_at == m_end)
                return false;
            const auto c = std::uint8_t(*m_at);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c >= 0x80) {
                const std::size_t length = sequence();
                if (length == 0)
                    return false;
                if constexpr (Keep)
                    m_text.append(m_at, length);
                m_at += length;
                continue;
            }
            // An escape.
            if (m_end - m_at < 2)
                return false;
            const char plain = escaped(m_at[1]);
            if (plain) {
                if constexpr (Keep)
                    m_text += plain;
                m_at += 2;
                continue;
            }
            const int high = unit();
            if (high < 0)
                return false;
            if (high >= 0xDC00 && high <= 0xDFFF)
                return false;
            if (high >= 0xD800 && high <= 0xDBFF) {
                const int low = unit();
                if (low < 0xDC00 || low > 0xDFFF)
                    return false;
                if constexpr (Keep)
                    append(char32_t(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00)));
            } else if constexpr (Keep) {
                append(char32_t(high));
            }
        }
    }

    // The character a simple escape ("\n", "\"", ...) stands for, by the
    // letter after its backslash; 0 for any other letter ("u" among them).
    static char escaped(char letter)
    {
        switch (letter) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case '/':
            return '/';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return 0;
        }
    }

    // A text value at m_at handed to events, going set to what they answer;
    // false where the reader is unsure of it. Where events ask, for the place
    // the reader stands in, that a text be only checked
    // (Events::textChecksOnly), its characters are never copied, and it is
    // handed on by Events::checkedText instead of string.
    template <class Events> bool textValue(Events& events, bool& going)
    {
        if constexpr (requires { events.textChecksOnly(); }) {
            if (events.textChecksOnly()) {
                if (!text<false>())
                    return false;
                going = events.checkedText();
                return true;
            }
        }
        if (!text<true>())
            return false;
        going = events.string(m_text);
        return true;
    }

    // A number: whole numbers of up to 18 digits exactly, as the library
    // reads them (signed when negative, unsigned otherwise); others as the
    // nearest double, which is what the library's reading gives too.
    template <class Events> Outcome number(Events& events)
    {
        const char* start = m_at;
        const bool negative = *m_at == '-';
        if (negative)
            ++m_at;
        const auto digits = [this] {
            const char* first = m_at;
            while (m_at != m_end && *m_at >= '0' && *m_at <= '9')
                ++m_at;
            return m_at - first;
        };
        const char* whole = m_at;
        const std::ptrdiff_t wholeDigits = digits();
        if (wholeDigits == 0 || (*whole == '0' && wholeDigits > 1))
            return Outcome::Unsure;
        bool integer = true;
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            integer = false;
            if (digits() == 0)
                return Outcome::Unsure;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            integer = false;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (digits() == 0)
                return Outcome::Unsure;
        }
        if (integer) {
            if (wholeDigits > 18)
                return Outcome::Unsure;
            std::int64_t value = 0;
            for (const char* d = whole; d != m_at; ++d)
                value = value * 10 + (*d - '0');
            const bool going =
                negative ? events.number_integer(-value) : events.number_unsigned(std::uint64_t(value));
            return going ? Outcome::Read : Outcome::Stopped;
        }
        double value = 0;
        const auto [end, problem] = std::from_chars(start, m_at, value);
        if (problem != std::errc() || end != m_at || !std::isfinite(value))
            return Outcome::Unsure;
        static const json::string_t unused;
        return events.number_float(value, unused) ? Outcome::Read : Outcome::Stopped;
    }
};

} // namespace RecordJson
