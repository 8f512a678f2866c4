// The desktop dashboard and the mobile home against the fake service.
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <chrono>

#include "AppRoutes.h"
#include "DesktopScreen/DeskTopView/Dashboard.h"
#include "DesktopScreen/DeskTopView/ProgracePage.h"
#include "PreferencesStore.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/VocabularyTestProvider.h"
#include "Screens/Home.h"
#include "Session/SignOut.h"
#include "SignedInFixture.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/HomeActions.h"
#include "Widgets/HomeCards.h"
#include "Widgets/LectureStrip.h"
#include "Widgets/LoadFailurePanel.h"
#include "engine_app.h"

using namespace std::chrono_literals;
using json = nlohmann::ordered_json;

namespace {

// A progress report with whole and fractional values, one of them 0.
constexpr const char* kProgressReport =
    R"({"success":true,"progress":{"Foundation Videos":35,"Lectures":30,"Full Mock Tests":5,)"
    R"("Advance Mock Tests":0,"Sectional Tests":12.5,"Area Tests":14}})";

// Builds one lecture row as the fake service sends it. The title follows from the id, so
// lecture(501, "course") is "Lecture 501". The default url is the address the join tests expect to
// see launched, so a change here has to be made there too.
json lecture(int id, const char* type, const char* url = "https://meet.vantrel.example/j/1")
{
    return {{"id", id},
            {"title", "Lecture " + std::to_string(id)},
            {"url", url},
            {"lecture_type", type},
            {"lacture_date", "2026-03-05"},
            {"start_time", "16:30:00"}};
}

// Wraps lecture rows in a reply to "/upcoming_lectures". A discarded json value for access means
// that "course_access" is left out altogether, which is a different case from false or null. The
// "access" key is a separate one and stays 1.
std::string todayReply(const json& lectures, const json& access)
{
    json reply = {{"success", true}, {"data", lectures}, {"access", 1}};
    // A discarded value must not reach dump(): it would be written as the text <discarded>, which
    // is not JSON.
    if (!access.is_discarded())
        reply["course_access"] = access;
    return reply.dump();
}

} // namespace

// Drives the pages through the state objects that the fixture's registry holds. Those objects live
// across the tests, so what one test loads or changes is still there for the next one unless
// init() or the test itself puts it back. Requests are answered by m_service, delays run on
// m_ticks, and opened dialogs, messages and addresses are collected for checking.
class DashboardTest : public SignedInFixture
{
    Q_OBJECT

    // The objects the pages are built with, taken from the registry once.
    HomeScreenProvider* m_home = nullptr;
    AllTestListProveder* m_lists = nullptr;
    SpeedMathTestProvider* m_speedMath = nullptr;
    VocabularyTestProvider* m_vocabulary = nullptr;
    LectureProveder* m_lectures = nullptr;
    CoursesDetailsProveder* m_courses = nullptr;
    MenueProveder* m_menu = nullptr;

    LectureProveder& lectures() { return *m_lectures; }
    // C++20 wants the designated fields in the order in which Home::States declares them, so a
    // field added there has to go in at the same place here.
    Home::States homeStates()
    {
        return {.home = *m_home,
                .lists = *m_lists,
                .speedMath = *m_speedMath,
                .vocabulary = *m_vocabulary,
                .lectures = *m_lectures,
                .courses = *m_courses,
                .menu = *m_menu,
                .preferences = PreferencesStore::instance()};
    }
    // The same objects as homeStates() but without the lists, which Dashboard::States is not
    // given. The two pages therefore see the same loaded data.
    Dashboard::States dashboardStates()
    {
        return {.home = *m_home,
                .speedMath = *m_speedMath,
                .vocabulary = *m_vocabulary,
                .lectures = *m_lectures,
                .courses = *m_courses,
                .menu = *m_menu,
                .preferences = PreferencesStore::instance()};
    }
    // Made on the heap so that a test can close the dashboard in mid-test with reset() and build
    // another. A caller that drops the result closes it in the same statement, which
    // closedDashboardShowsNoChooser() makes use of.
    std::unique_ptr<Dashboard> dashboard() { return std::make_unique<Dashboard>(dashboardStates(), &m_navigator); }
    // The cast to int lets the count be compared with plain int literals in QCOMPARE and used in
    // sums such as before + 1.
    int requestsTo(const char* path) { return int(m_service->requestsTo(path).size()); }

    // Scripts the reply and waits until the load has ended, so the caller can read the lectures
    // right away. A failing QVERIFY returns from this helper but not from the test that called it.
    void loadToday(const std::string& body)
    {
        m_service->reply("/upcoming_lectures", 200, body);
        QVERIFY(waitFor(lectures().loadTodayLecturesData(1)));
    }

private Q_SLOTS:
    // Runs once before the first test. The pointers taken here serve all the tests, which is why
    // the pages and the direct calls to the state objects act on the same data.
    void initTestCase()
    {
        setUpOnce();
        registerAppRoutes();
        m_home = &state<HomeScreenProvider>();
        m_lists = &state<AllTestListProveder>();
        m_courses = &state<CoursesDetailsProveder>();
        m_menu = &state<MenueProveder>();
        m_speedMath = &state<SpeedMathTestProvider>();
        m_vocabulary = &state<VocabularyTestProvider>();
        m_lectures = &state<LectureProveder>();
        // From here on the delays run on the manual clock: a one-second wait passes when a test
        // calls advance(1000ms), not by real time.
        TickSource::install(&m_ticks);
        // Stands in for the platform's address opener. It notes the address in m_launched and
        // answers with success, so a join goes on as if the meeting had opened while nothing
        // leaves the test.
        engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"),
                                     [this](const QString&, const QVariant& a) {
                                         m_launched << a.toMap().value(QStringLiteral("url")).toString();
                                         engine::MethodReply reply;
                                         reply.ok = true;
                                         reply.value = true;
                                         return reply;
                                     });
    }

    // Both registrations point into this object, one to m_ticks and one through the captured this.
    // They have to be undone before the object is destroyed.
    void cleanupTestCase()
    {
        TickSource::install(nullptr);
        engine::setMethodCallHandler(QStringLiteral("vantrel/url_launcher"), {});
    }

    // QtTest calls this before each test function and again before each data row, so a row starts
    // from the same values as the first one.
    void init()
    {
        PreferencesStore::instance().clear();
        setUpEach();
        m_launched.clear();
        // The Constant values are shared by the whole program and keep what the last test wrote.
        // They are set after setUpEach(), so these are the values a test starts with.
        Constant::examName = QStringLiteral("CAT");
        Constant::firstName = QStringLiteral("Asha");
        Constant::lastName = QStringLiteral("Verma");
        // A join that is not allowed sets this to 1. The join test reads 0 as "not sent to the
        // course list", so it must be 0 at the start of each row.
        Constant::courseListMode = 0;
        // Tests of the checks made once per sign-in set this to true themselves, before they build
        // the dashboard.
        Constant::startupChecksPending = false;
        Constant::appVersion = QStringLiteral("2.0.8");
        // A refused join leaves the menu on "CourseList"; this brings it back.
        state<MenueProveder>().updateScreen(QStringLiteral("Home"));
        // Each test is a new session: its first visit to Home asks the checks.
        m_home->checks().reset();
    }

    // Right after a mobile sign-in no lecture has been loaded: the home tab
    // loads today's and the demo lectures itself, once. (Kept first: no other
    // test may have loaded the demo lectures before.)
    void mobileHomeAfterSignInLoadsTheLectures()
    {
        // Guards the order of the tests. QtTest runs the slots in the order they are declared, so
        // moving this one down, or adding one above it that loads the demo lectures, fails here
        // and not in a less clear place below.
        QVERIFY(lectures().demoNeverLoaded());
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        Home home(homeStates(), &m_navigator);
        home.resize(400, 820);
        home.show();
        QTRY_COMPARE(requestsTo("/demo_lectures"), 1);
        QTRY_COMPARE(requestsTo("/upcoming_lectures"), 1);
        // The demo load has to be over before the second visit, so that the count of 1 below shows
        // that loaded lectures are not fetched again, and not just that a load was still running.
        QTRY_VERIFY(!lectures().demoLoading());
        // This request follows the answer to "/block-student", so once it is seen the
        // blocked-account check has been answered as well.
        QTRY_COMPARE(requestsTo("/check-aadhar"), 1);
        // Hiding and showing the page counts as a second visit. The update check is asked on each
        // visit and goes to 2, while the demo lectures stay at one request.
        home.hide();
        home.show();
        QTRY_COMPARE(requestsTo("/app-update"), 2);
        QCOMPARE(requestsTo("/demo_lectures"), 1);
        // Both visits' requests end here, not in the next test; the answered
        // checks are not asked again.
        QTRY_VERIFY(requestsSettled());
        QCOMPARE(requestsTo("/block-student"), 1);
        QCOMPARE(requestsTo("/check-aadhar"), 1);
        // The home state object is shared with the next test, so its load has to end here too.
        QTRY_VERIFY(!state<HomeScreenProvider>().isLoading());
    }

    // The first dashboard after a sign-in runs the checks; coming back to Home does not.
    void startupChecksRunOncePerSignIn()
    {
        Constant::startupChecksPending = true;
        auto first = dashboard();
        // The flag is used up while the dashboard is being built, before any reply. A second
        // dashboard built at once would already find it false.
        QVERIFY(!Constant::startupChecksPending);
        QTRY_COMPARE(requestsTo("/block-student"), 1);
        QTRY_COMPARE(requestsTo("/app-update"), 1);
        // Destroys the first dashboard before the second is built, as leaving Home and coming back
        // does.
        first.reset();
        auto again = dashboard();
        // Moves the clock past the delayed steps of both dashboards, so that a check or a chooser
        // started a second time would show in the counts below.
        m_ticks.advance(2000ms);
        QTRY_COMPARE(requestsTo("/check-aadhar"), 1); // the blocked-account check's own follow-up
        QCOMPARE(requestsTo("/block-student"), 1);
        QCOMPARE(requestsTo("/app-update"), 1);
        QVERIFY(!m_navigator.dialogNames().contains("SelectExamDialog"));
    }

    // The id travels as a QVariant so that an invalid one can stand for "no exam". An id of 0 is a
    // row of its own because it is a set value that still has to open the chooser.
    void examChooserAfterOneSecondOnlyWithoutAnExam_data()
    {
        QTest::addColumn<QVariant>("examId");
        QTest::addColumn<bool>("chooser");
        QTest::newRow("no exam") << QVariant() << true;
        QTest::newRow("exam 0") << QVariant(0) << true;
        QTest::newRow("exam chosen") << QVariant(3) << false;
    }
    void examChooserAfterOneSecondOnlyWithoutAnExam()
    {
        QFETCH(QVariant, examId);
        QFETCH(bool, chooser);
        // An invalid QVariant becomes an empty optional, while QVariant(0) becomes an optional
        // that holds 0. Both are expected to count as no exam; 3 is a chosen one.
        Constant::examId = examId.isValid() ? std::optional<int>(examId.toInt()) : std::nullopt;
        Constant::startupChecksPending = true;
        Dashboard dashboard(dashboardStates(), &m_navigator);
        // 999 ms and then 1 ms pin the delay to exactly 1000 ms: a chooser that opens earlier
        // fails the next line, and one that opens later fails the count after it.
        m_ticks.advance(999ms);
        QVERIFY(!m_navigator.dialogNames().contains("SelectExamDialog"));
        m_ticks.advance(1ms);
        QCOMPARE(m_navigator.dialogNames().count("SelectExamDialog"), chooser ? 1 : 0);
        // Checks that the chooser was opened as not dismissible. In the row with a chosen exam
        // there is no such dialog, so the loop checks nothing.
        for (const Opened& dialog : m_navigator.dialogs) {
            if (dialog.name == "SelectExamDialog")
                QCOMPARE(dialog.arguments.value("dismissible").toBool(), false);
        }
    }

    // Takes the case in which the chooser is due and closes the page before the second is up. The
    // delayed step must end with the page it belongs to.
    void closedDashboardShowsNoChooser()
    {
        Constant::examId.reset();
        Constant::startupChecksPending = true;
        // The returned pointer is not kept, so the dashboard is built and destroyed within this
        // statement.
        dashboard();
        // 1500 ms is well past the 1000 ms at which an open dashboard would show the chooser.
        m_ticks.advance(1500ms);
        QVERIFY(!m_navigator.dialogNames().contains("SelectExamDialog"));
    }

    // The access column holds raw JSON text, and an empty string means that the key is missing. Of
    // the access values, the boolean true alone lets a course lecture be joined; the number 1 and
    // the string "true" do not. Without it the type decides, and "open_for_all" still joins.
    void joinFollowsAccessThenLectureType_data()
    {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("joins");
        QTest::newRow("access true, course lecture") << "true"
                                                     << "course" << true;
        QTest::newRow("access false, open for all") << "false"
                                                    << "open_for_all" << true;
        QTest::newRow("access 1, open for all") << "1"
                                                << "open_for_all" << true;
        QTest::newRow("no access key, open for all") << ""
                                                     << "open_for_all" << true;
        QTest::newRow("access false, course lecture") << "false"
                                                      << "course" << false;
        QTest::newRow("access 1, course lecture") << "1"
                                                  << "course" << false;
        QTest::newRow("access \"true\", course lecture") << "\"true\""
                                                         << "course" << false;
        QTest::newRow("no access key, no type") << ""
                                                << "" << false;
    }
    void joinFollowsAccessThenLectureType()
    {
        QFETCH(QString, access);
        QFETCH(QString, type);
        QFETCH(bool, joins);
        // Parsing keeps the JSON type apart: true gives a boolean, 1 a number and "true" in quotes
        // a string. The discarded value for an empty text tells todayReply() to leave the key out.
        const json accessValue =
            access.isEmpty() ? json(json::value_t::discarded) : json::parse(access.toStdString());
        // The bytes from toLatin1() live until the end of this statement, which is long enough
        // because lecture() copies them into the json value.
        json item = lecture(501, type.toLatin1().constData());
        // The row is meant to have no type at all, so the key is removed and not sent as an empty
        // string.
        if (type.isEmpty())
            item.erase("lecture_type");
        // json::array() makes the one row a list of one; plain braces around a single json value
        // are easily read as the value itself.
        loadToday(todayReply(json::array({item}), accessValue));
        QCOMPARE(lectures().live().todayLectures().size(), 1);
        // The test object is handed over as the owner of the join. It outlives the reply, unlike
        // the card in joinOfAGoneCardDoesNothing().
        HomeActions::join({.lectures = *m_lectures,
                           .home = *m_home,
                           .courses = *m_courses,
                           .menu = *m_menu,
                           .navigator = &m_navigator},
                          lectures().live().todayLectures().front(), this);
        // An allowed join tells the service first, then opens the address and records the
        // activity. These steps wait for replies, so they are polled with QTRY.
        if (joins) {
            QTRY_COMPARE(requestsTo("/join_lecture"), 1);
            QTRY_COMPARE(m_launched, QStringList{"https://meet.vantrel.example/j/1"});
            QCOMPARE(fieldValue(m_service->lastRequestTo("/join_lecture"), "lecture_id"), QStringLiteral("501"));
            QTRY_COMPARE(requestsTo("/record-activity"), 1);
            QCOMPARE(fieldValue(m_service->lastRequestTo("/record-activity"), "type"),
                     QStringLiteral("live_lecture"));
            // Still the 0 that init() set: an allowed join does not send the student to the course
            // list.
            QCOMPARE(Constant::courseListMode, 0);
        } else {
            // Read without waiting, so the switch to the course list has to be made within join()
            // itself.
            QCOMPARE(Constant::courseListMode, 1);
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("CourseList"));
            QCOMPARE(requestsTo("/join_lecture"), 0);
            QCOMPARE(requestsTo("/record-activity"), 0);
        }
    }

    // A meeting address leaves the app only as an https address with a host;
    // plain http only where the installation's settings allow it.
    void joinOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowHttp");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://meet.vantrel.example/j/9" << false << true;
        QTest::newRow("http") << "http://meet.vantrel.example/j/9" << false << false;
        QTest::newRow("http, allowed") << "http://meet.vantrel.example/j/9" << true << true;
        QTest::newRow("file") << "file:///etc/passwd" << true << false;
        QTest::newRow("script") << "javascript:alert(1)" << true << false;
        QTest::newRow("no host") << "https:///j/9" << false << false;
        QTest::newRow("command") << "calc.exe" << true << false;
    }
    void joinOpensOnlyWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowHttp);
        QFETCH(bool, opened);
        Constant::allowHttpMeetingLinks = allowHttp;
        // The future ends after the reply has been handled, so m_launched can be compared right
        // after it without polling.
        QVERIFY(waitFor(lectures().joinLectures(501, this, url)));
        // Put back before the comparison, because a failing QCOMPARE returns from the function and
        // would leave plain http allowed for the rows after it.
        Constant::allowHttpMeetingLinks = false;
        QCOMPARE(m_launched, opened ? QStringList{url} : QStringList());
    }

    // A join whose card is gone before the reply opens nothing and says nothing.
    void joinOfAGoneCardDoesNothing_data()
    {
        // Both replies are tried because they would lead to different things: the accepted one
        // opens the address, the refused one shows its text.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("accepted") << QByteArray(R"({"success":true})");
        QTest::newRow("refused") << QByteArray(R"({"success":false,"data":"Lecture has not started"})");
    }
    void joinOfAGoneCardDoesNothing()
    {
        QFETCH(QByteArray, body);
        m_service->reply("/join_lecture", 200, body.toStdString());
        // A bare QObject is enough to play the card, since joinLectures() takes it as the object
        // whose life the join is tied to.
        auto* card = new QObject;
        const QFuture<void> done =
            lectures().joinLectures(501, card, QStringLiteral("https://meet.vantrel.example/j/1"));
        // The event loop does not run between the call and this line, so the card is gone by the
        // time the reply is handled.
        delete card;
        // The future has to finish even though the card is gone. Waiting for it makes the two
        // checks below mean "after the reply" and not "before it came".
        QVERIFY(waitFor(done));
        QVERIFY(m_launched.isEmpty());
        QVERIFY(m_messenger.messages.isEmpty());
    }

    // The refusal comes with status 200, so it is "success": false that marks it, and the text
    // shown is the reply's "data" as it stands.
    void refusedJoinShowsTheServiceText()
    {
        m_service->reply("/join_lecture", 200, R"({"success":false,"data":"Lecture has not started"})");
        QVERIFY(waitFor(lectures().joinLectures(501, this, QStringLiteral("https://meet.vantrel.example/j/1"))));
        QCOMPARE(m_messenger.messages, QStringList{"Lecture has not started"});
        QVERIFY(m_launched.isEmpty());
    }

    // The two expected texts differ in one thing: the desktop line has two spaces between date and
    // time, the mobile line has one.
    void dateLine_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("mobile");
        QTest::newRow("afternoon") << "2025-03-05"
                                   << "16:30:00"
                                   << "5th Mar  4:30 PM"
                                   << "5th Mar 4:30 PM";
        // Hour 0 is written as 12 AM, so 00:15 gives 12:15 AM. The next row is its counterpart:
        // hour 12 stays 12 and turns to PM.
        QTest::newRow("after midnight") << "2025-01-01"
                                        << "00:15:00"
                                        << "1st Jan  12:15 AM"
                                        << "1st Jan 12:15 AM";
        QTest::newRow("noon") << "2025-02-02"
                              << "12:00:00"
                              << "2nd Feb  12:00 PM"
                              << "2nd Feb 12:00 PM";
        // The hour loses its leading zero and the minutes keep theirs: 09:05:00 becomes 9:05 AM.
        // The day 23 takes "rd" by its last digit.
        QTest::newRow("morning") << "2025-06-23"
                                 << "09:05:00"
                                 << "23rd Jun  9:05 AM"
                                 << "23rd Jun 9:05 AM";
        // 11 and 13 end in 1 and 3 but take "th", unlike 1, 22 and 23 in the other rows. A suffix
        // picked by the last digit alone would give "11st" and "13rd".
        QTest::newRow("eleventh") << "2025-07-11"
                                  << "18:00:00"
                                  << "11th Jul  6:00 PM"
                                  << "11th Jul 6:00 PM";
        QTest::newRow("thirteenth") << "2025-07-13"
                                    << "18:00:00"
                                    << "13th Jul  6:00 PM"
                                    << "13th Jul 6:00 PM";
        // The date may carry a time of its own. It is left aside: the line says 7:45 AM from the
        // time field and not 10:00.
        QTest::newRow("with a time of day") << "2025-03-22T10:00:00Z"
                                            << "07:45:00"
                                            << "22nd Mar  7:45 AM"
                                            << "22nd Mar 7:45 AM";
        // Parts that cannot be read are passed through as they came, joined by the same one or two
        // spaces, so the line is neither empty nor a made-up date.
        QTest::newRow("unreadable parts") << "soon"
                                          << "4pm"
                                          << "soon  4pm"
                                          << "soon 4pm";
    }
    void dateLine()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, desktop);
        QFETCH(QString, mobile);
        // The last argument picks the desktop spacing.
        QCOMPARE(HomeCards::dateLine(date, time, true), desktop);
        QCOMPARE(HomeCards::dateLine(date, time, false), mobile);
    }

    void stripPaging()
    {
        // A page is 810 px of scrolling and a part of a page does not count: 809.9 is still page 0
        // and 810 is page 1.
        QCOMPARE(HomeCards::pageFor(809.9), 0);
        QCOMPARE(HomeCards::pageFor(810), 1);
        // One dot stands for three cards, rounded up: 7 cards need 3 dots, 3 cards need 1 and no
        // cards need none.
        QCOMPARE(HomeCards::dotCount(7), 3);
        QCOMPARE(HomeCards::dotCount(3), 1);
        QCOMPARE(HomeCards::dotCount(0), 0);

        json many = json::array();
        // Seven lectures, 501 to 507, fill two pages and start a third, so there is a last page to
        // scroll to.
        for (int id = 1; id <= 7; ++id)
            many.push_back(lecture(500 + id, "course"));
        loadToday(todayReply(many, true));
        Dashboard dashboard(dashboardStates(), &m_navigator);
        dashboard.resize(1200, 800);
        dashboard.show();
        LectureStrip* strip = dashboard.liveStrip();
        QCOMPARE(strip->cardCount(), 7);
        QCOMPARE(strip->dotCount(), 3);
        // Collects the dots afresh at each call. They are sorted by x because findChildren()
        // follows the object tree, which need not be the order on the screen.
        const auto dots = [strip] {
            QList<QWidget*> shown = strip->findChildren<QWidget*>(QRegularExpression("^dot\\d$"));
            std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
            return shown;
        };
        // These pointers are kept to the end of the test. Comparing them later shows whether the
        // strip goes on using the same dots or has made new ones.
        const QList<QWidget*> dotsMade = dots();
        QCOMPARE(dotsMade.size(), 3);
        QCOMPARE(dotsMade.first()->width(), 22);
        strip->showPage(2);
        QCOMPARE(strip->page(), 2);
        // The mark moves on the dots already made: the page's dot is the wide
        // one and the dots still stand side by side.
        const QList<QWidget*> marked = dots();
        // Compared as sets, this says that no dot was added, dropped or made anew, whatever their
        // order. The next line adds that the last dot is still in the last place.
        QCOMPARE(QSet<QWidget*>(marked.cbegin(), marked.cend()),
                 QSet<QWidget*>(dotsMade.cbegin(), dotsMade.cend()));
        QCOMPARE(marked.last(), dotsMade.last());
        for (int i = 0; i < 3; ++i) {
            // For page 2 the widths are 10, 10 and 22. QRect::right() is x + width - 1, hence the
            // + 1 below before the gap of 6: a dot at x 0 that is 10 wide ends at 9, and the next
            // one starts at 16.
            QCOMPARE(marked.at(i)->width(), i == 2 ? 22 : 10);
            if (i > 0)
                QCOMPARE(marked.at(i)->x(), marked.at(i - 1)->geometry().right() + 1 + 6);
        }
        QScrollBar* bar = strip->scrollArea()->horizontalScrollBar();
        // The strip scrolls over 300 ms of the tick source.
        m_ticks.advance(std::chrono::milliseconds(150));
        // At 150 of 300 ms the bar has to be strictly between start and goal, which shows that it
        // moves and does not jump. The goal is 2 * 810 = 1620, or the end of the bar where that
        // comes sooner.
        QVERIFY(bar->value() > 0 && bar->value() < qMin(2 * 810, bar->maximum()));
        // 150 + 200 = 350 ms is past the 300 ms of the scroll, so the bar has to rest on the goal
        // exactly.
        m_ticks.advance(std::chrono::milliseconds(200));
        QCOMPARE(bar->value(), qMin(2 * 810, bar->maximum()));
        // Another load of the lectures' state object (the progress report,
        // twice: the first may move the page around the strip) leaves the
        // strip as it is: its place and the cards made.
        QVERIFY(waitFor(lectures().loadProgressReport(1)));
        // Lets posted layout and update events run, so that the place noted next is the settled
        // one.
        QCoreApplication::processEvents();
        const int place = bar->value();
        const QList<QWidget*> made = strip->cardsMade();
        QVERIFY(waitFor(lectures().loadProgressReport(1)));
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), place);
        // The same pointers in the same order: the cards were kept and not rebuilt with equal
        // content.
        QCOMPARE(strip->cardsMade(), made);
        // Another load of the same lectures keeps the place; new lectures start over.
        loadToday(todayReply(json::array({lecture(601, "course")}), true));
        // Lecture 601 was not in the list before, so the strip returns from page 2 to the first
        // page, and one card needs one dot.
        QCOMPARE(strip->page(), 0);
        QCOMPARE(strip->dotCount(), 1);
        // The first page's dot stays the one made, marked again.
        QCOMPARE(dots(), QList<QWidget*>{dotsMade.first()});
        QCOMPARE(dotsMade.first()->width(), 22);
        loadToday(todayReply(json::array(), true));
        QCOMPARE(strip->dotCount(), 0);
    }

    // "Daily RC" runs one load at a time: one activity, one request.
    void readingSheetStartIgnoresRepeatedTaps()
    {
        // The reply is held until openGate("sheet"), so the second tap falls within the first load
        // for certain and does not depend on timing.
        m_service->hold("/todays_rc", "sheet", 200, R"([{"id":4,"title":"RC","resources":"rc/a.pdf"}])");
        HomeActions::startReadingSheet(*m_home, this);
        HomeActions::startReadingSheet(*m_home, this);
        QVERIFY(state<HomeScreenProvider>().data().rcLoading());
        m_service->openGate("sheet");
        QTRY_VERIFY(!state<HomeScreenProvider>().data().rcLoading());
        QCOMPARE(requestsTo("/todays_rc"), 1);
        // The activity is sent as a request of its own and may arrive after the sheet has loaded,
        // so it is polled.
        QTRY_COMPARE(requestsTo("/record-activity"), 1);
    }

    // The held score reply keeps the first start busy while the second one is made. The requests
    // are counted once the object is idle again, so a second start would have shown by then.
    void drillStartIsIgnoredWhileBusy()
    {
        m_service->hold("/speedmath-score", "score", 200, R"({"status":"error"})");
        HomeActions::startSpeedMath(*m_speedMath, *m_home, PreferencesStore::instance(), this, true);
        HomeActions::startSpeedMath(*m_speedMath, *m_home, PreferencesStore::instance(), this, true);
        m_service->openGate("score");
        QTRY_VERIFY(!state<SpeedMathTestProvider>().isBusy());
        QCOMPARE(requestsTo("/speedmath-score"), 1);
    }

    // START of a drill whose load is slow or fails shows the tile busy and
    // leaves the tile strip where it was: the hidden START does not hand its
    // focus on to a control further along the strip.
    void drillStartLeavesTheTileStripInPlace_data()
    {
        // The tile is the index of its START button in the strip: 0 is speed maths and 1 is
        // vocabulary.
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("status");
        QTest::newRow("speed maths, slow") << 0 << 200;
        QTest::newRow("speed maths, fails") << 0 << 500;
        QTest::newRow("vocabulary, slow") << 1 << 200;
        QTest::newRow("vocabulary, fails") << 1 << 500;
    }
    void drillStartLeavesTheTileStripInPlace()
    {
        QFETCH(int, tile);
        QFETCH(int, status);
        // With the home details loaded, START goes straight to the score request. Without them it
        // would first be taken up with loading those, as drillStartWaitsForTheHomeDetails() shows.
        QVERIFY(waitFor(m_home->loadHomeScreenDetails()));
        const char* scorePath = tile == 0 ? "/speedmath-score" : "/vocabulary-score";
        m_service->hold(scorePath, "score", status, status == 200 ? R"({"status":"error"})" : "Server Error");
        Dashboard dashboard(dashboardStates(), &m_navigator);
        // At this width the tiles do not all fit. The check of the bar's maximum below makes sure
        // of that, because a strip that cannot scroll would stay at 0 whatever the focus did.
        dashboard.resize(1040, 680);
        dashboard.show();
        dashboard.activateWindow();
        // Focus moves between widgets in the active window. If the window were not active, hiding
        // START would hand on no focus and the test would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&dashboard));
        auto* strip = dashboard.findChild<QScrollArea*>(QStringLiteral("tileScroll"));
        QVERIFY(strip && strip->horizontalScrollBar()->maximum() > 0);
        const QList<QPushButton*> starts = strip->findChildren<QPushButton*>(QStringLiteral("tileStart"));
        QCOMPARE(starts.size(), 3);
        // A real mouse click and not click(), because the mouse press is what can give the button
        // the focus that hiding it would pass on.
        QTest::mouseClick(starts.at(tile), Qt::LeftButton);
        // A scroll caused by a change of focus would come with the pending events, so they are run
        // before the bar is read.
        QCoreApplication::processEvents();
        QVERIFY(starts.at(tile)->isHidden());
        QCOMPARE(strip->horizontalScrollBar()->value(), 0);
        m_service->openGate("score");
        // START comes back once the drill is idle again, after a failure as well. The strip's
        // place is checked a second time because this changes the focus and the layout again.
        QTRY_VERIFY(!starts.at(tile)->isHidden());
        QCoreApplication::processEvents();
        QCOMPARE(strip->horizontalScrollBar()->value(), 0);
        // Takes the held score reply out, so the next row and the next test do not meet it.
        m_service->clearScripts();
    }

    // START while "/index-new" is still on its way waits for the student's
    // purchases, busy meanwhile, and then runs the run of their length.
    void drillStartWhileTheHomeLoadsWaitsForIt_data()
    {
        QTest::addColumn<bool>("vocabulary");
        QTest::newRow("speed maths") << false;
        QTest::newRow("vocabulary") << true;
    }
    void drillStartWhileTheHomeLoadsWaitsForIt()
    {
        QFETCH(bool, vocabulary);
        const char* scorePath = vocabulary ? "/vocabulary-score" : "/speedmath-score";
        Dashboard dashboard(dashboardStates(), &m_navigator);
        dashboard.resize(1040, 680);
        dashboard.show();
        auto* strip = dashboard.findChild<QScrollArea*>(QStringLiteral("tileScroll"));
        const QList<QPushButton*> starts = strip->findChildren<QPushButton*>(QStringLiteral("tileStart"));
        // Holds the route before the load begins, so the details are on their way for as long as
        // the gate is shut. No reply is scripted here; what comes after the gate opens is the
        // service's usual one.
        m_service->holdRoute("/index-new", "home");
        QFuture<void> home = m_home->loadHomeScreenDetails();
        starts.at(vocabulary ? 1 : 0)->click();
        // click() works on a hidden button too, so this second start does reach the code behind it
        // and must not lead to a second run.
        starts.at(vocabulary ? 1 : 0)->click();
        QVERIFY(starts.at(vocabulary ? 1 : 0)->isHidden());
        // Real time, not the manual clock: a score request sent too early gets the chance to
        // arrive before the count of 0 is taken.
        QTest::qWait(50);
        QCOMPARE(requestsTo(scorePath), 0);
        m_service->openGate("home");
        QVERIFY(waitFor(home));
        // The length comes from the details just loaded. The question count of 6 below shows that
        // the waiting start used it and not a length fixed when START was pressed.
        QCOMPARE(m_home->data().home().drillTestCount(), 6);
        QTRY_COMPARE(requestsTo(scorePath), 1);
        QTRY_VERIFY(!(vocabulary ? m_vocabulary->isBusy() : m_speedMath->isBusy()));
        QCOMPARE(vocabulary ? m_vocabulary->questionCount() : m_speedMath->questionCount(), 6);
        QVERIFY(!starts.at(vocabulary ? 1 : 0)->isHidden());
        // Waiting for the details is not a failure, so nothing is said to the student.
        QVERIFY(m_messenger.messages.isEmpty());
        m_service->clearScripts();
    }

    // The run's length comes with the home details: when they did not load,
    // START runs no run of a guessed length (which would end early and cut
    // the stored answers to it); it says so and loads them again, and the
    // next START goes ahead.
    void drillStartWaitsForTheHomeDetails_data()
    {
        QTest::addColumn<bool>("vocabulary");
        QTest::addColumn<QByteArray>("body"); // empty: the connection drops
        // Two drills with three replies each give six rows. addRow() formats the name, which keeps
        // the rows of the two drills apart.
        for (const bool vocabulary : {false, true}) {
            const char* drill = vocabulary ? "vocabulary" : "speed maths";
            QTest::addRow("%s, {}", drill) << vocabulary << QByteArray("{}");
            QTest::addRow("%s, every value null", drill)
                << vocabulary << QByteArray(R"({"success": null, "access": null, "purchase": null})");
            QTest::addRow("%s, dropped", drill) << vocabulary << QByteArray();
        }
    }
    void drillStartWaitsForTheHomeDetails()
    {
        QFETCH(bool, vocabulary);
        QFETCH(QByteArray, body);
        const char* scorePath = vocabulary ? "/vocabulary-score" : "/speedmath-score";
        // Starts the drill through HomeActions and without a page, so the test sees what the
        // action does and not what a button does.
        const auto start = [&] {
            if (vocabulary)
                HomeActions::startVocabulary(*m_vocabulary, *m_home, PreferencesStore::instance(), this, false);
            else
                HomeActions::startSpeedMath(*m_speedMath, *m_home, PreferencesStore::instance(), this, false);
        };
        // An empty body cannot be a reply worth testing here, so it serves as the sign for a
        // dropped connection.
        if (body.isEmpty())
            m_service->drop("/index-new");
        else
            m_service->reply("/index-new", 200, body.toStdString());
        QVERIFY(waitFor(m_home->loadHomeScreenDetails()));
        // Two of the three cases answer with status 200. They count as failed all the same,
        // because what is judged is whether the details are there.
        QVERIFY(m_home->data().homeFailed());
        // From here the service gives its usual answer, so the load that START sets off can
        // succeed.
        m_service->clearScripts();
        // The failed load has been counted already, so the next one is measured against this
        // number.
        const int homeLoads = requestsTo("/index-new");

        start();
        // Read without waiting: the message has to be there when the start returns, before the new
        // load of the details has ended.
        QCOMPARE(m_messenger.messages, QStringList{"The drill could not start. Please try again."});
        QCOMPARE(requestsTo(scorePath), 0);
        QTRY_VERIFY(!m_home->data().isLoading());
        QCOMPARE(requestsTo("/index-new"), homeLoads + 1);
        QVERIFY(!m_home->data().homeFailed());

        m_service->hold(scorePath, "score", 200, R"({"status":"error"})");
        // The details are there now, so this start sends the one score request that is counted
        // below.
        start();
        m_service->openGate("score");
        QTRY_COMPARE(requestsTo(scorePath), 1);
        // The drill objects are shared by all the tests, so the run has to be over before the next
        // test uses them.
        QTRY_VERIFY(!(vocabulary ? m_vocabulary->isBusy() : m_speedMath->isBusy()));
    }

    void progressCardRows_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QVariant>("examId");
        QTest::addColumn<QStringList>("values");
        // The values follow the report's order. Whole numbers are shown without a decimal part,
        // 12.5 keeps its own, and 0 is a value to show and not a missing one.
        QTest::newRow("six rows") << "CAT" << QVariant(1) << QStringList{"35%", "30%", "5%", "0%", "12.5%", "14%"};
        // Against the row above, "0%" and "14%" are gone: those are "Advance Mock Tests" and "Area
        // Tests".
        QTest::newRow("CMAT leaves two out") << "CMAT" << QVariant(1) << QStringList{"35%", "30%", "5%", "12.5%"};
        QTest::newRow("no exam: title only") << "CAT" << QVariant() << QStringList{};
    }
    void progressCardRows()
    {
        QFETCH(QString, exam);
        QFETCH(QVariant, examId);
        QFETCH(QStringList, values);
        m_service->reply("/progress_report", 200, kProgressReport);
        QVERIFY(waitFor(lectures().loadProgressReport(1)));
        m_service->clearScripts();
        // Exam name and id are set before the card is made, because its rows are read straight
        // after it is built, with no event loop in between.
        Constant::examName = exam;
        Constant::examId = examId.isValid() ? std::optional<int>(examId.toInt()) : std::nullopt;
        ProgracePage card(*m_lectures);
        QStringList shown;
        // The labels are compared in the order findChildren() returns them, so the rows have to be
        // created in the order in which they are shown.
        for (QLabel* label : card.findChildren<QLabel*>(QStringLiteral("scoreValue")))
            shown << label->text();
        QCOMPARE(shown, values);
    }

    // A report that did not come, or came without its values, shows neither
    // the last one nor zeros, but that it could not load, with a retry.
    void progressCardFailureRetries_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The status of 0 is not used, since a dropped connection brings no reply.
        QTest::newRow("connection dropped") << true << 0 << QByteArray();
        QTest::newRow("server error") << false << 500 << QByteArray(R"({"message":"Server Error"})");
        // All the keys are there and the status is 200, so neither of these can be what tells a
        // usable report from this one.
        QTest::newRow("every value null")
            << false << 200
            << QByteArray(R"({"success":null,"progress":{"Foundation Videos":null,"Lectures":null,)"
                          R"("Full Mock Tests":null,"Advance Mock Tests":null,"Sectional Tests":null,)"
                          R"("Area Tests":null}})");
    }
    void progressCardFailureRetries()
    {
        QFETCH(bool, dropped);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Constant::examName = QStringLiteral("CAT");
        Constant::examId = 1;
        // A good report comes first, so that the card has six values which the failed load must
        // take away.
        m_service->reply("/progress_report", 200, kProgressReport);
        QVERIFY(waitFor(lectures().loadProgressReport(1)));
        ProgracePage card(*m_lectures);
        card.resize(300, 500);
        card.show();
        // Looks the labels up at each call, because the card may replace them when the report
        // changes and kept pointers would then dangle.
        const auto values = [&card] {
            QStringList shown;
            for (QLabel* label : card.findChildren<QLabel*>(QStringLiteral("scoreValue")))
                shown << label->text();
            return shown;
        };
        QCOMPARE(values().size(), 6);
        if (dropped)
            m_service->drop("/progress_report");
        else
            m_service->reply("/progress_report", status, body.toStdString());
        QVERIFY(waitFor(lectures().loadProgressReport(1)));
        QTRY_VERIFY(card.findChild<LoadFailurePanel*>());
        QCOMPARE(values(), QStringList{});
        QWidget* failed = card.findChild<LoadFailurePanel*>();
        // Being in the object tree is not enough: the panel has to be visible and to have been
        // given some height by the layout.
        QTRY_VERIFY(failed->isVisible() && failed->height() > 0);
        QVERIFY(!TestSupport::saveScreenshot(&card, QStringLiteral("progress_card_failed")).isEmpty());

        // The good reply is scripted before the retry is pressed, so that the retry's own request
        // gets it.
        m_service->reply("/progress_report", 200, kProgressReport);
        const int before = requestsTo("/progress_report");
        // The retry's load takes the panel off the card, so the pointer to it is not used after
        // this click.
        failed->findChild<QPushButton*>(QStringLiteral("retryButton"))->click();
        QTRY_COMPARE(requestsTo("/progress_report"), before + 1);
        QTRY_COMPARE(values(), (QStringList{"35%", "30%", "5%", "0%", "12.5%", "14%"}));
        QVERIFY(!card.findChild<LoadFailurePanel*>());

        // A reply that says success but has no "progress" is also a failure, and the values just
        // shown again must go.
        m_service->reply("/progress_report", 200, R"({"success":true})");
        QVERIFY(waitFor(lectures().loadProgressReport(1)));
        QTRY_VERIFY(card.findChild<LoadFailurePanel*>());
        QCOMPARE(values(), QStringList{});
        m_service->clearScripts();
    }

    void dashboardScreenshot()
    {
        // With no scripts left the service sends its usual replies. The card counts below, 3 live
        // and 2 demo, rest on those.
        m_service->clearScripts();
        QVERIFY(waitFor(state<HomeScreenProvider>().loadHomeScreenDetails()));
        QVERIFY(waitFor(lectures().loadTodayLecturesData(1)));
        QVERIFY(waitFor(lectures().loadDemoLecturesData(1)));
        QVERIFY(waitFor(lectures().loadProgressReport(1)));
        Dashboard dashboard(dashboardStates(), &m_navigator);
        dashboard.resize(1040, 680);
        dashboard.show();
        QCOMPARE(dashboard.liveStrip()->cardCount(), 3);
        QCOMPARE(dashboard.demoStrip()->cardCount(), 2);
        QVERIFY(!TestSupport::saveScreenshot(&dashboard, QStringLiteral("dashboard")).isEmpty());
        // Titles stay clear of the circle drawn 48 px into each card's top right.
        for (QLabel* title : dashboard.findChildren<QLabel*>(QStringLiteral("cardTitle"))) {
            // The title's geometry is in its parent's coordinates, so it can be compared with the
            // card's width directly. In a card 300 px wide the title must end before x 252.
            const QWidget* card = title->parentWidget();
            QVERIFY2(title->geometry().right() < card->width() - 48, qPrintable(title->text()));
        }
    }

    // A lecture load that failed says so, with a retry; an empty reply keeps
    // the empty state.
    void failedLectureLoadSaysSoAndRetries()
    {
        Dashboard dashboard(dashboardStates(), &m_navigator);
        dashboard.resize(1040, 680);
        dashboard.show();
        // More than one widget may have the same name and some may be hidden, so the first visible
        // one is returned and findChild() would not do.
        auto visible = [&dashboard](const char* name) {
            for (QWidget* widget : dashboard.findChildren<QWidget*>(QLatin1String(name)))
                if (widget->isVisible())
                    return widget;
            // The cast gives both return statements the type QWidget*. A bare nullptr has a type
            // of its own, and the lambda's return type could not be deduced.
            return static_cast<QWidget*>(nullptr);
        };
        m_service->drop("/upcoming_lectures");
        QVERIFY(waitFor(lectures().loadTodayLecturesData(1)));
        // Looks for the start of the empty state's text. It must be absent after a failed load and
        // present after an empty list, which is how the two are told apart.
        auto emptyShown = [&dashboard] {
            for (QLabel* label : dashboard.findChildren<QLabel*>())
                if (label->isVisible() && label->text().startsWith(QStringLiteral("No upcoming sessions")))
                    return true;
            return false;
        };
        QTRY_VERIFY(visible("loadFailure"));
        QVERIFY(!emptyShown());
        QVERIFY(!TestSupport::saveScreenshot(&dashboard, QStringLiteral("dashboard_lectures_failed")).isEmpty());

        m_service->clearScripts();
        const int before = requestsTo("/upcoming_lectures");
        // Presses the button inside the panel that is visible, so the retry belongs to the section
        // that failed.
        visible("loadFailure")->findChild<QPushButton*>(QStringLiteral("retryButton"))->click();
        QTRY_COMPARE(requestsTo("/upcoming_lectures"), before + 1);
        QTRY_VERIFY(!lectures().live().todayLoading());
        QTRY_COMPARE(dashboard.liveStrip()->cardCount(), 3);
        QVERIFY(!visible("loadFailure"));

        // An empty list is a good answer: the strip shows its empty state and the failure panel
        // stays hidden.
        loadToday(R"({"access":1,"data":[]})");
        QTRY_VERIFY(emptyShown());
        QVERIFY(!visible("loadFailure"));
    }

    // Demo lectures that are not there as a list, or whose rows have no id
    // or title, are no "No Demo Lectures" and no blank card with a live PLAY:
    // the section says it could not load, with a retry.
    void unusableDemoLecturesSaySoAndRetry_data()
    {
        // The rows go from no reply content at all, through rows without usable values, to a
        // "data" that is null or an object. Several of them say "success": true, so that alone
        // does not make a reply usable.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("{}") << QByteArray("{}");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("rows without keys") << QByteArray(R"({"success": true, "data": [{}, {}], "access": 1})");
        QTest::newRow("every value null")
            << QByteArray(R"({"success": null, "data": [{"id": null, "title": null, "videos": null}]})");
        QTest::newRow("list made null") << QByteArray(R"({"success": true, "data": null})");
        QTest::newRow("list made an object") << QByteArray(R"({"success": true, "data": {}})");
    }
    void unusableDemoLecturesSaySoAndRetry()
    {
        QFETCH(QByteArray, body);
        Dashboard dashboard(dashboardStates(), &m_navigator);
        dashboard.resize(1040, 680);
        dashboard.show();
        m_service->reply("/demo_lectures", 200, body.toStdString());
        QVERIFY(waitFor(lectures().loadDemoLecturesData(1)));
        // The search is kept to the demo section, so that a failure panel elsewhere on the
        // dashboard is not taken for this one.
        QWidget* section = dashboard.findChild<QWidget*>(QStringLiteral("demoSection"));
        // The panel is found once and followed by its visibility. After the retry it is expected
        // to be hidden and still there, unlike the one on the progress card, which is removed.
        auto* failure = section->findChild<LoadFailurePanel*>();
        QTRY_VERIFY(failure->isVisible());
        QVERIFY(!dashboard.demoStrip()->isVisible());
        // An unusable reply is not stored, so other pages that read the same state do not find an
        // empty list either.
        QVERIFY(!lectures().demoVideos().data.has_value());
        // The label may exist as long as it is hidden; what must not happen is that its text is on
        // view.
        for (QLabel* label : section->findChildren<QLabel*>())
            QVERIFY(!label->isVisible() || label->text() != QStringLiteral("No Demo Lectures"));

        m_service->clearScripts();
        const int before = requestsTo("/demo_lectures");
        failure->retryButton()->click();
        QTRY_COMPARE(requestsTo("/demo_lectures"), before + 1);
        QTRY_VERIFY(!lectures().demoLoading());
        QTRY_VERIFY(dashboard.demoStrip()->cardCount() > 0);
        QVERIFY(!failure->isVisible());
    }

    // No start-up check holds the mobile home: while the update and blocked
    // checks hang, the page shows its content and the avatar (the way to
    // Logout) answers.
    void mobileHomeNotHeldByHangingChecks()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        // Loads the home details first, so that the checks held below are what is left for the
        // page to wait on.
        QVERIFY(waitFor(m_home->loadHomeScreenDetails()));
        m_service->hold("/app-update", "update hangs", 200, R"({"status":"success"})");
        m_service->hold("/block-student", "block hangs", 200, R"({"id":101})");
        Home home(homeStates(), &m_navigator);
        home.resize(400, 820);
        home.show();
        // Waits until both requests are standing at their gates. Without this the page could be
        // looked at before the checks had even been sent.
        QTRY_COMPARE(m_service->heldAt("update hangs"), 1);
        QTRY_COMPARE(m_service->heldAt("block hangs"), 1);
        QVERIFY(m_home->checks().isChecking());
        auto* avatar = home.findChild<QAbstractButton*>(QStringLiteral("avatar"));
        QVERIFY(avatar);
        QTRY_VERIFY(avatar->isVisible());
        QVERIFY(!TestSupport::saveScreenshot(&home, QStringLiteral("mobile_home_checks_hanging")).isEmpty());
        // Clicked while both replies are still held, so the account page has to open without them.
        QTest::mouseClick(avatar, Qt::LeftButton);
        QVERIFY(m_navigator.pageNames().contains(QStringLiteral("MyAccountPage")));
        // The held replies are let go and waited for, so they end within this test while the page
        // still exists.
        m_service->openGate("update hangs");
        m_service->openGate("block hangs");
        QTRY_VERIFY(requestsSettled());
        QVERIFY(!m_home->checks().isChecking());
    }

    void mobileHomeRunsDueChecksOnEveryVisit()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        // Without an exam id the chooser is due, while the exam name set below is still there for
        // the selector to show.
        Constant::examId.reset();
        Constant::examName = QStringLiteral("CAT");
        QVERIFY(waitFor(state<HomeScreenProvider>().loadHomeScreenDetails()));
        QVERIFY(waitFor(lectures().loadTodayLecturesData(1)));
        QVERIFY(waitFor(lectures().loadDemoLecturesData(1)));
        Home home(homeStates(), &m_navigator);
        home.resize(400, 820);
        home.show();
        QTRY_COMPARE(requestsTo("/block-student"), 1);
        QTRY_COMPARE(requestsTo("/app-update"), 1);
        // On the mobile home the chooser comes after 2000 ms, twice the dashboard's delay: 1999 ms
        // must not open it and 1 ms more must.
        m_ticks.advance(1999ms);
        QVERIFY(!m_navigator.dialogNames().contains("SelectExamDialog"));
        m_ticks.advance(1ms);
        QVERIFY(m_navigator.dialogNames().contains("SelectExamDialog"));
        QCOMPARE(home.badgeText(), QStringLiteral("1"));
        QCOMPARE(home.examSelectorText(), QStringLiteral("CAT"));
        QTRY_VERIFY(!state<HomeScreenProvider>().isLoading());
        QVERIFY(!TestSupport::saveScreenshot(&home, QStringLiteral("mobile_home")).isEmpty());
        // The exam's name sits right beside its chevron.
        auto* chevron = home.findChild<QLabel*>(QStringLiteral("examChevron"));
        // The name has no object name to search by here, so it is found by its text among the
        // widgets that share the chevron's parent.
        QLabel* name = nullptr;
        for (QLabel* label : chevron->parentWidget()->findChildren<QLabel*>())
            if (label->text() == QLatin1String("CAT"))
                name = label;
        QVERIFY(name);
        // Measures from the end of the drawn text and not from the label's edge, since a stretched
        // label would hide a gap. With a name at x 10 and 30 px of text, the chevron may start at
        // 48 at the latest.
        QVERIFY(chevron->x() - (name->x() + name->fontMetrics().horizontalAdvance(name->text())) <= 8);
        // The answered checks are not asked again; the update check is.
        home.hide();
        home.show();
        QTRY_COMPARE(requestsTo("/app-update"), 2);
        QTRY_VERIFY(requestsSettled());
        QCOMPARE(requestsTo("/block-student"), 1);
    }

    // The desktop dashboard asks a check that had no answer again when Home is
    // next visited after the spacing, not before, and says nothing meanwhile.
    void dashboardAsksAnUnansweredCheckAgain()
    {
        Constant::startupChecksPending = true;
        // A dropped connection is no answer, so the check remains open. An answered one would not
        // be asked again.
        m_service->drop("/block-student");
        auto first = dashboard();
        QTRY_COMPARE(requestsTo("/block-student"), 1);
        QTRY_VERIFY(requestsSettled());
        first.reset();
        auto again = dashboard();
        // Checked at once after building: the new dashboard has sent nothing, as the clock has not
        // moved since the failed request.
        QVERIFY(requestsSettled());
        QCOMPARE(requestsTo("/block-student"), 1);
        again.reset();
        // Uses the spacing's own constant, so the test still holds when that value is changed.
        m_ticks.advance(StartupChecks::kUnansweredRetrySpacing);
        // An empty list is the reply that opens the blocked dialog. Scripted before the next
        // dashboard is built, it is what the repeated check receives.
        m_service->reply("/block-student", 200, "[]");
        auto later = dashboard();
        // The count of 2 includes the dropped request.
        QTRY_COMPARE(requestsTo("/block-student"), 2);
        QTRY_VERIFY(m_navigator.dialogNames().contains(QStringLiteral("AccessBlockedDialog")));
        QCOMPARE(requestsTo("/app-update"), 1); // once per sign-in, as before
        QVERIFY(m_messenger.messages.isEmpty());
    }

private:
    // Manual mode: this clock stands still until a test advances it. It is a member so that it
    // lives as long as the installation made in initTestCase().
    TickSource m_ticks{TickSource::Mode::Manual};
    // The addresses the url_launcher handler was given, in order; init() empties it before each
    // test.
    QStringList m_launched;
};

// Provides main() with an application object, which has to exist before any widget is made. The
// moc file is included after it because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(DashboardTest)
#include "tst_dashboard.moc"
