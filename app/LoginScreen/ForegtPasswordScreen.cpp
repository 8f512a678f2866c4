#include "ForegtPasswordScreen.h"

ForegtPasswordScreen::ForegtPasswordScreen(QWidget* parent) : ForgotPasswordPage(AccountForm::Mobile, parent)
{
    setObjectName(QStringLiteral("ForegtPasswordScreen"));
}

ForegtPasswordScreen::~ForegtPasswordScreen() = default;
