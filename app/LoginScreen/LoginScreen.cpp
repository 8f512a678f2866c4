/*
 * Adds to the mobile sign-in page the prefilled fields and a question before leaving the app. The
 * constructor starts the prefill, whose password part arrives through a callback.
 */
#include "LoginScreen.h"

#include <QKeyEvent>

#include "Api/WhenDone.h"
#include "CredentialStore.h"
#include "Dialogs/ExitAppDialog.h"
#include "PreferencesStore.h"
#include "Session/SignInRecord.h"
#include "Widgets/AccountField.h"

LoginScreen::LoginScreen(Navigator* navigator, PreferencesStore& preferences, CredentialStore& credentials,
                         QWidget* parent)
    : SignInPage(navigator, AccountForm::Mobile, parent), m_preferences(preferences), m_credentials(credentials)
{
    setObjectName(QStringLiteral("LoginScreen"));
    // Replaces the width of 150 that AccountPage gives the mobile form.
    setLogoWidth(120);
    getLoginDetails();
}

LoginScreen::~LoginScreen() = default;

void LoginScreen::getLoginDetails()
{
    emailField()->setText(m_preferences.getString(SignInRecord::kEmail).value_or(QString()));
    // The field is emptied first, so no earlier password stays visible while the store is being
    // read.
    passwordField()->setText(QString());
    Api::whenDone(this, m_credentials.read(SignInRecord::kPasswordSecret),
                  [this](const QString& password) { passwordField()->setText(password); });
}

void LoginScreen::showExitPopup()
{
    ExitAppDialog::open(this);
}

void LoginScreen::keyPressEvent(QKeyEvent* event)
{
    // Esc stands for the system's back request on a desktop keyboard.
    if (event->key() == Qt::Key_Escape) {
        // Returning here keeps Escape from the base class, whose mobile handling would pop the
        // page.
        showExitPopup();
        return;
    }
    SignInPage::keyPressEvent(event);
}
