// Identity verification: what goes on the wire for each document kind, what
// each kind of reply opens, closes and shows, the busy flags, the secrets kept
// out of the debug output, and the three dialogs.
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstdio>
#include <unistd.h>

#include "AadhaarPopup.h"
#include "AppNavigator.h"
#include "AppRoutes.h"
#include "AppStates.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "FakeService.h"
#include "HomeScreenProvider.h"
#include "IdentitySuccessDialog.h"
#include "OtpPopup.h"
#include "PreferencesStore.h"
#include "RequestLog.h"
#include "ServiceUnreachable.h"
#include "SignOut.h"
#include "SignedInFixture.h"
#include "StartedRequests.h"
#include "StateRegistry.h"
#include "TestSupport.h"
#include "TextFieldValue.h"
#include "WireHelpers.h"

namespace {

QWidget* activeModal()
{
    return QApplication::activeModalWidget();
}

// Everything written to the process's standard output while it lives.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        std::fflush(stdout);
        m_file.open();
        m_saved = ::dup(STDOUT_FILENO);
        ::dup2(m_file.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }

    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

const char* const kAadhaar = "987654321098";

} // namespace

class IdentityTest : public SignedInFixture
{
    Q_OBJECT

    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }
    // The message bars shown, as "info:", "green:" or "red:" and the text.
    QStringList shownBars() const
    {
        QStringList shown;
        for (qsizetype i = 0; i < m_messenger.messages.size(); ++i) {
            const Messenger::Style style = m_messenger.styles[std::size_t(i)];
            const char* kind = style == Messenger::Style::Success   ? "green:"
                               : style == Messenger::Style::Failure ? "red:"
                                                                    : "info:";
            shown << QLatin1String(kind) + m_messenger.messages[i];
        }
        return shown;
    }

    // The demo student waits for verification, as after sign-up.
    void setPending(bool pending)
    {
        m_service->withState([pending](devserver::State& state) {
            for (auto& student : state.data["students"])
                student["identity_pending"] = pending;
        });
    }

    void fillAll()
    {
        home().aadhaarNumberController().setText(QString::fromLatin1(kAadhaar));
        home().epicNumberController().setText(QStringLiteral("ABC1234567"));
        home().holderNameController().setText(QStringLiteral("Asha Verma"));
        home().dlNumberController().setText(QStringLiteral("MH1220110012345"));
        home().dobController().setText(QStringLiteral("1999-04-12"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        registerAppRoutes();
        m_window.resize(900, 680);
        m_window.setObjectName(QStringLiteral("host"));
        m_window.setStyleSheet(QStringLiteral("#host { background: #EEF1F8; }"));
        m_window.show();
    }

    void init()
    {
        SignOut::forgetStudent();
        PreferencesStore::instance().clear();
        home().resetStudentData();
        setUpEach();
        setPending(false);
        StateRegistry::instance().setNavigator(&m_navigator);
        Constant::firstName = QStringLiteral("Asha");
    }

    void cleanup()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(widget))
                delete widget;
        }
    }

    void requestFields_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("aadhaar") << "Aadhaar" << QStringList{"student_id", "api_token", "aadhar_number", "type"};
        QTest::newRow("voter card") << "Voter ID" << QStringList{"student_id",  "api_token",       "type",
                                                                 "epic_number", "verification_id", "holder_name"};
        QTest::newRow("driving licence")
            << "Driving License"
            << QStringList{"student_id", "api_token", "type", "verification_id", "dl_number", "dob"};
        QTest::newRow("no kind") << QString() << QStringList{"student_id", "api_token"};
    }
    void requestFields()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, fields);
        if (!kind.isEmpty())
            home().setSelectedOption(kind);
        fillAll();
        QVERIFY(waitFor(home().aadhaarVerification()));
        QVERIFY(waitFor(home().aadhaarVerification()));
        const auto requests = sent("/verify-identity");
        QCOMPARE(requests.size(), std::size_t(2));
        const devserver::Request& request = requests[0];
        QCOMPARE(fieldNames(request), fields);
        QCOMPARE(fieldValue(request, "student_id"), QStringLiteral("101"));
        QCOMPARE(fieldValue(request, "api_token"), QStringLiteral("demo-token-101"));
        const QHash<QString, QString> expected{
            {"aadhar_number", kAadhaar},      {"epic_number", "ABC1234567"}, {"holder_name", "Asha Verma"},
            {"dl_number", "MH1220110012345"}, {"dob", "1999-04-12"},
        };
        for (const QString& name : fields) {
            if (expected.contains(name))
                QCOMPARE(fieldValue(request, name.toLatin1().constData()), expected[name]);
        }
        if (fields.contains("type")) {
            const QHash<QString, QString> types{
                {"Aadhaar", "aadhar"}, {"Voter ID", "voter_card"}, {"Driving License", "dl"}};
            QCOMPARE(fieldValue(request, "type"), types[kind]);
        }
        if (fields.contains("verification_id")) {
            const QString first = fieldValue(requests[0], "verification_id");
            QCOMPARE(first.size(), 16);
            QVERIFY(first != fieldValue(requests[1], "verification_id")); // a new one every request
        }
    }

    // What each reply of "/verify-identity" opens, closes and shows.
    void identityReplies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status"); // 0: the connection is dropped
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("bars");
        QTest::addColumn<QVariant>("message"); // verificationMessage afterwards; invalid: none
        QTest::addColumn<QString>("refId");

        const QString sentOtp = R"({"status":"success","message":"OTP sent","ref_id":%1})";
        QTest::newRow("aadhaar, numeric ref")
            << "Aadhaar" << 200 << sentOtp.arg("4821") << QStringList{"close:ProfileStepperPage", "open:OtpPopup"}
            << QStringList{"green:OTP sent"} << QVariant("OTP sent") << "4821";
        QTest::newRow("aadhaar, text ref") << "Aadhaar" << 200 << sentOtp.arg("\"R-77\"")
                                           << QStringList{"close:ProfileStepperPage", "open:OtpPopup"}
                                           << QStringList{"green:OTP sent"} << QVariant("OTP sent") << "R-77";
        QTest::newRow("aadhaar, no ref") << "Aadhaar" << 200 << R"({"status":"success","message":"OTP sent"})"
                                         << QStringList{"close:ProfileStepperPage"}
                                         << QStringList{"green:OTP sent"} << QVariant("OTP sent") << QString();
        QTest::newRow("voter card") << "Voter ID" << 200 << R"({"status":"success","message":"Verified"})"
                                    << QStringList{"close:ProfileStepperPage", "open:IdentitySuccessDialog"}
                                    << QStringList{"green:Verified"} << QVariant("Verified") << QString();
        QTest::newRow("licence") << "Driving License" << 200 << R"({"status":"success","message":"Verified"})"
                                 << QStringList{"close:ProfileStepperPage", "open:IdentitySuccessDialog"}
                                 << QStringList{"green:Verified"} << QVariant("Verified") << QString();
        QTest::newRow("200 failed") << "Aadhaar" << 200 << R"({"status":"failed","message":"Invalid number"})"
                                    << QStringList{"close:ProfileStepperPage"} << QStringList{"red:Invalid number"}
                                    << QVariant() << QString();
        QTest::newRow("400") << "Aadhaar" << 400 << R"({"status":"failed","message":"Service busy"})"
                             << QStringList{} << QStringList{"red:Service busy"} << QVariant("Service busy")
                             << QString();
        // No reply: one short bar says the service could not be reached; the dialog stays.
        QTest::newRow("dropped") << "Voter ID" << 0 << QString() << QStringList{}
                                 << QStringList{"info:" + ServiceUnreachable::text()} << QVariant() << QString();
        QTest::newRow("200 not JSON") << "Aadhaar" << 200 << "<html>oops</html>" << QStringList{} << QStringList{}
                                      << QVariant() << QString();
        QTest::newRow("500 not JSON") << "Aadhaar" << 500 << "Internal error" << QStringList{} << QStringList{}
                                      << QVariant() << QString();
    }
    void identityReplies()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QStringList, events);
        QFETCH(QStringList, bars);
        QFETCH(QVariant, message);
        QFETCH(QString, refId);
        if (status == 0)
            m_service->drop("/verify-identity");
        else
            m_service->reply("/verify-identity", status, body.toStdString());
        home().setSelectedOption(kind);
        fillAll();

        int notified = 0;
        QObject guard;
        connect(&home(), &HomeScreenProvider::changed, &guard, [&notified] { ++notified; });
        QObject dialog; // the profile dialog that sends the request
        dialog.setObjectName(QStringLiteral("ProfileStepperPage"));
        const QFuture<void> request = home().aadhaarVerification(&dialog);
        QVERIFY(home().verifying());
        QVERIFY(waitFor(request));
        QVERIFY(!home().verifying());
        QVERIFY(notified >= 2);

        QCOMPARE(m_navigator.events, events);
        QCOMPARE(shownBars(), bars);
        QCOMPARE(home().verificationMessage().has_value(), message.isValid());
        if (message.isValid())
            QCOMPARE(*home().verificationMessage(), message.toString());
        if (events.contains("open:OtpPopup"))
            QCOMPARE(m_navigator.lastDialogArguments().value("ref_id").toString(), refId);
        if (events.contains("open:IdentitySuccessDialog"))
            QCOMPARE(m_navigator.lastDialogArguments().value("message").toString(), QStringLiteral("Verified"));
    }

    void codeReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("bars");
        QTest::addColumn<QVariant>("otpMessage");

        QTest::newRow("success") << 200 << R"({"status":"success","message":"Aadhaar verified"})"
                                 << QStringList{"close:OtpPopup", "open:IdentitySuccessDialog"}
                                 << QStringList{"green:Aadhaar verified"} << QVariant();
        // No "Try Again" for a refusal with status 200.
        QTest::newRow("200 failed") << 200 << R"({"status":"failed","message":"Expired"})" << QStringList{}
                                    << QStringList{"red:Expired"} << QVariant();
        QTest::newRow("400") << 400 << R"({"status":"failed","message":"Invalid OTP"})" << QStringList{}
                             << QStringList{"red:Invalid OTP"} << QVariant("Invalid OTP");
        QTest::newRow("dropped") << 0 << QString() << QStringList{}
                                 << QStringList{"info:" + ServiceUnreachable::text()} << QVariant();
        QTest::newRow("not JSON") << 502 << "Bad gateway" << QStringList{} << QStringList{} << QVariant();
    }
    void codeReplies()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QStringList, events);
        QFETCH(QStringList, bars);
        QFETCH(QVariant, otpMessage);
        if (status == 0)
            m_service->drop("/verify-aadhar-otp");
        else
            m_service->reply("/verify-aadhar-otp", status, body.toStdString());

        QObject popup;
        popup.setObjectName(QStringLiteral("OtpPopup"));
        const QFuture<void> request = home().aadhaarVerificationOTP(&popup, QStringLiteral("4821"), "246810");
        QVERIFY(home().otpVerifying());
        QVERIFY(waitFor(request));
        QVERIFY(!home().otpVerifying());

        const devserver::Request sentRequest = m_service->lastRequestTo("/verify-aadhar-otp");
        QCOMPARE(fieldNames(sentRequest), (QStringList{"ref_id", "otp", "student_id", "api_token"}));
        QCOMPARE(fieldValue(sentRequest, "ref_id"), QStringLiteral("4821"));
        QCOMPARE(fieldValue(sentRequest, "otp"), QStringLiteral("246810"));
        QCOMPARE(m_navigator.events, events);
        QCOMPARE(shownBars(), bars);
        QCOMPARE(home().otpMessage().has_value(), otpMessage.isValid());
        if (otpMessage.isValid())
            QCOMPARE(*home().otpMessage(), otpMessage.toString());
        QVERIFY(!home().verificationMessage());
    }

    // An old code is never sent again with a new reference.
    void newRequestEmptiesCode()
    {
        m_service->reply("/verify-aadhar-otp", 400, R"({"message":"Invalid OTP"})");
        QVERIFY(waitFor(home().aadhaarVerificationOTP(nullptr, "4821", "111111")));
        QVERIFY(home().otpMessage());
        home().otpController().setText(QStringLiteral("111111"));
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        home().aadhaarNumberController().setText(QString::fromLatin1(kAadhaar));
        const QFuture<void> request = home().aadhaarVerification();
        QVERIFY(home().otpController().text().isEmpty());
        QVERIFY(!home().otpMessage());
        QVERIFY(waitFor(request));
        QVERIFY(home().otpController().text().isEmpty());
    }

    // A reply closes the dialog that sent its request, by handle, and no
    // other: once that dialog is gone nothing is closed. A second request
    // while one runs is not sent.
    void replyClosesOnlyItsOwnDialog()
    {
        m_service->hold("/verify-identity", "verify", 200, R"({"status":"success","message":"Verified"})");
        home().setSelectedOption(QStringLiteral("Voter ID"));
        fillAll();
        auto first = std::make_unique<QObject>();
        first->setObjectName(QStringLiteral("ProfileStepperPage"));
        QObject second;
        second.setObjectName(QStringLiteral("AadhaarPopup"));
        const QFuture<void> request = home().aadhaarVerification(first.get());
        QVERIFY(home().aadhaarVerification(&second).isFinished());
        first.reset();
        m_service->openGate("verify");
        QVERIFY(waitFor(request));
        QCOMPARE(sent("/verify-identity").size(), std::size_t(1));
        QCOMPARE(m_navigator.events, QStringList{"open:IdentitySuccessDialog"});
    }

    // The demo service: a 12-digit number, code "123456", and the identity
    // check then stops asking.
    void demoServiceFlow()
    {
        setPending(true);
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        home().aadhaarNumberController().setText(QStringLiteral("12345678901"));
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(shownBars(), QStringList{"red:Please enter a valid 12-digit Aadhaar Number"});

        home().aadhaarNumberController().setText(QString::fromLatin1(kAadhaar));
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(m_navigator.events.last(), QStringLiteral("open:OtpPopup"));
        const QString refId = m_navigator.lastDialogArguments().value("ref_id").toString();
        QVERIFY(!refId.isEmpty());

        QVERIFY(waitFor(home().aadhaarVerificationOTP(nullptr, refId, "000000")));
        QCOMPARE(*home().otpMessage(), QStringLiteral("Invalid OTP. Please try again"));
        QVERIFY(waitFor(home().aadhaarVerificationOTP(nullptr, "999", "123456")));
        QVERIFY(home().otpMessage()); // another reference is refused

        m_navigator.events.clear();
        QVERIFY(waitFor(home().checkAadhaarVerification()));
        QCOMPARE(m_navigator.events, QStringList{"open:ProfileStepperPage"});

        QVERIFY(waitFor(home().aadhaarVerificationOTP(nullptr, refId, "123456")));
        QCOMPARE(shownBars().last(), QStringLiteral("green:Aadhaar verified successfully"));
        m_navigator.events.clear();
        QVERIFY(waitFor(home().checkAadhaarVerification()));
        QVERIFY(m_navigator.events.isEmpty());

        // Voter card and licence: accepted at once when well formed.
        setPending(true);
        home().setSelectedOption(QStringLiteral("Voter ID"));
        fillAll();
        home().epicNumberController().setText(QStringLiteral("12"));
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(shownBars().last(), QStringLiteral("red:Please enter a valid EPIC Number"));
        home().epicNumberController().setText(QStringLiteral("ABC1234567"));
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(shownBars().last(), QStringLiteral("green:Voter ID verified successfully"));
        home().setSelectedOption(QStringLiteral("Driving License"));
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(shownBars().last(), QStringLiteral("green:Driving License verified successfully"));
        m_navigator.events.clear();
        QVERIFY(waitFor(home().checkAadhaarVerification()));
        QVERIFY(m_navigator.events.isEmpty());

        // Someone else's token gets nothing.
        Constant::apiToken = QStringLiteral("stolen");
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(shownBars().last(), QStringLiteral("red:Invalid token"));
    }

    // Document numbers, the date of birth and the code stay out of standard
    // output, also where a reply echoes them.
    void nothingSecretOnStdout()
    {
        Api::LogSink previous = Api::setLogSink({});
        m_service->reply("/verify-aadhar-otp", 400,
                         R"({"message":"Invalid OTP","otp":"246810","aadhar_number":"987654321098"})");
        QByteArray output;
        {
            StdoutCapture capture;
            fillAll();
            for (const char* kind : {"Aadhaar", "Voter ID", "Driving License"}) {
                home().setSelectedOption(QString::fromLatin1(kind));
                QVERIFY(waitFor(home().aadhaarVerification()));
            }
            QVERIFY(waitFor(home().aadhaarVerificationOTP(nullptr, "4821", "246810")));
            output = capture.text();
        }
        Api::setLogSink(previous);
        QVERIFY2(output.contains("MyAadhaarResponse: "), output.constData());
        QVERIFY(output.contains("Verification ID: "));
        for (const char* secret :
             {kAadhaar, "246810", "ABC1234567", "MH1220110012345", "1999-04-12", "demo-token-101"})
            QVERIFY2(!output.contains(secret), secret);
    }

    void aadhaarPopupForm()
    {
        Constant::platformName = QStringLiteral("Linux");
        Constant::screenWidth = 700;
        AadhaarPopup mobile(home(), &m_window);
        QCOMPARE(mobile.findChild<QLineEdit*>("fieldEdit")->accessibleName(),
                 QStringLiteral("Please enter your Aadhaar Number"));
        Constant::screenWidth = 1280;

        AadhaarPopup popup(home(), &m_window);
        popup.open();
        QLineEdit* edit = popup.findChild<QLineEdit*>("fieldEdit");
        QCOMPARE(edit->accessibleName(), QStringLiteral("Please enter your Aadhaar Number for KYC verification"));
        auto* verify = popup.findChild<QPushButton*>("verifyButton");
        auto* busy = popup.findChild<BusyIndicator*>("busyIndicator");
        auto* error = popup.findChild<QLabel*>("fieldError");
        auto* message = popup.findChild<QLabel*>("verificationMessage");
        QVERIFY(edit && verify && busy && error && message);
        QVERIFY(message->isHidden());

        // Empty: "Please enter", and nothing is sent.
        StartedRequests started;
        verify->click();
        QCOMPARE(error->text(), QStringLiteral("Please enter"));
        QVERIFY(!error->isHidden());
        QVERIFY(!home().verifying());
        QCOMPARE(started.to("/verify-identity"), 0);
        QVERIFY(sent("/verify-identity").empty());

        // Digits only, twelve at most; typed text lands in the state object.
        QTest::keyClicks(edit, QStringLiteral("98a76-5432109876"));
        QCOMPARE(edit->text(), QString::fromLatin1(kAadhaar));
        QCOMPARE(home().aadhaarNumberController().text(), QString::fromLatin1(kAadhaar));
        QVERIFY(error->isHidden());

        // A refusal other than 200 keeps the popup and shows the message in red.
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        m_service->hold("/verify-identity", "refusal", 429, R"({"message":"Too many attempts"})");
        verify->click();
        QVERIFY(home().verifying());
        QVERIFY(verify->isHidden());
        QVERIFY(!busy->isHidden());
        TestSupport::saveScreenshot(&popup, QStringLiteral("identity_aadhaar_popup_busy"));
        m_service->openGate("refusal");
        QTRY_VERIFY(!home().verifying());
        QVERIFY(!verify->isHidden());
        QVERIFY(busy->isHidden());
        QCOMPARE(message->text(), QStringLiteral("Too many attempts"));
        QVERIFY(!message->isHidden());
        QVERIFY(m_navigator.events.isEmpty());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/verify-identity"), "aadhar_number"),
                 QString::fromLatin1(kAadhaar));

        edit->clear();
        home().aadhaarNumberController().clear();
        verify->click();
        QVERIFY(!error->isHidden());
        QVERIFY(!TestSupport::saveScreenshot(&popup, QStringLiteral("identity_aadhaar_popup")).isEmpty());
    }

    void otpPopupForm()
    {
        home().otpController().setText(QStringLiteral("777"));
        OtpPopup popup(home(), QStringLiteral("4821"), &m_window);
        popup.open();
        QVERIFY(!popup.findChild<QToolButton*>("closeButton"));
        QLineEdit* edit = popup.findChild<QLineEdit*>("fieldEdit");
        auto* submit = popup.findChild<QPushButton*>("submitButton");
        auto* tryAgain = popup.findChild<QPushButton*>("tryAgainButton");
        auto* message = popup.findChild<QLabel*>("otpMessage");
        QVERIFY(edit && submit && tryAgain && message);
        QCOMPARE(edit->text(), QStringLiteral("777"));
        QVERIFY(tryAgain->isHidden());

        // The field follows the state object: a new identity request empties it.
        home().otpController().clear();
        QVERIFY(edit->text().isEmpty());
        StartedRequests started;
        submit->click();
        QCOMPARE(popup.findChild<QLabel*>("fieldError")->text(), QStringLiteral("Please enter"));
        QVERIFY(!home().otpVerifying());
        QCOMPARE(started.to("/verify-aadhar-otp"), 0);
        QVERIFY(sent("/verify-aadhar-otp").empty());

        // A 200 refusal: red bar, no "Try Again".
        QTest::keyClicks(edit, QStringLiteral("24x6810"));
        QCOMPARE(edit->text(), QStringLiteral("246810"));
        m_service->reply("/verify-aadhar-otp", 200, R"({"status":"failed","message":"Expired"})");
        submit->click();
        QTRY_VERIFY(!home().otpVerifying());
        QCOMPARE(shownBars(), QStringList{"red:Expired"});
        QVERIFY(tryAgain->isHidden());

        // Another status: the message and "Try Again".
        m_service->reply("/verify-aadhar-otp", 400, R"({"status":"failed","message":"Invalid OTP"})");
        submit->click();
        QTRY_VERIFY(!tryAgain->isHidden());
        QCOMPARE(message->text(), QStringLiteral("Invalid OTP"));
        const devserver::Request request = m_service->lastRequestTo("/verify-aadhar-otp");
        QCOMPARE(fieldValue(request, "ref_id"), QStringLiteral("4821"));
        QCOMPARE(fieldValue(request, "otp"), QStringLiteral("246810"));
        QVERIFY(!TestSupport::saveScreenshot(&popup, QStringLiteral("identity_otp_popup")).isEmpty());

        // "Try Again" closes this popup and opens the Aadhaar popup.
        tryAgain->click();
        QVERIFY(!popup.isVisible());
        QCOMPARE(m_navigator.events, QStringList{"open:AadhaarPopup"});
    }

    void successDialog()
    {
        IdentitySuccessDialog dialog(QStringLiteral("Voter ID verified successfully"), &m_window);
        dialog.open();
        QVERIFY(!dialog.isDismissible());
        QCOMPARE(dialog.findChild<QLabel*>("message")->text(), QStringLiteral("Voter ID verified successfully"));
        QCOMPARE(dialog.findChild<QWidget*>("identityBox")->width(), 400);
        QVERIFY(!TestSupport::saveScreenshot(&dialog, QStringLiteral("identity_success_dialog")).isEmpty());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        dialog.findChild<QPushButton*>("okButton")->click();
        QVERIFY(!dialog.isVisible());
    }

    // The whole Aadhaar road through the registered dialogs and the demo
    // service: a wrong code, "Try Again", the number still there, a new code
    // popup, the right code, the success dialog.
    void aadhaarRoadThroughRegisteredDialogs()
    {
        AppNavigator navigator(nullptr);
        StateRegistry::instance().setNavigator(&navigator);
        m_window.activateWindow();
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        home().aadhaarNumberController().setText(QString::fromLatin1(kAadhaar));
        navigator.showDialog(QStringLiteral("AadhaarPopup"));
        QTRY_VERIFY(qobject_cast<AadhaarPopup*>(activeModal()));
        activeModal()->findChild<QPushButton*>("verifyButton")->click();
        QTRY_VERIFY(qobject_cast<OtpPopup*>(activeModal()));

        QTest::keyClicks(activeModal()->findChild<QLineEdit*>("fieldEdit"), QStringLiteral("000000"));
        activeModal()->findChild<QPushButton*>("submitButton")->click();
        QTRY_VERIFY(!activeModal()->findChild<QPushButton*>("tryAgainButton")->isHidden());
        activeModal()->findChild<QPushButton*>("tryAgainButton")->click();
        QTRY_VERIFY(qobject_cast<AadhaarPopup*>(activeModal()));
        QCOMPARE(activeModal()->findChild<QLineEdit*>("fieldEdit")->text(), QString::fromLatin1(kAadhaar));
        activeModal()->findChild<QPushButton*>("verifyButton")->click();
        QTRY_VERIFY(qobject_cast<OtpPopup*>(activeModal()));
        QVERIFY(activeModal()->findChild<QLineEdit*>("fieldEdit")->text().isEmpty());

        QTest::keyClicks(activeModal()->findChild<QLineEdit*>("fieldEdit"), QStringLiteral("123456"));
        activeModal()->findChild<QPushButton*>("submitButton")->click();
        QTRY_VERIFY(qobject_cast<IdentitySuccessDialog*>(activeModal()));
        QCOMPARE(activeModal()->findChild<QLabel*>("message")->text(),
                 QStringLiteral("Aadhaar verified successfully"));
        activeModal()->findChild<QPushButton*>("okButton")->click();
        QTRY_VERIFY(!activeModal());
        QCOMPARE(sent("/verify-identity").size(), std::size_t(2));
        QCOMPARE(sent("/verify-aadhar-otp").size(), std::size_t(2));
        StateRegistry::instance().setNavigator(&m_navigator);
    }

private:
    QWidget m_window;
};

QTEST_MAIN(IdentityTest)
#include "tst_identity.moc"
