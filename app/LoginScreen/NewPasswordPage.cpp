/*
 * Builds the password reset form and carries its input from the fields to the request. Tapping the
 * bar or pressing Return in the last field both lead to submit(), which checks the fields and, if
 * none has an error, hands the texts to resetPassword(). That raises the busy state, which stays
 * up until the request's completion callback lowers it.
 */
#include "NewPasswordPage.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "Account/AccountRequests.h"
#include "Api/RequestLog.h"
#include "Api/WhenDone.h"
#include "State/Navigator.h"
#include "Widgets/AccountField.h"
#include "Widgets/ArrowBar.h"
#include "Widgets/TapLine.h"

NewPasswordPage::NewPasswordPage(Navigator* navigator, AccountForm form, const QString& email, QWidget* parent)
    : AccountPage(navigator, form, QStringLiteral("RESET PASSWORD"), parent),
      m_email(new AccountField(QStringLiteral("Email Address"), QStringLiteral("Email Address"))),
      m_password(new AccountField(QStringLiteral("Password"), QStringLiteral("Password"))),
      m_confirm(new AccountField(QStringLiteral("Confirm Password"), QStringLiteral("Confirm Your Password"))),
      m_save(new ArrowBar(QStringLiteral("SAVE"))), m_back(TapLine::backToLogin())
{
    m_email->setObjectName(QStringLiteral("email"));
    m_password->setObjectName(QStringLiteral("password"));
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_email->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_password->setMasked();
    m_confirm->setMasked();
    m_email->setText(email);

    column()->addWidget(m_email);
    column()->addWidget(m_password);
    column()->addWidget(m_confirm);
    column()->addSpacing(8);
    column()->addWidget(m_save);
    column()->addWidget(m_back);

    // Typing starts at the password because the address is filled in from the constructor
    // argument.
    setInitialFocus(m_password->input());
    connect(m_save, &ArrowBar::clicked, this, &NewPasswordPage::submit);
    m_confirm->setSubmitsOnReturn(true);
    connect(m_confirm, &AccountField::submitRequested, this, &NewPasswordPage::submit);
    // Works at all times, also while a reset runs.
    connect(m_back, &TapLine::clicked, this, [this] {
        // The this-> is needed: the new local variable already hides the member function of the
        // same name in its own initializer. A null navigator makes the tap do nothing.
        if (Navigator* navigator = this->navigator())
            navigator->push(isDesktopForm() ? Routes::NewLoginScreen : Routes::LoginScreen);
    });
}

NewPasswordPage::~NewPasswordPage() = default;

void NewPasswordPage::submit()
{
    if (m_busy)
        return;
    // All three errors are set before any is looked at, so several wrong fields are marked in one
    // go.
    m_email->setError(AccountRules::resetEmailError(form(), m_email->text()));
    m_password->setError(AccountRules::newPasswordError(m_password->text()));
    m_confirm->setError(AccountRules::confirmPasswordError(m_confirm->text(), m_password->text()));
    for (AccountField* field : {m_email, m_password, m_confirm}) {
        if (!field->error().isEmpty()) {
            Api::debugLine(QStringLiteral("Not Validated"), QString());
            return;
        }
    }
    resetPassword(m_email->text(), m_password->text());
    Api::debugLine(QStringLiteral("Validated"), QString());
}

// Checks neither the fields nor m_busy; submit() does both before it calls this.
void NewPasswordPage::resetPassword(const QString& email, const QString& password)
{
    setBusy(true);
    Api::whenDone(this, AccountRequests::resetPassword(this, form(), email, password), [this] { setBusy(false); });
}

void NewPasswordPage::setBusy(bool busy)
{
    // The flag is needed beside the bar's own state because Return in the confirmation field
    // reaches submit() without the bar.
    m_busy = busy;
    m_save->setBusy(busy);
}
