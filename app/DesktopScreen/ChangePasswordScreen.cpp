/*
 * Fixes the shared new-password page to its desktop form and passes navigator and email straight
 * through.
 */
#include "ChangePasswordScreen.h"

ChangePasswordScreen::ChangePasswordScreen(Navigator* navigator, const QString& email, QWidget* parent)
    : NewPasswordPage(navigator, AccountForm::Desktop, email, parent)
{
    setObjectName(QStringLiteral("ChangePasswordScreen"));
}

ChangePasswordScreen::~ChangePasswordScreen() = default;
