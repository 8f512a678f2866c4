// Identity verification's three dialogs: the Aadhaar and code popups, the
// success dialog, and the whole road through them as the app registers them.
#include "IdentityFixture.h"

// The first three tests build a dialog directly over m_window and let the recording navigator note
// what it would open next. The last one puts a real AppNavigator in its place, so each dialog has
// to open the following one by itself.
class IdentityDialogsTest : public IdentityFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initSuite(); }
    void init() { initEach(); }
    void cleanup() { cleanupEach(); }

    void aadhaarPopupForm()
    {
        Constant::platformName = QStringLiteral("Linux");
        // The prompt depends on the screen width: 700 gives the short text, 1280 the one that adds
        // "for KYC verification". Each width is set before its popup is constructed.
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
        QVERIFY(!home().identity().verifying());
        // Looked at from both ends: a request just started might not have reached the service yet,
        // so an empty sent() alone would prove little.
        QCOMPARE(started.to("/verify-identity"), 0);
        QVERIFY(sent("/verify-identity").empty());

        // Digits only, twelve at most; typed text lands in the state object.
        QTest::keyClicks(edit, QStringLiteral("98a76-5432109876"));
        QCOMPARE(edit->text(), QString::fromLatin1(kAadhaar));
        QCOMPARE(home().identity().aadhaarNumberController().text(), QString::fromLatin1(kAadhaar));
        QVERIFY(error->isHidden());

        // A refusal other than 200 keeps the popup and shows the message in red.
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        // Holding the reply keeps the popup in its busy state, so that the hidden button and the
        // visible indicator can be checked and pictured.
        m_service->hold("/verify-identity", "refusal", 429, R"({"message":"Too many attempts"})");
        verify->click();
        QVERIFY(home().identity().verifying());
        QVERIFY(verify->isHidden());
        QVERIFY(!busy->isHidden());
        TestSupport::saveScreenshot(&popup, QStringLiteral("identity_aadhaar_popup_busy"));
        m_service->openGate("refusal");
        // The click started the request inside the popup and left no future to wait on, so the
        // test polls the busy flag.
        QTRY_VERIFY(!home().identity().verifying());
        QVERIFY(!verify->isHidden());
        QVERIFY(busy->isHidden());
        QCOMPARE(message->text(), QStringLiteral("Too many attempts"));
        QVERIFY(!message->isHidden());
        QVERIFY(m_navigator.events.isEmpty());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/verify-identity"), "aadhar_number"),
                 QString::fromLatin1(kAadhaar));

        edit->clear();
        home().identity().aadhaarNumberController().clear();
        verify->click();
        QVERIFY(!error->isHidden());
        QVERIFY(!TestSupport::saveScreenshot(&popup, QStringLiteral("identity_aadhaar_popup")).isEmpty());
    }

    void otpPopupForm()
    {
        // Set before the popup is built, to show that the field starts with the code already in
        // the state object.
        home().identity().otpController().setText(QStringLiteral("777"));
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
        home().identity().otpController().clear();
        QVERIFY(edit->text().isEmpty());
        StartedRequests started;
        submit->click();
        QCOMPARE(popup.findChild<QLabel*>("fieldError")->text(), QStringLiteral("Please enter"));
        QVERIFY(!home().identity().otpVerifying());
        QCOMPARE(started.to("/verify-aadhar-otp"), 0);
        QVERIFY(sent("/verify-aadhar-otp").empty());

        // A 200 refusal: red bar, no "Try Again".
        QTest::keyClicks(edit, QStringLiteral("24x6810"));
        QCOMPARE(edit->text(), QStringLiteral("246810"));
        m_service->reply("/verify-aadhar-otp", 200, R"({"status":"failed","message":"Expired"})");
        submit->click();
        // Waiting for the flag to fall makes sure the reply has been handled; otherwise the hidden
        // "Try Again" would prove nothing.
        QTRY_VERIFY(!home().identity().otpVerifying());
        QCOMPARE(shownBars(), QStringList{"red:Expired"});
        QVERIFY(tryAgain->isHidden());

        // Another status: the message and "Try Again".
        m_service->reply("/verify-aadhar-otp", 400, R"({"status":"failed","message":"Invalid OTP"})");
        submit->click();
        // The same code is sent again under a new reply. Waiting for the button is enough here,
        // since it was hidden until now.
        QTRY_VERIFY(!tryAgain->isHidden());
        QCOMPARE(message->text(), QStringLiteral("Invalid OTP"));
        const devserver::Request request = m_service->lastRequestTo("/verify-aadhar-otp");
        QCOMPARE(fieldValue(request, "ref_id"), QStringLiteral("4821"));
        QCOMPARE(fieldValue(request, "otp"), QStringLiteral("246810"));
        QVERIFY(!TestSupport::saveScreenshot(&popup, QStringLiteral("identity_otp_popup")).isEmpty());

        // "Try Again" closes this popup and opens the Aadhaar popup.
        tryAgain->click();
        QVERIFY(!popup.isVisible());
        // The popup is closed directly, without a "close:" event; only the opening goes through
        // the navigator.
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
        // Escape would close an ordinary QDialog. This one has to stay until OK is clicked.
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
        // From here on dialogs really open, and the recorder sees no events. The test follows the
        // road by asking which modal window is active.
        StateRegistry::instance().setNavigator(&navigator);
        m_window.activateWindow();
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        home().identity().aadhaarNumberController().setText(QString::fromLatin1(kAadhaar));
        navigator.showDialog(QStringLiteral("AadhaarPopup"));
        // The cast gives null both for no modal window and for one of another type, so the poll
        // goes on until the right dialog is in front.
        QTRY_VERIFY(qobject_cast<AadhaarPopup*>(activeModal()));
        activeModal()->findChild<QPushButton*>("verifyButton")->click();
        QTRY_VERIFY(qobject_cast<OtpPopup*>(activeModal()));

        QTest::keyClicks(activeModal()->findChild<QLineEdit*>("fieldEdit"), QStringLiteral("000000"));
        activeModal()->findChild<QPushButton*>("submitButton")->click();
        QTRY_VERIFY(!activeModal()->findChild<QPushButton*>("tryAgainButton")->isHidden());
        activeModal()->findChild<QPushButton*>("tryAgainButton")->click();
        QTRY_VERIFY(qobject_cast<AadhaarPopup*>(activeModal()));
        // The number comes from the state object, which outlives the first popup.
        QCOMPARE(activeModal()->findChild<QLineEdit*>("fieldEdit")->text(), QString::fromLatin1(kAadhaar));
        activeModal()->findChild<QPushButton*>("verifyButton")->click();
        QTRY_VERIFY(qobject_cast<OtpPopup*>(activeModal()));
        // The wrong code must not be carried over: the field of the new popup starts empty, ready
        // for the code of the new reference.
        QVERIFY(activeModal()->findChild<QLineEdit*>("fieldEdit")->text().isEmpty());

        QTest::keyClicks(activeModal()->findChild<QLineEdit*>("fieldEdit"), QStringLiteral("123456"));
        activeModal()->findChild<QPushButton*>("submitButton")->click();
        QTRY_VERIFY(qobject_cast<IdentitySuccessDialog*>(activeModal()));
        QCOMPARE(activeModal()->findChild<QLabel*>("message")->text(),
                 QStringLiteral("Aadhaar verified successfully"));
        activeModal()->findChild<QPushButton*>("okButton")->click();
        QTRY_VERIFY(!activeModal());
        // Two rounds were made: one identity request each, then the wrong code in the first and
        // the right one in the second.
        QCOMPARE(sent("/verify-identity").size(), std::size_t(2));
        QCOMPARE(sent("/verify-aadhar-otp").size(), std::size_t(2));
        // The navigator is a local of this test, so the registry must not keep pointing at it.
        StateRegistry::instance().setNavigator(&m_navigator);
    }
};

QTEST_MAIN(IdentityDialogsTest)
#include "tst_identity_dialogs.moc"
