#include "TextFieldValue.h"

TextFieldValue::TextFieldValue(QObject* parent) : QObject(parent) {}

TextFieldValue::~TextFieldValue() = default;

void TextFieldValue::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged(m_text);
}
