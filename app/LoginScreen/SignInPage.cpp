/*
 * Builds the sign-in form and turns a tap on the bar, or Return in the password field, into one
 * login request. submit() stores an error in each field and goes on to loginUser() only when both
 * are empty. The busy state spans the request and makes submit() return early meanwhile. The form
 * kind picks the validation rules, the routes opened and whether a sign-up line is built.
 */
#include "SignInPage.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "Account/AccountRequests.h"
#include "Api/RequestLog.h"
#include "Api/WhenDone.h"
#include "Constant.h"
#include "Kit/Theme.h"
#include "State/Navigator.h"
#include "Widgets/AccountField.h"
#include "Widgets/ArrowBar.h"
#include "Widgets/TapLine.h"

SignInPage::SignInPage(Navigator* navigator, AccountForm form, QWidget* parent)
    : AccountPage(navigator, form, QStringLiteral("Login an Account to Start Learning"), parent),
      m_email(new AccountField(QStringLiteral("Login email Address"), QStringLiteral("Email Address"))),
      m_password(new AccountField(QStringLiteral("Password"), QStringLiteral("Password"))),
      m_forgot(new TapLine(QStringLiteral("<b>FORGOT PASSWORD ?</b>"))),
      m_login(new ArrowBar(QStringLiteral("LOGIN")))
{
    setNarrowMargin(10);
    m_email->setObjectName(QStringLiteral("email"));
    m_email->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->addEye();
    m_forgot->setObjectName(QStringLiteral("forgotPassword"));
    m_forgot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    column()->addWidget(m_email);
    column()->addWidget(m_password);
    column()->addWidget(m_forgot);
    column()->addSpacing(6);
    column()->addWidget(m_login);

    // Each form has one platform on which it offers sign-up: the desktop form on "Windows", the
    // mobile form on "Android". A desktop form on any other platform gets no line, and
    // m_createAccount stays null.
    const bool offersSignUp = isDesktopForm() ? Constant::platformName == QLatin1String("Windows")
                                              : Constant::platformName == QLatin1String("Android");
    if (offersSignUp) {
        const QString lead =
            isDesktopForm() ? QStringLiteral("New to vantrel? ") : QStringLiteral("New to Vantrel? ");
        // Only the lead is escaped, since the span must stay markup. The arg() call binds to the
        // span literal alone, before the two strings are joined, so %1 is replaced there and the
        // lead is not searched for placeholders.
        m_createAccount =
            new TapLine(lead.toHtmlEscaped() +
                        QStringLiteral("<span style=\"color:%1; font-weight:600;\">Create Account</span>")
                            .arg(Theme::css(Theme::kSplash)));
        m_createAccount->setObjectName(QStringLiteral("createAccount"));
        column()->addWidget(m_createAccount);
        // Connected inside this branch because m_createAccount is null outside it.
        connect(m_createAccount, &TapLine::clicked, this, [this] {
            if (Navigator* navigator = this->navigator())
                navigator->push(isDesktopForm() ? Routes::NewSignUpScreen : Routes::RegisterScreen);
        });
    }

    setInitialFocus(m_email->input());
    connect(m_password, &AccountField::eyeClicked, this, &SignInPage::toggleObscured);
    connect(m_login, &ArrowBar::clicked, this, &SignInPage::submit);
    m_password->setSubmitsOnReturn(true);
    connect(m_password, &AccountField::submitRequested, this, &SignInPage::submit);
    connect(m_forgot, &TapLine::clicked, this, [this] {
        if (Navigator* navigator = this->navigator())
            navigator->push(isDesktopForm() ? Routes::NewForgetPassword : Routes::ForegtPasswordScreen);
    });
}

SignInPage::~SignInPage() = default;

void SignInPage::toggleObscured()
{
    // m_obscured starts as true, so the first click on the eye passes false and the second passes
    // true again.
    m_obscured = !m_obscured;
    m_password->setObscured(m_obscured);
}

void SignInPage::submit()
{
    if (m_busy)
        return;
    // Each text is read once, so the strings checked are the same ones sent.
    const QString email = m_email->text();
    const QString password = m_password->text();
    m_email->setError(AccountRules::signInEmailError(form(), email));
    m_password->setError(AccountRules::signInPasswordError(form(), password));
    // Both errors are already set here, so a bad address does not keep a bad password from being
    // marked.
    if (!m_email->error().isEmpty() || !m_password->error().isEmpty()) {
        Api::debugLine(QStringLiteral("Not Validated"), QString());
        return;
    }
    loginUser(email, password);
    Api::debugLine(QStringLiteral("Validated"), QString());
}

void SignInPage::loginUser(const QString& email, const QString& password)
{
    // Busy goes up before the request is made, and the callback given to whenDone() takes it down
    // again.
    setBusy(true);
    Api::whenDone(this, AccountRequests::loginUser(this, form(), email, password), [this] { setBusy(false); });
}

void SignInPage::setBusy(bool busy)
{
    m_busy = busy;
    m_login->setBusy(busy);
}
