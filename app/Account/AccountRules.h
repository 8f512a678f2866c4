#pragma once

#include <QString>
#include <QVariant>

// Which of the two forms of an account page is asking: the forms differ in
// texts, in the e-mail check and in the fields they send.
enum class AccountForm {
    Desktop,
    Mobile,
};

// The field checks of the sign-in, sign-up and password pages. Each returns the
// text to show under the field, or an empty text when the field passes. Nothing
// is trimmed: what is checked is what will be sent.
namespace AccountRules {

inline const QString kSomethingWrong = QStringLiteral("Something Went to Be Wrong ");
inline const QString kWrongOtp = QStringLiteral(" Wrong OTP");

QString signInEmailError(AccountForm form, const QString& email);
QString signInPasswordError(AccountForm form, const QString& password);
// Sign-up and the forgotten-password e-mail step share their texts.
QString signUpEmailError(AccountForm form, const QString& email);
// The new-password page checks the address with the sign-in texts.
QString resetEmailError(AccountForm form, const QString& email);

// Sign-up and new password: required, at least 6 characters.
QString newPasswordError(const QString& password);
QString confirmPasswordError(const QString& confirmation, const QString& password);
QString firstNameError(const QString& firstName);
// Only the length counts: exactly 10 characters.
QString phoneError(const QString& phone);
QString otpFieldError(const QString& entry);

// Whether an entry on the code page matches the code the service sent: the
// entry read as a whole decimal number (blanks around it, one sign and leading
// zeros allowed) equals otp by value. otp holds the decoded JSON value; only a
// number can match.
bool otpMatches(const QString& entry, const QVariant& otp);

} // namespace AccountRules
