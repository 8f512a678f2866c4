#include "NewLoginScreen.h"

NewLoginScreen::NewLoginScreen(Navigator* navigator, QWidget* parent)
    : SignInPage(navigator, AccountForm::Desktop, parent)
{
    setObjectName(QStringLiteral("NewLoginScreen"));
}

NewLoginScreen::~NewLoginScreen() = default;
