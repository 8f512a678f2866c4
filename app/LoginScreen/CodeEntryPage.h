#pragma once

#include <QVariant>

#include "AccountPage.h"

class AccountField;
class ArrowBar;
class TapLine;

// The one-time code step, either form (NewVerificationScreen,
// VerificationScreen). The service sends the code in its reply to the e-mail
// step and this page compares the entry with it; neither is ever logged.
class CodeEntryPage : public AccountPage
{
    Q_OBJECT
public:
    // otp: the decoded "otp" of the reply; only a number can ever match.
    CodeEntryPage(Navigator* navigator, AccountForm form, QVariant otp, QString email, QWidget* parent = nullptr);
    ~CodeEntryPage() override;

    // A match opens the new-password page for the address; otherwise " Wrong OTP".
    void varifiyOTP(const QString& entry);

    const QString& email() const { return m_email; }
    AccountField* otpField() const { return m_field; }
    ArrowBar* nextBar() const { return m_next; }
    TapLine* resendLine() const { return m_resend; }

protected:
    void submit();

private:
    const QVariant m_otp;
    const QString m_email;
    AccountField* m_field;
    ArrowBar* m_next;
    TapLine* m_resend;
    TapLine* m_back;
};
