#include <QtTest>

#include <algorithm>
#include <memory>

#include "Account/AccountRequests.h"
#include "Account/ServiceUnreachable.h"
#include "AccountTestSupport.h"
#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "CredentialStore.h"
#include "FakeService.h"
#include "PreferencesStore.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Session/SignInRecord.h"
#include "State/StateRegistry.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"
#include "Wiring/StateLinks.h"

using json = nlohmann::ordered_json;

namespace {

const char* const kFullRecord = R"({"success":true,"message":"Welcome back","api_token":"tok-7f3a",
 "user_data":[{"id":7,"email":"ravi@vantrel.example","first_name":"Ravi","last_name":"Rao",
 "mobile":"9000000001","whatsapp_number":"9000000002","city":"Pune"}]})";

QString secret(const QString& key)
{
    auto read = CredentialStore::instance().read(key);
    read.waitForFinished(); // memory-only store in tests: answered at once
    return read.result();
}

} // namespace

// The account operations on the wire and in the stores, against the stand-in
// service with scripted replies.
class AccountRequestsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dataDir.isValid());
        qputenv("VANTREL_DATA_DIR", m_dataDir.path().toUtf8());
        registerAppStates(StateRegistry::instance());
        connectStateLinks(StateRegistry::instance());
        m_service = std::make_unique<FakeService>();
        StateRegistry::instance().setNavigator(&m_navigator);
        StateRegistry::instance().setMessenger(&m_messenger);
    }

    void cleanupTestCase()
    {
        StateRegistry::instance().setNavigator(nullptr);
        StateRegistry::instance().setMessenger(nullptr);
    }

    void init()
    {
        SignInRecord::clear().waitForFinished();
        CredentialStore::instance().remove(SignInRecord::kApiTokenSecret).waitForFinished();
        m_service->clearScripts();
        m_service->clearRequests();
        m_navigator.clear();
        m_messenger.clear();
        Constant::baseUrl = m_service->apiBase();
        Constant::platformName = QStringLiteral("Windows");
        Constant::deviceIp = QStringLiteral("10.0.0.5");
        Constant::deviceName = QStringLiteral("Lab PC");
        Constant::deviceId = QStringLiteral("dev-42");
        Constant::deviceToken = QString();
        Constant::studentId.reset();
        Constant::apiToken.clear();
        Constant::firstName.clear();
        Constant::lastName.clear();
        Constant::mobile.clear();
        Constant::userEmail.clear();
        Constant::examCategoryId = 0;
        Constant::examId.reset();
        Constant::startupChecksPending = false;
    }

    void signInFieldsInOrder_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QStringList>("names");
        const QStringList desktop{"email", "password", "device_type", "device_ip", "device_token", "device_id"};
        QTest::newRow("desktop") << int(AccountForm::Desktop) << desktop;
        QTest::newRow("mobile") << int(AccountForm::Mobile) << (QStringList(desktop) << "device_name");
    }
    void signInFieldsInOrder()
    {
        QFETCH(int, form);
        login(AccountForm(form), " Ravi@Vantrel.example", "pass word");
        const auto sent = m_service->requestsTo("/login");
        QCOMPARE(sent.size(), std::size_t(1));
        QTEST(fieldNames(sent[0]), "names");
        // As typed: nothing trimmed or lower-cased.
        QCOMPARE(fieldValue(sent[0], "email"), QStringLiteral(" Ravi@Vantrel.example"));
        QCOMPARE(fieldValue(sent[0], "password"), QStringLiteral("pass word"));
        QCOMPARE(fieldValue(sent[0], "device_type"), QStringLiteral("Windows"));
        QCOMPARE(fieldValue(sent[0], "device_ip"), QStringLiteral("10.0.0.5"));
        QCOMPARE(fieldValue(sent[0], "device_token"), QString());
        QCOMPARE(fieldValue(sent[0], "device_id"), QStringLiteral("dev-42"));
    }

    void signInReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("200, success true, full record") << 200 << kFullRecord << false << true << QStringList();
        QTest::newRow("200, success as text") << 200 << R"({"success":"true","message":"Account on hold"})"
                                              << false << false << QStringList{"Account on hold"};
        QTest::newRow("200, success false") << 200 << R"({"success":false,"message":"Invalid email or password"})"
                                            << false << false << QStringList{"Invalid email or password"};
        // A reply of no use says, once, that the request did not go through.
        const QStringList notCompleted{ServiceUnreachable::notCompletedText()};
        QTest::newRow("500, success true") << 500 << kFullRecord << false << false << notCompleted;
        QTest::newRow("text id") << 200 << QString::fromLatin1(kFullRecord).replace("\"id\":7", "\"id\":\"7\"")
                                 << false << false << notCompleted;
        QTest::newRow("missing api_token")
            << 200 << QString::fromLatin1(kFullRecord).remove("\"api_token\":\"tok-7f3a\",") << false << false
            << notCompleted;
        QTest::newRow("null last name") << 200 << QString::fromLatin1(kFullRecord).replace("\"Rao\"", "null")
                                        << false << false << notCompleted;
        QTest::newRow("empty user_data")
            << 200 << R"({"success":true,"api_token":"t","user_data":[]})" << false << false << notCompleted;
        QTest::newRow("HTML body") << 200 << "<html>Bad gateway</html>" << false << false << notCompleted;
        // The service took the connection and closed it without a reply.
        QTest::newRow("dropped connection") << 200 << "" << true << false << notCompleted;
    }
    void signInReplies()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, drop);
        QFETCH(bool, signedIn);
        if (drop)
            m_service->drop("/login");
        else
            m_service->reply("/login", status, body.toStdString());

        login(AccountForm::Desktop, "ravi@vantrel.example", "secret-pass");

        QTEST(m_messenger.messages, "messages");
        // Every attempt, failed ones included, leaves the start-up checks due.
        QVERIFY(Constant::startupChecksPending);
        QCOMPARE(PreferencesStore::instance().contains(SignInRecord::kLoginUser), signedIn);
        QCOMPARE(secret(SignInRecord::kPasswordSecret).isEmpty(), !signedIn);
        QCOMPARE(Constant::studentId.has_value(), signedIn);
        QCOMPARE(m_navigator.pageNames(), signedIn ? QStringList{"LayoutScreen"} : QStringList());
    }

    // A student whose exam is still chosen from before gets the home page's
    // lectures and progress with the sign-in; without an exam there is nothing to load.
    void signInLoadsHomeLecturesOfChosenExam_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("examId");
        QTest::newRow("desktop, exam chosen") << int(AccountForm::Desktop) << 1;
        QTest::newRow("desktop, no exam") << int(AccountForm::Desktop) << 0;
        QTest::newRow("mobile, exam chosen") << int(AccountForm::Mobile) << 1;
        QTest::newRow("mobile, no exam") << int(AccountForm::Mobile) << 0;
    }

    void signInLoadsHomeLecturesOfChosenExam()
    {
        QFETCH(int, form);
        QFETCH(int, examId);
        if (examId > 0)
            Constant::examId = examId;
        m_service->reply("/login", 200, kFullRecord);
        // The client logs each address as it sends, so the log tells what was
        // sent without waiting on the wire.
        auto sentLines = std::make_shared<QByteArrayList>();
        Api::LogSink previous = Api::setLogSink([sentLines](const QByteArray& line) {
            if (line.startsWith("url: "))
                sentLines->append(line);
        });
        login(AccountForm(form), "ravi@vantrel.example", "secret-pass");
        Api::setLogSink(previous);
        QCOMPARE(m_navigator.pageNames().size(), 1);
        for (const char* path : {"/upcoming_lectures", "/demo_lectures", "/progress_report"}) {
            const auto sent = std::count_if(sentLines->cbegin(), sentLines->cend(),
                                            [path](const QByteArray& line) { return line.endsWith(path); });
            QCOMPARE(sent, examId > 0 ? 1 : 0);
        }
        if (examId > 0)
            QTRY_COMPARE(m_service->lastRequestTo("/demo_lectures").field("category_id"),
                         std::optional<std::string>("1"));
    }

    void storedRecordAfterSignIn()
    {
        m_service->reply("/login", 200, kFullRecord);
        login(AccountForm::Desktop, "Ravi@vantrel.example", "secret-pass");

        auto& preferences = PreferencesStore::instance();
        QCOMPARE(preferences.getBool(SignInRecord::kLoginUser), std::optional<bool>(true));
        QCOMPARE(preferences.getInt(SignInRecord::kCustomersId), std::optional<qint64>(7));
        QCOMPARE(preferences.getString(SignInRecord::kUserEmail), std::optional<QString>("ravi@vantrel.example"));
        QCOMPARE(preferences.getString(SignInRecord::kUserName), std::optional<QString>("Ravi"));
        QCOMPARE(preferences.getString(SignInRecord::kLastName), std::optional<QString>("Rao"));
        QCOMPARE(preferences.getString(SignInRecord::kMobile), std::optional<QString>("9000000001"));
        QCOMPARE(preferences.getString(SignInRecord::kWhatsapp), std::optional<QString>("9000000002"));
        // The address as typed, for the mobile pre-fill.
        QCOMPARE(preferences.getString(SignInRecord::kEmail), std::optional<QString>("Ravi@vantrel.example"));
        const json record =
            json::parse(preferences.getString(SignInRecord::kUserData).value_or("").toStdString(), nullptr, false);
        QCOMPARE(QString::fromStdString(record.dump()),
                 QStringLiteral(R"({"id":7,"email":"ravi@vantrel.example","first_name":"Ravi","last_name":"Rao",)"
                                R"("mobile":"9000000001","whatsapp_number":"9000000002","city":"Pune"})"));

        QCOMPARE(secret(SignInRecord::kApiTokenSecret), QStringLiteral("tok-7f3a"));
        QCOMPARE(secret(SignInRecord::kPasswordSecret), QStringLiteral("secret-pass"));

        QCOMPARE(Constant::studentId, std::optional<int>(7));
        QCOMPARE(Constant::apiToken, QStringLiteral("tok-7f3a"));
        QCOMPARE(Constant::userEmail, QStringLiteral("ravi@vantrel.example"));
        QCOMPARE(Constant::firstName, QStringLiteral("Ravi"));
        QCOMPARE(Constant::lastName, QStringLiteral("Rao"));
        QCOMPARE(Constant::mobile, QStringLiteral("9000000001"));
        QCOMPARE(Constant::examCategoryId, 1);

        // Neither secret ever reaches the preferences file.
        QFile file(preferences.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const json stored = json::parse(text.toStdString(), nullptr, false);
        QVERIFY(stored.is_object());
        QVERIFY(!stored.contains("api_token"));
        QVERIFY(!stored.contains("password"));
        QVERIFY(!text.contains("tok-7f3a"));
        QVERIFY(!text.contains("secret-pass"));
    }

    // The stored record keeps none of the keys the debug lines redact.
    void secretsInsideRecordAreNotStored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("token") << "api_token"
                               << "tok-7f3a";
        QTest::newRow("one-time code") << "otp"
                                       << "918273";
        QTest::newRow("password") << "password"
                                  << "hash-5521";
        QTest::newRow("date of birth") << "dob"
                                       << "1999-04-12";
        QTest::newRow("Aadhaar number") << "aadhar_number"
                                        << "987654321098";
        // Keys the app does not know, hidden by what their name says they are.
        QTest::newRow("remember token") << "remember_token"
                                        << "rmb-55aa91";
        QTest::newRow("reset code") << "reset_otp"
                                    << "404112";
        QTest::newRow("client secret") << "client_secret"
                                       << "cs-77de10";
        QTest::newRow("meeting pass code") << "zoom_pass_code"
                                           << "pc-31337";
    }
    void secretsInsideRecordAreNotStored()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString field = QStringLiteral("\"%1\":\"%2\"").arg(key, value);
        m_service->reply("/login", 200,
                         QString::fromLatin1(kFullRecord)
                             .replace("\"city\":\"Pune\"", "\"city\":\"Pune\"," + field)
                             .toStdString());
        login(AccountForm::Desktop, "ravi@vantrel.example", "secret-pass");
        QVERIFY(PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        const json record =
            json::parse(PreferencesStore::instance().getString(SignInRecord::kUserData).value_or("").toStdString(),
                        nullptr, false);
        QVERIFY(record.is_object());
        QVERIFY(!record.contains(key.toStdString()));
        QCOMPARE(record.value("city", std::string()), std::string("Pune"));
        QFile file(PreferencesStore::instance().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(value.toUtf8()));
        if (key == QLatin1String("api_token"))
            QCOMPARE(secret(SignInRecord::kApiTokenSecret), QStringLiteral("tok-7f3a"));
    }

    void whatsappOnlyWhenNotEmpty_data()
    {
        QTest::addColumn<QString>("whatsapp");
        QTest::newRow("null") << "null";
        QTest::newRow("empty") << "\"\"";
        QTest::newRow("absent") << "";
    }
    void whatsappOnlyWhenNotEmpty()
    {
        QFETCH(QString, whatsapp);
        PreferencesStore::instance().setString(SignInRecord::kWhatsapp, QStringLiteral("earlier"));
        QString body = QString::fromLatin1(kFullRecord);
        body = whatsapp.isEmpty() ? body.remove(",\"whatsapp_number\":\"9000000002\"")
                                  : body.replace("\"9000000002\"", whatsapp);
        m_service->reply("/login", 200, body.toStdString());
        login(AccountForm::Mobile, "ravi@vantrel.example", "secret-pass");
        QVERIFY(PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        QCOMPARE(PreferencesStore::instance().getString(SignInRecord::kWhatsapp),
                 std::optional<QString>("earlier"));
    }

    void mobileSignInOpensTheMobileShell()
    {
        m_service->reply("/login", 200, kFullRecord);
        login(AccountForm::Mobile, "ravi@vantrel.example", "secret-pass");
        QVERIFY(!Constant::startupChecksPending);
        QCOMPARE(m_messenger.messages, QStringList{"Welcome back"});
        QCOMPARE(m_navigator.pageNames(), QStringList{"MyBottomBarPage"});
        QCOMPARE(m_navigator.pages[0].arguments.value("index").toInt(), 0);
    }

    void signUpFieldsInOrder_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QStringList>("names");
        const QStringList desktop{"email",       "password",  "first_name",   "last_name", "mobile",
                                  "device_type", "device_ip", "device_token", "device_id"};
        QTest::newRow("desktop") << int(AccountForm::Desktop) << desktop;
        QTest::newRow("mobile") << int(AccountForm::Mobile) << (QStringList(desktop) << "device_name");
    }
    void signUpFieldsInOrder()
    {
        QFETCH(int, form);
        signUp(AccountForm(form), QStringLiteral("neha.%1@vantrel.example").arg(form), "secret1", "Neha", "",
               "9123456780");
        const auto sent = m_service->requestsTo("/register");
        QCOMPARE(sent.size(), std::size_t(1));
        QTEST(fieldNames(sent[0]), "names");
        QCOMPARE(fieldValue(sent[0], "last_name"), QString());
        QCOMPARE(fieldValue(sent[0], "mobile"), QStringLiteral("9123456780"));
    }

    // A sign-up keeps the typed names and number on both forms, so the
    // profile shows what the student entered (a name the service spells
    // its own way loses to the typed one), and opens the form's shell.
    void signUpStoresTypedProfile_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("reply"); // empty: the stand-in service's own
        QTest::addColumn<QString>("email");
        QTest::addColumn<qint64>("id"); // 0: a new one above the fixture's
        QTest::addColumn<bool>("checksPending");
        QTest::addColumn<QString>("shell");
        QTest::newRow("desktop") << int(AccountForm::Desktop) << QString() << "neha.iyer@vantrel.example"
                                 << qint64(0) << true << "LayoutScreen";
        QTest::newRow("mobile") << int(AccountForm::Mobile)
                                << R"({"success":true,"api_token":"tok-n","user_data":[{"id":300,
            "email":"neha@vantrel.example","first_name":"NEHA"}]})"
                                << "neha@vantrel.example" << qint64(300) << false << "MyBottomBarPage";
    }
    void signUpStoresTypedProfile()
    {
        QFETCH(int, form);
        QFETCH(QString, reply);
        QFETCH(QString, email);
        QFETCH(qint64, id);
        if (!reply.isEmpty())
            m_service->reply("/register", 200, reply.toStdString());
        signUp(AccountForm(form), email, "secret1", "Neha", "Iyer", "9123456780");
        auto& preferences = PreferencesStore::instance();
        QTRY_COMPARE(preferences.getString(SignInRecord::kUserName), std::optional<QString>("Neha"));
        QCOMPARE(preferences.getBool(SignInRecord::kLoginUser), std::optional<bool>(true));
        if (id)
            QCOMPARE(preferences.getInt(SignInRecord::kCustomersId), std::optional<qint64>(id));
        else
            QVERIFY(preferences.getInt(SignInRecord::kCustomersId).value_or(0) > 101);
        QCOMPARE(preferences.getString(SignInRecord::kUserEmail), std::optional<QString>(email));
        QCOMPARE(preferences.getString(SignInRecord::kLastName), std::optional<QString>("Iyer"));
        QCOMPARE(preferences.getString(SignInRecord::kMobile), std::optional<QString>("9123456780"));
        QVERIFY(!preferences.contains(SignInRecord::kWhatsapp));
        QVERIFY(!preferences.contains(SignInRecord::kEmail));
        QCOMPARE(Constant::firstName, QStringLiteral("Neha"));
        QCOMPARE(Constant::lastName, QStringLiteral("Iyer"));
        QCOMPARE(Constant::mobile, QStringLiteral("9123456780"));
        QVERIFY(!Constant::apiToken.isEmpty());
        QCOMPARE(secret(SignInRecord::kApiTokenSecret), Constant::apiToken);
        // A sign-up remembers no password.
        QCOMPARE(secret(SignInRecord::kPasswordSecret), QString());
        QTEST(Constant::startupChecksPending, "checksPending");
        QFETCH(QString, shell);
        QCOMPARE(m_navigator.pageNames(), QStringList{shell});
    }

    void signUpRefusals_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("success as text")
            << 200 << R"({"success":"true","message":"Try later"})" << QStringList{"Try later"};
        QTest::newRow("taken") << 200 << R"({"success":false,"message":"The email has already been taken."})"
                               << QStringList{"The email has already been taken."};
        QTest::newRow("500")
            << 500
            << R"({"success":true,"api_token":"t","user_data":[{"id":1,"email":"a@b.cd","first_name":"A"}]})"
            << QStringList{ServiceUnreachable::notCompletedText()};
        QTest::newRow("record without first name")
            << 200 << R"({"success":true,"api_token":"t","user_data":[{"id":1,"email":"a@b.cd"}]})"
            << QStringList{ServiceUnreachable::notCompletedText()};
    }
    void signUpRefusals()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        m_service->reply("/register", status, body.toStdString());
        signUp(AccountForm::Desktop, "neha@vantrel.example", "secret1", "Neha", "Iyer", "9123456780");
        QTEST(m_messenger.messages, "messages");
        QVERIFY(Constant::startupChecksPending);
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        QVERIFY(m_navigator.pages.empty());
    }

    void codeRequest_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<QVariant>("otp");
        QTest::addColumn<QStringList>("messages");
        const QStringList code{"NewVerificationScreen"};
        QTest::newRow("number") << 200 << R"({"success":true,"otp":5307})" << code
                                << QVariant::fromValue(qint64(5307)) << QStringList();
        // Only a whole number can match an entry: without one there is no code step.
        const QStringList notSent{"The code could not be sent. Please try again."};
        QTest::newRow("text") << 200 << R"({"success":true,"otp":"5307"})" << QStringList() << QVariant()
                              << notSent;
        QTest::newRow("absent") << 200 << R"({"success":true})" << QStringList() << QVariant() << notSent;
        QTest::newRow("null") << 200 << R"({"success":true,"otp":null})" << QStringList() << QVariant() << notSent;
        QTest::newRow("success as text")
            << 200 << R"({"success":"true","otp":5307,"message":"no"})" << QStringList() << QVariant()
            << QStringList{"Something Went to Be Wrong "};
        QTest::newRow("500") << 500 << R"({"success":true,"otp":5307})" << QStringList() << QVariant()
                             << QStringList{ServiceUnreachable::notCompletedText()};
    }
    void codeRequest()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QVariant, otp);
        m_service->reply("/forget-password", status, body.toStdString());
        StdoutCapture output;
        QObject context;
        auto done = AccountRequests::forgetPassword(&context, AccountForm::Desktop, "asha@vantrel.example");
        QTRY_VERIFY(done.isFinished());
        // The code stays out of the debug output.
        QVERIFY(!output.text().contains("5307"));
        QTEST(m_navigator.pageNames(), "routes");
        QTEST(m_messenger.messages, "messages");
        if (!m_navigator.pages.empty()) {
            QCOMPARE(m_navigator.pages[0].arguments.value("otp"), otp);
            QCOMPARE(m_navigator.pages[0].arguments.value("email").toString(),
                     QStringLiteral("asha@vantrel.example"));
        }
        const auto sent = m_service->requestsTo("/forget-password");
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(fieldNames(sent[0]), QStringList{"email"});
    }

    void resetReplies_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<int>("style"); // of the last message
        const int desktop = int(AccountForm::Desktop);
        const int mobile = int(AccountForm::Mobile);
        const int info = int(Messenger::Style::Info);
        const char* accepted = R"({"success":true,"data":"Password changed","message":"ok"})";
        const char* refused = R"({"success":false,"data":"Code expired","message":"Try again"})";
        QTest::newRow("desktop accepted") << desktop << 200 << accepted << QStringList{"Password changed"}
                                          << QStringList{"NewLoginScreen"} << info;
        QTest::newRow("mobile accepted")
            << mobile << 200 << accepted << QStringList{"Password changed"} << QStringList{"LoginScreen"} << info;
        QTest::newRow("desktop refused")
            << desktop << 200 << refused << QStringList{"Try again"} << QStringList() << info;
        // The mobile refusal shows on the dark slate bar.
        QTest::newRow("mobile refused") << mobile << 200 << refused << QStringList{"Code expired"} << QStringList()
                                        << int(Messenger::Style::Slate);
        QTest::newRow("mobile without success")
            << mobile << 200 << R"({"data":"?"})" << QStringList{"Something Went to Be Wrong "} << QStringList()
            << info;
        QTest::newRow("500") << desktop << 500 << accepted << QStringList{ServiceUnreachable::notCompletedText()}
                             << QStringList() << info;
    }
    void resetReplies()
    {
        QFETCH(int, form);
        QFETCH(int, status);
        QFETCH(QString, body);
        m_service->reply("/reset-password", status, body.toStdString());
        QObject context;
        auto done =
            AccountRequests::resetPassword(&context, AccountForm(form), "asha@vantrel.example", "newpass1");
        QTRY_VERIFY(done.isFinished());
        QTEST(m_messenger.messages, "messages");
        QTEST(m_navigator.pageNames(), "routes");
        if (!m_messenger.messages.isEmpty())
            QTEST(int(m_messenger.styles.back()), "style");
        const auto sent = m_service->requestsTo("/reset-password");
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(fieldNames(sent[0]), (QStringList{"email", "password"}));
        QCOMPARE(fieldValue(sent[0], "password"), QStringLiteral("newpass1"));
    }

    // Each account request the student starts says so when its connection
    // drops without a reply.
    void droppedReplyIsSaidOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("sign-up") << "/register";
        QTest::newRow("forgotten password") << "/forget-password";
        QTest::newRow("new password") << "/reset-password";
    }
    void droppedReplyIsSaidOnce()
    {
        QFETCH(QString, path);
        m_service->drop(path.toStdString());
        QObject context;
        QFuture<void> done;
        if (path == QLatin1String("/register"))
            done = AccountRequests::registerUser(&context, AccountForm::Desktop, "new@vantrel.example",
                                                 "secret-pass", "Nia", "Rao", "9000000003");
        else if (path == QLatin1String("/forget-password"))
            done = AccountRequests::forgetPassword(&context, AccountForm::Desktop, "asha@vantrel.example");
        else
            done =
                AccountRequests::resetPassword(&context, AccountForm::Mobile, "asha@vantrel.example", "newpass1");
        QTRY_VERIFY(done.isFinished());
        QCOMPARE(m_messenger.messages, QStringList{ServiceUnreachable::notCompletedText()});
        QVERIFY(m_navigator.pageNames().isEmpty());
    }

    // Without a credential store the token is gone after a restart and the
    // sign-in page opens although nobody signed out. Student 101 chose XAT
    // and ran a drill there; whoever signs in next finds 101's choices only
    // when it is 101 again.
    void signInAfterARestartFindsOnlyItsOwnStudentsChoices_data()
    {
        QTest::addColumn<bool>("signUp");
        QTest::addColumn<bool>("sameStudent");
        QTest::newRow("another student signs in") << false << false;
        QTest::newRow("another student signs up") << true << false;
        QTest::newRow("the same student signs in") << false << true;
    }
    void signInAfterARestartFindsOnlyItsOwnStudentsChoices()
    {
        QFETCH(bool, signUp);
        QFETCH(bool, sameStudent);
        const char* const first = R"({"success":true,"message":"Welcome back","api_token":"tok-101",
         "user_data":[{"id":101,"email":"asha@vantrel.example","first_name":"Asha","last_name":"Verma",
         "mobile":"9876543210","whatsapp_number":null}]})";
        m_service->reply("/login", 200, first);
        login(AccountForm::Desktop, "asha@vantrel.example", "demo1234");
        QCOMPARE(Constant::studentId, std::optional<int>(101));
        QVERIFY(waitFor(state<AllTestListProveder>().changeExam(QStringLiteral("XAT"), 3)));
        state<SpeedMathTestProvider>().save(4, 6);

        // The app closes: the token kept in memory is lost; the next start
        // reads the rest of the record back, as the splash does.
        CredentialStore::instance().remove(SignInRecord::kApiTokenSecret).waitForFinished();
        auto& preferences = PreferencesStore::instance();
        Constant::studentId = int(preferences.getInt(SignInRecord::kCustomersId).value_or(0));
        Constant::examId = int(preferences.getInt(SignInRecord::kExamId).value_or(0));
        Constant::examName = preferences.getString(SignInRecord::kExamName).value_or(QString());

        if (sameStudent) {
            login(AccountForm::Desktop, "asha@vantrel.example", "demo1234");
        } else if (signUp) {
            m_service->reply("/register", 200, kFullRecord);
            this->signUp(AccountForm::Desktop, "ravi@vantrel.example", "secret-pass", "Ravi", "Rao", "9000000001");
        } else {
            m_service->reply("/login", 200, kFullRecord);
            login(AccountForm::Desktop, "ravi@vantrel.example", "secret-pass");
        }
        QCOMPARE(Constant::studentId, std::optional<int>(sameStudent ? 101 : 7));
        QCOMPARE(preferences.getInt(SignInRecord::kCustomersId), std::optional<qint64>(sameStudent ? 101 : 7));
        QCOMPARE(Constant::examId.value_or(0), sameStudent ? 3 : 0);
        QCOMPARE(preferences.getInt(SignInRecord::kExamId), sameStudent ? std::optional<qint64>(3) : std::nullopt);
        QCOMPARE(preferences.getString(SignInRecord::kExamName),
                 sameStudent ? std::optional<QString>("XAT") : std::nullopt);
        QCOMPARE(preferences.getInt(QStringLiteral("speed_score")),
                 sameStudent ? std::optional<qint64>(4) : std::nullopt);
        QCOMPARE(preferences.getInt(QStringLiteral("speed_total")),
                 sameStudent ? std::optional<qint64>(6) : std::nullopt);
        QCOMPARE(state<AllTestListProveder>().selectedExamName(),
                 sameStudent ? std::optional<QString>("XAT") : std::nullopt);
        // The last student's password is not offered to the next one.
        QCOMPARE(secret(SignInRecord::kPasswordSecret), sameStudent ? QStringLiteral("demo1234")
                                                        : signUp    ? QString()
                                                                    : QStringLiteral("secret-pass"));
    }

    // Nothing listens where the service should be: the student is told to
    // check the connection, not that the service failed.
    void refusedConnectionSaysUnreachable()
    {
        const QString base = Constant::baseUrl;
        {
            FakeService gone(false);
            Constant::baseUrl = gone.apiBase();
        }
        login(AccountForm::Desktop, "ravi@vantrel.example", "secret-pass");
        Constant::baseUrl = base;
        QCOMPARE(m_messenger.messages, QStringList{ServiceUnreachable::text()});
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
    }

    // Values far beyond any real one make the reply unusable: nothing of it is
    // stored or sent again, and the student hears that it did not go through.
    void oversizedValuesAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("signedIn");
        const QString megabyte(1024 * 1024, QLatin1Char('x'));
        QTest::newRow("1 MB token") << "/login"
                                    << "tok-7f3a" << megabyte << false;
        QTest::newRow("1 MB first name") << "/login"
                                         << "\"Ravi\""
                                         << "\"" + megabyte + "\"" << false;
        QTest::newRow("5 KB e-mail") << "/login"
                                     << "ravi@vantrel.example"
                                     << QString(5 * 1024, QLatin1Char('r')) + "@vantrel.example" << false;
        QTest::newRow("1 MB messaging number") << "/login"
                                               << "9000000002" << megabyte << false;
        QTest::newRow("100 KB record") << "/login"
                                       << "Pune" << QString(100 * 1024, QLatin1Char('p')) << false;
        QTest::newRow("1 MB token, sign-up") << "/register"
                                             << "tok-7f3a" << megabyte << false;
        // A long but real-sized token still signs in.
        QTest::newRow("4 KB token") << "/login"
                                    << "tok-7f3a" << QString(4 * 1024, QLatin1Char('t')) << true;
    }
    void oversizedValuesAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, signedIn);
        m_service->reply(path.toStdString(), 200,
                         QString::fromLatin1(kFullRecord).replace(from, to).toStdString());
        if (path == QLatin1String("/login"))
            login(AccountForm::Desktop, "ravi@vantrel.example", "secret-pass");
        else
            signUp(AccountForm::Desktop, "ravi@vantrel.example", "secret-pass", "Ravi", "Rao", "9000000001");
        QCOMPARE(PreferencesStore::instance().contains(SignInRecord::kLoginUser), signedIn);
        QCOMPARE(Constant::studentId.has_value(), signedIn);
        QCOMPARE(Constant::apiToken.isEmpty(), !signedIn);
        QCOMPARE(secret(SignInRecord::kApiTokenSecret).isEmpty(), !signedIn);
        QCOMPARE(m_messenger.messages,
                 signedIn ? QStringList() : QStringList{ServiceUnreachable::notCompletedText()});
        QVERIFY(QFileInfo(PreferencesStore::instance().filePath()).size() < 64 * 1024);
    }

    void goneContextStoresNothing()
    {
        m_service->hold("/login", "login", 200, kFullRecord);
        auto context = std::make_unique<QObject>();
        auto done =
            AccountRequests::loginUser(context.get(), AccountForm::Desktop, "ravi@vantrel.example", "secret-pass");
        context.reset();
        QTRY_COMPARE(m_service->requestsTo("/login").size(), std::size_t(1));
        m_service->openGate("login");
        // The client closes the connection once it has read the reply.
        const auto allClosed = [this] {
            const auto connections = m_service->connections();
            return std::none_of(connections.begin(), connections.end(),
                                [](const devserver::Connection& c) { return c.open; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(allClosed(), 10000);
        QCoreApplication::processEvents();
        QCOMPARE(m_service->requestsTo("/login").size(), std::size_t(1));
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        QVERIFY(m_navigator.pages.empty());
    }

private:
    void login(AccountForm form, const QString& email, const QString& password)
    {
        QObject context;
        auto done = AccountRequests::loginUser(&context, form, email, password);
        QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), 10000);
    }

    void signUp(AccountForm form, const QString& email, const QString& password, const QString& firstName,
                const QString& lastName, const QString& mobile)
    {
        QObject context;
        auto done = AccountRequests::registerUser(&context, form, email, password, firstName, lastName, mobile);
        QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), 10000);
    }

    QTemporaryDir m_dataDir;
    std::unique_ptr<FakeService> m_service;
    RecordingNavigator m_navigator;
    RecordingMessenger m_messenger;
};

QTEST_GUILESS_MAIN(AccountRequestsTest)
#include "tst_account_requests.moc"
