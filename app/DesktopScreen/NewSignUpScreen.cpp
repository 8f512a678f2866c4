#include "NewSignUpScreen.h"

NewSignUpScreen::NewSignUpScreen(Navigator* navigator, QWidget* parent)
    : SignUpPage(navigator, AccountForm::Desktop, parent)
{
    setObjectName(QStringLiteral("NewSignUpScreen"));
}

NewSignUpScreen::~NewSignUpScreen() = default;
