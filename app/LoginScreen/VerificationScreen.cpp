/*
 * Passes the code and address on to the shared code-entry page, fixed to its mobile form.
 */
#include "VerificationScreen.h"

VerificationScreen::VerificationScreen(Navigator* navigator, const QVariant& otp, const QString& email,
                                       QWidget* parent)
    : CodeEntryPage(navigator, AccountForm::Mobile, otp, email, parent)
{
    setObjectName(QStringLiteral("VerificationScreen"));
}

VerificationScreen::~VerificationScreen() = default;
