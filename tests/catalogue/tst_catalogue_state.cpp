/*
 * Checks the test lists, the series that choose a section for them, and the card buttons against a
 * scripted service, by the form fields it received and the state left behind. A series load hands
 * over to a list load once its sections are in, so tests wait on futures, busy flags or recorded
 * requests. The card flows reach their owners through links that m_hooks answers and logs, while
 * m_navigator records the pages opened; the last test connects the app's own links instead.
 * Constant holds the type code, exam and title these parts share, so tests set it before the call
 * under test.
 */
#include "CatalogueFixture.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/StartTestProvider.h"
#include "Provider/TestListTabs.h"
#include "Wiring/StateLinks.h"

using json = nlohmann::ordered_json;

namespace {

// Builds one test object as JSON text. extra goes in just before the closing brace, so it has to
// bring its own leading comma. It may repeat a key: testRow(2, ", \"mock_duration\": 90") carries
// mock_duration first as "120" and then as 90, and the parser keeps the last.
std::string testRow(int id, const char* extra = "")
{
    return "{\"id\": " + std::to_string(id) + ", \"mock_title\": \"Mock " + std::to_string(id) +
           "\", \"mock_duration\": \"120\"" + extra + "}";
}

// A list long enough to be read off the UI thread (a reply of some 300 kB);
// the last test carries extra.
std::string longList(const char* extra = "")
{
    // Tests below spell this number out: the id 5000 cut from the last row, the expected size and
    // the title "Mock 5000". Change them together, and keep the reply long enough for the
    // off-thread path.
    constexpr int count = 5000;
    std::string mocks;
    // The comma goes before each row but the first, since JSON allows none after the last. Only
    // row 5000 gets extra, so a fault placed there is met after 4999 good rows.
    for (int id = 1; id <= count; ++id)
        mocks += (id > 1 ? "," : "") + testRow(id, id == count ? extra : "");
    // course_access is 1 here, so a broken long reply that was committed in part would show
    // against the 0 expected of a failed load.
    return R"({"mocks": [)" + mocks + R"(], "subsections": [{"id": 3}], "course_access": 1})";
}

} // namespace

// Qt Test runs a slot that has a _data twin once for each row; QFETCH finds a column by its name
// and needs the same type that addColumn gave it.
class CatalogueStateTest : public CatalogueFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase once before the first test, and init before each test function
    // and again before each data row. Tests that expect exactly one recorded request depend on
    // init leaving none from the row before.
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }

    // What each caller sends, in the order the service reads the fields.
    void requestFields_data()
    {
        // caller picks the branch in requestFields(); a name with no branch there is handed to
        // TestListTabs::run() as a tab label. An empty fields list means that no request may go
        // out. title is compared for /section-tests only.
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("title");
        const QStringList list{"type", "student_id", "category_id", "exam_category_id"};
        QTest::newRow("exam list") << "exam list"
                                   << "/getExam"
                                   << QStringList{"student_id=101", "device_id=DEV-1", "api_token=demo-token-101"}
                                   << "";
        // The menu passes section 0, and no section field is expected: 0 stands for the whole
        // list. Compare the rows with section 13, which send it as a fifth field.
        QTest::newRow("side menu full mocks")
            << "menu"
            << "/section-tests" << QStringList{"type=5", "student_id=101", "category_id=1", "exam_category_id=1"}
            << "Full Mock";
        // The tab's label and the list's title differ: "Full Mock" is tapped, "Full Mocks" is
        // shown. The menu row above loads the same type 5 under the singular title.
        QTest::newRow("tab Full Mock") << "Full Mock"
                                       << "/section-tests"
                                       << QStringList{"type=5", "student_id=101", "category_id=1",
                                                      "exam_category_id=1"}
                                       << "Full Mocks";
        QTest::newRow("tab Advance Full Mock")
            << "Advance Full Mock"
            << "/section-tests" << QStringList{"type=8", "student_id=101", "category_id=1", "exam_category_id=1"}
            << "Advance Full Mock";
        QTest::newRow("sectional section")
            << "section 2"
            << "/section-tests"
            << QStringList{"type=2", "student_id=101", "category_id=1", "exam_category_id=1", "section=13"}
            << "Quantitative Ability";
        QTest::newRow("area section") << "section 1"
                                      << "/section-tests"
                                      << QStringList{"type=1", "student_id=101", "category_id=1",
                                                     "exam_category_id=1", "section=13"}
                                      << "Quantitative Ability";
        // Its exam would go out as "null": nothing is sent, and the list is not left loading.
        QTest::newRow("no exam chosen") << "no exam"
                                        << "/section-tests" << QStringList{} << "";
        // The arguments of loadMockSectionsList(2, 1) go out in the opposite order, category_id=1
        // before mock_type=2, and with no student_id, unlike the list requests.
        QTest::newRow("series without identity")
            << "Sectional"
            << "/mock-section" << QStringList{"category_id=1", "mock_type=2"} << "";
    }
    void requestFields()
    {
        // Starts one load by the caller's name and compares the first request on the path field by
        // field. Where nothing is to be sent, the wait on the future comes first, so the check for
        // silence is made after the call has ended.
        QFETCH(QString, caller);
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        QFETCH(QString, title);
        QFuture<void> done;
        if (caller == "exam list")
            done = lists().loadGetExamData();
        else if (caller == "menu")
            done = lists().loadSectionTestList(5, "Full Mock", 0, Constant::examId);
        else if (caller == "section 2")
            done = lists().loadSectionTestList(2, "Quantitative Ability", 13, 1);
        else if (caller == "section 1")
            done = lists().loadSectionTestList(1, "Quantitative Ability", 13, 1);
        else if (caller == "no exam")
            done = lists().loadSectionTestList(4, "", 7, std::nullopt);
        else if (caller == "Sectional")
            done = series().loadMockSectionsList(2, 1);
        else
            TestListTabs::run(caller, lists(), series());
        if (done.isValid())
            QVERIFY(waitFor(done));
        if (fields.isEmpty()) {
            QVERIFY(sent(path.toUtf8()).empty());
            QVERIFY(!lists().isLoading());
            return;
        }
        // Tab rows never assign done, so the wait above cannot cover their load. The request is
        // polled for instead, and the busy flag further down.
        QTRY_VERIFY(!sent(path.toUtf8()).empty());
        const devserver::Request request = sent(path.toUtf8()).front();
        // Joining each field as name=value and comparing whole lists catches a wrong order and an
        // extra or missing field as well as a wrong value.
        QStringList got;
        for (const auto& [name, value] : request.fields)
            got << QString::fromStdString(name + "=" + value);
        QCOMPARE(got, fields);
        if (path == "/section-tests")
            QCOMPARE(lists().listTitle(), title);
        QTRY_VERIFY(!lists().isLoading());
    }

    void examListMarksTheChosenExam()
    {
        // The load takes the chosen name from Constant::examName, so it has to be set before the
        // call.
        Constant::examName = QStringLiteral("XAT");
        settle(lists().loadGetExamData());
        QCOMPARE(lists().examList().size(), 5);
        QCOMPARE(lists().examList().at(4).examCategoryName, std::optional<QString>("CMAT"));
        QCOMPARE(lists().selectedExamName(), std::optional<QString>("XAT"));
        // An empty list leaves the choice as it was.
        Constant::examName = QStringLiteral("SNAP");
        // The name is changed to SNAP first so that the two outcomes differ: a load that copied it
        // despite the empty list would give SNAP, while XAT shows that the earlier choice was
        // kept.
        m_service->reply("/getExam", 200, "[]");
        settle(lists().loadGetExamData());
        QVERIFY(lists().examList().isEmpty());
        QCOMPARE(lists().selectedExamName(), std::optional<QString>("XAT"));
    }

    void listLoadSetsTheCodeAtOnce()
    {
        // Starting from 0 makes sure that the 8 read below was written by this call. The checks up
        // to settle() run with no event loop turn in between, so they hold for the part of the
        // load that runs before it returns: code, type, flags and the emptied list.
        Constant::testTypeCode = 0;
        QFuture<void> done = lists().loadSectionTestList(8, "Advance Full Mock", 0, 1);
        QCOMPARE(Constant::testTypeCode, 8);
        QCOMPARE(lists().listType(), 8);
        QVERIFY(lists().isLoading() && lists().isLoadingMobile());
        QVERIFY(lists().tests().isEmpty());
        settle(done);
        QCOMPARE(lists().tests().size(), 4);
        QVERIFY(!lists().isLoadingMobile());
    }

    // A reply that cannot be read whole commits nothing: the list is empty,
    // never half filled, and the busy flags are down.
    void badRepliesLeaveAnEmptyList_data()
    {
        // kind is the list type that is loaded. Type 1 reads mocks as a list of groups, one for
        // each subsection; types 2 and 5 read it as a flat list of tests.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("body");
        // Row 1 is good and row 2 ends with mock_duration as the number 90 where text is expected.
        // One unreadable row costs the whole list, so the result is 0 tests, not 1.
        QTest::newRow("bad second row") << 5
                                        << QString::fromStdString(R"({"mocks": [)" + testRow(1) + "," +
                                                                  testRow(2, R"(, "mock_duration": 90)") +
                                                                  R"(], "subsections": [], "course_access": 0})");
        QTest::newRow("course access missing")
            << 5 << QString::fromStdString(R"({"mocks": [)" + testRow(1) + R"(], "subsections": []})");
        QTest::newRow("subsections missing")
            << 2 << QString::fromStdString(R"({"mocks": [)" + testRow(1) + R"(], "course_access": 1})");
        // The first group is a proper list and the second is a bare object, so a reader that
        // stored groups as it went would leave one behind.
        QTest::newRow("area group not a list") << 1 << R"({"mocks": [[{"id": 1}], {"id": 2}],
                                                     "subsections": [{"sub_section_name": "A"}, {"sub_section_name": "B"}],
                                                     "course_access": 0})";
        // The same fault as in the second row above, now at row 5000, so it takes the path for
        // long replies, which must not commit the 4999 rows before it.
        QTest::newRow("bad last row of a long list")
            << 5 << QString::fromStdString(longList(R"(, "mock_duration": 90)"));
        // Dropping the last character removes the closing brace of the outer object: all rows are
        // there, but the text is no longer valid JSON.
        QTest::newRow("long list cut short") << 5 << QString::fromStdString(longList()).chopped(1);
        QTest::newRow("not json") << 5 << "<html>busy</html>";
        // An empty body is the mark for a dropped connection; badRepliesLeaveAnEmptyList() then
        // calls drop() instead of scripting a reply.
        QTest::newRow("dropped") << 1 << "";
        // A test without its id has nothing to open or start.
        QTest::newRow("test without an id")
            << 5 << QString::fromStdString(R"({"mocks": [)" + testRow(1) + R"(, {"mock_title": "Mock 2"}],
                                                 "subsections": [], "course_access": 1})");
        QTest::newRow("area test without an id") << 1 << R"({"mocks": [[{"id": 1}], [{"mock_title": "B"}]],
                                                       "subsections": [{"sub_section_name": "A"}, {"sub_section_name": "B"}],
                                                       "course_access": 1})";
        // The text to replace must match testRow()'s spacing exactly and occurs only in row 5000.
        // If it stopped matching, the reply would be a good one and this row would fail.
        QTest::newRow("last row of a long list without an id")
            << 5 << QString::fromStdString(longList()).replace(R"({"id": 5000, )", "{");
    }
    void badRepliesLeaveAnEmptyList()
    {
        QFETCH(int, kind);
        QFETCH(QString, body);
        // A full list first, so an empty one is the bad reply's doing.
        settle(lists().loadSectionTestList(kind, "first", 13, 1));
        // An area list fills subsections() and leaves tests() empty, the flat kinds fill tests(),
        // so either one proves that the first load arrived.
        QVERIFY(!lists().tests().isEmpty() || !lists().subsections().empty());
        if (body.isEmpty())
            m_service->drop("/section-tests");
        else
            m_service->reply("/section-tests", 200, body.toStdString());
        settle(lists().loadSectionTestList(kind, "second", 13, 1));
        QVERIFY(lists().tests().isEmpty());
        QVERIFY(lists().subsections().empty());
        // Other kinds leave areaMocks() alone, as areaListKeepsGroupsAndTests() shows, so it says
        // something about this reply only when an area list was asked for.
        if (kind == 1)
            QVERIFY(lists().areaMocks().empty());
        QCOMPARE(lists().courseAccess(), 0);
        QVERIFY(!lists().isLoading() && !lists().isLoadingMobile());
        // An empty list can also be a good answer; listFailed() is what tells the two apart.
        QVERIFY(lists().listFailed());
    }

    // A long list reads as a short one does, its whole reply at once; a key
    // given twice in it counts with its last value.
    void longListReadsWhole_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<int>("lastId");
        QTest::newRow("plain") << "" << 5000;
        // Row 5000 becomes {"id": 5000, ..., "id": 9}, so the last test is expected to have id 9
        // while its title stays "Mock 5000".
        QTest::newRow("key twice") << R"(, "id": 9)" << 9;
    }
    void longListReadsWhole()
    {
        QFETCH(QString, extra);
        // constData() points into a temporary that lives until the end of this statement, and
        // longList() has copied the text into its own string by then.
        m_service->reply("/section-tests", 200, longList(extra.toUtf8().constData()));
        settle(lists().loadSectionTestList(5, "Full Mocks", 0, 1));
        QCOMPARE(lists().tests().size(), 5000);
        QTEST(lists().tests().last().id.value_or(0), "lastId");
        QCOMPARE(lists().tests().last().mockTitle, std::optional<QString>("Mock 5000"));
        // dump() without arguments writes no spaces, hence [{"id":3}] here although the reply has
        // a space after the colon.
        QCOMPARE(lists().subsections().dump(), std::string(R"([{"id":3}])"));
        QCOMPARE(lists().courseAccess(), 1);
        QVERIFY(!lists().listFailed() && !lists().isLoading());
    }

    // Two list loads in flight: only the later one's reply lands, whatever
    // order they arrive in, and the flags stay up until it has.
    void overlappingListLoads()
    {
        // hold() keeps this answer back until openGate() is called with the same name, which lets
        // the test fix the order in which the two replies arrive.
        m_service->hold("/section-tests", "slow", 200,
                        R"({"mocks": [)" + testRow(1) + R"(], "subsections": [], "course_access": 0})");
        QFuture<void> slow = lists().loadSectionTestList(5, "Full Mocks", 0, 1);
        // The first request must have reached the service before the next reply is scripted;
        // otherwise it could be answered with the list meant for the second.
        QTRY_COMPARE(sent("/section-tests").size(), std::size_t(1));
        m_service->reply("/section-tests", 200,
                         R"({"mocks": [)" + testRow(7) + "," + testRow(8) +
                             R"(], "subsections": [], "course_access": 1})");
        QFuture<void> fast = lists().loadSectionTestList(8, "Advance Full Mock", 0, 1);
        QVERIFY(waitFor(fast));
        QCOMPARE(lists().tests().size(), 2);
        // The flag belongs to the latest load: it is down here although the slow one is still
        // unanswered.
        QVERIFY(!lists().isLoading());
        m_service->openGate("slow");
        QVERIFY(waitFor(slow));
        // Had the slow reply landed, there would be one test with id 1, course access 0 and type 5
        // instead of tests 7 and 8, access 1 and type 8.
        QCOMPARE(lists().tests().size(), 2);
        QCOMPARE(lists().tests().first().id, std::optional<int>(7));
        QCOMPARE(lists().courseAccess(), 1);
        QCOMPARE(lists().listType(), 8);
        QCOMPARE(lists().listTitle(), QStringLiteral("Advance Full Mock"));

        // The other way round: the earlier load answers last and is dropped too.
        m_service->hold("/section-tests", "first", 200,
                        R"({"mocks": [)" + testRow(1) + R"(], "subsections": [], "course_access": 0})");
        QFuture<void> first = lists().loadSectionTestList(5, "Full Mocks", 0, 1);
        // Requests are not cleared in this test, so the count runs on: slow, fast and now first
        // make three.
        QTRY_COMPARE(sent("/section-tests").size(), std::size_t(3));
        // The later load fails this time. Its empty result has to stand even though the earlier
        // load then brings a good list with test 1.
        m_service->drop("/section-tests");
        QFuture<void> second = lists().loadSectionTestList(5, "Full Mocks", 0, 1);
        QVERIFY(waitFor(second));
        m_service->openGate("first");
        QVERIFY(waitFor(first));
        QVERIFY(lists().tests().isEmpty());
        QVERIFY(!lists().isLoading());
    }

    void areaListKeepsGroupsAndTests()
    {
        settle(lists().loadSectionTestList(5, "Full Mocks", 0, 1));
        // Remembered so that the end of the test can confirm there were tests to begin with;
        // without that, the empty tests() after the area load would prove nothing.
        const int fullMocks = int(lists().tests().size());
        settle(lists().loadSectionTestList(1, "Quantitative Ability", 13, 1));
        QVERIFY(lists().tests().isEmpty());
        QCOMPARE(lists().subsections().size(), std::size_t(3));
        QCOMPARE(lists().areaMocks().size(), std::size_t(3));
        QCOMPARE(lists().courseAccess(), 1);
        settle(lists().loadSectionTestList(2, "Quantitative Ability", 13, 1));
        // areaMocks() can thus be left from an earlier area list while a list of another type is
        // shown, so code that reads it has to look at listType() first.
        QCOMPARE(lists().areaMocks().size(), std::size_t(3)); // only an area list replaces it
        QVERIFY(lists().subsections().empty());
        QVERIFY(fullMocks > 0);
    }

    // A series loads its sections and then its first section's tests.
    void seriesLoadsItsFirstSection_data()
    {
        // mockType and exam are the two arguments of the series load. sections is the number of
        // chips expected, and listType the type of the list load that follows, which equals
        // mockType in these rows.
        QTest::addColumn<int>("mockType");
        QTest::addColumn<int>("exam");
        QTest::addColumn<int>("sections");
        QTest::addColumn<int>("listType");
        QTest::newRow("area series") << 1 << 1 << 3 << 1;
        QTest::newRow("sectional series") << 2 << 1 << 3 << 2;
        QTest::newRow("CMAT sectional") << 2 << 5 << 5 << 2;
    }
    void seriesLoadsItsFirstSection()
    {
        QFETCH(int, mockType);
        QFETCH(int, exam);
        QFuture<void> done = series().loadMockSectionsList(mockType, exam);
        // No section is chosen while the reply is out; the first one is taken only when the
        // sections are in.
        QVERIFY(!series().selectedSectionId());
        QVERIFY(waitFor(done));
        // The list load follows the sections, and waiting on done is not taken to cover it, so the
        // request and the busy flag are polled.
        QTRY_COMPARE(sent("/section-tests").size(), std::size_t(1));
        QTRY_VERIFY(!lists().isLoading());
        QTEST(int(series().sections().size()), "sections");
        QCOMPARE(series().selectedSectionId(), series().sections().first().id);
        QTEST(lists().listType(), "listType");
        // The first section supplies three things to the list load: its name as the title, its id
        // as the section field, and the id that marks the selected chip.
        QCOMPARE(lists().listTitle(), series().sections().first().sectionName.value());
        QCOMPARE(fieldValue(sent("/section-tests").front(), "section"),
                 QString::number(*series().sections().first().id));
        QCOMPARE(series().categoryId(), std::optional<int>(exam));
    }

    void emptySeriesLoadsNoList()
    {
        settle(lists().loadSectionTestList(5, "Full Mocks", 0, 1));
        // A list is loaded first and its request then forgotten. The later checks can so tell that
        // the empty series sent no list request and left the type 5 list with its tests in place.
        m_service->clearRequests();
        m_service->reply("/mock-section", 200, R"({"mocks": []})");
        QVERIFY(waitFor(series().loadMockSectionsList(1, 1)));
        QVERIFY(series().sections().isEmpty());
        QVERIFY(!series().selectedSectionId());
        QVERIFY(sent("/section-tests").empty());
        QCOMPARE(lists().listType(), 5);
        QVERIFY(!lists().tests().isEmpty());
    }

    // A tab tapped while a series loads owns the list: the series' late
    // reply shows its chips but loads nothing over the new list.
    void seriesOvertakenByAnotherTab()
    {
        m_service->hold("/mock-section", "series", 200,
                        R"({"mocks": [{"id": 13, "section_name": "Quantitative Ability"}]})");
        QFuture<void> seriesDone = series().loadMockSectionsList(2, 1);
        // The tab is run only after the series request has reached the service, so the series is
        // truly overtaken. Opening the gate afterwards makes its reply the late one.
        QTRY_COMPARE(sent("/mock-section").size(), std::size_t(1));
        TestListTabs::run(QStringLiteral("Full Mock"), lists(), series());
        m_service->openGate("series");
        QVERIFY(waitFor(seriesDone));
        QTRY_VERIFY(!lists().isLoading());
        QCOMPARE(series().sections().size(), 1);
        // The single request is the tab's. A series that went on to its first section would make
        // it two, and leave type 2 titled "Quantitative Ability".
        QCOMPARE(sent("/section-tests").size(), std::size_t(1));
        QCOMPARE(lists().listType(), 5);
        QCOMPARE(lists().listTitle(), QStringLiteral("Full Mocks"));
    }

    void chipLoadsItsSection()
    {
        QVERIFY(waitFor(series().loadMockSectionsList(1, 1)));
        QTRY_VERIFY(!lists().isLoading());
        m_service->clearRequests();
        // The second section is used because the load has already selected the first, so choosing
        // that one would show no change. It is held as a copy, which does not depend on the
        // series' own list staying as it is.
        const Mocks second = series().sections().at(1);
        // The spy is created after the first loads have ended, so it counts only what
        // chooseSection() causes. More than one notification is allowed, none is not.
        QSignalSpy notified(&series(), &ChangeNotifier::changed);
        series().chooseSection(second);
        QCOMPARE(series().selectedSectionId(), second.id);
        QVERIFY(notified.count() >= 1);
        QTRY_VERIFY(!lists().isLoading());
        const devserver::Request request = sent("/section-tests").front();
        QCOMPARE(fieldValue(request, "type"), QStringLiteral("1"));
        QCOMPARE(fieldValue(request, "section"), QString::number(*second.id));
        QCOMPARE(lists().listTitle(), *second.sectionName);
    }

    // After a pause the list reloads: the same section for area and
    // sectional lists, the whole series for full and advance mocks.
    void reloadAfterPause_data()
    {
        // 12 is the id of the second section of the sectional series, chosen in
        // reloadAfterPause(). "<absent>" is what fieldValue() gives for a field that was not sent.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("section");
        QTest::newRow("sectional") << 2 << "12";
        QTest::newRow("area") << 1 << "12";
        QTest::newRow("full mock") << 5 << "<absent>";
        QTest::newRow("advance mock") << 8 << "<absent>";
    }
    void reloadAfterPause()
    {
        QFETCH(int, code);
        QVERIFY(waitFor(series().loadMockSectionsList(2, 1)));
        QTRY_VERIFY(!lists().isLoading());
        series().chooseSection(series().sections().at(1));
        QTRY_VERIFY(!lists().isLoading());
        m_service->clearRequests();
        // This has to come after chooseSection() and its load, because a list load writes its own
        // type here and would put back 2. The reload takes its type from this value and not from
        // the series, so the area row sends type 1 with the section of a type 2 series.
        Constant::testTypeCode = code;
        series().getTypeTestData();
        QTRY_VERIFY(!lists().isLoading());
        const devserver::Request request = sent("/section-tests").front();
        QCOMPARE(fieldValue(request, "type"), QString::number(code));
        QTEST(fieldValue(request, "section"), "section");
        // The reload passes no title on, so the list ends with an empty one even where a section
        // was chosen.
        QCOMPARE(lists().listTitle(), QString());
    }

    void changeExamWritesTheChoice()
    {
        // One call has to bring several copies of the choice into line: Constant for the requests
        // that follow, the list's own names for display, and the stored preference exam_id. It
        // also returns to the Home screen and closes exactly one dialog.
        QFuture<void> done = lists().changeExam(QStringLiteral("CMAT"), 5);
        QVERIFY(waitFor(done));
        QCOMPARE(Constant::examName, QStringLiteral("CMAT"));
        QCOMPARE(Constant::examId, std::optional<int>(5));
        QCOMPARE(lists().selectedExamName(), std::optional<QString>("CMAT"));
        QCOMPARE(lists().menuExamName(), std::optional<QString>("CMAT"));
        QCOMPARE(PreferencesStore::instance().getInt("exam_id"), std::optional<qint64>(5));
        QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Home"));
        QCOMPARE(m_navigator.closedDialogs, 1);
    }

    // The card flows: what each button asks of the engine, the review and
    // the analysis, and what it opens.
    void startRecordsActivityAndOpensInstructions_data()
    {
        // code decides the activity name that is recorded, and an empty one means no record at
        // all. kind decides whether the card is built from a parsed test row or from the raw JSON
        // of an area test.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("activity");
        QTest::newRow("full mock") << 5 << "test"
                                   << "full_mock";
        QTest::newRow("advance mock") << 8 << "test"
                                      << "advance_mock";
        QTest::newRow("sectional") << 2 << "test"
                                   << "sectional_mock";
        QTest::newRow("area") << 1 << "area"
                              << "area_mock";
        QTest::newRow("weekly: no record") << 3 << "test"
                                           << "";
    }
    void startRecordsActivityAndOpensInstructions()
    {
        QFETCH(int, code);
        QFETCH(QString, kind);
        QFETCH(QString, activity);
        Constant::testTypeCode = code;
        // Set to false first, so that the true found later was written by start(). The card's
        // test_date lies in the past.
        Constant::dateAccessible = false;
        const json object = json::parse(testRow(4242, R"(, "test_date": "2020-01-01")"));
        const TestCard card =
            kind == "test" ? TestCard::fromTest(SectionTestList::fromJson(object)) : TestCard::fromArea(object);
        TestCardFlows flows(TestCardFlows::Form::Desktop);
        QVERIFY(waitFor(flows.start(card)));
        QVERIFY(Constant::dateAccessible);
        QCOMPARE(m_hooks.calls, QStringList{"access 4242"});
        QCOMPARE(m_navigator.pageNames(), QStringList{"InstructionScreen"});
        // The instruction page receives a SectionTestList in either case, so a card made from raw
        // area JSON has been turned into one by the time the page opens.
        const auto test = m_navigator.pages.front().arguments.value("test").value<SectionTestList>();
        QCOMPARE(test.id, std::optional<int>(4242));
        QCOMPARE(test.mockDuration, std::optional<QString>("120"));
        if (activity.isEmpty()) {
            QVERIFY(!posted("/record-activity"));
        } else {
            // The record is polled for, because a finished start() is not taken to mean that it
            // has been sent.
            QTRY_COMPARE(sent("/record-activity").size(), std::size_t(1));
            QCOMPARE(fieldValue(sent("/record-activity").front(), "type"), activity);
            QCOMPARE(fieldValue(sent("/record-activity").front(), "resource_id"), QStringLiteral("4242"));
        }
    }

    void onlyCodeZeroOpensInstructions_data()
    {
        // code is the answer the access check gives. The last row shows that the locked button
        // opens nothing even on "0", the answer that opens the page for the other two.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("opens");
        QTest::newRow("start 0") << "start"
                                 << "0" << true;
        QTest::newRow("start 1") << "start"
                                 << "1" << false;
        QTest::newRow("start 2") << "start"
                                 << "2" << false;
        QTest::newRow("resume 0") << "resume"
                                  << "0" << true;
        QTest::newRow("locked start 0") << "locked"
                                        << "0" << false;
    }
    void onlyCodeZeroOpensInstructions()
    {
        QFETCH(QString, button);
        QFETCH(QString, code);
        m_hooks.accessCode = code;
        Constant::testTypeCode = 5;
        const TestCard card = TestCard::fromTest(SectionTestList::fromJson(json::parse(testRow(9))));
        TestCardFlows flows(TestCardFlows::Form::Mobile);
        QFuture<void> done = button == "start"    ? flows.start(card)
                             : button == "resume" ? flows.resume(card)
                                                  : flows.lockedStart(card);
        QVERIFY(waitFor(done));
        // All three buttons ask for access exactly once; they differ in what they do with the
        // answer.
        QCOMPARE(m_hooks.calls, QStringList{"access 9"});
        QTEST(m_navigator.pageNames() == QStringList{"InstructionScreen"}, "opens");
        // Only Start records the activity; its record is awaited so the
        // next row starts clean.
        if (button == "start") {
            // The rows "start 1" and "start 2" come through here too: the activity is recorded
            // even when the answer keeps the instructions closed.
            QTRY_COMPARE(sent("/record-activity").size(), std::size_t(1));
        } else {
            QVERIFY(!posted("/record-activity"));
        }
    }

    // A second tap while the access check runs does nothing: one check,
    // one instruction screen.
    void secondTapWhilePendingDoesNothing()
    {
        // With the answer held back, the first flow stays pending for as long as the test needs,
        // until m_hooks.answer() ends it.
        m_hooks.holdAccess = true;
        Constant::testTypeCode = 5;
        const TestCard card = TestCard::fromTest(SectionTestList::fromJson(json::parse(testRow(9))));
        TestCardFlows flows(TestCardFlows::Form::Desktop);
        QFuture<void> first = flows.start(card);
        QVERIFY(flows.isPending());
        // A refused tap gives back a future that is already finished, so a caller may wait on it
        // like on any other. analyse() returns nothing, and the unchanged call log shows that it
        // was refused as well.
        QVERIFY(flows.start(card).isFinished());
        QVERIFY(flows.resume(card).isFinished());
        QVERIFY(flows.review(card).isFinished());
        flows.analyse(card);
        QCOMPARE(m_hooks.calls, QStringList{"access 9"});
        m_hooks.answer(QStringLiteral("0"));
        QVERIFY(waitFor(first));
        QVERIFY(!flows.isPending());
        QCOMPARE(m_navigator.pageNames(), QStringList{"InstructionScreen"});
        // Once the flow has ended the button works again.
        m_hooks.holdAccess = false;
        QVERIFY(waitFor(flows.start(card)));
        QCOMPARE(m_navigator.pages.size(), std::size_t(2));
    }

    void reviewChoosesItsSection_data()
    {
        // load is the logged review call with the test id and then the section id. For 77 and a
        // first section 11, codes 5 and 8 give "review 77 11"; an empty section list or code 2
        // gives 0 in place of a section.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("page");
        QTest::newRow("full mock, desktop") << 5 << "desktop" << 3 << "review 77 11"
                                            << "ExamQuestionAnswerDesktop";
        QTest::newRow("advance mock, mobile") << 8 << "mobile" << 3 << "review 77 11"
                                              << "ExamQuestionsAnswerMobile";
        QTest::newRow("full mock, empty list") << 5 << "desktop" << 0 << "review 77 0"
                                               << "ExamQuestionAnswerDesktop";
        QTest::newRow("sectional") << 2 << "desktop" << 3 << "review 77 0"
                                   << "ExamQuestionAnswerDesktop";
    }
    void reviewChoosesItsSection()
    {
        QFETCH(int, code);
        QFETCH(QString, form);
        QFETCH(int, count);
        Constant::testTypeCode = code;
        // A different title to start from, so that "Mock 77" at the end shows that review() wrote
        // it.
        Constant::currentTestTitle = QStringLiteral("before");
        m_hooks.sections.count = count;
        if (count > 0)
            m_hooks.sections.firstSectionId = 11;
        // The flow hands the section list to the page without reading it, which is why plain text
        // can take the list's place here.
        m_hooks.sections.list = QStringLiteral("the sections");
        const TestCard card = TestCard::fromTest(SectionTestList::fromJson(json::parse(testRow(77))));
        TestCardFlows flows(form == "desktop" ? TestCardFlows::Form::Desktop : TestCardFlows::Form::Mobile);
        QVERIFY(waitFor(flows.review(card)));
        // The sections have to be asked for before the questions, since their reply supplies the
        // section id. value() gives an empty string when a call is missing, so the comparison
        // fails instead of running past the end.
        QCOMPARE(m_hooks.calls.value(0), QStringLiteral("sections 77"));
        QTEST(m_hooks.calls.value(1), "load");
        QTEST(m_navigator.pageNames().value(0), "page");
        QCOMPARE(m_navigator.pages.front().arguments.value("sections").toString(), QStringLiteral("the sections"));
        QCOMPARE(Constant::currentTestTitle, QStringLiteral("Mock 77"));
    }

    void analyseStartsItsLoads_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("calls");
        // The 5 after "analysis" is the id of the test, not the type code: the advance mock row
        // runs with code 8 and expects the same three calls.
        const QStringList mock{"analysis 5 stats", "analysis 5 leaderboard", "analysis 5 percentile_mapper"};
        const QStringList sectionWise{"analysis 5 stats", "section analysis 0 5 difficulty_wise_stats",
                                      "section analysis 0 5 question_wise_stats"};
        QTest::newRow("full mock, desktop") << 5 << "test"
                                            << "desktop" << mock;
        QTest::newRow("advance mock, mobile") << 8 << "test"
                                              << "mobile" << mock;
        QTest::newRow("sectional") << 2 << "test"
                                   << "desktop" << sectionWise;
        // The kind of card outweighs the code: an area card gets the section-wise loads even under
        // code 5, which gives a test card the full mock ones.
        QTest::newRow("area card of a full mock code") << 5 << "area"
                                                       << "mobile" << sectionWise;
    }
    void analyseStartsItsLoads()
    {
        QFETCH(int, code);
        QFETCH(QString, kind);
        QFETCH(QString, form);
        Constant::testTypeCode = code;
        state<MenueProveder>().updateScreen(QStringLiteral("Test"));
        const json object = json::parse(testRow(5, R"(, "test_date": "2020-02-02")"));
        const TestCard card =
            kind == "test" ? TestCard::fromTest(SectionTestList::fromJson(object)) : TestCard::fromArea(object);
        TestCardFlows flows(form == "desktop" ? TestCardFlows::Form::Desktop : TestCardFlows::Form::Mobile);
        flows.analyse(card);
        // Compared straight after the call, with nothing awaited, so all three loads must be
        // started before analyse() returns, and in this order.
        QTEST(m_hooks.calls, "calls");
        QVERIFY(Constant::dateAccessible);
        QCOMPARE(Constant::currentTestTitle, QStringLiteral("Mock 5"));
        // Desktop swaps the current screen and opens no page; mobile opens a page of the same
        // name. The screen was set to "Test" beforehand so that the swap can be seen.
        if (form == "desktop") {
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("SingleTestAnalyze"));
            QVERIFY(m_navigator.pages.empty());
        } else {
            QCOMPARE(m_navigator.pageNames(), QStringList{"SingleTestAnalyze"});
            QCOMPARE(m_navigator.pages.front().arguments.value("fromSubmit").toInt(), 0);
        }
    }

    // An area test that does not read as a test row cannot start: nothing
    // is asked and nothing opens, and the program goes on.
    void unreadableAreaTestStartsNothing()
    {
        // The duration is a number where a test row needs text. fromArea() still accepts the
        // object, so the fault comes to light only in start().
        const TestCard card = TestCard::fromArea(json{{"id", 3}, {"mock_duration", 40}, {"is_accessible", 1}});
        TestCardFlows flows(TestCardFlows::Form::Desktop);
        // The future still finishes and the pending state is given up, so the buttons are not left
        // blocked. Not even the access check is made.
        QVERIFY(waitFor(flows.start(card)));
        QVERIFY(m_hooks.calls.isEmpty());
        QVERIFY(m_navigator.pages.empty());
        QVERIFY(!flows.isPending());
    }

    // With the app's own links in place the buttons reach the real engine,
    // review and analysis: what they send and what they open.
    void appLinksReachTheirOwners()
    {
        // From here on the flows no longer go through m_hooks but to the real owners, so what they
        // do is seen in the requests at the service.
        connectStateLinks(StateRegistry::instance());
        Constant::testTypeCode = 5;
        const TestCard card = TestCard::fromTest(SectionTestList::fromJson(json::parse(testRow(71))));
        TestCardFlows flows(TestCardFlows::Form::Desktop);

        QVERIFY(waitFor(flows.start(card)));
        QCOMPARE(sent("/access_test").size(), std::size_t(1));
        // The field name ends in a space; that is how it is sent, and a lookup without the space
        // would not find it.
        QCOMPARE(fieldValue(sent("/access_test").front(), "test_id "), QStringLiteral("71"));
        QCOMPARE(m_navigator.pageNames(), QStringList{"InstructionScreen"});

        QVERIFY(waitFor(flows.review(card)));
        QCOMPARE(fieldValue(sent("/exam-analysis-new").front(), "type"), QStringLiteral("stats"));
        QTRY_COMPARE(sent("/exam_question_answer_new").size(), std::size_t(1));
        // start() has put its page at index 0, so the two reviews in this test are found at 1 and
        // 2.
        QCOMPARE(m_navigator.pageNames().value(1), QStringLiteral("ExamQuestionAnswerDesktop"));
        const auto sections = m_navigator.pages.at(1)
                                  .arguments.value("sections")
                                  .value<QList<ExamQuestionAnswerProveder::Sections>>();
        QVERIFY(!sections.isEmpty());
        // A full mock's review opens on its first section.
        QCOMPARE(fieldValue(sent("/exam_question_answer_new").front(), "section_id"),
                 QString::number(*sections.first().sectionId));

        // Sections that did not come: the review opens on that failure and
        // asks for no questions, rather than for every section's at once.
        m_service->clearRequests();
        m_service->reply("/exam-analysis-new", 500, "<html>Bad gateway</html>");
        QVERIFY(waitFor(flows.review(card)));
        QCOMPARE(m_navigator.pageNames().value(2), QStringLiteral("ExamQuestionAnswerDesktop"));
        QVERIFY(state<ExamQuestionAnswerProveder>().sectionsFailed());
        QCOMPARE(Constant::currentTestTitle, card.title());
        // Gives a question load that was queued the chance to go out before its absence is
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(sent("/exam_question_answer_new").empty());
        // Takes the scripted 500 away, so that the analysis below does not run into it.
        m_service->clearScripts();

        m_service->clearRequests();
        flows.analyse(card);
        // The three are the full mock loads listed in analyseStartsItsLoads_data(), counted from
        // the cleared log.
        QTRY_COMPARE(sent("/exam-analysis-new").size(), std::size_t(3));

        // The engine's follow-ups after a pause or a submit are linked too.
        const StartTestProveder::Links& links = state<StartTestProveder>().links();
        // Only checks that the links are set; none of them is called here.
        QVERIFY(links.reloadTestList && links.loadData && links.loadExamSectionAnalysis);
    }
};

// Runs the tests on a QCoreApplication, without a GUI. The .moc include that follows is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(CatalogueStateTest)
#include "tst_catalogue_state.moc"
