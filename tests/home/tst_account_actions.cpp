// The account, profile and identity actions a student starts end in words
// whatever the service sends back: a reply that cannot be read, an error
// page, an empty or null-filled object. Nothing opens or closes on such a
// reply, the student stays signed in and the busy flags clear.
#include "Account/AccountRequests.h"
#include "Account/ServiceUnreachable.h"
#include "HomeFixture.h"

namespace {

// Expected when a save is refused and the service's own message is blank. It is compared whole, so
// the wording must match the app's exactly.
const QString kDetailsNotSaved = QStringLiteral("Your details could not be saved. Please try again.");
// Expected from a deletion whose reply leaves the outcome unknown. An outright refusal without a
// reason has different words, checked in refusalIsSaid_data.
const QString kDeletionUnconfirmed =
    QStringLiteral("The deletion of your account could not be confirmed. Please try again.");

} // namespace

// Each row starts one action against a scripted reply and then compares what the student was told
// with what the app kept. QtTest runs a test slot once for each row of the slot with the same name
// plus _data.
class AccountActionsTest : public HomeFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    void init()
    {
        // The set-up runs before the sign-in so that every row starts with the student signed in;
        // the tests end by looking for student 101.
        setUpEach();
        signIn();
    }

    // Crosses 8 actions with 6 bad replies, which makes 48 rows, and adds one row that fits only
    // the Aadhaar check.
    void malformedReplyIsSaid_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");

        const QString notCompleted = ServiceUnreachable::notCompletedText();
        const struct
        {
            const char* name;
            int status;
            QByteArray body;
            bool readable; // a JSON object the action's handler reads
        } modes[] = {
            {"invalid JSON", 200, R"({"success":)", false},
            {"empty body", 200, "", false},
            {"HTML page", 200, "<!DOCTYPE html><html><body>Bad gateway</body></html>", false},
            {"500", 500, "<html><body>Internal Server Error</body></html>", false},
            {"{}", 200, "{}", true},
            {"every value null", 200, R"({"success":null,"status":null,"message":null,"ref_id":null,"otp":null})",
             true},
        };
        const struct
        {
            const char* name;
            QString fallback;
            QString readableButEmpty; // what a readable object without values says
        } actions[] = {
            {"address", notCompleted, notCompleted},
            {"education", notCompleted, notCompleted},
            {"exam goals", notCompleted, notCompleted},
            {"verify aadhaar", notCompleted, notCompleted},
            {"verify voter card", notCompleted, notCompleted},
            {"code", notCompleted, notCompleted},
            {"delete account", kDeletionUnconfirmed, kDeletionUnconfirmed},
            // Without "success" true the page's own refusal text stands.
            {"forgotten password", notCompleted, AccountRules::kSomethingWrong},
        };
        for (const auto& action : actions) {
            for (const auto& mode : modes) {
                // The expected text depends on both halves of the row: "forgotten password, {}"
                // takes readableButEmpty, which is kSomethingWrong, while "forgotten password,
                // 500" takes fallback, the not-completed text. For the other seven actions the two
                // are equal.
                QTest::addRow("%s, %s", action.name, mode.name)
                    << action.name << mode.status << mode.body
                    << (mode.readable ? action.readableButEmpty : action.fallback);
            }
        }
        // A number taken without the reference its code is checked against.
        QTest::addRow("verify aadhaar, success without its reference")
            << "verify aadhaar" << 200
            << QByteArray(R"({"status":"success","message":"OTP sent to your registered mobile number"})")
            << notCompleted;
    }
    void malformedReplyIsSaid()
    {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);

        // Both identity rows go to the same path; the option set further down is what tells them
        // apart.
        const QHash<QString, const char*> paths{
            {"address", "/update-student-address/"},   {"education", "/update-educational-background/"},
            {"exam goals", "/save-exam-goals/"},       {"verify aadhaar", "/verify-identity"},
            {"verify voter card", "/verify-identity"}, {"code", "/verify-aadhar-otp"},
            {"delete account", "/delete-account"},     {"forgotten password", "/forget-password"},
        };
        const char* path = paths.value(action);
        // A lookup without a match gives a null pointer. Stopping here keeps a misspelt action
        // from reaching the final else, which would start the password request.
        QVERIFY(path);
        m_service->reply(path, status, body.toStdString());

        // The dialog or page that started the action.
        QObject starter;
        starter.setObjectName(QStringLiteral("ProfileStepperPage"));
        QFuture<void> done;
        // Only the three profile saves fill this one; for the other actions it stays
        // default-constructed and isValid() is false.
        QFuture<bool> saved;
        if (action == "address") {
            saved = home().updateStudentAddress(&starter, "12 MG Road", "Near the park", QStringLiteral("Mysuru"),
                                                QStringLiteral("Karnataka"), "570001");
            // The bool is dropped so that one QFuture<void> can be waited for whichever action
            // runs; saved keeps the result for the check further down.
            done = saved.then([](bool) {});
        } else if (action == "education") {
            saved = home().updateStudentEducational(&starter, {});
            done = saved.then([](bool) {});
        } else if (action == "exam goals") {
            saved = home().updateStudentGoals(&starter, "CAT", "", "", "");
            done = saved.then([](bool) {});
        } else if (action.startsWith("verify")) {
            home().setSelectedOption(action.endsWith("aadhaar") ? QStringLiteral("Aadhaar")
                                                                : QStringLiteral("Voter ID"));
            home().identity().aadhaarNumberController().setText(QStringLiteral("123412341234"));
            done = home().aadhaarVerification(&starter);
        } else if (action == "code") {
            starter.setObjectName(QStringLiteral("OtpPopup"));
            done = home().identity().aadhaarVerificationOTP(&starter, QStringLiteral("4821"), "246810");
        } else if (action == "delete account") {
            done = home().deleteAccountDetails(&starter);
        } else {
            done = AccountRequests::forgetPassword(&starter, AccountForm::Desktop, "asha@vantrel.example");
        }
        QVERIFY(waitFor(done));
        // Exactly one request: a reply that cannot be read must not make the app send the action
        // again by itself.
        QCOMPARE(m_service->requestsTo(path).size(), std::size_t(1));

        // Comparing the whole list also rules out a second message and silence.
        QCOMPARE(m_messenger.messages, QStringList{message});
        // Nothing opens or closes: the dialog that sent it stays, to try again.
        QCOMPARE(m_navigator.events, QStringList{});
        if (saved.isValid())
            QVERIFY(!saved.result());
        QVERIFY(!home().profile().addressSaving() && !home().profile().educationSaving() &&
                !home().profile().goalsSaving());
        QVERIFY(!home().identity().verifying() && !home().identity().otpVerifying());
        QVERIFY(!home().isLoading());
        // The student is still the one signed in.
        QVERIFY(Constant::studentId == std::optional<int>(101));
        QVERIFY(PreferencesStore::instance().contains(SignInRecord::kLoginUser));
    }

    // A readable refusal says the service's reason, or that it was refused.
    void refusalIsSaid_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("save, with a reason")
            << "/save-exam-goals/" << QByteArray(R"({"success":false,"message":"Pick an exam"})")
            << "Pick an exam";
        // A message of one space counts as no reason, so the default text is expected and not a
        // blank message.
        QTest::newRow("save, without a reason")
            << "/save-exam-goals/" << QByteArray(R"({"success":false,"message":" "})") << kDetailsNotSaved;
        QTest::newRow("deletion, with a reason")
            << "/delete-account" << QByteArray(R"({"success":false,"message":"Pending orders"})")
            << "Pending orders";
        // The reply is readable and says false, so the text states a refusal; kDeletionUnconfirmed
        // is for replies that do not settle the matter.
        QTest::newRow("deletion, without a reason") << "/delete-account" << QByteArray(R"({"success":false})")
                                                    << "Your account could not be deleted. Please try again.";
    }
    void refusalIsSaid()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_service->reply(path.toStdString(), 200, body.toStdString());
        if (path == "/delete-account") {
            QVERIFY(waitFor(home().deleteAccountDetails()));
        } else {
            // Any path other than the deletion's is served by the goals save, so a row for another
            // endpoint needs a branch of its own.
            QFuture<bool> saved = home().updateStudentGoals(nullptr, "CAT", "", "", "");
            QVERIFY(waitFor(saved));
            QVERIFY(!saved.result());
        }
        QCOMPARE(m_messenger.messages, QStringList{message});
        QVERIFY(Constant::studentId == std::optional<int>(101));
    }
};

// The guiless main makes a QCoreApplication, so the test needs no display. The moc output is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(AccountActionsTest)
#include "tst_account_actions.moc"
