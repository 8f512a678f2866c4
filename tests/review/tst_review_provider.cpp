/*
 * Drives ExamQuestionAnswerProveder against a fake service and checks how it loads a review, steps
 * through questions, lists sections and saves bookmarks. A test usually scripts a reply on
 * m_service, calls the provider, waits for the returned future, then compares the provider's state
 * and the last request the service received. Where the state before the reply matters, the reply
 * is held behind a named gate and released later. Tests with no scripted reply rely on the
 * service's own data.
 */
#include "ReviewFixture.h"

using Outcome = ExamQuestionAnswerProveder::LoadOutcome;
using Json = nlohmann::ordered_json;

// QtTest runs the private slots as tests, and a slot named like another plus "_data" supplies that
// test's rows, so the two must be renamed together.
class ReviewProviderTest final : public ReviewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    // Runs before every test and every data row, so changes such as a different
    // Constant::testTypeCode do not reach the next one: setUpEach puts it back to 5.
    void init() { setUpEach(); }

    void loadSendsSectionOnlyForFullMocks_data()
    {
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<qint64>("section"); // -1: no section id at all
        QTest::addColumn<QString>("sent");   // "<absent>" when no "section_id" goes out
        // Section 0 stands for the whole test: even a full mock then sends no section_id.
        QTest::newRow("full mock, whole test") << 5 << qint64(0) << "<absent>";
        QTest::newRow("full mock, a section") << 5 << qint64(12) << "12";
        QTest::newRow("advance mock, a section") << 8 << qint64(13) << "13";
        QTest::newRow("full mock, no section id") << 5 << qint64(-1) << "<absent>";
        QTest::newRow("sectional test ignores the section") << 2 << qint64(7) << "<absent>";
        QTest::newRow("concept test") << 6 << qint64(0) << "<absent>";
    }
    void loadSendsSectionOnlyForFullMocks()
    {
        QFETCH(int, typeCode);
        QFETCH(qint64, section);
        QFETCH(QString, sent);
        Constant::testTypeCode = typeCode;
        m_service->reply("/exam_question_answer_new", 200, ReviewReplies::fiveQuestions());
        // The row's -1 becomes an empty optional while 0 is passed on as a value, so both ways of
        // asking for the whole test are covered.
        QVERIFY(waitFor(review().loadData(1501, section < 0 ? std::nullopt : std::optional<qint64>(section))));
        const auto request = m_service->lastRequestTo("/exam_question_answer_new");
        // Lists compare in order, so section_id has to come last, after the four fields every load
        // sends.
        QStringList expected{"student_id", "exam_id", "device_id", "api_token"};
        if (sent != QLatin1String("<absent>"))
            expected << "section_id";
        QCOMPARE(fieldNames(request), expected);
        QCOMPARE(fieldValue(request, "student_id"), QStringLiteral("101"));
        QCOMPARE(fieldValue(request, "exam_id"), QStringLiteral("1501"));
        QCOMPARE(fieldValue(request, "section_id"), sent);
        // The provider keeps a section only when it sends one: the sectional test passes 7, yet
        // sectionId() stays empty.
        QCOMPARE(review().sectionId().has_value(), sent != QLatin1String("<absent>"));
        QCOMPARE(review().examId(), qint64(1501));
        QCOMPARE(review().loadOutcome(), Outcome::Loaded);
        // The options reach the provider as a JSON array inside a string. Four entries show that
        // the first question's string was parsed during the load.
        QCOMPARE(review().options().size(), 4);
        QCOMPARE(review().results().size(), 1);
    }

    void loadResetsAtOnceBeforeTheReply()
    {
        // Load first, then move to index 3 and reveal the answer, so that the second load has
        // something to clear in each checked field.
        loadFive();
        review().showQuestion(3);
        review().toggleAnswer();
        m_service->hold("/exam_question_answer_new", "load", 200, ReviewReplies::fiveQuestions());
        // The gate is still closed, so the checks up to openGate see only what loadData did before
        // returning: old questions and results gone, index 0, answer hidden, loading set.
        const QFuture<void> load = review().loadData(1501, 0);
        QCOMPARE(review().currentIndex(), 0);
        QVERIFY(!review().revealedAnswer());
        QVERIFY(review().questionAnswers().isEmpty());
        QVERIFY(review().results().isEmpty());
        QVERIFY(review().isLoading());
        m_service->openGate("load");
        QVERIFY(waitFor(load));
        QVERIFY(!review().isLoading());
        QCOMPARE(review().questionAnswers().size(), 5);
    }

    // A load that ends without questions never leaves the page loading.
    void failingLoadsEndTheSpinner_data()
    {
        QTest::addColumn<int>("status"); // 0: the connection drops
        QTest::addColumn<QString>("body");
        QTest::addColumn<Outcome>("outcome");
        const Json ok = Json::parse(ReviewReplies::fiveQuestions());
        // Copies the good reply and replaces one key, so a row fails for that one reason and the
        // shared reply stays intact for the next row.
        auto with = [&ok](const char* key, const Json& value) {
            Json changed = ok;
            changed[key] = value;
            return QString::fromStdString(changed.dump());
        };
        Json badFirstOptions = ok;
        // This is valid JSON as a string, but its text is not a JSON array. Only the first
        // question is spoilt, and still the whole load must end as Failed.
        badFirstOptions["question_answers"][0]["question__options"] = "A, B";
        Json fractional = ok;
        // The fixture's percentage is the whole number 40. A fraction here fails the load even
        // though the questions are fine.
        fractional["result"][0]["percentage"] = 40.5;
        struct Case
        {
            const char* name;
            int status;
            QString body;
            Outcome outcome;
        };
        // Failed and Empty differ in the reply's shape: two empty lists under "Success" give
        // Empty, while an empty question list with no "result" key gives Failed. The status is
        // matched with its case, so "success" fails.
        const QList<Case> cases{
            {"status lower case", 200, with("status", "success"), Outcome::Failed},
            {"status failed", 200, R"({"status":"failed","message":"Invalid token"})", Outcome::Failed},
            {"not json", 200, "<html>busy</html>", Outcome::Failed},
            {"server error page", 502, "Bad gateway", Outcome::Failed},
            {"questions missing", 200, R"({"status":"Success","result":[]})", Outcome::Failed},
            {"questions null", 200, with("question_answers", nullptr), Outcome::Failed},
            {"result not a list", 200, with("result", Json::object()), Outcome::Failed},
            {"result missing", 200, R"({"status":"Success","question_answers":[]})", Outcome::Failed},
            {"fractional percentage", 200, QString::fromStdString(fractional.dump()), Outcome::Failed},
            {"first options unreadable", 200, QString::fromStdString(badFirstOptions.dump()), Outcome::Failed},
            {"dropped connection", 0, QString(), Outcome::Failed},
            {"success without questions", 200, R"({"status":"Success","question_answers":[],"result":[]})",
             Outcome::Empty},
        };
        // Each reply also as one large enough to be read on a worker from its
        // bytes: a value the page does not read makes it so.
        const QString padding = QStringLiteral(R"({"padding":"%1",)").arg(QString(70000, QLatin1Char('x')));
        // The padding ends in a comma and mid(1) drops the body's own opening brace, so {"a":1}
        // turns into {"padding":"xxx...","a":1}. Bodies that do not start with a brace, such as
        // the HTML page, get the plain row only.
        for (const Case& row : cases) {
            QTest::newRow(row.name) << row.status << row.body << row.outcome;
            if (row.body.startsWith(QLatin1Char('{')))
                QTest::addRow("%s, large", row.name) << row.status << padding + row.body.mid(1) << row.outcome;
        }
    }
    void failingLoadsEndTheSpinner()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(Outcome, outcome);
        if (status == 0)
            m_service->drop("/exam_question_answer_new");
        else
            m_service->reply("/exam_question_answer_new", status, body.toStdString());
        // The spy is created just before the load, so it counts only the signals of this load. At
        // least one is needed for a listener to learn that loading has ended.
        QSignalSpy changed(&review(), &ChangeNotifier::changed);
        QVERIFY(waitFor(review().loadData(1501, 0)));
        QVERIFY(!review().isLoading());
        QCOMPARE(review().loadOutcome(), outcome);
        QVERIFY(review().questionAnswers().isEmpty());
        // Without questions there is no current one, so callers must be ready for a null pointer.
        QVERIFY(review().currentQuestion() == nullptr);
        QVERIFY(!changed.isEmpty());
    }

    // A review of thousands of questions, read on a worker straight from its
    // bytes, holds exactly the records the tree's reading gives.
    void largeReviewReadsAsTheTree()
    {
        using namespace ExamQuestionAnswerModel;
        Json reply = Json::parse(ReviewReplies::fiveQuestions());
        Json& questions = reply["question_answers"];
        for (int i = 0; i < 2000; ++i) {
            // Takes a copy, since push_back may move the array's elements. i % 5 keeps picking
            // from the five original questions while the array grows to 2005.
            Json row = questions[i % 5];
            row["question__id"] = 600 + i;
            // Each third row has null and the others a fraction, such as 1 / 7.0 for i = 1, so
            // both the missing value and the full precision must survive the worker's reading.
            row["student_time_taken"] = i % 3 ? Json(i / 7.0) : Json(nullptr);
            row["question__topic__topic_name"] = i % 2 ? Json("Ratios \u00e9") : Json(nullptr);
            // A nested value under a key the model does not read: the reader has to skip it whole
            // and carry on with the next row.
            row["unread"] = Json::array({i, {{"k", "v"}}});
            questions.push_back(row);
        }
        const std::string body = reply.dump();
        // Guards the test itself: with a body at or below this size it would no longer exercise
        // the reading on a worker.
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        m_service->reply("/exam_question_answer_new", 200, body);
        QVERIFY(waitFor(review().loadData(1501, 0)));
        QCOMPARE(review().loadOutcome(), Outcome::Loaded);
        // Both sides are turned back into JSON text, so one list comparison covers the order, the
        // count and every field that toJson writes.
        QStringList fromTree, loaded;
        for (const Json& row : questions)
            fromTree << QString::fromStdString(QuestionAnswers::fromJson(row).toJson().dump());
        for (const QuestionAnswers& row : review().questionAnswers())
            loaded << QString::fromStdString(row.toJson().dump());
        QCOMPARE(loaded, fromTree);
        QCOMPARE(review().results().size(), 1);
        QCOMPARE(QString::fromStdString(review().results().front().toJson().dump()),
                 QString::fromStdString(Result::fromJson(reply["result"][0]).toJson().dump()));
    }

    // The ends behave differently: "Next" wraps from index 4 to 0, while "Previous" stops at 0.
    // The answer is hidden only when the step really moves.
    void stepsWrapAndHideTheAnswer()
    {
        loadFive();
        // At the first question "Previous" keeps the question and the revealed answer.
        review().toggleAnswer();
        QCOMPARE(review().revealedAnswer().value_or(QString()), QStringLiteral("3"));
        review().previousQuestion();
        QCOMPARE(review().currentIndex(), 0);
        QVERIFY(review().revealedAnswer());
        // Answer revealed on the fifth, then "Previous": the fourth, hidden.
        review().showQuestion(4);
        // Jumping with showQuestion hides the answer too, so it has to be revealed again before
        // the next step is tried.
        QVERIFY(!review().revealedAnswer());
        review().toggleAnswer();
        review().previousQuestion();
        QCOMPARE(review().currentIndex(), 3);
        QVERIFY(!review().revealedAnswer());
        // From the last question "Next" shows the first and hides the answer.
        review().showQuestion(4);
        review().toggleAnswer();
        review().nextQuestion();
        QCOMPARE(review().currentIndex(), 0);
        QVERIFY(!review().revealedAnswer());
        QCOMPARE(review().options().first(), QStringLiteral("<p>one</p>"));
        // "Hide Answer" hides it again.
        review().toggleAnswer();
        review().toggleAnswer();
        QVERIFY(!review().revealedAnswer());
    }

    void sectionChoiceResetsAndSendsTheSection()
    {
        loadFive();
        review().showQuestion(3);
        review().toggleAnswer();
        // Forgets the request made by loadFive, so the one read below can only come from
        // chooseSection.
        m_service->clearRequests();
        // Takes only the section and reuses the exam id of the earlier load, so a review must have
        // been loaded first.
        review().chooseSection(12);
        QCOMPARE(review().currentIndex(), 0);
        QVERIFY(!review().revealedAnswer());
        QCOMPARE(review().sectionId().value_or(0), qint64(12));
        QVERIFY(review().isLoading());
        // No future is at hand here, so the test runs the event loop until the loading flag drops.
        QTRY_VERIFY(!review().isLoading());
        const auto request = m_service->lastRequestTo("/exam_question_answer_new");
        QCOMPARE(fieldValue(request, "exam_id"), QStringLiteral("1501"));
        QCOMPARE(fieldValue(request, "section_id"), QStringLiteral("12"));
        QCOMPARE(review().currentIndex(), 0);
        QCOMPARE(review().loadOutcome(), Outcome::Loaded);
    }

    // The stand-in service's review of the demo's ended full mock.
    void standInServiceServesTheEndedMock()
    {
        QVERIFY(waitFor(review().loadData(1501, 12)));
        QCOMPARE(review().loadOutcome(), Outcome::Loaded);
        // The loop below would pass on an empty list, so the list is checked first.
        QVERIFY(!review().questionAnswers().isEmpty());
        for (const auto& q : review().questionAnswers())
            QCOMPARE(q.sectionName.value_or(QString()),
                     QStringLiteral("Data Interpretation and Logical Reasoning"));
        QVERIFY(waitFor(review().loadData(1501, 0)));
        // Each flag records that a kind of question occurs at least once in the whole test, so
        // that the demo data covers every one of them.
        bool passage = false, oneliner = false, video = false, unanswered = false, wrong = false;
        for (const auto& q : review().questionAnswers()) {
            passage |= q.hasParagraph();
            oneliner |= q.isOneliner();
            video |= !q.videoAddress().isEmpty();
            unanswered |= !q.isAnswered();
            // An unanswered question is not a wrong one, hence both conditions.
            wrong |= q.isAnswered() && !q.isRight();
        }
        QVERIFY(passage && oneliner && video && unanswered && wrong);
    }

    void sectionListLoad_data()
    {
        QTest::addColumn<QString>("script"); // empty: the stand-in service's rows
        QTest::addColumn<QStringList>("names");
        QTest::newRow("three sections")
            << QString()
            << QStringList{"Verbal Ability and Reading Comprehension", "Data Interpretation and Logical Reasoning",
                           "Quantitative Ability"};
        // A refusal and a dropped connection both end in an empty list, with the future still
        // finishing.
        QTest::newRow("not a success") << R"({"status":"failed"})" << QStringList{};
        QTest::newRow("no reply") << "drop" << QStringList{};
        // A missing name is an empty label, never "null".
        QTest::newRow("name absent") << R"({"status":"Success","exam_wise_stats":[{"total_question":20,"right":9,)"
                                        R"("wrong":2,"marks":25,"percentile":80.5,"marks_per_minute":0.5}],)"
                                        R"("section_wise_stats":[{"section_id":4}]})"
                                     << QStringList{""};
    }
    void sectionListLoad()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, names);
        if (script == QLatin1String("drop"))
            m_service->drop("/exam-analysis-new");
        else if (!script.isEmpty())
            m_service->reply("/exam-analysis-new", 200, script.toStdString());
        QFuture<QList<ExamAnalysisModel::Sections>> load = review().loadSectionDataList(1501);
        QVERIFY(waitFor(load));
        QStringList shown;
        for (const auto& section : load.result())
            shown << ExamQuestionAnswerModel::sectionLabel(section);
        QCOMPARE(shown, names);
        // Fetching the section list must not leave the review marked as loading.
        QVERIFY(!review().isLoading());
        const auto request = m_service->lastRequestTo("/exam-analysis-new");
        // The exam id travels as "id" in this request, but as "exam_id" when the review is loaded.
        QCOMPARE(fieldNames(request), (QStringList{"student_id", "id", "device_id", "api_token", "type"}));
        QCOMPARE(fieldValue(request, "type"), QStringLiteral("stats"));
    }

    // The mark flips at once; it stays only when the service confirms it.
    void bookmarkFlipsBackUnlessSaved_data()
    {
        QTest::addColumn<int>("status"); // 0: the connection drops
        QTest::addColumn<QString>("body");
        QTest::addColumn<qint64>("saved");
        QTest::addColumn<QString>("message");
        QTest::newRow("saved") << 200 << R"({"success":true})" << qint64(1) << QString();
        // A refusal by the service has its own text, compared exactly, including the space at its
        // end. The other failures share bookmarkFailedText().
        QTest::newRow("refused") << 200 << R"({"success":false})" << qint64(0)
                                 << QStringLiteral("Something Went to Be Wrong ");
        // The body claims success, but the 500 status decides, so the mark goes back.
        QTest::newRow("server error") << 500 << R"({"success":true})" << qint64(0)
                                      << ExamQuestionAnswerProveder::bookmarkFailedText();
        QTest::newRow("not json") << 200 << "oops" << qint64(0)
                                  << ExamQuestionAnswerProveder::bookmarkFailedText();
        QTest::newRow("dropped") << 0 << QString() << qint64(0)
                                 << ExamQuestionAnswerProveder::bookmarkFailedText();
    }
    void bookmarkFlipsBackUnlessSaved()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(qint64, saved);
        QFETCH(QString, message);
        loadFive();
        if (status == 0)
            m_service->drop("/save_question");
        else
            m_service->hold("/save_question", "save", status, body.toStdString());
        const QFuture<void> save = review().toggleSaved();
        // Read before the event loop runs again: question 501 starts at saved 0 and shows 1 while
        // the reply is still outstanding.
        QCOMPARE(review().currentQuestion()->saved.value_or(0), qint64(1));
        m_service->openGate("save");
        QVERIFY(waitFor(save));
        QCOMPARE(review().currentQuestion()->saved.value_or(0), saved);
        // A failure shows exactly one message and a confirmed save shows none.
        QCOMPARE(m_messenger.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        const auto request = m_service->lastRequestTo("/save_question");
        QCOMPARE(fieldNames(request), (QStringList{"student_id", "question_id", "test_id", "is_saved"}));
        QCOMPARE(fieldValue(request, "question_id"), QStringLiteral("501"));
        QCOMPARE(fieldValue(request, "test_id"), QStringLiteral("1501"));
        // The request carries the new state, 1, also in the rows where the mark flips back
        // afterwards.
        QCOMPARE(fieldValue(request, "is_saved"), QStringLiteral("1"));
    }

    void bookmarkRemovalSendsZero()
    {
        loadFive();
        review().showQuestion(4); // saved 1
        QVERIFY(waitFor(review().toggleSaved()));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/save_question"), "is_saved"), QStringLiteral("0"));
        // The fallback is 1 here, so a missing value fails the check instead of passing as 0.
        QCOMPARE(review().currentQuestion()->saved.value_or(1), qint64(0));
        QVERIFY(m_messenger.messages.isEmpty());
    }
};

// Runs the tests under a QCoreApplication, which gives the futures an event loop without a
// display. The moc file is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(ReviewProviderTest)
#include "tst_review_provider.moc"
