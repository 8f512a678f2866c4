#pragma once

#include "AccountPage.h"

class AccountField;
class ArrowBar;
class TapLine;

// The sign-in page of either form (NewLoginScreen, LoginScreen): e-mail and
// password, checked together when LOGIN is tapped, then one "/login" attempt.
class SignInPage : public AccountPage
{
    Q_OBJECT
public:
    SignInPage(Navigator* navigator, AccountForm form, QWidget* parent = nullptr);
    ~SignInPage() override;

    // One attempt with the texts as typed; the busy flag covers it.
    void loginUser(const QString& email, const QString& password);
    void toggleObscured();

    bool isBusy() const { return m_busy; }
    AccountField* emailField() const { return m_email; }
    AccountField* passwordField() const { return m_password; }
    ArrowBar* loginBar() const { return m_login; }
    // Null where the platform offers no sign-up from this form.
    TapLine* createAccountLine() const { return m_createAccount; }
    TapLine* forgotPasswordLine() const { return m_forgot; }

protected:
    // LOGIN: both fields are checked, then the attempt starts.
    void submit();
    void setBusy(bool busy);

private:
    AccountField* m_email;
    AccountField* m_password;
    TapLine* m_forgot;
    ArrowBar* m_login;
    TapLine* m_createAccount = nullptr;
    bool m_busy = false;
    bool m_obscured = true;
};
