#pragma once

#include "Kit/IdentityDialogKit.h"

// The end of a verification: a green check, the service's message and "OK".
class IdentitySuccessDialog final : public IdentityDialog
{
    Q_OBJECT
public:
    IdentitySuccessDialog(const QString& message, QWidget* window);
    ~IdentitySuccessDialog() override;

    // "message": the text to show.
    static IdentitySuccessDialog* fromArguments(const QVariantMap& arguments);
};
