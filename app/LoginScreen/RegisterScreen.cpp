#include "RegisterScreen.h"

RegisterScreen::RegisterScreen(QWidget* parent) : SignUpPage(AccountForm::Mobile, parent)
{
    setObjectName(QStringLiteral("RegisterScreen"));
}

RegisterScreen::~RegisterScreen() = default;
