/*
 * Drives the home provider through its loads and checks its requests and the state it leaves. A
 * test sets a reply for a path on m_service, starts a load through home(), waits for the returned
 * future, then reads sent() for the request and home().data(), m_navigator and m_messenger for the
 * result. Replies that are not set in the test come from the fixture's set-up. Some tests keep a
 * reply back with hold and openGate to fix the order in which two operations end. Constant and
 * PreferencesStore are shared by the whole process, so the tests write the values they depend on
 * before the call under test.
 */
#include "Api/HttpExchange.h"
#include "HomeFixture.h"
#include "Provider/MenueProveder.h"

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot of the same name without the suffix runs once for each row of it.
class HomeProviderTest : public HomeFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test.
    void initTestCase() { setUpOnce(); }
    // This runs before each test and before each row of a table, so a reply set for one row has to
    // be set again for the next.
    void init() { setUpEach(); }

    // No reply is set here, so the values expected below belong to the fixture's own home reply.
    void homeDataRequestAndReply()
    {
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        // The request is looked up after the load has ended, so a second, unwanted request made
        // during the load would show in the count.
        const auto requests = sent("/index-new");
        // A failed QCOMPARE leaves the function at once, so requests[0] below is not read from an
        // empty list.
        QCOMPARE(requests.size(), std::size_t(1));
        // The names are compared as a list, so their order counts as well as their presence. The
        // extra brackets keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(fieldNames(requests[0]),
                 (QStringList{"exam_category_id", "student_id", "device_type", "device_ip", "device_token",
                              "api_token", "device_id", "device_name"}));
        QCOMPARE(fieldValue(requests[0], "exam_category_id"), QStringLiteral("1"));
        QCOMPARE(fieldValue(requests[0], "student_id"), QStringLiteral("101"));
        QCOMPARE(fieldValue(requests[0], "device_type"), QStringLiteral("Windows"));
        // The name check above already shows that the field is there, so this pins it as sent with
        // an empty text and not left out.
        QCOMPARE(fieldValue(requests[0], "device_token"), QString());
        QCOMPARE(fieldValue(requests[0], "device_name"), QStringLiteral("Lab PC"));
        // The count is 6 once the home data holds a purchase and 2 without one, so 6 shows that
        // the purchases of the reply were read.
        QCOMPARE(home().data().home().drillTestCount(), 6);
        QVERIFY(home().data().home().notifications.has_value());
        QVERIFY(!home().isLoading());
    }

    // All three rows carry status 200, so it is the body alone that makes the reply unusable.
    void homeDataOfWrongShapeKeepsThePrevious_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The outer shape is right here and just one id has the wrong kind, yet the whole reply
        // has to be refused.
        QTest::newRow("id as text") << 200 << QByteArray(R"({"purchase":[{"id":"7"}]})");
        QTest::newRow("a list") << 200 << QByteArray("[]");
        QTest::newRow("not json") << 200 << QByteArray("<html>busy</html>");
    }
    void homeDataOfWrongShapeKeepsThePrevious()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // The first load puts known data in place with a count of 6. Without it, keeping the
        // previous data could not be told from having none.
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        QCOMPARE(home().data().home().drillTestCount(), 6);
        // This replaces the answer for the path, so the second load gets the unusable body.
        m_service->reply("/index-new", status, body.toStdString());
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        // Home data that had been cleared, or read in part without its purchases, would give 2
        // here.
        QCOMPARE(home().data().home().drillTestCount(), 6);
        // A refused reply has to lower the loading flag just as a good one does, or the home
        // screen would stay busy.
        QVERIFY(!home().isLoading());
    }

    void homeDataIsReadWhateverTheStatus()
    {
        // The body is well formed and the status is 500. The home load goes by the body, unlike
        // the blocked, identity and update checks further down, which also need status 200.
        m_service->reply("/index-new", 500, R"({"success":true,"access":1,"purchase":[]})");
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        // An empty list is present while a missing one is not, so this proves the reply was read.
        // The count of 2 alone would not, since it is also the count when there are no purchases
        // at all.
        QVERIFY(home().data().home().purchase.has_value());
        QCOMPARE(home().data().home().drillTestCount(), 2);
    }

    // A home reply of thousands of rows, read off the UI thread, is held to
    // the same contract as a short one: read whole, or refused whole with the
    // previous home data kept.
    void longHomeDataIsReadWholeOrRefused_data()
    {
        // The fault names the one change made to an otherwise good reply, and an empty fault
        // leaves it whole. The second column says whether that reply is still accepted.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("loads");
        QTest::newRow("every row whole") << QString() << true;
        // Home counts the purchases and the notifications: a row counts without its id or message.
        QTest::newRow("last purchase without id") << QStringLiteral("purchase") << true;
        // A null field counts as an absent one and not as a wrong kind, so the row is kept.
        QTest::newRow("last notification message null") << QStringLiteral("notification") << true;
        QTest::newRow("last purchase not a record") << QStringLiteral("purchase number") << false;
        QTest::newRow("last notification not a record") << QStringLiteral("notification text") << false;
        QTest::newRow("purchase made an object") << QStringLiteral("object") << false;
    }
    void longHomeDataIsReadWholeOrRefused()
    {
        QFETCH(QString, fault);
        QFETCH(bool, loads);
        // This short reply sets a baseline that differs from the long one in both things checked
        // later: its count is 2 and it has no notifications, where the long reply gives 6 and has
        // them.
        m_service->reply("/index-new", 200, R"({"success":true,"access":1,"purchase":[]})");
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        QCOMPARE(home().data().home().drillTestCount(), 2);

        // Three lists of 3000 rows make the body long enough to pass the size checked below.
        const int count = 3000;
        nlohmann::json purchases = nlohmann::json::array();
        nlohmann::json notifications = nlohmann::json::array();
        nlohmann::json blogs = nlohmann::json::array();
        for (int i = 1; i <= count; ++i) {
            purchases.push_back({{"id", i}, {"course_id", 7}});
            notifications.push_back({{"id", i}, {"message", "Full mock " + std::to_string(i) + " is live."}});
            blogs.push_back({{"id", i}, {"blog_title", "Blog " + std::to_string(i)}});
        }
        // The faults for single rows are put in the last one, so a reader that judged a list by
        // its first rows would miss them.
        if (fault == QLatin1String("purchase"))
            purchases.back().erase("id");
        if (fault == QLatin1String("notification"))
            notifications.back()["message"] = nullptr;
        // The element itself becomes a number here. A record may lack fields, but a list element
        // that is not an object spoils the whole reply.
        if (fault == QLatin1String("purchase number"))
            purchases.back() = 7;
        // The same fault in the other list, this time with a text in place of the record.
        if (fault == QLatin1String("notification text"))
            notifications.back() = "Full mock is live.";
        nlohmann::json reply = {{"success", true},
                                {"access", 1},
                                {"blogs", blogs},
                                {"purchase", purchases},
                                {"notifications", notifications}};
        // The list is swapped for an empty object while the other lists stay good, so a reader
        // that took them one by one and skipped the bad one would be caught.
        if (fault == QLatin1String("object"))
            reply["purchase"] = nlohmann::json::object();
        const std::string body = reply.dump();
        // This guards the test itself: if the limit were raised above the size of this body, the
        // test would fail here and not quietly run on a short reply.
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        m_service->reply("/index-new", 200, body);
        QVERIFY(waitFor(home().loadHomeScreenDetails()));
        QVERIFY(!home().isLoading());
        // The failure flag has to follow the last load. A refused reply raises it even though
        // usable older data is still held.
        QCOMPARE(home().data().homeFailed(), !loads);
        const auto& loaded = home().data().home();
        // A refused reply leaves the baseline in place, so the count stays 2 and the notifications
        // stay absent. An accepted one gives 6 with the notifications present.
        QCOMPARE(loaded.drillTestCount(), loads ? 6 : 2);
        QCOMPARE(loaded.notifications.has_value(), loads);
        // The lists are opened only when the load succeeded, because after a refusal the
        // notifications are an empty optional.
        if (loads) {
            QCOMPARE(int(loaded.notifications->size()), count);
            // In the row whose last purchase has no id the size is still 3000, so the incomplete
            // record was kept and not dropped.
            QCOMPARE(int(loaded.purchase->size()), count);
        }
    }

    // The first load uses the fixture's reply of three entries, and the second one an empty list.
    void notificationsLoad()
    {
        QVERIFY(waitFor(home().loadNotificationsList()));
        const auto requests = sent("/notifications");
        QCOMPARE(requests.size(), std::size_t(1));
        // The page number is the one field sent, so this request does not carry the student's id
        // as the home request does.
        QCOMPARE(fieldNames(requests[0]), QStringList{"page"});
        QCOMPARE(fieldValue(requests[0], "page"), QStringLiteral("1"));
        // The size is checked before front() is used, since front() on an empty list is undefined.
        QCOMPARE(home().data().notifications().size(), std::size_t(3));
        QCOMPARE(*home().data().notifications().front().message,
                 QStringLiteral("Full mock 12 is live. Take it before Sunday."));

        // An empty list is a good answer and has to replace the three entries already held. A load
        // that added to the list would leave three.
        m_service->reply("/notifications", 200, "[]");
        QVERIFY(waitFor(home().loadNotificationsList()));
        QVERIFY(home().data().notifications().empty());
        QVERIFY(!home().isLoading());
        QVERIFY(!home().data().notificationsLoading());
    }

    // Two overlapping loads: the list holds the entries once, never twice.
    void overlappingNotificationLoadsNeverDuplicate()
    {
        // The reply named first is kept back until openGate is called with that name, so the load
        // started first is the one that ends last.
        m_service->hold("/notifications", "first", 200, R"([{"id":1,"message":"a"},{"id":2,"message":"b"}])");
        const QFuture<void> first = home().loadNotificationsList();
        // The first request has to reach the service before the answer for the path is changed
        // below. Otherwise it might be given the later reply, and the two loads would not overlap
        // as intended.
        QTRY_COMPARE(sent("/notifications").size(), std::size_t(1));
        m_service->reply("/notifications", 200, R"([{"id":1,"message":"a"},{"id":2,"message":"b"}])");
        const QFuture<void> second = home().loadNotificationsList();
        // The second load ends while the first is still waiting, so these two entries come from
        // the second reply.
        QVERIFY(waitFor(second));
        QCOMPARE(home().data().notifications().size(), std::size_t(2));
        // The late reply brings the same two entries again. A load that added its entries to those
        // present would end with four.
        m_service->openGate("first");
        QVERIFY(waitFor(first));
        QCOMPARE(home().data().notifications().size(), std::size_t(2));
        QVERIFY(!home().isLoading());
    }

    // While the list is loading it is never shown as empty: the busy flags hold
    // until that load ends, even when another operation ends first.
    void emptyListIsNotFinalWhileLoading()
    {
        // With the reply kept back, the state during the load can be looked at for as long as the
        // test needs.
        m_service->hold("/notifications", "load", 200, R"([{"id":1,"message":"a"}])");
        const QFuture<void> load = home().loadNotificationsList();
        // The list is empty at this point because nothing has come yet. The flag on the next line
        // is what tells this from a list that is really empty.
        QVERIFY(home().data().notifications().empty());
        QVERIFY(home().data().notificationsLoading());
        // This is a second operation that starts and ends inside the load. If its end simply
        // cleared a shared flag, the two checks that follow would fail.
        QVERIFY(waitFor(home().blockStudent()));
        QVERIFY(home().isLoading());
        QVERIFY(home().data().notificationsLoading());
        // Both flags fall once the load itself ends, and the entry of the kept reply is then in
        // the list.
        m_service->openGate("load");
        QVERIFY(waitFor(load));
        QVERIFY(!home().isLoading());
        QVERIFY(!home().data().notificationsLoading());
        QCOMPARE(home().data().notifications().size(), std::size_t(1));
    }

    void notificationFailureEndsTheLoad_data()
    {
        // The rows are an object where a list is due, a list with one bad element, and text that
        // is not JSON.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("object") << QByteArray(R"({"message":"none"})");
        // The first element is good and the second has its id as text. The list is refused as a
        // whole, so the good one must not appear either.
        QTest::newRow("element of wrong kind") << QByteArray(R"([{"id":1},{"id":"2"}])");
        QTest::newRow("not json") << QByteArray("oops");
    }
    void notificationFailureEndsTheLoad()
    {
        QFETCH(QByteArray, body);
        m_service->reply("/notifications", 200, body.toStdString());
        QVERIFY(waitFor(home().loadNotificationsList()));
        // The list is empty before the load and has to stay so. For the row with one bad element,
        // a size of 1 would mean that half a reply was accepted.
        QVERIFY(home().data().notifications().empty());
        QVERIFY(!home().isLoading());
        QVERIFY(!home().data().notificationsLoading());
    }

    // Follows the stored sign-in record into the profile's text fields, first without the sign-in
    // flag and then with it.
    void profileFieldsFromTheSignInRecord()
    {
        auto& store = PreferencesStore::instance();
        // A name is stored but the sign-in flag is not set, so the first call has something to
        // read and must still leave the field empty.
        store.setString(SignInRecord::kUserName, QStringLiteral("Asha"));
        home().getUserDetailsData();
        // Without "LoginUser" nothing is read.
        QCOMPARE(home().profile().firstNameController().text(), QString());

        store.setBool(SignInRecord::kLoginUser, true);
        store.setString(SignInRecord::kUserEmail, QStringLiteral("asha@vantrel.example"));
        store.setString(SignInRecord::kLastName, QStringLiteral("Verma"));
        store.setString(SignInRecord::kMobile, QStringLiteral("9876543210"));
        // No WhatsApp number is stored, so the text put in here has to be cleared by the call.
        // Leaving a field alone when its key is missing would show the value of an earlier user.
        home().profile().whatsappController().setText(QStringLiteral("old"));
        home().getUserDetailsData();
        QCOMPARE(home().profile().firstNameController().text(), QStringLiteral("Asha"));
        QCOMPARE(home().profile().lastNameController().text(), QStringLiteral("Verma"));
        QCOMPARE(home().profile().emailController().text(), QStringLiteral("asha@vantrel.example"));
        QCOMPARE(home().profile().mobileController().text(), QStringLiteral("9876543210"));
        QCOMPARE(home().profile().whatsappController().text(), QString());
        // The read also fills the shared constant and not just the field on the profile.
        QCOMPARE(Constant::lastName, QStringLiteral("Verma"));
    }

    // The other direction: values given by the caller go into the store and into the shared
    // constants, with a rule of its own for the WhatsApp number.
    void profileFieldsIntoTheSignInRecord()
    {
        auto& store = PreferencesStore::instance();
        // A number is stored beforehand so that the empty argument below has something it could
        // wrongly wipe out.
        store.setString(SignInRecord::kWhatsapp, QStringLiteral("9000000001"));
        home().addUserDeatilsData("Asha", "Rao", "asha.rao@vantrel.example", "9123456780", "");
        // A missing key turns into an empty text here, so a value that was not written fails the
        // comparison.
        QCOMPARE(store.getString(SignInRecord::kUserName).value_or(QString()), QStringLiteral("Asha"));
        QCOMPARE(store.getString(SignInRecord::kLastName).value_or(QString()), QStringLiteral("Rao"));
        QCOMPARE(store.getString(SignInRecord::kUserEmail).value_or(QString()),
                 QStringLiteral("asha.rao@vantrel.example"));
        QCOMPARE(store.getString(SignInRecord::kMobile).value_or(QString()), QStringLiteral("9123456780"));
        // An empty WhatsApp argument leaves the stored number as it was.
        QCOMPARE(store.getString(SignInRecord::kWhatsapp).value_or(QString()), QStringLiteral("9000000001"));
        QCOMPARE(Constant::lastName, QStringLiteral("Rao"));
        QCOMPARE(Constant::userEmail, QStringLiteral("asha.rao@vantrel.example"));
        // A number that is not empty does replace the stored one: 9000000001 becomes 9000000002.
        home().addUserDeatilsData("Asha", "Rao", "asha.rao@vantrel.example", "9123456780", "9000000002");
        QCOMPARE(store.getString(SignInRecord::kWhatsapp).value_or(QString()), QStringLiteral("9000000002"));
    }

    void blockedAndIdentityChecks_data()
    {
        // The columns hold the answer to the block check, the answer to the identity check, the
        // dialogs expected in the order they open, and whether the identity check is sent at all.
        QTest::addColumn<int>("blockStatus");
        QTest::addColumn<QByteArray>("blockBody");
        QTest::addColumn<QByteArray>("identityBody");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("identityChecked");
        // With status 200, an empty object or an empty list means that the student is blocked. The
        // identity check is then not sent.
        QTest::newRow("blocked: empty object")
            << 200 << QByteArray("{}") << QByteArray() << QStringList{"AccessBlockedDialog"} << false;
        QTest::newRow("blocked: empty list")
            << 200 << QByteArray("[]") << QByteArray() << QStringList{"AccessBlockedDialog"} << false;
        // A reply with content means not blocked, and the identity check follows. A verified
        // identity opens nothing.
        QTest::newRow("not blocked, verified") << 200 << QByteArray(R"({"status":"active"})")
                                               << QByteArray(R"({"status":"success"})") << QStringList{} << true;
        QTest::newRow("not blocked (list), identity failed")
            << 200 << QByteArray(R"([{"id":101}])") << QByteArray(R"({"status":"failed"})")
            << QStringList{"ProfileStepperPage"} << true;
        // An identity reply that says nothing about the status is not a failed one, so the stepper
        // page stays closed.
        QTest::newRow("identity without status")
            << 200 << QByteArray(R"({"status":"active"})") << QByteArray("{}") << QStringList{} << true;
        // The body is the one that means blocked, but with status 500 it proves nothing: no dialog
        // opens and the identity check is not sent either.
        QTest::newRow("empty reply with status 500")
            << 500 << QByteArray("{}") << QByteArray() << QStringList{} << false;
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
        // Rows without an identity body expect no such request, so the fixture's answer for that
        // path is left in place.
        if (!identityBody.isEmpty())
            m_service->reply("/check-aadhar", 200, identityBody.toStdString());
        QVERIFY(waitFor(home().blockStudent()));
        QCOMPARE(fieldNames(sent("/block-student").at(0)), QStringList{"student_id"});
        if (identityChecked) {
            // The identity request is a follow-up to the block reply, so the test polls for it and
            // does not assume that it has been sent when the future ends.
            QTRY_COMPARE(sent("/check-aadhar").size(), std::size_t(1));
            const auto check = sent("/check-aadhar").at(0);
            QCOMPARE(fieldNames(check), (QStringList{"student_id", "api_token"}));
            QCOMPARE(fieldValue(check, "api_token"), QStringLiteral("demo-token-101"));
        }
        // Every reply, the identity check's included, has come before what
        // opened is judged.
        QTRY_COMPARE(Api::HttpExchange::unfinishedCount(), 0);
        // For the rows that expect no dialog this comparison holds at once, so it is the wait for
        // the open exchanges above that gives it meaning.
        QTRY_COMPARE(m_navigator.dialogNames(), dialogs);
        // Counted again after things have settled, which catches an identity check sent late in a
        // row that expects none, and a second one in the others.
        QCOMPARE(sent("/check-aadhar").size(), std::size_t(identityChecked ? 1 : 0));
        QVERIFY(!home().isLoading());
    }

    // The identity check is called directly here, without the block check that leads to it above.
    void identityFailedOnlyWithStatus200()
    {
        // The body is the one that opens the stepper page with status 200. With 403 it has to open
        // nothing and leave no message behind.
        m_service->reply("/check-aadhar", 403, R"({"status":"failed"})");
        QVERIFY(waitFor(home().checks().checkAadhaarVerification()));
        QVERIFY(m_navigator.dialogs.empty());
        QVERIFY(!home().identity().verificationMessage());
    }

    void updateCheck_data()
    {
        // The last two columns say whether the dialog opens and which priority it is given. The
        // priority is not read in rows without a dialog.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("priority");
        QTest::newRow("error, urgent")
            << 200
            << QByteArray("{\"status\":\"error\",\"update\":[{\"text_msg\":\"Please "
                          "update\",\"priority\":\"Urgent\",\"app_url\":\"https://vantrel.example/get\"}]}")
            << true << "Urgent";
        QTest::newRow("error, normal")
            << 200
            << QByteArray("{\"status\":\"error\",\"update\":[{\"text_msg\":\"Please "
                          "update\",\"priority\":\"Normal\",\"app_url\":\"https://vantrel.example/get\"}]}")
            << true << "Normal";
        // The priority is optional: the dialog still opens, and its argument reads as an empty
        // text.
        QTest::newRow("error, no priority")
            << 200
            << QByteArray("{\"status\":\"error\",\"update\":[{\"text_msg\":\"Please "
                          "update\",\"app_url\":\"https://vantrel.example/get\"}]}")
            << true << "";
        // The status alone is not enough. Without a usable first entry in the update list there is
        // nothing to show, and this row and the three after it cover the ways it can be missing.
        QTest::newRow("error without update") << 200 << QByteArray(R"({"status":"error"})") << false << "";
        QTest::newRow("error, update empty")
            << 200 << QByteArray(R"({"status":"error","update":[]})") << false << "";
        QTest::newRow("error, update null element")
            << 200 << QByteArray(R"({"status":"error","update":[null]})") << false << "";
        QTest::newRow("error, update not a list")
            << 200 << QByteArray(R"({"status":"error","update":"soon"})") << false << "";
        QTest::newRow("up to date") << 200 << QByteArray(R"({"status":"success"})") << false << "";
        // This body would open the dialog with status 200, so the row shows that the HTTP status
        // decides as well.
        QTest::newRow("error with status 500")
            << 500
            << QByteArray(
                   "{\"status\":\"error\",\"update\":[{\"text_msg\":\"x\",\"app_url\":\"https://v.example\"}]}")
            << false << "";
        QTest::newRow("a list") << 200 << QByteArray(R"([1,2])") << false << "";
    }
    void updateCheck()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, dialog);
        QFETCH(QString, priority);
        m_service->reply("/app-update", status, body.toStdString());
        // The future is kept and not waited for at once, because the flags have to be seen while
        // the check is still running.
        const QFuture<void> check = home().updateDetails();
        // The check runs beside the home pages: it holds none of them.
        QVERIFY(home().checks().isChecking());
        QVERIFY(!home().isLoading());
        QVERIFY(waitFor(check));
        QVERIFY(!home().checks().isChecking());
        const auto request = sent("/app-update").at(0);
        QCOMPARE(fieldNames(request), (QStringList{"device_type", "version", "build_number", "student_id"}));
        QCOMPARE(fieldValue(request, "version"), QStringLiteral("2.0.7"));
        QCOMPARE(fieldValue(request, "build_number"), QStringLiteral("15"));
        // The number is checked before front() is used below, and it also rules out a second
        // dialog.
        QCOMPARE(m_navigator.dialogs.size(), std::size_t(dialog ? 1 : 0));
        if (dialog) {
            const Opened& opened = m_navigator.dialogs.front();
            QCOMPARE(opened.name, QStringLiteral("NewUpdateDialog"));
            QCOMPARE(opened.arguments.value("text_msg").toString(), QStringLiteral("Please update"));
            // For the row without a priority, the argument's text and the column are both empty.
            QCOMPARE(opened.arguments.value("priority").toString(), priority);
            QCOMPARE(opened.arguments.value("app_url").toString(), QStringLiteral("https://vantrel.example/get"));
            // The checks are told that the dialog has closed. Until then they hold back a further
            // one, as the next test shows.
            home().checks().updateDialogClosed();
        }
    }

    // The shell and the first dashboard both check: one "New Update", not two.
    void oneUpdateDialogAtATime()
    {
        // Both checks are started before either is waited for, so neither has a finished result of
        // the other to go by.
        const QFuture<void> shell = home().updateDetails();
        const QFuture<void> dashboard = home().updateDetails();
        QVERIFY(waitFor(shell) && waitFor(dashboard));
        QCOMPARE(m_navigator.dialogNames(), QStringList{"NewUpdateDialog"});
        home().checks().updateDialogClosed();
        // Once the dialog is reported closed, a later check may open it again. The recorded names
        // are a history, so the first one is still in the list and two are expected.
        QVERIFY(waitFor(home().updateDetails()));
        QCOMPARE(m_navigator.dialogNames(), (QStringList{"NewUpdateDialog", "NewUpdateDialog"}));
        home().checks().updateDialogClosed();
    }

    void activityRecord()
    {
        // The activity log goes to the second holder of the API address.
        Constant::baseUrl = QStringLiteral("http://127.0.0.1:9/api");
        // The first holder now points at a local port where the service of this test does not
        // listen. A request built from it would not show up in sent(), so finding one below proves
        // which holder was used.
        QVERIFY(waitFor(home().recordActivityDetails(42, QStringLiteral("notes"))));
        // The shared value is put back before the comparisons, since a failed one leaves the
        // function and later tests would run with the wrong address.
        Constant::baseUrl = Constant::baseUrl2;
        const auto requests = sent("/record-activity");
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(fieldNames(requests[0]), (QStringList{"type", "resource_id", "student_id"}));
        QCOMPARE(fieldValue(requests[0], "type"), QStringLiteral("notes"));
        QCOMPARE(fieldValue(requests[0], "resource_id"), QStringLiteral("42"));
        QCOMPARE(fieldValue(requests[0], "student_id"), QStringLiteral("101"));
        // Recording is a side matter for the user: it opens no page and shows no message.
        QVERIFY(m_navigator.pages.empty() && m_messenger.messages.isEmpty());
    }

    // A tap ends in the sheet or in words: no sheet today, or no usable reply.
    void todaysReadingSheet_data()
    {
        // An expected message and an expected file exclude each other: the rows that open the
        // sheet have no message, and the rest have no file.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // The first element is the one used. The second has no file, which must not matter as long
        // as the first is complete.
        const QByteArray sheet = R"([{"id":12,"title":"Daily RC 14","resources":"rc/daily.pdf"},{"id":13}])";
        const QString none = QStringLiteral("There is no reading sheet for today.");
        const QString failed = QStringLiteral("Today's reading sheet could not be loaded. Please try again.");
        QTest::newRow("desktop") << "Windows" << sheet << "rc/daily.pdf" << QString();
        QTest::newRow("mobile") << "Android" << sheet << "rc/daily.pdf" << QString();
        // An empty list is a proper answer and gets its own words, while the rows below it are
        // replies that cannot be used and ask the user to try again.
        QTest::newRow("no sheet today") << "Windows" << QByteArray("[]") << "" << none;
        QTest::newRow("first element null") << "Windows" << QByteArray("[null]") << "" << failed;
        QTest::newRow("first element without file")
            << "Android" << QByteArray(R"([{"id":12,"title":"x"}])") << "" << failed;
        QTest::newRow("file not a text")
            << "Windows" << QByteArray(R"([{"id":12,"resources":7}])") << "" << failed;
        QTest::newRow("not json") << "Windows" << QByteArray("<html>") << "" << failed;
        QTest::newRow("empty body") << "Android" << QByteArray() << "" << failed;
        QTest::newRow("an object") << "Windows" << QByteArray("{}") << "" << failed;
        QTest::newRow("null") << "Android" << QByteArray("null") << "" << failed;
    }
    void todaysReadingSheet()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, body);
        QFETCH(QString, file);
        QFETCH(QString, message);
        // The rows have no column of their own for this: a row without a message is one that opens
        // the sheet.
        const bool opens = message.isEmpty();
        m_messenger.messages.clear();
        Constant::platformName = platform;
        // The platform and the width are set together, 1280 for Windows and 400 for the phone, so
        // that both agree on the layout.
        Constant::screenWidth = platform == "Windows" ? 1280 : 400;
        auto& menu = state<MenueProveder>();
        // The menu starts on a known screen, so that a refused reply can be shown to have left it
        // alone.
        menu.updateScreen(QStringLiteral("Home"));
        m_service->reply("/todays_rc", 200, body.toStdString());
        const QFuture<void> load = home().loadTodayRcData();
        // The flag is up as soon as the call returns, before the reply is waited for.
        QVERIFY(home().data().rcLoading());
        QVERIFY(waitFor(load));
        QVERIFY(!home().data().rcLoading());
        QCOMPARE(fieldNames(sent("/todays_rc").at(0)), QStringList{"student_id"});
        QCOMPARE(home().data().rcFile(), file);
        // Opening the sheet is also recorded as an activity by a request of its own, so the test
        // polls for it. When nothing opens, none may be sent.
        QTRY_COMPARE(sent("/record-activity").size(), std::size_t(opens ? 1 : 0));
        QCOMPARE(m_messenger.messages, opens ? QStringList() : QStringList{message});
        // A refused reply stays on the current screen on both platforms, and the message checked
        // above is the one sign of it.
        if (!opens) {
            QCOMPARE(menu.currentScreen(), QStringLiteral("Home"));
            QVERIFY(m_navigator.pages.empty());
            return;
        }
        QCOMPARE(home().data().rcTitle(), QStringLiteral("Daily RC 14"));
        const auto activity = sent("/record-activity").at(0);
        // The record carries the id of the first element, 12, and not that of the second, 13.
        QCOMPARE(fieldValue(activity, "type"), QStringLiteral("Daily RC"));
        QCOMPARE(fieldValue(activity, "resource_id"), QStringLiteral("12"));
        // The same sheet is shown in two ways: on Windows the menu changes its current screen and
        // no page is opened, while on Android a page is opened with its arguments.
        if (platform == "Windows") {
            QCOMPARE(menu.currentScreen(), QStringLiteral("TodayRcDataPage"));
            QVERIFY(m_navigator.pages.empty());
        } else {
            QCOMPARE(m_navigator.pageNames(), QStringList{"PDFViewPage"});
            // The reply gives the file as a relative path, so the page gets the media address, a
            // slash and rc/daily.pdf joined together.
            QCOMPARE(m_navigator.pages[0].arguments.value("url").toString(),
                     m_service->mediaBase() + QStringLiteral("/rc/daily.pdf"));
            QCOMPARE(m_navigator.pages[0].arguments.value("title").toString(), QStringLiteral("Daily RC 14"));
        }
    }
};

// Supplies main() with a QCoreApplication, which gives the futures and replies an event loop
// without needing a display. The moc file is included below because a Q_OBJECT class declared in a
// .cpp file needs its generated code in the same file.
QTEST_GUILESS_MAIN(HomeProviderTest)
#include "tst_home_provider.moc"
