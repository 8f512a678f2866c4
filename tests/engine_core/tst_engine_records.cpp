/*
 * Checks that start replies and their records are read, written back and refused as the session
 * needs. The early tests feed small JSON objects to the record readers and compare keys, kinds and
 * helper results; the next ones pass a whole reply, edited in one place, to readStartReply. The
 * largest table builds reply bodies as raw bytes, and its test writes each resulting session out
 * as lines of text, so that two readings can be compared or a refusal expected. Type code 2 takes
 * the top-level questions and answers, while 5 and 8 take them from the first section. A short
 * last test covers the clock text.
 */
#include <QtTest>

#include <algorithm>

#include "Model/RecordJson.h"
#include "Model/StartTestModel.h"
#include "OneReading.h"
#include "Provider/ExamClock.h"

using json = nlohmann::ordered_json;
using namespace StartTestModel;
using OneReading::Outcome;

// QTest::addColumn and QFETCH carry values by metatype, so json has to be declared as one before a
// data table can have a json column.
Q_DECLARE_METATYPE(json)

namespace {

// Gives an object's keys as a JSON list. ordered_json keeps keys in the order they were inserted,
// so comparing two such lists checks the order as well as the names. An object without keys gives
// an empty list.
json keys(const json& object)
{
    json names = json::array();
    for (const auto& [key, value] : object.items())
        names.push_back(key);
    return names;
}

// The valid reply that the readStartReply tests start from: one test, one result, and two
// questions with one answer row each. Each call builds a new value, so a caller may erase or
// replace parts of it without affecting another test. It has no "sections" key, so as it stands it
// suits type code 2 but not 5 or 8.
json goodReply()
{
    json reply = json::parse(
        R"({ "success": true, "test": [{"id": 7, "mock_title": "Mock 7", "mock_duration": "120", "negative_marks": "1", "calculator": 1, "section_wise_timer": 0, "section_switching": 1}], "result": [{"id": 90, "time_left": 300}], "questions": [{"id": 1, "question_type": "mcq", "options": "A"}, {"id": 2, "question_type": "oneliner", "options": "[]"}], "answers": [{"id": 11, "time_taken": 4, "question_id": 1, "answer_id": 2, "attempted": 0, "bookmarked": 2}, {"id": 12, "time_taken": 0, "question_id": 2, "answer_id": null, "attempted": 0, "bookmarked": 1}] })");
    // Options travel as a text that itself holds a JSON list. dump() writes that inner list, so
    // the field becomes the text ["<p>a</p>","<p>b</p>"] and replaces the placeholder "A", which
    // would decode to no options.
    reply["questions"][0]["options"] = json::array({"<p>a</p>", "<p>b</p>"}).dump();
    return reply;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending, which then runs once for each row; renaming one of a
// pair without the other separates them.
class EngineRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The Test record is compared whole after a round trip. The others are read from an empty
    // object, which shows two rules at once: absent keys do not fail a record, and toJson still
    // writes its keys in their fixed order.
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

    // A section's question and answer lists are optional, and unset differs from empty. An unset
    // list leaves its key out when the section is written, while an empty list is set and its key
    // is written.
    void sectionListsStayUnsetWhenAbsent()
    {
        // Both ways of having no list are covered: "questions" is present but null, and "answers"
        // is not there at all.
        const auto bare = StartSectionListModel::fromJson(json::parse(R"({"section_id": 3, "questions": null})"));
        QVERIFY(!bare.questions.has_value());
        QVERIFY(!bare.answers.has_value());
        QCOMPARE(keys(bare.toJson()), json::parse(R"(["section_id","section_name","duration","time_left"])"));

        // Here "answers" is an empty list, so it must come back as set and empty, and its key must
        // appear in the output next to "questions".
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
        // "sent" is the text that answerText must give and "empty" is what isEmptyAnswer must say.
        // Number 2 and text "2" share the sent form "2", so only the kept json tells them apart.
        // Null, "", "0" and "Null" all count as no answer, though each still has its own sent
        // form.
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
    // Equality of json values respects their kind: json(2) and json("2") differ. The comparisons
    // with the original therefore fail if reading or writing turns a number into a text or the
    // reverse.
    void answersKeepTheirKind()
    {
        QFETCH(json, answer);
        QFETCH(QString, sent);
        QFETCH(bool, empty);
        const auto row = AnswerListModel::fromJson(json{{"answer_id", answer}});
        // This holds for the null row too: a null under "answer_id" is a set value that holds
        // null, which is not the same as a row without the key.
        QVERIFY(row.answerId.has_value());
        QCOMPARE(*row.answerId, answer);
        QCOMPARE(row.toJson()["answer_id"], answer);
        QCOMPARE(answerText(answer), sent);
        QCOMPARE(isEmptyAnswer(answer), empty);
    }

    // "bookmarked" is a number rather than a flag: 1 means marked, while 2 and null do not, so a
    // test for non-zero would be wrong.
    void onlyOneMarksAQuestion()
    {
        QVERIFY(AnswerListModel::fromJson(json{{"bookmarked", 1}}).isMarked());
        QVERIFY(!AnswerListModel::fromJson(json{{"bookmarked", 2}}).isMarked());
        QVERIFY(!AnswerListModel::fromJson(json{{"bookmarked", nullptr}}).isMarked());
    }

    void optionsDecode_data()
    {
        // Only a text that parses to a JSON list yields options. Text that is not JSON, a text
        // holding an object, and null each decode to an empty list instead of failing the record.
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
        // "record" selects the reader in the switch of the test below, so a new row needs the
        // number of the reader meant for its map; a number without a case of its own goes to the
        // section reader.
        QTest::addColumn<json>("map");
        QTest::addColumn<int>("record");
        QTest::newRow("test id as text") << json{{"id", "7"}} << 0;
        QTest::newRow("time left as real") << json{{"time_left", 3.5}} << 1;
        // A real list is refused here because "options" has to be a text with the list written
        // inside it.
        QTest::newRow("options as list") << json{{"options", json::array()}} << 2;
        QTest::newRow("attempted as bool") << json{{"attempted", true}} << 3;
        QTest::newRow("questions not a list") << json{{"questions", "x"}} << 4;
    }
    void wrongKindsFailTheRecord()
    {
        QFETCH(json, map);
        QFETCH(int, record);
        // The record read is dropped, since only the exception matters. Wrapping the switch in a
        // lambda gives the macro below a single expression to run.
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

    // Opening the session marks the first question as viewed: the reply has "attempted" 0 in both
    // rows, and the session has 1 in the first and 0 in the second. The pending answers start as
    // the received ones, 2 and null, and the options are those of the first question, already
    // decoded.
    void startReplyOpensOnItsFirstQuestion()
    {
        const StartSession session = readStartReply(goodReply(), 2);
        QCOMPARE(session.questions.size(), 2);
        QCOMPARE(session.answers.size(), 2);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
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
        // Each row puts one value at one place in the good reply. The pointer is a JSON pointer,
        // so /result/0/time_left is the time of the first attempt.
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<json>("replacement");
        QTest::addColumn<int>("typeCode");
        QTest::newRow("test not a list") << "/test" << json::object() << 2;
        QTest::newRow("no attempt") << "/result" << json::array() << 2;
        QTest::newRow("attempt without time") << "/result/0/time_left" << json(nullptr) << 2;
        QTest::newRow("no question") << "/questions" << json::array() << 2;
        // One answer row stands against two questions; the two lists must be of equal length.
        QTest::newRow("rows shorter") << "/answers" << json::array({json::object()}) << 2;
        // The good reply has no sections, so this adds the key with null. Its top-level questions
        // and answers remain, and with code 5 they do not make up for the missing list.
        QTest::newRow("full mock without sections") << "/sections" << json(nullptr) << 5;
        QTest::newRow("question id as text") << "/questions/0/id" << json("1") << 2;
    }
    void startRepliesTheSessionCannotRun()
    {
        QFETCH(QString, pointer);
        QFETCH(json, replacement);
        QFETCH(int, typeCode);
        json reply = goodReply();
        // Indexing a non-const json by pointer creates a missing last key, which is what lets the
        // table name /sections.
        reply[json::json_pointer(pointer.toStdString())] = replacement;
        QVERIFY_THROWS_EXCEPTION(RecordJson::RecordError, readStartReply(reply, typeCode));
    }

    // The top-level lists are removed, so the session's questions and answers can only come from
    // the first section. The second section has a null time and no lists, which is allowed for a
    // section that is not the one opened.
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
        // Opening the first question sets "attempted" in the session's live rows only. If these
        // shared their records with the section, this would read 1.
        QCOMPARE((*session.sections[0].answers)[0].attempted, 0);
        QVERIFY(!session.sections[1].questions.has_value());
    }

    // A start reply, parsed and read, gives the session the lenient tree's
    // reading gave, or is refused where that reading refused it (a key given
    // twice counts as the tree has it, the last one).
    void startReplyReadAsTheTreeReadsIt_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<Outcome>("outcome");
        // The start of the body that the two builders below share. It has neither an opening nor a
        // closing brace, so that lists can be appended after it.
        const QByteArray head =
            R"("success":true,"test":[{"id":7,"mock_title":"Mock \u00e9 7","calculator":1,"section_wise_timer":null}],
            "result":[{"id":90,"time_left":300}])";
        // Escaped quotes stay out of raw literals (moc misreads them there).
        const QByteArray options = "\"[\\\"<p>a<\\/p>\\\",2]\"";
        // The rows mix what a reader has to cope with: a null paragraph, absent keys, a nested key
        // to pass over, an escaped slash and an escaped surrogate pair. The first row's options
        // decode to a list with a text and the number 2, the second's to an empty list.
        const QByteArray questions =
            R"([{"id":1,"question_type":"mcq","question":"<p>Why?<\/p>","paragraph":null,"options":)" + options +
            R"(,"marks":3,"negative_marks":-1,"extra":{"x":[1,{"y":2}]}},
                {"id":2,"question_type":"oneliner","difficulty_level":"hard \ud83d\ude00","options":"[]"}])";
        // The second row leaves out "time_taken" and "bookmarked", has a null answer and carries a
        // key that is passed over.
        const QByteArray answers =
            R"([{"id":11,"time_taken":4,"question_id":1,"answer_id":2,"attempted":0,"bookmarked":1},
                {"id":12,"question_id":2,"answer_id":null,"seen":[1,2]}])";
        // Builds a body with top-level lists. The extra bytes go in just before the closing brace,
        // so they must start with a comma; a key repeated there comes last and is the one that
        // counts.
        const auto plain = [&](const QByteArray& more = {}) {
            return "{" + head + R"(,"questions":)" + questions + R"(,"answers":)" + answers + more + "}";
        };
        // The same for a body with sections, whose text must be the whole value, brackets
        // included. Extra bytes again need their own leading comma.
        const auto mock = [&](const QByteArray& sections, const QByteArray& more = {}) {
            return "{" + head + R"(,"sections":)" + sections + more + "}";
        };
        const QByteArray first = R"({"section_id":11,"section_name":"Verbal","duration":"40","time_left":60,
            "questions":)" + questions +
                                 R"(,"answers":)" + answers + "}";
        // One answer of each kind: text, object, list, absent, negative integer, real and boolean.
        // That makes seven rows, and the seven questions below match them, because the opened
        // section needs as many answers as questions.
        const QByteArray kinds = "[{\"id\":11,\"answer_id\":\"typed \\\"text\\\"\"},"
                                 R"({"id":12,"answer_id":{"a":[1,2.5]}},
                {"id":13,"answer_id":[]},{"id":14},{"id":15,"answer_id":-3},{"id":16,"answer_id":1.5e1},
                {"id":17,"answer_id":true}])";
        const QByteArray sevenQuestions = R"([{"id":1},{"id":2},{"id":3},{"id":4},{"id":5},{"id":6},{"id":7}])";

        QTest::newRow("questions and answers") << plain() << 2 << Outcome::Read;
        // With code 2 the "sections" key is not read, so even an object there, which is no list,
        // does no harm.
        QTest::newRow("other lists passed over")
            << plain(R"(,"sections":{"a":1},"message":null,"n":[1e5,-0.25,{}])") << 2 << Outcome::Read;
        QTest::newRow("sections") << mock("[" + first +
                                          R"(,{"section_id":12,"questions":null},{"section_id":13}])")
                                  << 5 << Outcome::Read;
        // With code 8 it is the other way round: top-level "questions" may be a number and an
        // answer row may have a text as its id, since neither is read into a record.
        QTest::newRow("sections, top lists passed over")
            << mock("[" + first + "]", R"(,"questions":5,"answers":[{"id":"x"}])") << 8 << Outcome::Read;
        QTest::newRow("answers of every kind")
            << mock(R"([{"questions":)" + sevenQuestions + R"(,"answers":)" + kinds + "}]") << 5 << Outcome::Read;
        // Equal texts follow each other and are interrupted by an empty one, a null and rows
        // without the key. A text carried over from an earlier row by mistake would show in the
        // session written out.
        QTest::newRow("texts repeated from row to row")
            << mock(R"([{"questions":[{"id":1,"paragraph":"P","question_type":"mcq"},{"id":2,"paragraph":"P"},
                         {"id":3,"paragraph":"","question_type":"mcq"},{"id":4,"paragraph":"P"},
                         {"id":5,"paragraph":null},{"id":6,"paragraph":"Q","question_type":""}],
                         "answers":[{},{},{},{},{},{}],"duration":"40"},
                        {"duration":"40","section_name":""},{"duration":"41"}])")
            << 5 << Outcome::Read;
        QTest::newRow("a byte order mark") << "\xEF\xBB\xBF" + plain() << 2 << Outcome::NotJson;
        // The number is about 1.2e20 and 2^64 is about 1.8e19. It stands under a key that no
        // record uses, yet it still decides the outcome of the whole body.
        QTest::newRow("a number of 2^64 or more")
            << plain(R"(,"n":123456789012345678901)") << 2 << Outcome::NotJson;
        // Texts are taken eight plain bytes at a time: an escape, a byte of a
        // multi-byte character or the closing quote at every place in the
        // first sixteen, between plain runs. (Plain literals here: moc
        // misreads quotes in raw ones.)
        {
            const QByteArray marks[] = {"\\\"", "\\\\", "\\u00e9", "\\n", "\xC3\xA9", "\xF0\x9F\x98\x80", "\\/"};
            QByteArray many = "[";
            QByteArray rows = "[";
            int id = 0;
            for (const QByteArray& mark : marks) {
                // Seven marks at 17 places give 119 questions. Each question text has "at" plain
                // bytes before its mark and 15 after it, while the paragraph is "at" bytes long,
                // which moves its closing quote through places 0 to 16.
                for (int at = 0; at <= 16; ++at) {
                    const QByteArray comma = id++ ? "," : "";
                    many += comma + "{\"id\":" + QByteArray::number(id) + ",\"question\":\"" +
                            QByteArray(at, 'a') + mark + "bcdefghijklmnop\",\"paragraph\":\"" +
                            QByteArray(at, 'p') + "\"}";
                    // Each question gets an empty answer row, because the reply is refused when
                    // the two counts differ.
                    rows += comma + "{}";
                }
            }
            const QByteArray texts = "{" + head + ",\"questions\":" + many + "],\"answers\":" + rows + "]}";
            QTest::newRow("texts with escapes and characters at every place") << texts << 2 << Outcome::Read;
            // JSON allows no raw control character in a text. The replacement works on a copy and
            // puts the byte 1 where the escaped é follows a long enough run of plain bytes.
            QTest::newRow("a control character among plain bytes")
                << QByteArray(texts).replace("aaaaaaaaaaa\\u00e9", "aaaaaaaaaaa\x01") << 2 << Outcome::Refused;
        }

        // Texts are taken sixteen plain bytes at a time, and in the body's last
        // sixteen bytes eight, then one: a mark at every place of the first
        // two blocks of texts kept (a section's name) and of texts only
        // checked (those of a late section's questions and answers and of
        // keys passed over), and in the last bytes of the reply.
        {
            const QByteArray marks[] = {"\\\"", "\\\\",          "\\u00e9", "\\n", "\xC3\xA9", "\xF0\x9F\x98\x80",
                                        "\\/",  "\\ud83d\\ude00"};
            // The first section is the one the session opens, so it is kept tiny; the sections
            // appended after it are all late ones.
            QByteArray sections = "[{\"questions\":[{\"id\":0}],\"answers\":[{}]}";
            int id = 0;
            for (const QByteArray& mark : marks) {
                for (int at = 0; at <= 33; ++at) {
                    // The plain bytes always add up to 33, with the mark moving from before the
                    // first to after the last: at 16 there are 16 bytes before it and 17 after.
                    // Both the start and the end of a sixteen-byte block are thus crossed.
                    const QByteArray text = "\"" + QByteArray(at, 'a') + mark + QByteArray(33 - at, 'b') + "\"";
                    const QByteArray n = QByteArray::number(++id);
                    // The same text goes in as a name, a question, a passed-over value, an answer
                    // and a value nested in an answer. There are two answer rows to one question,
                    // which the first section could not have: the counts of a late section are not
                    // compared when the reply is read.
                    sections += ",{\"section_id\":" + n + ",\"section_name\":" + text +
                                ",\"questions\":[{\"id\":" + n + ",\"question\":" + text + ",\"x\":[" + text +
                                "]}],\"answers\":[{\"answer_id\":" + text + "},{\"answer_id\":{\"t\":" + text +
                                "}}]}";
                }
            }
            QTest::newRow("many sections, texts with escapes and characters at every place of two blocks")
                << mock(sections + "]") << 5 << Outcome::Read;
            for (int at = 0; at <= 20; ++at) {
                // The literal is split because a hex escape takes in as many hex digits as follow,
                // and "c" would be read as part of it.
                const QByteArray marked = QByteArray(at, 'a') + "\\\"\xC3\xA9"
                                                                "c\\u00e9d";
                QTest::newRow(
                    qPrintable(QStringLiteral("a text in the reply's last bytes, %1 plain bytes first").arg(at)))
                    << plain(",\"" + marked + "\":\"" + marked + "\"") << 2 << Outcome::Read;
            }
        }

        // A full mock of many sections: its sections are read in stretches
        // side by side, each row as the reader of the whole reads it. The
        // rows hold what could mislead a quick look for their ends: brackets
        // and escaped quotes in texts, a text ending in a backslash, lists
        // nested in passed-over keys, a "sections" key of their own.
        {
            // Four shapes in turn, by the remainder of the index. Row 0 gets the full shape with
            // questions and answers, which matters because the first section is the one opened;
            // the others have null lists, no lists, or one question with one answer.
            const auto section = [&](int at) {
                const QByteArray n = QByteArray::number(at);
                switch (at % 4) {
                case 0:
                    return "{\"section_id\":" + n +
                           ",\"section_name\":\"S \\\"]}[{\\\\\",\"questions\":" + questions +
                           ",\"answers\":" + answers + "}";
                case 1:
                    return "{\"section_id\":" + n +
                           ",\"sections\":[{\"questions\":[]}],\"x\":[[{}],\"]\"],\"questions\":null}";
                case 2:
                    return "{ \"duration\" : \"4\\\\\" , \"time_left\":" + n + " }";
                default:
                    return "{\"section_name\":\"" + n + "\",\"questions\":[{\"id\":" + n +
                           "}],\"answers\":[{\"answer_id\":{\"a\":[\"]\"]}}]}";
                }
            };
            // Writes "count" sections as a list, with row "odd" replaced by the given bytes; the
            // default -1 replaces none. The separator is a fixed run of space, comma, newline and
            // space, which a later row of the table searches for in order to widen it.
            const auto many = [&](int count, int odd = -1, const QByteArray& oddRow = {}) {
                QByteArray rows;
                for (int at = 0; at < count; ++at)
                    rows += QByteArray(at ? " ,\n " : "") + (at == odd ? oddRow : section(at));
                return "[ " + rows + " ]";
            };
            QTest::newRow("many sections")
                << mock(many(203), ",\"message\":{\"sections\":[1]},\"z\":[]") << 5 << Outcome::Read;
            QTest::newRow("many sections, sections key escaped")
                << mock(many(203)).replace("\"sections\":", "\"sec\\u0074ions\":") << 5 << Outcome::Read;
            QTest::newRow("many sections, a number of 2^64 or more in a late one")
                << mock(many(203, 170, "{\"n\":123456789012345678901,\"questions\":[]}")) << 5 << Outcome::NotJson;
            QTest::newRow("many sections, a question id as text in a late one")
                << mock(many(203, 170, "{\"questions\":[{\"id\":\"2\"}]}")) << 5 << Outcome::Refused;
            // The last value counts, so the section's duration is "2".
            QTest::newRow("many sections, a key twice in a late one")
                << mock(many(203, 170, "{\"duration\":\"1\",\"duration\":\"2\"}")) << 5 << Outcome::Read;
            QTest::newRow("many sections, a late one not a record")
                << mock(many(203, 170, "7")) << 5 << Outcome::Refused;
            // The row's brace and bracket are never closed, so the rows after it fall inside its
            // list and the reply ends too early.
            QTest::newRow("many sections, a late one cut")
                << mock(many(203, 170, "{\"questions\":[")) << 5 << Outcome::Refused;
            // The second key, spelled with an escape, is the same key and comes last. Its empty
            // list is therefore the one that counts, and a full mock with no sections is refused.
            QTest::newRow("many sections, given twice")
                << mock(many(203), ",\"sec\\u0074ions\":[]") << 5 << Outcome::Refused;
            // Here the sections come before "success", "test" and "result", so reading them cannot
            // depend on those having been met.
            QTest::newRow("many sections, the list first")
                << "{\"sections\":" + many(203) + "," + head + "}" << 5 << Outcome::Read;
            // Rows are handed on as the pass that finds them passes parts of
            // the list's bytes: a row holding most of them leaves the rows
            // after it a stretch each, and stretches that get no rows.
            const QByteArray longRow = "{\"section_name\":\"" + QByteArray(200000, 'w') +
                                       "\",\"questions\":[{\"id\":5}],\"answers\":[{\"id\":6}]}";
            QTest::newRow("many sections, a long one near the end")
                << mock(many(203, 200, longRow)) << 5 << Outcome::Read;
            QTest::newRow("many sections, a long one first") << mock(many(203, 0, longRow)) << 5 << Outcome::Read;
            // Row 201 directly follows the long row 200. Its id is given as 201 and then as 1, and
            // the 1 counts.
            QTest::newRow("many sections, a key twice in one after a long one")
                << mock(many(203, 200, longRow)
                            .replace("\"section_id\":201,", "\"section_id\":201,\"section_id\":1,"))
                << 5 << Outcome::Read;
            QTest::newRow("many sections, a byte after the reply")
                << mock(many(203)) + "x" << 5 << Outcome::Refused;
            // Read as it arrives, the bytes between two rows may come in
            // several waits, and a row in several.
            QTest::newRow("many sections, long runs of space between rows")
                << mock(many(203)).replace(" ,\n ", " ," + QByteArray(700, ' ') + "\n ") << 5 << Outcome::Read;
            // The lists of sections past the first are checked as they are
            // met and read only when their section is opened: what the
            // check lets through reads as the tree reads it, and what it
            // refuses, the tree refuses.
            QTest::newRow("many sections, late texts of every kind")
                << mock(many(203, 150,
                             "{\"section_name\":\"late \\u00e9\",\"questions\":[{\"id\":9,\"question\":"
                             "\"<p>\\\"q\\\" \xC3\xA9 \\ud83d\\ude00<\\/p>\",\"paragraph\":\"\",\"options\":"
                             "\"[\\\"a\\\"]\",\"question_type\":\"oneliner\",\"difficulty_level\":null},"
                             "{\"id\":10,\"paragraph\":\"\",\"question_type\":\"oneliner\"}],"
                             "\"answers\":[{\"answer_id\":\"t\\\"x\"},{\"answer_id\":[{\"a\":null}]}]}"))
                << 5 << Outcome::Read;
            QTest::newRow("many sections, a question text not a text in a late one")
                << mock(many(203, 170, "{\"questions\":[{\"id\":1,\"question\":5}],\"answers\":[{}]}")) << 5
                << Outcome::Refused;
            QTest::newRow("many sections, a paragraph a record in a late one")
                << mock(many(203, 170, "{\"questions\":[{\"paragraph\":{\"p\":\"x\"}}],\"answers\":[{}]}")) << 5
                << Outcome::Refused;
            QTest::newRow("many sections, an answer row not a record in a late one")
                << mock(many(203, 170, "{\"questions\":[{}],\"answers\":[7]}")) << 5 << Outcome::Refused;
            // The rows are cut into stretches where a row seems to start as
            // the first one does: here the questions in them start so too.
            {
                // The second question's text also holds a comma, a brace and an escaped "id", so
                // even the inside of a text resembles the start of a row.
                QByteArray rows;
                for (int at = 0; at < 203; ++at)
                    rows += QByteArray(at ? "," : "") + "{\"id\":" + QByteArray::number(at) +
                            ",\"questions\":[{\"id\":1},{\"id\":2,\"question\":\",{\\\"id\\\":\"}],"
                            "\"answers\":[{\"id\":3},{\"id\":4}],\"section_name\":\"S\"}";
                QTest::newRow("many sections, questions opening as the rows do")
                    << mock("[" + rows + "]") << 5 << Outcome::Read;
            }
            // What a late section's texts are only checked for, they are
            // refused for as when read: the tree refuses them too.
            const std::pair<const char*, QByteArray> badTexts[] = {
                {"a control character", "\"a\x01"
                                        "b\""},
                {"a byte that is not UTF-8", "\"a\xC3(b\""},
                {"a lone surrogate", "\"a\\ud800b\""},
                {"an unknown escape", "\"a\\qb\""},
                {"a text not closed", "\"abc"},
            };
            // Each bad text is tried in three places: as a question's text, inside a list given as
            // an answer, and nested under a key that no record uses. None of these belongs to the
            // opened section, yet each must still refuse the whole reply.
            for (const auto& [what, text] : badTexts) {
                QTest::newRow(qPrintable(QStringLiteral("many sections, %1 in a late question's text").arg(what)))
                    << mock(many(203, 170, "{\"questions\":[{\"question\":" + text + "}],\"answers\":[{}]}")) << 5
                    << Outcome::Refused;
                QTest::newRow(qPrintable(QStringLiteral("many sections, %1 in a late answer").arg(what)))
                    << mock(many(203, 170, "{\"questions\":[{}],\"answers\":[{\"answer_id\":[" + text + "]}]}"))
                    << 5 << Outcome::Refused;
                QTest::newRow(qPrintable(QStringLiteral("many sections, %1 in a late key passed over").arg(what)))
                    << mock(many(203, 170, "{\"x\":{\"y\":" + text + "},\"questions\":[]}")) << 5
                    << Outcome::Refused;
            }
            // The second, empty list replaces the first one, as with any key given twice.
            QTest::newRow("many sections, a late one's questions twice")
                << mock(many(203, 170, "{\"questions\":[{\"id\":1}],\"questions\":[]}")) << 5 << Outcome::Read;
        }

        QTest::newRow("success false") << QByteArray(R"({"success":false,"type":"1"})") << 2 << Outcome::Refused;
        QTest::newRow("success missing") << plain().replace(R"("success":true,)", "") << 2 << Outcome::Refused;
        // The text "true" is not the boolean, and the check in the test below compares with the
        // boolean.
        QTest::newRow("success as text")
            << plain().replace(R"("success":true)", R"("success":"true")") << 2 << Outcome::Refused;
        QTest::newRow("a key twice in a row")
            << plain().replace(R"("marks":3,)", R"("marks":3,"marks":4,)") << 2 << Outcome::Read;
        // The added "test" comes last, so the session gets the test with id 8 in place of 7.
        QTest::newRow("a list twice") << plain(R"(,"test":[{"id":8}])") << 2 << Outcome::Read;
        // "test" is still a list after this, but its one entry is a list instead of a record. The
        // former entries move under "x", which is passed over.
        QTest::newRow("test not a list")
            << plain().replace(R"("test":[)", R"("test":[[]],"x":[)") << 2 << Outcome::Refused;
        QTest::newRow("no attempt time")
            << plain().replace(R"("time_left":300)", R"("time_left":null)") << 2 << Outcome::Refused;
        // The quote before id keeps the replacement to the second question: "question_id" and
        // "answer_id" do not contain that sequence.
        QTest::newRow("question id as text")
            << plain().replace(R"("id":2,)", R"("id":"2",)") << 2 << Outcome::Refused;
        // 2147483648 is 2^31, one more than the largest 32-bit signed integer.
        QTest::newRow("id out of range")
            << plain().replace(R"("id":2,)", R"("id":2147483648,)") << 2 << Outcome::Refused;
        // A row is added in front, so three answer rows stand against two questions. Too many are
        // refused just as too few are.
        QTest::newRow("answer rows short")
            << plain().replace(R"("answers":[)", R"("answers":[{"id":10},)") << 2 << Outcome::Refused;
        QTest::newRow("full mock without sections") << plain() << 5 << Outcome::Refused;
        QTest::newRow("sections empty") << mock("[]") << 5 << Outcome::Refused;
        // Null questions are accepted in a later section, but the first one is opened at once and
        // must have them.
        QTest::newRow("first section without questions")
            << mock(R"([{"section_id":1,"questions":null}])") << 5 << Outcome::Refused;
        // A later section's lists may be null or absent, but a value of another kind is refused
        // even though that section is not opened.
        QTest::newRow("section questions not a list")
            << mock(R"([)" + first + R"(,{"questions":{}}])") << 5 << Outcome::Refused;
        QTest::newRow("a section not a record") << mock("[" + first + ",7]") << 5 << Outcome::Refused;
        QTest::newRow("cut short") << plain().chopped(1) << 2 << Outcome::Refused;
        QTest::newRow("reply a list") << QByteArray(R"([{"success":true}])") << 2 << Outcome::Refused;
    }
    void startReplyReadAsTheTreeReadsIt()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, typeCode);
        QFETCH(Outcome, outcome);
        // The session written out: every list, each answer's kind as kept.
        const auto written = [](const StartSession& session) {
            QStringList lines;
            // Takes any list whose records have toJson, and adds one line for each record in list
            // order.
            const auto add = [&lines](const auto& list) {
                for (const auto& record : list)
                    lines << QString::fromStdString(record.toJson().dump());
            };
            add(session.tests);
            add(session.results);
            add(session.sections);
            add(session.questions);
            add(session.answers);
            // The dumped rows alone would hide some differences: a signed and an unsigned 2 both
            // print as 2 but differ in type. The type number shows that, and -1, which is no json
            // type, stands for an answer that is not set.
            for (const AnswerListModel& answer : session.answers)
                lines << QString::number(answer.answerId ? int(answer.answerId->type()) : -1);
            for (const json& pending : session.pendingAnswers)
                lines << QString::fromStdString(pending.dump()) + QString::number(int(pending.type()));
            // The options are kept apart from the questions in the session, so they are written
            // out as well.
            lines << session.options << QString::number(session.sections.size());
            return lines;
        };
        // A reply whose "success" is not true starts no session.
        ONE_READING_CHECK(body, Api::ReplyContract(), outcome, [&](const Api::JsonView& reply) {
            // Only the boolean true passes; a missing key, false or a text throws. It throws the
            // same RecordError as the record readers, so such a reply counts as refused like any
            // other.
            if (!(reply["success"] == true))
                throw RecordJson::RecordError("not a success");
            return written(readStartReply(reply, typeCode));
        });
    }

    void clockText_data()
    {
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds. 360000 seconds are 100 hours: the
        // hours do not wrap into days, and they grow past two digits when needed.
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

// Provides a main without a GUI application, as nothing here opens a window. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and must be known by
// then.
QTEST_GUILESS_MAIN(EngineRecordsTest)
#include "tst_engine_records.moc"
