/*
 * Drives the course, order and cart providers through whole loads against a scripted local
 * service, then checks the request that was sent, the rows kept, the busy flag and the
 * notifications. A typical test sets the reply for a path first, starts the load, waits on its
 * future and only then reads the provider. The date, amount, address and picture tests call the
 * display helpers directly and need no reply. The service and the Constant values are shared by
 * the tests, so they are prepared again before each one.
 */
#include <QSignalSpy>
#include <QtTest>

#include <ctime>
#include <memory>

#include "Constant.h"
#include "FakeService.h"
#include "Model/OrderDisplay.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/GetCartProvider.h"
#include "Provider/OrderListProvider.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"

using json = nlohmann::ordered_json;
using OrderListModel::MyOrdersCoursesModel;

// The course loader, the order loads and how the order pages write an order's
// values, against the stand-in service on a machine at UTC+05:30.
class CoursesStateTest : public SignedInFixture
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once, before the first test. The zone is set ahead of the shared set-up
    // so that no local time is worked out in the machine's own zone first; the expected texts in
    // orderDates hold only at +05:30.
    void initTestCase()
    {
        qputenv("TZ", "Asia/Kolkata");
        // Makes the C library read TZ again; changing the variable alone need not affect a zone it
        // has already loaded.
        tzset();
        setUpOnce();
    }

    // Qt Test calls this before every test function and again before every data row, so a row
    // can't rely on state an earlier row left. The Constant values come after the fixture's own
    // set-up so that these are the ones the test sees.
    void init()
    {
        setUpEach();
        Constant::deviceId = QStringLiteral("dev-7f3a");
        Constant::examCategoryId = 1;
    }

    // Each load sends exactly its own fields: the course list only the
    // category, the order list the student as "id".
    void requestFields_data()
    {
        // The values streamed into each row must follow the order and the types of these columns,
        // and QFETCH looks them up by the same names and types.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("first");
        QTest::newRow("courses") << "/get-courses" << QStringList{"category_id"} << "1";
        QTest::newRow("orders") << "/my-orders" << QStringList{"id"} << "101";
        QTest::newRow("cart") << "/get-cart" << QStringList{"student_id"} << "101";
    }
    void requestFields()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        QFETCH(QString, first);
        // Only the chosen branch of the conditional runs, so each row starts a single load. Any
        // path other than the first two falls through to the cart.
        QFuture<void> done = path == "/get-courses" ? state<CoursesDetailsProveder>().loadCoursesDetails(1)
                             : path == "/my-orders" ? state<OrderListProvider>().loadAllOrderList()
                                                    : state<GetCartProvider>().loadCartDetails();
        QVERIFY(waitFor(done));
        const devserver::Request sent = m_service->lastRequestTo(path.toStdString());
        // Comparing the whole list of names makes an extra field fail the test just as a missing
        // one does. The value check after it covers the first field, which is the only one in each
        // row.
        QCOMPARE(fieldNames(sent), fields);
        QCOMPARE(fieldValue(sent, fields.first().toLatin1().constData()), first);
    }

    void coursesLoadFillsTheListInReplyOrder()
    {
        auto& courses = state<CoursesDetailsProveder>();
        QVERIFY(waitFor(courses.loadCoursesDetails(2)));
        // No reply is set in this test before this load, so the two rows come from what the
        // service answers by default.
        QCOMPARE(courses.coursesList().size(), 2);
        QCOMPARE(courses.coursesList().at(0).courseName, std::optional<QString>("XAT Complete 2026"));
        QCOMPARE(courses.coursesList().at(1).fullPrice, std::optional<QString>("5499"));
        QVERIFY(!courses.isLoading());

        // An empty list: emptied and notified at the start, twice, then once at the end.
        m_service->reply("/get-courses", 200, "[]");
        // Created after the first load so that it counts only the second load's notifications.
        QSignalSpy changed(&courses, &ChangeNotifier::changed);
        QFuture<void> done = courses.loadCoursesDetails(1);
        // No event loop has run since the call, so both notifications were sent before
        // loadCoursesDetails returned, and the two old rows are already gone while the request is
        // still open.
        QCOMPARE(changed.size(), 2);
        QVERIFY(courses.coursesList().isEmpty());
        QVERIFY(waitFor(done));
        // The spy's count is cumulative: 2 from the start plus 1 at the end.
        QCOMPARE(changed.size(), 3);
        QVERIFY(courses.coursesList().isEmpty());
    }

    // A reply of the wrong shape fails the whole load: nothing half-read is
    // kept and the busy flag never stays set.
    void strictRepliesEndTheLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("courses: not a list") << "/get-courses"
                                             << R"({"data": []})";
        // The first element is good and the second is not, which shows that a row read before the
        // fault is dropped as well.
        QTest::newRow("courses: element not an object") << "/get-courses"
                                                        << R"([{"id": 1}, 5])";
        QTest::newRow("courses: price as a number") << "/get-courses"
                                                    << R"([{"id": 1, "full_price": 999}])";
        QTest::newRow("courses: not JSON") << "/get-courses"
                                           << "<html>";
        QTest::newRow("orders: not a list") << "/my-orders"
                                            << R"({"status": "error"})";
        QTest::newRow("orders: total as text") << "/my-orders"
                                               << R"([{"id": 1}, {"id": 2, "total_price": "10"}])";
        QTest::newRow("orders: course not an object") << "/my-orders"
                                                      << R"([{"id": 1, "course": "CAT"}])";
        QTest::newRow("orders: server error") << "/my-orders"
                                              << R"({"message": "Server Error"})";
    }
    // Loads good rows first, then the bad reply. Without those rows an empty list at the end would
    // prove nothing, as it could have been empty all along.
    void strictRepliesEndTheLoad()
    {
        QFETCH(QString, path);
        QFETCH(QString, body);
        auto& courses = state<CoursesDetailsProveder>();
        auto& orders = state<OrderListProvider>();
        const bool courseLoad = path == "/get-courses";
        // Rows of an earlier good load first.
        QVERIFY(waitFor(courseLoad ? courses.loadCoursesDetails(1) : orders.loadAllOrderList()));
        QVERIFY(courseLoad ? !courses.coursesList().isEmpty() : !orders.orders().isEmpty());

        // Only the "Server Error" row is answered with 500. The others arrive as 200, so it is the
        // body alone that has to end the load.
        m_service->reply(path.toStdString(), path == "/my-orders" && body.contains("Server") ? 500 : 200,
                         body.toStdString());
        QFuture<void> done = courseLoad ? courses.loadCoursesDetails(1) : orders.loadAllOrderList();
        // Read before any event loop runs, so the flag must be set within the call itself.
        QVERIFY(courseLoad ? courses.isLoading() : orders.isLoading());
        QVERIFY(waitFor(done));
        // Both flags are checked in each row, which also covers the provider that took no part in
        // the load.
        QVERIFY(!courses.isLoading());
        QVERIFY(!orders.isLoading());
        QVERIFY(courseLoad ? courses.coursesList().isEmpty() : orders.orders().isEmpty());
    }

    // A list of thousands of orders, read on a worker straight from its
    // bytes, holds the records the tree's reading gives, and is refused
    // whole where that reading refuses it.
    void largeOrderListsReadAsTheTree_data()
    {
        // The fault texts are matched word for word in the test below. A text that matches no
        // branch leaves the list whole, which is what the empty one in the first row relies on.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("loads");
        QTest::newRow("whole") << QString() << true;
        QTest::newRow("last order without total") << "no total" << false;
        QTest::newRow("last total as text") << "total as text" << false;
        QTest::newRow("last course not an object") << "course a text" << false;
        QTest::newRow("last course with a bad price") << "course price a number" << false;
        // A null course is accepted, while a text in the same place refuses the whole list.
        QTest::newRow("last course null") << "course null" << true;
    }
    void largeOrderListsReadAsTheTree()
    {
        QFETCH(QString, fault);
        QFETCH(bool, loads);
        using nlohmann::ordered_json;
        // ordered_json keeps keys in the order they were added, so the body has a fixed key order.
        ordered_json rows = ordered_json::array();
        for (int i = 0; i < 2000; ++i) {
            // The courses vary on purpose: odd rows have a subtitle with a two-byte character,
            // even rows have null, and each carries a nested object and array that a reader of the
            // raw bytes has to get past.
            ordered_json course = {{"id", 41},
                                   {"course_name", "CAT Complete " + std::to_string(i)},
                                   {"subtitle", i % 2 ? ordered_json("<p>Full mocks \u00e9</p>") : ordered_json()},
                                   {"full_price", "8999"},
                                   {"unread", {{"a", {1, 2}}}}};
            rows.push_back({{"id", 7000 + i},
                            {"total_price", 8999},
                            {"is_deleted", i % 3 == 0},
                            {"coupon_code", i % 2 ? ordered_json("SAVE") : ordered_json()},
                            {"course", course}});
        }
        // The fault goes into the last of the 2000 orders, so 1999 good ones come before it and
        // must still be discarded. This is a reference into the array, so nothing may be appended
        // while it is in use.
        ordered_json& last = rows.back();
        if (fault == "no total")
            last.erase("total_price");
        else if (fault == "total as text")
            last["total_price"] = "10";
        else if (fault == "course a text")
            last["course"] = "CAT";
        else if (fault == "course price a number")
            last["course"]["full_price"] = 8999;
        else if (fault == "course null")
            last["course"] = nullptr;
        // Written out only after the fault is in place, so the body and the rows compared below
        // hold the same data.
        const std::string body = rows.dump();
        // Guards the test itself: if the body fell to the limit or under it, the load would no
        // longer exercise the reading meant for large replies. The cast avoids comparing signed
        // with unsigned.
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        m_service->reply("/my-orders", 200, body);
        auto& orders = state<OrderListProvider>();
        QVERIFY(waitFor(orders.loadAllOrderList()));
        QCOMPARE(orders.loadFailed(), !loads);
        if (!loads) {
            QVERIFY(orders.orders().isEmpty());
            return;
        }
        // Both sides are turned back into text by the same toJson, so the comparison covers what
        // the model writes, for every order and in list order. A mismatch is reported at its
        // index.
        QStringList fromTree, loaded;
        for (const ordered_json& row : rows)
            fromTree << QString::fromStdString(
                OrderListModel::MyOrdersCoursesModel::fromJson(row).toJson().dump());
        for (const OrderListModel::MyOrdersCoursesModel& order : orders.orders())
            loaded << QString::fromStdString(order.toJson().dump());
        QCOMPARE(loaded, fromTree);
    }

    // The future has to finish for a failed request too; otherwise the wait would run out and the
    // page would stay busy.
    void failedRequestEndsTheLoad()
    {
        auto& orders = state<OrderListProvider>();
        m_service->drop("/my-orders");
        QFuture<void> done = orders.loadAllOrderList();
        QVERIFY(orders.isLoading());
        QVERIFY(waitFor(done));
        QVERIFY(!orders.isLoading());
        QVERIFY(orders.orders().isEmpty());
    }

    // A slow first reply that arrives after a second load's reply is dropped:
    // the list holds the rows of the second load alone.
    void overlappingLoadsNeverMixRows()
    {
        auto& orders = state<OrderListProvider>();
        m_service->hold("/my-orders", "first", 200,
                        R"([{"id": 1, "total_price": 10}, {"id": 2, "total_price": 20}])");
        QFuture<void> first = orders.loadAllOrderList();
        // Waits until the service has received the first request. Otherwise the second load could
        // be the one that gets the held reply, and the test would no longer show a late arrival.
        QTRY_COMPARE(int(m_service->requestsTo("/my-orders").size()), 1);
        m_service->reply("/my-orders", 200, R"([{"id": 3, "total_price": 30}])");
        QFuture<void> second = orders.loadAllOrderList();
        QVERIFY(waitFor(second));
        // The gate opens only after the second load has finished, which makes the older reply the
        // last to arrive. Mixed lists would show 3 rows and a late overwrite 2, instead of the 1
        // expected.
        m_service->openGate("first");
        QVERIFY(waitFor(first));
        QCOMPARE(orders.orders().size(), 1);
        QCOMPARE(orders.orders().front().id, std::optional<int>(3));
        QVERIFY(!orders.isLoading());

        auto& courses = state<CoursesDetailsProveder>();
        // Clears the record so that a count of 1 below can only mean the slow course request.
        m_service->clearRequests();
        m_service->hold("/get-courses", "slow", 200,
                        R"([{"id": 1, "course_name": "A"}, {"id": 2, "course_name": "B"}])");
        QFuture<void> slow = courses.loadCoursesDetails(1);
        QTRY_COMPARE(int(m_service->requestsTo("/get-courses").size()), 1);
        m_service->reply("/get-courses", 200, R"([{"id": 9, "course_name": "C"}])");
        QFuture<void> quick = courses.loadCoursesDetails(2);
        QVERIFY(waitFor(quick));
        m_service->openGate("slow");
        QVERIFY(waitFor(slow));
        QCOMPARE(courses.coursesList().size(), 1);
        QCOMPARE(courses.coursesList().front().id, std::optional<int>(9));
    }

    // "created_at" in local time (UTC+05:30 here): "Z" and offsets are their
    // zone, a value without a zone is local already.
    void orderDates_data()
    {
        // A QVariant column lets a row say "absent" with an invalid value, which is different from
        // an empty text.
        QTest::addColumn<QVariant>("createdAt");
        QTest::addColumn<QString>("shown");
        // 10:20:30 UTC plus 5:30 is 15:50:30, shown as 03:50 PM. The offset row goes back 2 hours
        // to 08:20:30 UTC first and so ends at 01:50 PM.
        QTest::newRow("UTC") << QVariant("2024-05-01T10:20:30Z") << "May 01, 2024 03:50 PM";
        QTest::newRow("offset") << QVariant("2024-05-01T10:20:30+02:00") << "May 01, 2024 01:50 PM";
        QTest::newRow("no zone") << QVariant("2024-05-01T10:20:30") << "May 01, 2024 10:20 AM";
        // 23:59:59 plus 5:30 is 05:29:59 on the next day, which also moves the year. The seconds
        // are cut off, not rounded up to 05:30.
        QTest::newRow("microseconds") << QVariant("2024-12-31T23:59:59.123456Z") << "Jan 01, 2025 05:29 AM";
        QTest::newRow("midnight, 12-hour clock") << QVariant("2024-05-01T00:05:00") << "May 01, 2024 12:05 AM";
        QTest::newRow("not a date") << QVariant("yesterday") << "";
        // A date without a time gives an empty text rather than a made-up midnight.
        QTest::newRow("date only") << QVariant("2024-05-01") << "";
        QTest::newRow("absent") << QVariant() << "";
    }
    void orderDates()
    {
        QFETCH(QVariant, createdAt);
        QFETCH(QString, shown);
        const std::optional<QString> value =
            createdAt.isValid() ? std::optional<QString>(createdAt.toString()) : std::nullopt;
        QCOMPARE(OrderDisplay::dateText(value), shown);
    }

    void discountRowOnlyAboveZero_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("shown");
        QTest::newRow("150") << R"({"coupon_discount": 150})" << true;
        QTest::newRow("0") << R"({"coupon_discount": 0})" << false;
        QTest::newRow("null") << R"({"coupon_discount": null})" << false;
        QTest::newRow("missing") << R"({"id": 1})" << false;
        QTest::newRow("negative") << R"({"coupon_discount": -20})" << false;
    }
    void discountRowOnlyAboveZero()
    {
        QFETCH(QString, order);
        QFETCH(bool, shown);
        // The order goes through the model's own reading, so null and a missing key are tested as
        // the model delivers them, not as hand-made values.
        QCOMPARE(OrderDisplay::showsDiscount(MyOrdersCoursesModel::fromJson(json::parse(order.toStdString()))),
                 shown);
    }

    void amountsAndAddress()
    {
        QCOMPARE(OrderDisplay::amountText(150), QStringLiteral("Rs. 150"));
        // A missing amount is shown as zero, so the row never has an empty price.
        QCOMPARE(OrderDisplay::amountText(std::nullopt), QStringLiteral("Rs. 0"));
        Constant::firstName = QStringLiteral("Asha");
        Constant::userEmail = QStringLiteral("asha@vantrel.example");
        Constant::mobile = QStringLiteral("9876543210");
        // Each inner pair starts with a text, so the braces build one JSON object with four keys
        // rather than an array.
        const auto order = MyOrdersCoursesModel::fromJson(json{
            {"address", "14 Lake View Road"}, {"city", "Pune"}, {"state", "Maharashtra"}, {"pincode", "411001"}});
        // The lines are compared character by character, including the runs of spaces and the
        // doubled comma. The extra parentheses are needed because the macro would otherwise split
        // the braced list at its commas.
        QCOMPARE(OrderDisplay::addressLines(order),
                 (QStringList{"Asha   , ", "asha@vantrel.example ,  ", "9876543210  , ",
                              "14 Lake View Road  , ,Pune ", "Maharashtra  ,411001  "}));
    }

    // One picture address form on every page: the media base, "/" and the
    // path; none without a picture or for a path that leaves the media storage.
    void pictureAddress_data()
    {
        QTest::addColumn<QVariant>("image");
        QTest::addColumn<QString>("address");
        // Must stay equal to the base set in the test function, as the expected address is built
        // from it. It has no slash at its end; the slash comes in when the two parts are joined.
        const QString media = QStringLiteral("http://media.example/files");
        QTest::newRow("path") << QVariant("courses/cat.png") << media + "/courses/cat.png";
        QTest::newRow("absent") << QVariant() << "";
        QTest::newRow("empty") << QVariant("") << "";
        QTest::newRow("climbs out") << QVariant("../secret.png") << "";
        // A full address is refused as well, so a reply can't point the page at another host.
        QTest::newRow("other host") << QVariant("http://elsewhere.example/x.png") << "";
    }
    void pictureAddress()
    {
        QFETCH(QVariant, image);
        QFETCH(QString, address);
        Constant::mediaBaseUrl = QStringLiteral("http://media.example/files");
        const auto value = image.isValid() ? std::optional<QString>(image.toString()) : std::nullopt;
        // No address is turned into an empty text here, which lets one text column express both
        // outcomes.
        QCOMPARE(OrderDisplay::pictureAddress(value).value_or(QString()), address);
    }

    // The totals read the courses' text prices; an item without a course or
    // with an unreadable price counts as 0 instead of failing the cart.
    void cartTotals_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<double>("subTotal");
        QTest::addColumn<double>("total");
        // The total is the subtotal times 1.18 in each row: 150 gives 177, 200 gives 236 and 99.5
        // gives 117.41.
        QTest::newRow("text prices") << R"([{"course": {"full_price": "100"}}, {"course": {"full_price": "50"}}])"
                                     << 150.0 << 177.0;
        QTest::newRow("unreadable price")
            << R"([{"course": {"full_price": "n/a"}}, {"course": {"full_price": "200"}}])" << 200.0 << 236.0;
        // The null course adds 0, and the spaces around " 99.50 " do not stop it from being read,
        // so the subtotal is 99.5.
        QTest::newRow("item without course")
            << R"([{"id": 4, "course": null}, {"course": {"full_price": " 99.50 "}}])" << 99.5 << 117.41;
    }
    void cartTotals()
    {
        QFETCH(QString, body);
        QFETCH(double, subTotal);
        QFETCH(double, total);
        auto& cart = state<GetCartProvider>();
        m_service->reply("/get-cart", 200, body.toStdString());
        QVERIFY(waitFor(cart.loadCartDetails()));
        // Compared with a small tolerance, since a product such as 99.5 times 1.18 need not be
        // exact in binary floating point.
        QVERIFY(qAbs(cart.subTotal() - subTotal) < 1e-9);
        QVERIFY(qAbs(cart.totalAmount() - total) < 1e-9);
    }
};

// Runs the tests under a QCoreApplication, which gives the event loop the loads need without a
// display. The moc include after it is required because a class with Q_OBJECT is defined in this
// source file.
QTEST_GUILESS_MAIN(CoursesStateTest)
#include "tst_courses_state.moc"
