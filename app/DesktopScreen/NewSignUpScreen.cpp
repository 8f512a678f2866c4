#include "NewSignUpScreen.h"

NewSignUpScreen::NewSignUpScreen(QWidget* parent) : SignUpPage(AccountForm::Desktop, parent)
{
    setObjectName(QStringLiteral("NewSignUpScreen"));
}

NewSignUpScreen::~NewSignUpScreen() = default;
