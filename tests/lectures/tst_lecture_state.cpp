/*
 * Runs the lecture state through a scripted service and checks the requests it sends, what it
 * holds once a load ends, and what it tells the student. Some tests pass bytes straight to the
 * record readers and the reply contracts; others call a load or action on LectureProveder, wait
 * for its future with the event loop running, then read its getters. Test functions ending in
 * _data supply rows to the function of the same name, and init() puts the shared Constant device
 * values back before each row. In the tests that script a reply, the script must be in place
 * before the call that uses it. Expected readings are compared as written-out JSON, so key order
 * counts as well as values.
 */
#include <QtTest>

#include <functional>
#include <memory>

#include "Account/ServiceUnreachable.h"
#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Api/Requests.h"
#include "Constant.h"
#include "FakeService.h"
#include "Model/DemoVideoModel.h"
#include "Model/ExamSectionsModel.h"
#include "Model/RecordJson.h"
#include "Model/TopicsDetailsModel.h"
#include "OneReading.h"
#include "Provider/LectureProveder.h"
#include "SignedInFixture.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"
#include "Wiring/AppStates.h"

using json = nlohmann::ordered_json;
using OneReading::Outcome;

namespace {

// Waits until the operation has ended, whatever its outcome.
template <class T> bool finished(QFuture<T> future)
{
    // qWaitFor keeps the event loop turning, so replies and continuations that arrive on this
    // thread can still complete the future. It gives false after ten seconds, which is why callers
    // wrap the result in QVERIFY or check the future afterwards. A failed or cancelled operation
    // also counts as finished.
    return QTest::qWaitFor([&future] { return future.isFinished(); }, 10000);
}

// Fields stay in the order the request holds them, as "name=value". Comparing the whole list
// therefore catches a field that is missing, added, repeated or moved, not just a wrong value.
QStringList fieldsOf(const devserver::Request& request)
{
    QStringList fields;
    for (const auto& [name, value] : request.fields)
        fields << QString::fromStdString(name + "=" + value);
    return fields;
}

// json here is the ordered variant, so iteration gives keys in the order they were inserted. With
// the default nlohmann type they would come out sorted, and the order checks below would say
// nothing about how a record writes itself.
QStringList keysOf(const json& object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Rows 1 and 3 fall on one day with another day between them, row 2 gives its date with a time and
// zone, row 4 holds text that is no date and row 5 has no date at all. groupsByDay relies on that
// arrangement, and passCodesNeverLogged looks for the two passwords in the log.
const char* kPast = R"({"success":true,"access":1,"course_access":true,"message":"","data":[
  {"id":1,"title":"A","lacture_date":"2025-03-05","start_time":"10:00:00","password":"pa55-one"},
  {"id":2,"title":"B","lacture_date":"2025-03-04T09:00:00Z","start_time":"11:00:00"},
  {"id":3,"title":"C","lacture_date":"2025-03-05","password":"pa55-two"},
  {"id":4,"title":"D","lacture_date":"not a date","start_time":"25:99"},
  {"id":5,"title":"E"}]})";

} // namespace

// m_service, m_messenger and m_navigator come from the fixture. Tests compare the recorded
// messages and closed handles with exact lists or counts, so they depend on a row starting with
// both empty.
class LectureStateTest : public SignedInFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    void cleanupTestCase()
    {
        // The registry is reached through a static instance, while the navigator and messenger are
        // members of this test object. Clearing both pointers leaves the registry holding none to
        // an object that is about to go.
        StateRegistry::instance().setNavigator(nullptr);
        StateRegistry::instance().setMessenger(nullptr);
    }
    void init()
    {
        setUpEach();
        // QtTest calls init() before each test function and each data row. The id is fixed because
        // the request tests expect "device_id=dev-7f3a", and the token is blanked so that the
        // "tok" set by requestFieldsInOrder does not carry over into another test.
        Constant::deviceId = QStringLiteral("dev-7f3a");
        Constant::deviceToken = QString();
    }

    // Every record reads its kinds strictly; one wrong value fails the whole record.
    void strictRecords_data()
    {
        // "reads" says whether fromJson should return rather than throw. The rows differ from a
        // good reply in one value each, so a failure points at the kind check for that value.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("reads");
        QTest::newRow("whole") << QByteArray(R"({"access":1,"course_access":true,"message":"",
            "data":[{"id":7,"video_duration":45,"accesses":[1]}],"bmocks":[{"id":1601,"is_end":1}]})")
                               << true;
        QTest::newRow("nulls read as absent")
            << QByteArray(R"({"access":null,"course_access":null,"message":null,"bmocks":null})") << true;
        // nlohmann stores 1.0 as a real and 1 as an integer. The two are equal as numbers, but the
        // record asks for the kind, so 1.0 fails where 1 in the first row reads.
        QTest::newRow("real for an integer") << QByteArray(R"({"access":1.0})") << false;
        // The bad value sits inside a lecture in the list. The failure has to travel up through
        // the list reader to the reply, instead of dropping the lecture or blanking its duration.
        QTest::newRow("2.0 duration in a lecture")
            << QByteArray(R"({"data":[{"id":7,"video_duration":2.0}]})") << false;
        QTest::newRow("text for an integer") << QByteArray(R"({"foundation_videos":[{"id":"5"}]})") << false;
        QTest::newRow("course_access 1") << QByteArray(R"({"course_access":1})") << false;
        QTest::newRow("text test id") << QByteArray(R"({"amocks":[{"id":"12"}]})") << false;
        QTest::newRow("list not a list") << QByteArray(R"({"bmocks":{"id":1}})") << false;
    }
    void strictRecords()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, reads);
        // Parsing stands outside the try block on purpose: a typing slip in a row's JSON then ends
        // the test with an error and is not mistaken for a record refusing a value.
        const json value = json::parse(reply.constData());
        bool read = true;
        try {
            TopicsDetailsModel::fromJson(value);
        } catch (const std::exception&) {
            read = false;
        }
        QCOMPARE(read, reads);
    }

    void recordKeyOrder()
    {
        // The input gives its keys in a different order from the one expected below and leaves out
        // "message" and "access". The written order must therefore come from the record itself,
        // and fields without a value are still written.
        const auto details = TopicsDetailsModel::fromJson(json::parse(
            R"({"data":[{"id":7,"accesses":[],"video_duration":3,"topic":{"id":1}}],"course_access":true,"success":true})"));
        QCOMPARE(keysOf(details.toJson()),
                 QStringList({"success", "message", "access", "course_access"})); // no lists, no "data"
        // The input lecture has neither "created_at" nor "updated_at", yet both are expected among
        // the last four keys, ahead of "video_duration" and "accesses". Taking the tail with mid()
        // keeps the check independent of how many keys come earlier.
        const QStringList lectureKeys = keysOf(details.data->first().toJson());
        QCOMPARE(lectureKeys.mid(lectureKeys.size() - 4),
                 QStringList({"created_at", "updated_at", "video_duration", "accesses"}));
        QVERIFY(!details.bmocks); // absent, not empty
        // The password is given as a number and still reads, since a live lecture accepts more
        // than text there. Index 8 counts from zero, so "meeting_id" is expected as the ninth key
        // written.
        const auto lecture = LiveLectureModel::Data::fromJson(json::parse(R"({"id":1,"password":42})"));
        QCOMPARE(keysOf(lecture.toJson()).indexOf("meeting_id"), 8); // the meeting follows "videos"
        // The kinds are checked field by field: "moderate" accepts a number and keeps it as JSON,
        // "weak" accepts text, while a number under "strong" makes the reading throw.
        const auto area = SectionAreaModel::fromJson(json::parse(R"({"moderate":3,"weak":"x"})"));
        QCOMPARE(area.moderate, std::optional<json>(3));
        QVERIFY_THROWS_EXCEPTION(std::exception, SectionAreaModel::fromJson(json::parse(R"({"strong":1})")));
    }

    // A reply with a wrong kind commits nothing and leaves no spinner behind.
    void wrongKindFailsTheLoad_data()
    {
        // "which" chooses the load to call and the getters to read; "path" is where the scripted
        // body is served. The two have to agree, or the load would get the service's own answer in
        // place of the faulty one.
        QTest::addColumn<QString>("which");
        QTest::addColumn<std::string>("path");
        QTest::addColumn<std::string>("body");
        // The first topic is good and only the second is wrong. Finding the list empty afterwards
        // shows that rows read before the fault are not kept either.
        QTest::newRow("topic id 2.0") << "topics" << std::string("/section_topics")
                                      << std::string(R"([{"id":1,"topic_name":"A"},{"id":2.0}])");
        QTest::newRow("details course_access 1")
            << "details" << std::string("/topic_data") << std::string(R"({"course_access":1,"access":1})");
        QTest::newRow("past access \"5\"")
            << "past" << std::string("/past_lectures") << std::string(R"({"access":"5","data":[]})");
        QTest::newRow("past lecture id \"5\"")
            << "past" << std::string("/past_lectures") << std::string(R"({"access":1,"data":[{"id":"5"}]})");
        QTest::newRow("counselling not a list")
            << "counselling" << std::string("/counsellings") << std::string(R"({"sessions":{}})");
        QTest::newRow("sections id 2.0")
            << "sections" << std::string("/exam_sections") << std::string(R"([{"id":2.0,"section_name":"x"}])");
    }
    void wrongKindFailsTheLoad()
    {
        QFETCH(QString, which);
        QFETCH(std::string, path);
        QFETCH(std::string, body);
        // The getters are wrapped in busy and empty because each load keeps its result somewhere
        // else. Both are called only after the future has ended, so they see what the load left
        // behind and not a state from midway.
        auto& lectures = state<LectureProveder>();
        m_service->reply(path, 200, body);
        QFuture<void> done;
        std::function<bool()> busy, empty;
        if (which == "topics") {
            done = lectures.loadSectionsTopicList(11, QStringLiteral("Verbal"));
            busy = [&] { return lectures.topicsLoading(); };
            empty = [&] { return lectures.sectionTopics().isEmpty(); };
        } else if (which == "details") {
            done = lectures.loadTopicDetails(111, 1);
            busy = [&] { return lectures.topicDetailsLoading(); };
            // Course access doubles as the sign of a commit: the scripted body does send
            // "course_access", with a number where a boolean belongs, so an optional without a
            // value means that nothing of the reply was taken.
            empty = [&] { return !lectures.topicDetails().courseAccess.has_value(); };
        } else if (which == "past") {
            done = lectures.loadPastLecturesData(1);
            busy = [&] { return lectures.live().pastLoading(); };
            // The list alone would not prove much, because one of the two faulty bodies has an
            // empty "data". The course access has to be unset as well.
            empty = [&] {
                return lectures.live().pastLectures().isEmpty() && !lectures.live().pastCourseAccess();
            };
        } else if (which == "counselling") {
            done = lectures.loadCounselingSessionData();
            busy = [&] { return lectures.counsellingLoading(); };
            empty = [&] { return lectures.counsellingSessions().isEmpty(); };
        } else {
            done = lectures.loadExamSectionsList(1);
            // No loading flag is read for the exam sections, so this case rests on the empty list
            // alone.
            busy = [] { return false; };
            empty = [&] { return lectures.examSections().isEmpty(); };
        }
        QTRY_VERIFY(done.isFinished());
        QVERIFY(!busy());
        QVERIFY(empty());
    }

    void requestFieldsInOrder()
    {
        auto& lectures = state<LectureProveder>();
        // init() left the token blank. Setting it here makes the "device_token" field of the
        // details request recognisable in the list below.
        Constant::deviceToken = QStringLiteral("tok");
        QVERIFY(finished(lectures.loadTopicDetails(111, 1)));
        // The order belongs to the request: here the topic and category come before the student,
        // while "/section_topics" below starts with the student and carries no device token.
        // Student 101 and the API token come from the fixture's sign-in.
        QCOMPARE(fieldsOf(m_service->lastRequestTo("/topic_data")),
                 QStringList({"topic_id=111", "category_id=1", "student_id=101", "api_token=demo-token-101",
                              "device_token=tok", "device_id=dev-7f3a"}));
        QCOMPARE(lectures.currentTopicId(), 111);
        QVERIFY(finished(lectures.loadSectionsTopicList(13, QStringLiteral("Quant"))));
        QCOMPARE(fieldsOf(m_service->lastRequestTo("/section_topics")),
                 QStringList({"student_id=101", "section_id=13", "category_id=1", "api_token=demo-token-101",
                              "device_id=dev-7f3a"}));
        QCOMPARE(lectures.selectedSectionName(), std::optional<QString>("Quant"));
        // This test scripts no reply for the path, so the five topics are what the fake service
        // serves by itself for section 13. Changing its sample data changes this count.
        QCOMPARE(lectures.sectionTopics().size(), 5);
        // No exam chosen: neither goes out (its exam would be "null").
        Constant::examId.reset();
        // The counselling load takes no exam as an argument, which is why the shared examId is
        // reset above, whereas the past lectures are handed std::nullopt directly. Both futures
        // must still end, so a caller waiting on them is not left hanging, and the counselling
        // spinner must be off.
        m_service->clearRequests();
        QVERIFY(finished(lectures.loadPastLecturesData(std::nullopt)));
        QVERIFY(finished(lectures.loadCounselingSessionData()));
        QVERIFY(m_service->requestsTo("/past_lectures").empty());
        QVERIFY(m_service->requestsTo("/counsellings").empty());
        QVERIFY(!lectures.counsellingLoading());
    }

    void topicWithoutIdChangesNothing()
    {
        auto& lectures = state<LectureProveder>();
        // A real load first makes 222 the current topic. Without it the checks below could not
        // tell a call that changes nothing from one that clears the id.
        QVERIFY(finished(lectures.loadTopicDetails(222, 1)));
        m_service->clearRequests();
        // The returned future is not waited for. The state is read straight after the call, so a
        // spinner switched on or a current id replaced before the call returns would show at once.
        lectures.loadTopicDetails(std::nullopt, 1);
        QCOMPARE(lectures.currentTopicId(), 222);
        QVERIFY(!lectures.topicDetailsLoading());
        QVERIFY(m_service->requestsTo("/topic_data").empty());
    }

    // A details reply for a card no longer expanded, or overtaken by a later
    // card's, is dropped.
    void supersededDetailsDropped()
    {
        auto& lectures = state<LectureProveder>();
        // The held reply stays at the service until openGate("first"). That lets the test put the
        // collapse and a complete second load between the first request and its answer.
        m_service->hold("/topic_data", "first", 200, R"({"message":"first","access":1,"course_access":true})");
        lectures.expandTopic(0, 111);
        QVERIFY(lectures.topicDetailsLoading());
        // The request must have reached the service before the script for this path is replaced
        // below. Otherwise the second body could answer the first request, and there would be no
        // late reply to drop.
        QTRY_COMPARE(m_service->requestsTo("/topic_data").size(), std::size_t(1));
        // Passing -1 means that no card is expanded. The spinner has to go off right here,
        // although the reply is still being held, since nobody is waiting for those details any
        // more.
        lectures.collapseTopic(-1);
        QVERIFY(!lectures.topicDetailsLoading());
        QCOMPARE(lectures.expandedTopic(), -1);
        m_service->reply("/topic_data", 200, R"({"message":"second","access":1,"course_access":true})", 0);
        QFuture<void> later = lectures.loadTopicDetails(112, 1);
        QTRY_VERIFY(later.isFinished());
        QCOMPARE(lectures.topicDetails().message, std::optional<QString>("second"));
        // The first reply arrives after the second and changes nothing.
        m_service->openGate("first");
        // Once no connection is open, the held reply has left the service and its request is over.
        // The list is copied into a local first so that begin() and end() belong to the same
        // container.
        const auto allClosed = [this] {
            const auto connections = m_service->connections();
            return std::none_of(connections.begin(), connections.end(),
                                [](const devserver::Connection& c) { return c.open; });
        };
        QTRY_VERIFY(allClosed());
        // Lets handlers that the closing connections have already queued run before the
        // comparison. Without this the test could pass merely because the late reply had not been
        // looked at yet.
        QCoreApplication::processEvents();
        QCOMPARE(lectures.topicDetails().message, std::optional<QString>("second"));
        QCOMPARE(lectures.currentTopicId(), 112);
    }

    // A list, parsed, held to its path's contract and read, gives the rows
    // the lenient tree gave, and refuses what that refused (a key given twice
    // counts as the tree has it, the last one): it never shows a row that the
    // tree would not.
    void listReadsAsTheTreeReadsIt_data()
    {
        // "outcome" is what the check expects of the body: Read when it gives rows, Refused when
        // it must not. NotJson appears in later tests, for bodies with a number too large for 64
        // bits or a leading byte order mark.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("outcome");
        // Wraps rows in a reply, with the values in "rest" before the list. live("") gives
        // {"success":true,"access":1,"course_access":true,"data":[]}, and a bad row passed in is
        // therefore the only fault in its reply.
        const auto live = [](const QByteArray& rows, const char* rest = R"("access":1,"course_access":true)") {
            return QByteArray(R"({"success":true,)") + rest + R"(,"data":[)" + rows + "]}";
        };
        // This is two rows, not one. The first mixes escapes in its title, a meeting id that is a
        // list, a password that is a number and a nested value under a key of its own; the second
        // has a null topic. In JSON the title reads as Ratios é"1" / once its escapes are undone.
        const char* whole =
            R"({"id":1,"title":"Ratios \u00e9\u00221\u0022 \/","topic":{"id":4,"topic_name":"Arithmetic"},
            "faculty":{"id":2,"faculty_name":"R. Iyer","email":null},"meeting_id":[1,{"a":null}],"password":7,
            "is_deleted":false,"extra":{"deep":[[{}]]},"lacture_date":"2025-03-05"},{"id":2,"topic":null,"title":"B"})";
        QTest::newRow("live, whole") << "/upcoming_lectures" << live(whole) << Outcome::Read;
        QTest::newRow("live, none") << "/upcoming_lectures" << live("") << Outcome::Read;
        // Here the list comes before the access value and the message is an object holding a list
        // of its own. Values after the list have to be found past its closing bracket, and the
        // message has to come back as sent.
        QTest::newRow("live, values after the list")
            << "/upcoming_lectures" << QByteArray(R"({"data":[{"id":1}],"access":1,"message":{"x":[1]}})")
            << Outcome::Read;
        QTest::newRow("live, topic not a record")
            << "/upcoming_lectures" << live(R"({"id":1,"topic":5})") << Outcome::Refused;
        QTest::newRow("live, topic of a wrong kind")
            << "/upcoming_lectures" << live(R"({"id":1,"topic":{"id":"4"}})") << Outcome::Refused;
        // One good row ahead of the bad one makes the point that the whole reply is refused.
        // Showing the first lecture alone would pass off a partial list as the full one.
        QTest::newRow("live, row without id")
            << "/upcoming_lectures" << live(R"({"id":1},{"title":"x"})") << Outcome::Refused;
        QTest::newRow("live, id null") << "/upcoming_lectures" << live(R"({"id":null})") << Outcome::Refused;
        QTest::newRow("live, id 2.0") << "/upcoming_lectures" << live(R"({"id":2.0})") << Outcome::Refused;
        QTest::newRow("live, row not a record")
            << "/upcoming_lectures" << live(R"({"id":1},1)") << Outcome::Refused;
        QTest::newRow("live, data null")
            << "/upcoming_lectures" << QByteArray(R"({"access":1,"data":null})") << Outcome::Refused;
        QTest::newRow("live, data a record")
            << "/upcoming_lectures" << QByteArray(R"({"access":1,"data":{}})") << Outcome::Refused;
        QTest::newRow("live, data missing")
            << "/upcoming_lectures" << QByteArray(R"({"access":1})") << Outcome::Refused;
        QTest::newRow("live, reply a list")
            << "/upcoming_lectures" << QByteArray(R"([{"id":1}])") << Outcome::Refused;
        // The row has to come out with id 2: the second "id" replaces the first, even though
        // another key stands between them.
        QTest::newRow("live, key twice in a row")
            << "/upcoming_lectures" << live(R"({"id":1,"title":"a","id":2})") << Outcome::Read;
        QTest::newRow("live, data twice")
            << "/upcoming_lectures" << QByteArray(R"({"data":[],"data":[{"id":1}]})") << Outcome::Read;
        QTest::newRow("past, whole") << "/past_lectures" << live(whole) << Outcome::Read;
        // The contract depends on the path. Upcoming lectures read above with just an id, while
        // past lectures must have a title, and one made of a space and a tab counts as having
        // none.
        QTest::newRow("past, blank title")
            << "/past_lectures" << live(R"({"id":1,"title":" \t"})") << Outcome::Refused;
        QTest::newRow("past, title null")
            << "/past_lectures" << live(R"({"id":1,"title":null})") << Outcome::Refused;
        // A demo video keeps its topic as plain JSON, so a record with a "name" and a bare text
        // both read, even side by side in one list. "section" is held to an integer, which the
        // next row shows by sending it as text.
        QTest::newRow("demo, topic kept as sent")
            << "/demo_lectures"
            << live(
                   R"({"id":5,"topic":{"name":"Arithmetic"},"videos":"v.mp4","section":3},{"id":6,"topic":"Algebra"})",
                   R"("access":1,"course_access":false)")
            << Outcome::Read;
        QTest::newRow("demo, section as text")
            << "/demo_lectures" << live(R"({"id":5,"section":"3"})") << Outcome::Refused;
        // On this path the reply itself is the list, with no record around it. A record with a
        // "data" list, correct for lectures, is therefore refused here.
        QTest::newRow("topics, whole") << "/section_topics"
                                       << QByteArray(R"([{"id":1,"topic_name":"Time","section_id":13,"x":[]},
                {"id":2,"topic_name":"Work","status":null}])")
                                       << Outcome::Read;
        QTest::newRow("topics, none") << "/section_topics" << QByteArray("[]") << Outcome::Read;
        QTest::newRow("topics, blank name")
            << "/section_topics" << QByteArray(R"([{"id":1,"topic_name":""}])") << Outcome::Refused;
        QTest::newRow("topics, reply a record")
            << "/section_topics" << QByteArray(R"({"data":[]})") << Outcome::Refused;
        QTest::newRow("topics, cut short")
            << "/section_topics" << QByteArray(R"([{"id":1,"topic_name":"A"})") << Outcome::Refused;

        // Texts are taken sixteen plain bytes at a time, and in the reply's
        // last sixteen bytes eight, then one: a mark at every place of the
        // first two blocks of a name, and names ending the reply.
        {
            const QByteArray marks[] = {"\\\"", "\\\\",          "\\u00e9", "\\t", "\xC3\xA9", "\xF0\x9F\x98\x80",
                                        "\\/",  "\\ud83d\\ude00"};
            QByteArray topics;
            int id = 0;
            for (const QByteArray& mark : marks) {
                // A name has 33 plain bytes with the mark after the first "at" of them. Offsets 0
                // to 15 fall in the first block of sixteen, 16 to 31 in the second, and 32 and 33
                // just past both.
                for (int at = 0; at <= 33; ++at) {
                    // id is raised here, before it is written into the row, so the ids start at 1.
                    // The first row alone sees zero and gets no comma in front.
                    const QByteArray comma = id++ ? "," : "";
                    topics += comma + "{\"id\":" + QByteArray::number(id) + ",\"topic_name\":\"" +
                              QByteArray(at, 'a') + mark + QByteArray(33 - at, 'b') + "\"}";
                }
            }
            QTest::newRow("topics, names with escapes and characters at every place of two blocks")
                << "/section_topics"
                << "[" + topics + "]" << Outcome::Read;
            for (int at = 0; at <= 20; ++at) {
                // Each step moves the escaped quote and the characters after it one byte along
                // while the reply ends right behind the name. The literal is broken after \xA9
                // because the letter c would otherwise be read as a further hex digit of that
                // escape.
                QTest::newRow(qPrintable(
                    QStringLiteral("topics, a name in the reply's last bytes, %1 plain bytes first").arg(at)))
                    << "/section_topics"
                    << "[{\"id\":1,\"topic_name\":\"" + QByteArray(at, 'a') +
                           "\\\"\xC3\xA9"
                           "c\\u00e9d\"}]"
                    << Outcome::Read;
            }
        }

        // Long lists, with what stands at a row in their middle (and the row
        // before it) given by the row's variant.
        const int count = 4000;
        // A row index counted from zero: rows named "first row" of a range put their variant at
        // 2000, those named "last row" at 1999. If the reader came to split its lists elsewhere,
        // these cases would still pass but no longer stand at an edge, so the number has to follow
        // the split.
        const int edge = 2000;
        // Joins the texts that the given function makes for rows 0 to 3999. The separator is a
        // comma, a line break and two spaces, so that even ordinary long lists have space between
        // their rows.
        const auto rows = [count](const std::function<std::string(int row)>& row) {
            QByteArray rows;
            for (int i = 0; i < count; ++i)
                rows += QByteArray(i ? ",\n  " : "") + QByteArray::fromStdString(row(i));
            return rows;
        };
        // A lecture as a service sends thousands: the same topic, faculty and
        // date on every row (shared by the rows that read them).
        const auto lecture = [](int i) {
            return json{{"id", i + 1},
                        {"title", "Lecture " + std::to_string(i)},
                        {"topic", {{"id", 3}, {"topic_name", "Ratios"}}},
                        {"faculty", {{"id", 2}, {"faculty_name", "R. Iyer"}}},
                        {"lacture_date", "2025-03-05"},
                        {"videos", "v.mp4"}}
                .dump();
        };
        // Only the row at "at" is replaced, the rest are ordinary lectures. longLive(2000, "1") is
        // 2,000 lectures, a bare 1, then 1,999 more, which makes the variant the only thing that
        // can decide the outcome.
        const auto longLive = [&](int at, const std::string& variant) {
            return live(rows([&](int i) { return i == at ? variant : lecture(i); }));
        };
        // A title of escapes, quotes and brackets, and another topic.
        const std::string escaped = "{\"id\":5,\"title\":\"Ratios \\u00e9\\\"},{\\\"id\\\":1}] \\/\","
                                    "\"topic\":{\"id\":4,\"topic_name\":\"Algebra \\u00e9\"}}";
        // The title contains the characters "},{"id":1}] as text. Anything that looks for row ends
        // without following strings and escapes would cut the row there and find a row that does
        // not exist.
        QTest::newRow("long live, escapes and another topic at a range's first row")
            << "/upcoming_lectures" << longLive(edge, escaped) << Outcome::Read;
        QTest::newRow("long live, escapes and another topic at a range's last row")
            << "/upcoming_lectures" << longLive(edge - 1, escaped) << Outcome::Read;
        QTest::newRow("long live, values after the list")
            << "/upcoming_lectures"
            << QByteArray(R"({"data":[)") + rows(lecture) + R"( ] ,"access":1,"message":{"x":[1]}})"
            << Outcome::Read;
        QTest::newRow("long live, row without id at a range's first row")
            << "/upcoming_lectures" << longLive(edge, R"({"title":"x"})") << Outcome::Refused;
        QTest::newRow("long live, row without id at a range's last row")
            << "/upcoming_lectures" << longLive(edge - 1, R"({"title":"x"})") << Outcome::Refused;
        // The fault stands in the very last row, when 3,999 good ones have gone before. Those must
        // not be shown either.
        QTest::newRow("long live, id null in the last row")
            << "/upcoming_lectures" << longLive(count - 1, R"({"id":null})") << Outcome::Refused;
        QTest::newRow("long live, topic of a wrong kind at a range's first row")
            << "/upcoming_lectures" << longLive(edge, R"({"id":1,"topic":{"id":"4"}})") << Outcome::Refused;
        QTest::newRow("long live, key twice at a range's first row")
            << "/upcoming_lectures" << longLive(edge, R"({"id":1,"title":"a","id":2})") << Outcome::Read;
        QTest::newRow("long live, row not a record at a range's first row")
            << "/upcoming_lectures" << longLive(edge, "1") << Outcome::Refused;
        // The second, empty list wins, so this long reply reads as no rows at all. A reader that
        // kept the first list it met would show 4,000.
        QTest::newRow("long live, data twice")
            << "/upcoming_lectures" << QByteArray(R"({"data":[)") + rows(lecture) + R"(],"data":[]})"
            << Outcome::Read;
        // The rows are found in the bytes by their strings and brackets alone:
        // quotes and brackets escaped in the texts, runs of backslashes
        // before a quote (escaped or closing), wherever they fall in the body.
        // A body of megabytes is followed in parts side by side.
        const auto backslashes = [](std::size_t padding) {
            return [padding](int i) {
                // The quotes repeat after 4 rows and the backslashes after 5 and 7, so a
                // combination returns only after 140. dump() doubles backslashes: where i is 3 the
                // faculty name is three of them, written as six directly before the closing quote.
                // That quote closes the text because the run in front of it is even.
                return json{{"id", i + 1},
                            {"title", "L" + std::to_string(i) + " {[\"" + std::string(std::size_t(i % 4), '"') +
                                          std::string(std::size_t(i % 5), '\\') + "]}" +
                                          std::string(padding, 'x')},
                            {"faculty", {{"id", 2}, {"faculty_name", std::string(std::size_t(i % 7), '\\')}}}}
                    .dump();
            };
        };
        QTest::newRow("long live, backslashes and quotes in every row")
            << "/upcoming_lectures" << live(rows(backslashes(0))) << Outcome::Read;
        // A thousand bytes of padding in 4,000 titles makes the body about four megabytes, which
        // is what brings in the reading in parts.
        QTest::newRow("long live, backslashes and quotes in every row of megabytes")
            << "/upcoming_lectures" << live(rows(backslashes(1000))) << Outcome::Read;
        QTest::newRow("long live, the list's key written with an escape")
            << "/upcoming_lectures"
            << QByteArray(R"({"success":true,"access":1,"d\u0061ta":[)") + rows(lecture) + "]}" << Outcome::Read;
        // The lists inside "x" and "y" have rows that the contract would refuse, a bare 1 and an
        // id given as text. The reply reads only if the list taken is the one at the top level.
        QTest::newRow("long live, a list of that key inside another value first")
            << "/upcoming_lectures"
            << QByteArray(R"({"x":[{"data":[1]}],"y":{"data":[{"id":"a"}]},"access":1,"data":[)") + rows(lecture) +
                   "]}"
            << Outcome::Read;
        QTest::newRow("long live, space around the commas between rows")
            << "/upcoming_lectures"
            << live(rows([&](int i) { return lecture(i) + (i % 3 == 0 ? " \r\n\t" : ""); })) << Outcome::Read;
        QTest::newRow("long live, a word between rows at a range's edge")
            << "/upcoming_lectures" << longLive(edge - 1, lecture(edge - 1) + " x") << Outcome::Refused;
        // The added text ends in a closing brace just before its quote, so its last bytes resemble
        // the end of a row. It is a value of its own between two lectures, not a record, and the
        // reply is refused for it.
        QTest::newRow("long live, a text ending in a bracket between rows at a range's edge")
            << "/upcoming_lectures" << longLive(edge, "\"a}\"," + lecture(edge)) << Outcome::Refused;
        QTest::newRow("long live, a backslash before a row at a range's edge")
            << "/upcoming_lectures" << longLive(edge, "\\" + lecture(edge)) << Outcome::Refused;
        // The final bracket characters are part of the text that opens after "x" and is never
        // closed. Counting brackets without following strings would take the reply for finished.
        QTest::newRow("long live, a string not closed")
            << "/upcoming_lectures" << QByteArray(R"({"access":1,"data":[)") + rows(lecture) + "],\"x\":\"}]"
            << Outcome::Refused;
        const auto demo = [](int i) {
            return json{{"id", i + 1}, {"topic", {{"name", "Arithmetic"}}}, {"videos", "v.mp4"}}.dump();
        };
        QTest::newRow("long demo, topic kept as sent at a range's first row")
            << "/demo_lectures"
            << live(
                   rows([&](int i) { return i == edge ? std::string(R"({"id":1,"topic":"Algebra"})") : demo(i); }),
                   R"("access":1,"course_access":false)")
            << Outcome::Read;
        const auto topic = [](int i) {
            return json{{"id", i + 1}, {"topic_name", "Topic \u00e9 " + std::to_string(i)}, {"section_id", 13}}
                .dump(-1, ' ', true);
        };
        QTest::newRow("long topics, whole") << "/section_topics"
                                            << "[" + rows(topic) + "]" << Outcome::Read;
        QTest::newRow("long topics, space around the list") << "/section_topics"
                                                            << "\r\n [ " + rows(topic) + " ]\n"
                                                            << Outcome::Read;
        // The first list is complete and correct, but a reply is one value. Whatever follows it
        // other than space makes the whole reply refused.
        QTest::newRow("long topics, a second list after it") << "/section_topics"
                                                             << "[" + rows(topic) + "][]" << Outcome::Refused;
        QTest::newRow("long topics, blank name at a range's first row")
            << "/section_topics"
            << "[" + rows([&](int i) {
                   return i == edge ? std::string(R"({"id":1,"topic_name":" "})") : topic(i);
               }) + "]"
            << Outcome::Refused;
    }
    void listReadsAsTheTreeReadsIt()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(Outcome, outcome);
        // findRequest's result is dereferenced at once, so a path added to the rows above must be
        // one that it knows. The contract comes from the same lookup by path, which lets one test
        // function cover three kinds of list.
        const Api::ReplyContract& contract = Api::contractFor(*Api::findRequest(path), {});
        // The rows written out, and for live lectures the values beside the list.
        const auto written = [](const auto& rows) {
            // Rows of any record type are written back through toJson and compared as text. A
            // field read differently, a row out of place or a changed key order all show up as a
            // differing line.
            QStringList lines;
            for (const auto& row : rows)
                lines << QString::fromStdString(row.toJson().dump());
            return lines;
        };
        if (path == "/section_topics") {
            // The topics reply is handed over whole since it is the list, while the two branches
            // below first step into "data". The branches exist because each path has its own
            // record type.
            ONE_READING_CHECK(body, contract, outcome, [&](const Api::JsonView& reply) {
                return written(RecordJson::elements<SectionTopicsList>(reply, "topics"));
            });
        } else if (path == "/demo_lectures") {
            ONE_READING_CHECK(body, contract, outcome, [&](const Api::JsonView& reply) {
                return written(RecordJson::elements<DemoVideo>(reply.at("data"), "data"));
            });
        } else {
            ONE_READING_CHECK(body, contract, outcome, [&](const Api::JsonView& reply) {
                QStringList lines =
                    written(RecordJson::elements<LiveLectureModel::Data>(reply.at("data"), "data"));
                // A key that is missing gives an empty line and one that is null gives "null", so
                // the comparison keeps the two apart.
                for (const char* key : {"access", "message"})
                    lines << QString::fromStdString(reply.contains(key) ? reply[key].dump() : std::string());
                return lines;
            });
        }
    }

    // A list of thousands, read off the UI thread, is held to
    // the same contract as a short one: a reply the page cannot act on ends
    // the load failed, with no rows, never blank ones.
    void largeListsMeetTheirContract_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("fault");
        // Four lists with four states each give sixteen rows, and three faults that concern a
        // single kind of list are added after them. An empty fault means a whole reply; the word
        // "whole" is used only in the row's name.
        for (const char* which : {"upcoming", "past", "demo", "topics"}) {
            for (const char* fault : {"", "last row without id", "last row id null", "list null"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(which, *fault ? fault : "whole")))
                    << which << fault;
        }
        QTest::newRow("past, last title blank") << "past"
                                                << "last title blank";
        QTest::newRow("upcoming, access missing") << "upcoming"
                                                  << "access missing";
        QTest::newRow("topics, last name null") << "topics"
                                                << "last name null";
    }
    void largeListsMeetTheirContract()
    {
        QFETCH(QString, which);
        QFETCH(QString, fault);
        const int count = 3000;
        json rows = json::array();
        for (int i = 1; i <= count; ++i) {
            if (which == "topics")
                rows.push_back({{"id", i}, {"topic_name", "Topic " + std::to_string(i)}, {"section_id", 13}});
            else
                rows.push_back({{"id", i},
                                {"title", "Lecture " + std::to_string(i)},
                                {"topic", {{"id", 3}, {"topic_name", "Ratios"}}},
                                {"lacture_date", "2025-03-05"},
                                {"videos", "v.mp4"}});
        }
        // A reference into rows, so the faults below change the list itself. They have to be
        // applied before the reply is built, because that copies the rows.
        json& last = rows.back();
        if (fault == "last row without id")
            last.erase("id");
        else if (fault == "last row id null")
            last["id"] = nullptr;
        else if (fault == "last title blank")
            last["title"] = "  ";
        else if (fault == "last name null")
            last["topic_name"] = nullptr;
        json reply = which == "topics" ? rows : json{{"success", true}, {"access", 1}, {"data", rows}};
        // For topics the reply is itself the list, for the others the list sits under "data"; the
        // conditional picks which of the two is overwritten. "data" is not touched on a topics
        // reply, where indexing a list by name would throw.
        if (fault == "list null")
            (which == "topics" ? reply : reply["data"]) = nullptr;
        if (fault == "access missing")
            reply.erase("access");
        const std::string body = reply.dump();
        // Makes sure the body really is large enough to be parsed aside; raising that limit
        // without raising the row count would otherwise quietly turn this into a test of short
        // replies. A null list leaves a small body, so that fault is exempt.
        QVERIFY(fault == "list null" || qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        auto& lectures = state<LectureProveder>();
        QFuture<void> done;
        std::function<bool()> failed;
        std::function<qsizetype()> shown;
        if (which == "upcoming") {
            m_service->reply("/upcoming_lectures", 200, body);
            done = lectures.loadUpcomingLecturesData(1);
            failed = [&] { return lectures.live().upcomingFailed(); };
            shown = [&] { return lectures.live().upcomingLectures().size(); };
        } else if (which == "past") {
            m_service->reply("/past_lectures", 200, body);
            done = lectures.loadPastLecturesData(1);
            failed = [&] { return lectures.live().pastFailed(); };
            shown = [&] { return lectures.live().pastLectures().size(); };
        } else if (which == "demo") {
            m_service->reply("/demo_lectures", 200, body);
            done = lectures.loadDemoLecturesData(1);
            failed = [&] { return lectures.demoFailed(); };
            // The demo list is optional. Absent and empty both count as nothing shown, and this
            // check does not need to tell them apart.
            shown = [&] { return lectures.demoVideos().data.value_or(QList<DemoVideo>()).size(); };
        } else {
            m_service->reply("/section_topics", 200, body);
            done = lectures.loadSectionsTopicList(13, QStringLiteral("Quant"));
            failed = [&] { return lectures.topicsFailed(); };
            shown = [&] { return lectures.sectionTopics().size(); };
        }
        QVERIFY(finished(done));
        // The two comparisons belong together: a fault has to set the failed flag and leave zero
        // rows, while a whole reply has to show all 3,000 with the flag off. A failure with 2,999
        // rows on show would break the second.
        QCOMPARE(failed(), !fault.isEmpty());
        QCOMPARE(shown(), fault.isEmpty() ? qsizetype(count) : 0);
        // Looks at the nested record of the last row, since all rows carry the same topic and
        // sharing it must not leave a later row without one.
        if (fault.isEmpty() && which == "upcoming")
            QCOMPARE(lectures.live().upcomingLectures().last().topic->topicName, std::optional<QString>("Ratios"));
    }

    // A topic's details, parsed, held to their contract and read, are what
    // the lenient tree's reading gave (every list, nested records and values
    // kept as sent), and refused where it refused them.
    void topicDetailsReadAsTheTreeReadsIt_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("outcome");
        // The second argument comes out first: values stand before lists in the reply. Rows that
        // pass their own values use this to drop "access" or send it in another kind without
        // rewriting the lists.
        const auto reply = [](const char* lists,
                              const char* values = R"("success":true,"access":1,"course_access":true)") {
            return QByteArray("{") + values + "," + lists + "}";
        };
        // All four lists hold a row, and between them they cover a nested record, a real number, a
        // null where a record could be, a null figure and a key with nested lists. The other rows
        // start from smaller replies.
        const char* whole =
            R"("bmocks":[{"id":1,"mock_title":"Basic \u00e9","is_end":1,"percentile":91.5,"extra":[{}]}],
            "amocks":[{"id":2,"mock_title":"Advanced","is_end":null}],
            "foundation_videos":[{"id":3,"video_title":"Ideas","video_file":"v.mp4","video_duration":12}],
            "data":[{"id":4,"title":"Class","topic":{"id":9,"topic_name":"Ratios"},"faculty":null,
                     "accesses":[{"student_id":1,"seconds":60}],"video_duration":45}])";
        QTest::newRow("whole") << reply(whole) << Outcome::Read;
        QTest::newRow("lists empty") << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[],"data":[])")
                                     << Outcome::Read;
        QTest::newRow("message and access as sent")
            << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[],"data":[])",
                     R"("message":"Hi","access":0,"course_access":false)")
            << Outcome::Read;
        QTest::newRow("course access as a number")
            << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[],"data":[])",
                     R"("access":1,"course_access":1)")
            << Outcome::Refused;
        // In the details a list may be left out or null. This differs from the lecture lists
        // above, where "data" missing or null refuses the reply.
        QTest::newRow("a list left out")
            << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[])") << Outcome::Read;
        QTest::newRow("a list null") << reply(R"("bmocks":[],"amocks":null,"foundation_videos":[],"data":[])")
                                     << Outcome::Read;
        QTest::newRow("a test without id")
            << reply(R"("bmocks":[],"amocks":[{"mock_title":"A"}],"foundation_videos":[],"data":[])")
            << Outcome::Refused;
        QTest::newRow("a video with a blank title")
            << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[{"id":3,"video_title":" ","video_file":"v"}],
                     "data":[])")
            << Outcome::Refused;
        QTest::newRow("a row not a record")
            << reply(R"("bmocks":[1],"amocks":[],"foundation_videos":[],"data":[])") << Outcome::Refused;
        QTest::newRow("a list twice")
            << reply(
                   R"("bmocks":[],"amocks":[],"foundation_videos":[],"data":[],"bmocks":[{"id":1,"mock_title":"B"}])")
            << Outcome::Read;
        QTest::newRow("access missing")
            << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[],"data":[])", R"("success":true)")
            << Outcome::Refused;
        QTest::newRow("access as text")
            << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[],"data":[])", R"("access":"1")")
            << Outcome::Refused;
        QTest::newRow("topic not a record")
            << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[],"data":[{"id":4,"title":"C","topic":5}])")
            << Outcome::Refused;
        QTest::newRow("reply a list") << QByteArray(R"([{"access":1}])") << Outcome::Refused;
        // Rows that repeat a nested record or a text share them; a row
        // between without it (null or left out) shares nothing.
        QTest::newRow("nested records repeated, broken by null and by a row without them")
            << reply(R"("bmocks":[{"id":1,"mock_title":"T","test_date":"2026-10-15"},
                                  {"id":2,"mock_title":"T","test_date":"2026-10-15"}],
                     "amocks":[],"foundation_videos":[],
                     "data":[{"id":1,"title":"A","subject":"Quant","topic":{"id":9,"topic_name":"Ratios"},
                              "faculty":{"id":7,"faculty_name":"Ravi"}},
                             {"id":2,"title":"B","subject":"Quant","topic":{"id":9,"topic_name":"Ratios"},
                              "faculty":{"id":7,"faculty_name":"Ravi"}},
                             {"id":3,"title":"C","subject":"Verbal","topic":null},
                             {"id":4,"title":"D","subject":"Quant","topic":{"id":9,"topic_name":"Ratios"},
                              "faculty":{"id":8,"faculty_name":"Meera"}},
                             {"id":5,"title":"E","topic":{"id":9,"topic_name":"Ratio"}},
                             {"id":6,"title":"F","topic":{"id":9,"topic_name":"Ratio"},"faculty":null}])")
            << Outcome::Read;
        // "bmocks" also appears inside a lecture and "amocks" inside "extra". Those belong to the
        // values around them, so neither test 5 nor test 6 may turn up among the topic's own
        // tests.
        QTest::newRow("values after and between the lists")
            << QByteArray(R"({"data":[{"id":4,"title":"Class","bmocks":[{"id":5}]}],"access":1,
                              "bmocks":[{"id":1,"mock_title":"B"}],"course_access":true,"amocks":[],
                              "extra":{"amocks":[{"id":6}]},"foundation_videos":[],"success":true})")
            << Outcome::Read;
        // The largest unsigned 64-bit integer has twenty digits and this number has twenty-four.
        // nlohmann falls back to a real for it, so the tree does read the reply, and the outcome
        // is listed as NotJson instead of Refused. It applies even though "extra" is not one of
        // the lists.
        QTest::newRow("a number of 2^64 or more")
            << reply(R"("bmocks":[{"id":1,"mock_title":"B"}],"amocks":[],"foundation_videos":[],"data":[],
                     "extra":123456789012345678901234)")
            << Outcome::NotJson;
        QTest::newRow("access twice")
            << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[],"data":[],"access":0)") << Outcome::Read;
        // Each list is found in the bytes and read on its own, the rest of
        // the reply read with the list as an empty one: wherever a list
        // stands and however its bytes are written, the reading is the whole's.
        QTest::newRow("lists first, values last")
            << QByteArray(
                   R"({"data":[{"id":4,"title":"C"}],"foundation_videos":[],"amocks":[{"id":2,"mock_title":"A"}],
                              "bmocks":[{"id":1,"mock_title":"B"}],"success":true,"access":1})")
            << Outcome::Read;
        QTest::newRow("space around the lists")
            << QByteArray(
                   "{ \"access\" : 1 ,\n \"bmocks\" :\t[ {\"id\":1,\"mock_title\":\"B\"} ] ,\r\n"
                   " \"amocks\" : [ ] , \"foundation_videos\":[\n], \"data\" : [{\"id\":4,\"title\":\"C\"}\n] }")
            << Outcome::Read;
        // Written as plain literals: raw ones with escaped quotes confuse moc.
        QTest::newRow("brackets, quotes and list names in texts")
            << reply("\"bmocks\":[{\"id\":1,\"mock_title\":\"a \\\"]\\\" [{ "
                     "\\\\\",\"status\":\"\\\"amocks\\\":[\"}],"
                     "\"amocks\":[{\"id\":2,\"mock_title\":\"}]\\\\\\\"\\\\\"}],\"foundation_videos\":[],"
                     "\"data\":[{\"id\":4,\"title\":\"\\\"data\\\":[]\",\"subject\":\"]}\"}],\"note\":"
                     "\"\\\"bmocks\\\":[{\"")
            << Outcome::Read;
        QTest::newRow("a list key escaped")
            << reply(R"("bm\u006fcks":[{"id":1,"mock_title":"B"}],"amocks":[{"id":2,"mock_title":"A"}],
                     "foundation_videos":[],"d\u0061ta":[{"id":4,"title":"C"}])")
            << Outcome::Read;
        // The second key is "bmocks" too once its escape is undone, and its empty list comes last.
        // The topic therefore has no such tests, although a row was given for the first.
        QTest::newRow("a list given twice, once with its key escaped")
            << reply(R"("bmocks":[{"id":1,"mock_title":"B"}],"amocks":[],"foundation_videos":[],"data":[],
                     "bm\u006fcks":[])")
            << Outcome::Read;
        // The lists are not joined: the reading has test 2 alone, because the later list takes the
        // place of the earlier one.
        QTest::newRow("a list given twice, both with rows")
            << reply(R"("bmocks":[{"id":1,"mock_title":"B"}],"amocks":[],"foundation_videos":[],"data":[],
                     "bmocks":[{"id":2,"mock_title":"C"}])")
            << Outcome::Read;
        QTest::newRow("a list's first row of the wrong kind")
            << reply(R"("bmocks":[],"amocks":[{"id":"2","mock_title":"A"},{"id":3,"mock_title":"B"}],
                     "foundation_videos":[],"data":[])")
            << Outcome::Refused;
        QTest::newRow("a list's last row without its title")
            << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[],
                     "data":[{"id":4,"title":"C"},{"id":5,"title":"D"},{"id":6}])")
            << Outcome::Refused;
        QTest::newRow("a list's last row not a record")
            << reply(R"("bmocks":[{"id":1,"mock_title":"B"},[]],"amocks":[],"foundation_videos":[],"data":[])")
            << Outcome::Refused;
        // The rows are there but one level down, under "rows". A list is expected directly at the
        // key, so finding a list somewhere below it is not enough.
        QTest::newRow("a list an object")
            << reply(R"("bmocks":{"rows":[{"id":1,"mock_title":"B"}]},"amocks":[],"foundation_videos":[],
                     "data":[])")
            << Outcome::Refused;
        QTest::newRow("a list's bytes broken")
            << reply(R"("bmocks":[{"id":1,"mock_title":"B"},],"amocks":[],"foundation_videos":[],"data":[])")
            << Outcome::Refused;
        QTest::newRow("a number of 2^64 or more in a list")
            << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[],
                     "data":[{"id":4,"title":"C","extra":123456789012345678901234}])")
            << Outcome::NotJson;
        // The reply is closed before the extra text begins. Taking the trailing "data" for another
        // copy of the list would accept bytes that do not belong to the reply.
        QTest::newRow("bytes after the reply")
            << reply(R"("bmocks":[],"amocks":[],"foundation_videos":[],"data":[])") + R"(,"data":[])"
            << Outcome::Refused;
        QTest::newRow("a bracket after the reply")
            << reply(R"("bmocks":[{"id":1,"mock_title":"B"}],"amocks":[],"foundation_videos":[],"data":[])") + "]"
            << Outcome::Refused;
        QTest::newRow("a list after the reply")
            << reply(R"("bmocks":[{"id":1,"mock_title":"B"}],"amocks":[],"foundation_videos":[],"data":[])") +
                   R"([{"id":2}])"
            << Outcome::Refused;
        // Lists long enough to be passed over many bytes at a time, their
        // texts holding brackets, quotes and backslashes at every offset.
        json spread = {{"success", true}, {"access", 1}};
        for (const char* key : {"bmocks", "amocks", "foundation_videos", "data"}) {
            json rows = json::array();
            // Lengths from 0 to 66 shift the brackets through all positions of a 64-byte stretch.
            // Every fifth text adds a backslash, a quote and a bracket, and every eleventh ends in
            // a backslash, which lands right before the closing quote when written out.
            for (int i = 1; i <= 150; ++i) {
                std::string text =
                    std::string(std::size_t(i % 67), 'x') + "]}]" + std::string(std::size_t(i % 7), '{');
                if (i % 5 == 0)
                    text += "\\\"]";
                if (i % 11 == 0)
                    text += "\\";
                // One row shape serves all four lists: it carries "mock_title", "video_title" and
                // "title" together, so each contract finds the title it asks for and passes over
                // the others.
                json row = {{"id", i},
                            {"mock_title", text},
                            {"video_title", text},
                            {"video_file", "v"},
                            {"title", text},
                            {"extra", {{"a", json::array({json::array({json::object()}), "]"})}}}};
                rows.push_back(row);
            }
            spread[key] = rows;
        }
        QTest::newRow("long lists, brackets and escapes in texts at every offset")
            << QByteArray::fromStdString(spread.dump()) << Outcome::Read;
        // Megabytes of such rows, their bytes followed in parts side by side
        // that meet wherever the sizes put them.
        json megabytes = spread;
        for (const char* key : {"bmocks", "amocks", "foundation_videos", "data"}) {
            json rows = json::array();
            for (int copy = 0; copy < 26; ++copy) {
                // Copies the row, so the ids of the shorter reply stay as they were. The size is
                // taken before the row is added, which numbers the 26 times 150 rows from 1 to
                // 3,900.
                for (json row : spread[key]) {
                    row["id"] = int(rows.size()) + 1;
                    rows.push_back(row);
                }
            }
            megabytes[key] = rows;
        }
        QTest::newRow("lists of megabytes, brackets and escapes in texts at every offset")
            << QByteArray::fromStdString(megabytes.dump()) << Outcome::Read;
        // Takes off the closing brace, pads with spaces and puts the brace back, so that it
        // becomes the last byte of a 64-byte block. With 130 bytes left, 130 % 64 is 2, so 61
        // spaces and the brace bring it to 192, three full blocks. A remainder of 63 needs no
        // space at all.
        QByteArray wholeBlocks = reply(whole).chopped(1);
        wholeBlocks += QByteArray(63 - wholeBlocks.size() % 64, ' ') + "}";
        QTest::newRow("a reply of whole 64-byte blocks") << wholeBlocks << Outcome::Read;
        QTest::newRow("a backslash outside strings")
            << reply("\"bmocks\":[{\"id\":1,\"mock_title\":\"B\"}],\"amocks\":[],\"foundation_videos\":[],"
                     "\"data\":[] \\")
            << Outcome::Refused;
        // A list of 2,000 rows is read in two ranges of 1,000: what stands
        // between the two, and after the last row, is no range's to read.
        const auto longList = [](const std::string& between, const std::string& after) {
            // "between" replaces the single comma before row index 1000, and "after" goes in front
            // of the closing bracket. longList(",5,", "") thus has a 5 between the tests with ids
            // 1000 and 1001, while the rows on both sides remain correct by themselves.
            std::string rows;
            for (int i = 0; i < 2000; ++i) {
                if (i > 0)
                    rows += i == 1000 ? between : ",";
                rows += "{\"id\":" + std::to_string(i + 1) + ",\"mock_title\":\"Test " + std::to_string(i) + "\"}";
            }
            return QByteArray::fromStdString(
                "{\"access\":1,\"amocks\":[],\"foundation_videos\":[],\"data\":[],\"bmocks\":[" + rows + after +
                "]}");
        };
        QTest::newRow("long list") << longList(",", "") << Outcome::Read;
        QTest::newRow("long list, space around the comma at a range's edge")
            << longList(" ,\n ", " \n") << Outcome::Read;
        // Both ranges would read without complaint here. The refusal has to come from looking at
        // what joins them, which must be exactly one comma with nothing but space around it.
        QTest::newRow("long list, no comma at a range's edge") << longList(" ", "") << Outcome::Refused;
        QTest::newRow("long list, two commas at a range's edge") << longList(",,", "") << Outcome::Refused;
        QTest::newRow("long list, a number between rows at a range's edge")
            << longList(",5,", "") << Outcome::Refused;
        QTest::newRow("long list, a list between rows at a range's edge")
            << longList(",[],", "") << Outcome::Refused;
        QTest::newRow("long list, a value after its last row") << longList(",", " 7") << Outcome::Refused;
        QTest::newRow("long list, a comma after its last row") << longList(",", ",") << Outcome::Refused;
        QTest::newRow("the reply a list of replies")
            << QByteArray(R"([{"access":1,"bmocks":[{"id":1,"mock_title":"B"}],"amocks":[],"foundation_videos":[],
                               "data":[]}])")
            << Outcome::Refused;
    }
    void topicDetailsReadAsTheTreeReadsIt()
    {
        QFETCH(QByteArray, body);
        QFETCH(Outcome, outcome);
        const Api::ReplyContract& contract =
            Api::contractFor(*Api::findRequest(QStringLiteral("/topic_data")), {});
        // The details written out, the recorded lectures (which toJson leaves out) included.
        ONE_READING_CHECK(body, contract, outcome, [](const Api::JsonView& reply) {
            // The view is read through the same fromJson that strictRecords tests, so this
            // comparison also covers how the record deals with null and missing lists.
            const TopicsDetailsModel details = TopicsDetailsModel::fromJson(reply);
            QStringList lines{QString::fromStdString(details.toJson().dump())};
            for (const RecordedListData& lecture : details.data.value_or(QList<RecordedListData>()))
                lines << QString::fromStdString(lecture.toJson().dump());
            // Writes -1 for a list that is absent and 0 for an empty one. No line is added for
            // lectures in either case, so without this figure the two readings would look the
            // same.
            lines << QString::number(details.data ? details.data->size() : -1);
            return lines;
        });
    }

    // A topic of thousands of rows, read off the UI thread,
    // is held to the same contract: a test without its id ends the load
    // failed, with no rows at all.
    void largeTopicDetailsMeetTheirContract_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("whole") << QString();
        QTest::newRow("last test without id") << QStringLiteral("last test without id");
        QTest::newRow("access missing") << QStringLiteral("access missing");
    }
    void largeTopicDetailsMeetTheirContract()
    {
        QFETCH(QString, fault);
        const int count = 3000;
        json videos = json::array();
        json recorded = json::array();
        // The same rows are copied into "bmocks" and "amocks" below. Removing an id from the last
        // of one leaves the other whole, so a single test among 6,000 is at fault.
        json tests = json::array();
        for (int i = 1; i <= count; ++i) {
            const std::string n = std::to_string(i);
            videos.push_back({{"id", i}, {"video_title", "Video " + n}, {"video_file", "v.mp4"}});
            recorded.push_back(
                {{"id", i}, {"title", "Class " + n}, {"topic", {{"id", 3}, {"topic_name", "Ratios"}}}});
            tests.push_back({{"id", i}, {"mock_title", "Test " + n}, {"is_end", 1}});
        }
        json reply = {{"success", true},  {"bmocks", tests}, {"amocks", tests}, {"foundation_videos", videos},
                      {"data", recorded}, {"access", 1}};
        if (fault == "last test without id")
            reply["amocks"].back().erase("id");
        if (fault == "access missing")
            reply.erase("access");
        const std::string body = reply.dump();
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        m_service->reply("/topic_data", 200, body);
        auto& lectures = state<LectureProveder>();
        QVERIFY(finished(lectures.loadTopicDetails(7, 1)));
        const TopicsDetailsModel& details = lectures.topicDetails();
        QCOMPARE(lectures.topicDetailsFailed(), !fault.isEmpty());
        // An absent list counts as zero rows, since a failed load may leave the optional unset.
        const auto sizeOf = [](const auto& list) { return list ? list->size() : qsizetype(0); };
        const qsizetype rows = fault.isEmpty() ? count : 0;
        QCOMPARE(sizeOf(details.amocks), rows);
        // The fault lies in "amocks", yet the lectures are expected to be empty too. Details are
        // taken all together or not at all.
        QCOMPARE(sizeOf(details.data), rows);
        if (fault.isEmpty())
            QCOMPARE(details.data->last().topic->topicName, std::optional<QString>("Ratios"));
    }

    // Days in the order they first occur; non-adjacent lectures of one day in one group.
    // A value kept as sent is the lenient parser's tree of the same bytes,
    // key order and keys given twice included (the last one counts, in the
    // first one's place).
    void valueKeptIsTheLenientTree_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("outcome");
        // An object of n keys "k0".."k<n-1>", then more.
        const auto wide = [](int n, const QByteArray& more) {
            // A comma follows each numbered key, so "more" must hold at least one member or the
            // body would not be valid JSON. wide(2, "\"k0\":[]") gives {"k0":0,"k1":1,"k0":[]}.
            QByteArray body = "{";
            for (int i = 0; i < n; ++i)
                body += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
            return body + more + "}";
        };
        QTest::newRow("nested") << QByteArray(
                                       R"({"a":[1,-2,3.5,1e3,true,false,null,"t\u00e9\n"],"b":{"c":{}},"d":[]})")
                                << Outcome::Read;
        QTest::newRow("a key twice") << QByteArray(R"({"a":1,"b":2,"a":{"x":[3]}})") << Outcome::Read;
        // Repeats keys from the start, the end and the middle of forty, along with a new one given
        // twice. "k3" has to stay fourth with the value "again", and "late" comes once, at the
        // end, as 2.
        QTest::newRow("wide, a key twice")
            << wide(40, R"("k3":"again","k39":[1],"late":1,"late":2,"k35":null)") << Outcome::Read;
        // Here the repeats are mixed with a new key: "k0" returns, "k31" is added as the
        // thirty-second name, then "k30" returns. The order of the result must remain k0 to k31.
        QTest::newRow("wide from the start") << wide(31, R"("k0":"again","k31":31,"k30":"too")") << Outcome::Read;
        QTest::newRow("wide within a list")
            << "[" + wide(50, R"("k7":7.5)") + "," + wide(2, "\"k0\":[]") + "]" << Outcome::Read;
        QTest::newRow("a number of 2^64 or more")
            << QByteArray(R"({"n":123456789012345678901,"m":-0})") << Outcome::NotJson;
        // nlohmann skips a leading byte order mark, so the tree would read this body. The outcome
        // expected is still NotJson, as with the oversized number above it.
        QTest::newRow("a byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1}") << Outcome::NotJson;
        QTest::newRow("a scalar") << QByteArray(" 5 ") << Outcome::Read;
        QTest::newRow("a comma too many") << QByteArray(R"({"a":1,})") << Outcome::Refused;
        // Chopping the last byte removes the object's closing brace, which leaves both the object
        // and the list under "x" open.
        QTest::newRow("cut short") << wide(40, "\"x\":[").chopped(1) << Outcome::Refused;
        QTest::newRow("two values") << QByteArray("{} {}") << Outcome::Refused;
    }
    void valueKeptIsTheLenientTree()
    {
        QFETCH(QByteArray, body);
        QFETCH(Outcome, outcome);
        // A default contract asks for nothing in particular, as the bare 5 reading under it shows.
        // What is left to compare is the parsed value, and dump() makes key order part of that.
        ONE_READING_CHECK(body, Api::ReplyContract(), outcome, [](const Api::JsonView& reply) {
            return QString::fromStdString(reply.toOwned().dump());
        });
    }

    // A report of thousands of figures is read on a worker, as the tree reads
    // it, and held to its contract.
    void largeProgressReport_data()
    {
        QTest::addColumn<bool>("withLectures");
        QTest::newRow("whole") << true;
        QTest::newRow("without its lectures figure") << false;
    }
    void largeProgressReport()
    {
        QFETCH(bool, withLectures);
        // Written out by hand: the library's own object takes each key in
        // a time that grows with the keys before it.
        std::string body = R"({"success":true,"progress":{"Foundation Videos":70.8,"Full Mock Tests":80)";
        // The figure is sent as text while its neighbours are numbers, and the load is expected to
        // accept it. Leaving the key out is the one difference between the two rows, and it has to
        // fail the load.
        if (withLectures)
            body += R"(,"Lectures":"50")";
        for (int i = 1; i <= 4000; ++i)
            body +=
                ",\"Topic " + std::to_string(i) + ": time, speed and distance\":" + std::to_string((i * 7) % 100);
        // A figure given twice: the last value counts, in the first one's place.
        body += R"(,"Topic 5: time, speed and distance":"again","Full Mock Tests":81}})";
        // Guards the point of the test: a body below the limit would not be read on a worker.
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        m_service->reply("/progress_report", 200, body);
        auto& lectures = state<LectureProveder>();
        QVERIFY(finished(lectures.loadProgressReport(1)));
        QCOMPARE(lectures.progressFailed(), !withLectures);
        // A failed load must leave no report at all, rather than one with a figure missing. The
        // comparisons below would dereference that absent report, hence the return.
        if (!withLectures) {
            QVERIFY(!lectures.progress());
            return;
        }
        QVERIFY(lectures.progress());
        const json tree = json::parse(body)["progress"];
        // With two opening figures, "Lectures" and 4,000 topics there are 4,003 keys; the two
        // repeated at the end add none. Topic 5 was first sent as 35 and reads "again".
        QCOMPARE(lectures.progress()->size(), tree.size());
        QCOMPARE(QString::fromStdString(lectures.progress()->dump()), QString::fromStdString(tree.dump()));
        QCOMPARE(lectures.progress()->at("Full Mock Tests"), json(81));
    }

    void groupsByDay()
    {
        auto& lectures = state<LectureProveder>();
        m_service->reply("/past_lectures", 200, kPast);
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        const auto groups = lectures.live().pastDays();
        QStringList days;
        for (const auto& group : groups)
            days << group.heading;
        // Five lectures give four groups. Text that cannot be read as a date becomes the heading
        // as it stands, and a lecture without any date goes under fixed words, so no lecture drops
        // out of the page.
        QCOMPARE(days, QStringList({"05-Mar-2025", "04-Mar-2025", "not a date", "Date not given"}));
        QCOMPARE(groups.at(0).lectures.size(), 2);
        // A group holds positions in pastLectures, not ids or copies. The second entry of the
        // first day is position 2, which is the lecture with id 3.
        QCOMPARE(lectures.live().pastLectures().at(groups.at(0).lectures.at(1)).id, std::optional<int>(3));
        QCOMPARE(lectures.live().pastAccess(), 1);
        QCOMPARE(lectures.live().pastMessage(), std::optional<json>(""));
    }

    // Days are grouped where the reply is read: a list of thousands read
    // from its bytes off the UI thread groups as a short one read from its
    // tree, days in the order first met, two texts of one day under one
    // heading, a day met again later taking its lectures in their order.
    void pastDaysGroupedAsRead_data()
    {
        // The two counts are chosen to fall on either side of the size at which replies are parsed
        // aside; the test checks that they do.
        QTest::addColumn<int>("count");
        QTest::newRow("short reply, read from its tree") << 10;
        QTest::newRow("long reply, read from its bytes") << 3000;
    }
    void pastDaysGroupedAsRead()
    {
        QFETCH(int, count);
        // Each date sent, and the heading of its day.
        const QList<QPair<json, QString>> dates{{"2025-03-05", "05-Mar-2025"},
                                                {"2025-03-04T09:00:00Z", "04-Mar-2025"},
                                                {"2025-03-05T18:00:00", "05-Mar-2025"},
                                                {"not a date", "not a date"},
                                                {nullptr, "Date not given"}};
        // The expected headings and positions are gathered while the rows are made, without asking
        // the state. With ten rows the first and third dates share a day, so "05-Mar-2025" holds
        // 0, 1, 4 and 5, and there are four headings for five dates.
        json rows = json::array();
        QStringList headings;
        QList<QList<int>> lecturesOf;
        for (int i = 0; i < count; ++i) {
            // Two rows of a date, then the next date, round and round.
            const auto& [date, heading] = dates.at((i / 2) % dates.size());
            rows.push_back({{"id", i + 1},
                            {"title", "Recorded lecture " + std::to_string(i + 1) + ": ratios and proportions"},
                            {"videos", "v.mp4"},
                            {"lacture_date", date}});
            if (!headings.contains(heading)) {
                headings << heading;
                lecturesOf << QList<int>();
            }
            lecturesOf[headings.indexOf(heading)] << i;
        }
        const std::string body = json{{"success", true}, {"access", 1}, {"data", rows}}.dump();
        // The 100 only tells the two counts apart. The short reply has to stay within the limit
        // and the long one exceed it, otherwise both rows would take the same way through the
        // reader.
        QCOMPARE(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes, count > 100);
        auto& lectures = state<LectureProveder>();
        m_service->reply("/past_lectures", 200, body);
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        QCOMPARE(lectures.live().pastLectures().size(), qsizetype(count));
        QStringList days;
        QList<QList<int>> grouped;
        for (const LectureProveder::PastDay& day : lectures.live().pastDays()) {
            days << day.heading;
            grouped << day.lectures;
        }
        QCOMPARE(days, headings);
        QCOMPARE(grouped, lecturesOf);

        // A load that fails leaves no days of the lectures before.
        m_service->reply("/past_lectures", 500, "{}");
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        // This follows a successful load on the same state, so there are days to be cleared. An
        // empty list here cannot come from nothing having been loaded before.
        QVERIFY(lectures.live().pastFailed());
        QVERIFY(lectures.live().pastDays().isEmpty());
    }

    void passCodesNeverLogged()
    {
        // The sink holds a share of the buffer, so the bytes stay alive for as long as the sink
        // may be called, whichever of the two goes first.
        auto output = std::make_shared<QByteArray>();
        // setLogSink hands back the sink it replaces, and the destructor reinstates it. Since a
        // failing QVERIFY returns from the function, a plain call at the end would be skipped and
        // later tests would go on writing into this buffer.
        struct Restore
        {
            Api::LogSink previous;
            ~Restore() { Api::setLogSink(std::move(previous)); }
        } restore{Api::setLogSink([output](const QByteArray& line) { *output += line + '\n'; })};
        auto& lectures = state<LectureProveder>();
        m_service->reply("/past_lectures", 200, kPast);
        m_service->reply("/counsellings", 200,
                         R"({"sessions":[{"counselling_id":1,"meeting_id":"9","password":"cns-secret"}]})");
        QVERIFY(finished(lectures.loadPastLecturesData(1)));
        QVERIFY(finished(lectures.loadCounselingSessionData()));
        lectures.live().launchURL(QStringLiteral("https://meet.example/j/1?pwd=meet-secret"));
        // Proves that the loads did write their log lines. Without these two checks an empty log
        // would pass the search for the secrets.
        QVERIFY(output->contains("pastLectures: "));
        QVERIFY(output->contains("counsellings: "));
        // Gives the text as the failure message, so a failing run names which one was logged. The
        // last is the student's API token, which goes out with the requests.
        for (const char* secret : {"pa55-one", "pa55-two", "cns-secret", "meet-secret", "demo-token-101"})
            QVERIFY2(!output->contains(secret), secret);
    }

    // The binding: success sets the flag for good and closes the confirmation;
    // a refusal shows "data"; every outcome closes it.
    void deviceBinding()
    {
        auto& lectures = state<LectureProveder>();
        // Any QObject serves as the handle here, since the test only counts how many times the
        // navigator is asked to close one.
        QObject confirmation;
        m_service->reply("/access-lecture", 200, R"({"success":false,"data":"Already bound elsewhere"})");
        QFuture<bool> refused = lectures.accessLectures(&confirmation);
        QTRY_VERIFY(refused.isFinished());
        QCOMPARE(refused.result(), false);
        QCOMPARE(lectures.live().lectureDeviceAccess(), 0);
        QCOMPARE(m_messenger.messages, QStringList({"Already bound elsewhere"}));
        QCOMPARE(m_navigator.closedHandles.size(), 1);
        // Removes the scripted refusal, after which the fake service answers by itself and accepts
        // the binding.
        m_service->clearScripts();
        QFuture<bool> bound = lectures.accessLectures(&confirmation);
        QTRY_VERIFY(bound.isFinished());
        QCOMPARE(bound.result(), true);
        QCOMPARE(lectures.live().lectureDeviceAccess(), 1);
        QCOMPARE(fieldsOf(m_service->lastRequestTo("/access-lecture")),
                 QStringList({"student_id=101", "device_id=dev-7f3a", "api_token=demo-token-101"}));
        // The connection closes without a reply this time. The call must give false, yet the flag
        // earned by the earlier success stays set; only this order of calls can show that.
        m_service->drop("/access-lecture");
        QFuture<bool> lost = lectures.accessLectures(&confirmation);
        QTRY_VERIFY(lost.isFinished());
        QCOMPARE(lost.result(), false);
        QCOMPARE(lectures.live().lectureDeviceAccess(), 1); // stays bound for the run
        // Three calls, three closes: one each for the refusal, the success and the lost
        // connection.
        QCOMPARE(m_navigator.closedHandles.size(), 3);
    }

    // JOIN and the device binding end in words whatever comes back: the
    // service's own where it sent some, else what became of the request.
    void joinAndBindingEndInWords_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body"); // "reset": the connection closes without a reply
        QTest::addColumn<QString>("said");
        // None of these carries words fit to show: they are not JSON, have no "data", or have it
        // null or blank. They all have to end in the action's own fallback text, including those
        // sent with status 200.
        const struct
        {
            const char* name;
            int status;
            const char* body;
        } faults[] = {{"error page", 500, "<html><body>Internal Server Error</body></html>"},
                      {"HTML", 200, "<!DOCTYPE html><html></html>"},
                      {"invalid JSON", 200, R"({"success":)"},
                      {"empty body", 200, ""},
                      {"empty object", 200, "{}"},
                      {"data null", 200, R"({"success":false,"data":null})"},
                      {"blank data", 200, R"({"success":false,"data":"  "})"}};
        const QList<QPair<QString, QString>> actions{
            {"/join_lecture", "The lecture could not be joined. Please try again."},
            {"/access-lecture", "Lectures could not be enabled on this device. Please try again."}};
        for (const auto& [path, fallback] : actions) {
            // addRow formats its name in the manner of printf and takes plain character pointers,
            // so the bytes are kept in a variable that outlives the calls.
            const QByteArray name = path.toUtf8();
            for (const auto& fault : faults)
                QTest::addRow("%s, %s", name.constData(), fault.name)
                    << path << fault.status << fault.body << fallback;
            // The status is a filler in this row, since a dropped connection sends none. The
            // message differs from the fallback: the request got no answer at all, so the words
            // speak of the service being out of reach.
            QTest::addRow("%s, reset", name.constData()) << path << 0 << "reset" << ServiceUnreachable::text();
            QTest::addRow("%s, refused in words", name.constData())
                << path << 200 << R"({"success":false,"data":"Lecture has not started"})"
                << "Lecture has not started";
        }
        QTest::newRow("/join_lecture, accepted, no meeting link")
            << "/join_lecture" << 200 << R"({"success":true})"
            << "This lecture's meeting link cannot be opened.";
    }
    void joinAndBindingEndInWords()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, said);
        auto& lectures = state<LectureProveder>();
        // "reset" is a marker for the test and does not go out as a body.
        if (body == QLatin1String("reset"))
            m_service->drop(path.toStdString());
        else
            m_service->reply(path.toStdString(), status, body.toStdString());
        QObject context;
        if (path == QLatin1String("/join_lecture")) {
            // Only an accepted join reaches the link: here one that cannot be opened.
            QVERIFY(
                finished(lectures.joinLectures(501, &context, QStringLiteral("ftp://meet.vantrel.example/1"))));
        } else {
            // All rows for this path end without a binding, so the result is false throughout. The
            // exact list of handles also checks that the confirmation is closed once and not a
            // second time.
            const QFuture<bool> bound = lectures.accessLectures(&context);
            QVERIFY(finished(bound));
            QVERIFY(!bound.result());
            QCOMPARE(m_navigator.closedHandles, QList<QObject*>{&context});
        }
        // Compares the whole list, so a second message on top of the right one fails as much as
        // silence does.
        QCOMPARE(m_messenger.messages, QStringList{said});
    }

    // A reply that comes after its student signed out says nothing to the next one.
    void lateFailureAfterSignOutSaysNothing()
    {
        // The held answer is an error page, which for a student still signed in ends in the
        // fallback message, as the rows for "/join_lecture" above show. Silence at the end is
        // therefore due to the change of session.
        m_service->hold("/join_lecture", "join", 500, "<html></html>");
        const QFuture<void> join = state<LectureProveder>().joinLectures(
            501, nullptr, QStringLiteral("https://meet.vantrel.example/j/1"));
        // The session may change only after the request has reached the service; otherwise the
        // join might not have gone out under the first student at all.
        QTRY_COMPARE(m_service->requestsTo("/join_lecture").size(), std::size_t(1));
        Api::beginNewSession();
        m_service->openGate("join");
        // The future must still end although its outcome is dropped, and waiting for it ensures
        // that the late reply has been dealt with before the messages are looked at.
        QVERIFY(finished(join));
        QVERIFY(m_messenger.messages.isEmpty());
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed and the event loop and
// network still work. The moc file has to be included here because the Q_OBJECT class is declared
// in a source file and not in a header.
QTEST_GUILESS_MAIN(LectureStateTest)
#include "tst_lecture_state.moc"
