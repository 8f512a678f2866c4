#pragma once

#include "ForgotPasswordPage.h"

// The mobile e-mail step of password recovery.
class ForegtPasswordScreen final : public ForgotPasswordPage
{
    Q_OBJECT
public:
    explicit ForegtPasswordScreen(Navigator* navigator, QWidget* parent = nullptr);
    ~ForegtPasswordScreen() override;
};
