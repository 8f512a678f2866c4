#pragma once

#include <QByteArrayView>

namespace Api {

// Checks a body as UTF-8 while it grows: each feed checks the bytes added
// since the last one, up to the first byte of the last character, which the
// next bytes may still complete; the last feed, with the whole body, checks
// the rest. Gives what one check of the whole body gives.
class Utf8Check final
{
public:
    // body: all the bytes so far (the earlier ones unchanged).
    void feed(QByteArrayView body, bool whole)
    {
        if (!m_valid)
            return;
        qsizetype upTo = body.size();
        if (!whole) {
            // Back to the first byte of the last character: a character
            // has at most three bytes after its first.
            const auto continues = [&body](qsizetype at) { return (uchar(body.at(at)) & 0xC0) == 0x80; };
            qsizetype start = upTo;
            while (start > m_checked && upTo - start < 4) {
                --start;
                if (!continues(start))
                    break;
            }
            // Four bytes that go on a character in a row, or one with no
            // first byte before it: never UTF-8.
            if (start < upTo && continues(start)) {
                m_valid = false;
                return;
            }
            upTo = start;
        }
        if (upTo > m_checked)
            m_valid = body.sliced(m_checked, upTo - m_checked).isValidUtf8();
        m_checked = upTo;
    }
    bool isValid() const { return m_valid; }

private:
    qsizetype m_checked = 0;
    bool m_valid = true;
};

} // namespace Api
