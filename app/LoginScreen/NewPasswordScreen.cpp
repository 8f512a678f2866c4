#include "NewPasswordScreen.h"

NewPasswordScreen::NewPasswordScreen(const QString& email, QWidget* parent)
    : NewPasswordPage(AccountForm::Mobile, email, parent)
{
    setObjectName(QStringLiteral("NewPasswordScreen"));
}

NewPasswordScreen::~NewPasswordScreen() = default;
