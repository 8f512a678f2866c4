#include <QtTest>

#include "Model/RecordJson.h"
#include "Model/StartTestModel.h"
#include "Provider/ExamClock.h"

using json = nlohmann::ordered_json;
using namespace StartTestModel;

Q_DECLARE_METATYPE(json)

namespace {

json keys(const json& object)
{
    json names = json::array();
    for (const auto& [key, value] : object.items())
        names.push_back(key);
    return names;
}

json goodReply()
{
    json reply = json::parse(
        R"({ "success": true, "test": [{"id": 7, "mock_title": "Mock 7", "mock_duration": "120", "negative_marks": "1", "calculator": 1, "section_wise_timer": 0, "section_switching": 1}], "result": [{"id": 90, "time_left": 300}], "questions": [{"id": 1, "question_type": "mcq", "options": "A"}, {"id": 2, "question_type": "oneliner", "options": "[]"}], "answers": [{"id": 11, "time_taken": 4, "question_id": 1, "answer_id": 2, "attempted": 0, "bookmarked": 2}, {"id": 12, "time_taken": 0, "question_id": 2, "answer_id": null, "attempted": 0, "bookmarked": 1}] })");
    reply["questions"][0]["options"] = json::array({"<p>a</p>", "<p>b</p>"}).dump();
    return reply;
}

} // namespace

class EngineRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsWriteBackTheirKeysInOrder()
    {
        const json test = goodReply()["test"][0];
        QCOMPARE(Test::fromJson(test).toJson(), test);
        QCOMPARE(keys(Result::fromJson(json::object()).toJson()), json::parse(R"(["id","time_left"])"));
        QCOMPARE(
            keys(QuestionList::fromJson(json::object()).toJson()),
            json::parse(
                R"(["id","question_type","difficulty_level","question","paragraph","options","marks", "negative_marks"])"));
        QCOMPARE(keys(AnswerListModel::fromJson(json::object()).toJson()),
                 json::parse(R"(["id","time_taken","question_id","answer_id","attempted","bookmarked"])"));
    }

    void sectionListsStayUnsetWhenAbsent()
    {
        const auto bare = StartSectionListModel::fromJson(json::parse(R"({"section_id": 3, "questions": null})"));
        QVERIFY(!bare.questions.has_value());
        QVERIFY(!bare.answers.has_value());
        QCOMPARE(keys(bare.toJson()), json::parse(R"(["section_id","section_name","duration","time_left"])"));

        const json full = json::parse(
            R"({"section_id": 3, "section_name": "QA", "duration": "40", "time_left": 9, "questions": [{"id": 1}], "answers": []})");
        const auto section = StartSectionListModel::fromJson(full);
        QCOMPARE(section.questions->size(), 1);
        QVERIFY(section.answers->isEmpty());
        QCOMPARE(keys(section.toJson()),
                 json::parse(R"(["section_id","section_name","duration","time_left","questions","answers"])"));
    }

    // The answer is kept as received, and goes out in its text form.
    void answersKeepTheirKind_data()
    {
        QTest::addColumn<json>("answer");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("empty");
        QTest::newRow("number") << json(2) << "2" << false;
        QTest::newRow("text") << json("2") << "2" << false;
        QTest::newRow("typed") << json("14.5") << "14.5" << false;
        QTest::newRow("empty text") << json("") << "" << true;
        QTest::newRow("null") << json(nullptr) << "null" << true;
        QTest::newRow("zero text") << json("0") << "0" << true;
        QTest::newRow("Null text") << json("Null") << "Null" << true;
    }
    void answersKeepTheirKind()
    {
        QFETCH(json, answer);
        QFETCH(QString, sent);
        QFETCH(bool, empty);
        const auto row = AnswerListModel::fromJson(json{{"answer_id", answer}});
        QVERIFY(row.answerId.has_value());
        QCOMPARE(*row.answerId, answer);
        QCOMPARE(row.toJson()["answer_id"], answer);
        QCOMPARE(answerText(answer), sent);
        QCOMPARE(isEmptyAnswer(answer), empty);
    }

    void onlyOneMarksAQuestion()
    {
        QVERIFY(AnswerListModel::fromJson(json{{"bookmarked", 1}}).isMarked());
        QVERIFY(!AnswerListModel::fromJson(json{{"bookmarked", 2}}).isMarked());
        QVERIFY(!AnswerListModel::fromJson(json{{"bookmarked", nullptr}}).isMarked());
    }

    void optionsDecode_data()
    {
        QTest::addColumn<json>("options");
        QTest::addColumn<QStringList>("decoded");
        QTest::newRow("list") << json(R"(["<p>a</p>","<p>b</p>"])") << QStringList{"<p>a</p>", "<p>b</p>"};
        QTest::newRow("empty list") << json("[]") << QStringList{};
        QTest::newRow("not json") << json("<p>a</p>") << QStringList{};
        QTest::newRow("an object") << json(R"({"a":1})") << QStringList{};
        QTest::newRow("absent") << json(nullptr) << QStringList{};
    }
    void optionsDecode()
    {
        QFETCH(json, options);
        QFETCH(QStringList, decoded);
        QCOMPARE(QuestionList::fromJson(json{{"options", options}}).decodedOptions(), decoded);
    }

    void wrongKindsFailTheRecord_data()
    {
        QTest::addColumn<json>("map");
        QTest::addColumn<int>("record");
        QTest::newRow("test id as text") << json{{"id", "7"}} << 0;
        QTest::newRow("time left as real") << json{{"time_left", 3.5}} << 1;
        QTest::newRow("options as list") << json{{"options", json::array()}} << 2;
        QTest::newRow("attempted as bool") << json{{"attempted", true}} << 3;
        QTest::newRow("questions not a list") << json{{"questions", "x"}} << 4;
    }
    void wrongKindsFailTheRecord()
    {
        QFETCH(json, map);
        QFETCH(int, record);
        const auto read = [&] {
            switch (record) {
            case 0:
                Test::fromJson(map);
                break;
            case 1:
                Result::fromJson(map);
                break;
            case 2:
                QuestionList::fromJson(map);
                break;
            case 3:
                AnswerListModel::fromJson(map);
                break;
            default:
                StartSectionListModel::fromJson(map);
                break;
            }
        };
        QVERIFY_THROWS_EXCEPTION(RecordJson::RecordError, read());
    }

    void startReplyOpensOnItsFirstQuestion()
    {
        const StartSession session = readStartReply(goodReply(), 2);
        QCOMPARE(session.questions.size(), 2);
        QCOMPARE(session.answers.size(), 2);
        QCOMPARE(session.pendingAnswers, (QList<json>{json(2), json(nullptr)}));
        QCOMPARE(session.answers[0].attempted, 1);
        QCOMPARE(session.answers[1].attempted, 0);
        QCOMPARE(session.options, (QStringList{"<p>a</p>", "<p>b</p>"}));
        QCOMPARE(session.results[0].timeLeft, 300);
        QVERIFY(session.sections.isEmpty());
    }

    // What the session cannot run on is refused whole.
    void startRepliesTheSessionCannotRun_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<json>("replacement");
        QTest::addColumn<int>("typeCode");
        QTest::newRow("test not a list") << "/test" << json::object() << 2;
        QTest::newRow("no attempt") << "/result" << json::array() << 2;
        QTest::newRow("attempt without time") << "/result/0/time_left" << json(nullptr) << 2;
        QTest::newRow("no question") << "/questions" << json::array() << 2;
        QTest::newRow("rows shorter") << "/answers" << json::array({json::object()}) << 2;
        QTest::newRow("full mock without sections") << "/sections" << json(nullptr) << 5;
        QTest::newRow("question id as text") << "/questions/0/id" << json("1") << 2;
    }
    void startRepliesTheSessionCannotRun()
    {
        QFETCH(QString, pointer);
        QFETCH(json, replacement);
        QFETCH(int, typeCode);
        json reply = goodReply();
        reply[json::json_pointer(pointer.toStdString())] = replacement;
        QVERIFY_THROWS_EXCEPTION(RecordJson::RecordError, readStartReply(reply, typeCode));
    }

    void fullMockReadsItsFirstSection()
    {
        json reply = goodReply();
        reply.erase("questions");
        reply.erase("answers");
        reply["sections"] = json::array({
            {{"section_id", 11},
             {"time_left", 60},
             {"questions", goodReply()["questions"]},
             {"answers", goodReply()["answers"]}},
            {{"section_id", 12}, {"time_left", nullptr}},
        });
        const StartSession session = readStartReply(reply, 8);
        QCOMPARE(session.sections.size(), 2);
        QCOMPARE(session.questions.size(), 2);
        // The live rows are records of their own: the section's first row stays unviewed.
        QCOMPARE(session.answers[0].attempted, 1);
        QCOMPARE((*session.sections[0].answers)[0].attempted, 0);
        QVERIFY(!session.sections[1].questions.has_value());
    }

    void clockText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00:00";
        QTest::newRow("59") << 59 << "00:00:59";
        QTest::newRow("3725") << 3725 << "01:02:05";
        QTest::newRow("100 hours") << 360000 << "100:00:00";
    }
    void clockText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(ExamClock::formatClock(seconds), text);
    }
};

QTEST_GUILESS_MAIN(EngineRecordsTest)
#include "tst_engine_records.moc"
