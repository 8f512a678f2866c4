#include "JsonStringCut.h"

#include <cstring>

#include "JsonEscape.h"

namespace Api {

namespace {

constexpr quint64 kOnes = 0x0101010101010101ULL;
constexpr quint64 kHighBits = 0x8080808080808080ULL;

// Whether any byte of an all-ASCII word is below n (n at most 128).
bool anyBelow(quint64 word, unsigned n)
{
    return ((word - kOnes * n) & ~word & kHighBits) != 0;
}

bool anyEqual(quint64 word, unsigned char byte)
{
    const quint64 x = word ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kHighBits) != 0;
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

void JsonStringCut::feed(QByteArrayView data, QByteArray& out)
{
    const char* at = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        qsizetype used = 0;
        switch (m_at) {
        case At::Outside: {
            const auto* quote = static_cast<const char*>(std::memchr(at, '"', size_t(left)));
            used = quote ? quote - at + 1 : left;
            out.append(at, used);
            if (quote) {
                m_at = At::Kept;
                m_stringStart = out.size();
                m_escapeLeft = 0;
                m_lastEscapeEnd = -1;
                m_lastWasHigh = false;
            }
            break;
        }
        case At::Kept:
            used = feedKept(at, left, out);
            break;
        case At::Cut:
            used = feedCut(at, left);
            if (m_at == At::Outside)
                out.append('"');
            break;
        }
        at += used;
        left -= used;
    }
}

qsizetype JsonStringCut::feedKept(const char* data, qsizetype size, QByteArray& out)
{
    // Bytes are appended in one run at the end, or before the string ends or is cut.
    const qsizetype base = out.size();
    qsizetype byteWise = 0; // a word found to hold a quote or backslash is read a byte at a time
    for (qsizetype i = 0; i < size; ++i) {
        if (m_escapeLeft == 0 && i >= byteWise) {
            // Text with no quote or backslash, eight bytes at a time, as far
            // as the string may still be kept: nothing in it ends, cuts or
            // escapes anything.
            const qsizetype room = m_longest - (base + i - m_stringStart);
            const qsizetype end = i + qBound<qsizetype>(0, room, size - i);
            while (end - i >= 8) {
                quint64 word;
                std::memcpy(&word, data + i, sizeof word);
                if (anyEqual(word, '"') || anyEqual(word, '\\')) {
                    byteWise = i + 8;
                    break;
                }
                i += 8;
            }
            if (i == size)
                break;
        }
        const auto c = static_cast<unsigned char>(data[i]);
        const qsizetype place = base + i; // where c lands in out
        if (m_escapeLeft == 0 && c == '"') {
            out.append(data, i + 1);
            m_at = At::Outside;
            return i + 1;
        }
        if (place - m_stringStart >= m_longest) {
            out.append(data, i);
            cutHere(out);
            return i; // c is the cut part's to check
        }
        if (m_escapeLeft > 0) {
            if (m_unicodeEscape) {
                m_unit = char16_t(m_unit * 16 + qMax(hexDigitValue(c), 0));
            } else if (c == 'u') {
                m_unicodeEscape = true;
                m_unit = 0;
                m_escapeLeft = 5;
            }
            if (--m_escapeLeft == 0) {
                m_lastEscapeStart = m_escapeStart;
                m_lastEscapeEnd = place + 1;
                m_lastWasHigh = m_unicodeEscape && isHighSurrogate(m_unit);
            }
        } else if (c == '\\') {
            m_escapeStart = place;
            m_escapeLeft = 1;
            m_unicodeEscape = false;
        }
    }
    out.append(data, size);
    return size;
}

void JsonStringCut::cutHere(QByteArray& out)
{
    const qsizetype end = out.size();
    qsizetype cut = m_escapeLeft > 0 ? m_escapeStart : end;
    if (m_lastWasHigh && m_lastEscapeEnd == cut) {
        // The first half of a pair goes with the second.
        cut = m_lastEscapeStart;
    } else if (cut == end) {
        // Not inside a character: back to the lead byte of one still incomplete.
        qsizetype lead = end;
        while (lead > m_stringStart && end - lead < 3 &&
               (static_cast<unsigned char>(out.at(lead - 1)) & 0xC0) == 0x80)
            --lead;
        if (lead > m_stringStart) {
            const auto first = static_cast<unsigned char>(out.at(lead - 1));
            const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
            if (lead - 1 + length > end)
                cut = lead - 1;
        }
    }
    m_at = At::Cut;
    m_utf8Left = 0;
    m_cutEscape = 0;
    m_needLow = false;
    for (qsizetype i = cut; i < end; ++i)
        checkCutByte(static_cast<unsigned char>(out.at(i)));
    out.truncate(cut);
}

qsizetype JsonStringCut::feedCut(const char* data, qsizetype size)
{
    qsizetype i = 0;
    while (i < size) {
        if (m_utf8Left == 0 && m_cutEscape == 0 && !m_needLow) {
            // Plain text eight bytes at a time; anything else byte by byte.
            while (size - i >= 8) {
                quint64 word;
                std::memcpy(&word, data + i, sizeof word);
                if ((word & kHighBits) != 0 || anyBelow(word, 0x20) || anyEqual(word, '"') || anyEqual(word, '\\'))
                    break;
                i += 8;
            }
            if (i == size)
                break;
        }
        if (!checkCutByte(static_cast<unsigned char>(data[i]))) {
            m_at = At::Outside;
            return i + 1;
        }
        ++i;
    }
    return size;
}

bool JsonStringCut::checkCutByte(unsigned char c)
{
    if (m_utf8Left > 0) {
        if (c >= m_utf8Low && c <= m_utf8High) {
            --m_utf8Left;
            m_utf8Low = 0x80;
            m_utf8High = 0xBF;
            return true;
        }
        // A character cut short: c is read afresh.
        m_valid = false;
        m_utf8Left = 0;
        m_utf8Low = 0x80;
        m_utf8High = 0xBF;
    }
    if (m_cutEscape == 1) {
        m_cutEscape = 0;
        if (c == 'u') {
            m_cutEscape = 2;
            m_cutUnit = 0;
            return true;
        }
        if (m_needLow)
            m_valid = false;
        m_needLow = false;
        if (std::strchr("\"\\/bfnrt", c) != nullptr && c != '\0')
            return true;
        m_valid = false; // c is read afresh
    } else if (m_cutEscape >= 2) {
        const int value = hexDigitValue(c);
        if (value >= 0) {
            m_cutUnit = char16_t(m_cutUnit * 16 + value);
            if (++m_cutEscape == 6) {
                m_cutEscape = 0;
                if (m_needLow) {
                    m_valid = m_valid && isLowSurrogate(m_cutUnit);
                    m_needLow = false;
                } else if (isHighSurrogate(m_cutUnit)) {
                    m_needLow = true;
                } else if (isLowSurrogate(m_cutUnit)) {
                    m_valid = false;
                }
            }
            return true;
        }
        m_valid = false; // c is read afresh
        m_cutEscape = 0;
        m_needLow = false;
    }
    if (m_needLow && c != '\\') {
        m_valid = false;
        m_needLow = false;
    }
    if (c == '"')
        return false;
    if (c == '\\') {
        m_cutEscape = 1;
        return true;
    }
    if (c < 0x20) {
        m_valid = false;
    } else if (c >= 0x80) {
        if (c < 0xC2 || c > 0xF4) {
            m_valid = false;
        } else if (c < 0xE0) {
            m_utf8Left = 1;
        } else if (c < 0xF0) {
            m_utf8Left = 2;
            if (c == 0xE0)
                m_utf8Low = 0xA0; // no overlong forms
            else if (c == 0xED)
                m_utf8High = 0x9F; // no surrogates
        } else {
            m_utf8Left = 3;
            if (c == 0xF0)
                m_utf8Low = 0x90;
            else if (c == 0xF4)
                m_utf8High = 0x8F; // nothing past U+10FFFF
        }
    }
    return true;
}

} // namespace Api
