#pragma once

#include "LoginScreen/SignInPage.h"

// The desktop sign-in page, where a signed-out student starts.
class NewLoginScreen final : public SignInPage
{
    Q_OBJECT
public:
    explicit NewLoginScreen(Navigator* navigator, QWidget* parent = nullptr);
    ~NewLoginScreen() override;
};
