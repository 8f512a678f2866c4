/*
 * Runs the account rules as plain functions on strings, with no window and no service. Each slot
 * whose name ends in _data fills a table, and Qt Test then calls the slot of the same name once
 * per row, where QFETCH reads the inputs and QTEST compares the result with the named column.
 * Entries that the desktop and mobile forms may judge differently carry one expected result per
 * form in the same row. The rules that give messages answer with the exact text to show, and an
 * empty string means the field is accepted.
 */
#include <QtTest>

#include "Account/AccountRules.h"
#include "Account/EmailCheck.h"

// The address checks and field rules of the account forms.
class AccountRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One entry per row with a verdict for each form. The forms part in two ways: desktop alone
    // takes address literals in square brackets, while mobile alone takes a one-letter last label
    // and entries over the length limits. A change to one check must keep these differences, so a
    // row should not be made equal on both sides just to tidy the table.
    void emailChecks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("mobile");
        QTest::newRow("plain") << "asha@vantrel.example" << true << true;
        QTest::newRow("upper case") << "Asha.Verma@Vantrel.EXAMPLE" << true << true;
        QTest::newRow("sub-domains") << "a.b+c@mail.vantrel.co.in" << true << true;
        QTest::newRow("specials in local part") << "o'neil!#$%&*+/=?^_`{|}~-@x.example" << true << true;
        QTest::newRow("blank before") << " asha@vantrel.example" << false << false;
        QTest::newRow("blank after") << "asha@vantrel.example " << false << false;
        QTest::newRow("no at") << "asha.vantrel.example" << false << false;
        QTest::newRow("empty local part") << "@vantrel.example" << false << false;
        QTest::newRow("domain without dot") << "asha@localhost" << false << false;
        QTest::newRow("leading dot") << ".asha@vantrel.example" << false << false;
        QTest::newRow("double dot") << "as..ha@vantrel.example" << false << false;
        QTest::newRow("trailing dot") << "asha.@vantrel.example" << false << false;
        QTest::newRow("last label ends in digit") << "asha@vantrel.ex4" << false << false;
        QTest::newRow("last label one letter") << "asha@vantrel.e" << false << true;
        QTest::newRow("IPv4 literal") << "asha@[192.168.0.1]" << true << false;
        // The last number is one above 255, the most a byte of an IPv4 address can hold. The shape
        // is right, so this row proves that desktop checks the values too.
        QTest::newRow("IPv4 literal out of range") << "asha@[192.168.0.256]" << false << false;
        QTest::newRow("IPv6 literal") << "asha@[IPv6:2001:db8::1]" << true << false;
        QTest::newRow("IPv6 literal with a scope") << "asha@[IPv6:fe80::1%eth0]" << true << false;
        QTest::newRow("IPv6 literal holding IPv4") << "asha@[IPv6:::ffff:1.2.3.4]" << true << false;
        // The double colon stands for a run of zero groups and may appear once. With two of them
        // nobody could tell how many groups each one replaces.
        QTest::newRow("IPv6 literal, two gaps") << "asha@[IPv6:1::2::3]" << false << false;
        QTest::newRow("IPv6 literal, two scopes") << "asha@[IPv6:fe80::1%a%b]" << false << false;
        // The bracketed text starts like a versioned literal instead of groups of hex digits, and
        // desktop refuses it although it carries the IPv6 prefix.
        QTest::newRow("IPv6 literal, future form") << "asha@[IPv6:v1.a:b]" << false << false;
        QTest::newRow("quoted local part") << "\"asha verma\"@vantrel.example" << true << true;
        QTest::newRow("unclosed quote") << "\"asha@vantrel.example" << false << false;
        QTest::newRow("label ends in hyphen") << "asha@vantrel-.example" << false << false;
        QTest::newRow("label starts with hyphen") << "asha@-vantrel.example" << false << false;
        QTest::newRow("non-ASCII letters") << QString::fromUtf8("jürgen@müller.de") << true << true;
        QTest::newRow("two at signs") << "a@b@vantrel.example" << false << false;
        // The desktop limit for the part before the at sign lies between this row and the next: 64
        // characters pass and 65 fail. Mobile accepts both.
        QTest::newRow("local part of 64") << QString(64, u'a') + "@vantrel.example" << true << true;
        QTest::newRow("local part of 65") << QString(65, u'a') + "@vantrel.example" << false << true;
        // The length adds up as 2 for "a@", three labels of 63, three dots and a last label of 60:
        // 2 + 189 + 3 + 60 = 254. No label is longer than 63, so the total is the one limit this
        // row touches.
        QTest::newRow("254 characters") << "a@" + QString(63, u'b') + "." + QString(63, u'c') + "." +
                                               QString(63, u'd') + "." + QString(60, u'e')
                                        << true << true;
        // One more letter in the last label makes 255. That label has 61 letters and is still
        // short enough, so desktop can refuse the entry for its total length alone.
        QTest::newRow("255 characters") << "a@" + QString(63, u'b') + "." + QString(63, u'c') + "." +
                                               QString(63, u'd') + "." + QString(61, u'e')
                                        << false << true;
        // The whole entry has 74 characters, far below 254, so it is the single label of 64 that
        // desktop refuses. The rows above show that 63 is still accepted.
        QTest::newRow("label of 64") << "a@" + QString(64, u'b') + ".example" << false << true;
        QTest::newRow("comma") << "asha,v@vantrel.example" << false << false;
    }
    void emailChecks()
    {
        // QTEST leaves the slot at the first mismatch, so when the desktop verdict is wrong the
        // mobile one is not reported for that row.
        QFETCH(QString, address);
        QTEST(EmailCheck::isValidDesktop(address), "desktop");
        QTEST(EmailCheck::isValidMobile(address), "mobile");
    }

    // A long, almost valid entry must be answered at once: the check runs on
    // the UI thread while the student waits. A check that backtracks over
    // the repeated labels would not come back from this entry in any run's
    // time; one that reads it once answers at once, on any build.
    void longEntryIsQuick()
    {
        // The finished entry has 2 + 5000 * 3 + 1 = 15003 characters. No time is measured here: a
        // check that got stuck would be ended by Qt Test's own limit for a test function. Mobile
        // is the more telling call, because the table above shows it accepting entries that are
        // too long for desktop.
        QString entry = QStringLiteral("a@");
        for (int i = 0; i < 5000; ++i)
            entry += QStringLiteral("a.-");
        entry += QStringLiteral("!");
        QVERIFY(!EmailCheck::isValidMobile(entry));
        QVERIFY(!EmailCheck::isValidDesktop(entry));
    }

    // The form travels through the table as an int and is cast back in the test, so the enum need
    // not be known to Qt's meta-type system. Sign-in and sign-up texts differ in one row only, the
    // invalid address on desktop.
    void emailMessages_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("signIn");
        QTest::addColumn<QString>("signUp");
        const int desktop = int(AccountForm::Desktop);
        const int mobile = int(AccountForm::Mobile);
        // An empty field gets the message that it is required, not the one about an invalid
        // address, so emptiness has to be tested first.
        QTest::newRow("desktop empty") << desktop << ""
                                       << "Email is required"
                                       << "Email is required";
        QTest::newRow("desktop invalid") << desktop << "asha@"
                                         << "Please enter a valid email"
                                         << "Enter valid email id";
        QTest::newRow("desktop valid") << desktop << "asha@vantrel.example"
                                       << ""
                                       << "";
        QTest::newRow("mobile empty") << mobile << ""
                                      << "Email is Required *"
                                      << "Email is Required *";
        QTest::newRow("mobile invalid") << mobile << "asha@"
                                        << "Enter valid email id"
                                        << "Enter valid email id";
        QTest::newRow("mobile valid") << mobile << "asha@vantrel.example"
                                      << ""
                                      << "";
    }
    void emailMessages()
    {
        QFETCH(int, form);
        QFETCH(QString, email);
        QTEST(AccountRules::signInEmailError(AccountForm(form), email), "signIn");
        // The reset form has no column of its own: it is held to the sign-in texts, and changing
        // one without the other fails here.
        QTEST(AccountRules::resetEmailError(AccountForm(form), email), "signIn");
        QTEST(AccountRules::signUpEmailError(AccountForm(form), email), "signUp");
    }

    // Six characters is the least length for every password field, and the forms differ only in
    // their text for an empty one. The texts are compared letter by letter, spelling and
    // punctuation included.
    void passwordRules_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("desktopSignIn");
        QTest::addColumn<QString>("mobileSignIn");
        QTest::addColumn<QString>("newPassword");
        const QString shortText = QStringLiteral("Password should be atleast 6 characters");
        QTest::newRow("empty") << ""
                               << "Please enter Password"
                               << "Password is Required *"
                               << "Password is Required *";
        QTest::newRow("5 characters") << "abcde" << shortText << shortText << shortText;
        QTest::newRow("6 characters") << "abcdef"
                                      << ""
                                      << ""
                                      << "";
        // Blanks count like any other character. Trimming the password before the check would turn
        // this row into the empty case.
        QTest::newRow("6 blanks") << "      "
                                  << ""
                                  << ""
                                  << "";
        // These five letters take ten bytes in UTF-8. A rule that counted bytes would let them
        // through, so the row proves that characters are counted.
        QTest::newRow("5 letters outside ASCII")
            << QString::fromUtf8("äöüßé") << shortText << shortText << shortText;
    }
    void passwordRules()
    {
        QFETCH(QString, password);
        QTEST(AccountRules::signInPasswordError(AccountForm::Desktop, password), "desktopSignIn");
        QTEST(AccountRules::signInPasswordError(AccountForm::Mobile, password), "mobileSignIn");
        QTEST(AccountRules::newPasswordError(password), "newPassword");
    }

    // The comparison is exact: letter case matters and a trailing blank is not dropped. An empty
    // confirmation is answered before the comparison, with a text of its own.
    void confirmation_data()
    {
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "secret1"
                               << "Please re-enter new password";
        QTest::newRow("equal") << "secret1"
                               << "secret1"
                               << "";
        QTest::newRow("letter case") << "Secret1"
                                     << "secret1"
                                     << "New and confirm password mismatched";
        QTest::newRow("trailing blank") << "secret1 "
                                        << "secret1"
                                        << "New and confirm password mismatched";
    }
    void confirmation()
    {
        QFETCH(QString, confirmation);
        QFETCH(QString, password);
        // Both arguments are strings, so the compiler would not notice them swapped. The "empty"
        // row guards the order, since its message depends on the confirmation being the empty one.
        QTEST(AccountRules::confirmPasswordError(confirmation, password), "message");
    }

    // Length is the whole rule for a phone number: exactly ten characters, whatever they are. The
    // entry "98765-43 x" has ten, counting the hyphen and the blank, and passes.
    void phoneAndNames_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Please enter Phone Number";
        QTest::newRow("9 characters") << "987654321"
                                      << "Please enter your 10 digit mobile number";
        QTest::newRow("10 digits") << "9876543210"
                                   << "";
        QTest::newRow("10 of anything") << "98765-43 x"
                                        << "";
        QTest::newRow("11 characters") << "98765432101"
                                       << "Please enter your 10 digit mobile number";
    }
    void phoneAndNames()
    {
        QFETCH(QString, phone);
        QTEST(AccountRules::phoneError(phone), "message");
        // These four checks do not use the row and simply run again with each one. A null string
        // counts as empty, while a field holding only blanks counts as filled in.
        QCOMPARE(AccountRules::firstNameError(QString()), QStringLiteral("Please enter First Name"));
        QCOMPARE(AccountRules::firstNameError(QStringLiteral("  ")), QString());
        QCOMPARE(AccountRules::otpFieldError(QString()), QStringLiteral("Please enter OTP."));
        QCOMPARE(AccountRules::otpFieldError(QStringLiteral(" ")), QString());
    }

    // The entry is text typed by the student and the code is a QVariant as a reply may carry it.
    // The two are compared as numbers, so both the text and the type of the code decide the
    // result.
    void otpComparison_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QVariant>("otp");
        QTest::addColumn<bool>("matches");
        const QVariant code = QVariant::fromValue(qint64(4821));
        QTest::newRow("same digits") << "4821" << code << true;
        QTest::newRow("blanks around") << "  4821 " << code << true;
        // Read as a number, "004821" is 4821. A comparison of the two as text would fail here.
        QTest::newRow("leading zeros") << "004821" << code << true;
        QTest::newRow("plus sign") << "+4821" << code << true;
        QTest::newRow("minus sign") << "-4821" << code << false;
        QTest::newRow("blank inside") << "48 21" << code << false;
        QTest::newRow("letter inside") << "48a1" << code << false;
        QTest::newRow("only blanks") << "   " << code << false;
        QTest::newRow("other digits") << "4822" << code << false;
        // Twenty nines exceed what a 64-bit integer can hold, so the entry has no usable value. It
        // must count as a mismatch and not wrap round to some other number.
        QTest::newRow("too many digits") << "99999999999999999999" << code << false;
        // The digits are the same, yet a code that arrives as a string does not match. Only
        // numeric codes are compared.
        QTest::newRow("code sent as text") << "4821" << QVariant(QStringLiteral("4821")) << false;
        QTest::newRow("no code") << "4821" << QVariant() << false;
        QTest::newRow("code as whole float") << "4821" << QVariant(4821.0) << true;
        // Cutting the fraction off would turn 4821.5 into 4821 and give a false match. A float has
        // to be whole to count.
        QTest::newRow("code as fraction") << "4821" << QVariant(4821.5) << false;
        // A sign is read as part of the number. The earlier "-4821" fails because its value
        // differs from 4821, not because a minus is forbidden.
        QTest::newRow("negative code") << "-7" << QVariant::fromValue(qint64(-7)) << true;
        QTest::newRow("unsigned code") << "4821" << QVariant::fromValue(quint64(4821)) << true;
        // These are the digits 4, 8, 2 and 1 in another script. They are not read as a number, so
        // the entry does not match.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("٤٨٢١") << code << false;
    }
    void otpComparison()
    {
        QFETCH(QString, entry);
        QFETCH(QVariant, otp);
        QTEST(AccountRules::otpMatches(entry, otp), "matches");
    }
};

// This main creates a QCoreApplication only, so the test runs without a display. A rule that came
// to need widgets would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(AccountRulesTest)
#include "tst_account_rules.moc"
