#pragma once

#include "CardDialog.h"

class QBoxLayout;
class QHBoxLayout;
class QPushButton;

// The frame the start-up check dialogs share: a white card with rounded
// corners over the dimmed window, like every dialog of the app, with a bold
// title, a body and a row of text buttons on the right.
// Neither a tap outside nor Escape nor the window's close closes it; only its
// own buttons do (closeFromButton).
class StartupDialogFrame : public CardDialog
{
    Q_OBJECT
public:
    StartupDialogFrame(const QString& title, QWidget* parent);
    ~StartupDialogFrame() override;

    QPushButton* addAction(const QString& text);

protected:
    QBoxLayout* body() const { return m_body; }
    void closeFromButton();
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QBoxLayout* m_body;
    QHBoxLayout* m_actions;
    bool m_closing = false;
};
