#include "VerificationScreen.h"

VerificationScreen::VerificationScreen(const QVariant& otp, const QString& email, QWidget* parent)
    : CodeEntryPage(AccountForm::Mobile, otp, email, parent)
{
    setObjectName(QStringLiteral("VerificationScreen"));
}

VerificationScreen::~VerificationScreen() = default;
