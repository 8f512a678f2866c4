/*
 * Decides what text an account form shows under an entry, and whether a typed one-time code equals
 * the one the service sent. The field checks test for an empty entry first, so a missing value
 * gets its own text, and an empty QString means the field passes. The form picks the wording in
 * the sign-in and e-mail checks, and which EmailCheck scanner reads an address. Nothing here keeps
 * state between calls.
 */
#include "AccountRules.h"

#include <cmath>

#include "EmailCheck.h"

namespace AccountRules {

namespace {

// Counts code points, not UTF-16 units: an emoji stored as a surrogate pair is 1 here but 2 in
// QString::size(), so three of them do not pass as six characters.
qsizetype characterCount(const QString& text)
{
    return text.toUcs4().size();
}

bool isDesktop(AccountForm form)
{
    return form == AccountForm::Desktop;
}

bool isValidEmail(AccountForm form, const QString& email)
{
    return isDesktop(form) ? EmailCheck::isValidDesktop(email) : EmailCheck::isValidMobile(email);
}

QString emailRequired(AccountForm form)
{
    return isDesktop(form) ? QStringLiteral("Email is required") : QStringLiteral("Email is Required *");
}

const QString kShortPassword = QStringLiteral("Password should be atleast 6 characters");

} // namespace

QString signInEmailError(AccountForm form, const QString& email)
{
    if (email.isEmpty())
        return emailRequired(form);
    if (!isValidEmail(form, email))
        return isDesktop(form) ? QStringLiteral("Please enter a valid email")
                               : QStringLiteral("Enter valid email id");
    return {};
}

QString signInPasswordError(AccountForm form, const QString& password)
{
    if (password.isEmpty())
        return isDesktop(form) ? QStringLiteral("Please enter Password")
                               : QStringLiteral("Password is Required *");
    if (characterCount(password) < 6)
        return kShortPassword;
    return {};
}

QString signUpEmailError(AccountForm form, const QString& email)
{
    if (email.isEmpty())
        return emailRequired(form);
    if (!isValidEmail(form, email))
        return QStringLiteral("Enter valid email id");
    return {};
}

QString resetEmailError(AccountForm form, const QString& email)
{
    return signInEmailError(form, email);
}

QString newPasswordError(const QString& password)
{
    if (password.isEmpty())
        return QStringLiteral("Password is Required *");
    if (characterCount(password) < 6)
        return kShortPassword;
    return {};
}

QString confirmPasswordError(const QString& confirmation, const QString& password)
{
    if (confirmation.isEmpty())
        return QStringLiteral("Please re-enter new password");
    // An exact comparison: a difference in case or a trailing blank is a mismatch.
    if (confirmation != password)
        return QStringLiteral("New and confirm password mismatched");
    return {};
}

QString firstNameError(const QString& firstName)
{
    return firstName.isEmpty() ? QStringLiteral("Please enter First Name") : QString();
}

QString phoneError(const QString& phone)
{
    if (phone.isEmpty())
        return QStringLiteral("Please enter Phone Number");
    if (characterCount(phone) != 10)
        return QStringLiteral("Please enter your 10 digit mobile number");
    return {};
}

QString otpFieldError(const QString& entry)
{
    return entry.isEmpty() ? QStringLiteral("Please enter OTP.") : QString();
}

bool otpMatches(const QString& entry, const QVariant& otp)
{
    // Only ASCII digits after an optional sign; toLongLong alone would also
    // take blanks inside the text.
    const QString trimmed = entry.trimmed();
    // A view into trimmed, which must stay alive and unchanged while the digits are read.
    QStringView digits(trimmed);
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return false;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    bool ok = false;
    // Reads the text with its sign, so "0042" gives 42; a number outside the qint64 range clears
    // ok and is no match.
    const qint64 number = trimmed.toLongLong(&ok, 10);
    if (!ok)
        return false;

    switch (otp.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return otp.toLongLong() == number;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // The sign is tested first because the cast wraps: -1 would become 18446744073709551615
        // and equal an otp of that value.
        return number >= 0 && otp.toULongLong() == quint64(number);
    case QMetaType::Double: {
        const double value = otp.toDouble();
        // Doubles hold every whole number exactly only up to 2^53, about 9.007e15; below this
        // limit two different numbers cannot round to the same value. 1234.0 matches "1234",
        // 1234.5 matches nothing.
        return std::isfinite(value) && value == std::trunc(value) && value == double(number) &&
               std::abs(value) < 9.0e15;
    }
    default:
        return false; // text, null, anything else: never a match
    }
}

} // namespace AccountRules
