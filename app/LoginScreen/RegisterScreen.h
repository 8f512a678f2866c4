#pragma once

#include "SignUpPage.h"

// The mobile sign-up page, opened from the mobile sign-in's "Create Account".
class RegisterScreen final : public SignUpPage
{
    Q_OBJECT
public:
    explicit RegisterScreen(Navigator* navigator, QWidget* parent = nullptr);
    ~RegisterScreen() override;
};
