// Identity verification's requests: what goes on the wire for each document
// kind, what each kind of reply opens, closes and shows, the busy flags, and
// the secrets kept out of the debug output.
#include "IdentityFixture.h"

// Each test sets the service's answer with reply, drop or hold, or leaves the demo service to
// answer by itself. It then starts a request through home() and compares three records: the fields
// the service received, the dialogs opened and closed in m_navigator.events, and the bars from
// shownBars.
class IdentityTest : public IdentityFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initSuite(); }
    void init() { initEach(); }
    void cleanup() { cleanupEach(); }

    void requestFields_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("fields");
        // The lists are compared as they stand, so each row fixes the order of the fields as well
        // as which ones are sent. "type" comes last for Aadhaar but third for the other two kinds.
        QTest::newRow("aadhaar") << "Aadhaar" << QStringList{"student_id", "api_token", "aadhar_number", "type"};
        QTest::newRow("voter card") << "Voter ID" << QStringList{"student_id",  "api_token",       "type",
                                                                 "epic_number", "verification_id", "holder_name"};
        QTest::newRow("driving licence")
            << "Driving License"
            << QStringList{"student_id", "api_token", "type", "verification_id", "dl_number", "dob"};
        // An empty kind leaves setSelectedOption uncalled in the test. Only the two credentials
        // are then expected, which relies on initEach having dropped the option chosen by an
        // earlier row.
        QTest::newRow("no kind") << QString() << QStringList{"student_id", "api_token"};
    }
    void requestFields()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, fields);
        if (!kind.isEmpty())
            home().setSelectedOption(kind);
        // All five document fields are filled whatever the kind, so the comparison of field names
        // also shows that values of the other kinds are left out.
        fillAll();
        // Two requests are needed to compare their verification ids below. The first is awaited
        // before the second starts, because a call made while one is running sends nothing.
        QVERIFY(waitFor(home().aadhaarVerification()));
        QVERIFY(waitFor(home().aadhaarVerification()));
        const auto requests = sent("/verify-identity");
        QCOMPARE(requests.size(), std::size_t(2));
        const devserver::Request& request = requests[0];
        QCOMPARE(fieldNames(request), fields);
        QCOMPARE(fieldValue(request, "student_id"), QStringLiteral("101"));
        QCOMPARE(fieldValue(request, "api_token"), QStringLiteral("demo-token-101"));
        // Holds just the values typed by fillAll. Names missing here, such as "type" and
        // "verification_id", are skipped by the loop and checked on their own further down.
        const QHash<QString, QString> expected{
            {"aadhar_number", kAadhaar},      {"epic_number", "ABC1234567"}, {"holder_name", "Asha Verma"},
            {"dl_number", "MH1220110012345"}, {"dob", "1999-04-12"},
        };
        for (const QString& name : fields) {
            if (expected.contains(name))
                QCOMPARE(fieldValue(request, name.toLatin1().constData()), expected[name]);
        }
        if (fields.contains("type")) {
            // The kind shown to the student and the value on the wire differ: "Voter ID" travels
            // as "voter_card" and "Driving License" as "dl".
            const QHash<QString, QString> types{
                {"Aadhaar", "aadhar"}, {"Voter ID", "voter_card"}, {"Driving License", "dl"}};
            QCOMPARE(fieldValue(request, "type"), types[kind]);
        }
        if (fields.contains("verification_id")) {
            const QString first = fieldValue(requests[0], "verification_id");
            // The id is made afresh by the app, so the test can fix its length and its difference
            // from the next one, but not its value.
            QCOMPARE(first.size(), 16);
            QVERIFY(first != fieldValue(requests[1], "verification_id")); // a new one every request
        }
    }

    // What each reply of "/verify-identity" opens, closes and shows.
    void identityReplies_data()
    {
        // A row gives the kind and the scripted reply first, then the expected outcome: dialog
        // events in order, bars in order, the message kept in the state object and the reference
        // handed to the code popup.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status"); // 0: the connection is dropped
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("bars");
        QTest::addColumn<QVariant>("message"); // verificationMessage afterwards; invalid: none
        QTest::addColumn<QString>("refId");

        // The placeholder stands without quotes so that a row decides the JSON type: arg("4821")
        // makes a number, while arg("\"R-77\"") brings its own quotes and makes a string. Both
        // must reach the popup as text.
        const QString sentOtp = R"({"status":"success","message":"OTP sent","ref_id":%1})";
        QTest::newRow("aadhaar, numeric ref")
            << "Aadhaar" << 200 << sentOtp.arg("4821") << QStringList{"close:ProfileStepperPage", "open:OtpPopup"}
            << QStringList{"green:OTP sent"} << QVariant("OTP sent") << "4821";
        QTest::newRow("aadhaar, text ref") << "Aadhaar" << 200 << sentOtp.arg("\"R-77\"")
                                           << QStringList{"close:ProfileStepperPage", "open:OtpPopup"}
                                           << QStringList{"green:OTP sent"} << QVariant("OTP sent") << "R-77";
        QTest::newRow("voter card") << "Voter ID" << 200 << R"({"status":"success","message":"Verified"})"
                                    << QStringList{"close:ProfileStepperPage", "open:IdentitySuccessDialog"}
                                    << QStringList{"green:Verified"} << QVariant("Verified") << QString();
        QTest::newRow("licence") << "Driving License" << 200 << R"({"status":"success","message":"Verified"})"
                                 << QStringList{"close:ProfileStepperPage", "open:IdentitySuccessDialog"}
                                 << QStringList{"green:Verified"} << QVariant("Verified") << QString();
        // A refusal with status 200 closes the sending dialog and leaves no verificationMessage,
        // so the red bar is the one place where the reason appears.
        QTest::newRow("200 failed") << "Aadhaar" << 200 << R"({"status":"failed","message":"Invalid number"})"
                                    << QStringList{"close:ProfileStepperPage"} << QStringList{"red:Invalid number"}
                                    << QVariant() << QString();
        // With status 400 the dialog stays open, and the message is kept in the state object as
        // well as shown in the bar, so that the open dialog can display it.
        QTest::newRow("400") << "Aadhaar" << 400 << R"({"status":"failed","message":"Service busy"})"
                             << QStringList{} << QStringList{"red:Service busy"} << QVariant("Service busy")
                             << QString();
        // No reply, or one of no use: one short bar says the service could not
        // complete the request; the dialog stays.
        const QStringList notCompleted{"info:" + ServiceUnreachable::notCompletedText()};
        // A number taken without a reference leaves no code to check.
        QTest::newRow("aadhaar, no ref") << "Aadhaar" << 200 << R"({"status":"success","message":"OTP sent"})"
                                         << QStringList{} << notCompleted << QVariant() << QString();
        QTest::newRow("dropped") << "Voter ID" << 0 << QString() << QStringList{} << notCompleted << QVariant()
                                 << QString();
        QTest::newRow("200 not JSON") << "Aadhaar" << 200 << "<html>oops</html>" << QStringList{} << notCompleted
                                      << QVariant() << QString();
        QTest::newRow("500 not JSON") << "Aadhaar" << 500 << "Internal error" << QStringList{} << notCompleted
                                      << QVariant() << QString();
        // An error status counts as an answer only when it carries a message. Without one it is
        // treated like a dropped connection: info bar, no event, nothing kept.
        QTest::newRow("500 without a message") << "Aadhaar" << 500 << R"({"status":"failed"})" << QStringList{}
                                               << notCompleted << QVariant() << QString();
        // Here the status is 200, so the refusal itself is clear even though its message is null.
        // A fixed sentence takes the place of the missing text, and the dialog closes as for other
        // 200 refusals.
        QTest::newRow("200 failed without a message")
            << "Driving License" << 200 << R"({"status":"failed","message":null})"
            << QStringList{"close:ProfileStepperPage"} << QStringList{"red:Your identity could not be verified."}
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
        // Context object of the connection below. It is declared after the counter and so
        // destroyed before it, which ends the connection while the counter that the lambda writes
        // to still exists.
        QObject guard;
        connect(&home(), &HomeScreenProvider::changed, &guard, [&notified] { ++notified; });
        // No real dialog is needed: the recorder names a closed dialog by its object name, which
        // gives the "close:ProfileStepperPage" event.
        QObject dialog; // the profile dialog that sends the request
        dialog.setObjectName(QStringLiteral("ProfileStepperPage"));
        const QFuture<void> request = home().aadhaarVerification(&dialog);
        // Checked before the event loop runs again: the flag must already be up when the call
        // returns, or a quick second click could start another request.
        QVERIFY(home().identity().verifying());
        QVERIFY(waitFor(request));
        QVERIFY(!home().identity().verifying());
        // At least two signals are needed for views to follow the busy flag, one when it rises and
        // one when it falls. More are allowed.
        QVERIFY(notified >= 2);

        QCOMPARE(m_navigator.events, events);
        QCOMPARE(shownBars(), bars);
        // The presence is compared first, so the optional is dereferenced below only after it is
        // known to hold a value.
        QCOMPARE(home().identity().verificationMessage().has_value(), message.isValid());
        if (message.isValid())
            QCOMPARE(*home().identity().verificationMessage(), message.toString());
        // The arguments belong to the last dialog opened, so they are read only in rows that
        // expect that dialog.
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
        // Valid in the 400 row alone. This message is what the code popup shows beside "Try
        // Again", so the other rows expect it to be absent.
        QTest::addColumn<QVariant>("otpMessage");

        // On success the code popup closes before the success dialog opens; the event list fixes
        // that order.
        QTest::newRow("success") << 200 << R"({"status":"success","message":"Aadhaar verified"})"
                                 << QStringList{"close:OtpPopup", "open:IdentitySuccessDialog"}
                                 << QStringList{"green:Aadhaar verified"} << QVariant();
        // No "Try Again" for a refusal with status 200.
        QTest::newRow("200 failed") << 200 << R"({"status":"failed","message":"Expired"})" << QStringList{}
                                    << QStringList{"red:Expired"} << QVariant();
        QTest::newRow("400") << 400 << R"({"status":"failed","message":"Invalid OTP"})" << QStringList{}
                             << QStringList{"red:Invalid OTP"} << QVariant("Invalid OTP");
        const QStringList notCompleted{"info:" + ServiceUnreachable::notCompletedText()};
        QTest::newRow("dropped") << 0 << QString() << QStringList{} << notCompleted << QVariant();
        QTest::newRow("not JSON") << 502 << "Bad gateway" << QStringList{} << notCompleted << QVariant();
        QTest::newRow("200 failed without a message")
            << 200 << R"({"status":"failed"})" << QStringList{}
            << QStringList{"red:The code could not be verified."} << QVariant();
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
        // The reference is passed in by the caller, as the popup does with the one it was opened
        // with, and must come out unchanged in "ref_id".
        const QFuture<void> request =
            home().identity().aadhaarVerificationOTP(&popup, QStringLiteral("4821"), "246810");
        // The code request has a busy flag of its own, apart from verifying(), which belongs to
        // the identity request.
        QVERIFY(home().identity().otpVerifying());
        QVERIFY(waitFor(request));
        QVERIFY(!home().identity().otpVerifying());

        const devserver::Request sentRequest = m_service->lastRequestTo("/verify-aadhar-otp");
        // The extra parentheses keep the commas of the braced list from being read as separators
        // of the macro's arguments.
        QCOMPARE(fieldNames(sentRequest), (QStringList{"ref_id", "otp", "student_id", "api_token"}));
        QCOMPARE(fieldValue(sentRequest, "ref_id"), QStringLiteral("4821"));
        QCOMPARE(fieldValue(sentRequest, "otp"), QStringLiteral("246810"));
        QCOMPARE(m_navigator.events, events);
        QCOMPARE(shownBars(), bars);
        QCOMPARE(home().identity().otpMessage().has_value(), otpMessage.isValid());
        if (otpMessage.isValid())
            QCOMPARE(*home().identity().otpMessage(), otpMessage.toString());
        // The two messages are kept apart: whatever the code's reply says, nothing of it may
        // appear in verificationMessage, which the Aadhaar popup shows.
        QVERIFY(!home().identity().verificationMessage());
    }

    // An old code is never sent again with a new reference.
    void newRequestEmptiesCode()
    {
        m_service->reply("/verify-aadhar-otp", 400, R"({"message":"Invalid OTP"})");
        // A refused code comes first, so that there is an otpMessage for the new identity request
        // to clear. The null dialog means there is no popup to close.
        QVERIFY(waitFor(home().identity().aadhaarVerificationOTP(nullptr, "4821", "111111")));
        QVERIFY(home().identity().otpMessage());
        home().identity().otpController().setText(QStringLiteral("111111"));
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        home().identity().aadhaarNumberController().setText(QString::fromLatin1(kAadhaar));
        const QFuture<void> request = home().aadhaarVerification();
        // Checked before the reply arrives: code and message go as soon as the new request starts.
        // The check after the wait shows that the reply does not bring the old code back.
        QVERIFY(home().identity().otpController().text().isEmpty());
        QVERIFY(!home().identity().otpMessage());
        QVERIFY(waitFor(request));
        QVERIFY(home().identity().otpController().text().isEmpty());
    }

    // A reply closes the dialog that sent its request, by handle, and no
    // other: once that dialog is gone nothing is closed. A second request
    // while one runs is not sent.
    void replyClosesOnlyItsOwnDialog()
    {
        // The reply is held behind the gate "verify", which keeps the request running long enough
        // to try a second one and to destroy the dialog that sent the first.
        m_service->hold("/verify-identity", "verify", 200, R"({"status":"success","message":"Verified"})");
        home().setSelectedOption(QStringLiteral("Voter ID"));
        fillAll();
        auto first = std::make_unique<QObject>();
        first->setObjectName(QStringLiteral("ProfileStepperPage"));
        QObject second;
        second.setObjectName(QStringLiteral("AadhaarPopup"));
        const QFuture<void> request = home().aadhaarVerification(first.get());
        // The refused second call hands back a future that is already finished, so a caller
        // waiting on it is not left hanging.
        QVERIFY(home().aadhaarVerification(&second).isFinished());
        // The sender disappears while its request is running. The provider must notice this and
        // may neither touch the dead object nor close the second dialog in its place.
        first.reset();
        m_service->openGate("verify");
        QVERIFY(waitFor(request));
        QCOMPARE(sent("/verify-identity").size(), std::size_t(1));
        // The verification itself still counts: the success dialog opens although there was no
        // dialog left to close.
        QCOMPARE(m_navigator.events, QStringList{"open:IdentitySuccessDialog"});
    }

    // The demo service: a 12-digit number, code "123456", and the identity
    // check then stops asking.
    void demoServiceFlow()
    {
        // The pending flag is what checkAadhaarVerification asks about. It has to be set here
        // because initEach turns it off.
        setPending(true);
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        // Eleven digits, one short of the twelve the service asks for.
        home().identity().aadhaarNumberController().setText(QStringLiteral("12345678901"));
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(shownBars(), QStringList{"red:Please enter a valid 12-digit Aadhaar Number"});

        home().identity().aadhaarNumberController().setText(QString::fromLatin1(kAadhaar));
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(m_navigator.events.last(), QStringLiteral("open:OtpPopup"));
        // The demo service chooses the reference, so it is taken from the popup's arguments and
        // used again for the codes below.
        const QString refId = m_navigator.lastDialogArguments().value("ref_id").toString();
        QVERIFY(!refId.isEmpty());

        QVERIFY(waitFor(home().identity().aadhaarVerificationOTP(nullptr, refId, "000000")));
        QCOMPARE(*home().identity().otpMessage(), QStringLiteral("Invalid OTP. Please try again"));
        // The code is right and the reference wrong, the reverse of the call before, so both
        // halves of the check are covered.
        QVERIFY(waitFor(home().identity().aadhaarVerificationOTP(nullptr, "999", "123456")));
        QVERIFY(home().identity().otpMessage()); // another reference is refused

        // Earlier events are dropped so that the comparison sees only what the check opens. Two
        // refused codes have left the student pending, and the profile dialog must open again.
        m_navigator.events.clear();
        QVERIFY(waitFor(home().checks().checkAadhaarVerification()));
        QCOMPARE(m_navigator.events, QStringList{"open:ProfileStepperPage"});

        QVERIFY(waitFor(home().identity().aadhaarVerificationOTP(nullptr, refId, "123456")));
        QCOMPARE(shownBars().last(), QStringLiteral("green:Aadhaar verified successfully"));
        // The accepted code has ended the pending state, so the same check now opens nothing.
        m_navigator.events.clear();
        QVERIFY(waitFor(home().checks().checkAadhaarVerification()));
        QVERIFY(m_navigator.events.isEmpty());

        // Voter card and licence: accepted at once when well formed.
        setPending(true);
        home().setSelectedOption(QStringLiteral("Voter ID"));
        fillAll();
        // Only the EPIC number is spoiled; name and the other fields stay as fillAll left them, so
        // the refusal is about this value.
        home().identity().epicNumberController().setText(QStringLiteral("12"));
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(shownBars().last(), QStringLiteral("red:Please enter a valid EPIC Number"));
        home().identity().epicNumberController().setText(QStringLiteral("ABC1234567"));
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(shownBars().last(), QStringLiteral("green:Voter ID verified successfully"));
        home().setSelectedOption(QStringLiteral("Driving License"));
        // The licence number and date of birth are still in place from fillAll, so changing the
        // kind is enough.
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(shownBars().last(), QStringLiteral("green:Driving License verified successfully"));
        m_navigator.events.clear();
        // The flag was set again before these two kinds, so an empty list shows that they end the
        // pending state too, not just the Aadhaar code.
        QVERIFY(waitFor(home().checks().checkAadhaarVerification()));
        QVERIFY(m_navigator.events.isEmpty());

        // Someone else's token gets nothing.
        Constant::apiToken = QStringLiteral("stolen");
        // The form is the same one that was accepted just before, so the token is the only
        // difference.
        QVERIFY(waitFor(home().aadhaarVerification()));
        QCOMPARE(shownBars().last(), QStringLiteral("red:Invalid token"));
    }

    // Document numbers, the date of birth and the code stay out of standard
    // output, also where a reply echoes them.
    void nothingSecretOnStdout()
    {
        // setLogSink returns the sink it replaces, which is put back after the output has been
        // taken.
        Api::LogSink previous = Api::setLogSink({});
        // The reply repeats the code and the Aadhaar number, so printing its body as it came would
        // put both in the output.
        m_service->reply("/verify-aadhar-otp", 400,
                         R"({"message":"Invalid OTP","otp":"246810","aadhar_number":"987654321098"})");
        QByteArray output;
        {
            // The inner block bounds the capture: if a QVERIFY inside returns early, the
            // destructor still gives the output back.
            StdoutCapture capture;
            fillAll();
            for (const char* kind : {"Aadhaar", "Voter ID", "Driving License"}) {
                home().setSelectedOption(QString::fromLatin1(kind));
                QVERIFY(waitFor(home().aadhaarVerification()));
            }
            QVERIFY(waitFor(home().identity().aadhaarVerificationOTP(nullptr, "4821", "246810")));
            output = capture.text();
        }
        Api::setLogSink(previous);
        // These two markers prove that the debug lines were printed and captured. Without them,
        // the search for secrets would also pass on empty output.
        QVERIFY2(output.contains("MyAadhaarResponse: "), output.constData());
        QVERIFY(output.contains("Verification ID: "));
        for (const char* secret :
             {kAadhaar, "246810", "ABC1234567", "MH1220110012345", "1999-04-12", "demo-token-101"})
            QVERIFY2(!output.contains(secret), secret);
    }
};

QTEST_MAIN(IdentityTest)
#include "tst_identity.moc"
