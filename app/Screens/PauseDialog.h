#pragma once

#include <QPointer>

#include "CardDialog.h"

class BusyIndicator;
class ExamActions;
class ExamClock;
class StartTestProveder;
class QPushButton;

// "Do you want to pause the mock test?": Pause and Submit, bound to the
// session so "Submit" shows its progress while a submit is under way. The
// desktop form sends the test time before each button's request; the mobile
// form does not. Closes itself once the session has ended.
class PauseDialog final : public CardDialog
{
    Q_OBJECT
public:
    enum class Form {
        Desktop,
        Mobile,
    };

    PauseDialog(StartTestProveder& session, Form form, QWidget* window, ExamClock& clock, ExamActions& actions);
    ~PauseDialog() override;

    QPushButton* pauseButton() const { return m_pause; }
    QPushButton* submitButton() const { return m_submit; }

private:
    void refresh();
    void pauseTapped();
    void submitTapped();

    Form m_form;
    StartTestProveder& m_session;
    QPointer<ExamClock> m_clock;
    QPointer<ExamActions> m_actions;
    QPushButton* m_pause;
    QPushButton* m_submit;
    BusyIndicator* m_submitBusy;
};
