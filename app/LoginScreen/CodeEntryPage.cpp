/*
 * Takes the one-time code from the user, compares it with the one handed to the constructor and,
 * on a match, opens the new-password page of the same form. The NEXT bar and the Return key both
 * lead to submit, which checks the entry's format and passes a well-formed one to varifiyOTP for
 * the comparison. The e-mail address is not shown here; it is only carried along as the next
 * route's argument.
 */
#include "CodeEntryPage.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "Kit/Theme.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "Widgets/AccountField.h"
#include "Widgets/ArrowBar.h"
#include "Widgets/TapLine.h"

CodeEntryPage::CodeEntryPage(Navigator* navigator, AccountForm form, QVariant otp, QString email, QWidget* parent)
    : AccountPage(navigator, form, QStringLiteral("VERIFY OTP"), parent), m_otp(std::move(otp)),
      m_email(std::move(email)), m_field(new AccountField(QStringLiteral("OTP"), QStringLiteral("Enter OTP"))),
      m_next(new ArrowBar(QStringLiteral("NEXT"))),
      m_resend(new TapLine(QStringLiteral("DIDN'T RECEIVE OTP ? "
                                          "<span style=\"color:%1; font-weight:600;\">RESEND</span>")
                               .arg(Theme::css(Theme::kLinkBlue)))),
      m_back(TapLine::backToLogin())
{
    m_field->setObjectName(QStringLiteral("otp"));
    m_resend->setObjectName(QStringLiteral("resend"));
    column()->addWidget(m_field);
    column()->addWidget(m_resend);
    column()->addSpacing(8);
    column()->addWidget(m_next);
    column()->addWidget(m_back);

    // Focus goes to the inner line edit, so the user can type as soon as the page is focused.
    setInitialFocus(m_field->input());
    connect(m_next, &ArrowBar::clicked, this, &CodeEntryPage::submit);
    m_field->setSubmitsOnReturn(true);
    connect(m_field, &AccountField::submitRequested, this, &CodeEntryPage::submit);
    // Back to the e-mail step beneath, whose NEXT asks for a new code.
    connect(m_resend, &TapLine::clicked, this, [this] {
        if (Navigator* navigator = this->navigator())
            navigator->pop();
    });
    connect(m_back, &TapLine::clicked, this, [this] {
        if (Navigator* navigator = this->navigator())
            navigator->push(isDesktopForm() ? Routes::NewLoginScreen : Routes::LoginScreen);
    });
}

CodeEntryPage::~CodeEntryPage() = default;

void CodeEntryPage::submit()
{
    const QString entry = m_field->text();
    // The result is set even when it is empty, which clears the message of an earlier attempt; the
    // empty error then doubles as the sign that the entry passed.
    m_field->setError(AccountRules::otpFieldError(entry));
    if (m_field->error().isEmpty())
        varifiyOTP(entry);
}

void CodeEntryPage::varifiyOTP(const QString& entry)
{
    // A mismatch leaves the page and the entry as they are, so the user can correct the code and
    // submit again.
    if (!AccountRules::otpMatches(entry, m_otp)) {
        Messenger::show(AccountRules::kWrongOtp);
        return;
    }
    if (Navigator* navigator = this->navigator())
        navigator->push(isDesktopForm() ? Routes::ChangePasswordScreen : Routes::NewPasswordScreen,
                        Routes::EmailArguments{m_email});
}
