/*
 * Runs the shared sign-up page in its mobile form under its own object name.
 */
#include "RegisterScreen.h"

RegisterScreen::RegisterScreen(Navigator* navigator, QWidget* parent)
    : SignUpPage(navigator, AccountForm::Mobile, parent)
{
    setObjectName(QStringLiteral("RegisterScreen"));
}

RegisterScreen::~RegisterScreen() = default;
