/*
 * Drives the overall analysis provider against a scripted service and reads back what it sent,
 * what it kept and whether it still counts as loading. A typical test scripts an endpoint with
 * reply, drop or hold, starts a load, waits on the returned future and then inspects the provider.
 * The script has to be in place before the load that should meet it. A held reply stays back until
 * its gate is opened, which lets a test choose the order in which two replies arrive. Slots ending
 * in _data list the rows for the slot of the same name, which runs once per row.
 */
#include "Api/ApiClient.h"
#include "Model/RecordJson.h"
#include "OverallFixture.h"

// What the overall analysis sends, what it keeps of bad or late replies, and
// that its spinner always ends.
class OverallProviderTest : public OverallFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    void init()
    {
        // Setup comes first, because settled() asks about the state it leaves. When a check in
        // init fails, Qt Test does not run the test function itself.
        setUpEach();
        QVERIFY(settled());
    }

    void abcWireFields_data()
    {
        // Each row streams its values in the order the columns are declared. A section or test of
        // 0 means no choice: the "whole set" row expects neither section_id nor exam_id.
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("test");
        QTest::addColumn<QStringList>("fields");
        const QString student = QStringLiteral("student_id=101");
        const QString category = QStringLiteral("category_id=1");
        const QString token = QStringLiteral("api_token=demo-token-101");
        QTest::newRow("whole set") << 0 << 0 << QStringList{student, category, token};
        QTest::newRow("section only") << 12 << 0 << QStringList{student, category, token, "section_id=12"};
        QTest::newRow("test only") << 0 << 1503 << QStringList{student, category, token, "exam_id=1503"};
        // With both choices given, exam_id is expected ahead of section_id. The comparison is
        // between ordered lists, so swapping the two on the wire fails this row.
        QTest::newRow("test and section")
            << 12 << 1503 << QStringList{student, category, token, "exam_id=1503", "section_id=12"};
    }
    void abcWireFields()
    {
        QFETCH(int, section);
        QFETCH(int, test);
        QFETCH(QStringList, fields);
        QVERIFY(waitFor(analysis().loadAbcAnalysis(section, test)));
        // Lists must match in length as well as content, so a section_id=0 among the fields of the
        // "whole set" row would fail.
        QCOMPARE(lastFields("/abc_analysis_new"), fields);
        QCOMPARE(analysis().sectionId(), section);
        QVERIFY(analysis().abcAnalysis().aTopics.has_value());
    }

    // A reply the records cannot take fails the whole load: nothing half
    // filled, and the spinner ends.
    void badRepliesEndTheLoad_data()
    {
        QTest::addColumn<QByteArray>("body"); // empty: the connection drops
        QTest::newRow("rows not a list")
            << QByteArray(R"({"status": "Success", "exam_wise_stats": {}, "sections": []})");
        // The first row's marks are a proper number and only the second's are text, so one good
        // row does not save the list.
        QTest::newRow("marks as text") << QByteArray(
            R"({"status": "Success", "exam_wise_stats": [{"marks": 40}, {"marks": "95"}], "sections": []})");
        QTest::newRow("sections missing") << QByteArray(R"({"status": "Success", "exam_wise_stats": [{}]})");
        QTest::newRow("section id as text")
            << QByteArray(R"({"status": "Success", "exam_wise_stats": [], "sections": [{"id": "11"}]})");
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>");
        // This refusal comes with HTTP 200 like the other bodies, so the failure has to be read
        // from the status in the body.
        QTest::newRow("refused") << QByteArray(R"({"status": "failed", "message": "Invalid token"})");
        QTest::newRow("dropped") << QByteArray();
    }
    void badRepliesEndTheLoad()
    {
        QFETCH(QByteArray, body);
        // A good load comes first and fills 12 exams. The empty lists checked below then prove
        // that the failed load cleared them, not that they were never filled.
        QVERIFY(waitFor(analysis().loadData(0, 0)));
        QCOMPARE(analysis().allExams().size(), 12);
        if (body.isEmpty())
            m_service->drop("/analysis_new");
        else
            m_service->reply("/analysis_new", 200, body.toStdString());
        // The future is kept and not awaited yet, so that loading() can be seen true before any
        // reply has been handled.
        QFuture<void> load = analysis().loadData(0, 0);
        QVERIFY(analysis().loading());
        QVERIFY(waitFor(load));
        QVERIFY(!analysis().loading());
        QVERIFY(analysis().examStats().isEmpty());
        QVERIFY(analysis().sections().isEmpty());
        QVERIFY(analysis().allExams().isEmpty());
        // A failed load posts no message through the messenger either.
        QVERIFY(m_messenger.messages.isEmpty());
    }

    void laterSectionLoadWins()
    {
        // The two replies differ in row count, 7 against 2, so the size of examStats tells whose
        // rows were kept.
        m_service->hold("/analysis_new", "first", 200, OverallBodies::rows(7));
        QFuture<void> first = analysis().loadData(11, 0);
        // The first request must have reached the service before the next reply is scripted.
        // Otherwise that reply could answer the first load instead of the second.
        QTRY_COMPARE(sent("/analysis_new").size(), std::size_t(1));
        m_service->reply("/analysis_new", 200, OverallBodies::rows(2));
        QFuture<void> second = analysis().loadData(12, 0);
        QVERIFY(waitFor(second));
        // The newer load ends the spinner by itself, although the older request is still held.
        QVERIFY(!analysis().loading());
        QCOMPARE(analysis().examStats().size(), 2);
        m_service->openGate("first");
        // An overtaken load still finishes its future, so code waiting on it is not left hanging.
        QVERIFY(waitFor(first));
        // The earlier reply arrived last and is dropped.
        QCOMPARE(analysis().examStats().size(), 2);
        QCOMPARE(analysis().sectionId(), 12);
        QVERIFY(!analysis().loading());
    }

    void laterAbcChoiceWins()
    {
        // Builds a successful reply whose a_topics is a list of one topic. The topic's name marks
        // which of the two replies was kept: "Geometry" is the earlier, "Averages" the later.
        const auto topics = [](const char* name) {
            return nlohmann::ordered_json{{"status", "Success"},
                                          {"a_topics", {{{"question__topic__topic_name", name}}}}}
                .dump();
        };
        m_service->hold("/abc_analysis_new", "first", 200, topics("Geometry"));
        QFuture<void> first = analysis().loadAbcAnalysis(11, 0);
        // The order matters here as it does for the section loads: the held reply has to be taken
        // by the first request.
        QTRY_COMPARE(sent("/abc_analysis_new").size(), std::size_t(1));
        m_service->reply("/abc_analysis_new", 200, topics("Averages"));
        QFuture<void> second = analysis().loadAbcAnalysis(12, 0);
        QVERIFY(waitFor(second));
        m_service->openGate("first");
        QVERIFY(waitFor(first));
        QCOMPARE(analysis().abcAnalysis().aTopics->first().questionTopicTopicName,
                 std::optional<QString>(QStringLiteral("Averages")));
    }

    // The chips already show the new choice; the old topics must not pass
    // for its result.
    void failedAbcLoadLeavesNoOldTopics_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << QByteArray(R"({"status": "failed"})");
        // The status is matched with its case. Here the topics list itself is well formed, so only
        // the lower-case "success" makes the load fail.
        QTest::newRow("success in lower case") << QByteArray(R"({"status": "success", "a_topics": []})");
        QTest::newRow("topics not a list") << QByteArray(R"({"status": "Success", "a_topics": "x"})");
        QTest::newRow("dropped") << QByteArray();
    }
    void failedAbcLoadLeavesNoOldTopics()
    {
        QFETCH(QByteArray, body);
        // Loads real topics first, so that there is something old for the failed load to leave
        // behind.
        QVERIFY(waitFor(analysis().loadAbcAnalysis(0, 0)));
        QVERIFY(analysis().abcAnalysis().aTopics && !analysis().abcAnalysis().aTopics->isEmpty());
        if (body.isEmpty())
            m_service->drop("/abc_analysis_new");
        else
            m_service->reply("/abc_analysis_new", 200, body.toStdString());
        // The spy starts after the good load and so counts only what the failing one emits.
        QSignalSpy changed(&analysis(), &ChangeNotifier::changed);
        QVERIFY(waitFor(analysis().loadAbcAnalysis(12, 0)));
        QVERIFY(!analysis().abcAnalysis().aTopics.has_value());
        // A list from another part of the reply is gone too: the whole analysis is emptied, not
        // just a_topics.
        QVERIFY(!analysis().abcAnalysis().fastAndRight.has_value());
        // One notification for the whole load is not enough; listeners must hear of at least two
        // changes.
        QVERIFY(changed.size() >= 2);
    }

    // Lists of thousands of topics, read off the UI thread from their bytes,
    // load as a small reply does: a list left out stays absent, the figures
    // are those sent, and a topic without its name or a status other than
    // "Success" fails the load with no topics shown.
    void largeAbcReplyLoadsAsASmallOne_data()
    {
        // The fault text is what the test function compares against, so a row's value and the
        // matching condition must be spelled alike. An empty fault leaves the reply whole.
        QTest::addColumn<QString>("fault");
        QTest::newRow("whole") << QString();
        QTest::newRow("a list left out") << QStringLiteral("a list left out");
        QTest::newRow("last topic without its name") << QStringLiteral("last topic without its name");
        QTest::newRow("status Failed") << QStringLiteral("status Failed");
    }
    void largeAbcReplyLoadsAsASmallOne()
    {
        QFETCH(QString, fault);
        const int count = 2000;
        nlohmann::ordered_json topics = nlohmann::ordered_json::array();
        // Figures follow from i, so the last topic can be checked by hand: for 2000, marks are
        // 2000, accuracy is 2000 / 8 = 250.0 and time_taken is the text "6000". Dividing by 8
        // gives values a double holds exactly.
        for (int i = 1; i <= count; ++i)
            topics.push_back({{"question__topic__topic_name", "Topic " + std::to_string(i)},
                              {"question__sub_section__sub_section_name", "Arithmetic"},
                              {"marks", i},
                              {"accuracy", i / 8.0},
                              {"time_taken", std::to_string(i * 3)}});
        nlohmann::ordered_json reply = {{"status", "Success"}};
        for (const char* list : {"a_topics", "b_topics", "c_topics", "fast_and_right", "slow_but_right",
                                 "fast_but_wrong", "slow_and_wrong"})
            reply[list] = topics;
        if (fault == "a list left out")
            reply.erase("b_topics");
        // The fault sits in the last topic of the last list, after six good lists, so a reader
        // that published lists as it went would be caught.
        if (fault == "last topic without its name")
            reply["slow_and_wrong"].back().erase("question__topic__topic_name");
        if (fault == "status Failed")
            reply["status"] = "Failed";
        const std::string body = reply.dump();
        // Guards the test's premise: a body at or below this size would not take the path meant
        // here, and the test would pass without proving anything.
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        m_service->reply("/abc_analysis_new", 200, body);
        QVERIFY(waitFor(analysis().loadAbcAnalysis(0, 0)));
        const ABCAnalysisModel& abc = analysis().abcAnalysis();
        if (fault == "last topic without its name" || fault == "status Failed") {
            // a_topics was well formed in both failing rows, so its absence shows that nothing is
            // kept from a reply that fails.
            QVERIFY(!abc.aTopics && !abc.slowAndWrong);
            return;
        }
        QCOMPARE(abc.aTopics->size(), count);
        // The failing rows have returned by now, so an empty fault means the whole reply and the
        // other row is the one without b_topics.
        QCOMPARE(abc.bTopics.has_value(), fault.isEmpty());
        const FastAndRight& last = abc.slowAndWrong->last();
        QCOMPARE(last.questionTopicTopicName, std::optional<QString>("Topic 2000"));
        QVERIFY(last.figures.at(TopicFigures::Marks) == nlohmann::ordered_json(count));
        QVERIFY(last.figures.at(TopicFigures::Accuracy) == nlohmann::ordered_json(250.0));
        // Compared as JSON values, so the type counts: a time sent as text has to stay text, and
        // the number 6000 would not be equal.
        QVERIFY(last.figures.at(TopicFigures::TimeTaken) == nlohmann::ordered_json("6000"));
        QVERIFY(!last.figures.at(TopicFigures::WeakThreshold));
        // Reading the same reply from its tree serves as the reference, which covers every list
        // without spelling out expected values.
        QCOMPARE(abc.toJson().dump(), ABCAnalysisModel::fromJson(reply).toJson().dump());
    }

    // Thousands of mocks and sections, read off the UI thread, load as the
    // lenient tree reads them:
    // the figures as sent, and a row the page cannot act on, wherever it
    // stands, fails the load with no rows shown.
    void largeRowsLoadAsTheTreeReadsThem_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("loads");
        QTest::newRow("whole") << QString() << true;
        QTest::newRow("a mock without its id in the middle") << QStringLiteral("mock id") << false;
        // This row sets the last id to null, whereas the one above removes the key; both count as
        // a missing id.
        QTest::newRow("a mock without its id last") << QStringLiteral("last mock id") << false;
        QTest::newRow("a section id as text in the middle") << QStringLiteral("section id") << false;
        QTest::newRow("marks as text before the middle") << QStringLiteral("marks") << false;
        QTest::newRow("status Failed") << QStringLiteral("status Failed") << false;
    }
    void largeRowsLoadAsTheTreeReadsThem()
    {
        QFETCH(QString, fault);
        QFETCH(bool, loads);
        using json = nlohmann::ordered_json;
        const int count = 3000;
        // Rows run from 0 to 2999, so 1500 is the first of the second half. The marks fault uses
        // edge - 1, row 1499, which puts faults on both sides of the middle.
        const std::size_t edge = 1500;
        json mocks = json::array();
        json sections = json::array();
        for (int i = 0; i < count; ++i) {
            // The values are varied on purpose: a non-ASCII letter in each title, long fractions
            // from i / 7.0, and a percentile that is an object in every third row. Row 3 gets
            // {"p": [3, null]}, row 4 gets 4 / 3.0.
            mocks.push_back({{"mock_test__id", 1500 + i},
                             {"mock_test__mock_title", "Full Mock \u00e9 " + std::to_string(i)},
                             {"marks", i % 200},
                             {"marks_per_minute", i / 7.0},
                             {"percentile", i % 3 ? json(i / 3.0) : json{{"p", {i, nullptr}}}}});
            sections.push_back({{"id", 11 + i}, {"section_name", "Quant"}, {"is_deleted", false}});
        }
        if (fault == "mock id")
            mocks[edge].erase("mock_test__id");
        if (fault == "last mock id")
            mocks.back()["mock_test__id"] = nullptr;
        if (fault == "section id")
            sections[edge]["id"] = "11";
        if (fault == "marks")
            mocks[edge - 1]["marks"] = "40";
        const json reply = {{"status", fault == "status Failed" ? "Failed" : "Success"},
                            {"exam_wise_stats", mocks},
                            {"sections", sections}};
        const std::string body = reply.dump();
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        m_service->reply("/analysis_new", 200, body);
        QVERIFY(waitFor(analysis().loadData(0, 0)));
        QCOMPARE(analysis().loadFailed(), !loads);
        if (!loads) {
            QVERIFY(analysis().examStats().isEmpty());
            QVERIFY(analysis().sections().isEmpty());
            return;
        }
        // Turns typed rows back into one JSON text, so that two lists of either record type can be
        // compared whole.
        const auto dump = [](const auto& rows) {
            json list = json::array();
            for (const auto& row : rows)
                list.push_back(row.toJson());
            return list.dump();
        };
        QCOMPARE(analysis().examStats().size(), count);
        // The expected side is read from the tree by RecordJson::elements, so the two ways of
        // reading must agree row by row.
        QCOMPARE(dump(analysis().examStats()),
                 dump(RecordJson::elements<AllAnalysisModelData::ExamWiseStats>(reply.at("exam_wise_stats"), "")));
        QCOMPARE(dump(analysis().sections()),
                 dump(RecordJson::elements<AllAnalysisModelData::Sections>(reply.at("sections"), "")));
        // With no section and no test chosen, the load fills allExams as well.
        QCOMPARE(analysis().allExams().size(), count);
    }

    // The A/B/C reply does not end an overall load still under way: the
    // page would show the gate before the rows arrive.
    void abcReplyLeavesOverallSpinner()
    {
        m_service->hold("/analysis_new", "rows", 200, OverallBodies::rows(6));
        QFuture<void> rows = analysis().loadData(0, 0);
        // This load runs to its end while the overall reply is still held, so loading() can stay
        // true only on account of the rows.
        QVERIFY(waitFor(analysis().loadAbcAnalysis(0, 0)));
        QVERIFY(analysis().loading());
        m_service->openGate("rows");
        QVERIFY(waitFor(rows));
        QVERIFY(!analysis().loading());
        QCOMPARE(analysis().examStats().size(), 6);
    }
};

// The class is declared in this .cpp file, so its moc file has to be included after it.
QTEST_MAIN(OverallProviderTest)
#include "tst_overall_provider.moc"
