// The stand-in service's data, driven over HTTP as the app drives it: every
// road of the demo can be walked (a free or bought test starts, a paused test
// resumes, a watched lecture opens its concept test), a student who signs up
// starts with nothing, and a test's list row and its analysis show one result;
// a test taken in the run is judged, reviewed and listed in My Prep from the
// answers and times the service kept.
#include <QtTest>

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FakeService.h"
#include "routes/QuestionBank.h"
#include "routes/TestResults.h"

namespace {

using json = nlohmann::ordered_json;
using Fields = std::vector<std::pair<std::string, std::string>>;

// A student as the requests name them.
struct Student
{
    std::string id;
    std::string token;
};

const Student kDemo{"101", "demo-token-101"};

} // namespace

class StandInRoutesTest : public QObject
{
    Q_OBJECT

    // Posts fields as the multipart form the app sends; the reply's JSON, or
    // null when the request failed.
    json post(const std::string& path, const Fields& fields)
    {
        httplib::Client client("127.0.0.1", m_service->port());
        httplib::MultipartFormDataItems items;
        for (const auto& [name, value] : fields)
            items.push_back({name, value, "", ""});
        const auto reply = client.Post(("/api" + path).c_str(), items);
        if (!reply || reply->status != 200)
            return nullptr;
        return json::parse(reply->body, nullptr, false);
    }

    // Posts for a student: "student_id", "id", "api_token" and the CAT exam
    // come with every request, then fields (which win).
    json ask(const Student& student, const std::string& path, Fields fields = {})
    {
        fields.insert(fields.begin(), {{"student_id", student.id},
                                       {"id", student.id},
                                       {"api_token", student.token},
                                       {"category_id", "1"},
                                       {"exam_category_id", "1"}});
        // A later field of the same name wins: the service reads the first.
        Fields unique;
        for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
            bool seen = false;
            for (const auto& kept : unique)
                seen = seen || kept.first == it->first;
            if (!seen)
                unique.insert(unique.begin(), *it);
        }
        return post(path, unique);
    }

    Student signUp()
    {
        const std::string email = "student" + std::to_string(++m_signUps) + "@vantrel.example";
        const json reply = post(
            "/register", {{"email", email}, {"password", "secret12"}, {"first_name", "Nia"}, {"mobile", "9"}});
        if (!reply.value("success", false))
            return {};
        return {std::to_string(reply["user_data"][0]["id"].get<int>()), reply["api_token"].get<std::string>()};
    }

    // The rows of a test list, area groups flattened.
    static std::vector<json> rows(const json& list)
    {
        std::vector<json> all;
        for (const json& entry : list.value("mocks", json::array())) {
            if (entry.is_array())
                all.insert(all.end(), entry.begin(), entry.end());
            else
                all.push_back(entry);
        }
        return all;
    }

    static json rowOf(const json& list, int testId)
    {
        for (const json& row : rows(list))
            if (row["id"] == testId)
                return row;
        return nullptr;
    }

    int startTest(const Student& student, int testId)
    {
        const json reply = ask(student, "/start-test-new", {{"test_id", std::to_string(testId)}});
        return reply.value("success", false) ? reply["result"][0]["id"].get<int>() : 0;
    }

    json listOf(const Student& student, int type, int section)
    {
        return ask(student, "/section-tests",
                   {{"type", std::to_string(type)}, {"section", std::to_string(section)}});
    }

    json topicDetails(const Student& student, int topic)
    {
        return ask(student, "/topic_data", {{"topic_id", std::to_string(topic)}});
    }

private Q_SLOTS:
    void initTestCase() { m_service = std::make_unique<FakeService>(); }
    void cleanupTestCase() { m_service.reset(); }

    // What a new student reads on the dashboard, My Prep, the analysis,
    // orders and Learn holds nothing of the demo's history; the demo
    // student's own reply to the same request shows that history is there.
    void newStudentStartsEmpty_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("empty");

        QTest::newRow("home purchases") << "/index-new" << QStringList{} << "/purchase"
                                        << "[]";
        QTest::newRow("progress") << "/progress_report" << QStringList{} << "/progress/Full Mock Tests"
                                  << "0";
        QTest::newRow("counselling") << "/counsellings" << QStringList{} << "/sessions"
                                     << "[]";
        QTest::newRow("live lectures' course") << "/upcoming_lectures" << QStringList{} << "/course_access"
                                               << "false";
        QTest::newRow("past lectures' course") << "/past_lectures" << QStringList{} << "/course_access"
                                               << "false";
        QTest::newRow("overall analysis") << "/analysis_new" << QStringList{} << "/exam_wise_stats"
                                          << "[]";
        QTest::newRow("topics across tests") << "/abc_analysis_new" << QStringList{"exam_id=0"} << "/a_topics"
                                             << "[]";
        QTest::newRow("my prep groups") << "/my_prep" << QStringList{} << "/fast_and_right"
                                        << "[]";
        QTest::newRow("bookmarks") << "/myprep_questions" << QStringList{"type=1", "page=1"} << "/total_questions"
                                   << "0";
        QTest::newRow("skipped") << "/myprep_questions" << QStringList{"type=2", "page=1"} << "/total_questions"
                                 << "0";
        QTest::newRow("wrong answers") << "/myprep_questions" << QStringList{"type=3", "page=1"}
                                       << "/total_questions"
                                       << "0";
        QTest::newRow("orders") << "/my-orders" << QStringList{} << ""
                                << "[]";
        QTest::newRow("cart") << "/get-cart" << QStringList{} << ""
                              << "[]";
        QTest::newRow("full mock ended") << "/section-tests" << QStringList{"type=5"} << "/mocks/0/is_end"
                                         << "null";
        QTest::newRow("full mock started") << "/section-tests" << QStringList{"type=5"} << "/mocks/1/is_end"
                                           << "null";
        QTest::newRow("sectional ended")
            << "/section-tests" << QStringList{"type=2", "section=13"} << "/mocks/0/is_end"
            << "null";
        QTest::newRow("area tests not bought")
            << "/section-tests" << QStringList{"type=1", "section=13"} << "/course_access"
            << "0";
        QTest::newRow("area test ended")
            << "/section-tests" << QStringList{"type=1", "section=13"} << "/mocks/0/0/is_end"
            << "null";
        QTest::newRow("concept test ended") << "/topic_data" << QStringList{"topic_id=131"} << "/bmocks/0/is_end"
                                            << "null";
        QTest::newRow("concept test started") << "/topic_data" << QStringList{"topic_id=131"} << "/bmocks/1/is_end"
                                              << "null";
        QTest::newRow("lecture watched") << "/topic_data" << QStringList{"topic_id=131"} << "/data/0/accesses"
                                         << "[]";
        QTest::newRow("syllabus course") << "/topic_data" << QStringList{"topic_id=131"} << "/course_access"
                                         << "false";
        QTest::newRow("speed maths score") << "/speedmath-score" << QStringList{} << "/score"
                                           << "[]";
    }
    void newStudentStartsEmpty()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        QFETCH(QString, pointer);
        QFETCH(QString, empty);
        Fields extra;
        for (const QString& field : fields)
            extra.emplace_back(field.section('=', 0, 0).toStdString(), field.section('=', 1).toStdString());
        const Student student = signUp();
        QVERIFY(!student.id.empty());

        const json::json_pointer at(pointer.toStdString());
        const json mine = ask(student, path.toStdString(), extra);
        QVERIFY2(!mine.is_discarded() && !mine.is_null(), qPrintable(path));
        const json value = mine.contains(at) ? mine[at] : json(nullptr);
        QCOMPARE(QString::fromStdString(value.dump()), empty);

        // The demo student's reply holds what the new one's lacks (the speed
        // maths score excepted: the demo has no drill run saved either).
        if (path != QLatin1String("/speedmath-score")) {
            const json demo = ask(kDemo, path.toStdString(), extra);
            const json demoValue = demo.contains(at) ? demo[at] : json(nullptr);
            QVERIFY2(demoValue != value, qPrintable(QString::fromStdString(demoValue.dump())));
        }
    }

    // The demo student's insight groups follow the exam: the exams that share
    // CAT's sections name CAT's topics, CMAT its own areas' topics.
    void insightsFollowTheExam_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("firstTopic");
        QTest::addColumn<int>("areaSection");
        QTest::newRow("CAT") << "1"
                             << "Percentages" << 13;
        QTest::newRow("XAT") << "2"
                             << "Percentages" << 13;
        QTest::newRow("CMAT") << "5"
                              << "Simple Interest" << 21;
    }
    void insightsFollowTheExam()
    {
        QFETCH(QString, exam);
        QFETCH(QString, firstTopic);
        QFETCH(int, areaSection);
        const Fields fields{{"category_id", exam.toStdString()}, {"exam_category_id", exam.toStdString()}};
        const json prep = ask(kDemo, "/my_prep", fields);
        QVERIFY(!prep.is_discarded() && !prep.is_null());
        for (const char* group : {"fast_and_right", "slow_but_right", "fast_but_wrong", "slow_and_wrong"})
            QVERIFY2(!prep.value(group, json::array()).empty(), group);
        const json& first = prep["fast_and_right"][0];
        QCOMPARE(QString::fromStdString(first["question__topic__topic_name"].get<std::string>()), firstTopic);
        // Its area is one of the exam's own: the area tests of that section name it.
        const json areaTests =
            ask(kDemo, "/section-tests",
                {{"type", "1"}, {"section", std::to_string(areaSection)}, fields[0], fields[1]});
        QVERIFY(areaTests.dump().find(first["question__sub_section__sub_section_name"].get<std::string>()) !=
                std::string::npos);
    }

    // The tests a list shows open start; the ones it shows locked are
    // refused as not bought, for the demo and for a new student alike.
    void listedTestsStartAsTheirListSays_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("section");
        QTest::newRow("full mocks") << 5 << 0;
        QTest::newRow("advance mocks") << 8 << 0;
        QTest::newRow("sectionals of section 11") << 2 << 11;
        QTest::newRow("sectionals of section 13") << 2 << 13;
        QTest::newRow("area tests of section 12") << 1 << 12;
        QTest::newRow("area tests of section 13") << 1 << 13;
    }
    void listedTestsStartAsTheirListSays()
    {
        QFETCH(int, type);
        QFETCH(int, section);
        const Student student = signUp();
        for (const Student& who : {kDemo, student}) {
            const json list = listOf(who, type, section);
            const std::vector<json> all = rows(list);
            QVERIFY(!all.empty());
            int open = 0;
            for (const json& row : all) {
                const int id = row["id"].get<int>();
                const bool unlocked = list["course_access"] != 0 || row["is_accessible"] != 0;
                const json access = ask(who, "/access_test", {{"test_id ", std::to_string(id)}});
                const std::string kind = access.value("type", std::string());
                const std::string what = "test " + std::to_string(id) + " for student " + who.id;
                // A test whose date has not come says so first, then whether it is bought.
                const bool released = row["test_date"].get<std::string>() <= m_today;
                if (!released || !unlocked) {
                    QVERIFY2(kind == (released ? "1" : "2"),
                             qPrintable(QString::fromStdString(what + ": " + access.dump())));
                    QVERIFY2(startTest(who, id) == 0, what.c_str());
                    continue;
                }
                QVERIFY2(kind == "0", qPrintable(QString::fromStdString(what + ": " + access.dump())));
                if (row.value("is_end", json()) != json(1)) {
                    QVERIFY2(startTest(who, id) > 0, what.c_str());
                    ++open;
                }
            }
            QVERIFY2(open > 0, "every list has a test to start");
        }
    }

    // The free third sectional and the demo's bought area tests start; the
    // same area test is refused to a student who has not bought it.
    void freeAndBoughtTestsStart()
    {
        const json sectionals = listOf(kDemo, 2, 13);
        const json third = rows(sectionals).at(2);
        QCOMPARE(third["is_accessible"], json(1));
        QVERIFY(startTest(kDemo, third["id"].get<int>()) > 0);
        QVERIFY(startTest(signUp(), third["id"].get<int>()) > 0);

        const json areas = listOf(kDemo, 1, 13);
        QCOMPARE(areas["course_access"], json(1));
        const json locked = rows(areas).at(2);
        QCOMPARE(locked["is_accessible"], json(0));
        QVERIFY(startTest(kDemo, locked["id"].get<int>()) > 0);
        QCOMPARE(ask(signUp(), "/access_test", {{"test_id ", locked["id"].dump()}})["type"], json("1"));
    }

    // Started or paused: the list shows Resume (is_end 0); submitted: the
    // list shows its result and the overall analysis counts a full mock.
    void attemptsShowInTheLists_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("position");
        QTest::newRow("full mock") << 5 << 0 << 1;
        QTest::newRow("sectional") << 2 << 12 << 2;
        QTest::newRow("area test") << 1 << 13 << 0;
    }
    void attemptsShowInTheLists()
    {
        QFETCH(int, type);
        QFETCH(int, section);
        QFETCH(int, position);
        const Student student = signUp();
        const int testId = rows(listOf(student, type, section)).at(position)["id"].get<int>();
        QCOMPARE(rowOf(listOf(student, type, section), testId).value("is_end", json()), json());

        const int result = startTest(student, testId);
        QVERIFY(result > 0);
        QCOMPARE(rowOf(listOf(student, type, section), testId)["is_end"], json(0));
        QVERIFY(ask(student, "/pause-test", {{"result_id", std::to_string(result)}, {"time_left", "900"}})
                    .value("success", false));
        QCOMPARE(rowOf(listOf(student, type, section), testId)["is_end"], json(0));
        // Another student's list does not show it.
        QCOMPARE(rowOf(listOf(signUp(), type, section), testId).value("is_end", json()), json());

        QCOMPARE(startTest(student, testId), result); // resumes the same attempt
        QVERIFY(ask(student, "/end-test-new", {{"result_id", std::to_string(result)}, {"time_left", "0"}})
                    .value("success", false));
        const json row = rowOf(listOf(student, type, section), testId);
        QCOMPARE(row["is_end"], json(1));
        const json stats = ask(student, "/exam-analysis-new", {{"id", std::to_string(testId)}, {"type", "stats"}});
        QCOMPARE(row["marks"], stats["exam_wise_stats"][0]["marks"]);

        const json overall = ask(student, "/analysis_new");
        QCOMPARE(overall["exam_wise_stats"].size(), std::size_t(type == 5 ? 1 : 0));
    }

    // Every ended row of every list shows the score, percentile, rank and
    // question count of its test's analysis; the analysis's sections,
    // difficulty rows and question pages add up to the same result, and the
    // overall analysis shows the same row for the full mocks.
    void listAndAnalysisAgree_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("section");
        QTest::newRow("full mocks") << 5 << 0;
        QTest::newRow("advance mocks") << 8 << 0;
        QTest::newRow("sectionals") << 2 << 11;
        QTest::newRow("area tests") << 1 << 13;
    }
    void listAndAnalysisAgree()
    {
        QFETCH(int, type);
        QFETCH(int, section);
        int ended = 0;
        const json overall = ask(kDemo, "/analysis_new");
        for (const json& row : rows(listOf(kDemo, type, section))) {
            if (row.value("is_end", json()) != json(1))
                continue;
            ++ended;
            const std::string id = row["id"].dump();
            const json stats = ask(kDemo, "/exam-analysis-new", {{"id", id}, {"type", "stats"}});
            const json& exam = stats["exam_wise_stats"][0];
            QCOMPARE(exam["marks"], row["marks"]);
            QCOMPARE(exam["percentile"], row["percentile"]);
            QCOMPARE(exam["rank"], row["rank"]);
            QCOMPARE(exam["total_question"], row["total_questions"]);
            QCOMPARE(exam["right"].get<int>() * 3 - exam["wrong"].get<int>(), row["marks"].get<int>());
            // The stored result belongs to its row: its title, its questions, its time.
            QCOMPARE(exam["mock_test__mock_title"], row["mock_title"]);
            QVERIFY(exam["time_taken"].get<int>() <= std::stoi(row["mock_duration"].get<std::string>()) * 60);
            QCOMPARE(ask(kDemo, "/exam_question_answer_new", {{"exam_id", id}})["question_answers"].size(),
                     row["total_questions"].get<std::size_t>());

            int sectionMarks = 0;
            for (const json& part : stats["section_wise_stats"]) {
                sectionMarks += part["marks"].get<int>();
                const std::string sectionId = part["section_id"].dump();
                const json levels =
                    ask(kDemo, "/exam_section_analysis_new",
                        {{"exam_id", id}, {"section_id", sectionId}, {"type", "difficulty_wise_stats"}});
                int right = 0, wrong = 0;
                for (const json& level : levels["difficulty_wise_stats"]) {
                    right += level["right"].get<int>();
                    wrong += level["wrong"].get<int>();
                }
                QCOMPARE(right, part["right"].get<int>());
                QCOMPARE(wrong, part["wrong"].get<int>());

                int pageRight = 0, pageWrong = 0, count = 0;
                for (int page = 1;; ++page) {
                    const json questions = ask(kDemo, "/exam_section_analysis_new",
                                               {{"exam_id", id},
                                                {"section_id", sectionId},
                                                {"type", "question_wise_stats"},
                                                {"page", std::to_string(page)}});
                    if (questions["question_wise_stats"].empty())
                        break;
                    for (const json& question : questions["question_wise_stats"]) {
                        ++count;
                        pageRight += question["right"].get<int>();
                        pageWrong += question["right"] == 0 && question["answer"] != "" ? 1 : 0;
                    }
                }
                QCOMPARE(count, part["total_question"].get<int>());
                QCOMPARE(pageRight, part["right"].get<int>());
                QCOMPARE(pageWrong, part["wrong"].get<int>());
            }
            QCOMPARE(sectionMarks, row["marks"].get<int>());

            if (type == 5) {
                bool found = false;
                for (const json& analysed : overall["exam_wise_stats"]) {
                    if (analysed["mock_test__id"] != row["id"])
                        continue;
                    found = true;
                    QCOMPARE(analysed["marks"], row["marks"]);
                    QCOMPARE(analysed["percentile"], row["percentile"]);
                    QCOMPARE(analysed["mock_test__mock_title"], row["mock_title"]);
                }
                QVERIFY(found);
            }
        }
        QVERIFY(ended > 0);

        // The syllabus's ended concept test agrees with its analysis too.
        const json basic = topicDetails(kDemo, 131)["bmocks"][0];
        QCOMPARE(basic["is_end"], json(1));
        const json stats = ask(kDemo, "/exam-analysis-new", {{"id", basic["id"].dump()}, {"type", "stats"}});
        QCOMPARE(stats["exam_wise_stats"][0]["percentile"], basic["percentile"]);
        QCOMPARE(stats["exam_wise_stats"][0]["total_question"], basic["total_questions"]);
    }

    // One question's comparison figures read the same in the analysis's
    // question table and in the review, and differ from question to
    // question: the history's tests and a test ended in this run alike.
    void questionFiguresAgree_data()
    {
        QTest::addColumn<int>("testId");
        QTest::addColumn<bool>("endedNow");
        QTest::newRow("the demo's sectional") << 1211 << false;
        QTest::newRow("the demo's full mock") << 1501 << false;
        QTest::newRow("a sectional ended in this run") << 1233 << true;
    }
    void questionFiguresAgree()
    {
        QFETCH(int, testId);
        QFETCH(bool, endedNow);
        const Student student = endedNow ? signUp() : kDemo;
        const std::string id = std::to_string(testId);
        if (endedNow) {
            const int result = startTest(student, testId);
            QVERIFY(result > 0);
            QVERIFY(ask(student, "/end-test-new", {{"result_id", std::to_string(result)}, {"time_left", "600"}})
                        .value("success", false));
        }
        const auto number = [](const json& value) {
            return value.is_string() ? std::stod(value.get<std::string>()) : value.get<double>();
        };
        std::map<int, json> reviewed;
        const json review = ask(student, "/exam_question_answer_new", {{"exam_id", id}});
        for (const json& question : review["question_answers"])
            reviewed[question["question__id"].get<int>()] = question;

        std::set<double> toppersTimes, attempts, accuracies;
        int compared = 0;
        const json stats = ask(student, "/exam-analysis-new", {{"id", id}, {"type", "stats"}});
        for (const json& part : stats["section_wise_stats"]) {
            for (int page = 1;; ++page) {
                const json rows = ask(student, "/exam_section_analysis_new",
                                      {{"exam_id", id},
                                       {"section_id", part["section_id"].dump()},
                                       {"type", "question_wise_stats"},
                                       {"page", std::to_string(page)}})["question_wise_stats"];
                if (rows.empty())
                    break;
                for (const json& row : rows) {
                    const auto found = reviewed.find(row["question_id"].get<int>());
                    QVERIFY(found != reviewed.end());
                    const json& shown = found->second;
                    const std::string what = row["question_id"].dump();
                    for (const char* key :
                         {"toppers_time_taken_avg", "toppers_attempt_percentage", "toppers_accuracy_percentage",
                          "overall_attempt_percentage", "overall_accuracy_percentage", "student_time_taken",
                          "total_attempted", "correct_attempts", "total_students"})
                        QVERIFY2(number(row[key]) == number(shown[key]), (what + " " + key).c_str());
                    // The shares are the counts' own.
                    QCOMPARE(number(row["overall_attempt_percentage"]),
                             std::round(1000.0 * number(row["total_attempted"]) / number(row["total_students"])) /
                                 10.0);
                    toppersTimes.insert(number(row["toppers_time_taken_avg"]));
                    attempts.insert(number(row["overall_attempt_percentage"]));
                    accuracies.insert(number(row["toppers_accuracy_percentage"]));
                    ++compared;
                }
            }
        }
        QCOMPARE(compared, stats["exam_wise_stats"][0]["total_question"].get<int>());
        // Real figures: hardly two questions alike.
        QVERIFY(int(toppersTimes.size()) > compared / 2);
        QVERIFY(int(attempts.size()) > compared / 2);
        QVERIFY(int(accuracies.size()) > compared / 3);
    }

    // The history is the student's own: the full mocks the overall analysis
    // plots are the ended rows of their full-mock list, nothing more; the
    // second student's lists show none of the demo student's tests, and his
    // four mocks stay below the analysis's five. A percentile follows the
    // score: more marks, a higher percentile, the same marks the same one.
    void historyIsTheStudentsOwn_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<int>("mocks");
        QTest::newRow("demo student") << "101" << 12;
        QTest::newRow("second student") << "102" << 4;
    }
    void historyIsTheStudentsOwn()
    {
        QFETCH(QString, student);
        QFETCH(int, mocks);
        const Student who{student.toStdString(), "demo-token-" + student.toStdString()};
        std::vector<json> ended;
        for (const json& row : rows(listOf(who, 5, 0)))
            if (row.value("is_end", json()) == json(1))
                ended.push_back(row);
        const json analysed = ask(who, "/analysis_new")["exam_wise_stats"];
        QCOMPARE(int(ended.size()), mocks);
        QCOMPARE(int(analysed.size()), mocks);
        for (const json& mock : analysed) {
            const json row = rowOf(listOf(who, 5, 0), mock["mock_test__id"].get<int>());
            QCOMPARE(row["mock_title"], mock["mock_test__mock_title"]);
            QCOMPARE(row["is_end"], json(1));
            QCOMPARE(row["marks"], mock["marks"]);
        }
        std::sort(ended.begin(), ended.end(),
                  [](const json& a, const json& b) { return a["marks"].get<int>() < b["marks"].get<int>(); });
        for (std::size_t i = 1; i < ended.size(); ++i) {
            const bool sameMarks = ended[i]["marks"] == ended[i - 1]["marks"];
            QVERIFY(sameMarks ? ended[i]["percentile"] == ended[i - 1]["percentile"]
                              : ended[i]["percentile"].get<double>() > ended[i - 1]["percentile"].get<double>());
        }

        if (who.id == kDemo.id)
            return;
        const json demoMock = rowOf(listOf(kDemo, 5, 0), 1501);
        const json hisMock = rowOf(listOf(who, 5, 0), 1501);
        QCOMPARE(hisMock["is_end"], json(1));
        QVERIFY(hisMock["marks"] != demoMock["marks"]);
        QCOMPARE(rowOf(listOf(who, 5, 0), 1502).value("is_end", json()), json());
        for (const auto& [type, section] : std::vector<std::pair<int, int>>{{8, 0}, {2, 11}, {1, 13}})
            for (const json& row : rows(listOf(who, type, section)))
                QVERIFY2(row.value("is_end", json()).is_null(), row.dump().c_str());
        QCOMPARE(topicDetails(who, 131)["bmocks"][0].value("is_end", json()), json());
        // His My Prep lists his own mocks' questions, none of the demo's.
        const json wrong = ask(who, "/myprep_questions", {{"type", "3"}, {"page", "1"}});
        QVERIFY(wrong["total_questions"].get<int>() > 0);
        for (const json& question : wrong["questions"])
            QVERIFY(devserver::isWarmUpMock(question["mock_test_id"].get<int>()) ||
                    question["mock_test_id"] == json(1501));
    }

    // The time a student spends on a question counts whether or not it has
    // an answer: a resumed test, the analysis's question rows and difficulty
    // rows and the review all show the time the timer saves kept.
    void questionTimeIsKeptWithoutAnAnswer()
    {
        const Student student = signUp();
        const devserver::TestPlan plan = devserver::testPlan(1213);
        const int result = startTest(student, plan.id);
        QVERIFY(result > 0);
        const auto idOf = [&](int number) { return devserver::bankQuestion(plan, number).id; };
        const auto timerSave = [&](int number, int seconds) {
            return ask(student, "/save-exam-timer-new",
                       {{"result_id", std::to_string(result)},
                        {"timer", "2300"},
                        {"exam_id", std::to_string(plan.id)},
                        {"question_id", std::to_string(idOf(number))},
                        {"q_timer", std::to_string(seconds)}})
                .value("success", false);
        };
        const auto answerSave = [&](int number, const std::string& answer, int seconds) {
            return ask(student, "/save-answer-new",
                       {{"result_id", std::to_string(result)},
                        {"question_id", std::to_string(idOf(number))},
                        {"answer", answer},
                        {"time_taken", std::to_string(seconds)},
                        {"time_left", "2300"}})
                .value("success", false);
        };
        // Question 1 only visited; 2 answered, then looked at longer; 3 saved without an answer.
        QVERIFY(timerSave(1, 5));
        QVERIFY(timerSave(1, 12));
        QVERIFY(answerSave(2, devserver::bankQuestion(plan, 2).correct, 7));
        QVERIFY(timerSave(2, 9));
        QVERIFY(answerSave(3, "", 5));
        QVERIFY(timerSave(3, 6));
        const std::map<int, int> seconds{{1, 12}, {2, 9}, {3, 6}};

        // Resumed, the rows carry each question's time; the visited one stays unanswered.
        const json resumed = ask(student, "/start-test-new", {{"test_id", std::to_string(plan.id)}});
        QCOMPARE(resumed["result"][0]["id"], json(result));
        for (const auto& [number, time] : seconds) {
            const json& row = resumed["answers"][number - 1];
            QCOMPARE(row["question_id"], json(idOf(number)));
            QCOMPARE(row["time_taken"], json(time));
        }
        QCOMPARE(resumed["answers"][0]["attempted"], json(0));
        QCOMPARE(resumed["answers"][0]["answer_id"], json());
        QCOMPARE(resumed["answers"][3]["time_taken"], json(0));

        QVERIFY(ask(student, "/end-test-new", {{"result_id", std::to_string(result)}, {"time_left", "2300"}})
                    .value("success", false));
        const std::string test = std::to_string(plan.id);
        const json rows = ask(student, "/exam_section_analysis_new",
                              {{"exam_id", test}, {"type", "question_wise_stats"}, {"page", "1"}});
        const json review = ask(student, "/exam_question_answer_new", {{"exam_id", test}})["question_answers"];
        const auto number = [](const json& value) {
            return value.is_string() ? std::stoi(value.get<std::string>()) : value.get<int>();
        };
        for (const auto& [n, time] : seconds) {
            const json& row = rows["question_wise_stats"][n - 1];
            QCOMPARE(row["question_id"], json(idOf(n)));
            QCOMPARE(row["student_time_taken"], json(time));
            QCOMPARE(row["right"], json(n == 2 ? 1 : 0));
            QCOMPARE(review[n - 1]["question__id"], json(idOf(n)));
            QCOMPARE(number(review[n - 1]["student_time_taken"]), time);
            QCOMPARE(review[n - 1]["attempted"], json(n == 2 ? 1 : 0));
        }
        const json levels = ask(student, "/exam_section_analysis_new",
                                {{"exam_id", test}, {"section_id", "0"}, {"type", "difficulty_wise_stats"}});
        int levelSeconds = 0;
        for (const json& level : levels["difficulty_wise_stats"])
            levelSeconds += level["total_time_taken"].get<int>();
        QCOMPARE(levelSeconds, 12 + 9 + 6);
    }

    // The progress report's test rows are the share of each kind of test the
    // student's own lists show ended, and a test ended in this run counts at
    // once.
    void progressFollowsTheStudentsLists_data()
    {
        QTest::addColumn<QString>("student");
        QTest::newRow("demo student") << "101";
        QTest::newRow("second student") << "102";
        QTest::newRow("new student") << "";
    }
    void progressFollowsTheStudentsLists()
    {
        QFETCH(QString, student);
        const Student who =
            student.isEmpty() ? signUp() : Student{student.toStdString(), "demo-token-" + student.toStdString()};
        const auto share = [&](int type) {
            int listed = 0, ended = 0;
            for (const int section : type == 2 || type == 1 ? std::vector<int>{11, 12, 13} : std::vector<int>{0})
                for (const json& row : rows(listOf(who, type, section))) {
                    ++listed;
                    ended += row.value("is_end", json()) == json(1);
                }
            return std::round(ended * 1000.0 / listed) / 10.0;
        };
        const std::vector<std::pair<const char*, int>> kinds{
            {"Full Mock Tests", 5}, {"Advance Mock Tests", 8}, {"Sectional Tests", 2}, {"Area Tests", 1}};
        const auto report = [&] { return ask(who, "/progress_report")["progress"]; };
        const json before = report();
        for (const auto& [label, type] : kinds)
            QCOMPARE(before[label].get<double>(), share(type));
        if (student == QLatin1String("102"))
            QCOMPARE(before["Full Mock Tests"].get<double>(), 26.7); // 4 of 15
        if (student.isEmpty())
            for (const auto& [label, type] : kinds)
                QCOMPARE(before[label], json(0));

        // A sectional none of them has ended, taken and ended now.
        const int result = startTest(who, 1213);
        QVERIFY(result > 0);
        QVERIFY(ask(who, "/end-test-new", {{"result_id", std::to_string(result)}, {"time_left", "600"}})
                    .value("success", false));
        const json after = report();
        for (const auto& [label, type] : kinds)
            QCOMPARE(after[label].get<double>(), share(type));
        QVERIFY(after["Sectional Tests"].get<double>() > before["Sectional Tests"].get<double>());
    }

    // The Foundation Videos and Lectures rows are the share of the exam's
    // syllabus the student has watched: the classes are the ones the topics
    // show watched, every student of the demo has their own history, and a
    // watch report of this run counts at once.
    void progressFollowsTheStudentsWatching_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("exam");
        QTest::newRow("demo student, CAT") << "101"
                                           << "1";
        QTest::newRow("second student, CAT") << "102"
                                             << "1";
        QTest::newRow("new student, CAT") << ""
                                          << "1";
        // XAT's syllabus is CAT's: the demo students' rows above watched it all.
        QTest::newRow("new student, XAT") << ""
                                          << "2";
    }
    void progressFollowsTheStudentsWatching()
    {
        QFETCH(QString, student);
        QFETCH(QString, exam);
        const Student who =
            student.isEmpty() ? signUp() : Student{student.toStdString(), "demo-token-" + student.toStdString()};
        const Fields inExam{{"category_id", exam.toStdString()}, {"exam_category_id", exam.toStdString()}};
        const auto report = [&] { return ask(who, "/progress_report", inExam)["progress"]; };
        // The exam's recorded classes and foundation videos, as its topics list them.
        std::vector<json> classes;
        std::vector<int> videos;
        const auto readTopics = [&] {
            classes.clear();
            videos.clear();
            for (const json& section : ask(who, "/exam_sections", inExam))
                for (const json& topic :
                     ask(who, "/section_topics", {{"section_id", section["id"].dump()}, inExam[0], inExam[1]})) {
                    const json details = ask(who, "/topic_data", {{"topic_id", topic["id"].dump()}, inExam[0]});
                    classes.insert(classes.end(), details["data"].begin(), details["data"].end());
                    for (const json& video : details["foundation_videos"])
                        videos.push_back(video["id"].get<int>());
                }
        };
        const auto share = [](int part, std::size_t whole) { return std::round(part * 1000.0 / whole) / 10.0; };
        const auto watchedClasses = [&] {
            int watched = 0;
            for (const json& lecture : classes)
                watched += !lecture["accesses"].empty();
            return share(watched, classes.size());
        };
        readTopics();
        QVERIFY(!classes.empty() && !videos.empty());
        const json before = report();
        QCOMPARE(before["Lectures"].get<double>(), watchedClasses());
        const double videosBefore = before["Foundation Videos"].get<double>();
        if (student.isEmpty()) {
            QCOMPARE(before["Foundation Videos"], json(0));
            QCOMPARE(before["Lectures"], json(0));
        } else {
            QVERIFY(videosBefore > 0 && videosBefore < 100);
        }
        if (student == QLatin1String("102") && exam == QLatin1String("1"))
            QCOMPARE(before["Lectures"].get<double>(), 20.8); // the first class of 5 of the 12 topics
        // Another student's history reads otherwise.
        const Student other = student == QLatin1String("101") ? Student{"102", "demo-token-102"} : kDemo;
        const json theirs = ask(other, "/progress_report", inExam)["progress"];
        QVERIFY2(theirs["Foundation Videos"] != before["Foundation Videos"] ||
                     theirs["Lectures"] != before["Lectures"],
                 theirs.dump().c_str());

        // A class and every foundation video watched now.
        const json unwatched = *std::find_if(classes.begin(), classes.end(),
                                             [](const json& lecture) { return lecture["accesses"].empty(); });
        ask(who, "/videoAccess",
            {{"lecture_id", unwatched["id"].dump()}, {"view_duration", "120"}, {"type", "lecture"}});
        for (const int video : videos)
            ask(who, "/videoAccess",
                {{"lecture_id", std::to_string(video)}, {"view_duration", "30"}, {"type", "foundation"}});
        readTopics();
        const json after = report();
        QCOMPARE(after["Lectures"].get<double>(), watchedClasses());
        QVERIFY(after["Lectures"].get<double>() > before["Lectures"].get<double>());
        QCOMPARE(after["Foundation Videos"], json(100));
    }

    // My Prep's lists follow the exam the student has chosen: the demo's
    // history pool is CAT's, the history's XAT Full Mock 1 lists its own
    // questions under XAT, and a test ended in this run lists under its own
    // exam only (a concept test under every exam whose syllabus holds it).
    void myPrepFollowsTheExam()
    {
        const auto list = [&](const Student& who, const std::string& exam, int type) {
            std::vector<json> questions;
            for (int page = 1;; ++page) {
                const json reply = ask(who, "/myprep_questions",
                                       {{"type", std::to_string(type)},
                                        {"page", std::to_string(page)},
                                        {"category_id", exam},
                                        {"exam_category_id", exam}});
                questions.insert(questions.end(), reply["questions"].begin(), reply["questions"].end());
                if (reply["questions"].empty() || int(questions.size()) >= reply["total_questions"].get<int>())
                    return questions;
            }
        };
        const auto tests = [](const std::vector<json>& questions) {
            std::set<int> ids;
            for (const json& question : questions)
                ids.insert(question["mock_test_id"].get<int>());
            return ids;
        };

        // The demo student: XAT lists the ended XAT Full Mock 1's questions and nothing of CAT's.
        const devserver::TestResult xatMock = devserver::recordedResult(kDemo.id, 2501);
        QVERIFY(xatMock.wrong > 0 && xatMock.skipped() > 0);
        const json xatMocks =
            ask(kDemo, "/section-tests", {{"type", "5"}, {"section", "0"}, {"category_id", "2"}});
        QCOMPARE(rowOf(xatMocks, 2501)["is_end"], json(1));
        for (const auto& [type, count] :
             std::vector<std::pair<int, int>>{{2, xatMock.skipped()}, {3, xatMock.wrong}}) {
            const std::vector<json> xat = list(kDemo, "2", type);
            QCOMPARE(int(xat.size()), count);
            QCOMPARE(tests(xat), std::set<int>{2501});
            const std::vector<json> cat = list(kDemo, "1", type);
            QVERIFY(cat.size() > xat.size());
            QVERIFY(!tests(cat).contains(2501));
        }
        QVERIFY(list(kDemo, "2", 1).empty());
        QVERIFY(!list(kDemo, "1", 1).empty());
        // The app's list request names no exam: the list follows the exam the
        // student's requests named last, as the exam change and My Prep send them.
        for (const auto& [path, exam] : std::vector<std::pair<std::string, std::string>>{
                 {"/progress_report", "2"}, {"/my_prep", "1"}, {"/exam_sections", "2"}}) {
            ask(kDemo, path, {{"category_id", exam}});
            const json asked = post("/myprep_questions", {{"student_id", kDemo.id}, {"type", "3"}, {"page", "1"}});
            QCOMPARE(asked["total_questions"].get<std::size_t>(), list(kDemo, exam, 3).size());
        }

        // A new student ends a CAT and a XAT sectional and a concept test of
        // each syllabus, each with one wrong answer marked for review and one
        // question skipped.
        const Student student = signUp();
        const std::vector<std::pair<int, std::set<std::string>>> taken{
            {1231, {"1"}}, {2231, {"2"}}, {131601, {"1", "2", "5"}}, {111601, {"1", "2", "5"}}};
        for (const auto& [testId, exams] : taken) {
            const int result = startTest(student, testId);
            QVERIFY2(result > 0, std::to_string(testId).c_str());
            const devserver::TestPlan plan = devserver::testPlan(testId);
            for (int number : {1, 2}) {
                const devserver::BankQuestion question = devserver::bankQuestion(plan, number);
                QVERIFY(ask(student, "/save-answer-new",
                            {{"result_id", std::to_string(result)},
                             {"question_id", std::to_string(question.id)},
                             {"answer", number == 1 ? devserver::wrongAnswerTo(question) : ""},
                             {"time_taken", "20"},
                             {"is_bookmarked", number == 1 ? "1" : "0"}})
                            .value("success", false));
            }
            QVERIFY(ask(student, "/end-test-new", {{"result_id", std::to_string(result)}, {"time_left", "60"}})
                        .value("success", false));
        }
        for (const std::string exam : {"1", "2", "5"}) {
            std::set<int> expected;
            for (const auto& [testId, exams] : taken)
                if (exams.contains(exam))
                    expected.insert(testId);
            for (const int type : {1, 3})
                QCOMPARE(tests(list(student, exam, type)), expected);
            const std::vector<json> skipped = list(student, exam, 2);
            QCOMPARE(tests(skipped), expected);
            for (const json& question : skipped)
                QVERIFY(question["question_id"].get<int>() % 100 != 1);
        }
    }

    // Learn's syllabus, Test's sectional lists and My Prep's section filter
    // name the same sections of an exam: each section of the syllabus is one
    // of the series' own, with its topics, and the questions of the exam's
    // lists fall under the syllabus' sections, so the filter finds every one.
    void syllabusSectionsAreTheTestLists_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::newRow("CAT") << "1";
        QTest::newRow("XAT") << "2";
        QTest::newRow("SNAP") << "3";
    }
    void syllabusSectionsAreTheTestLists()
    {
        QFETCH(QString, exam);
        const Fields inExam{{"category_id", exam.toStdString()}, {"exam_category_id", exam.toStdString()}};
        const json syllabus = ask(kDemo, "/exam_sections", inExam);
        const json series = ask(kDemo, "/mock-section", {{"mock_type", "2"}, inExam[0], inExam[1]})["mocks"];
        QVERIFY(!syllabus.empty());
        QCOMPARE(syllabus.size(), series.size());
        for (std::size_t i = 0; i < syllabus.size(); ++i) {
            QCOMPARE(syllabus[i]["id"], series[i]["id"]);
            QCOMPARE(syllabus[i]["section_name"], series[i]["section_name"]);
            QVERIFY(!ask(kDemo, "/section_topics", {{"section_id", syllabus[i]["id"].dump()}, inExam[0]}).empty());
        }

        // A sectional of each section ended by a new student: My Prep's wrong
        // answers filtered by a section of the syllabus list that section's test.
        const Student student = signUp();
        for (const json& section : syllabus) {
            const json tests = ask(student, "/section-tests",
                                   {{"type", "2"}, {"section", section["id"].dump()}, inExam[0], inExam[1]});
            QVERIFY(!tests["mocks"].empty());
            const int testId = tests["mocks"][0]["id"].get<int>();
            const int result = startTest(student, testId);
            QVERIFY2(result > 0, std::to_string(testId).c_str());
            const devserver::BankQuestion question = devserver::bankQuestion(devserver::testPlan(testId), 1);
            QVERIFY(ask(student, "/save-answer-new",
                        {{"result_id", std::to_string(result)},
                         {"question_id", std::to_string(question.id)},
                         {"answer", devserver::wrongAnswerTo(question)},
                         {"time_taken", "20"},
                         {"is_bookmarked", "0"}})
                        .value("success", false));
            QVERIFY(ask(student, "/end-test-new", {{"result_id", std::to_string(result)}, {"time_left", "60"}})
                        .value("success", false));
            const json wrong = ask(student, "/myprep_questions",
                                   {{"type", "3"},
                                    {"page", "1"},
                                    {"section_id", section["id"].dump()},
                                    inExam[0],
                                    inExam[1]})["questions"];
            QCOMPARE(wrong.size(), std::size_t(1));
            QCOMPARE(wrong[0]["mock_test_id"], json(testId));
        }
    }

    // Scripted attempts, one letter per question in order: r a right answer,
    // w a wrong one, s saved without an answer (alternately "" and "null"), q
    // answered but queued: it reaches the service only after the test ended;
    // questions past the letters are never saved. Every fourth saved question
    // is marked for review. The analysis, the review, the list row and My
    // Prep all show the test's own title and count what the service kept.
    void scriptedAttemptsAgreeWithWhatWasKept_data()
    {
        QTest::addColumn<int>("testId");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("timeLeft"); // at the end; a concept test's clock shows the time used
        QTest::newRow("all right, sectional") << 1213 << false << QString(22, 'r') << 1800;
        QTest::newRow("all wrong, full mock") << 1502 << false << QString(66, 'w') << 4000;
        QTest::newRow("half skipped, area test of the demo")
            << 1113 << true << QStringLiteral("rsrsrsrsrsrswsrsrsrsrs") << 610;
        QTest::newRow("time up with answers queued, advance mock")
            << 1803 << false << QStringLiteral("rrwrsqqq") << 0;
        QTest::newRow("two answers, concept test counting up") << 131601 << false << QStringLiteral("rw") << 95;
    }
    void scriptedAttemptsAgreeWithWhatWasKept()
    {
        QFETCH(int, testId);
        QFETCH(bool, demo);
        QFETCH(QString, answers);
        QFETCH(int, timeLeft);
        const Student student = demo ? kDemo : signUp();
        const devserver::TestPlan plan = devserver::testPlan(testId);
        const std::string test = std::to_string(testId);

        const json start = ask(student, "/start-test-new", {{"test_id", test}});
        QVERIFY2(start.value("success", false), start.dump().c_str());
        const std::string result = start["result"][0]["id"].dump();
        QCOMPARE(start["test"][0]["mock_title"], json(plan.title));
        QCOMPARE(start["test"][0]["mock_duration"], json(std::to_string(plan.minutes)));
        std::vector<json> served;
        for (const json& section : start.value("sections", json::array({start})))
            for (const json& question : section["questions"])
                served.push_back(question);
        QCOMPARE(int(served.size()), plan.questions);

        // What the service should keep, by question number.
        struct Kept
        {
            std::string answer;
            bool right = false;
            bool wrong = false;
            int seconds = 0;
            bool marked = false;
        };
        std::vector<Kept> kept(served.size() + 1);
        std::vector<Fields> queued;
        int saved = 0;
        for (int number = 1; number <= answers.size(); ++number) {
            const devserver::BankQuestion question = devserver::bankQuestion(plan, number);
            QCOMPARE(served[std::size_t(number - 1)]["id"], json(question.id));
            const char letter = answers.at(number - 1).toLatin1();
            std::string answer = letter == 'r' || letter == 'q' ? question.correct
                                 : letter == 'w'                ? devserver::wrongAnswerTo(question)
                                 : number % 2                   ? ""
                                                                : "null";
            const bool marked = ++saved % 4 == 0;
            const Fields save = {{"test_id", test},
                                 {"question_id", std::to_string(question.id)},
                                 {"question_no", std::to_string(number - 1)},
                                 {"result_id", result},
                                 {"time_taken", std::to_string(5 + number)},
                                 {"answer", answer},
                                 {"time_left", std::to_string(timeLeft + 30)},
                                 {"is_bookmarked", marked ? "1" : "0"}};
            if (letter == 'q') {
                queued.push_back(save);
                continue;
            }
            QVERIFY(ask(student, "/save-answer-new", save).value("success", false));
            Kept& k = kept[std::size_t(number)];
            k.seconds = 5 + number;
            k.marked = marked;
            if (letter == 'r' || letter == 'w') {
                k.answer = answer;
                k.right = letter == 'r';
                k.wrong = letter == 'w';
            }
        }
        // A full mock's first section clock has run 90 seconds (the questions' own times add up to less).
        const bool sectionClocks = start["test"][0]["section_wise_timer"] == 1;
        if (sectionClocks)
            ask(student, "/save-exam-timer-new",
                {{"result_id", result},
                 {"timer", std::to_string(timeLeft + 30)},
                 {"section_id", std::to_string(plan.sections[0].id)},
                 {"section_time_left", std::to_string(plan.sections[0].minutes * 60 - 90)}});
        QVERIFY(ask(student, "/end-test-new", {{"result_id", result}, {"time_left", std::to_string(timeLeft)}})
                    .value("success", false));
        // Saves that come after the end are refused and change nothing.
        for (const Fields& late : queued)
            QVERIFY(!ask(student, "/save-answer-new", late).value("success", true));

        int right = 0, wrong = 0, marks = 0, seconds = 0;
        for (int number = 1; number <= plan.questions; ++number) {
            const Kept& k = kept[std::size_t(number)];
            right += k.right;
            wrong += k.wrong;
            seconds += k.seconds;
            const bool typed = devserver::bankQuestion(plan, number).oneliner;
            marks += k.right ? 3 : k.wrong && !typed ? -1 : 0;
        }
        const int timeTaken = plan.minutes > 0 ? plan.minutes * 60 - timeLeft : timeLeft;

        // The analysis: the test's title and count, the kept answers' figures.
        const json stats = ask(student, "/exam-analysis-new", {{"id", test}, {"type", "stats"}});
        const json& exam = stats["exam_wise_stats"][0];
        QCOMPARE(exam["mock_test__mock_title"], json(plan.title));
        QCOMPARE(exam["total_question"], json(plan.questions));
        QCOMPARE(exam["right"], json(right));
        QCOMPARE(exam["wrong"], json(wrong));
        QCOMPARE(exam["not_attempted"], json(plan.questions - right - wrong));
        QCOMPARE(exam["marks"], json(marks));
        QCOMPARE(exam["time_taken"], json(timeTaken));
        QCOMPARE(exam["accuracy"].get<double>(), right + wrong ? 100.0 * right / (right + wrong) : 0.0);
        QCOMPARE(int(stats["section_wise_stats"].size()), int(plan.sections.size()));
        int sectionMarks = 0;
        for (std::size_t k = 0; k < plan.sections.size(); ++k) {
            const json& part = stats["section_wise_stats"][k];
            QCOMPARE(part["section__section_name"], json(plan.sections[k].name));
            QCOMPARE(part["total_question"], json(plan.sections[k].questions));
            if (plan.sections.size() == 1)
                QCOMPARE(part["time_taken"], json(timeTaken));
            else if (sectionClocks)
                QCOMPARE(part["time_taken"], json(k == 0 ? 90 : 0));
            sectionMarks += part["marks"].get<int>();
        }
        QCOMPARE(sectionMarks, marks);

        // Difficulty rows and question pages add up to the same, with the
        // questions served, the answers kept and their times.
        const json levels = ask(student, "/exam_section_analysis_new",
                                {{"exam_id", test}, {"section_id", "0"}, {"type", "difficulty_wise_stats"}});
        int levelRight = 0, levelWrong = 0, levelSeconds = 0;
        for (const json& level : levels["difficulty_wise_stats"]) {
            levelRight += level["right"].get<int>();
            levelWrong += level["wrong"].get<int>();
            levelSeconds += level["total_time_taken"].get<int>();
        }
        QCOMPARE(levelRight, right);
        QCOMPARE(levelWrong, wrong);
        QCOMPARE(levelSeconds, seconds);
        int listed = 0;
        for (int page = 1; page <= (plan.questions + 9) / 10; ++page) {
            const json rows =
                ask(student, "/exam_section_analysis_new",
                    {{"exam_id", test}, {"type", "question_wise_stats"}, {"page", std::to_string(page)}});
            QCOMPARE(rows["total_questions"], json(plan.questions));
            for (const json& row : rows["question_wise_stats"]) {
                const int number = row["display_order"].get<int>();
                const Kept& k = kept[std::size_t(number)];
                QCOMPARE(row["question_id"], served[std::size_t(number - 1)]["id"]);
                QCOMPARE(row["question__question"], served[std::size_t(number - 1)]["question"]);
                QCOMPARE(row["answer"], json(k.answer));
                QCOMPARE(row["right"], json(k.right ? 1 : 0));
                QCOMPARE(row["student_time_taken"], json(k.seconds));
                QCOMPARE(row["bookmarked"], json(k.marked ? 1 : 0));
                QCOMPARE(row["question__correct_answer"], json(devserver::bankQuestion(plan, number).correct));
                ++listed;
            }
        }
        QCOMPARE(listed, plan.questions);

        // The review: every question, section by section, with the kept answer.
        const json review = ask(student, "/exam_question_answer_new", {{"exam_id", test}});
        const json& questions = review["question_answers"];
        QCOMPARE(int(questions.size()), plan.questions);
        for (const json& row : questions) {
            const int number = row["display_order"].get<int>();
            const Kept& k = kept[std::size_t(number)];
            QCOMPARE(row["question__id"], served[std::size_t(number - 1)]["id"]);
            QCOMPARE(row["question__section__section_name"],
                     json(devserver::bankQuestion(plan, number).sectionName));
            QCOMPARE(row["right"], json(k.right ? 1 : 0));
            QCOMPARE(row["attempted"], json(k.right || k.wrong ? 1 : 0));
            if (!k.answer.empty())
                QCOMPARE(row["answer"], json(k.answer));
            QCOMPARE(row["bookmarked"], json(k.marked ? 1 : 0));
        }
        // Section by section: each section's own questions, numbered on from the one before.
        if (plan.sections.size() > 1) {
            for (const devserver::PlannedSection& section : plan.sections) {
                const json part = ask(student, "/exam_question_answer_new",
                                      {{"exam_id", test}, {"section_id", std::to_string(section.id)}});
                QCOMPARE(int(part["question_answers"].size()), section.questions);
                QCOMPARE(part["question_answers"][0]["display_order"], json(section.firstQuestion));
                QCOMPARE(part["question_answers"][0]["question__section__section_name"], json(section.name));
            }
        }
        const json& record = review["result"][0];
        QCOMPARE(record["right_answered"], json(right));
        QCOMPARE(record["wrong_answered"], json(wrong));
        QCOMPARE(record["not_attempted"], json(plan.questions - right - wrong));
        QCOMPARE(record["time_taken"], json(timeTaken));

        // The list row shows the same result.
        if (plan.type == 6) {
            const json basic = topicDetails(student, testId / 1000)["bmocks"][0];
            QCOMPARE(basic["is_end"], json(1));
            QCOMPARE(basic["percentile"], exam["percentile"]);
        } else {
            const int section = plan.type == 1 || plan.type == 2 ? plan.sections[0].id : 0;
            const json row = rowOf(listOf(student, plan.type, section), testId);
            QCOMPARE(row["mock_title"], json(plan.title));
            QCOMPARE(row["is_end"], json(1));
            QCOMPARE(row["marks"], json(marks));
            QCOMPARE(row["percentile"], exam["percentile"]);
        }
        // A full mock is the overall analysis's newest point.
        if (plan.type == 5) {
            const json points = ask(student, "/analysis_new")["exam_wise_stats"];
            QVERIFY(!points.empty());
            QCOMPARE(points.back()["mock_test__id"], json(testId));
            QCOMPARE(points.back()["mock_test__mock_title"], json(plan.title));
            QCOMPARE(points.back()["marks"], json(marks));
        }

        // My Prep: the questions marked for review are bookmarked, the
        // unanswered ones skipped, the wrong ones wrong, beside the history's.
        const auto listOfType = [&](int type) {
            std::vector<int> ids;
            for (int page = 1;; ++page) {
                const json reply = ask(student, "/myprep_questions",
                                       {{"type", std::to_string(type)}, {"page", std::to_string(page)}});
                for (const json& question : reply["questions"])
                    ids.push_back(question["question_id"].get<int>());
                if (reply["questions"].empty() || int(ids.size()) >= reply["total_questions"].get<int>())
                    break;
            }
            return ids;
        };
        const std::vector<int> bookmarked = listOfType(1), skipped = listOfType(2), wrongs = listOfType(3);
        const auto holds = [](const std::vector<int>& ids, int id) {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        };
        for (int number = 1; number <= plan.questions; ++number) {
            const Kept& k = kept[std::size_t(number)];
            const int id = devserver::bankQuestion(plan, number).id;
            const std::string what = plan.title + " question " + std::to_string(number);
            QVERIFY2(holds(bookmarked, id) == k.marked, what.c_str());
            QVERIFY2(holds(skipped, id) == (!k.right && !k.wrong), what.c_str());
            QVERIFY2(holds(wrongs, id) == k.wrong, what.c_str());
        }
        if (demo)
            QVERIFY(skipped.size() > std::size_t(plan.questions)); // the history's pool is still there
    }

    // The basic test the demo has begun asks the student to watch the
    // topic's last recorded class first ("accesses" of that class empty);
    // once a watch report has come in, the class counts as watched and the
    // test opens. Submitting it lets the advanced test start.
    void watchingTheLastClassOpensTheNextTest()
    {
        const Student student = kDemo;
        json details = topicDetails(student, 122);
        QCOMPARE(details["course_access"], json(true));
        QCOMPARE(details["bmocks"][1]["is_end"], json(0));
        const json last = details["data"].back();
        QCOMPARE(last["accesses"], json::array());
        QVERIFY(!details["data"][0]["accesses"].empty());

        // A report at second 0 is not watching yet; another topic's class is not this one.
        ask(student, "/videoAccess",
            {{"lecture_id", last["id"].dump()}, {"view_duration", "0"}, {"type", "lecture"}});
        ask(student, "/videoAccess", {{"lecture_id", "13102"}, {"view_duration", "60"}, {"type", "lecture"}});
        QCOMPARE(topicDetails(student, 122)["data"].back()["accesses"], json::array());
        // Nor does another student's watching count.
        const Student other = signUp();
        ask(other, "/videoAccess",
            {{"lecture_id", last["id"].dump()}, {"view_duration", "60"}, {"type", "lecture"}});
        QCOMPARE(topicDetails(student, 122)["data"].back()["accesses"], json::array());

        ask(student, "/videoAccess",
            {{"lecture_id", last["id"].dump()},
             {"video_duration", "3600"},
             {"view_duration", "95"},
             {"type", "lecture"}});
        details = topicDetails(student, 122);
        QCOMPARE(details["data"].back()["accesses"][0]["seconds"], json(95));

        // The advanced test waits for the last basic test to end.
        QCOMPARE(details["amocks"][0].value("is_end", json()), json());
        const int basic = details["bmocks"][1]["id"].get<int>();
        const int result = startTest(student, basic);
        QVERIFY(result > 0);
        QCOMPARE(topicDetails(student, 122)["bmocks"][1]["is_end"], json(0));
        ask(student, "/end-test-new", {{"result_id", std::to_string(result)}, {"time_left", "300"}});
        details = topicDetails(student, 122);
        QCOMPARE(details["bmocks"][1]["is_end"], json(1));
        QVERIFY(details["bmocks"][1]["percentile"].is_number());
        // Other topics keep their own tests.
        QCOMPARE(topicDetails(student, 123)["bmocks"][1]["is_end"], json(0));
        QVERIFY(startTest(student, details["amocks"][0]["id"].get<int>()) > 0);
    }

private:
    std::unique_ptr<FakeService> m_service;
    int m_signUps = 0;
    const std::string m_today = QDate::currentDate().toString(Qt::ISODate).toStdString();
};

QTEST_GUILESS_MAIN(StandInRoutesTest)
#include "tst_stand_in_routes.moc"
