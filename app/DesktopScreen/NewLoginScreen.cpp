#include "NewLoginScreen.h"

NewLoginScreen::NewLoginScreen(QWidget* parent) : SignInPage(AccountForm::Desktop, parent)
{
    setObjectName(QStringLiteral("NewLoginScreen"));
}

NewLoginScreen::~NewLoginScreen() = default;
