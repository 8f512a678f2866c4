/*
 * Fixes ForgotPasswordPage to the mobile form and sets the object name; nothing else differs.
 */
#include "ForegtPasswordScreen.h"

ForegtPasswordScreen::ForegtPasswordScreen(Navigator* navigator, QWidget* parent)
    : ForgotPasswordPage(navigator, AccountForm::Mobile, parent)
{
    setObjectName(QStringLiteral("ForegtPasswordScreen"));
}

ForegtPasswordScreen::~ForegtPasswordScreen() = default;
