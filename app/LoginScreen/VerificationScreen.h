#pragma once

#include "CodeEntryPage.h"

// The mobile one-time code step; leads to NewPasswordScreen.
class VerificationScreen final : public CodeEntryPage
{
    Q_OBJECT
public:
    VerificationScreen(Navigator* navigator, const QVariant& otp, const QString& email, QWidget* parent = nullptr);
    ~VerificationScreen() override;
};
