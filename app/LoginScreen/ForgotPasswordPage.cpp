/*
 * Asks for an e-mail address, checks it and sends the request for a one-time code. The NEXT bar
 * and the Return key share submit, which hands a valid address to foregtPassword. The busy flag
 * spans the request: it is raised before sending and lowered by the completion callback.
 */
#include "ForgotPasswordPage.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "Account/AccountRequests.h"
#include "Api/WhenDone.h"
#include "State/Navigator.h"
#include "Widgets/AccountField.h"
#include "Widgets/ArrowBar.h"
#include "Widgets/TapLine.h"

ForgotPasswordPage::ForgotPasswordPage(Navigator* navigator, AccountForm form, QWidget* parent)
    : AccountPage(navigator, form, QStringLiteral("FORGOT PASSWORD"), parent),
      m_email(new AccountField(QStringLiteral("Email Address"), QStringLiteral("Email Address"))),
      m_next(new ArrowBar(QStringLiteral("NEXT"))), m_back(TapLine::backToLogin())
{
    m_email->setObjectName(QStringLiteral("email"));
    m_email->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    column()->addWidget(m_email);
    column()->addSpacing(8);
    column()->addWidget(m_next);
    column()->addWidget(m_back);

    setInitialFocus(m_email->input());
    connect(m_next, &ArrowBar::clicked, this, &ForgotPasswordPage::submit);
    m_email->setSubmitsOnReturn(true);
    connect(m_email, &AccountField::submitRequested, this, &ForgotPasswordPage::submit);
    connect(m_back, &TapLine::clicked, this, [this] {
        if (Navigator* navigator = this->navigator())
            navigator->push(isDesktopForm() ? Routes::NewLoginScreen : Routes::LoginScreen);
    });
}

ForgotPasswordPage::~ForgotPasswordPage() = default;

void ForgotPasswordPage::submit()
{
    // The check belongs here and not only on the bar, because Return in the field reaches submit
    // without it and would send a second request.
    if (m_busy)
        return;
    const QString email = m_email->text();
    m_email->setError(AccountRules::signUpEmailError(form(), email));
    if (m_email->error().isEmpty())
        foregtPassword(email);
}

void ForgotPasswordPage::foregtPassword(const QString& email)
{
    // Busy is set before the request is made, so the callback that clears it cannot run first and
    // leave the page stuck.
    setBusy(true);
    Api::whenDone(this, AccountRequests::forgetPassword(this, form(), email), [this] { setBusy(false); });
}

void ForgotPasswordPage::setBusy(bool busy)
{
    m_busy = busy;
    m_next->setBusy(busy);
}
