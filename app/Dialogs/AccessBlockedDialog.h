#pragma once

#include "Kit/StartupDialogFrame.h"

// "Access Blocked": the blocked account's only way out is "Logout".
class AccessBlockedDialog final : public StartupDialogFrame
{
    Q_OBJECT
public:
    explicit AccessBlockedDialog(QWidget* parent = nullptr);
    ~AccessBlockedDialog() override;

    static QString message();
};
