/*
 * Fixes the shared new-password page to the mobile form and sets its object name.
 */
#include "NewPasswordScreen.h"

NewPasswordScreen::NewPasswordScreen(Navigator* navigator, const QString& email, QWidget* parent)
    : NewPasswordPage(navigator, AccountForm::Mobile, email, parent)
{
    setObjectName(QStringLiteral("NewPasswordScreen"));
}

NewPasswordScreen::~NewPasswordScreen() = default;
