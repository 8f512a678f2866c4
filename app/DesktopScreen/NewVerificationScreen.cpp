#include "NewVerificationScreen.h"

NewVerificationScreen::NewVerificationScreen(const QVariant& otp, const QString& email, QWidget* parent)
    : CodeEntryPage(AccountForm::Desktop, otp, email, parent)
{
    setObjectName(QStringLiteral("NewVerificationScreen"));
}

NewVerificationScreen::~NewVerificationScreen() = default;
