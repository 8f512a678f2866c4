// The access check, the start, the section change, the wire of every session
// request, pause and submit against the stand-in service.
#include "EngineFixture.h"
#include "TickSource.h"

class EngineSessionTest : public EngineFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase() once before the first test, and init() before each test
    // function and again before each of its data rows, so rows do not have to undo each other's
    // setup.
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }

    // Qt Test runs a function with the _data suffix first and then calls its namesake once per
    // row. QFETCH looks columns up by name and type, so a renamed or retyped column has to change
    // in both places.
    void accessCheck_data()
    {
        QTest::addColumn<int>("testId");
        QTest::addColumn<QString>("scripted");
        QTest::addColumn<QString>("result");
        // These are exact lists, so an empty one asserts that nothing was shown, and an extra
        // message fails the row just as a missing one does.
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("may start") << 1501 << ""
                                   << "0" << QStringList{} << QStringList{};
        QTest::newRow("not open yet") << 1504 << ""
                                      << "2" << QStringList{"This test opens on its test date."} << QStringList{};
        QTest::newRow("no access") << 1503 << ""
                                   << "1" << QStringList{} << QStringList{"LayoutScreen"};
        // A reply with success true is not a permission here, although its type is "0": the result
        // is empty and the message is "Error". The go-ahead is success false together with type
        // "0", as in the decision text used below.
        QTest::newRow("success true") << 1501 << R"({"success":true,"type":"0"})"
                                      << "" << QStringList{"Error"} << QStringList{};
        // A reply of no use says that the check did not go through, and the
        // next tap, answered as it should be, goes on.
        const QStringList failed{StartTestProveder::accessFailedText(true)};
        // The type is the number 0 instead of the text "0". It is not converted, so the check
        // counts as failed although the value looks like a go-ahead.
        QTest::newRow("type not a text") << 1501 << R"({"success":false,"type":0})"
                                         << "" << failed << QStringList{};
        QTest::newRow("500 with HTML") << 1501 << "500"
                                       << "" << failed << QStringList{};
        // The body is well-formed JSON here, so this row shows that parsing alone is not enough:
        // without a decision in it the reply is treated like the HTML one.
        QTest::newRow("500 with JSON but no decision") << 1501 << "500 json"
                                                       << "" << failed << QStringList{};
        QTest::newRow("empty body") << 1501 << "empty"
                                    << "" << failed << QStringList{};
        QTest::newRow("invalid JSON") << 1501 << R"({"success":false,"type":})"
                                      << "" << failed << QStringList{};
        QTest::newRow("cut off") << 1501 << "cut"
                                 << "" << failed << QStringList{};
        QTest::newRow("reset") << 1501 << "drop"
                               << "" << failed << QStringList{};
        QTest::newRow("stall") << 1501 << "stall"
                               << "" << failed << QStringList{};
    }
    void accessCheck()
    {
        QFETCH(int, testId);
        QFETCH(QString, scripted);
        QFETCH(QString, result);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, pages);
        const std::string decision = R"({"success":false,"type":"0","message":"You can start the test."})";
        // Derived from the expected messages instead of having a column of its own: it is true
        // exactly for the rows built with the failed list. The "success true" row expects "Error",
        // so it skips the retry at the end.
        const bool fault = messages == QStringList{StartTestProveder::accessFailedText(true)};
        // In manual mode time moves when advance() is called, which lets the stall row get through
        // a minute's wait without spending one.
        TickSource ticks(TickSource::Mode::Manual);
        if (scripted == QLatin1String("drop"))
            m_service->drop("/access_test");
        else if (scripted == QLatin1String("500"))
            m_service->reply("/access_test", 500, "<html><body>Internal Server Error</body></html>");
        else if (scripted == QLatin1String("500 json"))
            m_service->reply("/access_test", 500, R"({"error":"server"})");
        else if (scripted == QLatin1String("empty"))
            m_service->reply("/access_test", 200, "");
        else if (scripted == QLatin1String("cut"))
            m_service->truncate("/access_test", 200, decision, 15);
        else if (scripted == QLatin1String("stall")) {
            // The manual clock is installed before accessTest() is called, so that the wait of
            // this request is measured on it. The other rows run without it.
            m_service->stall("/access_test");
            TickSource::install(&ticks);
        } else if (!scripted.isEmpty())
            m_service->reply("/access_test", 200, scripted.toStdString());
        QFuture<QString> access = session().accessTest(nullptr, testId);
        if (scripted == QLatin1String("stall")) {
            // The request has to be at the service before time moves. Advancing first would spend
            // the 60000 ms while there was not yet a request waiting for its reply.
            QTRY_COMPARE(m_service->requestsTo("/access_test").size(), std::size_t(1));
            ticks.advance(std::chrono::milliseconds(60000));
        }
        QVERIFY(waitFor(access));
        // The clock is a local of this function, so the installed pointer has to be withdrawn
        // before the function returns. The retry below also has to run without it. Rows that
        // installed nothing pass through here unharmed.
        TickSource::install(nullptr);
        QCOMPARE(access.result(), result);
        QCOMPARE(m_messenger.messages, messages);
        QCOMPARE(pageSteps(), pages);
        const auto request = m_service->lastRequestTo("/access_test");
        // The second name ends in a space, and that is what goes over the wire for this request;
        // the start request sends "test_id" without it. Trimming the literal here makes the
        // comparison and the lookup on the next line fail.
        QCOMPARE(fieldNames(request), (QStringList{"student_id", "test_id ", "device_id", "api_token"}));
        QCOMPARE(fieldValue(request, "test_id "), QString::number(testId));
        // The "no access" answer does more than return "1": it also switches the menu to the
        // course list and asks for the courses to be loaded, in addition to opening LayoutScreen.
        if (result == "1") {
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("CourseList"));
            QCOMPARE(m_links, QStringList{"courses 1"});
        }
        if (fault) {
            m_service->clearScripts();
            QFuture<QString> again = session().accessTest(nullptr, testId);
            QVERIFY(waitFor(again));
            QCOMPARE(again.result(), QStringLiteral("0"));
        }
    }

    // With sections in the reply, the session's live lists are those of section 0, and questions,
    // answers and pending answers have one entry per question at the same index. The first
    // question counts as attempted right away, because it is on view when the exam opens.
    void startOfAFullMock()
    {
        QVERIFY(start(1501, 5));
        QCOMPARE(fieldNames(m_service->lastRequestTo("/start-test-new")),
                 (QStringList{"student_id", "test_id", "api_token"}));
        const StartTestProveder& s = session();
        QCOMPARE(s.session().sections().size(), 3);
        QCOMPARE(s.session().questions().size(), s.session().sections()[0].questions->size());
        QCOMPARE(s.session().answers().size(), s.session().questions().size());
        QCOMPARE(s.session().pendingAnswers().size(), s.session().questions().size());
        QCOMPARE(s.session().currentSection(), 0);
        QCOMPARE(s.session().currentIndex(), 0);
        QCOMPARE(s.session().answers()[0].attempted, 1);
        QCOMPARE(s.session().options().size(), 4);
        QVERIFY(!s.isLoading());
        QVERIFY(s.session().hasSectionTimers());
        QCOMPARE(pageSteps(), QStringList{"StartExamScreen"});
    }

    // The form decides which exam screen opens: QuestionsPage here, against StartExamScreen in the
    // test above. Test 1311 has no sections, so its 22 questions are in the live list directly and
    // the section list stays empty.
    void startOpensTheFormsExamScreen()
    {
        useMobileForm();
        QVERIFY(start(1311, 2));
        QVERIFY(session().session().sections().isEmpty());
        QCOMPARE(session().session().questions().size(), 22);
        QCOMPARE(pageSteps(), QStringList{"QuestionsPage"});
    }

    void startRefusals_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("pages");
        // Type "1" sends the student to LayoutScreen without a message, as in the access check.
        // The refusals without that type show a message and open no page.
        QTest::newRow("no access") << R"({"success":false,"type":"1"})" << QStringList{}
                                   << QStringList{"LayoutScreen"};
        QTest::newRow("refused") << R"({"success":false,"message":"Not live yet"})" << QStringList{"Not live yet"}
                                 << QStringList{};
        // The text "true" is not the boolean true, so the reply counts as a refusal and its own
        // message is shown.
        QTest::newRow("success as text")
            << R"({"success":"true","message":"No"})" << QStringList{"No"} << QStringList{};
        QTest::newRow("not json") << "<html>busy</html>"
                                  << QStringList{"The test could not be loaded. Please try again."}
                                  << QStringList{};
        // Success is true and the test and result rows are there, but an exam without questions
        // cannot be shown, so this ends as a failed load and not as an empty exam screen.
        QTest::newRow("no questions")
            << R"({"success":true,"test":[{"id":1}],"result":[{"id":2,"time_left":5}], "questions":[],"answers":[]})"
            << QStringList{"The test could not be loaded. Please try again."} << QStringList{};
        // Replies large enough to be read on a worker end the same way.
        const QString large = QStringLiteral(R"(,"notes":"%1"})").arg(QString(70 * 1024, QLatin1Char('x')));
        // The filler starts with a comma and ends with the closing brace, so the text before it
        // has to be an object left open. It carries 70 * 1024 = 71680 characters of "x", which
        // takes the reply past the size where it is parsed off the main thread.
        QTest::newRow("no access, large") << QStringLiteral(R"({"success":false,"type":"1")") + large
                                          << QStringList{} << QStringList{"LayoutScreen"};
        QTest::newRow("refused, large") << QStringLiteral(R"({"success":false,"message":"Not live yet")") + large
                                        << QStringList{"Not live yet"} << QStringList{};
        QTest::newRow("no questions, large")
            << QStringLiteral(
                   R"({"success":true,"test":[{"id":1}],"result":[{"id":2,"time_left":5}],"questions":[],"answers":[])") +
                   large
            << QStringList{"The test could not be loaded. Please try again."} << QStringList{};
        // The question's id is text where a number belongs. The error then arises while the rows
        // are converted on the worker, and it has to come back as the ordinary load message
        // instead of escaping from there.
        QTest::newRow("a question of the wrong shape, large")
            << QStringLiteral(
                   R"({"success":true,"test":[{"id":1}],"result":[{"id":2,"time_left":5}],"questions":[{"id":"one"}],"answers":[{"question_id":1}])") +
                   large
            << QStringList{"The test could not be loaded. Please try again."} << QStringList{};
    }
    void startRefusals()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, pages);
        m_service->reply("/start-test-new", 200, reply.toStdString());
        // The type code is global state that the load reads, so it is set before the call. The
        // load is called directly with the test object as its page, which stays alive until the
        // reply has been handled.
        Constant::testTypeCode = 2;
        QVERIFY(waitFor(session().loadStartTestData(1311, this)));
        QCOMPARE(m_messenger.messages, messages);
        QCOMPARE(pageSteps(), pages);
        // A refused load has to clear the loading flag and leave no questions, or the screen would
        // keep waiting or show part of an exam.
        QVERIFY(!session().isLoading());
        QVERIFY(session().session().questions().isEmpty());
    }

    // The page passed to the load stands for the screen that asked. Once it is destroyed, a reply
    // may still finish the future and clear the loading flag, but it must not navigate.
    void startReplyAfterItsPageIsGoneIsDropped()
    {
        m_service->reply("/start-test-new", 200, "", 0);
        m_service->clearScripts();
        devserver::ScriptedReply slow;
        // The gate holds the reply back until openGate(), which fixes the order: request out, page
        // deleted, reply in. Without it the reply could win the race and the test would prove
        // nothing.
        slow.gate = "slow";
        // Type "1" is chosen because it opens LayoutScreen when the page is alive, as in
        // startRefusals. An empty page list therefore shows that the reply was dropped, and not
        // that it had nowhere to lead.
        slow.body = R"({"success":false,"type":"1"})";
        m_service->scriptOnce("/start-test-new", slow);
        Constant::testTypeCode = 2;
        auto* page = new QObject;
        QFuture<void> started = session().loadStartTestData(1311, page);
        delete page;
        m_service->openGate("slow");
        QVERIFY(waitFor(started));
        QVERIFY(pageSteps().isEmpty());
        QVERIFY(!session().isLoading());

        // And a full start whose page went: no exam screen over whatever is shown now.
        page = new QObject;
        started = session().loadStartTestData(1311, page);
        delete page;
        QVERIFY(waitFor(started));
        QVERIFY(pageSteps().isEmpty());
    }

    // Changing section swaps questions, answers and pending answers as one step. If one of them
    // lagged behind, an index would point at a question in one list and at another question's
    // answer in the next.
    void sectionChangeReplacesTheListsTogether()
    {
        QVERIFY(start(1501, 5));
        StartTestProveder& s = session();
        s.session().chooseOption(3);
        // Save and next stores option 3 for question 0 and moves on to question 1. Both effects
        // are looked for later: the answer at index 0, and the attempted mark at index 1.
        QVERIFY(waitFor(saveCurrent(AnswerAction::saveAndNext)));
        s.changeSection(1);
        QCOMPARE(s.session().currentSection(), 1);
        QCOMPARE(s.session().currentIndex(), 0);
        QCOMPARE(s.session().questions().size(), 20);
        QCOMPARE(s.session().answers().size(), 20);
        QCOMPARE(s.session().pendingAnswers().size(), 20);
        QCOMPARE(s.session().answers()[0].attempted, 1);
        // Equal lengths do not prove that the lists belong together, so the ids of the first
        // question and the first answer row are compared as well.
        QCOMPARE(s.session().questions()[0].id, s.session().answers()[0].questionId);
        // The section left keeps the live rows, the saved answer included.
        QCOMPARE((*s.session().sections()[0].answers)[0].answerId, json(3));
        QCOMPARE((*s.session().sections()[0].answers)[1].attempted, 1);

        // Back to the first: the rows the student left there.
        s.changeSection(0);
        // The pending value comes back from the stored answer, so the option the student saved
        // shows as chosen again after the round trip.
        QCOMPARE(s.session().pendingAnswers()[0], json(3));
        QCOMPARE(s.session().answers()[1].attempted, 1);

        // The same index changes nothing.
        s.session().goToQuestion(2);
        // Moving to index 2 makes a reset visible: a real section change puts the index at 0, as
        // checked above, so an index still at 2 shows that choosing the current section was
        // ignored.
        s.changeSection(0);
        QCOMPARE(s.session().currentIndex(), 2);
    }

    // Covers sections whose lists are missing or differ in length. The session cuts them to the
    // part where a question has its answer row, so that one index is valid in all three lists.
    void sectionWithoutQuestionsLeavesNoHalfLists()
    {
        json reply = json::parse(
            R"({"success":true,"test":[{"id":9,"section_wise_timer":1}], "result":[{"id":5,"time_left":100}], "sections":[{"section_id":1,"questions":[{"id":1},{"id":2}],"answers":[{"question_id":1},{"question_id":2}]}, {"section_id":2}, {"section_id":3,"questions":[{"id":7},{"id":8}],"answers":[{"question_id":7}]}]})");
        m_service->reply("/start-test-new", 200, reply.dump());
        QVERIFY(start(9, 5));
        StartTestProveder& s = session();
        // The argument is a position in the section list and not a section_id: position 1 is the
        // section with id 2, which brings neither questions nor answers.
        s.changeSection(1);
        QVERIFY(s.session().questions().isEmpty());
        QVERIFY(s.session().answers().isEmpty());
        QVERIFY(s.session().pendingAnswers().isEmpty());
        // With empty lists the current question has to be null, since index 0 does not point at
        // anything.
        QVERIFY(!s.session().currentQuestion());
        s.changeSection(2);
        // This section has two questions but one answer row, so one of each is kept. Question 8 is
        // left out because an answer to it would have no row to go into.
        QCOMPARE(s.session().questions().size(), 1);
        QCOMPARE(s.session().answers().size(), 1);
        QCOMPARE(s.session().pendingAnswers().size(), 1);
    }

    void answerSaveWire_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<json>("pending");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("indexAfter");
        // The columns are the action code, the answer made, its text on the wire and the index
        // afterwards. Codes 0 and 2 move from question 0 to question 1, and code 1 stays.
        QTest::newRow("save and next") << 0 << json(2) << "2" << 1;
        QTest::newRow("clear response") << 1 << json("") << "" << 0;
        QTest::newRow("mark and next") << 2 << json(4) << "4" << 1;
        // A code that has no action of its own, 7 here, still sends the answer but does not move
        // the student.
        QTest::newRow("other code stays") << 7 << json(1) << "1" << 0;
        // A null means that no choice was made. It goes over the wire as the four letters null,
        // which is different from the empty text that a cleared response sends.
        QTest::newRow("null answer") << 0 << json(nullptr) << "null" << 1;
    }
    void answerSaveWire()
    {
        QFETCH(int, action);
        QFETCH(json, pending);
        QFETCH(QString, answer);
        QFETCH(int, indexAfter);
        QVERIFY(start(1311, 2));
        StartTestProveder& s = session();
        // A number is chosen as an option and an empty text clears the response. A null matches
        // neither branch, so the session keeps the state it had after the start.
        if (pending.is_number())
            s.session().chooseOption(pending.get<int>());
        else if (pending == json(""))
            s.session().clearCurrentResponse();
        // The json() argument is null in each row, yet the request carries 2, 4 or 1 when that was
        // chosen, so the answer sent comes from the session's pending answer. The plain numbers
        // are time taken 17, bookmark 1 and time left 2300, which the field checks below tell
        // apart.
        QVERIFY(waitFor(s.saveAnswerData(testId(), s.session().questions()[0].id.value_or(0), 0, resultId(), 17,
                                         json(), 1, 2300, nullptr, action)));
        const auto request = m_service->lastRequestTo("/save-answer-new");
        // The order of the fields is compared too, so adding, dropping or moving a field in the
        // request has to be matched here.
        QCOMPARE(fieldNames(request),
                 (QStringList{"student_id", "test_id", "question_id", "question_no", "result_id", "time_taken",
                              "answer", "time_left", "is_bookmarked", "api_token"}));
        QCOMPARE(fieldValue(request, "answer"), answer);
        QCOMPARE(fieldValue(request, "question_no"), "0");
        QCOMPARE(fieldValue(request, "time_taken"), "17");
        QCOMPARE(fieldValue(request, "time_left"), "2300");
        QCOMPARE(fieldValue(request, "is_bookmarked"), "1");
        QCOMPARE(s.session().currentIndex(), indexAfter);
        // The time taken is also written to the live answer row, and the row of the question now
        // on view is marked attempted. For the rows that stay, that is index 0 again.
        QCOMPARE(s.session().answers()[0].timeTaken, 17);
        QCOMPARE(s.session().answers()[indexAfter].attempted, 1);
        QVERIFY(s.offlineAnswerQueue().empty());
    }

    // A refused save keeps the student on the question, queues the answer
    // and says so: in the service's words, or in the app's own when the
    // refusal brings none (never an empty bar).
    void refusedSaveSaysWhy_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("message");
        const QString own = StartTestProveder::refusedSaveText();
        QTest::newRow("the service's message") << R"({"success":false,"message":"Test closed"})"
                                               << "Test closed";
        // This reply and the next have no success value that is true. Both count as refusals, so a
        // missing or null flag must not be read as a saved answer.
        QTest::newRow("empty object") << "{}" << own;
        QTest::newRow("all null") << R"({"success":null,"message":null})" << own;
        // Two spaces are not empty text, but they would show as an empty bar, so they count as no
        // message. The number 3 in the next row is not turned into text either.
        QTest::newRow("blank message") << R"({"success":false,"message":"  "})" << own;
        QTest::newRow("message not a text") << R"({"success":false,"message":3})" << own;
    }
    void refusedSaveSaysWhy()
    {
        QFETCH(QString, body);
        QFETCH(QString, message);
        QVERIFY(start(1311, 2));
        m_service->reply("/save-answer-new", 200, body.toStdString());
        session().session().chooseOption(2);
        QVERIFY(waitFor(saveCurrent(AnswerAction::saveAndNext)));
        QCOMPARE(m_messenger.messages, QStringList{message});
        // The index stays at 0 although the action was save and next: moving on depends on the
        // service having taken the answer. The answer is kept in the queue at the same time, so it
        // is not lost if the student leaves the question.
        QCOMPARE(session().session().currentIndex(), 0);
        QCOMPARE(session().offlineAnswerQueue().size(), std::size_t(1));
        // The service takes it on the next try; no answer is left for the next test.
        m_service->clearScripts();
        QFuture<bool> sent = session().sendUnsentAnswers();
        // QFuture::result() blocks until a result is there, so waitFor() has to come first, and
        // the && keeps result() from being called after a wait that failed.
        QVERIFY(waitFor(sent) && sent.result());
        QVERIFY(session().offlineAnswerQueue().empty());
    }

    void saveAndNextOnTheLastQuestionWrapsToTheFirst()
    {
        QVERIFY(start(1311, 2));
        StartTestProveder& s = session();
        // size() is converted to int before 1 is taken off, giving the last valid index. With the
        // 22 questions of this test that is 21, and the next step goes to 0 instead of to 22.
        s.session().goToQuestion(int(s.session().questions().size()) - 1);
        s.session().chooseOption(1);
        QVERIFY(waitFor(saveCurrent(AnswerAction::saveAndNext)));
        QCOMPARE(s.session().currentIndex(), 0);
        QCOMPARE(s.session().answers()[0].attempted, 1);
    }

    // Follows typed text through its three places: the text field, the live answer row and the
    // pending answer. A key press reaches the first two at once, and storeTypedAnswer() sets the
    // third.
    void typedAnswerFollowsTheQuestion()
    {
        QVERIFY(start(1311, 2));
        StartTestProveder& s = session();
        s.session().goToQuestion(4); // every fifth question takes a typed answer
        QVERIFY(s.session().currentQuestion()->isOneliner());
        // The keys give 4, then 48, then 4 again after the backspace, and then 45. The result is
        // kept as the text "45" and not as a number, which is what the json comparison below
        // checks.
        s._onKeyPress("4");
        s._onKeyPress("8");
        s._onBackspace();
        s._onKeyPress("5");
        QCOMPARE(s.session().typed().answerController().text(), "45");
        QCOMPARE(s.session().currentAnswer()->answerId, json("45"));
        s.session().typed().storeTypedAnswer();
        QCOMPARE(s.session().currentPendingAnswer(), json("45"));
        QVERIFY(waitFor(saveCurrent(AnswerAction::saveAndNext)));
        QCOMPARE(fieldValue(m_service->lastRequestTo("/save-answer-new"), "answer"), "45");
        // Save and next has moved on to another question. Coming back has to fill the text field
        // from this question's stored answer, and not leave what the question in between had.
        s.session().goToQuestion(4);
        QCOMPARE(s.session().typed().answerController().text(), "45");
    }

    // The palette counts a typed answer as answered before any save: a pause
    // (or a submit) sends it first, so the resumed test still has it. An
    // answer that a save already carried is not sent again.
    void typedAnswerSurvivesAPause_data()
    {
        QTest::addColumn<bool>("submit");
        QTest::newRow("pause") << false;
        QTest::newRow("submit") << true;
    }
    void typedAnswerSurvivesAPause()
    {
        QFETCH(bool, submit);
        QVERIFY(start(1311, 2));
        StartTestProveder& s = session();
        s.session().goToQuestion(4);
        s._onKeyPress("1");
        s._onKeyPress("2");
        s.updatePalette(4);
        // Taken before the pause or submit, so that the checks below do not depend on what the
        // session still holds once it has ended.
        const int questionId = s.session().questions()[4].id.value_or(0);
        // A missing id reads as -1 here and as 0 in the line above, so that neither of them reads
        // an empty optional.
        QVERIFY(s.session().palette().answeredIds().contains(s.session().answers()[4].questionId.value_or(-1)));
        // Drops the requests made by the start, so that the counts and the first request further
        // down speak about the pause or submit alone.
        m_service->clearRequests();
        QVERIFY(waitFor(submit ? s.submitAnswerData(testId(), resultId(), 40)
                               : s.pauseTest(testId(), resultId(), 40)));
        const auto saves = m_service->requestsTo("/save-answer-new");
        QCOMPARE(saves.size(), std::size_t(1));
        QCOMPARE(fieldValue(saves[0], "question_id"), QString::number(questionId));
        QCOMPARE(fieldValue(saves[0], "answer"), "12");
        // The request is checked first, and then what the service has stored, since a resumed test
        // gets its answers from there.
        QCOMPARE(serverAnswers().value(QString::number(questionId)), "12");
        // The save went out before the pause or the end.
        const auto all = m_service->requests();
        QCOMPARE(all.front().path, std::string("/save-answer-new"));

        // Typed, then saved with Save & Next: nothing is sent twice.
        QVERIFY(start(1311, 2));
        s.session().goToQuestion(4);
        s._onKeyPress("7");
        s.session().typed().storeTypedAnswer();
        QVERIFY(waitFor(saveCurrent(AnswerAction::saveAndNext)));
        // Cleared after the save has finished. A save request found from here on would be the
        // pause sending an answer that the service already has.
        m_service->clearRequests();
        QVERIFY(waitFor(s.pauseTest(testId(), resultId(), 30)));
        QCOMPARE(m_service->requestsTo("/save-answer-new").size(), std::size_t(0));
    }

    // Filing the palette is done on every redraw of a screen: listeners hear
    // of it only when a list really changed.
    void paletteNotifiesOnlyOnChange()
    {
        QVERIFY(start(1311, 2));
        StartTestProveder& s = session();
        // The spy is connected after the start, so the notifications made while the test was
        // loading are not counted.
        QSignalSpy changed(&s, &ChangeNotifier::changed);
        s.updatePalette();
        QCOMPARE(changed.size(), 1); // the first filing puts every id in a list
        // No answer has been given yet, so the "not answered" and "not viewed" lists together hold
        // each question once. An id in both lists or in neither would make the sum differ from the
        // number of questions.
        QCOMPARE(s.session().palette().notAnsweredIds().size() + s.session().palette().notViewedIds().size(),
                 s.session().questions().size());
        changed.clear();
        // Filing is checked in both forms, all questions at once and one by one, since both have
        // to notice that a question is already in the right list.
        s.updatePalette();
        for (int i = 0; i < s.session().questions().size(); ++i)
            s.updatePalette(i);
        QCOMPARE(changed.size(), 0);

        // A question's second and a choice not yet saved leave the palette as it is.
        s.session().countQuestionSecond();
        s.session().chooseOption(2);
        // Counting a second and choosing an option may notify listeners for reasons of their own.
        // The clear leaves just what updatePalette() does to be counted.
        changed.clear();
        s.updatePalette();
        QCOMPARE(changed.size(), 0);

        // A stored answer moves the question: one notification for the move.
        QVERIFY(waitFor(saveCurrent(AnswerAction::clearResponse)));
        // The clear response before this keeps question 0 current, so the key press goes into its
        // answer row. That moves its id to the answered list when the palette is filed; the second
        // filing finds it there and stays silent.
        s._onKeyPress("7");
        changed.clear();
        s.updatePalette(0);
        QCOMPARE(changed.size(), 1);
        QVERIFY(s.session().palette().answeredIds().contains(s.session().answers()[0].questionId.value_or(-1)));
        s.updatePalette(0);
        QCOMPARE(changed.size(), 1);
    }

    void timerSaveWire_data()
    {
        QTest::addColumn<int>("testId");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<QStringList>("fields");
        // A test with section clocks sends the section and its time left after the question's own
        // timer. The one-clock test leaves both out, even though the call below passes a section
        // time in both rows.
        QTest::newRow("section clocks")
            << 1501 << 5 << QStringList{"student_id", "timer",      "result_id",         "exam_id",  "question_id",
                                        "q_timer",    "section_id", "section_time_left", "api_token"};
        QTest::newRow("one clock") << 1311 << 2 << QStringList{"student_id",  "timer",   "result_id", "exam_id",
                                                               "question_id", "q_timer", "api_token"};
    }
    void timerSaveWire()
    {
        QFETCH(int, testId);
        QFETCH(int, typeCode);
        QFETCH(QStringList, fields);
        QVERIFY(start(testId, typeCode));
        // The arguments are the test's clock, no section id, and 56 for the section's time left.
        // Different numbers are used so that swapped fields would show.
        QFuture<QString> saved = session().accessTimer(1234, std::nullopt, 56);
        QVERIFY(waitFor(saved));
        QCOMPARE(saved.result(), QString());
        const auto request = m_service->lastRequestTo("/save-exam-timer-new");
        QCOMPARE(fieldNames(request), fields);
        QCOMPARE(fieldValue(request, "timer"), "1234");
        QCOMPARE(fieldValue(request, "exam_id"), QString::number(testId));
        if (fields.contains("section_id")) {
            // A missing section id is still sent, as the text "null", so the set of fields does
            // not depend on whether the id is known.
            QCOMPARE(fieldValue(request, "section_id"), "null");
            QCOMPARE(fieldValue(request, "section_time_left"), "56");
        }
    }

    void pauseLeadsBackToTheList_data()
    {
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("desktop test") << 2 << true << "Test" << QStringList{"LayoutScreen"};
        // The type code decides which list the student returns to: 6 leads to the lectures and 2
        // to the tests. Both use the same LayoutScreen, so the menu's current screen is what tells
        // them apart.
        QTest::newRow("desktop concept test") << 6 << true << "NewLecture" << QStringList{"LayoutScreen"};
        // On the mobile form the way back is made of single steps, the dialog first and then two
        // pages, and the order is compared. No menu screen is expected, so that column is empty
        // and is not checked.
        QTest::newRow("mobile") << 2 << false << "" << QStringList{"<close dialog>", "<pop>", "<pop>"};
    }
    void pauseLeadsBackToTheList()
    {
        QFETCH(int, typeCode);
        QFETCH(bool, desktop);
        QFETCH(QString, screen);
        QFETCH(QStringList, pages);
        if (!desktop)
            useMobileForm();
        // Puts the menu on a screen that no row expects, so finding "Test" or "NewLecture"
        // afterwards proves that the pause set it.
        state<MenueProveder>().updateScreen(QStringLiteral("Home"));
        QVERIFY(start(typeCode == 6 ? 1601 : 1311, typeCode));
        // The start has recorded its own exam page, as the start tests show. Clearing here leaves
        // the steps and messages of the pause alone.
        m_navigator.clear();
        m_messenger.clear();
        QSignalSpy ended(&session(), &StartTestProveder::sessionEnded);
        QVERIFY(waitFor(session().pauseTest(testId(), resultId(), 321)));
        const auto request = m_service->lastRequestTo("/pause-test");
        QCOMPARE(fieldNames(request),
                 (QStringList{"student_id", "test_id", "result_id", "time_left", "api_token"}));
        QCOMPARE(fieldValue(request, "time_left"), "321");
        QCOMPARE(m_messenger.messages, QStringList{"Test paused. Resume it from the test list."});
        QCOMPARE(pageSteps(), pages);
        if (desktop)
            QCOMPARE(state<MenueProveder>().currentScreen(), screen);
        // The list is asked for again, because the paused test has to appear there as one that can
        // be resumed.
        QCOMPARE(m_links, QStringList{"test list"});
        QCOMPARE(ended.size(), 1);
        QVERIFY(!session().isPausing());
    }

    void submitOpensTheAnalysis_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<QStringList>("loads");
        const QStringList mock{"stats 1501", "leaderboard 1501", "percentile_mapper 1501"};
        QTest::newRow("desktop full mock") << true << 5 << mock;
        QTest::newRow("mobile full mock") << false << 5 << mock;
        // A sectional test loads its statistics for section 0 directly, in place of the
        // leaderboard and percentile data of a full mock.
        QTest::newRow("desktop sectional") << true << 2
                                           << QStringList{"stats 1501", "difficulty_wise_stats 1501 section 0",
                                                          "question_wise_stats 1501 section 0"};
    }
    void submitOpensTheAnalysis()
    {
        QFETCH(bool, desktop);
        QFETCH(int, typeCode);
        QFETCH(QStringList, loads);
        if (!desktop)
            useMobileForm();
        QVERIFY(start(1501, 5));
        // Each row starts the same full mock, and the type code is changed afterwards. The submit
        // therefore picks its loads by the code at the time it runs, and not by the one the test
        // was started with.
        Constant::testTypeCode = typeCode;
        m_navigator.clear();
        m_messenger.clear();
        QVERIFY(waitFor(session().submitAnswerData(testId(), resultId(), 0)));
        const auto request = m_service->lastRequestTo("/end-test-new");
        QCOMPARE(fieldNames(request),
                 (QStringList{"student_id", "test_id", "result_id", "time_left", "api_token"}));
        QCOMPARE(m_messenger.messages, QStringList{"Test submitted successfully"});
        QCOMPARE(Constant::currentTestTitle, QStringLiteral("CAT Full Mock 1"));
        QCOMPARE(m_links, loads);
        if (desktop) {
            QCOMPARE(pageSteps(), QStringList{"LayoutScreen"});
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("SingleTestAnalyze"));
        } else {
            QCOMPARE(pageSteps(), QStringList{"SingleTestAnalyze"});
            // The mobile page is told that it was opened by a submit. On the desktop form the
            // analysis is a screen inside LayoutScreen, so it is checked through the menu instead.
            QCOMPARE(m_navigator.pages[0].arguments.value("fromSubmit").toInt(), 1);
        }
        QVERIFY(!session().isSubmitting());
    }

    // A pause or a submit that does not go through clears its flag, says
    // what happened, and lets the screen start its clocks again; the next try,
    // answered as it should be, goes through. A service that answered badly
    // is not called unreachable.
    void refusedEndsLeaveAWayOut_data()
    {
        QTest::addColumn<bool>("submit");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        for (const bool submit : {true, false}) {
            const char* action = submit ? "submitted" : "paused";
            // The two placeholders take the verb and the button. For a submit the text reads "The
            // test could not be submitted" and ends with "Tap Submit to try again."; for a pause
            // it has "paused" and "Pause".
            const QString notCompleted =
                QStringLiteral("The test could not be %1: the service could not complete the request. "
                               "Tap %2 to try again.")
                    .arg(QLatin1String(action), submit ? QStringLiteral("Submit") : QStringLiteral("Pause"));
            // The fault text is both part of the row's name and the key that the test compares to
            // pick its script. The last branch there takes any text it does not know as
            // "unreachable", so a misspelt fault would quietly test the wrong thing.
            const auto row = [&](const char* fault, const QString& message) {
                QTest::addRow("%s, %s", submit ? "submit" : "pause", fault) << submit << fault << message;
            };
            row("refused", "Try again later");
            row("500 with HTML", notCompleted);
            row("500 with JSON", notCompleted);
            row("empty body", notCompleted);
            row("invalid JSON", notCompleted);
            row("cut off", notCompleted);
            row("reset", notCompleted);
            row("stall", notCompleted);
            // The one fault where no service answered at all, and the one whose text speaks of the
            // connection. A reset connection still counts as a request that was not completed.
            row("unreachable", QStringLiteral("The test could not be %1: no reply from the server. "
                                              "Check your connection and try again.")
                                   .arg(QLatin1String(action)));
        }
    }
    void refusedEndsLeaveAWayOut()
    {
        QFETCH(bool, submit);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QVERIFY(start(1311, 2));
        m_navigator.clear();
        m_messenger.clear();
        const std::string path = submit ? "/end-test-new" : "/pause-test";
        const QString base = Constant::baseUrl;
        TickSource ticks(TickSource::Mode::Manual);
        if (fault == QLatin1String("refused"))
            m_service->reply(path, 200, R"({"success":false,"message":"Try again later"})");
        else if (fault == QLatin1String("500 with HTML"))
            m_service->reply(path, 500, "<html><body>Internal Server Error</body></html>");
        else if (fault == QLatin1String("500 with JSON"))
            m_service->reply(path, 500, R"({"error":"server"})");
        else if (fault == QLatin1String("empty body"))
            m_service->reply(path, 200, "");
        else if (fault == QLatin1String("invalid JSON"))
            m_service->reply(path, 200, R"({"success":true,"message":})");
        else if (fault == QLatin1String("cut off"))
            m_service->truncate(path, 200, R"({"success":true,"message":"Done"})", 20);
        else if (fault == QLatin1String("reset"))
            m_service->drop(path);
        else if (fault == QLatin1String("stall")) {
            m_service->stall(path);
            TickSource::install(&ticks);
        } else {
            // This second service lives to the end of the block. Its address is kept in baseUrl,
            // so by the time the request is made there is no longer a service object behind it.
            FakeService gone(false);
            Constant::baseUrl = gone.apiBase();
        }
        // Connected before the call, so a refusal cannot slip past it. The screen relies on this
        // signal to start its clocks again, which is why it has to come exactly once.
        QSignalSpy refused(&session(), &StartTestProveder::sessionEndRefused);
        QFuture<void> ended = submit ? session().submitAnswerData(testId(), resultId(), 50)
                                     : session().pauseTest(testId(), resultId(), 50);
        if (fault == QLatin1String("stall")) {
            // Waits until the request has arrived before the manual clock jumps 60 seconds, for
            // the same reason as in the access check.
            QTRY_COMPARE(m_service->requestsTo(path).size(), std::size_t(1));
            ticks.advance(std::chrono::milliseconds(60000));
        }
        QVERIFY(waitFor(ended));
        // The manual clock and the changed address are undone ahead of the comparisons, because a
        // failing QCOMPARE returns at once and would skip anything placed after it.
        TickSource::install(nullptr);
        Constant::baseUrl = base;
        QCOMPARE(refused.size(), 1);
        QCOMPARE(m_messenger.messages, QStringList{message});
        QVERIFY(pageSteps().isEmpty());
        QVERIFY(!session().isSubmitting());
        QVERIFY(!session().isPausing());
        QVERIFY(!session().isLoading());

        // And it can be used again.
        m_service->clearScripts();
        QVERIFY(waitFor(submit ? session().submitAnswerData(testId(), resultId(), 50)
                               : session().pauseTest(testId(), resultId(), 50)));
        // Still 1 after the second try: the successful end must not report a refusal as well.
        // Either action then leads to LayoutScreen on the desktop form.
        QCOMPARE(refused.size(), 1);
        QCOMPARE(pageSteps(), QStringList{"LayoutScreen"});
    }

    // The service ends the test but its answer does not come through: the
    // student's next Submit, which the service refuses because the test has
    // ended, leads to the analysis instead of leaving the exam screen stuck.
    // The access check, the start, the pause and the submit on each reply of
    // no use, or one that says nothing: every one ends in the result asked
    // for or in one message in words, never in silence or an empty message.
    void everyActionEndsInWordsOrItsResult_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("result"); // the result asked for, rather than a message
        // Each action gets nine rows: seven replies of no use, one without a message and one with
        // a very long message. That makes 36 in all.
        for (const char* action : {"access", "start", "pause", "submit"}) {
            const auto row = [&](const char* mode, bool result = false) {
                QTest::addRow("%s, %s", action, mode) << QString::fromLatin1(action) << mode << result;
            };
            for (const char* mode :
                 {"500", "html", "invalid JSON", "empty body", "reset", "{}", "every value null"})
                row(mode);
            const QString name = QLatin1String(action);
            // For a pause or submit the silent reply is a success with a null message, so the
            // action is done. For the access check and the start it is a refusal without words,
            // and the app has to supply its own.
            row("no message", name == QLatin1String("pause") || name == QLatin1String("submit"));
            row("1 MB");
        }
    }
    void everyActionEndsInWordsOrItsResult()
    {
        QFETCH(QString, action);
        QFETCH(QString, mode);
        QFETCH(bool, result);
        const bool access = action == QLatin1String("access");
        // This local hides the fixture's start() method, so the call below has to go through
        // this->. An access check or a start is tested from scratch; a pause or a submit first
        // needs a running session.
        const bool start = action == QLatin1String("start");
        const bool submit = action == QLatin1String("submit");
        if (!access && !start)
            QVERIFY(this->start(1311, 2));
        m_navigator.clear();
        m_messenger.clear();
        const std::string path = access   ? "/access_test"
                                 : start  ? "/start-test-new"
                                 : submit ? "/end-test-new"
                                          : "/pause-test";
        // A reply that says nothing of its own: no message, or a refusal without one.
        const std::string silent = access  ? R"({"success":false,"type":"2"})"
                                   : start ? R"({"success":false})"
                                           : R"({"success":true,"message":null})";
        // 1 << 20 is 1048576 letters. They are wrapped into a refusal below, and the access check
        // also needs a type, here "2", so that the reply counts as a decision.
        const std::string big = std::string(1 << 20, 'w');
        if (mode == QLatin1String("500"))
            m_service->reply(path, 500, R"({"success":false})");
        else if (mode == QLatin1String("html"))
            m_service->reply(path, 200, "<html><body>Bad gateway</body></html>");
        else if (mode == QLatin1String("invalid JSON"))
            m_service->reply(path, 200, R"({"success":tru)");
        else if (mode == QLatin1String("empty body"))
            m_service->reply(path, 200, "");
        else if (mode == QLatin1String("reset"))
            m_service->drop(path);
        else if (mode == QLatin1String("{}"))
            m_service->reply(path, 200, "{}");
        else if (mode == QLatin1String("every value null"))
            m_service->reply(path, 200, R"({"success":null,"type":null,"message":null})");
        else if (mode == QLatin1String("no message"))
            m_service->reply(path, 200, silent);
        else
            m_service->reply(path, 200,
                             (access ? "{\"success\":false,\"type\":\"2\",\"message\":\""
                                     : "{\"success\":false,\"message\":\"") +
                                 big + "\"}");

        // Created after the session has been started, so it counts just the end under test.
        QSignalSpy ended(&session(), &StartTestProveder::sessionEnded);
        if (access) {
            QFuture<QString> check = session().accessTest(nullptr, 1501);
            QVERIFY(waitFor(check));
            // Whatever else a bad reply gives, it must not give "0", since that is the value that
            // lets the student start.
            QVERIFY(check.result() != QLatin1String("0"));
        } else if (start) {
            Constant::testTypeCode = 2;
            QObject page;
            QVERIFY(waitFor(session().loadStartTestData(1311, &page)));
            QVERIFY(session().session().questions().isEmpty());
            QVERIFY(!session().isLoading());
        } else {
            QVERIFY(waitFor(submit ? session().submitAnswerData(testId(), resultId(), 50)
                                   : session().pauseTest(testId(), resultId(), 50)));
            // The end signal and the navigation go together: both are there when the action was
            // done, and neither when the row expects a message. The flags are cleared in both
            // cases.
            QCOMPARE(ended.size(), result ? 1 : 0);
            QCOMPARE(pageSteps().isEmpty(), !result);
            QVERIFY(!session().isSubmitting() && !session().isPausing());
        }
        // One message, in words.
        QCOMPARE(m_messenger.messages.size(), 1);
        const QString message = m_messenger.messages.front();
        // Two letters in a row are enough to count as words, which rules out empty text, blanks
        // and bare punctuation. The failure text is cut to 80 characters so that the long row does
        // not flood the log.
        QVERIFY2(message.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))),
                 qPrintable(message.left(80)));
        if (mode == QLatin1String("1 MB"))
            QCOMPARE(message.size(), 1 << 20); // the service's own words, as long as they are
    }

    void submitThatEndedTheTestLeadsToTheAnalysis_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("fault");
        QTest::newRow("desktop, 500") << true << "500";
        QTest::newRow("desktop, reset") << true << "reset";
        QTest::newRow("mobile, cut off") << false << "cut off";
        // A reply that says neither yes nor no.
        QTest::newRow("desktop, {}") << true << "{}";
        QTest::newRow("mobile, {}") << false << "{}";
    }
    void submitThatEndedTheTestLeadsToTheAnalysis()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, fault);
        if (!desktop)
            useMobileForm();
        QVERIFY(start(1311, 2));
        m_navigator.clear();
        m_messenger.clear();
        // Copied once, so that the service state and both submits speak of the same attempt. The
        // lambda takes it by value.
        const int attempt = resultId();
        // The service ends the attempt, then its answer is lost.
        m_service->withState([attempt](devserver::State& state) {
            // The attempts are keyed by text, hence to_string(). Setting the flag directly plays
            // the case where the service has done its part and just the reply is lost.
            state.data["engine"]["attempts"][std::to_string(attempt)]["ended"] = true;
        });
        if (fault == QLatin1String("500"))
            m_service->reply("/end-test-new", 500, "<html>Bad gateway</html>");
        else if (fault == QLatin1String("reset"))
            m_service->drop("/end-test-new");
        else if (fault == QLatin1String("{}"))
            m_service->reply("/end-test-new", 200, "{}");
        else
            m_service->truncate("/end-test-new", 200, R"({"success":true,"message":"Done"})", 20);
        QVERIFY(waitFor(session().submitAnswerData(testId(), attempt, 40)));
        // After the first submit the app cannot know whether the test has ended, so it must not
        // open the analysis yet.
        QVERIFY(pageSteps().isEmpty());

        m_service->clearScripts();
        m_messenger.clear();
        QVERIFY(waitFor(session().submitAnswerData(testId(), attempt, 40)));
        // The refusal is shown as the service wrote it, but it is treated as the end of the test:
        // the same pages open as after a submit that went through.
        QCOMPARE(m_messenger.messages, QStringList{"This test has already been submitted."});
        QCOMPARE(pageSteps(), desktop ? QStringList{"LayoutScreen"} : QStringList{"SingleTestAnalyze"});
        if (desktop)
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("SingleTestAnalyze"));
        QVERIFY(!session().isSubmitting());

        // A plain refusal, with nothing before it that may have ended the test, still keeps the student there.
        QVERIFY(start(1311, 2));
        m_navigator.clear();
        m_service->reply("/end-test-new", 200, R"({"success":false,"message":"Try again later"})");
        QVERIFY(waitFor(session().submitAnswerData(testId(), resultId(), 40)));
        QVERIFY(pageSteps().isEmpty());
    }

    void replySayingTheTestIsOverIsTheSubmitDone_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Two wordings are tried on each form, and one of them again with status 409, because a
        // reply with an error status must still have its message read.
        for (const bool desktop : {true, false}) {
            const char* form = desktop ? "desktop" : "mobile";
            QTest::addRow("%s, already submitted", form)
                << desktop << 200 << "This test has already been submitted.";
            QTest::addRow("%s, ended", form) << desktop << 200 << "This test has ended.";
            QTest::addRow("%s, already submitted with 409", form)
                << desktop << 409 << "This test has already been submitted.";
        }
    }
    void replySayingTheTestIsOverIsTheSubmitDone()
    {
        // Nothing before it in this sitting: the test was ended elsewhere.
        QFETCH(bool, desktop);
        QFETCH(int, status);
        QFETCH(QString, message);
        if (!desktop)
            useMobileForm();
        QVERIFY(start(1311, 2));
        m_navigator.clear();
        m_messenger.clear();
        m_service->reply("/end-test-new", status,
                         json{{"success", false}, {"message", message.toStdString()}}.dump());
        // This one spy serves both halves of the test. It reads 1 after the submit and has to read
        // 1 still after the pause.
        QSignalSpy ended(&session(), &StartTestProveder::sessionEnded);
        QVERIFY(waitFor(session().submitAnswerData(testId(), resultId(), 40)));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(m_messenger.messages, QStringList{message});
        QCOMPARE(pageSteps(), desktop ? QStringList{"LayoutScreen"} : QStringList{"SingleTestAnalyze"});
        QVERIFY(!session().isSubmitting());

        // A pause is not a submit: the same words keep the student there.
        QVERIFY(start(1311, 2));
        m_navigator.clear();
        m_service->reply("/pause-test", 200, json{{"success", false}, {"message", message.toStdString()}}.dump());
        QVERIFY(waitFor(session().pauseTest(testId(), resultId(), 40)));
        // An unchanged count means that the pause did not end the session, although the service
        // used the same words.
        QCOMPARE(ended.size(), 1);
        QVERIFY(pageSteps().isEmpty());
    }

    void noDebugLineCarriesTheToken()
    {
        QStringList lines;
        // The sink collects into a local list by reference, so it has to be replaced before the
        // function ends. The empty sink set below does that, and it also stops the collecting
        // before the lines are examined.
        Api::setLogSink([&lines](const QByteArray& line) { lines << QString::fromUtf8(line); });
        // The first save loses its connection and the second goes through, so the lines of a
        // failed request are among those examined, together with those of the start, the timer and
        // the submit.
        dropOnce("/save-answer-new");
        QVERIFY(start(1311, 2));
        session().session().chooseOption(2);
        QVERIFY(waitFor(saveCurrent(AnswerAction::saveAndNext)));
        QVERIFY(waitFor(saveCurrent(AnswerAction::saveAndNext)));
        QVERIFY(waitFor(session().accessTimer(5, std::nullopt, 0)));
        QVERIFY(waitFor(session().submitAnswerData(testId(), resultId(), 5)));
        Api::setLogSink([](const QByteArray&) {});
        // Shows that the sink was really fed. Without this the next check would also pass on an
        // empty list.
        QVERIFY(lines.join('\n').contains("Network Issue! Answer stored locally"));
        QVERIFY(!lines.join('\n').contains("demo-token-101"));
    }
};

// The guiless main runs the tests on a QCoreApplication, so no display is needed. The .moc include
// after it is required because a class with Q_OBJECT is defined in a .cpp file, and its generated
// code has to see that definition.
QTEST_GUILESS_MAIN(EngineSessionTest)
#include "tst_engine_session.moc"
