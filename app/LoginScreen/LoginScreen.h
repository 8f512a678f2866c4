#pragma once

#include "SignInPage.h"

class CredentialStore;
class PreferencesStore;

// The mobile sign-in page. It opens with the e-mail and password of the last
// successful sign-in, and the system's back request asks before leaving the app.
class LoginScreen final : public SignInPage
{
    Q_OBJECT
public:
    LoginScreen(Navigator* navigator, PreferencesStore& preferences, CredentialStore& credentials,
                QWidget* parent = nullptr);
    ~LoginScreen() override;

    // Fills both fields from the sign-in record and the credential store.
    void getLoginDetails();
    // The back request: "Exit App" with No (stay) and Yes (end the app).
    void showExitPopup();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreferencesStore& m_preferences;
    CredentialStore& m_credentials;
};
