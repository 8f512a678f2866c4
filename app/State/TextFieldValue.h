#pragma once

#include <QObject>
#include <QString>

// The text of one form field, owned by a state object and edited in place by
// the screen bound to it. textChanged lets the bound input follow changes the
// state object makes without notifying its listeners.
class TextFieldValue final : public QObject
{
    Q_OBJECT
public:
    explicit TextFieldValue(QObject* parent = nullptr);
    ~TextFieldValue() override;

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    QString m_text;
};
