#include "NewForgetPassword.h"

NewForgetPassword::NewForgetPassword(QWidget* parent) : ForgotPasswordPage(AccountForm::Desktop, parent)
{
    setObjectName(QStringLiteral("NewForgetPassword"));
}

NewForgetPassword::~NewForgetPassword() = default;
