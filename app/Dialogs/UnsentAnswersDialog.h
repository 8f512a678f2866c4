#pragma once

#include "CardDialog.h"

class QLabel;
class QPushButton;
class StartTestProveder;

// Asked when the window closes while answers of a test have not reached the
// service yet: "N answers are not saved yet". "Wait" sends them and closes
// the window once none is left; "Close anyway" closes it at once; a click
// beside the card keeps the window open.
class UnsentAnswersDialog final : public CardDialog
{
    Q_OBJECT
public:
    UnsentAnswersDialog(QWidget* window, StartTestProveder& session);
    ~UnsentAnswersDialog() override;

    static QString text(int count);

    QPushButton* waitButton() const { return m_wait; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* message() const { return m_message; }

Q_SIGNALS:
    // The window may close now: every answer went out, or the student chose to.
    void closeAllowed();

private:
    void waitForAnswers();
    void refresh();

    StartTestProveder& m_session;
    QLabel* m_message;
    QLabel* m_note;
    QPushButton* m_wait;
    QPushButton* m_close;
    bool m_waiting = false;
};
