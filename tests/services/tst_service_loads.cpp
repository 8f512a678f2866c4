/*
 * Runs the app's state objects against a local test service and checks three things: the fields
 * each load sends, what a good or bad reply leaves in the state, and how overlapping loads settle.
 * A typical test sets a reply on m_service, starts a load, lets QTRY_VERIFY spin the event loop
 * until the future finishes, and then reads the state's getters. The reply has to be set before
 * the load starts, or the service answers with its own data. State objects and the fields of
 * Constant are shared between tests, so known values are put back before each one.
 */
#include <QtTest>

#include <memory>

#include "Constant.h"
#include "FakeService.h"
#include "PreferencesStore.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/GetCartProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Provider/OrderListProvider.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/VocabularyTestProvider.h"
#include "ServiceLoads.h"
#include "SignedInFixture.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"
#include "VideoPlayer.h"
#include "Wiring/AppStates.h"

// The service, the recording navigator and the data folder come from the fixture as m_service,
// m_navigator and m_data. Qt Test calls the private slots by name and pairs each test with the
// slot of the same name ending in _data.
class ServiceLoadsTest : public SignedInFixture
{
    Q_OBJECT
private Q_SLOTS:
    // The preferences store lives in the fixture's folder for the whole run.
    void initTestCase() { setUpOnce(); }

    // Qt Test calls it before every test function and again before every data row, so rows do not
    // inherit these values from each other.
    void init()
    {
        // Runs first, so the assignments below win over whatever the fixture sets. The expected
        // fields in wireFields_data depend on them, for example device_id and exam_category_id=1.
        setUpEach();
        Constant::deviceId = QStringLiteral("dev-7f3a");
        Constant::examName = QStringLiteral("CAT");
        Constant::examCategoryId = 1;
        // A range left over from a row such as "analysis 10 mocks" would add an atype field to
        // later analysis requests.
        state<AllAnalysisProvider>().chooseMockRange(std::nullopt);
    }

    // The registry is a singleton reached through instance(), so its navigator pointer is cleared
    // before the test object goes away.
    void cleanupTestCase() { StateRegistry::instance().setNavigator(nullptr); }

    // The operation texts are labels that wireFields compares as a whole; the numbers in them are
    // not parsed. A new label needs a branch there or must be a name known to
    // ServiceLoads::loads().
    void wireFields_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");
        // Shared by most rows, but their position differs by endpoint: the exam list sends the
        // device before the token, the lecture loads the token before the device.
        const QString student = "student_id=101", token = "api_token=demo-token-101",
                      device = "device_id=dev-7f3a";
        QTest::newRow("exam list") << "exam list"
                                   << "/getExam" << QStringList{student, device, token};
        // Section 0 means no section, so no section field is expected; the sectional and area rows
        // pass 13 and expect section=13 at the end.
        QTest::newRow("full mocks") << "test list 5"
                                    << "/section-tests"
                                    << QStringList{"type=5", student, "category_id=1", "exam_category_id=1"};
        QTest::newRow("sectional") << "test list 2"
                                   << "/section-tests"
                                   << QStringList{"type=2", student, "category_id=1", "exam_category_id=1",
                                                  "section=13"};
        QTest::newRow("area") << "test list 1"
                              << "/section-tests"
                              << QStringList{"type=1", student, "category_id=1", "exam_category_id=1",
                                             "section=13"};
        // No exam chosen: nothing goes out (its exam would be "null").
        QTest::newRow("advance mocks, no exam") << "test list 8 none"
                                                << "/section-tests" << QStringList{};
        // Zero for both section and test, with no range chosen, leaves out section_id, exam_id and
        // atype.
        QTest::newRow("analysis overall")
            << "analysis 0 0"
            << "/analysis_new" << QStringList{student, "category_id=1", device, token};
        // Each filter adds one field after the fixed four, in the order section, test, range: 13,
        // 1502 and the last 5 mocks give section_id=13, exam_id=1502, atype=5.
        QTest::newRow("analysis section and test, 5 mocks")
            << "analysis 13 1502 5"
            << "/analysis_new"
            << QStringList{student, "category_id=1", device, token, "section_id=13", "exam_id=1502", "atype=5"};
        QTest::newRow("analysis 10 mocks")
            << "analysis 0 0 10"
            << "/analysis_new" << QStringList{student, "category_id=1", device, token, "atype=10"};
        QTest::newRow("today lectures")
            << "today lectures"
            << "/upcoming_lectures" << QStringList{student, "category_id=1", token, device};
        // Same path and same fields as today's lectures, so the request alone does not tell the
        // two loads apart.
        QTest::newRow("upcoming lectures")
            << "upcoming lectures"
            << "/upcoming_lectures" << QStringList{student, "category_id=1", token, device};
        // The only load here that sends neither the student nor a token.
        QTest::newRow("demo lectures") << "demo lectures"
                                       << "/demo_lectures" << QStringList{"category_id=1"};
        QTest::newRow("progress report")
            << "progress report"
            << "/progress_report" << QStringList{student, "category_id=1", token, device};
        QTest::newRow("syllabus sections")
            << "syllabus sections"
            << "/exam_sections" << QStringList{student, "category_id=1", token, device};
        QTest::newRow("counselling") << "counselling"
                                     << "/counsellings" << QStringList{student, "exam_category_id=1"};
        QTest::newRow("my prep") << "my prep"
                                 << "/my_prep" << QStringList{student, "category_id=1", token};
        QTest::newRow("my prep sections")
            << "my prep sections"
            << "/exam_sections" << QStringList{student, "category_id=1", token, device};
        // The student number travels as id on this endpoint, not as student_id.
        QTest::newRow("orders") << "orders"
                                << "/my-orders" << QStringList{"id=101"};
        QTest::newRow("cart") << "cart"
                              << "/get-cart" << QStringList{student};
    }
    // Starts the operation named by the row, then compares the one request that reached the path,
    // field by field and in order.
    void wireFields()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        auto& tests = state<AllTestListProveder>();
        auto& analysis = state<AllAnalysisProvider>();
        QFuture<void> done;
        if (operation == "test list 5")
            done = tests.loadSectionTestList(5, "Full Mock", 0, 1);
        else if (operation == "test list 2")
            done = tests.loadSectionTestList(2, "Quantitative Ability", 13, 1);
        else if (operation == "test list 1")
            done = tests.loadSectionTestList(1, "Quantitative Ability", 13, 1);
        else if (operation == "test list 8 none")
            done = tests.loadSectionTestList(8, "Advance Full Mock", 0, std::nullopt);
        else if (operation == "analysis 0 0")
            done = analysis.loadData(0, 0);
        else if (operation == "analysis 13 1502 5") {
            // Chosen before the load because the request takes its atype from the range in force.
            // Choosing it sends no request to this path itself, or the count of one below would
            // not hold.
            analysis.chooseMockRange(QStringLiteral("Last 5 Mocks"));
            done = analysis.loadData(13, 1502);
        } else if (operation == "analysis 0 0 10") {
            analysis.chooseMockRange(QStringLiteral("Last 10 Mocks"));
            done = analysis.loadData(0, 0);
        } else {
            // Labels without a branch above are names in the shared table, which supplies their
            // usual arguments.
            done = ServiceLoads::loads().value(operation).start();
        }
        QTRY_VERIFY(done.isFinished());
        const auto sent = m_service->requestsTo(path.toStdString());
        // An empty field list stands for no request at all: "test list 8 none" expects 0, the
        // other rows exactly 1. The cast is there because QCOMPARE wants both sides to have the
        // same type.
        QCOMPARE(sent.size(), std::size_t(fields.isEmpty() ? 0 : 1));
        // With no request sent, front() would read from an empty container.
        if (!fields.isEmpty())
            QCOMPARE(ServiceLoads::fieldsOf(sent.front()), fields);
    }

    // Against the stand-in service's own data every load fills its state.
    void fixturesFillEveryLoad_data()
    {
        QTest::addColumn<QString>("operation");
        // Rows come straight from the table, so a load added there is covered here without further
        // work.
        for (const QString& name : ServiceLoads::loads().keys())
            QTest::newRow(name.toUtf8()) << name;
    }
    void fixturesFillEveryLoad()
    {
        QFETCH(QString, operation);
        // Holds the functions, not a snapshot of the state: empty() called after the wait sees
        // what the reply left behind.
        const ServiceLoads::Load load = ServiceLoads::loads().value(operation);
        QFuture<void> done = load.start();
        QTRY_VERIFY(done.isFinished());
        QVERIFY(!load.busy());
        QVERIFY2(!load.empty(), qPrintable(operation));
    }

    // A dropped connection, a body that is not JSON, a reply of the wrong
    // shape or an error reply without the values ends a load with its busy
    // flag cleared, nothing half filled and, where the screen says so, failed.
    void faultsEndLoadsCleanly_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("fault");
        for (const QString& name : ServiceLoads::loads().keys()) {
            // Every load meets every fault, so thirteen loads and five faults make 65 rows, named
            // like "cart, html".
            for (const QString fault : {"dropped", "html", "wrong shape", "bad element", "server error"})
                QTest::newRow(qPrintable(name + ", " + fault)) << name << fault;
        }
    }
    // Loads twice, first with the service's own data and then with the fault in place, and judges
    // the state after the second load.
    void faultsEndLoadsCleanly()
    {
        QFETCH(QString, operation);
        QFETCH(QString, fault);
        const ServiceLoads::Load load = ServiceLoads::loads().value(operation);
        // Fill it first, so an emptied state is the load's doing.
        QFuture<void> first = load.start();
        // Waits for the good load to end before the fault is set, so that the fault can only meet
        // the second request.
        QTRY_VERIFY(first.isFinished());

        const std::string path = load.path;
        if (fault == "dropped") {
            m_service->drop(path);
        } else if (fault == "html") {
            // Status 200 with a body that is not JSON, so the status gives no hint and the load
            // has to notice it while parsing.
            m_service->reply(path, 200, "<html><body>Service Unavailable</body></html>");
        } else if (fault == "wrong shape") {
            // Bare-list loads get an object, object loads get a list.
            const bool bareList =
                path == "/getExam" || path == "/exam_sections" || path == "/my-orders" || path == "/get-cart";
            // Gives each path the opposite of its usual outer type: /my-orders gets an object,
            // /my_prep a list. A new bare-list path must be added to the condition above, or it
            // would receive a list here, which is its proper shape.
            m_service->reply(path, 200, bareList ? R"({"status": "Success", "data": []})" : R"([{"id": 1}])");
        } else if (fault == "server error") {
            // The body is valid JSON. Bare-list loads meet an object where they expect a list, and
            // object loads miss their values.
            m_service->reply(path, 500, R"({"message": "Server Error"})");
        } else {
            // Takes whatever fault name is left, which is "bad element" among the current rows.
            m_service->reply(path, 200, ServiceLoads::badElementReply(path));
        }
        QFuture<void> done = load.start();
        QTRY_VERIFY(done.isFinished());
        QVERIFY(!load.busy());
        // These three are not required to be empty after a fault; my prep, for one, keeps its last
        // good reply, as myPrepKeepsLastGoodReply checks.
        if (operation != "my prep" && operation != "demo lectures" && operation != "progress report")
            QVERIFY(load.empty());
        // The cart and the my prep sections have no failure function, and calling an empty
        // std::function would throw.
        if (load.failed)
            QVERIFY(load.failed());
    }

    // A list whose rows a page acts on by their id (opens, joins, plays,
    // chooses) is refused whole when a row lacks it, and the page shows its
    // failure with Retry; rows that lack only other fields still load.
    void rowsWithoutWhatThePageActsOn_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("fails");
        // Puts the columns in their declared order, so a row below reads as tag, operation, body
        // and whether the load must fail.
        const auto row = [](const char* tag, const char* operation, const char* body, bool fails) {
            QTest::newRow(tag) << QString::fromLatin1(operation) << QString::fromUtf8(body) << fails;
        };
        // One bad row is enough: the good row with id 1 must not be shown alone.
        row("test without an id", "test list",
            R"({"mocks": [{"id": 1, "mock_title": "A"}, {"mock_title": "B"}], "subsections": [], "course_access": 1})",
            true);
        // A null id counts the same as a missing one.
        row("test of nulls", "test list",
            R"({"mocks": [{"id": null, "mock_title": null}], "subsections": [], "course_access": 0})", true);
        row("test with its id only", "test list",
            R"({"mocks": [{"id": 7}], "subsections": [], "course_access": 0})", false);
        // The id of a chart row is mock_test__id, so a row that has only marks fails the reply
        // even though the row before it is complete.
        row("chart row without a test id", "analysis",
            R"({"status": "Success", "exam_wise_stats": [{"mock_test__id": 3}, {"marks": 4}], "sections": []})",
            true);
        // Sections are held to the same rule as chart rows: the empty chart list is fine and the
        // nameable section without an id still fails the load.
        row("section without an id", "analysis",
            R"({"status": "Success", "exam_wise_stats": [], "sections": [{"section_name": "VARC"}]})", true);
        row("chart row with its id only", "analysis",
            R"({"status": "Success", "exam_wise_stats": [{"mock_test__id": 3}], "sections": [{"id": 1}]})", false);
        row("today lecture without an id", "today lectures",
            R"({"data": [{"id": 1, "title": "A"}, {"title": "B"}], "access": 1, "course_access": true})", true);
        row("upcoming lecture of nulls", "upcoming lectures",
            R"({"data": [{"id": null, "title": null, "url": null}], "access": 1, "course_access": true})", true);
        row("upcoming lecture with its id only", "upcoming lectures",
            R"({"data": [{"id": 5}], "access": 1, "course_access": true})", false);
        row("demo without an id", "demo lectures",
            R"({"success": true, "data": [{"title": "Demo", "videos": "a.mp4"}], "course_access": true})", true);
        // The body also lacks course_access, which does not make the load fail either.
        row("demo with its id only", "demo lectures", R"({"success": true, "data": [{"id": 2}]})", false);
        // Topics are known by their name instead of an id, so a row with only a sub-section id
        // fails the reply.
        row("topic without a name", "my prep",
            R"({"status": "Success", "fast_and_right": [{"question__topic__topic_name": "Ratios"},
                {"question__sub_section_id": 4}]})",
            true);
        row("topic of nulls", "my prep",
            R"({"status": "Success", "slow_and_wrong": [{"question__topic__topic_name": null, "marks": null}]})",
            true);
        // One group is enough for the state to count as filled; the missing slow_and_wrong is no
        // failure.
        row("topic with its name only", "my prep",
            R"({"status": "Success", "fast_and_right": [{"question__topic__topic_name": "Ratios"}]})", false);
    }
    // Sends the row's body once and checks that failure and content agree: a refused reply reports
    // failure, an accepted one leaves something to show.
    void rowsWithoutWhatThePageActsOn()
    {
        QFETCH(QString, operation);
        QFETCH(QString, body);
        QFETCH(bool, fails);
        const ServiceLoads::Load load = ServiceLoads::loads().value(operation);
        m_service->reply(load.path, 200, body.toStdString());
        QFuture<void> done = load.start();
        QTRY_VERIFY(done.isFinished());
        QVERIFY(!load.busy());
        // Called without checking that the function is set, so an operation added to the rows must
        // have a failure function in the table; the cart, for one, has none.
        QCOMPARE(load.failed(), fails);
        if (fails) {
            // No blank row stands in for the list (the last good groups and
            // demos stay behind the failure panel).
            if (operation != "my prep" && operation != "demo lectures")
                QVERIFY(load.empty());
        } else {
            QVERIFY(!load.empty());
        }
    }

    // Covers which replies count as an exam list, which rows survive, and when the list is
    // reported as failed instead of merely empty.
    void examListReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("failed");
        QTest::newRow("two exams")
            << 200 << R"([{"id": 1, "exam_category_name": "CAT"}, {"id": 2, "exam_category_name": "XAT"}])"
            << QStringList{"CAT", "XAT"} << false;
        // The body decides, not the status: a usable list sent with 500 is loaded like any other.
        QTest::newRow("any status") << 500 << R"([{"id": 2, "exam_category_name": "XAT"}])" << QStringList{"XAT"}
                                    << false;
        // An empty list is a valid answer, so nothing is shown and nothing has failed.
        QTest::newRow("empty list") << 200 << "[]" << QStringList{} << false;
        QTest::newRow("not a list") << 200 << R"({"status": "failed", "message": "Invalid token"})"
                                    << QStringList{} << true;
        // An id of the wrong type refuses the whole list, including the good CAT row, whereas a
        // missing id only drops its own row, as the next case shows.
        QTest::newRow("one id as text")
            << 200 << R"([{"id": 1, "exam_category_name": "CAT"}, {"id": "2"}])" << QStringList{} << true;
        // Of six rows only id 2 stays: the others lack an id, a name or both, and a null name or
        // one made of spaces counts as none.
        QTest::newRow("rows without an id or a name left out")
            << 200 << R"([{"exam_category_name": "CAT"}, {"id": 2, "exam_category_name": "XAT"}, {"id": 3},
                  {"id": 4, "exam_category_name": null}, {"id": 5, "exam_category_name": "  "}, {}])"
            << QStringList{"XAT"} << false;
        // When rows were sent but none is usable the load fails, unlike the plain empty list
        // above.
        QTest::newRow("no row with an id and a name")
            << 200 << R"([{}, {"id": null, "exam_category_name": null}, {"exam_category_name": "CAT"}])"
            << QStringList{} << true;
    }
    void examListReplies()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QStringList, names);
        QFETCH(bool, failed);
        auto& tests = state<AllTestListProveder>();
        // The state object outlives the rows, so the selected name may come from an earlier one.
        // It is noted here to show that an empty result leaves it alone.
        const std::optional<QString> before = tests.selectedExamName();
        // A name unique to the row, such as "exam of two exams", so a match at the end cannot be
        // left over from an earlier row.
        Constant::examName = QStringLiteral("exam of ") + QTest::currentDataTag();
        m_service->reply("/getExam", status, body.toStdString());
        QFuture<void> done = tests.loadGetExamData();
        QVERIFY(tests.examList().isEmpty()); // emptied at once
        QTRY_VERIFY(done.isFinished());
        QStringList got;
        for (const auto& exam : tests.examList())
            got << exam.examCategoryName.value_or(QString());
        QCOMPARE(got, names);
        QCOMPARE(tests.examListFailed(), failed);
        // The chosen exam is marked only in a list that has entries.
        QCOMPARE(tests.selectedExamName(), names.isEmpty() ? before : std::optional<QString>(Constant::examName));
        // Not reached when a comparison above fails, since QCOMPARE returns from the function;
        // init() sets the name again in any case.
        Constant::examName = QStringLiteral("CAT");
    }

    // Runs an area load and then a full mock load on the same object, to show which lists each
    // kind replaces and which it leaves alone.
    void testListKeepsKindAndGroups()
    {
        auto& tests = state<AllTestListProveder>();
        QFuture<void> area = tests.loadSectionTestList(1, "Quantitative Ability", 13, 1);
        // Set as soon as the load starts, with no wait for the reply, and so are the two busy
        // flags.
        QCOMPARE(Constant::testTypeCode, 1);
        QVERIFY(tests.isLoading() && tests.isLoadingMobile());
        QTRY_VERIFY(area.isFinished());
        // An area load puts its rows into areaMocks() and subsections(), not into tests().
        QVERIFY(tests.tests().isEmpty());
        QCOMPARE(tests.areaMocks().size(), std::size_t(3));
        QCOMPARE(tests.subsections().size(), std::size_t(3));
        QCOMPARE(tests.courseAccess(), 1);

        QFuture<void> full = tests.loadSectionTestList(5, "Full Mock", 0, 1);
        QTRY_VERIFY(full.isFinished());
        QCOMPARE(tests.listType(), 5);
        QCOMPARE(tests.listTitle(), QStringLiteral("Full Mock"));
        QCOMPARE(tests.tests().size(), 15); // the current series' four and the demo's 11 warm-up mocks
        QCOMPARE(tests.tests().first().isEnd, std::optional<int>(1));
        QCOMPARE(tests.areaMocks().size(), std::size_t(3)); // only an area load replaces it
        QVERIFY(!tests.isLoading() && !tests.isLoadingMobile());
    }

    // Follows one exam change through its effects: globals, notification, closed dialog, screens,
    // paused video, saved preferences and reloaded lectures. The state is first moved away from
    // the expected end values, so each of them has to be brought about by the change.
    void changeExamStoresTheChoice()
    {
        auto& tests = state<AllTestListProveder>();
        auto& lectures = state<LectureProveder>();
        auto& menu = state<MenueProveder>();
        lectures.changeScreen(QStringLiteral("past"));
        menu.select(QStringLiteral("Test"));
        QCOMPARE(menu.selectedMenu(), std::optional<QString>(QStringLiteral("Test")));
        // Selecting the Test menu entry starts a load of its own. Its request is awaited here,
        // before the exam changes.
        QTRY_COMPARE(m_service->requestsTo("/section-tests").size(), std::size_t(1)); // the Test page's load
        menu.updateScreen(QStringLiteral("Analysis"));
        // The player has to be running beforehand, or the check that it no longer plays would
        // prove nothing.
        QVERIFY(lectures.video().player().open(
            QUrl(m_service->mediaBase() + QStringLiteral("/demo/lecture-601.mp4"))));
        // Created after the menu steps, so signals sent up to this point are not counted. The
        // later check asks for at least one because the exact number is not fixed.
        QSignalSpy notified(&tests, &ChangeNotifier::changed);
        QFuture<void> done = tests.changeExam(QStringLiteral("XAT"), 2);
        QTRY_VERIFY(done.isFinished());

        QCOMPARE(Constant::examName, QStringLiteral("XAT"));
        QCOMPARE(Constant::examId, std::optional<int>(2));
        QCOMPARE(tests.selectedExamName(), std::optional<QString>("XAT"));
        QCOMPARE(tests.menuExamName(), std::optional<QString>("XAT"));
        QVERIFY(notified.count() >= 1);
        QCOMPARE(m_navigator.closedDialogs, 1);
        QCOMPARE(lectures.lectureScreen(), QStringLiteral("NewLecture"));
        QCOMPARE(menu.currentScreen(), QStringLiteral("Home"));
        QVERIFY(!menu.selectedMenu());
        QVERIFY(!lectures.video().player().isPlaying()); // the page switch pauses the lecture
        lectures.video().player().stop();

        // Written to disk: a fresh reader of the file sees the choice.
        PreferencesStore reopened(PreferencesStore::defaultFilePath());
        // Confirms that the file lies in the test's own data folder before its content is trusted
        // to be this run's.
        QVERIFY(reopened.filePath().startsWith(m_data.path()));
        QCOMPARE(reopened.getString("exam_name"), std::optional<QString>("XAT"));
        QCOMPARE(reopened.getInt("exam_id"), std::optional<qint64>(2));

        // The home lectures reload for the new exam.
        for (const char* path : {"/upcoming_lectures", "/demo_lectures", "/progress_report"}) {
            // Waits for the request because the reloads may still be on their way when the future
            // of changeExam finishes.
            QTRY_COMPARE(m_service->requestsTo(path).size(), std::size_t(1));
            QVERIFY(ServiceLoads::fieldsOf(m_service->requestsTo(path).front()).contains("category_id=2"));
        }
        // Lets the reloads end here, so that no reply arrives while the next test is running.
        QTRY_VERIFY(!lectures.live().todayLoading() && !lectures.demoLoading() && !lectures.progressLoading());
    }

    // With a mobile platform and a narrow screen the dialog still closes and the choice is still
    // stored, but the lecture screen stays on "past" instead of going to "NewLecture".
    void changeExamOnMobileOnlyCloses()
    {
        Constant::platformName = QStringLiteral("Android");
        Constant::screenWidth = 400;
        auto& lectures = state<LectureProveder>();
        lectures.changeScreen(QStringLiteral("past"));
        QFuture<void> done = state<AllTestListProveder>().changeExam(QStringLiteral("CAT"), 1);
        QTRY_VERIFY(done.isFinished());
        QCOMPARE(m_navigator.closedDialogs, 1);
        QCOMPARE(lectures.lectureScreen(), QStringLiteral("past"));
        QCOMPARE(PreferencesStore::instance().getInt("exam_id"), std::optional<qint64>(1));
        QTRY_VERIFY(!lectures.live().todayLoading() && !lectures.demoLoading() && !lectures.progressLoading());
    }

    // A load overtaken by a later one of the same list drops its late reply.
    void supersededReplyIsDropped_data()
    {
        // Each fast body holds exactly one entry, because the test ends by comparing the entry
        // count with 1. An operation added here also needs a branch in sizeOf().
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("slowBody");
        QTest::addColumn<QString>("fastBody");
        QTest::newRow("exam list") << "exam list"
                                   << R"([{"id": 9, "exam_category_name": "OLD"}])"
                                   << R"([{"id": 1, "exam_category_name": "CAT"}])";
        QTest::newRow("orders") << "orders"
                                << R"([{"id": 1, "total_price": 10}, {"id": 2, "total_price": 20}])"
                                << R"([{"id": 3, "total_price": 30}])";
        QTest::newRow("my prep sections") << "my prep sections"
                                          << R"([{"id": 1, "section_name": "A"}, {"id": 2, "section_name": "B"}])"
                                          << R"([{"id": 3, "section_name": "C"}])";
        // The later list totals 118 (100 times 1.18), the value sizeOf() looks for; the earlier
        // one, with 10 and 20, would give 35.4.
        QTest::newRow("cart") << "cart"
                              << R"([{"course": {"full_price": "10"}}, {"course": {"full_price": "20"}}])"
                              << R"([{"course": {"full_price": "100"}}])";
        QTest::newRow("syllabus sections") << "syllabus sections"
                                           << R"([{"id": 1, "section_name": "A"}, {"id": 2, "section_name": "B"}])"
                                           << R"([{"id": 3, "section_name": "C"}])";
        // The slow body is written as two adjacent raw strings, which the language joins into one.
        QTest::newRow("counselling")
            << "counselling"
            << R"({"sessions": [{"counselling_id": 1, "counseling_date": "2026-12-18", "join_url": "https://m.example/1"},)"
               R"( {"counselling_id": 2, "counseling_date": "2026-12-19", "join_url": "https://m.example/2"}]})"
            << R"({"sessions": [{"counselling_id": 3, "counseling_date": "2026-12-20", "join_url": "https://m.example/3"}]})";
        QTest::newRow("test list") << "test list"
                                   << R"({"mocks": [{"id": 1}, {"id": 2}], "subsections": [], "course_access": 0})"
                                   << R"({"mocks": [{"id": 3}], "subsections": [], "course_access": 1})";
    }
    // Makes the replies arrive in the reverse order of the requests: the first is held at a gate,
    // the second is answered at once, and only then is the gate opened.
    void supersededReplyIsDropped()
    {
        QFETCH(QString, operation);
        QFETCH(QString, slowBody);
        QFETCH(QString, fastBody);
        const ServiceLoads::Load load = ServiceLoads::loads().value(operation);
        m_service->hold(load.path, "first", 200, slowBody.toStdString());
        QFuture<void> first = load.start();
        // The first request must have reached the service before the next reply is set; otherwise
        // it might not be the one that gets the held body.
        QTRY_COMPARE(m_service->requestsTo(load.path).size(), std::size_t(1));
        m_service->reply(load.path, 200, fastBody.toStdString());
        QFuture<void> second = load.start();
        QTRY_VERIFY(second.isFinished());
        // Not busy although the first request is still waiting: only the latest load counts for
        // the flag.
        QVERIFY(!load.busy());
        m_service->openGate("first");
        QTRY_VERIFY(first.isFinished());
        // The late reply must not bring the flag back either.
        QVERIFY(!load.busy());
        QCOMPARE(sizeOf(operation), 1); // the later reply's one entry, nothing of the earlier
    }

    // Compares the two lists an analysis load can fill: examStats() follows the current filter,
    // while allExams() keeps the full set of tests to choose from.
    void analysisKeepsTestChoicesWhileFiltering()
    {
        auto& analysis = state<AllAnalysisProvider>();
        QFuture<void> overall = analysis.loadData(0, 0);
        QTRY_VERIFY(overall.isFinished());
        QCOMPARE(analysis.examStats().size(), 12);
        QCOMPARE(analysis.allExams().size(), 12);
        QCOMPARE(analysis.sections().size(), 3);

        QFuture<void> section = analysis.loadData(13, 1552);
        // Checked before the event loop runs again: the new section is in place and the old chart
        // is gone at once, so nothing of the previous filter shows while loading.
        QCOMPARE(analysis.sectionId(), 13);
        QVERIFY(analysis.examStats().isEmpty() && analysis.loading());
        QTRY_VERIFY(section.isFinished());
        QCOMPARE(analysis.examStats().size(), 1);
        // The filtered reply cuts the chart from 12 rows to 1 but leaves the choices at 12.
        QCOMPARE(analysis.allExams().size(), 12);

        // "success" in lower case is not the success this path reports.
        m_service->reply("/analysis_new", 200,
                         R"({"status": "success", "exam_wise_stats": [{}], "sections": []})");
        // Asks for the overall figures again, so a refused reply clears the choices too and not
        // just the chart.
        QFuture<void> lower = analysis.loadData(0, 0);
        QTRY_VERIFY(lower.isFinished());
        QVERIFY(analysis.examStats().isEmpty() && analysis.allExams().isEmpty());
        QVERIFY(!analysis.loading());
    }

    // The exception to dropping late replies: an overall load overtaken by a filtered one still
    // supplies the test choices, which the filtered reply cannot.
    void overtakenOverallLoadStillFillsTestChoices()
    {
        auto& analysis = state<AllAnalysisProvider>();
        m_service->hold(
            "/analysis_new", "overall", 200,
            R"({"status": "Success", "exam_wise_stats": [{"mock_test__id": 1}, {"mock_test__id": 2}], "sections": []})");
        QFuture<void> overall = analysis.loadData(0, 0);
        // Makes sure that the overall request is the one held at the gate before a plain reply is
        // set for the same path.
        QTRY_COMPARE(m_service->requestsTo("/analysis_new").size(), std::size_t(1));
        m_service->reply("/analysis_new", 200,
                         R"({"status": "Success", "exam_wise_stats": [{"mock_test__id": 2}], "sections": []})");
        QFuture<void> section = analysis.loadData(13, 0);
        QTRY_VERIFY(section.isFinished());
        m_service->openGate("overall");
        QTRY_VERIFY(overall.isFinished());
        // The chart shows the one row of the later, filtered load, while the choices hold both
        // tests of the earlier, overall load.
        QCOMPARE(analysis.examStats().size(), 1);
        QCOMPARE(analysis.allExams().size(), 2);
        QVERIFY(!analysis.loading());
    }

    // In every row the total is the subtotal times 1.18, for example 150 gives 177 and 99.5 gives
    // 117.41.
    void cartTotals_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<double>("subTotal");
        QTest::addColumn<double>("total");
        QTest::newRow("empty") << "[]" << 0.0 << 0.0;
        QTest::newRow("100 and 50") << R"([{"course": {"full_price": "100"}}, {"course": {"full_price": "50"}}])"
                                    << 150.0 << 177.0;
        QTest::newRow("decimals") << R"([{"course": {"full_price": "99.50"}}])" << 99.5 << 117.41;
        // Only the price inside course counts, so the 5000 on the item itself changes nothing.
        QTest::newRow("own price ignored")
            << R"([{"full_price": 5000, "course": {"full_price": "100"}}])" << 100.0 << 118.0;
        // An item without a course adds nothing to the sum and does not make the cart fail: 0 and
        // 200 give 200, and with the factor 236.
        QTest::newRow("item without price")
            << R"([{"id": 4}, {"course": {"full_price": "200"}}])" << 200.0 << 236.0;
    }
    void cartTotals()
    {
        QFETCH(QString, body);
        QFETCH(double, subTotal);
        QFETCH(double, total);
        auto& cart = state<GetCartProvider>();
        m_service->reply("/get-cart", 200, body.toStdString());
        QFuture<void> done = cart.loadCartDetails();
        QTRY_VERIFY(done.isFinished());
        // Compared with a small tolerance because products with 1.18 are not exact in binary
        // floating point. The check on the total prints 12 decimals when it fails, to make such a
        // difference visible.
        QVERIFY(qAbs(cart.subTotal() - subTotal) < 1e-9);
        QVERIFY2(qAbs(cart.totalAmount() - total) < 1e-9,
                 qPrintable(QString::number(cart.totalAmount(), 'f', 12)));
    }

    // Sends three replies in turn: a good one, one that is refused and must change nothing, and
    // one that is accepted and must replace everything.
    void myPrepKeepsLastGoodReply()
    {
        auto& prep = state<MyPrepsProvider>();
        QFuture<void> good = prep.loadMyPreps();
        QTRY_VERIFY(good.isFinished());
        QCOMPARE(prep.myPrep().slowAndWrong->size(), 2);

        // The status is compared with its case, so "success" is refused and the two slow topics
        // from the first load remain.
        m_service->reply("/my_prep", 200, R"({"status": "success", "fast_and_right": []})");
        QFuture<void> lower = prep.loadMyPreps();
        QVERIFY(prep.myPrepLoading());
        QTRY_VERIFY(lower.isFinished());
        QCOMPARE(prep.myPrep().slowAndWrong->size(), 2);
        QVERIFY(!prep.myPrepLoading()); // the cards do not spin for good

        m_service->reply("/my_prep", 200, R"({"status": "Success", "fast_and_right": []})");
        // An accepted reply is not merged with the old one: the slow group had two topics and is
        // now unset because the reply does not mention it.
        QFuture<void> partial = prep.loadMyPreps();
        QTRY_VERIFY(partial.isFinished());
        // The group is optional, so its presence is tested before it is read.
        QVERIFY(prep.myPrep().fastAndRight && prep.myPrep().fastAndRight->isEmpty());
        QVERIFY(!prep.myPrep().slowAndWrong); // absent, not empty
    }

    // Starting the section load drops the chosen area at once but keeps the chosen section, here
    // 12, through the reply as well.
    void myPrepSectionsKeepChosenSection()
    {
        auto& prep = state<MyPrepsProvider>();
        prep.selectSection(12);
        prep.selectArea(121);
        QFuture<void> done = prep.loadExamSectionsList();
        QVERIFY(!prep.selectedArea() && prep.sectionsLoading());
        QTRY_VERIFY(done.isFinished());
        QCOMPARE(prep.selectedSection(), std::optional<int>(12));
        QCOMPARE(prep.examSections().size(), 3);
    }

    // Contrasts the two access values: access must be an integer, so "1" refuses the reply, while
    // course_access is kept as the JSON value it came as, so the text "true" stays text.
    void liveLecturesNeedIntegerAccess()
    {
        auto& lectures = state<LectureProveder>();
        m_service->reply("/upcoming_lectures", 200,
                         R"({"data": [{"id": 1}], "access": "1", "course_access": true})");
        QFuture<void> bad = lectures.loadTodayLecturesData(1);
        QTRY_VERIFY(bad.isFinished());
        QVERIFY(lectures.live().todayLectures().isEmpty() && !lectures.live().todayLoading());

        m_service->reply("/upcoming_lectures", 200,
                         R"({"data": [{"id": 1}], "access": 0, "course_access": "true"})");
        QFuture<void> good = lectures.loadUpcomingLecturesData(1);
        QTRY_VERIFY(good.isFinished());
        QCOMPARE(lectures.live().upcomingLectures().size(), 1);
        QCOMPARE(lectures.live().upcomingCourseAccess(), std::optional<nlohmann::ordered_json>("true"));
        // The second reply went to the upcoming list only; today's list stays empty from the
        // refused one.
        QVERIFY(lectures.live().todayLectures().isEmpty()); // a separate list
    }

    // The expanded topic is an index into the list shown, so it goes back to -1 both when the
    // sections are loaded again and when the screen changes.
    void sectionsResetExpandedTopic()
    {
        auto& lectures = state<LectureProveder>();
        lectures.expandTopic(2, std::nullopt);
        QFuture<void> done = lectures.loadExamSectionsList(1);
        // Read before the wait, so the reset belongs to the start of the load and not to its
        // reply.
        QCOMPARE(lectures.expandedTopic(), -1);
        QTRY_VERIFY(done.isFinished());
        lectures.expandTopic(1, std::nullopt);
        lectures.changeScreen(QStringLiteral("TopicList"));
        QCOMPARE(lectures.expandedTopic(), -1);
        QCOMPARE(lectures.lectureScreen(), QStringLiteral("TopicList"));
    }

    void playerIsOneAndPausesQuietly()
    {
        auto& lectures = state<LectureProveder>();
        VideoPlayer& player = lectures.video().player();
        // Compares addresses: repeated calls must hand out the same player, not a new one each
        // time.
        QCOMPARE(&lectures.video().player(), &player);
        QSignalSpy changes(&player, &VideoPlayer::playingChanged);
        player.pause(); // nothing plays: nothing happens
        QCOMPARE(changes.count(), 0);
        // A file URL is turned down, with open() returning false and nothing starting to play,
        // whereas a URL under the service's media base is accepted.
        QVERIFY(!player.open(QUrl(QStringLiteral("file:///etc/passwd"))));
        QVERIFY(!player.isPlaying());
        QVERIFY(player.open(QUrl(m_service->mediaBase() + QStringLiteral("/demo/lecture-601.mp4"))));
        QVERIFY(player.isPlaying());
        player.pause();
        QVERIFY(!player.isPlaying());
        // Pausing keeps the source, so the same lecture can go on from there.
        QCOMPARE(player.source().path(), QStringLiteral("/media/demo/lecture-601.mp4"));
        player.stop();
    }

    void closeTimerStopsBothClocks_data()
    {
        QTest::addColumn<bool>("vocabulary");
        QTest::newRow("speed maths") << false;
        QTest::newRow("vocabulary") << true;
    }
    void closeTimerStopsBothClocks()
    {
        QFETCH(bool, vocabulary);
        // The two drills are different types, so the choice is made between two instances of the
        // template, each of which returns nothing.
        vocabulary ? checkCloseTimer(state<VocabularyTestProvider>())
                   : checkCloseTimer(state<SpeedMathTestProvider>());
    }

private:
    // Works for any drill that has these timer methods and emits ChangeNotifier::changed, which
    // lets both drills share one set of checks.
    template <class Drill> void checkCloseTimer(Drill& drill)
    {
        QSignalSpy notified(&drill, &ChangeNotifier::changed);
        drill.closeTimer(); // nothing running
        // Closing notifies exactly once even with nothing to stop.
        QCOMPARE(notified.count(), 1);

        // A running countdown and a running pause both stop.
        drill.startDecrement();
        drill.startTimer(0, 0);
        QVERIFY(drill.questionTimerRunning() && drill.pauseRunning());
        // Starting the clocks may notify as well, so the count is taken afterwards and just one
        // more is expected from closing, although two clocks stop.
        const int before = int(notified.count());
        drill.closeTimer();
        QCOMPARE(notified.count(), before + 1);
        QVERIFY(!drill.questionTimerRunning() && !drill.pauseRunning());
    }

    // Gives the number of entries the named load left in its state, or -1 when the name is
    // unknown, which can never match an expected count.
    static int sizeOf(const QString& operation)
    {
        if (operation == "exam list")
            return int(state<AllTestListProveder>().examList().size());
        if (operation == "orders")
            return int(state<OrderListProvider>().orders().size());
        if (operation == "syllabus sections")
            return int(state<LectureProveder>().examSections().size());
        if (operation == "my prep sections")
            return int(state<MyPrepsProvider>().examSections().size());
        if (operation == "cart") {
            // The totals describe the later reply's list alone.
            const auto& cart = state<GetCartProvider>();
            // A list of the right length with the wrong total also has to fail, so the count is
            // given only when the total is 118, the later reply's 100 times 1.18.
            return qFuzzyCompare(cart.totalAmount(), 118.0) ? int(cart.cartList().size()) : -1;
        }
        if (operation == "counselling")
            return int(state<LectureProveder>().counsellingSessions().size());
        if (operation == "test list")
            return int(state<AllTestListProveder>().tests().size());
        return -1;
    }
};

// Supplies a main() with a QCoreApplication, which gives the event loop the QTRY macros and the
// network need without a display. The class is defined in a .cpp file, so its moc output has to be
// included after it.
QTEST_GUILESS_MAIN(ServiceLoadsTest)
#include "tst_service_loads.moc"
