#pragma once

#include "AccountPage.h"

class AccountField;
class ArrowBar;
class TapLine;

// The e-mail step of password recovery, either form (NewForgetPassword,
// ForegtPasswordScreen): asks the service for a one-time code and opens the
// code page of the same form with it.
class ForgotPasswordPage : public AccountPage
{
    Q_OBJECT
public:
    ForgotPasswordPage(Navigator* navigator, AccountForm form, QWidget* parent = nullptr);
    ~ForgotPasswordPage() override;

    // Sends "/forget-password" for email, as typed.
    void foregtPassword(const QString& email);

    bool isBusy() const { return m_busy; }
    AccountField* emailField() const { return m_email; }
    ArrowBar* nextBar() const { return m_next; }

protected:
    void submit();

private:
    void setBusy(bool busy);

    AccountField* m_email;
    ArrowBar* m_next;
    TapLine* m_back;
    bool m_busy = false;
};
