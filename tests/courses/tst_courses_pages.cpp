#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <ctime>
#include <memory>

#include "AppRoutes.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "DesktopScreen/DeskTopView/CoursesListScreen.h"
#include "DesktopScreen/DeskTopView/PopularCouresDetails.h"
#include "DesktopScreen/DeskTopView/PopularCouresScreen.h"
#include "FakeService.h"
#include "Model/LiveLectureModel.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "PillButton.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/OrderListProvider.h"
#include "Provider/StartTestProvider.h"
#include "Screens/CoursesScreen.h"
#include "Screens/OrderList.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "Widgets/BackAppBar.h"
#include "Widgets/CourseInfoCard.h"
#include "Widgets/CoursePicture.h"
#include "Widgets/CourseSubtitle.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/HomeActions.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/OrderCourseCard.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"

using json = nlohmann::ordered_json;
using OrderListModel::MyOrdersCoursesModel;

namespace {

// Records the pages that operations push.

MyOrdersCoursesModel order(const json& value)
{
    return MyOrdersCoursesModel::fromJson(value);
}

// Builds a complete order in the shape the service sends. The total is fixed whatever the
// discount: with 150 a sum would give 8999 + 1529 - 150 = 10378, not 10028, so a page showing
// 10028 has taken the service's figure and not added up its own. The course price is text while
// the other amounts are numbers.
json fullOrder(int discount)
{
    return {{"id", 7001},
            {"course",
             {{"course_name", "CAT Complete 2026"},
              {"subtitle", "<p>Full mocks, sectionals and <b>live lectures</b></p>"},
              {"image", "courses/course-41.png"},
              {"full_price", "8999"}}},
            {"subtotal", 8999},
            {"total_price", 10028},
            {"tax_price", 1529},
            {"coupon_discount", discount},
            {"address", "14 Lake View Road"},
            {"landmark", "Near City Library"},
            {"city", "Pune"},
            {"state", "Maharashtra"},
            {"pincode", "411001"},
            {"payment_method", "UPI"},
            {"created_at", "2024-05-01T10:20:30Z"}};
}

// Collects the children of one type that are not hidden within root. isVisibleTo ignores whether
// root itself is on screen, so hidden indicators and empty-state panels are left out even if the
// window is not yet exposed.
template <class Page> QList<Page*> visible(QWidget* root)
{
    QList<Page*> shown;
    for (Page* child : root->findChildren<Page*>())
        if (child->isVisibleTo(root))
            shown << child;
    return shown;
}

// Waits until every picture with an address has arrived, for the screenshots.
void waitForPictures(QWidget* root)
{
    QTRY_VERIFY_WITH_TIMEOUT(
        [root] {
            // Evaluated anew on each try, so pictures added in the meantime are waited for as
            // well. One without an address is passed over, since it has nothing to load and would
            // hold the wait until the time limit.
            for (CoursePicture* picture : root->findChildren<CoursePicture*>())
                if (!picture->address().isEmpty() && !picture->hasPicture())
                    return false;
            return true;
        }(),
        10000);
}

} // namespace

class CoursesPagesTest : public SignedInFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Fixes the local time zone, because the order date is shown in local time and compared as
        // text. tzset makes the C library take up the new value.
        qputenv("TZ", "Asia/Kolkata");
        tzset();
        setUpOnce();
        // Names such as PopularCouresDetails must be registered before a navigator can build pages
        // from them, as detailsRoute does.
        registerAppRoutes();
        // Looked up once and kept. The pages take them as references, while other tests call
        // state<>() again for the same type.
        m_courses = &state<CoursesDetailsProveder>();
        m_orders = &state<OrderListProvider>();
        m_menu = &state<MenueProveder>();
        m_lectures = &state<LectureProveder>();
        m_home = &state<HomeScreenProvider>();
    }

    void init()
    {
        // Runs before each test and each data row, so that opened pages are recorded by the
        // fixture's navigator.
        StateRegistry::instance().setNavigator(&m_navigator);
        setUpEach();
        // These statics are set anew each time because tests change some of them, for example the
        // exam category in modeByOpener.
        Constant::deviceId = QStringLiteral("dev-7f3a");
        Constant::examCategoryId = 1;
        Constant::firstName = QStringLiteral("Asha");
        Constant::userEmail = QStringLiteral("asha@vantrel.example");
        Constant::mobile = QStringLiteral("9876543210");
        Constant::links.insert(QStringLiteral("phone"), QStringLiteral("+91 00000 00000"));
        // The shown number and the link to dial are separate settings, so the spaces in the first
        // do not get into the second.
        Constant::links.insert(QStringLiteral("phone_link"), QStringLiteral("tel:+910000000000"));
        Constant::links.insert(QStringLiteral("website"), QStringLiteral("https://www.vantrel.example"));
    }

    // Qt Test calls this after each test, failed ones included, so the registry does not hold on
    // to the navigator between tests.
    void cleanup() { StateRegistry::instance().setNavigator(nullptr); }

    // Both forms in both modes: the heading, the text with its links in the
    // mode's order, and the mode's picture.
    void coursePageModes_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("mode");
        QTest::newRow("desktop, not in package") << true << 0;
        QTest::newRow("desktop, lecture invitation") << true << 1;
        QTest::newRow("mobile, not in package") << false << 0;
        QTest::newRow("mobile, lecture invitation") << false << 1;
    }
    void coursePageModes()
    {
        QFETCH(bool, desktop);
        QFETCH(int, mode);
        Constant::courseListMode = mode;
        // Both forms are held through QWidget so that one body can test them. The page has no
        // parent, so the pointer is its owner. The two casts give the conditional a common type.
        std::unique_ptr<QWidget> page(desktop
                                          ? static_cast<QWidget*>(new CoursesListScreen(*m_courses))
                                          : static_cast<QWidget*>(new CoursesScreen(*m_courses, &m_navigator)));
        page->resize(desktop ? QSize(1040, 720) : QSize(400, 820));
        page->show();
        CourseInfoCard* card = page->findChild<CourseInfoCard*>();
        QVERIFY(card);
        auto* heading = card->findChild<QLabel*>(QStringLiteral("heading"));
        QCOMPARE(heading->text(), mode == 0
                                      ? QStringLiteral("This course is not included in your package.")
                                      : QStringLiteral("Hey there! We're excited to have you join our "
                                                       "lectures\u00A0and\u00A0we can't wait to help you learn "
                                                       "and grow!"));
        // The expected order of the links is read from the plain text: mode 0 names the phone
        // first, mode 1 the website.
        const QString text = CourseInfoCard::plainText(mode);
        const qsizetype phone = text.indexOf(QStringLiteral("+91 00000 00000"));
        const qsizetype website = text.indexOf(QStringLiteral("www.vantrel.example"));
        // indexOf gives -1 for a text that is not there, so this must hold before the positions
        // are compared; otherwise a missing link could pass as coming first.
        QVERIFY(phone > 0 && website > 0);
        QCOMPARE(phone < website, mode == 0);
        QVERIFY(text.startsWith(mode == 0 ? QStringLiteral("To get access, contact our team at ")
                                          : QStringLiteral("To join the Vantrel course and supercharge")));
        // The link carries the name "phone" and not the number itself, so the address is looked up
        // when the link is used.
        QVERIFY(card->textLabel()->text().contains(QStringLiteral("href=\"phone\"")));
        // The label's "asset" property names the file behind the picture, which a pixmap alone
        // cannot tell. The check after it makes sure the file really loaded.
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("picture"))->property("asset").toString(),
                 mode == 1 ? QStringLiteral("assets/images/video-presentation.png")
                           : QStringLiteral("assets/images/online-course2.png"));
        QVERIFY(!card->findChild<QLabel*>(QStringLiteral("picture"))->pixmap().isNull());
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        TestSupport::saveScreenshot(page.get(),
                                    QStringLiteral("courses-%1-mode%2")
                                        .arg(desktop ? QStringLiteral("desktop") : QStringLiteral("mobile"))
                                        .arg(mode));
        if (!desktop) {
            // Only the mobile form has this app bar, and the cast is valid because the branch
            // excludes the desktop page.
            QTest::mouseClick(static_cast<CoursesScreen*>(page.get())->appBar()->backButton(), Qt::LeftButton);
            QCOMPARE(m_navigator.pops, 1);
        }
    }

    // The links come from the settings and pass the safe opener: a phone
    // number only as the settings give it.
    void linksFromSettings()
    {
        QCOMPARE(CourseInfoCard::phoneLink(), QStringLiteral("tel:+910000000000"));
        // The shown website text is the link without its scheme.
        QCOMPARE(CourseInfoCard::websiteText(), QStringLiteral("www.vantrel.example"));
        QCOMPARE(CourseInfoCard::websiteLink(), QStringLiteral("https://www.vantrel.example"));
        QVERIFY(Constant::isLaunchable(CourseInfoCard::phoneLink()));
        QVERIFY(Constant::isLaunchable(CourseInfoCard::websiteLink()));
        // The right scheme is not enough: a tel link to a number other than the configured one is
        // refused.
        QVERIFY(!Constant::isLaunchable(QStringLiteral("tel:+911111111111")));
    }

    // The page follows the course loader's notifications and shows the mode
    // as it stands then.
    void pageFollowsTheMode()
    {
        Constant::courseListMode = 0;
        CoursesListScreen page(*m_courses);
        QCOMPARE(page.card()->mode(), 0);
        Constant::courseListMode = 1;
        // Setting the static mode tells nobody. Clearing the loader's data sends the notification
        // on which the page reads the mode again, so the card changes only after this call.
        state<CoursesDetailsProveder>().clearData();
        QCOMPARE(page.card()->mode(), 1);
    }

    // A refused live-lecture join shows the invitation; every other opener
    // (here the test engine's refused access) shows the package text again.
    // Both load the courses of the exam category.
    void modeByOpener()
    {
        // Starts in the mode opposite to the expected one, so the change to 1 must come from the
        // refused join.
        Constant::courseListMode = 0;
        // Differs from the 1 set in init, so the category in the request is seen to follow the
        // current value.
        Constant::examCategoryId = 3;
        LiveLectureModel::Data lecture;
        lecture.id = 501;
        HomeActions::join({.lectures = *m_lectures,
                           .home = *m_home,
                           .courses = *m_courses,
                           .menu = *m_menu,
                           .navigator = &m_navigator},
                          lecture, this);
        QCOMPARE(Constant::courseListMode, 1);
        // On this path the course list opens through the menu's current screen and not through a
        // pushed page.
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("CourseList"));
        // The request leaves asynchronously, so its arrival at the service is waited for.
        QTRY_COMPARE(int(m_service->requestsTo("/get-courses").size()), 1);
        QCOMPARE(fieldValue(m_service->lastRequestTo("/get-courses"), "category_id"), QStringLiteral("3"));

        // Scripts a refusal for the access request, which the test engine's call below then
        // receives.
        m_service->reply("/access_test", 200, R"({"success": false, "type": "1", "message": "No access"})");
        QFuture<QString> access = state<StartTestProveder>().accessTest(this, 77);
        QVERIFY(waitFor(access));
        // The future delivers the "type" value of the reply.
        QCOMPARE(access.result(), QStringLiteral("1"));
        QCOMPARE(Constant::courseListMode, 0);
        // The single recorded name also shows that the join before it pushed no page.
        QCOMPARE(m_navigator.pageNames(), QStringList{QStringLiteral("LayoutScreen")});
        // Requests are counted from the start of the test, so two means one from each opener.
        QTRY_COMPARE(int(m_service->requestsTo("/get-courses").size()), 2);
        QCOMPARE(fieldNames(m_service->lastRequestTo("/get-courses")), QStringList{QStringLiteral("category_id")});
        // Lets the second load finish, so its reply does not arrive during a later test.
        QTRY_VERIFY(!state<CoursesDetailsProveder>().isLoading());
    }

    // Side by side from 900 pixels, each column the window width / 2.3;
    // below that stacked, each as wide as the window.
    void detailsColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        // Both sides of the 900 pixel limit are tried: 899 stacks the columns and 900 puts them
        // side by side.
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
        QTest::newRow("1280") << 1280 << true;
    }
    void detailsColumns()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        PopularCouresDetails page(&m_navigator, 7001, order(fullOrder(150)));
        page.resize(width, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QRect first = page.firstColumn()->geometry();
        const QRect second = page.secondColumn()->geometry();
        // The conversion cuts off the fraction: 900 / 2.3 is 391.3 and gives 391, 1280 / 2.3 is
        // 556.5 and gives 556.
        const int expected = sideBySide ? int(width / 2.3) : width;
        QCOMPARE(first.width(), expected);
        QCOMPARE(second.width(), expected);
        if (sideBySide) {
            QCOMPARE(second.top(), first.top());
            // QRect::right() is the last pixel inside the rectangle, so one more is where the
            // neighbour starts: the columns touch with no gap.
            QCOMPARE(second.left(), first.right() + 1);
        } else {
            QCOMPARE(second.left(), first.left());
            QVERIFY(second.top() > first.top());
        }
        waitForPictures(&page);
        TestSupport::saveScreenshot(&page, QStringLiteral("order-details-%1").arg(width));
    }

    void detailsRows_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("labels");
        const QStringList withDiscount{"Subtotal", "Discount", "Tax", "Final Amount"};
        const QStringList without{"Subtotal", "Tax", "Final Amount"};
        QTest::newRow("discount 150") << QString::fromStdString(fullOrder(150).dump()) << withDiscount;
        QTest::newRow("discount 0") << QString::fromStdString(fullOrder(0).dump()) << without;
        // Joins three gaps in one order: a null discount, a date that cannot be parsed and no
        // course. A null discount must hide its row just as 0 does.
        json noDiscount = fullOrder(0);
        noDiscount["coupon_discount"] = nullptr;
        noDiscount["created_at"] = "not a date";
        noDiscount.erase("course");
        QTest::newRow("null discount, bad date, no course")
            << QString::fromStdString(noDiscount.dump()) << without;
    }
    void detailsRows()
    {
        QFETCH(QString, order);
        QFETCH(QStringList, labels);
        // The leading colons reach the helper function, because the local string of the same name
        // hides it.
        const MyOrdersCoursesModel record = ::order(json::parse(order.toStdString()));
        PopularCouresDetails page(&m_navigator, record.id, record);
        page.resize(1280, 720);
        page.show();
        // Compares the whole list of labels, so the order of the rows counts and a discount row
        // without a discount would fail.
        QCOMPARE(page.amountLabels(), labels);
        QCOMPARE(page.appBar()->findChild<QLabel*>(QStringLiteral("title"))->text(),
                 QStringLiteral("Order # 7001"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("orderNumber"))->text(), QStringLiteral("#7001"));
        if (labels.contains("Discount"))
            QCOMPARE(page.findChild<QLabel*>(QStringLiteral("amount:Discount"))->text(),
                     QStringLiteral("Rs. 150"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("amount:Final Amount"))->text(),
                 QStringLiteral("Rs. 10028"));
        // The blanks and the comma belong to the expected text. Only the first name is set in
        // init, so nothing else fills this line.
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("addressLine1"))->text(), QStringLiteral("Asha   , "));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("addressLine4"))->text(),
                 QStringLiteral("14 Lake View Road  ,Near City Library ,Pune "));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("paymentMethod"))->text(), QStringLiteral("UPI"));
        const bool course = record.course.has_value();
        QCOMPARE(page.findChildren<OrderCourseCard*>().size(), course ? 1 : 0);
        // 10:20 UTC is 15:50 in the zone set in initTestCase, five and a half hours ahead, hence
        // 03:50 PM. The row without a course also has the unreadable date, and the label stays
        // empty.
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("orderDate"))->text(),
                 course ? QStringLiteral("May 01, 2024 03:50 PM") : QString());
        if (course)
            QCOMPARE(page.findChild<OrderCourseCard*>()->priceLabel()->text(), QStringLiteral("Rs. 8999"));
    }

    // The desktop list on the stand-in service's orders: the progress
    // indicator while they load, then a card per order in reply order; "View
    // Details" opens that order.
    void desktopOrderList()
    {
        // The page is built before the orders are loaded, so its cards can only appear through the
        // provider's notifications.
        PopularCouresScreen page(*m_orders, *m_menu, &m_navigator);
        page.resize(1040, 720);
        page.show();
        QFuture<void> done = state<OrderListProvider>().loadAllOrderList();
        // Checked straight after the call, before the event loop runs again: the indicator has to
        // appear as loading starts, not when the reply comes.
        QCOMPARE(visible<BusyIndicator>(&page).size(), 1);
        QVERIFY(waitFor(done));
        // Waited for separately, because the page may catch up slightly later than the future.
        QTRY_COMPARE(visible<BusyIndicator>(&page).size(), 0);
        const QList<OrderCourseCard*> cards = visible<OrderCourseCard>(&page);
        QCOMPARE(cards.size(), 4);
        QCOMPARE(cards.at(0)->priceLabel()->text(), QStringLiteral("Rs. 10028"));
        // The order without a course still shows its total and "View Details".
        QVERIFY(cards.at(2)->detailsButton());
        // The third order has no course, so its card hides the picture but still offers the
        // button.
        QVERIFY(!cards.at(2)->picture()->isVisibleTo(&page));
        QVERIFY(cards.at(3)->subtitle());
        QVERIFY(cards.at(3)->subtitle()->isElided());
        // A long subtitle is cut with an ellipsis and never takes more than the allowed number of
        // lines.
        QVERIFY(cards.at(3)->subtitle()->shownLines() <= CourseSubtitle::kMaxLines);
        waitForPictures(&page);
        TestSupport::saveScreenshot(&page, QStringLiteral("orders-desktop"));

        QTest::mouseClick(cards.at(1)->detailsButton(), Qt::LeftButton);
        QCOMPARE(m_navigator.pageNames(), QStringList{QStringLiteral("PopularCouresDetails")});
        // The second card must open the second order, so a button bound to the wrong row would
        // show up here.
        QCOMPARE(m_navigator.lastPageArguments().value("id").toInt(), 7002);
        // The record itself travels with the id as a QVariant, so the opened page can show the
        // order without asking the service again.
        QCOMPARE(m_navigator.lastPageArguments().value("order").value<MyOrdersCoursesModel>().paymentMethod,
                 std::optional<QString>("Card"));

        // On the desktop, back switches the menu to the Profile screen instead of popping a page,
        // and leaves no menu entry selected.
        QTest::mouseClick(page.backButton(), Qt::LeftButton);
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Profile"));
        QVERIFY(!state<MenueProveder>().selectedMenu());

        m_service->reply("/my-orders", 200, "[]");
        QVERIFY(waitFor(state<OrderListProvider>().loadAllOrderList()));
        QTRY_COMPARE(visible<emptyContaner>(&page).size(), 1);
        QCOMPARE(visible<OrderCourseCard>(&page).size(), 0);
    }

    // The mobile list leaves out an order without a course; with no orders it
    // shows the empty state.
    void mobileOrderList()
    {
        // Android at a width of 400 does not count as desktop, so the code that asks
        // Constant::isDesktop() takes the mobile path.
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        // Here the orders are loaded before the page exists, so it must show what the provider
        // already holds and not only react to later changes.
        QVERIFY(waitFor(state<OrderListProvider>().loadAllOrderList()));
        OrderList page(*m_orders, &m_navigator);
        page.resize(400, 820);
        page.show();
        const QList<OrderCourseCard*> cards = visible<OrderCourseCard>(&page);
        QCOMPARE(cards.size(), 3);
        // The full name is taken from the tool tip, so the check does not depend on how much of it
        // fits on the card.
        QCOMPARE(static_cast<QLabel*>(cards.at(0)->nameLabel())->toolTip(), QStringLiteral("CAT Complete 2026"));
        // Cards in this list are made without a price and a details button, so both accessors give
        // null.
        QVERIFY(!cards.at(0)->priceLabel());
        QVERIFY(!cards.at(0)->detailsButton());
        waitForPictures(&page);
        TestSupport::saveScreenshot(&page, QStringLiteral("orders-mobile"));

        m_service->reply("/my-orders", 200, "[]");
        QVERIFY(waitFor(state<OrderListProvider>().loadAllOrderList()));
        QCOMPARE(visible<emptyContaner2>(&page).size(), 1);
        QTest::mouseClick(page.appBar()->backButton(), Qt::LeftButton);
        QCOMPARE(m_navigator.pops, 1);
    }

    // Orders that did not come, or came without what a card shows and opens,
    // are not "no orders" nor blank "Rs. 0" cards: both forms say so, with a
    // retry that brings them.
    void ordersFailureRetries_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QByteArray>("body"); // empty: the connection drops
        // Five replies for each of the two forms make ten rows. The bodies are valid JSON that is
        // no usable list of orders; the empty one stands for a lost connection.
        for (const bool desktop : {true, false}) {
            const char* form = desktop ? "desktop" : "mobile";
            QTest::addRow("%s, dropped", form) << desktop << QByteArray();
            QTest::addRow("%s, rows without keys", form) << desktop << QByteArray("[{}, {}]");
            QTest::addRow("%s, every value null", form)
                << desktop << QByteArray(R"([{"id": null, "total_price": null, "course": null}])");
            QTest::addRow("%s, {}", form) << desktop << QByteArray("{}");
            QTest::addRow("%s, null", form) << desktop << QByteArray("null");
        }
    }
    void ordersFailureRetries()
    {
        QFETCH(bool, desktop);
        QFETCH(QByteArray, body);
        // Platform and width are set to match the form before the page is built.
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        Constant::screenWidth = desktop ? 1280 : 400;
        std::unique_ptr<QWidget> page(
            desktop ? static_cast<QWidget*>(new PopularCouresScreen(*m_orders, *m_menu, &m_navigator))
                    : static_cast<QWidget*>(new OrderList(*m_orders, &m_navigator)));
        page->resize(desktop ? QSize(800, 600) : QSize(400, 820));
        page->show();
        if (body.isEmpty())
            m_service->drop("/my-orders");
        else
            m_service->reply("/my-orders", 200, body.toStdString());
        QVERIFY(waitFor(state<OrderListProvider>().loadAllOrderList()));
        QTRY_COMPARE(visible<LoadFailurePanel>(page.get()).size(), 1);
        // Neither form's empty state may appear next to the failure panel, since "no orders" would
        // be untrue.
        QCOMPARE(visible<emptyContaner>(page.get()).size() + visible<emptyContaner2>(page.get()).size(), 0);
        // Rows lacking the needed values must not stay in the provider either, where other users
        // of the list would find them.
        QVERIFY(state<OrderListProvider>().orders().isEmpty());
        // One picture per form is enough, so it is taken only for the dropped connection.
        if (body.isEmpty()) {
            TestSupport::saveScreenshot(page.get(), desktop ? QStringLiteral("orders-failed-desktop")
                                                            : QStringLiteral("orders-failed-mobile"));
        }

        // With the script removed, the service answers with its usual orders again, so the retry
        // can succeed.
        m_service->clearScripts();
        visible<LoadFailurePanel>(page.get()).front()->retryButton()->click();
        // The button only starts the load, so the cards are waited for. Once they are there, the
        // failure panel must be gone.
        QTRY_VERIFY(!visible<OrderCourseCard>(page.get()).isEmpty());
        QCOMPARE(visible<LoadFailurePanel>(page.get()).size(), 0);
    }

    // The details page opens by name with the record it is given.
    void detailsRoute()
    {
        // Uses a real page stack and navigator in place of the recording one, so the route
        // registered in initTestCase is followed to an actual page.
        PageNavigator pages;
        AppNavigator navigator(&pages);
        pages.resize(1280, 720);
        pages.show();
        // The keys "id" and "order" are the same ones the desktop list passes when "View Details"
        // is clicked.
        navigator.push(
            QStringLiteral("PopularCouresDetails"),
            {{QStringLiteral("id"), 7001}, {QStringLiteral("order"), QVariant::fromValue(order(fullOrder(0)))}});
        // The cast gives null if another kind of page, or none, is on top, and the next line
        // catches that.
        auto* details = qobject_cast<PopularCouresDetails*>(pages.top());
        QVERIFY(details);
        QCOMPARE(details->amountLabels(), (QStringList{"Subtotal", "Tax", "Final Amount"}));
        // Points the registry at the fixture's navigator again, so that it keeps no pointer to the
        // local one, which is destroyed when this function ends.
        StateRegistry::instance().setNavigator(&m_navigator);
    }

private:
    // The state objects the pages built here are handed.
    CoursesDetailsProveder* m_courses = nullptr;
    // Set once in initTestCase and not deleted here; the pages receive them by reference and must
    // not outlive them.
    OrderListProvider* m_orders = nullptr;
    MenueProveder* m_menu = nullptr;
    LectureProveder* m_lectures = nullptr;
    HomeScreenProvider* m_home = nullptr;
};

// The pages are real widgets, so a full widget application is needed, not the core one.
QTEST_MAIN(CoursesPagesTest)
#include "tst_courses_pages.moc"
