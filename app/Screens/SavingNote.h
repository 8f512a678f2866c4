#pragma once

#include <QWidget>

class ExamActions;
class QLabel;

// The action bar's sign that an answer save is waiting for its reply: a small
// spinner and "Saving…" (or the spinner alone where the bar is narrow). Taps
// made meanwhile are queued, so the bar stays usable.
class SavingNote final : public QWidget
{
    Q_OBJECT
public:
    SavingNote(ExamActions& actions, bool withText, QWidget* parent = nullptr);
    ~SavingNote() override;

private:
    void follow(bool saving);

    QWidget* m_spinner;
    QLabel* m_text = nullptr;
};
