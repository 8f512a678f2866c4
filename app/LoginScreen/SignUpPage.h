#pragma once

#include "AccountPage.h"

class AccountField;
class ArrowBar;
class TapLine;

// The sign-up page of either form (NewSignUpScreen, RegisterScreen): five
// fields checked together when SIGN UP is tapped, then one "/register".
class SignUpPage : public AccountPage
{
    Q_OBJECT
public:
    SignUpPage(Navigator* navigator, AccountForm form, QWidget* parent = nullptr);
    ~SignUpPage() override;

    void registerUser(const QString& email, const QString& password, const QString& firstName,
                      const QString& lastName, const QString& mobile);
    // Mobile pre-check: the first empty input shows its message; false then.
    bool checkValidBool();
    void toggleObscured();

    bool isBusy() const { return m_busy; }
    AccountField* firstNameField() const { return m_firstName; }
    AccountField* lastNameField() const { return m_lastName; }
    AccountField* emailField() const { return m_email; }
    AccountField* phoneField() const { return m_phone; }
    AccountField* passwordField() const { return m_password; }
    ArrowBar* signUpBar() const { return m_signUp; }

protected:
    void submit();
    void setBusy(bool busy);

private:
    bool validate();

    AccountField* m_firstName;
    AccountField* m_lastName;
    AccountField* m_email;
    AccountField* m_phone;
    AccountField* m_password;
    ArrowBar* m_signUp;
    TapLine* m_signIn;
    bool m_busy = false;
    bool m_obscured = true;
};
