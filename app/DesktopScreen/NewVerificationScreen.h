#pragma once

#include "LoginScreen/CodeEntryPage.h"

// The desktop one-time code step; leads to ChangePasswordScreen.
class NewVerificationScreen final : public CodeEntryPage
{
    Q_OBJECT
public:
    NewVerificationScreen(Navigator* navigator, const QVariant& otp, const QString& email,
                          QWidget* parent = nullptr);
    ~NewVerificationScreen() override;
};
