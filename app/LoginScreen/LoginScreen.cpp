#include "LoginScreen.h"

#include <QKeyEvent>

#include "AccountField.h"
#include "CredentialStore.h"
#include "ExitAppDialog.h"
#include "PreferencesStore.h"
#include "SignInRecord.h"
#include "StateRegistry.h"
#include "WhenDone.h"

LoginScreen::LoginScreen(QWidget* parent) : SignInPage(AccountForm::Mobile, parent)
{
    setObjectName(QStringLiteral("LoginScreen"));
    setLogoWidth(120);
    getLoginDetails();
}

LoginScreen::~LoginScreen() = default;

void LoginScreen::getLoginDetails()
{
    emailField()->setText(
        StateRegistry::instance().preferences().getString(SignInRecord::kEmail).value_or(QString()));
    passwordField()->setText(QString());
    Api::whenDone(this, StateRegistry::instance().credentials().read(SignInRecord::kPasswordSecret),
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
        showExitPopup();
        return;
    }
    SignInPage::keyPressEvent(event);
}
