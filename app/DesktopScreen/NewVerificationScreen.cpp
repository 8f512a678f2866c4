#include "NewVerificationScreen.h"

NewVerificationScreen::NewVerificationScreen(Navigator* navigator, const QVariant& otp, const QString& email,
                                             QWidget* parent)
    : CodeEntryPage(navigator, AccountForm::Desktop, otp, email, parent)
{
    setObjectName(QStringLiteral("NewVerificationScreen"));
}

NewVerificationScreen::~NewVerificationScreen() = default;
