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

} // namespace ServiceText
