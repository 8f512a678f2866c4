#pragma once

#include "LoginScreen/NewPasswordPage.h"

// The desktop new-password page of password recovery.
class ChangePasswordScreen final : public NewPasswordPage
{
    Q_OBJECT
public:
    ChangePasswordScreen(Navigator* navigator, const QString& email, QWidget* parent = nullptr);
    ~ChangePasswordScreen() override;
};
