#pragma once

#include "ForgotPasswordPage.h"

// The mobile e-mail step of password recovery.
class ForegtPasswordScreen final : public ForgotPasswordPage
{
    Q_OBJECT
public:
    explicit ForegtPasswordScreen(Navigator* navigator, QWidget* parent = nullptr);
    ~ForegtPasswordScreen() override;

    // The mobile name of the e-mail step's request.
    void foregtPassword2(const QString& email) { foregtPassword(email); }
};
