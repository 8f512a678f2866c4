#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "PlainJsonReader.h"

namespace AbcLists {

// A quick reader of one of the A/B/C reply's lists in the shape the service
// writes it: a list of records whose values are texts without escapes,
// numbers, true, false or null. It hands the same events to the same handler
// as PlainJsonReader would for the same bytes, except that a row's keys and
// text values are handed as views into the bytes (Events::rowKey,
// Events::rowText) rather than copied into a string first. The rows of a
// list name the same keys in the same order: a key that stands where the row
// before had it is taken as that key at once, with what the handler made of
// it then (a token of its choosing, -1 for a key it has not seen). For
// anything else (a value that is a record or a list, an escape, bytes that
// are not JSON) read() is false, as it is when the handler stops: the list
// is then read again from its start by PlainJsonReader, with events of its
// own, and that reading alone says what is read or refused.
class PlainRowsReader final
{
public:
    explicit PlainRowsReader(QByteArrayView list) : m_at(list.data()), m_end(list.data() + list.size()) {}

    // Whether the whole list was read, its events handed on to the end.
    template <class Events> bool read(Events& events)
    {
        space();
        if (!take('[') || !events.start_array(std::size_t(-1)))
            return false;
        space();
        if (!take(']')) {
            for (;;) {
                if (!row(events))
                    return false;
                space();
                if (take(']'))
                    break;
                if (!take(','))
                    return false;
                space();
            }
        }
        if (!events.end_array())
            return false;
        space();
        return m_at == m_end;
    }

    // Whether the size bytes at a and b are the same: a key or a name is a
    // few dozen bytes, too few for a library call to pay.
    static bool sameBytes(const char* a, const char* b, std::size_t size)
    {
#if defined(__SSE2__) || defined(_M_X64)
        if (size >= 16) {
            const auto same = [a, b](std::size_t at) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at));
                const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
                return _mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) == 0xFFFF;
            };
            // The last sixteen may overlap the ones before.
            for (std::size_t at = 0; at + 16 < size; at += 16) {
                if (!same(at))
                    return false;
            }
            return same(size - 16);
        }
#endif
        if (size >= 8)
            return load<std::uint64_t>(a) == load<std::uint64_t>(b) &&
                   load<std::uint64_t>(a + size - 8) == load<std::uint64_t>(b + size - 8);
        if (size >= 4)
            return load<std::uint32_t>(a) == load<std::uint32_t>(b) &&
                   load<std::uint32_t>(a + size - 4) == load<std::uint32_t>(b + size - 4);
        for (std::size_t i = 0; i < size; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

private:
    template <class Word> static Word load(const char* bytes)
    {
        Word word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }

    // A key of the row before, with the handler's token for it.
    struct Key
    {
        std::string_view text;
        int token = -1;
    };

    static inline const std::string kUnused; // the text number_float is handed beside its value

    const char* m_at;
    const char* m_end;
    std::vector<Key> m_keys; // the keys of the row before, in order

    bool take(char c)
    {
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    // Called before and after every value: the service writes none, and a
    // call for each costs more than the look.
    Q_ALWAYS_INLINE void space()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    // A record of plain values at m_at, its "{" first.
    template <class Events> bool row(Events& events)
    {
        if (!take('{') || !events.start_object(std::size_t(-1)))
            return false;
        space();
        if (take('}'))
            return events.end_object();
        for (std::size_t at = 0;; ++at) {
            if (at == m_keys.size())
                m_keys.emplace_back();
            Key& key = m_keys[at];
            if (!sameKey(key.text)) {
                key.token = -1;
                if (!text(key.text))
                    return false;
            }
            if (!events.rowKey(key.text, key.token))
                return false;
            space();
            if (!take(':'))
                return false;
            space();
            if (!value(events))
                return false;
            space();
            if (take('}'))
                return events.end_object();
            if (!take(','))
                return false;
            space();
        }
    }

    template <class Events> bool value(Events& events)
    {
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '"': {
            std::string_view value;
            return text(value) && events.rowText(value);
        }
        case 't':
            return word("true") && events.boolean(true);
        case 'f':
            return word("false") && events.boolean(false);
        case 'n':
            return word("null") && events.null();
        default:
            return number(events);
        }
    }

    // Whether the key at m_at is text, written as the row before wrote it:
    // if so, it is passed over.
    bool sameKey(std::string_view text)
    {
        const std::size_t size = text.size();
        if (text.data() == nullptr || std::size_t(m_end - m_at) < size + 2 || m_at[0] != '"' ||
            m_at[size + 1] != '"' || !sameBytes(m_at + 1, text.data(), size))
            return false;
        m_at += size + 2;
        return true;
    }

    bool word(std::string_view word)
    {
        if (std::size_t(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // A string at m_at (its opening quote) with no escape in it: its bytes
    // between the quotes, which hold no control character and only well
    // formed UTF-8.
    bool text(std::string_view& text)
    {
        if (!take('"'))
            return false;
        const char* const from = m_at;
        for (;;) {
            plainRun();
            if (m_at == m_end)
                return false;
            const auto c = std::uint8_t(*m_at);
            if (c == '"')
                break;
            if (c == '\\' || c < 0x20)
                return false;
            if (c >= 0x80) {
                const std::size_t length = sequence();
                if (length == 0)
                    return false;
                m_at += length;
            } else {
                ++m_at;
            }
        }
        text = std::string_view(from, std::size_t(m_at - from));
        ++m_at;
        return true;
    }

    // Passes over the plain bytes of a string (RecordJson::plainTextEnd()).
    void plainRun()
    {
        m_at = RecordJson::plainTextEnd(m_at, m_end);
    }

    // The length of the well-formed UTF-8 sequence at m_at, or 0: as
    // PlainJsonReader takes them.
    std::size_t sequence() const
    {
        return RecordJson::utf8SequenceLength(m_at, m_end);
    }

    // A number, handed on as PlainJsonReader hands it: whole numbers of up
    // to 18 digits exactly (signed when negative, unsigned otherwise),
    // others as the nearest double. Longer whole numbers are its to read.
    template <class Events> bool number(Events& events)
    {
        const char* const start = m_at;
        const bool negative = take('-');
        // The digits before and after the point as one whole number, read
        // as they are passed over (used only where there are few enough).
        std::uint64_t digits = 0;
        const auto passDigits = [this, &digits] {
            const char* const first = m_at;
            while (m_at != m_end && unsigned(*m_at - '0') < 10) {
                digits = digits * 10 + unsigned(*m_at - '0');
                ++m_at;
            }
            return int(m_at - first);
        };
        const char* const whole = m_at;
        const int wholeDigits = passDigits();
        if (wholeDigits == 0 || (*whole == '0' && wholeDigits > 1))
            return false;
        int fraction = -1; // the digits after the point, if there is one
        if (take('.')) {
            fraction = passDigits();
            if (fraction == 0)
                return false;
        }
        bool exponent = false;
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            exponent = true;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (passDigits() == 0)
                return false;
        }
        if (fraction < 0 && !exponent) {
            if (wholeDigits > 18)
                return false;
            return negative ? events.number_integer(-std::int64_t(digits)) : events.number_unsigned(digits);
        }
        double value = 0;
        if (!exponent && wholeDigits + fraction <= kExactDigits) {
            // A whole number below 2^53 over a power of ten up to 10^22,
            // both exact as doubles: the one division gives the nearest
            // double, as from_chars does, in a fraction of the time.
            value = double(digits) / kPowersOfTen[fraction];
            return events.number_float(negative ? -value : value, kUnused);
        }
        const auto [end, problem] = std::from_chars(start, m_at, value);
        if (problem != std::errc() || end != m_at || !std::isfinite(value))
            return false;
        return events.number_float(value, kUnused);
    }

    // The digits of a decimal read by one division.
    static constexpr int kExactDigits = 15;
    static constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
};

} // namespace AbcLists
