#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace Api {

// Cuts each string of a JSON text that is longer than a limit down to at
// most that many bytes, as the text arrives, so a reply whose values run to
// megabytes is never held whole. A string is cut only between characters,
// never inside an escape or between the two halves of a surrogate pair, so
// what is kept parses as the same string's head.
//
// What is cut away is still checked as a JSON parser would check string
// contents (UTF-8, control characters, escapes, surrogate pairs): the cut
// text is valid exactly when the whole would have been, as long as isValid()
// holds. Everything outside the long strings is passed on as it came, for the
// parser to judge.
class JsonStringCut final
{
public:
    explicit JsonStringCut(qsizetype longest) : m_longest(longest) {}

    // Appends to out what of data is kept. out holds everything kept so far
    // and nothing else (a cut can take back the last few bytes of a string).
    void feed(QByteArrayView data, QByteArray& out);

    // False once something cut away could not have been part of a string.
    bool isValid() const { return m_valid; }

private:
    enum class At {
        Outside, // between strings
        Kept,    // inside a string, under the limit so far
        Cut,     // inside a string past the limit: checked and dropped
    };

    qsizetype feedKept(const char* data, qsizetype size, QByteArray& out);
    qsizetype feedCut(const char* data, qsizetype size);
    // Drops the kept string's tail from where a cut may fall, checking it.
    void cutHere(QByteArray& out);
    // One byte of a string's cut-away part; false when it ends the string.
    bool checkCutByte(unsigned char byte);

    qsizetype m_longest;
    bool m_valid = true;
    At m_at = At::Outside;

    // The string being kept: where its contents begin in out, and the escape
    // under way or last finished, by their places in out.
    qsizetype m_stringStart = 0;
    int m_escapeLeft = 0; // bytes still to come of the escape under way
    qsizetype m_escapeStart = -1;
    bool m_unicodeEscape = false;
    char16_t m_unit = 0; // the value of a \u escape so far
    qsizetype m_lastEscapeStart = -1;
    qsizetype m_lastEscapeEnd = -1;
    bool m_lastWasHigh = false; // the last escape was the first half of a pair

    // The part being cut away.
    int m_utf8Left = 0;                                // continuation bytes still to come
    unsigned char m_utf8Low = 0x80, m_utf8High = 0xBF; // the range of the next one
    int m_cutEscape = 0;                               // 0, or 1 after '\', or 2..5 inside "\uXXXX"
    char16_t m_cutUnit = 0;
    bool m_needLow = false; // a high surrogate must be followed by a low one
};

} // namespace Api
