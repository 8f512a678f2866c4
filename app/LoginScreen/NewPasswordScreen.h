#pragma once

#include "NewPasswordPage.h"

// The mobile new-password page of password recovery.
class NewPasswordScreen final : public NewPasswordPage
{
    Q_OBJECT
public:
    NewPasswordScreen(Navigator* navigator, const QString& email, QWidget* parent = nullptr);
    ~NewPasswordScreen() override;
};
