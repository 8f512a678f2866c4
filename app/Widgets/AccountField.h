#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;

// One field of the account forms: a label line, an outlined input with rounded
// ends and a hint, and the check's message under it. Return moves the focus on
// or, in the form's last field, submits the form (submitRequested).
class AccountField final : public QWidget
{
    Q_OBJECT
public:
    AccountField(const QString& label, const QString& hint, QWidget* parent = nullptr);
    ~AccountField() override;

    QString text() const;
    void setText(const QString& text);
    QLineEdit* input() const { return m_input; }

    // An empty message hides the line under the field.
    void setError(const QString& message);
    QString error() const;

    // A masked input with an eye at its right end; eyeClicked asks the page to
    // flip its obscured flag.
    void addEye();
    void setObscured(bool obscured);
    bool isObscured() const;

    // A masked input without the eye (confirmation fields).
    void setMasked();

    // Return in this field asks the page to submit the form (its last field)
    // instead of moving the focus on.
    void setSubmitsOnReturn(bool submits) { m_submitsOnReturn = submits; }

    // At most length characters can be typed, with a counter under the input.
    void setMaxLength(int length);

Q_SIGNALS:
    void eyeClicked();
    void submitRequested();

private:
    void updateCounter();

    QLabel* m_label;
    QLineEdit* m_input;
    QLabel* m_error;
    QLabel* m_counter = nullptr;
    QAction* m_eye = nullptr;
    bool m_submitsOnReturn = false;
};
