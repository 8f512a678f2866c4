#pragma once

#include "LoginScreen/SignUpPage.h"

// The desktop sign-up page, opened from the desktop sign-in's "Create Account".
class NewSignUpScreen final : public SignUpPage
{
    Q_OBJECT
public:
    explicit NewSignUpScreen(Navigator* navigator, QWidget* parent = nullptr);
    ~NewSignUpScreen() override;
};
