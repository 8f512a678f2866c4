/*
 * Checks the record side of the question review without any window: how optional JSON fields turn
 * into display text, which border an option gets, how records survive decoding and encoding, and
 * which video addresses are kept. Table-driven tests take their rows from the slot of the same
 * name ending in _data, which Qt Test runs first, and fetch the columns by name. Input that cannot
 * be decoded is expected to throw RecordJson::RecordError, so those tests hold the presence or
 * absence of that exception against the row's "valid" flag. The slots share no state and can run
 * in any order.
 */
#include <QtTest>

#include "Model/ExamQuestionAnswerModel.h"
#include "Model/RecordJson.h"

using namespace ExamQuestionAnswerModel;
using Json = nlohmann::ordered_json;
using Sections = ExamAnalysisModel::Sections;

// Qt Test keeps column values by metatype, so the two types used in addColumn below that are not
// Qt's own are declared here, ahead of the class.
Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(ExamQuestionAnswerModel::OptionBorder)

class ReviewRecordsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeAndPercent_data()
    {
        QTest::addColumn<Json>("value");
        // Json() is itself a JSON null, so the value alone cannot tell a missing field from a null
        // one; this flag does.
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("percent");
        QTest::newRow("absent") << Json() << false << "0"
                                << "0%";
        QTest::newRow("null") << Json(nullptr) << true << "0"
                              << "0%";
        QTest::newRow("empty text") << Json("") << true << "0"
                                    << "0%";
        QTest::newRow("number 0") << Json(0) << true << "0"
                                  << "0.0%";
        // The kind of zero matters for the time: the number 0 gives the bare "0", the text "0"
        // goes through the clock format and gives "00:00". The percentage is "0.0%" for both.
        QTest::newRow("text 0") << Json("0") << true << "00:00"
                                << "0.0%";
        // 75.6 seconds are 1 minute and 15.6 seconds; the fraction is dropped, not rounded up,
        // hence "01:15".
        QTest::newRow("75.6") << Json(75.6) << true << "01:15"
                              << "75.6%";
        QTest::newRow("text 75.6") << Json("75.6") << true << "01:15"
                                   << "75.6%";
        QTest::newRow("45") << Json(45) << true << "00:45"
                            << "45.0%";
        // 3725 = 1 * 3600 + 2 * 60 + 5, so an hours part appears that shorter times do not have.
        // The same number as a percentage is not capped at 100.
        QTest::newRow("an hour and more") << Json(3725) << true << "01:02:05"
                                          << "3725.0%";
    }
    void timeAndPercent()
    {
        QFETCH(Json, value);
        QFETCH(bool, present);
        // An absent field is an empty optional; a present null is an optional that holds a JSON
        // null.
        const Any field = present ? Any(value) : std::nullopt;
        QFETCH(QString, time);
        QFETCH(QString, percent);
        QCOMPARE(timeText(field), time);
        QCOMPARE(percentText(field), percent);
    }

    // The border of option 2 of a question, by what is revealed and answered.
    void borderOrder_data()
    {
        QTest::addColumn<QString>("answer"); // "<none>" for an absent answer
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("revealed"); // "<none>" while hidden
        QTest::addColumn<OptionBorder>("border");
        QTest::newRow("revealed wins over a wrong answer") << "2" << 0 << "2" << OptionBorder::Revealed;
        QTest::newRow("revealed on an unanswered question") << "<none>" << 0 << "2" << OptionBorder::Revealed;
        QTest::newRow("revealed elsewhere, unanswered") << "<none>" << 0 << "3" << OptionBorder::Unanswered;
        // The four letters "null" count as no answer, just as the empty text and the absent field
        // do.
        QTest::newRow("answer null text") << "null" << 0 << "<none>" << OptionBorder::Unanswered;
        QTest::newRow("answer empty") << "" << 0 << "<none>" << OptionBorder::Unanswered;
        QTest::newRow("right answer") << "2" << 1 << "<none>" << OptionBorder::Right;
        QTest::newRow("wrong answer") << "2" << 0 << "<none>" << OptionBorder::Wrong;
        // The question was answered wrongly, but with option 4; option 2 was not chosen, so it
        // carries no verdict.
        QTest::newRow("another option chosen") << "4" << 0 << "<none>" << OptionBorder::Neutral;
        // Revealing option 3 does not change option 2, which is still judged by the answer given.
        QTest::newRow("revealed elsewhere, chosen here") << "2" << 0 << "3" << OptionBorder::Wrong;
    }
    void borderOrder()
    {
        QFETCH(QString, answer);
        QFETCH(int, right);
        QFETCH(QString, revealed);
        QuestionAnswers q;
        if (answer != QLatin1String("<none>"))
            q.answer = answer;
        q.right = right;
        const std::optional<QString> shown =
            revealed == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(revealed);
        QFETCH(OptionBorder, border);
        // The option asked about is fixed at 2, so the numbers in the rows are to be read against
        // 2.
        QCOMPARE(optionBorder(q, 2, shown), border);
    }

    void recordsRoundTripAndRefuseWrongKinds_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("valid");
        // The time is a text and the accuracy a number on purpose: each must come back in the form
        // it arrived in.
        QTest::newRow("question") << "q"
                                  << R"({"question__id":7,"display_order":1,"answer":"null","right":0,)"
                                     R"("student_time_taken":"75.6","overall_accuracy_percentage":45})"
                                  << true;
        // Kinds are not converted for the id: the text "7" is refused where the number 7 is
        // accepted.
        QTest::newRow("question with text id") << "q"
                                               << R"({"question__id":"7"})" << false;
        QTest::newRow("result") << "r"
                                << R"({"id":1,"is_deleted":false,"percentage":40,"right_answered":3})" << true;
        QTest::newRow("fractional percentage") << "r"
                                               << R"({"percentage":40.5})" << false;
        QTest::newRow("is_deleted not a boolean") << "r"
                                                  << R"({"is_deleted":0})" << false;
        QTest::newRow("section") << "s"
                                 << R"({"section_id":11,"section__section_name":"Quant"})" << true;
        QTest::newRow("section as a list") << "s"
                                           << R"([1])" << false;
    }
    void recordsRoundTripAndRefuseWrongKinds()
    {
        QFETCH(QString, record);
        QFETCH(QString, json);
        QFETCH(bool, valid);
        const Json input = Json::parse(json.toStdString());
        try {
            Json back;
            if (record == QLatin1String("q"))
                back = QuestionAnswers::fromJson(input).toJson();
            else if (record == QLatin1String("r"))
                back = Result::fromJson(input).toJson();
            else
                back = Sections::fromJson(input).toJson();
            // Reached only if decoding did not throw, so an invalid row that decodes all the same
            // fails here.
            QVERIFY(valid);
            // Only the keys of the input are compared; further keys written by toJson() are not
            // looked at. Comparing the dumped text also catches a changed kind, as 45 and "45"
            // dump differently.
            for (const auto& [key, value] : input.items())
                QCOMPARE(QString::fromStdString(back[key].dump()), QString::fromStdString(value.dump()));
        } catch (const RecordJson::RecordError&) {
            QVERIFY(!valid);
        }
    }

    // A section without a name has an empty label, never "null".
    void sectionLabelIsEmptyWhenAbsent()
    {
        QCOMPARE(sectionLabel(Sections::fromJson(Json::parse(R"({"section_id":3})"))), QString());
    }

    void optionsDecode_data()
    {
        QTest::addColumn<QString>("text"); // "<none>" when absent
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("valid");
        QTest::newRow("list of texts") << R"(["<p>A</p>","B"])" << QStringList{"<p>A</p>", "B"} << true;
        // An element that is a number is taken as its text, so 1 becomes "1" instead of failing
        // the whole list.
        QTest::newRow("number element") << R"([1,"B"])" << QStringList{"1", "B"} << true;
        // An empty list is valid and gives no options, whereas an absent field throws.
        QTest::newRow("empty list") << "[]" << QStringList{} << true;
        QTest::newRow("not json") << "A, B" << QStringList{} << false;
        QTest::newRow("an object") << R"({"a":1})" << QStringList{} << false;
        QTest::newRow("absent") << "<none>" << QStringList{} << false;
    }
    void optionsDecode()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const Text field = text == QLatin1String("<none>") ? std::nullopt : Text(text);
        QFETCH(QStringList, options);
        try {
            // For an invalid row decodeOptions() throws before the comparison, so the empty list
            // in such a row is never compared.
            QCOMPARE(decodeOptions(field), options);
            QVERIFY(valid);
        } catch (const RecordJson::RecordError&) {
            QVERIFY(!valid);
        }
    }

    void videoAddressOnlyOverHttp_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("kept");
        QTest::newRow("https") << "https://media.example/v/1.mp4" << true;
        QTest::newRow("http") << "http://127.0.0.1:9/media/a.mp4" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("bare path") << "/home/student/v.mp4" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("other scheme") << "ftp://media.example/v.mp4" << false;
    }
    void videoAddressOnlyOverHttp()
    {
        QFETCH(QString, address);
        QuestionAnswers q;
        q.explanationVideo = address;
        QFETCH(bool, kept);
        // Tests only whether an address is left, not its text: a refused scheme must yield an
        // empty address.
        QCOMPARE(!q.videoAddress().isEmpty(), kept);
    }
};

// Runs with a QCoreApplication only, so these tests need no display and must not create widgets.
QTEST_GUILESS_MAIN(ReviewRecordsTest)
#include "tst_review_records.moc"
