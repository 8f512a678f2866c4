#include "ChangePasswordScreen.h"

ChangePasswordScreen::ChangePasswordScreen(const QString& email, QWidget* parent)
    : NewPasswordPage(AccountForm::Desktop, email, parent)
{
    setObjectName(QStringLiteral("ChangePasswordScreen"));
}

ChangePasswordScreen::~ChangePasswordScreen() = default;
