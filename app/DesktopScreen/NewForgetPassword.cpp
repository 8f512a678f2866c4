#include "NewForgetPassword.h"

NewForgetPassword::NewForgetPassword(Navigator* navigator, QWidget* parent)
    : ForgotPasswordPage(navigator, AccountForm::Desktop, parent)
{
    setObjectName(QStringLiteral("NewForgetPassword"));
}

NewForgetPassword::~NewForgetPassword() = default;
