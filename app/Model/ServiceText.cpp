#include "ServiceText.h"

namespace ServiceText {

QString clamp(const QString& text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    int cut = qMax(0, maxChars - 1);
    // Never split a surrogate pair.
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

QString breakLongWords(const QString& text, int maxWord)
{
    QString result;
    result.reserve(text.size());
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        result.append(c);
        run = c.isSpace() ? 0 : run + 1;
        // Never between the halves of a surrogate pair.
        if (run >= maxWord && !c.isHighSurrogate() && i + 1 < text.size() && !text.at(i + 1).isSpace()) {
            result.append(QChar(0x200B));
            run = 0;
        }
    }
    return result;
}

} // namespace ServiceText
