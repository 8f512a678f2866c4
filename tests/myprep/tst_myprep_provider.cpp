/*
 * Exercises the provider behind prep() and the record types it reads, from the request fields it
 * sends to the page, filter, bookmark and answer state it keeps. The tests that load put a reply
 * on m_service, start a load, wait for its future or for settled(), then look at the provider or
 * at the request the service received. The reply has to be in place before the load starts. Other
 * tests hand JSON straight to the parsers and send nothing. The large-reply tests build bodies
 * above a size limit and compare the result with a plain parse of the same JSON.
 */
#include "MyPrepFixture.h"

#include <climits>

#include "Api/ApiClient.h"
#include "Api/Requests.h"
#include "Model/RecordJson.h"
#include "OneReading.h"
#include "StartedRequests.h"

using json = nlohmann::ordered_json;
using Mark = MyPrepQuestions::OptionMark;

namespace {

// Stands for "no id" in int columns. It lies far outside the ids used here, so 0, -1 and -3 remain
// usable as real test values.
constexpr int kAbsent = INT_MIN;

// Only the marker becomes an empty optional. optionalId(0) holds 0, so "no filter" and "a filter
// of zero" reach the provider as different arguments.
std::optional<int> optionalId(int value)
{
    return value == kAbsent ? std::nullopt : std::optional<int>(value);
}

// Builds a reply with count questions whose ids run on from firstId: pageBody(100, 10, 70) gives
// ids 100 to 109 and a total of 70.
std::string pageBody(int firstId, int count, const json& total)
{
    json questions = json::array();
    // bookmarkToggle relies on both fixed values: mock_test_id 4 returns as test_id=4 in its
    // request, and is_saved 0 is the state the toggle flips to 1.
    for (int i = 0; i < count; ++i)
        questions.push_back({{"question_id", firstId + i},
                             {"question__question", "<p>Question " + std::to_string(firstId + i) + "</p>"},
                             {"mock_test_id", 4},
                             {"is_saved", 0}});
    json body = {{"questions", questions}};
    // A discarded value means "leave the key out". A null total is different: it would be written
    // to the body as null.
    if (!total.is_discarded())
        body["total_questions"] = total;
    return body.dump();
}

} // namespace

class MyPrepProviderTest final : public MyPrepFixture
{
    Q_OBJECT

    // Loads page with body as the reply and waits for the load to end.
    void loadWith(const std::string& body, int page = 1, int status = 200)
    {
        // The reply is set first because the load may send its request as soon as it is called.
        m_service->reply("/myprep_questions", status, body);
        // QVERIFY returns from this helper only. If the load does not end, the test is marked as
        // failed, yet the calling test carries on with its next line.
        QVERIFY(waitFor(prep().loadMyPrepQuestionsList(3, 0, 0, page)));
    }

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    // QtTest calls init before every test and again before every data row, so state set in one row
    // is prepared afresh for the next.
    void init() { setUpEach(); }

    // An id goes out only when it is present and above zero, and each filter is judged by itself:
    // absent, 0 and -3 all leave the field out, while an area alone is sent without a section.
    void questionRequestFields_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("area");
        QTest::addColumn<int>("page");
        // The fields expected after student_id, type and page, in the order they are sent.
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("bookmarked, no filter") << 1 << kAbsent << kAbsent << 1 << QStringList{};
        QTest::newRow("skipped, zero filters") << 2 << 0 << 0 << 4 << QStringList{};
        QTest::newRow("wrong, section") << 3 << 12 << 0 << 2 << QStringList{"section_id=12"};
        QTest::newRow("wrong, section and area")
            << 3 << 12 << 121 << 1 << QStringList{"section_id=12", "subsection_id=121"};
        QTest::newRow("skipped, area alone") << 2 << kAbsent << 131 << 1 << QStringList{"subsection_id=131"};
        QTest::newRow("bookmarked, negative ids") << 1 << -3 << -1 << 1 << QStringList{};
    }
    void questionRequestFields()
    {
        QFETCH(int, type);
        QFETCH(int, section);
        QFETCH(int, area);
        QFETCH(int, page);
        QFETCH(QStringList, extra);
        QVERIFY(waitFor(prep().loadMyPrepQuestionsList(type, optionalId(section), optionalId(area), page)));
        // The whole list is compared, so a field too many, a field missing or a change of order
        // each fail the row. For "wrong, section" it is student_id=101, type=3, page=2,
        // section_id=12.
        const QStringList expected = QStringList{"student_id=101", QStringLiteral("type=%1").arg(type),
                                                 QStringLiteral("page=%1").arg(page)} +
                                     extra;
        QCOMPARE(wire(m_service->lastRequestTo("/myprep_questions")), expected);
    }

    void areaRequestFieldsAndChoices()
    {
        // An area is chosen beforehand so that there is something to clear: loading the areas of
        // section 13 must leave no area selected.
        prep().selectArea(121);
        QVERIFY(waitFor(prep().loadSectionsAreaList(13)));
        QCOMPARE(wire(m_service->lastRequestTo("/section_areas")),
                 (QStringList{"section_id=13", "category_id=1"}));
        QVERIFY(!prep().selectedArea());
        QCOMPARE(prep().sectionAreas().size(), 3);
        QCOMPARE(prep().sectionAreas().first().subSectionName.value_or(QString()), QStringLiteral("Arithmetic"));
        QVERIFY(!prep().areasLoading());

        // No exam chosen: nothing goes out (its exam would be "null"), and
        // the areas are not left loading.
        Constant::examId.reset();
        // Forgets the request for section 13, so the emptiness check below speaks only of the load
        // that follows.
        m_service->clearRequests();
        // The future has to finish even though no request is sent; a caller waiting on it would
        // otherwise hang.
        QVERIFY(waitFor(prep().loadSectionsAreaList(11)));
        QVERIFY(m_service->requestsTo("/section_areas").empty());
        QVERIFY(!prep().areasLoading());
    }

    void pageCount_data()
    {
        QTest::addColumn<QString>("total"); // the JSON of "total_questions"; empty: no such key
        QTest::addColumn<int>("pages");     // -1: the reply is refused
        QTest::newRow("absent") << "" << 1;
        QTest::newRow("null") << "null" << 1;
        QTest::newRow("empty text") << "\"\"" << 1;
        // A total must be a whole number. Digits in a text are not converted and 12.5 is not
        // rounded; only an empty text passes, and it counts like an absent total.
        QTest::newRow("numeric text") << "\"25\"" << -1;
        QTest::newRow("real number") << "12.5" << -1;
        // Ten questions make a page, rounded up and with one page as the least: 10 gives 1, 11
        // gives 2, 25 gives 3, and 0 still gives 1.
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("9") << "9" << 1;
        QTest::newRow("10") << "10" << 1;
        QTest::newRow("11") << "11" << 2;
        QTest::newRow("25") << "25" << 3;
        QTest::newRow("200") << "200" << 20;
    }
    void pageCount()
    {
        QFETCH(QString, total);
        QFETCH(int, pages);
        json reply = {{"questions", json::array()}};
        // The column is parsed as JSON, which keeps two cases apart: a column holding two quote
        // marks becomes an empty text in the reply, while an empty column leaves the key out.
        if (!total.isEmpty())
            reply["total_questions"] = json::parse(total.toStdString());
        // The early return matters: the comparison below would call totalPagesOf again, and its
        // exception would then escape the test.
        if (pages < 0) {
            QVERIFY_THROWS_EXCEPTION(RecordJson::RecordError, MyPrepsProvider::totalPagesOf(reply));
            return;
        }
        QCOMPARE(MyPrepsProvider::totalPagesOf(reply), pages);
    }

    void pageLoadKeepsPageCountAndQuestions()
    {
        // 70 questions at ten a page make 7 pages; page 3 is the page asked for and is not part of
        // the reply.
        loadWith(pageBody(100, 10, 70), 3);
        QCOMPARE(prep().totalPages(), 7);
        QCOMPARE(prep().currentPage(), 3);
        QCOMPARE(prep().prepQuestions().questions->size(), 10);
        QCOMPARE(prep().questionAt(0)->questionId, std::optional<int>(100));
        // A reply without "questions" is no list at all: the load fails, and
        // no question of the page before stays.
        loadWith(R"({"total_questions": 0})");
        // A total of 0 is valid by itself, so it is the missing list that makes this load fail.
        QVERIFY(prep().questionsFailed());
        QVERIFY(!prep().prepQuestions().questions.has_value());
    }

    // A reply that cannot be read commits nothing: the spinner stops, the
    // page asked for shows empty and the page count stays, so the pager works.
    void failedPageLoadShowsEmptyPage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body"); // "drop": no reply at all
        QTest::newRow("numeric text total")
            << 200 << R"({"questions": [{"question_id": 1}], "total_questions": "25"})";
        QTest::newRow("question id as text")
            << 200 << R"({"questions": [{"question_id": "5"}], "total_questions": 25})";
        QTest::newRow("list instead of object") << 200 << R"([{"question_id": 5}])";
        QTest::newRow("not JSON") << 200 << "<html>busy</html>";
        // The status is not used in this row, because the body "drop" makes the test call drop
        // instead of reply.
        QTest::newRow("no reply") << 0 << "drop";
    }
    void failedPageLoadShowsEmptyPage()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        // Gives the failing load something to leave alone. Two of the bad replies carry a total of
        // 25, which would make 3 pages, so finding 7 at the end shows that nothing was taken from
        // them.
        loadWith(pageBody(100, 10, 70), 1);
        if (body == QLatin1String("drop"))
            m_service->drop("/myprep_questions");
        else
            m_service->reply("/myprep_questions", status, body.toStdString());
        // Attached after the first load has ended, so it counts only the signals of the failing
        // one.
        QSignalSpy notified(&prep(), &ChangeNotifier::changed);
        QVERIFY(waitFor(prep().loadMyPrepQuestionsList(3, 0, 0, 2)));
        QVERIFY(!prep().questionsLoading());
        QVERIFY(notified.count() >= 2);
        // The ten questions of page 1 must be gone: the provider already stands on page 2, and old
        // rows would appear under the wrong page number.
        QVERIFY(!prep().prepQuestions().questions.has_value());
        QCOMPARE(prep().currentPage(), 2);
        QCOMPARE(prep().totalPages(), 7);
    }

    void supersededReplyIsDropped()
    {
        // This reply waits behind the gate "first" until the test opens it, which lets the later
        // request finish before the earlier one.
        devserver::ScriptedReply slow;
        slow.body = pageBody(200, 10, 50);
        slow.gate = "first";
        devserver::ScriptedReply quick;
        quick.body = pageBody(300, 4, 34);
        // The two scripted replies are used up in order, so the first request to arrive gets the
        // slow one.
        m_service->scriptOnce("/myprep_questions", slow);
        m_service->scriptOnce("/myprep_questions", quick);
        const QFuture<void> first = prep().loadMyPrepQuestionsList(3, 0, 0, 2);
        // Waits until the first request has reached the service. Without this the second load
        // could arrive first and take the slow reply.
        QTRY_VERIFY(!m_service->requestsTo("/myprep_questions").empty());
        const QFuture<void> second = prep().loadMyPrepQuestionsList(3, 0, 0, 4);
        QVERIFY(waitFor(second));
        // The older reply is let through only after the newer page is in place. Its future must
        // still finish, although its content is thrown away.
        m_service->openGate("first");
        QVERIFY(waitFor(first));
        // Every value tells the two replies apart: the quick one gives page 4, 34 questions and so
        // 4 pages, and first id 300; the slow one would give page 2, 5 pages and first id 200.
        QCOMPARE(prep().currentPage(), 4);
        QCOMPARE(prep().totalPages(), 4);
        QCOMPARE(prep().questionAt(0)->questionId, std::optional<int>(300));
        QVERIFY(!prep().questionsLoading());
    }

    void openingAndFilteringAList()
    {
        // Both filters are set first so that opening a list can be seen to clear them, along with
        // the areas on offer.
        prep().selectSection(11);
        prep().selectArea(112);
        prep().openQuestionList(MyPrepsProvider::Skipped);
        // Opening a list also writes its type to this shared constant; Skipped is 2, the same
        // number the request carries as type=2.
        QCOMPARE(Constant::myPrepType, 2);
        QVERIFY(!prep().selectedSection());
        QVERIFY(!prep().selectedArea());
        QVERIFY(prep().sectionAreas().isEmpty());
        // The test holds no future for the load that openQuestionList starts, so it waits for
        // everything under way to settle.
        QVERIFY(settled());
        QCOMPARE(wire(m_service->lastRequestTo("/myprep_questions")),
                 (QStringList{"student_id=101", "type=2", "page=1"}));
        // The demo student's 456 skipped questions: 256 of her full mocks, 200 answered before.
        QCOMPARE(prep().totalPages(), 46);

        // One choice has two effects: the list is asked for again from page 1 with the section's
        // id, and the areas of that section are loaded.
        prep().chooseSection(12);
        QVERIFY(settled());
        QCOMPARE(wire(m_service->lastRequestTo("/myprep_questions")),
                 (QStringList{"student_id=101", "type=2", "page=1", "section_id=12"}));
        QCOMPARE(prep().sectionAreas().size(), 2);

        prep().chooseArea(122);
        QVERIFY(settled());
        QCOMPARE(wire(m_service->lastRequestTo("/myprep_questions")),
                 (QStringList{"student_id=101", "type=2", "page=1", "section_id=12", "subsection_id=122"}));
        // Turning the page must carry the filters along: page 2 is asked for with the area still
        // set to 122.
        QVERIFY(waitFor(prep().requestPage(2)));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/myprep_questions"), "page"), QStringLiteral("2"));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/myprep_questions"), "subsection_id"),
                 QStringLiteral("122"));

        // A choice without an id changes nothing and asks for nothing.
        StartedRequests started;
        // The counter is created after the loads above have ended, so its count covers only these
        // two calls. Both must leave the filters at 12 and 122.
        prep().chooseSection(std::nullopt);
        prep().chooseArea(std::nullopt);
        QCOMPARE(prep().selectedSection(), std::optional<int>(12));
        QCOMPARE(prep().selectedArea(), std::optional<int>(122));
        QCOMPARE(started.count(), 0);
    }

    void bookmarkToggle_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body"); // "drop": no reply
        QTest::addColumn<bool>("kept");
        QTest::newRow("saved") << 200 << R"({"success": true})" << true;
        // A 200 is not enough, since the body has to say success as well. The next row is the
        // reverse: a 500 fails the save even though its body claims success.
        QTest::newRow("refused") << 200 << R"({"success": false})" << false;
        QTest::newRow("server error") << 500 << R"({"success": true})" << false;
        QTest::newRow("no reply") << 0 << "drop" << false;
    }
    void bookmarkToggle()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, kept);
        // The ids are 700, 701 and 702, so index 1 is question 701, the id expected in the request
        // at the end.
        loadWith(pageBody(700, 3, 3));
        // The answer is held behind the gate "save", which leaves time to look at the flag while
        // the save is still open.
        if (body == QLatin1String("drop"))
            m_service->drop("/save_question");
        else
            m_service->hold("/save_question", "save", status, body.toStdString());
        const QFuture<bool> saved = prep().toggleBookmark(1);
        QCOMPARE(prep().questionAt(1)->isSaved, std::optional<int>(1)); // at once, before the service answers
        m_service->openGate("save");
        QVERIFY(waitFor(saved));
        QCOMPARE(saved.result(), kept);
        // A failed save takes the flag back from 1 to 0, so what is shown agrees again with what
        // the service holds.
        QCOMPARE(prep().questionAt(1)->isSaved, std::optional<int>(kept ? 1 : 0));
        // The message must appear exactly when the save failed: its absence after a success is
        // checked just as its presence after a failure is.
        QCOMPARE(m_messenger.messages.contains(QStringLiteral("Something Went to Be Wrong ")), !kept);
        const auto request = m_service->lastRequestTo("/save_question");
        // is_saved is the new value, 1, in the failing rows too, since the request goes out before
        // the outcome is known.
        QCOMPARE(wire(request), (QStringList{"student_id=101", "question_id=701", "test_id=4", "is_saved=1"}));
    }

    void revealedAnswerToggles()
    {
        // The two raw texts are joined by the compiler into one JSON reply. It has no total, which
        // counts as a single page.
        loadWith(R"({"questions": [{"question_id": 1, "question__question": "<p>Q</p>",)"
                 R"( "question__correct_answer": "3"}]})");
        // The first call shows the question's correct answer, and a second call on the same
        // question hides it again.
        prep().toggleAnswer(0);
        QCOMPARE(prep().revealedAnswer(), std::optional<QString>(QStringLiteral("3")));
        prep().toggleAnswer(0);
        QVERIFY(!prep().revealedAnswer());
        prep().toggleAnswer(0);
        // Called while an answer is showing, so the check proves that hideAnswer clears it by
        // itself and does not merely find it hidden.
        prep().hideAnswer();
        QVERIFY(!prep().revealedAnswer());
    }

    void optionColours_data()
    {
        QTest::addColumn<QString>("answer"); // JSON of "answer_id"; empty: no key
        QTest::addColumn<int>("isRight");
        QTest::addColumn<QString>("revealed"); // empty: hidden
        QTest::addColumn<QList<int>>("marks"); // options 1 to 4
        const auto R = int(Mark::Right), W = int(Mark::Wrong), U = int(Mark::Unanswered), P = int(Mark::Plain);
        // Only the option the student picked is coloured, Right or Wrong by is_right; the others
        // stay Plain. Answer "2" with is_right 1 marks option 2 alone.
        QTest::newRow("right answer") << "\"2\"" << 1 << "" << QList<int>{P, R, P, P};
        QTest::newRow("wrong answer") << "\"4\"" << 0 << "" << QList<int>{P, P, P, W};
        // Revealing adds to the marks: option 1 turns Right as the correct one, while the
        // student's option 4 stays Wrong.
        QTest::newRow("wrong answer revealed") << "\"4\"" << 0 << "1" << QList<int>{R, P, P, W};
        // An empty text, a missing key, a JSON null and the text "null" all mean that no answer
        // was given, and then every option is Unanswered instead of Plain.
        QTest::newRow("skipped, empty") << "\"\"" << 0 << "" << QList<int>{U, U, U, U};
        QTest::newRow("skipped, no key") << "" << 0 << "" << QList<int>{U, U, U, U};
        QTest::newRow("the text null") << "\"null\"" << 0 << "" << QList<int>{U, U, U, U};
        QTest::newRow("skipped revealed") << "null" << 0 << "3" << QList<int>{U, U, R, U};
        // An answer sent as the number 2 picks the same option as the text "2".
        QTest::newRow("number answer") << "2" << 0 << "" << QList<int>{P, W, P, P};
        // "C" matches no option number, so the marks are those of the hidden answer and nothing
        // fails.
        QTest::newRow("revealed not a number") << "\"4\"" << 0 << "C" << QList<int>{P, P, P, W};
    }
    void optionColours()
    {
        QFETCH(QString, answer);
        QFETCH(int, isRight);
        QFETCH(QString, revealed);
        QFETCH(QList<int>, marks);
        json row = {{"question_id", 1}, {"is_right", isRight}};
        if (!answer.isEmpty())
            row["answer_id"] = json::parse(answer.toStdString());
        const MyPrepQuestions question = MyPrepQuestions::fromJson(row);
        const std::optional<QString> shown = revealed.isEmpty() ? std::nullopt : std::optional<QString>(revealed);
        QList<int> got;
        // Options are numbered from 1, in step with the ids in answer_id and the revealed answer.
        for (int k = 1; k <= 4; ++k)
            got << int(question.optionMark(k, shown));
        QCOMPARE(got, marks);
    }

    // The options arrive as a text that itself holds JSON. Only a list yields fragments; other
    // content yields an empty list and no exception, and numbers in a list become their text.
    void optionsText_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("fragments");
        QTest::newRow("a list") << R"(["<p>12</p>", "<p>15</p>"])" << QStringList{"<p>12</p>", "<p>15</p>"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("not JSON") << "<p>12</p><p>15</p>" << QStringList{};
        QTest::newRow("an object") << R"({"a": "<p>12</p>"})" << QStringList{};
        QTest::newRow("numbers") << "[1, 2]" << QStringList{"1", "2"};
    }
    void optionsText()
    {
        QFETCH(QString, options);
        QFETCH(QStringList, fragments);
        MyPrepQuestions question;
        // The field is set directly, so these rows test the splitting alone and not the reading of
        // a question.
        question.questionOptions = options;
        QCOMPARE(question.optionFragments(), fragments);
    }

    // The insight groups, parsed, held to their contract and read, are those
    // the lenient tree's reading gave, a group left out or null absent (not
    // empty); what that reading refused is refused.
    void insightsReadAsTheTreeReadsThem_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<OneReading::Outcome>("outcome");
        using OneReading::Outcome;
        // Puts a "Success" status in front and the closing brace behind, so a row passes only the
        // remaining members, with no comma at either end.
        const auto reply = [](const char* rest) { return QByteArray(R"({"status":"Success",)") + rest + "}"; };
        // The figures come as a number, a text, an object and a null. A topic's figures are not
        // held to one type, so all of these must read.
        QTest::newRow("every group, figures as sent")
            << reply(
                   R"("fast_and_right":[{"question__topic__topic_name":"Ratios \u00e9","question__sub_section_id":4,
                     "marks":2.5,"time_taken":"12","accuracy":{"a":[1,null]},"extra":[{}]}],"slow_but_right":[],
                     "fast_but_wrong":[{"question__topic__topic_name":"Averages","weak_threshold":null}],
                     "slow_and_wrong":[{"question__topic__topic_name":"Mixtures"},{"question__topic__topic_name":"Sets"}])")
            << Outcome::Read;
        QTest::newRow("groups left out") << reply(R"("fast_and_right":[])") << Outcome::Read;
        QTest::newRow("a group null")
            << reply(R"("slow_and_wrong":null,"fast_and_right":[{"question__topic__topic_name":"Ratios"}])")
            << Outcome::Read;
        QTest::newRow("no group at all") << QByteArray(R"({"status":"Success"})") << Outcome::Read;
        QTest::newRow("other keys passed over")
            << reply(R"("message":{"a":[1]},"fast_but_wrong":[],"note":null)") << Outcome::Read;
        // The contract asks only that a status is there and not blank. "Failed" therefore reads
        // here; it is the provider that treats it as a failed load, as largeInsightsLoad checks.
        QTest::newRow("status not Success")
            << QByteArray(R"({"status":"Failed","fast_and_right":[]})") << Outcome::Read;
        QTest::newRow("status missing") << QByteArray(R"({"fast_and_right":[]})") << Outcome::Refused;
        QTest::newRow("status blank") << QByteArray(R"({"status":" ","fast_and_right":[]})") << Outcome::Refused;
        QTest::newRow("status twice") << QByteArray(R"({"status":"Failed","status":"Success"})") << Outcome::Read;
        // One topic without a name refuses the whole reply, even though topic "A" and the other
        // group are sound.
        QTest::newRow("a topic without its name")
            << reply(R"("fast_and_right":[],"slow_and_wrong":[{"question__topic__topic_name":"A"},{"marks":1}])")
            << Outcome::Refused;
        QTest::newRow("a topic with a blank name")
            << reply(R"("fast_but_wrong":[{"question__topic__topic_name":""}])") << Outcome::Refused;
        QTest::newRow("a group a record") << reply(R"("slow_but_right":{})") << Outcome::Refused;
        QTest::newRow("a group a text") << reply(R"("slow_but_right":"none")") << Outcome::Refused;
        QTest::newRow("a row not a record") << reply(R"("fast_and_right":[1])") << Outcome::Refused;
        // A repeated group is not an error. What counts is that the reading agrees with the tree's
        // on which of the two lists stands.
        QTest::newRow("a group twice")
            << reply(R"("fast_and_right":[],"fast_and_right":[{"question__topic__topic_name":"A"}])")
            << Outcome::Read;
        QTest::newRow("an id as text")
            << reply(R"("fast_and_right":[{"question__topic__topic_name":"A","question__sub_section_id":"4"}])")
            << Outcome::Refused;
        QTest::newRow("reply a list") << QByteArray(R"([{"status":"Success"}])") << Outcome::Refused;
        QTest::newRow("not JSON") << QByteArray(R"({"status":"Success","fast_and_right":[)") << Outcome::Refused;
        // Each group is read with the other groups' lists made empty: however
        // the groups stand and are written, the reading is the whole's.
        QTest::newRow("groups first, status last, space around them")
            << QByteArray(
                   "{ \"slow_and_wrong\" :\t[ {\"question__topic__topic_name\":\"B\"} ] ,\r\n"
                   " \"fast_and_right\":[\n{\"question__topic__topic_name\":\"A\"}],\"status\":\"Success\" }")
            << Outcome::Read;
        // Brackets and a quoted group name inside a topic's name must not be taken for structure.
        // The second name ends in an escaped backslash, so the quote after it does close the text;
        // a scan that took that quote as escaped would run past the end of the group.
        QTest::newRow("group names and brackets in texts")
            << reply("\"fast_and_right\":[{\"question__topic__topic_name\":\"] \\\"slow_but_right\\\":[{\"}],"
                     "\"slow_but_right\":[{\"question__topic__topic_name\":\"[{\\\\\"}]")
            << Outcome::Read;
        // The comma after the last member makes the second group invalid JSON. The sound group
        // beside it must not save the reply.
        QTest::newRow("a group not JSON beside groups that are")
            << reply(R"("fast_and_right":[{"question__topic__topic_name":"A"}],
                     "slow_but_right":[{"question__topic__topic_name":"B",}])")
            << Outcome::Refused;
        QTest::newRow("a group named once plainly and once with escapes")
            << reply("\"fast_and_right\":[],\"fast_and_\\u0072ight\":[{\"question__topic__topic_name\":\"A\"}]")
            << Outcome::Read;
        // The list inside "note" would be refused as a group, because its row is a bare number.
        // The reply reads only if groups are looked for at the top level alone.
        QTest::newRow("a group inside another value")
            << reply(R"("note":{"fast_and_right":[1]},"fast_and_right":[{"question__topic__topic_name":"A"}])")
            << Outcome::Read;

        // A long group, with what stands at a row in its middle given by the
        // variant.
        const int count = 3000;
        // Counted from 0, row 1500 has as many as 1500 rows before it and 1499 after it, so the
        // variant is far from both ends of the list.
        const int edge = 1500;
        // Returns the rows joined by commas but without the surrounding brackets, which each
        // caller adds.
        const auto group = [count, edge](const std::string& variant) {
            std::string rows;
            for (int i = 0; i < count; ++i) {
                // The separator goes before every row but the first, so the list never ends in a
                // comma, which JSON does not allow.
                rows += i ? ", " : "";
                rows += i == edge ? variant
                                  : json{{"question__topic__topic_name", "Topic " + std::to_string(i)},
                                         {"question__sub_section_id", 4},
                                         {"accuracy", {{"a", {1}}}},
                                         {"marks", 2.5}}
                                        .dump();
            }
            return rows;
        };
        QTest::newRow("a long group, figures as sent in the middle")
            << reply(("\"slow_and_wrong\":[" +
                      group(R"({"question__topic__topic_name":"Ratios \u00e9","accuracy":[{"b":null}],"x":{}})") +
                      R"(],"fast_and_right":[])")
                         .c_str())
            << Outcome::Read;
        // The same fault as in the short rows, now with 1500 good topics ahead of it: a late bad
        // row must still refuse the reply.
        QTest::newRow("a long group, a topic without its name in the middle")
            << reply(("\"slow_and_wrong\":[" + group(R"({"marks":1})") + "]").c_str()) << Outcome::Refused;
        QTest::newRow("a long group, an id as text in the middle")
            << reply(("\"fast_but_wrong\":[" +
                      group(R"({"question__topic__topic_name":"A","question__sub_section_id":"4"})") + "]")
                         .c_str())
            << Outcome::Refused;
    }
    void insightsReadAsTheTreeReadsThem()
    {
        QFETCH(QByteArray, body);
        QFETCH(OneReading::Outcome, outcome);
        // The request's own contract is looked up, so the rows are held to the rules that are
        // declared for /my_prep. The path must be a known one, as the result is dereferenced at
        // once.
        const Api::ReplyContract& contract = Api::contractFor(*Api::findRequest(QStringLiteral("/my_prep")), {});
        // The reading is turned into texts, the groups written back as JSON and the status, so a
        // difference in any written field shows up and not only a difference in outcome.
        ONE_READING_CHECK(body, contract, outcome, [](const Api::JsonView& reply) {
            return QStringList{QString::fromStdString(MyPrepModel::fromJson(reply).toJson().dump()),
                               QString::fromStdString(reply["status"].dump())};
        });
    }

    // Groups of thousands of topics, read off the UI thread, load as a small reply does: a group left out stays
    // absent, a topic without its name fails the load with no groups shown, and a status other than "Success"
    // keeps the groups on hand.
    void largeInsightsLoad_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("whole") << QString();
        QTest::newRow("a group left out") << QStringLiteral("a group left out");
        QTest::newRow("last topic without its name") << QStringLiteral("last topic without its name");
        QTest::newRow("status Failed") << QStringLiteral("status Failed");
    }
    void largeInsightsLoad()
    {
        QFETCH(QString, fault);
        const int count = 3000;
        json topics = json::array();
        // Counting from 1 makes the marks equal the number in the name: the last topic is "Topic
        // 3000" with marks 3000, which the checks at the end use.
        for (int i = 1; i <= count; ++i)
            topics.push_back({{"question__topic__topic_name", "Topic " + std::to_string(i)}, {"marks", i}});
        json reply = {{"status", "Success"},
                      {"fast_and_right", topics},
                      {"slow_but_right", topics},
                      {"fast_but_wrong", topics},
                      {"slow_and_wrong", topics}};
        if (fault == "a group left out")
            reply.erase("slow_but_right");
        if (fault == "last topic without its name")
            reply["fast_but_wrong"].back().erase("question__topic__topic_name");
        if (fault == "status Failed")
            reply["status"] = "Failed";
        const std::string body = reply.dump();
        // Guards the test itself: a body at or below this size would not be a large reply, and the
        // rows would pass without testing one.
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        prep().resetStudentData(); // no groups of an earlier row on hand
        m_service->reply("/my_prep", 200, body);
        QVERIFY(waitFor(prep().loadMyPreps()));
        const MyPrepModel& groups = prep().myPrep();
        // A status of "Failed" counts as a failed load as well, though its groups are well formed.
        QCOMPARE(prep().myPrepFailed(), fault == "last topic without its name" || fault == "status Failed");
        if (prep().myPrepFailed()) {
            // Only fast_but_wrong holds the bad topic in that row, yet the sound groups are not
            // shown either: the groups are taken together or not at all.
            QVERIFY(!groups.fastAndRight && !groups.slowAndWrong);
            return;
        }
        QCOMPARE(groups.fastAndRight->size(), count);
        QCOMPARE(groups.slowAndWrong->last().questionTopicTopicName, std::optional<QString>("Topic 3000"));
        QVERIFY(groups.slowAndWrong->last().figures.at(TopicFigures::Marks) == json(count));
        // Of the two rows that get this far, only "whole" sends this group; in the other it must
        // be absent, not an empty list.
        QCOMPARE(groups.slowButRight.has_value(), fault.isEmpty());
    }

    // A page of thousands of questions, read from its bytes off the UI
    // thread, is what the tree reads: the same questions (texts that repeat
    // on many rows and texts that do not), the same page count, and a reply
    // the tree refuses fails the load with no questions.
    void largeQuestionPageLoadsAsTheTreeReadsIt_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("whole") << QString();
        // The one fault here that still loads: without a total the page count falls back to 1.
        QTest::newRow("total left out") << QStringLiteral("total left out");
        QTest::newRow("total as text") << QStringLiteral("total as text");
        QTest::newRow("last question without its text") << QStringLiteral("last question without its text");
        QTest::newRow("a question not a record") << QStringLiteral("a question not a record");
    }
    void largeQuestionPageLoadsAsTheTreeReadsIt()
    {
        QFETCH(QString, fault);
        const int count = 3000;
        json questions = json::array();
        // The section number is i / 3 % 100, so three rows in a row share a name: rows 0 to 2 have
        // "Section 0", rows 297 to 299 "Section 99", and row 300 starts again at 0.
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            // Section names in runs and, past the first hundred rows, each
            // of a hundred names again; answers of every kind.
            const std::string section = "Section " + std::to_string((i / 3) % 100) + " \u00e9";
            // A text, a null, a number, an empty text and a list take turns by i % 5. The list is
            // no usual answer, but the page must load with it and write it back as the tree does.
            const json answers[] = {"2", nullptr, 3, "", json::array({1})};
            questions.push_back({{"question_id", 100 + i},
                                 {"question__section__section_name", section},
                                 {"question__question", "<p>Question " + n + "</p>"},
                                 {"question__paragraph", i % 2 ? json(nullptr) : json("")},
                                 {"question__options", R"(["<p>1</p>","<p>2</p>"])"},
                                 {"question__correct_answer", std::to_string(1 + i % 4)},
                                 {"answer_id", answers[i % 5]},
                                 {"is_right", i % 2}});
        }
        json reply = {{"total_questions", 25000}, {"questions", questions}};
        if (fault == "total left out")
            reply.erase("total_questions");
        if (fault == "total as text")
            reply["total_questions"] = "25000";
        if (fault == "last question without its text")
            reply["questions"].back().erase("question__question");
        if (fault == "a question not a record")
            reply["questions"].back() = 7;
        const std::string body = reply.dump();
        // Makes sure the body is large enough to be read aside; a smaller one would leave this
        // path untested.
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        // A small good page comes first and sets 7 pages, so a refused reply can be seen to leave
        // that number as it was.
        loadWith(pageBody(1, 10, 70), 1);
        loadWith(body, 2);
        const bool refused = !fault.isEmpty() && fault != "total left out";
        QCOMPARE(prep().questionsFailed(), refused);
        // The page moves to 2 whether or not the reply is refused, as in
        // failedPageLoadShowsEmptyPage.
        QCOMPARE(prep().currentPage(), 2);
        if (refused) {
            QVERIFY(!prep().prepQuestions().questions.has_value());
            QCOMPARE(prep().totalPages(), 7);
            return;
        }
        // 25000 questions at ten a page are 2500 pages, and a missing total counts as one page.
        QCOMPARE(prep().totalPages(), fault == "total left out" ? 1 : 2500);
        // The expected side is parsed from the JSON object built above, not from the bytes.
        // Comparing the dumps covers each written field of all 3000 questions and their order.
        QCOMPARE(prep().prepQuestions().toJson().dump(), MyPrepQuestionsModel::fromJson(reply).toJson().dump());
    }

    // The section filter's choices and the counselling sessions of thousands,
    // read from their bytes off the UI thread, are what the tree reads, and
    // a row without what the page acts on fails the load with no rows.
    void largeSectionsAndSessionsLoadAsTheTreeReadsThem_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("whole") << QString();
        QTest::newRow("last row without its key") << QStringLiteral("last row without its key");
        QTest::newRow("a row not a record") << QStringLiteral("a row not a record");
    }
    void largeSectionsAndSessionsLoadAsTheTreeReadsThem()
    {
        QFETCH(QString, fault);
        const int count = 3000;
        json sections = json::array();
        json sessions = json::array();
        for (int i = 1; i <= count; ++i) {
            const std::string n = std::to_string(i);
            sections.push_back({{"id", i}, {"section_name", "Section " + n + " \u00e9"}, {"extra", {1, 2}}});
            sessions.push_back({{"counselling_id", 700 + i},
                                {"meeting_id", "812 " + n},
                                {"password", nullptr},
                                {"join_url", "https://meet.vantrel.example/c/" + n},
                                {"counseling_date", "2026-03-05"},
                                {"counseling_time", "17:00"},
                                {"group", {{"id", 3}, {"title", "Group " + n}, {"min_marks", 40}}}});
        }
        // The two kinds lose their key in different ways: the section has no name at all, while
        // the session keeps a join_url that is only a space. Both must count as missing.
        if (fault == "last row without its key") {
            sections.back().erase("section_name");
            sessions.back()["join_url"] = " ";
        }
        if (fault == "a row not a record") {
            sections.back() = 5;
            sessions.back() = "session";
        }
        const std::string sectionsBody = sections.dump();
        // The sections travel as a bare list, whereas the sessions sit under a "sessions" key.
        const std::string sessionsBody = json{{"sessions", sessions}}.dump();
        // Only the shorter body needs the check: each session row holds more text than a section
        // row, so the other body is longer still.
        QVERIFY(qsizetype(sectionsBody.size()) > Api::ApiClient::kParseAsideBytes);
        m_service->reply("/exam_sections", 200, sectionsBody);
        m_service->reply("/counsellings", 200, sessionsBody);
        QVERIFY(waitFor(prep().loadExamSectionsList()));
        QVERIFY(waitFor(lectures().loadCounselingSessionData()));
        QCOMPARE(prep().sectionsFailed(), !fault.isEmpty());
        QCOMPARE(lectures().counsellingFailed(), !fault.isEmpty());
        if (!fault.isEmpty()) {
            // The 2999 good rows before the bad one are dropped too, so neither list is ever shown
            // in part.
            QVERIFY(prep().examSections().isEmpty() && lectures().counsellingSessions().isEmpty());
            return;
        }
        // Takes any row type that has toJson, which lets the same text form serve sections and
        // sessions.
        const auto written = [](const auto& rows) {
            json list = json::array();
            for (const auto& row : rows)
                list.push_back(row.toJson());
            return list.dump();
        };
        // The right-hand side reads the same bytes through a parsed tree, so the two sides differ
        // only in how the rows were read.
        QCOMPARE(written(prep().examSections()),
                 written(RecordJson::elements<ExamSectionsList>(json::parse(sectionsBody), "sections")));
        QCOMPARE(written(lectures().counsellingSessions()),
                 written(RecordJson::elements<CounselingSessionModel>(json::parse(sessionsBody).at("sessions"),
                                                                      "sessions")));
    }

    void recordsReadStrictlyAndWriteBack()
    {
        // One group is present, one is null and two are left out; the last three must all read as
        // absent.
        const json reply = {{"status", "Success"},
                            {"fast_and_right", json::array({{{"question__topic__topic_name", "Ratios"}}})},
                            {"slow_but_right", nullptr}};
        const MyPrepModel model = MyPrepModel::fromJson(reply);
        QCOMPARE(model.fastAndRight->first().questionTopicTopicName.value_or(QString()), QStringLiteral("Ratios"));
        QVERIFY(!model.slowButRight && !model.slowAndWrong && !model.fastButWrong);
        // Writing back gives only the group that is present: no null for the others and no status.
        // The topic is written through its own toJson, so this check does not depend on how a
        // topic is laid out.
        QCOMPARE(
            model.toJson().dump(),
            json({{"fast_and_right", json::array({MyPrepModel::fromJson(reply).fastAndRight->first().toJson()})}})
                .dump());

        const json area = {
            {"id", 121}, {"sub_section_name", "Data Interpretation"}, {"moderate", {1, 2}}, {"weak", nullptr}};
        const SectionAreaModel read = SectionAreaModel::fromJson(area);
        // The figure was sent as a list and must come back as that list, not as a number or a
        // text.
        QVERIFY(read.toJson()["moderate"] == area["moderate"]);
        QVERIFY_THROWS_EXCEPTION(RecordJson::RecordError, SectionAreaModel::fromJson(json{{"weak", 40}}));

        const json question = {{"question_id", 5}, {"answer_id", 2}, {"question__options", "[\"a\"]"}};
        // The answer was sent as the number 2 and is written back as a number, although optionMark
        // also accepts it as a text.
        QVERIFY(MyPrepQuestions::fromJson(question).toJson()["answer_id"] == json(2));
        QVERIFY_THROWS_EXCEPTION(RecordJson::RecordError, MyPrepQuestions::fromJson(json{{"is_saved", "1"}}));
    }
};

// Runs the tests with an event loop but without a GUI; the futures and signals waited for above
// need that loop. The moc include below is required because the Q_OBJECT class is declared in a
// source file.
QTEST_GUILESS_MAIN(MyPrepProviderTest)
#include "tst_myprep_provider.moc"
