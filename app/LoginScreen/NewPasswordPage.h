#pragma once

#include "AccountPage.h"

class AccountField;
class ArrowBar;
class TapLine;

// The last step of password recovery, either form (ChangePasswordScreen,
// NewPasswordScreen): the address, a new password and its confirmation, sent
// to "/reset-password"; success leads to the sign-in page.
class NewPasswordPage : public AccountPage
{
    Q_OBJECT
public:
    NewPasswordPage(Navigator* navigator, AccountForm form, const QString& email, QWidget* parent = nullptr);
    ~NewPasswordPage() override;

    // Sends both texts exactly as they stand in the fields.
    void resetPassword(const QString& email, const QString& password);

    bool isBusy() const { return m_busy; }
    AccountField* emailField() const { return m_email; }
    AccountField* passwordField() const { return m_password; }
    AccountField* confirmField() const { return m_confirm; }
    ArrowBar* saveBar() const { return m_save; }

protected:
    void submit();

private:
    void setBusy(bool busy);

    AccountField* m_email;
    AccountField* m_password;
    AccountField* m_confirm;
    ArrowBar* m_save;
    TapLine* m_back;
    bool m_busy = false;
};
