#include <QtTest>

#include "AppStates.h"
#include "Constant.h"
#include "CredentialStore.h"
#include "FakeService.h"
#include "HomeScreenProvider.h"
#include "MenueProveder.h"
#include "PreferencesStore.h"
#include "Recorders.h"
#include "SignInRecord.h"
#include "SignOut.h"
#include "StateRegistry.h"
#include "TextFieldValue.h"

namespace {

QStringList names(const devserver::Request& request)
{
    QStringList list;
    for (const auto& field : request.fields)
        list << QString::fromStdString(field.first);
    return list;
}

QString field(const devserver::Request& request, const char* name)
{
    return QString::fromStdString(request.field(name).value_or("<absent>"));
}

template <class T>
bool waitFor(const QFuture<T>& future)
{
    return QTest::qWaitFor([&future] { return future.isFinished(); }, 10000);
}

} // namespace

class HomeProviderTest : public QObject
{
    Q_OBJECT

    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }
    std::vector<devserver::Request> sent(const char* path) { return m_service->requestsTo(path); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        qputenv("VANTREL_DATA_DIR", m_data.path().toUtf8());
        registerAppStates(StateRegistry::instance());
        Navigator::setInstance(&m_navigator);
        Messenger::setInstance(&m_messenger);
        m_service = std::make_unique<FakeService>();
    }

    void init()
    {
        SignOut::forgetStudent();
        PreferencesStore::instance().clear();
        m_service->clearScripts();
        m_service->clearRequests();
        m_navigator.clear();
        m_messenger.messages.clear();
        Constant::baseUrl = Constant::baseUrl2 = m_service->apiBase();
        Constant::mediaBaseUrl = m_service->mediaBase();
        Constant::studentId = 101;
        Constant::apiToken = QStringLiteral("demo-token-101");
        Constant::platformName = QStringLiteral("Windows");
        Constant::screenWidth = 1280;
        Constant::examCategoryId = 1;
        Constant::deviceIp = QStringLiteral("127.0.0.1");
        Constant::deviceName = QStringLiteral("Lab PC");
        Constant::deviceId = QStringLiteral("DEV-1");
        Constant::deviceToken.clear();
        Constant::appVersion = QStringLiteral("2.0.7");
        Constant::buildNumber = QStringLiteral("15");
    }

    void homeDataRequestAndReply()
    {
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        const auto requests = sent("/index-new");
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(names(requests[0]), (QStringList{"exam_category_id", "student_id", "device_type", "device_ip",
                                                  "device_token", "api_token", "device_id", "device_name"}));
        QCOMPARE(field(requests[0], "exam_category_id"), QStringLiteral("1"));
        QCOMPARE(field(requests[0], "student_id"), QStringLiteral("101"));
        QCOMPARE(field(requests[0], "device_type"), QStringLiteral("Windows"));
        QCOMPARE(field(requests[0], "device_token"), QString());
        QCOMPARE(field(requests[0], "device_name"), QStringLiteral("Lab PC"));
        QCOMPARE(home().home().drillTestCount(), 6);
        QVERIFY(home().home().notifications.has_value());
        QVERIFY(!home().isLoading());
    }

    void homeDataOfWrongShapeKeepsThePrevious_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("id as text") << 200 << QByteArray(R"({"purchase":[{"id":"7"}]})");
        QTest::newRow("a list") << 200 << QByteArray("[]");
        QTest::newRow("not json") << 200 << QByteArray("<html>busy</html>");
    }
    void homeDataOfWrongShapeKeepsThePrevious()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        QCOMPARE(home().home().drillTestCount(), 6);
        m_service->reply("/index-new", status, body.toStdString());
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        QCOMPARE(home().home().drillTestCount(), 6);
        QVERIFY(!home().isLoading());
    }

    void homeDataIsReadWhateverTheStatus()
    {
        m_service->reply("/index-new", 500, R"({"purchase":[]})");
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        QVERIFY(home().home().purchase.has_value());
        QCOMPARE(home().home().drillTestCount(), 2);
    }

    void notificationsLoad()
    {
        QVERIFY(waitFor(home().loadNotificationsList()));
        const auto requests = sent("/notifications");
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(names(requests[0]), QStringList{"page"});
        QCOMPARE(field(requests[0], "page"), QStringLiteral("1"));
        QCOMPARE(home().notifications().size(), std::size_t(3));
        QCOMPARE(*home().notifications().front().message,
                 QStringLiteral("Full mock 12 is live. Take it before Sunday."));

        m_service->reply("/notifications", 200, "[]");
        QVERIFY(waitFor(home().loadNotificationsList()));
        QVERIFY(home().notifications().empty());
        QVERIFY(!home().isLoading());
        QVERIFY(!home().notificationsLoading());
    }

    // Two overlapping loads: the list holds the entries once, never twice.
    void overlappingNotificationLoadsNeverDuplicate()
    {
        m_service->reply("/notifications", 200, R"([{"id":1,"message":"a"},{"id":2,"message":"b"}])", 600);
        const QFuture<void> first = home().loadNotificationsList();
        QTRY_COMPARE(sent("/notifications").size(), std::size_t(1));
        m_service->reply("/notifications", 200, R"([{"id":1,"message":"a"},{"id":2,"message":"b"}])");
        const QFuture<void> second = home().loadNotificationsList();
        QVERIFY(waitFor(second));
        QCOMPARE(home().notifications().size(), std::size_t(2));
        QVERIFY(waitFor(first));
        QCOMPARE(home().notifications().size(), std::size_t(2));
        QVERIFY(!home().isLoading());
    }

    // While the list is loading it is never shown as empty: the busy flags hold
    // until that load ends, even when another operation ends first.
    void emptyListIsNotFinalWhileLoading()
    {
        m_service->reply("/notifications", 200, R"([{"id":1,"message":"a"}])", 600);
        const QFuture<void> load = home().loadNotificationsList();
        QVERIFY(home().notifications().empty());
        QVERIFY(home().notificationsLoading());
        QVERIFY(waitFor(home().blockStudent()));
        QVERIFY(home().isLoading());
        QVERIFY(home().notificationsLoading());
        QVERIFY(waitFor(load));
        QVERIFY(!home().isLoading());
        QVERIFY(!home().notificationsLoading());
        QCOMPARE(home().notifications().size(), std::size_t(1));
    }

    void notificationFailureEndsTheLoad_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("object") << QByteArray(R"({"message":"none"})");
        QTest::newRow("element of wrong kind") << QByteArray(R"([{"id":1},{"id":"2"}])");
        QTest::newRow("not json") << QByteArray("oops");
    }
    void notificationFailureEndsTheLoad()
    {
        QFETCH(QByteArray, body);
        m_service->reply("/notifications", 200, body.toStdString());
        QVERIFY(waitFor(home().loadNotificationsList()));
        QVERIFY(home().notifications().empty());
        QVERIFY(!home().isLoading());
        QVERIFY(!home().notificationsLoading());
    }

    void profileFieldsFromTheSignInRecord()
    {
        auto& store = PreferencesStore::instance();
        store.setString(SignInRecord::kUserName, QStringLiteral("Asha"));
        home().getUserDetailsData();
        // Without "LoginUser" nothing is read.
        QCOMPARE(home().firstNameController().text(), QString());

        store.setBool(SignInRecord::kLoginUser, true);
        store.setString(SignInRecord::kUserEmail, QStringLiteral("asha@vantrel.example"));
        store.setString(SignInRecord::kLastName, QStringLiteral("Verma"));
        store.setString(SignInRecord::kMobile, QStringLiteral("9876543210"));
        home().whatsappController().setText(QStringLiteral("old"));
        home().getUserDetailsData();
        QCOMPARE(home().firstNameController().text(), QStringLiteral("Asha"));
        QCOMPARE(home().lastNameController().text(), QStringLiteral("Verma"));
        QCOMPARE(home().emailController().text(), QStringLiteral("asha@vantrel.example"));
        QCOMPARE(home().mobileController().text(), QStringLiteral("9876543210"));
        QCOMPARE(home().whatsappController().text(), QString());
        QCOMPARE(Constant::lastName, QStringLiteral("Verma"));
    }

    void profileFieldsIntoTheSignInRecord()
    {
        auto& store = PreferencesStore::instance();
        store.setString(SignInRecord::kWhatsapp, QStringLiteral("9000000001"));
        home().addUserDeatilsData("Asha", "Rao", "asha.rao@vantrel.example", "9123456780", "");
        QCOMPARE(store.getString(SignInRecord::kUserName).value_or(QString()), QStringLiteral("Asha"));
        QCOMPARE(store.getString(SignInRecord::kLastName).value_or(QString()), QStringLiteral("Rao"));
        QCOMPARE(store.getString(SignInRecord::kUserEmail).value_or(QString()), QStringLiteral("asha.rao@vantrel.example"));
        QCOMPARE(store.getString(SignInRecord::kMobile).value_or(QString()), QStringLiteral("9123456780"));
        QCOMPARE(store.getString(SignInRecord::kWhatsapp).value_or(QString()), QStringLiteral("9000000001"));
        QCOMPARE(Constant::lastName, QStringLiteral("Rao"));
        QCOMPARE(Constant::userEmail, QStringLiteral("asha.rao@vantrel.example"));
        home().addUserDeatilsData("Asha", "Rao", "asha.rao@vantrel.example", "9123456780", "9000000002");
        QCOMPARE(store.getString(SignInRecord::kWhatsapp).value_or(QString()), QStringLiteral("9000000002"));
    }

    void blockedAndIdentityChecks_data()
    {
        QTest::addColumn<int>("blockStatus");
        QTest::addColumn<QByteArray>("blockBody");
        QTest::addColumn<QByteArray>("identityBody");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("identityChecked");
        QTest::newRow("blocked: empty object") << 200 << QByteArray("{}") << QByteArray() << QStringList{"AccessBlockedDialog"} << false;
        QTest::newRow("blocked: empty list") << 200 << QByteArray("[]") << QByteArray() << QStringList{"AccessBlockedDialog"} << false;
        QTest::newRow("not blocked, verified") << 200 << QByteArray(R"({"status":"active"})")
                                               << QByteArray(R"({"status":"success"})") << QStringList{} << true;
        QTest::newRow("not blocked (list), identity failed")
            << 200 << QByteArray(R"([{"id":101}])") << QByteArray(R"({"status":"failed"})")
            << QStringList{"ProfileStepperPage"} << true;
        QTest::newRow("identity without status") << 200 << QByteArray(R"({"status":"active"})") << QByteArray("{}")
                                                 << QStringList{} << true;
        QTest::newRow("empty reply with status 500") << 500 << QByteArray("{}") << QByteArray() << QStringList{} << false;
        QTest::newRow("reply not json") << 200 << QByteArray("blocked?") << QByteArray() << QStringList{} << false;
    }
    void blockedAndIdentityChecks()
    {
        QFETCH(int, blockStatus);
        QFETCH(QByteArray, blockBody);
        QFETCH(QByteArray, identityBody);
        QFETCH(QStringList, dialogs);
        QFETCH(bool, identityChecked);
        m_service->reply("/block-student", blockStatus, blockBody.toStdString());
        if (!identityBody.isEmpty())
            m_service->reply("/check-aadhar", 200, identityBody.toStdString());
        QVERIFY(waitFor(home().blockStudent()));
        QCOMPARE(names(sent("/block-student").at(0)), QStringList{"student_id"});
        if (identityChecked) {
            QTRY_COMPARE(sent("/check-aadhar").size(), std::size_t(1));
            const auto check = sent("/check-aadhar").at(0);
            QCOMPARE(names(check), (QStringList{"student_id", "api_token"}));
            QCOMPARE(field(check, "api_token"), QStringLiteral("demo-token-101"));
        }
        // Let a possible identity reply arrive before judging what opened.
        QTest::qWait(0);
        QTRY_COMPARE(m_navigator.dialogNames(), dialogs);
        QCOMPARE(sent("/check-aadhar").size(), std::size_t(identityChecked ? 1 : 0));
        QVERIFY(!home().isLoading());
    }

    void identityFailedOnlyWithStatus200()
    {
        m_service->reply("/check-aadhar", 403, R"({"status":"failed"})");
        QVERIFY(waitFor(home().checkAadhaarVerification()));
        QVERIFY(m_navigator.dialogs.empty());
        QVERIFY(!home().verificationMessage());
    }

    void updateCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("priority");
        QTest::newRow("error, urgent")
            << 200
            << QByteArray("{\"status\":\"error\",\"update\":[{\"text_msg\":\"Please update\",\"priority\":\"Urgent\",\"app_url\":\"https://vantrel.example/get\"}]}")
            << true << "Urgent";
        QTest::newRow("error, normal")
            << 200
            << QByteArray("{\"status\":\"error\",\"update\":[{\"text_msg\":\"Please update\",\"priority\":\"Normal\",\"app_url\":\"https://vantrel.example/get\"}]}")
            << true << "Normal";
        QTest::newRow("error, no priority")
            << 200 << QByteArray("{\"status\":\"error\",\"update\":[{\"text_msg\":\"Please update\",\"app_url\":\"https://vantrel.example/get\"}]}")
            << true << "";
        QTest::newRow("error without update") << 200 << QByteArray(R"({"status":"error"})") << false << "";
        QTest::newRow("error, update empty") << 200 << QByteArray(R"({"status":"error","update":[]})") << false << "";
        QTest::newRow("error, update null element") << 200 << QByteArray(R"({"status":"error","update":[null]})") << false << "";
        QTest::newRow("error, update not a list") << 200 << QByteArray(R"({"status":"error","update":"soon"})") << false << "";
        QTest::newRow("up to date") << 200 << QByteArray(R"({"status":"success"})") << false << "";
        QTest::newRow("error with status 500")
            << 500 << QByteArray("{\"status\":\"error\",\"update\":[{\"text_msg\":\"x\",\"app_url\":\"https://v.example\"}]}") << false << "";
        QTest::newRow("a list") << 200 << QByteArray(R"([1,2])") << false << "";
    }
    void updateCheck()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, dialog);
        QFETCH(QString, priority);
        m_service->reply("/app-update", status, body.toStdString());
        const QFuture<void> check = home().updateDetails();
        QVERIFY(home().isLoading());
        QVERIFY(waitFor(check));
        QVERIFY(!home().isLoading());
        const auto request = sent("/app-update").at(0);
        QCOMPARE(names(request), (QStringList{"device_type", "version", "build_number", "student_id"}));
        QCOMPARE(field(request, "version"), QStringLiteral("2.0.7"));
        QCOMPARE(field(request, "build_number"), QStringLiteral("15"));
        QCOMPARE(m_navigator.dialogs.size(), std::size_t(dialog ? 1 : 0));
        if (dialog) {
            const Opened& opened = m_navigator.dialogs.front();
            QCOMPARE(opened.name, QStringLiteral("NewUpdateDialog"));
            QCOMPARE(opened.arguments.value("text_msg").toString(), QStringLiteral("Please update"));
            QCOMPARE(opened.arguments.value("priority").toString(), priority);
            QCOMPARE(opened.arguments.value("app_url").toString(), QStringLiteral("https://vantrel.example/get"));
            home().updateDialogClosed();
        }
    }

    // The shell and the first dashboard both check: one "New Update", not two.
    void oneUpdateDialogAtATime()
    {
        const QFuture<void> shell = home().updateDetails();
        const QFuture<void> dashboard = home().updateDetails();
        QVERIFY(waitFor(shell) && waitFor(dashboard));
        QCOMPARE(m_navigator.dialogNames(), QStringList{"NewUpdateDialog"});
        home().updateDialogClosed();
        QVERIFY(waitFor(home().updateDetails()));
        QCOMPARE(m_navigator.dialogNames(), (QStringList{"NewUpdateDialog", "NewUpdateDialog"}));
        home().updateDialogClosed();
    }

    void activityRecord()
    {
        // The activity log goes to the second holder of the API address.
        Constant::baseUrl = QStringLiteral("http://127.0.0.1:9/api");
        QVERIFY(waitFor(home().recordActivityDetails(42, QStringLiteral("notes"))));
        Constant::baseUrl = Constant::baseUrl2;
        const auto requests = sent("/record-activity");
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(names(requests[0]), (QStringList{"type", "resource_id", "student_id"}));
        QCOMPARE(field(requests[0], "type"), QStringLiteral("notes"));
        QCOMPARE(field(requests[0], "resource_id"), QStringLiteral("42"));
        QCOMPARE(field(requests[0], "student_id"), QStringLiteral("101"));
        QVERIFY(m_navigator.pages.empty() && m_messenger.messages.isEmpty());
    }

    void todaysReadingSheet_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opens");
        const QByteArray sheet = R"([{"id":12,"title":"Daily RC 14","resources":"rc/daily.pdf"},{"id":13}])";
        QTest::newRow("desktop") << "Windows" << sheet << "rc/daily.pdf" << true;
        QTest::newRow("mobile") << "Android" << sheet << "rc/daily.pdf" << true;
        QTest::newRow("no sheet today") << "Windows" << QByteArray("[]") << "" << false;
        QTest::newRow("first element null") << "Windows" << QByteArray("[null]") << "" << false;
        QTest::newRow("first element without file") << "Android" << QByteArray(R"([{"id":12,"title":"x"}])") << "" << false;
        QTest::newRow("file not a text") << "Windows" << QByteArray(R"([{"id":12,"resources":7}])") << "" << false;
        QTest::newRow("not json") << "Windows" << QByteArray("<html>") << "" << false;
    }
    void todaysReadingSheet()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, body);
        QFETCH(QString, file);
        QFETCH(bool, opens);
        Constant::platformName = platform;
        Constant::screenWidth = platform == "Windows" ? 1280 : 400;
        auto& menu = state<MenueProveder>();
        menu.currentScreen = QStringLiteral("Home");
        m_service->reply("/todays_rc", 200, body.toStdString());
        const QFuture<void> load = home().loadTodayRcData();
        QVERIFY(home().rcLoading());
        QVERIFY(waitFor(load));
        QVERIFY(!home().rcLoading());
        QCOMPARE(names(sent("/todays_rc").at(0)), QStringList{"student_id"});
        QCOMPARE(home().rcFile(), file);
        QTRY_COMPARE(sent("/record-activity").size(), std::size_t(opens ? 1 : 0));
        if (!opens) {
            QCOMPARE(menu.currentScreen, QStringLiteral("Home"));
            QVERIFY(m_navigator.pages.empty());
            return;
        }
        QCOMPARE(home().rcTitle(), QStringLiteral("Daily RC 14"));
        const auto activity = sent("/record-activity").at(0);
        QCOMPARE(field(activity, "type"), QStringLiteral("Daily RC"));
        QCOMPARE(field(activity, "resource_id"), QStringLiteral("12"));
        if (platform == "Windows") {
            QCOMPARE(menu.currentScreen, QStringLiteral("TodayRcDataPage"));
            QVERIFY(m_navigator.pages.empty());
        } else {
            QCOMPARE(m_navigator.pageNames(), QStringList{"PDFViewPage"});
            QCOMPARE(m_navigator.pages[0].arguments.value("url").toString(),
                     m_service->mediaBase() + QStringLiteral("/rc/daily.pdf"));
            QCOMPARE(m_navigator.pages[0].arguments.value("title").toString(), QStringLiteral("Daily RC 14"));
        }
    }

    void statesAndCities()
    {
        home().setSelectedState(QStringLiteral("Delhi"));
        QVERIFY(waitFor(home().getState()));
        QVERIFY(sent("/get-states").at(0).fields.empty());
        QCOMPARE(home().states().size(), std::size_t(5));
        QCOMPARE(*home().states()[1].name, QStringLiteral("Karnataka"));
        QVERIFY(!home().selectedState());

        home().setSelectedCity(QStringLiteral("Pune"));
        QVERIFY(waitFor(home().getCity(QStringLiteral("Karnataka"))));
        QCOMPARE(field(sent("/get-cities").at(0), "state"), QStringLiteral("Karnataka"));
        QCOMPARE(home().cities().size(), std::size_t(3));
        QVERIFY(!home().selectedCity());
        QVERIFY(!home().citiesLoading());

        m_service->reply("/get-states", 500, R"({"data":[{"id":1,"name":"Delhi"}]})");
        QVERIFY(waitFor(home().getState()));
        QVERIFY(home().states().empty());
        QVERIFY(home().cities().empty());
    }

    // Choosing another state while the cities of the first are on their way.
    void citiesOfTheLatestStateOnly()
    {
        m_service->reply("/get-cities", 200, R"({"data":[{"id":201,"city":"Bengaluru","state_id":2}]})", 600);
        const QFuture<void> first = home().getCity(QStringLiteral("Karnataka"));
        QTRY_COMPARE(sent("/get-cities").size(), std::size_t(1));
        m_service->clearScripts();
        const QFuture<void> second = home().getCity(QStringLiteral("Delhi"));
        QVERIFY(waitFor(second));
        QVERIFY(!home().citiesLoading());
        QVERIFY(waitFor(first));
        QCOMPARE(home().cities().size(), std::size_t(2));
        QCOMPARE(*home().cities()[0].city, QStringLiteral("New Delhi"));
    }

    void addressSave_data()
    {
        QTest::addColumn<QVariant>("city");
        QTest::addColumn<QVariant>("state");
        QTest::newRow("chosen") << QVariant("Mysuru") << QVariant("Karnataka");
        QTest::newRow("absent") << QVariant() << QVariant();
    }
    void addressSave()
    {
        QFETCH(QVariant, city);
        QFETCH(QVariant, state);
        const auto optional = [](const QVariant& v) {
            return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
        };
        const QFuture<bool> save = home().updateStudentAddress(nullptr, "12 MG Road", "Near the park",
                                                               optional(city), optional(state), "570001");
        QVERIFY(home().addressSaving());
        QVERIFY(waitFor(save));
        QVERIFY(save.result());
        QVERIFY(!home().addressSaving());
        const auto request = sent("/update-student-address/").at(0);
        QCOMPARE(names(request), (QStringList{"student_id", "address", "landmark", "city", "state", "pincode"}));
        QCOMPARE(field(request, "city"), city.isValid() ? city.toString() : QStringLiteral("null"));
        QCOMPARE(field(request, "state"), state.isValid() ? state.toString() : QStringLiteral("null"));
        QCOMPARE(m_messenger.messages, QStringList{"Address saved successfully"});
    }

    void educationalSave_data()
    {
        QTest::addColumn<QString>("professional");
        QTest::addColumn<bool>("extra");
        QTest::addColumn<QStringList>("tail");
        const QStringList base{"student_id", "tenth_board", "tenth_year", "tenth_score_type", "tenth_score_value",
                               "twelfth_board", "twelfth_stream", "twelfth_year", "twelfth_score_type",
                               "twelfth_score_value", "graduation_degree", "graduation_university",
                               "graduation_college", "graduation_year", "graduation_score_type",
                               "graduation_score_value", "professional_degree", "extra_curricular"};
        QTest::newRow("no professional degree, no activities") << "No" << false << base;
        QTest::newRow("empty professional degree") << "" << false << base;
        QTest::newRow("MBA") << "MBA" << false << base + QStringList{"pursuing_professional_degree"};
        QTest::newRow("MBA and activities")
            << "MBA" << true << base + QStringList{"pursuing_professional_degree", "extra_curricular_details"};
        QTest::newRow("activities only") << "No" << true << base + QStringList{"extra_curricular_details"};
    }
    void educationalSave()
    {
        QFETCH(QString, professional);
        QFETCH(bool, extra);
        QFETCH(QStringList, tail);
        HomeScreenProvider::EducationalBackground b;
        b.tenthBoard = "CBSE";
        b.tenthYear = "2015";
        b.tenthScore = "91";
        b.twelfthBoard = "CBSE";
        b.twelfthStream = "Science";
        b.twelfthYear = "2017";
        b.twelfthScore = "88";
        b.graduationDegree = "B.Com";
        b.graduationUniversity = "Pune University";
        b.graduationCollege = "BMCC";
        b.graduationYear = "2020";
        b.graduationScore = "74";
        b.professionalDegree = professional;
        b.pursuingProfessionalDegree = "Yes";
        b.extraCurricular = extra;
        b.extraCurricularDetails = "Debate";
        const QFuture<bool> save = home().updateStudentEducational(nullptr, b);
        QVERIFY(home().educationSaving());
        QVERIFY(waitFor(save));
        QVERIFY(save.result());
        const auto request = sent("/update-educational-background/").at(0);
        QCOMPARE(names(request), tail);
        for (const char* type : {"tenth_score_type", "twelfth_score_type", "graduation_score_type"})
            QCOMPARE(field(request, type), QStringLiteral("percentage"));
        QCOMPARE(field(request, "extra_curricular"), extra ? QStringLiteral("true") : QStringLiteral("false"));
        QCOMPARE(field(request, "graduation_score_value"), QStringLiteral("74"));
        QVERIFY(!home().educationSaving());
    }

    void goalsSave()
    {
        const QFuture<bool> save = home().updateStudentGoals(nullptr, "CAT, XAT", "CAT", "CAT: 120", "CAT: 97.5");
        QVERIFY(waitFor(save));
        QVERIFY(save.result());
        const auto request = sent("/save-exam-goals/").at(0);
        QCOMPARE(names(request), (QStringList{"student_id", "targeted_exams", "taken_exams", "exam_scores",
                                              "exam_percentiles"}));
        QCOMPARE(field(request, "exam_percentiles"), QStringLiteral("CAT: 97.5"));
    }

    // A save counts only with status 200 and "success" true; otherwise nothing is shown.
    void saveOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("saved");
        QTest::newRow("success") << 200 << QByteArray(R"({"success":true,"message":"Saved"})") << true;
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false,"message":"No"})") << false;
        QTest::newRow("success missing") << 200 << QByteArray(R"({"message":"No"})") << false;
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","message":"No"})") << false;
        QTest::newRow("status 500") << 500 << QByteArray(R"({"success":true,"message":"Saved"})") << false;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << false;
    }
    void saveOutcome()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, saved);
        m_service->reply("/save-exam-goals/", status, body.toStdString());
        const QFuture<bool> save = home().updateStudentGoals(nullptr, "CAT", "", "", "");
        QVERIFY(home().goalsSaving());
        QVERIFY(waitFor(save));
        QCOMPARE(save.result(), saved);
        QVERIFY(!home().goalsSaving());
        QCOMPARE(m_messenger.messages, saved ? QStringList{"Saved"} : QStringList{});
    }

    void saveOnLostConnection()
    {
        m_service->drop("/update-student-address/");
        const QFuture<bool> save = home().updateStudentAddress(nullptr, "a", "b", std::nullopt, std::nullopt, "1");
        QVERIFY(waitFor(save));
        QVERIFY(!save.result());
        QVERIFY(!home().addressSaving());
    }

    void profileDetailsSave()
    {
        PreferencesStore::instance().setBool(SignInRecord::kLoginUser, true);
        const QFuture<void> save =
            home().updateProfileDetails(nullptr, "Asha", "Iyer", "asha.iyer@vantrel.example", "9000000003", "");
        QVERIFY(home().profileSaving());
        QVERIFY(waitFor(save));
        QVERIFY(!home().profileSaving());
        const auto request = sent("/save-details").at(0);
        QCOMPARE(names(request), (QStringList{"student_id", "first_name", "last_name", "whatsapp", "email", "mobile"}));
        QCOMPARE(field(request, "whatsapp"), QString());
        QCOMPARE(PreferencesStore::instance().getString(SignInRecord::kLastName).value_or(QString()), QStringLiteral("Iyer"));
        QCOMPARE(Constant::lastName, QStringLiteral("Iyer"));
        QCOMPARE(Constant::userEmail, QStringLiteral("asha.iyer@vantrel.example"));
        QCOMPARE(m_messenger.messages, QStringList{"Profile updated successfully"});

        m_messenger.messages.clear();
        m_service->reply("/save-details", 200, R"({"success":false,"message":"E-mail taken"})");
        QVERIFY(waitFor(home().updateProfileDetails(nullptr, "Bea", "X", "b@x.example", "1", "")));
        QCOMPARE(Constant::firstName, QStringLiteral("Asha"));
        QVERIFY(m_messenger.messages.isEmpty());
    }

    void stepControls()
    {
        QCOMPARE(home().currentStep(), 1);
        home().nextStep();
        home().nextStep();
        QCOMPARE(home().currentStep(), 3);
        home().setSelectedOption(QStringLiteral("Voter ID"));
        QCOMPARE(*home().selectedOption(), QStringLiteral("Voter ID"));
        QCOMPARE(HomeScreenProvider::verificationOptions().size(), 3);
        QCOMPARE(HomeScreenProvider::verificationOptions()[2].second, QStringLiteral("Driving License"));
    }

    void accountDeletion_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("signInPage");
        QTest::newRow("desktop") << "Windows" << "NewLoginScreen";
        QTest::newRow("mobile") << "Android" << "LoginScreen";
    }
    void accountDeletion()
    {
        QFETCH(QString, platform);
        QFETCH(QString, signInPage);
        Constant::platformName = platform;
        Constant::screenWidth = 400;
        signIn();
        // The stand-in service forgets a deleted student for good; each row deletes afresh.
        m_service->reply("/delete-account", 200, R"({"success":true,"message":"Your account has been deleted"})");
        const QFuture<void> deletion = home().deleteAccountDetails();
        QVERIFY(home().isLoading());
        QVERIFY(waitFor(deletion));
        QVERIFY(!home().isLoading());
        QCOMPARE(names(sent("/delete-account").at(0)), QStringList{"student_id"});
        QCOMPARE(m_messenger.messages, QStringList{"Your account has been deleted"});
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kEmail));
        QVERIFY(secret(SignInRecord::kPasswordSecret).isEmpty());
        QVERIFY(secret(SignInRecord::kApiTokenSecret).isEmpty());
        QCOMPARE(m_navigator.pageNames(), QStringList{signInPage});
        QVERIFY(!Constant::studentId);
        QCOMPARE(home().firstNameController().text(), QString());
        QCOMPARE(Constant::examCategoryId, 1);
    }

    void accountDeletionRefused_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("refused") << 200 << QStringList{"Pending orders"};
        QTest::newRow("status 500") << 500 << QStringList{};
    }
    void accountDeletionRefused()
    {
        QFETCH(int, status);
        signIn();
        m_service->reply("/delete-account", status, R"({"success":false,"message":"Pending orders"})");
        QVERIFY(waitFor(home().deleteAccountDetails()));
        QTEST(m_messenger.messages, "messages");
        QVERIFY(PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        QCOMPARE(secret(SignInRecord::kPasswordSecret), QStringLiteral("demo1234"));
        QVERIFY(m_navigator.pages.empty());
        QVERIFY(Constant::studentId == std::optional<int>(101));
        QVERIFY(!home().isLoading());
    }

    // The next student on this machine sees nothing of the last one.
    void signOutForgetsTheStudent_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("signInPage");
        QTest::newRow("desktop logout") << "Windows" << int(SignOut::Reason::Logout) << 1 << "NewLoginScreen";
        QTest::newRow("desktop blocked") << "Windows" << int(SignOut::Reason::BlockedAccount) << 1 << "NewLoginScreen";
        QTest::newRow("mobile logout") << "Android" << int(SignOut::Reason::Logout) << 0 << "LoginScreen";
        QTest::newRow("mobile blocked") << "Android" << int(SignOut::Reason::BlockedAccount) << 0 << "LoginScreen";
    }
    void signOutForgetsTheStudent()
    {
        QFETCH(QString, platform);
        QFETCH(int, reason);
        QFETCH(int, category);
        QFETCH(QString, signInPage);
        Constant::platformName = platform;
        Constant::screenWidth = 400;
        signIn();
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        QVERIFY(waitFor(home().loadNotificationsList()));
        QVERIFY(waitFor(home().getState()));
        home().getUserDetailsData();
        home().setSelectedState(QStringLiteral("Karnataka"));
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        home().aadhaarNumberController().setText(QStringLiteral("123412341234"));
        home().otpController().setText(QStringLiteral("4321"));
        home().nextStep();
        QCOMPARE(home().firstNameController().text(), QStringLiteral("Asha"));
        state<MenueProveder>().testType = QStringLiteral("all_test_screen");

        // A home reply still on its way when the student leaves.
        m_service->reply("/index-new", 200, R"({"purchase":[{"id":9}],"today":"late"})", 500);
        const QFuture<void> late = home().loadHomeScreenDetails();
        QTRY_COMPARE(sent("/index-new").size(), std::size_t(2));

        QVERIFY(waitFor(SignOut::signOut(SignOut::Reason(reason))));
        QCOMPARE(m_navigator.pageNames(), QStringList{signInPage});
        QCOMPARE(Constant::examCategoryId, category);
        const bool accountLogoutOnDesktop = platform == "Windows" && reason == int(SignOut::Reason::Logout);
        QCOMPARE(state<MenueProveder>().testType.isEmpty(), accountLogoutOnDesktop);
        QVERIFY(!PreferencesStore::instance().contains(SignInRecord::kLoginUser));
        QVERIFY(secret(SignInRecord::kPasswordSecret).isEmpty());
        QVERIFY(secret(SignInRecord::kApiTokenSecret).isEmpty());
        QVERIFY(!Constant::studentId);
        QVERIFY(!Constant::examId);
        for (const QString& value : {Constant::apiToken, Constant::firstName, Constant::lastName, Constant::userEmail,
                                     Constant::mobile, Constant::examName})
            QVERIFY2(value.isEmpty(), qPrintable(value));
        QVERIFY(!home().home().purchase && !home().home().notifications);
        QVERIFY(home().notifications().empty());
        QVERIFY(home().states().empty());
        QVERIFY(!home().selectedState() && !home().selectedOption());
        QCOMPARE(home().currentStep(), 1);
        for (TextFieldValue* value : {&home().firstNameController(), &home().lastNameController(),
                                      &home().emailController(), &home().mobileController(),
                                      &home().whatsappController(), &home().aadhaarNumberController(),
                                      &home().otpController()})
            QVERIFY(value->text().isEmpty());

        QVERIFY(waitFor(late));
        QVERIFY2(!home().home().today, "a reply for the student who left was kept");
        QVERIFY(!home().isLoading());
    }

private:
    void signIn()
    {
        auto& store = PreferencesStore::instance();
        store.setBool(SignInRecord::kLoginUser, true);
        store.setInt(SignInRecord::kCustomersId, 101);
        store.setString(SignInRecord::kUserName, QStringLiteral("Asha"));
        store.setString(SignInRecord::kLastName, QStringLiteral("Verma"));
        store.setString(SignInRecord::kUserEmail, QStringLiteral("asha@vantrel.example"));
        store.setString(SignInRecord::kEmail, QStringLiteral("asha@vantrel.example"));
        store.setString(SignInRecord::kExamName, QStringLiteral("CAT"));
        store.setInt(SignInRecord::kExamId, 3);
        auto& credentials = CredentialStore::instance();
        QVERIFY(waitFor(credentials.write(SignInRecord::kPasswordSecret, QStringLiteral("demo1234"))));
        QVERIFY(waitFor(credentials.write(SignInRecord::kApiTokenSecret, QStringLiteral("demo-token-101"))));
        Constant::studentId = 101;
        Constant::firstName = QStringLiteral("Asha");
        Constant::lastName = QStringLiteral("Verma");
        Constant::userEmail = QStringLiteral("asha@vantrel.example");
        Constant::mobile = QStringLiteral("9876543210");
        Constant::examName = QStringLiteral("CAT");
        Constant::examId = 3;
    }

    QString secret(const QString& key)
    {
        QFuture<QString> read = CredentialStore::instance().read(key);
        waitFor(read);
        return read.result();
    }

    QTemporaryDir m_data;
    std::unique_ptr<FakeService> m_service;
    RecordingNavigator m_navigator;
    RecordingMessenger m_messenger;
};

QTEST_GUILESS_MAIN(HomeProviderTest)
#include "tst_home_provider.moc"
