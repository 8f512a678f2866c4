#pragma once

#include "LoginScreen/ForgotPasswordPage.h"

// The desktop e-mail step of password recovery.
class NewForgetPassword final : public ForgotPasswordPage
{
    Q_OBJECT
public:
    explicit NewForgetPassword(Navigator* navigator, QWidget* parent = nullptr);
    ~NewForgetPassword() override;
};
