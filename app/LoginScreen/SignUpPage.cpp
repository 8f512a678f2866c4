/*
 * Builds the sign-up form and leads its input through checks to a single registration request.
 * submit() first runs validate(), which marks errors on the fields; the mobile form then also has
 * to pass checkValidBool(), which reports through a message instead. registerUser() holds the busy
 * state until the request's callback clears it, and submit() does nothing in the meantime.
 */
#include "SignUpPage.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "Account/AccountRequests.h"
#include "Api/RequestLog.h"
#include "Api/WhenDone.h"
#include "Kit/Theme.h"
#include "State/Navigator.h"
#include "Widgets/AccountField.h"
#include "Widgets/ArrowBar.h"
#include "Widgets/TapLine.h"

SignUpPage::SignUpPage(Navigator* navigator, AccountForm form, QWidget* parent)
    : AccountPage(navigator, form, QStringLiteral("Create an Account to Start Learning"), parent),
      m_firstName(new AccountField(QStringLiteral("First Name"), QStringLiteral("First Name"))),
      m_lastName(new AccountField(QStringLiteral("Last Name"), QStringLiteral("Last Name"))),
      m_email(new AccountField(QStringLiteral("Registered email Address"), QStringLiteral("Email"))),
      m_phone(new AccountField(QStringLiteral("Phone Number"), QStringLiteral("Phone Number"))),
      m_password(new AccountField(QStringLiteral("Password"), QStringLiteral("Password"))),
      m_signUp(new ArrowBar(QStringLiteral("SIGN UP"))),
      m_signIn(new TapLine(QStringLiteral("Already have an account? "
                                          "<span style=\"color:%1; font-weight:600;\">Sign in</span>")
                               .arg(Theme::css(Theme::kSplash))))
{
    setLogoWidth(isDesktopForm() ? 200 : 160);
    m_firstName->setObjectName(QStringLiteral("firstName"));
    m_lastName->setObjectName(QStringLiteral("lastName"));
    m_email->setObjectName(QStringLiteral("email"));
    m_phone->setObjectName(QStringLiteral("phone"));
    m_password->setObjectName(QStringLiteral("password"));
    m_signIn->setObjectName(QStringLiteral("signIn"));
    for (AccountField* field : {m_firstName, m_lastName, m_email, m_password})
        field->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // The hint steers an on-screen keyboard; it does not filter what a hardware keyboard types, so
    // the phone text still has to be checked in validate().
    m_phone->input()->setInputMethodHints(Qt::ImhDigitsOnly);
    // Only the mobile form caps the phone number, at 10 characters; the desktop form sets no limit
    // here.
    if (!isDesktopForm())
        m_phone->setMaxLength(10);
    m_password->addEye();

    for (AccountField* field : {m_firstName, m_lastName, m_email, m_phone, m_password})
        column()->addWidget(field);
    column()->addSpacing(8);
    column()->addWidget(m_signUp);
    column()->addWidget(m_signIn);

    setInitialFocus(m_firstName->input());
    connect(m_password, &AccountField::eyeClicked, this, &SignUpPage::toggleObscured);
    connect(m_signUp, &ArrowBar::clicked, this, &SignUpPage::submit);
    m_password->setSubmitsOnReturn(true);
    connect(m_password, &AccountField::submitRequested, this, &SignUpPage::submit);
    // Usable while busy too: it only opens another sign-in page.
    connect(m_signIn, &TapLine::clicked, this, [this] {
        if (Navigator* navigator = this->navigator())
            navigator->push(isDesktopForm() ? Routes::NewLoginScreen : Routes::LoginScreen);
    });
}

SignUpPage::~SignUpPage() = default;

void SignUpPage::toggleObscured()
{
    m_obscured = !m_obscured;
    m_password->setObscured(m_obscured);
}

// Sets the errors of four fields first and reads them afterwards, so that they are all up to date
// whatever the result. The last name has no rule here; on the mobile form an empty one is caught
// by checkValidBool().
bool SignUpPage::validate()
{
    m_firstName->setError(AccountRules::firstNameError(m_firstName->text()));
    m_email->setError(AccountRules::signUpEmailError(form(), m_email->text()));
    m_phone->setError(AccountRules::phoneError(m_phone->text()));
    m_password->setError(AccountRules::newPasswordError(m_password->text()));
    for (AccountField* field : {m_firstName, m_email, m_phone, m_password}) {
        if (!field->error().isEmpty())
            return false;
    }
    return true;
}

bool SignUpPage::checkValidBool()
{
    // The order of this table decides which message appears: with both the password and the phone
    // empty, only "Please enter your Password" is shown, because the loop returns at the first
    // empty field.
    const std::pair<AccountField*, const char*> checks[] = {
        {m_email, "Please enter your emailId"},        {m_password, "Please enter your Password"},
        {m_firstName, "Please enter your First name"}, {m_lastName, "Please enter your last name"},
        {m_phone, "Please enter your Phone"},
    };
    for (const auto& [field, message] : checks) {
        // Only emptiness is tested, without trimming, so a single space passes.
        if (field->text().isEmpty()) {
            // The e-mail prompt uses the toolkit's own bar; the others the app's.
            Messenger::show(QString::fromLatin1(message),
                            field == m_email ? Messenger::Style::Plain : Messenger::Style::Info);
            return false;
        }
    }
    return true;
}

void SignUpPage::submit()
{
    // Both the bar and Return in the password field come here; the flag keeps a second
    // registration from starting while one runs.
    if (m_busy)
        return;
    if (!validate()) {
        if (!isDesktopForm())
            Api::debugLine(QStringLiteral("something went to be w"), QString());
        return;
    }
    // The short circuit means the desktop form never calls checkValidBool(), so its messages
    // belong to the mobile form alone.
    if (isDesktopForm() || checkValidBool())
        registerUser(m_email->text(), m_password->text(), m_firstName->text(), m_lastName->text(),
                     m_phone->text());
    if (!isDesktopForm())
        Api::debugLine(QStringLiteral("Validated"), QString());
}

// All five parameters are strings, so swapped arguments would still compile; keep the order of
// email, password, first name, last name, mobile at each call.
void SignUpPage::registerUser(const QString& email, const QString& password, const QString& firstName,
                              const QString& lastName, const QString& mobile)
{
    setBusy(true);
    Api::whenDone(this, AccountRequests::registerUser(this, form(), email, password, firstName, lastName, mobile),
                  [this] { setBusy(false); });
}

void SignUpPage::setBusy(bool busy)
{
    // The flag and the bar change together here, so isBusy() and what the bar was last told agree.
    m_busy = busy;
    m_signUp->setBusy(busy);
}
