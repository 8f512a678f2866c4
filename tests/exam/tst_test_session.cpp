#include <QtTest>

#include "Api/JsonView.h"
#include "Provider/TestSession.h"
#include "State/TextFieldValue.h"

// The records of a running test on their own, with no service: the palette
// state of a row, moving between questions, typed answers waiting for a save,
// and the change of section.
class TestSessionTest : public QObject
{
    Q_OBJECT
    using json = TestSession::json;

private Q_SLOTS:
    void statusOfARow_data();
    void statusOfARow();
    void movesWrapAndCountAsActs();
    void paletteFilesEachQuestionOnce();
    void typedAnswersWaitUntilASaveCarriesThem();
    void sectionChangeKeepsTheRowsLeftBehind();
    void aStartReplacesTheRecordsOfTheLastTest();
    void fullMockSectionsOpenWithTheirRows();

private:
    // count questions 10, 11, ...; the first typed when oneliner is set.
    static StartTestModel::StartSession plainSession(int count, bool oneliner = false)
    {
        StartTestModel::StartSession session;
        session.tests.append(StartTestModel::Test{});
        session.results.append(StartTestModel::Result{});
        for (int i = 0; i < count; ++i) {
            StartTestModel::QuestionList question;
            question.id = 10 + i;
            question.options = QStringLiteral(R"(["a","b","c","d"])");
            if (oneliner && i == 0)
                question.questionType = QStringLiteral("oneliner");
            StartTestModel::AnswerListModel row;
            row.questionId = 10 + i;
            row.answerId = json("");
            row.attempted = i == 0 ? 1 : 0;
            row.bookmarked = 0;
            row.timeTaken = 5 * i;
            session.questions.append(question);
            session.answers.append(row);
            session.pendingAnswers.append(json(""));
        }
        return session;
    }
    int m_changes = 0;
};

void TestSessionTest::statusOfARow_data()
{
    QTest::addColumn<int>("attempted");
    QTest::addColumn<QString>("answer"); // "null" for none
    QTest::addColumn<int>("mark");
    QTest::addColumn<QuestionStatus>("status");
    QTest::newRow("never shown") << 0 << "2" << 1 << QuestionStatus::notViewed;
    QTest::newRow("shown, empty") << 1 << "" << 0 << QuestionStatus::notAnswered;
    QTest::newRow("shown, null") << 1 << "null" << 0 << QuestionStatus::notAnswered;
    QTest::newRow("answered") << 1 << "2" << 0 << QuestionStatus::answered;
    QTest::newRow("marked") << 1 << "" << 1 << QuestionStatus::marked;
    QTest::newRow("answered and marked") << 1 << "2" << 1 << QuestionStatus::answeredAndMarked;
    QTest::newRow("mark other than 1") << 1 << "2" << 2 << QuestionStatus::notAnswered;
}

void TestSessionTest::statusOfARow()
{
    QFETCH(int, attempted);
    QFETCH(QString, answer);
    QFETCH(int, mark);
    QFETCH(QuestionStatus, status);
    auto records = plainSession(1);
    records.answers[0].attempted = attempted;
    records.answers[0].answerId = answer == QLatin1String("null") ? json() : json(answer.toStdString());
    records.answers[0].bookmarked = mark;
    TestSession session([] {});
    session.begin(std::move(records));
    QCOMPARE(session.palette().statusOf(0), status);
    QCOMPARE(session.palette().statusOf(1), QuestionStatus::notViewed); // no such row
}

void TestSessionTest::movesWrapAndCountAsActs()
{
    TestSession session([this] { ++m_changes; });
    session.begin(plainSession(3));
    const quint64 start = session.lastAct();
    session.goToQuestion(2);
    QCOMPARE(session.currentIndex(), 2);
    QCOMPARE(session.answers()[2].attempted, 1);
    QCOMPARE(session.questionSeconds(), 10); // the row's own seconds
    // "Save & Next" on the last question goes to the first; "Clear Response" stays.
    session.moveOn(int(AnswerAction::saveAndNext));
    QCOMPARE(session.currentIndex(), 0);
    session.moveOn(int(AnswerAction::clearResponse));
    QCOMPARE(session.currentIndex(), 0);
    session.moveOn(int(AnswerAction::markForReviewAndNext));
    QCOMPARE(session.currentIndex(), 1);
    QCOMPARE(session.answers()[1].attempted, 1);
    session.previousQuestion();
    session.previousQuestion(); // stays on the first
    QCOMPARE(session.currentIndex(), 0);
    QCOMPARE(session.lastAct(), start + 5);
    // A move to a row that does not exist is no act.
    session.goToQuestion(3);
    QCOMPARE(session.lastAct(), start + 5);
    QVERIFY(m_changes > 0);
}

void TestSessionTest::paletteFilesEachQuestionOnce()
{
    TestSession session([] {});
    session.begin(plainSession(3));
    QVERIFY(session.palette().fileAllInPalette());
    QCOMPARE(session.palette().notAnsweredIds(), QList<int>{10});
    QCOMPARE(session.palette().notViewedIds(), (QList<int>{11, 12}));
    QVERIFY(!session.palette().fileAllInPalette());
    // A choice not yet saved leaves the palette as it is; a saved one moves the question.
    session.chooseOption(2);
    QVERIFY(!session.palette().fileInPalette(0));
    QCOMPARE(*session.takeAnswerToSave(0, 10), json(2));
    QVERIFY(session.palette().fileInPalette(0));
    QCOMPARE(session.palette().answeredIds(), QList<int>{10});
    QVERIFY(session.palette().notAnsweredIds().isEmpty());
    session.toggleCurrentBookmark();
    QVERIFY(session.palette().fileInPalette(0));
    QCOMPARE(session.palette().answeredMarkedIds(), QList<int>{10});
    QVERIFY(session.palette().answeredIds().isEmpty());
}

void TestSessionTest::typedAnswersWaitUntilASaveCarriesThem()
{
    TestSession session([] {});
    session.begin(plainSession(2, true));
    session.typed().onKeyPress(QStringLiteral("4"));
    session.typed().onKeyPress(QStringLiteral("2"));
    session.typed().onKeyPress(QStringLiteral("7"));
    session.typed().onBackspace();
    QCOMPARE(session.typed().answerController().text(), QStringLiteral("42"));
    session.countQuestionSecond();
    // Shown as answered at once, and waiting for a save.
    QCOMPARE(session.palette().statusOf(0), QuestionStatus::answered);
    std::vector<TestSession::TypedAnswer> typed = session.typed().takeTypedAnswers();
    QCOMPARE(typed.size(), std::size_t(1));
    QCOMPARE(typed[0].questionId, 10);
    QCOMPARE(typed[0].answer, json("42"));
    QCOMPARE(typed[0].seconds, 1);
    QCOMPARE(session.pendingAnswers()[0], json("42"));
    // A save carries it: nothing waits any more.
    QVERIFY(session.takeAnswerToSave(0, 10).has_value());
    QVERIFY(session.typed().takeTypedAnswers().empty());
    QVERIFY(!session.takeAnswerToSave(2, 12).has_value());
}

void TestSessionTest::sectionChangeKeepsTheRowsLeftBehind()
{
    auto records = plainSession(2);
    StartTestModel::StartSectionListModel first, second;
    first.questions = records.questions;
    first.answers = records.answers;
    // The second section's rows outnumber its questions: only matched pairs show.
    auto longer = plainSession(3);
    second.questions = QList<StartTestModel::QuestionList>{longer.questions[0], longer.questions[1]};
    second.answers = longer.answers;
    records.sections = {first, second};
    TestSession session([] {});
    session.begin(std::move(records));
    session.chooseOption(3);
    QVERIFY(session.takeAnswerToSave(0, 10).has_value());
    session.changeSection(1);
    QCOMPARE(session.currentSection(), 1);
    QCOMPARE(session.questions().size(), 2);
    QCOMPARE(session.answers().size(), 2);
    QCOMPARE(session.options().size(), 4);
    // The rows of the section left keep the saved answer.
    QCOMPARE(session.sections()[0].answers->at(0).answerId, json(3));
    session.changeSection(0);
    QCOMPARE(session.pendingAnswers()[0], json(3));
    // No such section: nothing changes.
    session.changeSection(5);
    QCOMPARE(session.currentSection(), 0);
}

// A start after a test of thousands of sections: the old records go (freed
// on a worker), the new ones stand, and the records' version moves on with
// every replacement, so screens list the section names again only then.
void TestSessionTest::aStartReplacesTheRecordsOfTheLastTest()
{
    auto big = plainSession(1);
    StartTestModel::StartSectionListModel section;
    section.questions = big.questions;
    section.answers = big.answers;
    for (int i = 0; i < 3000; ++i) {
        section.sectionName = QStringLiteral("Section %1").arg(i + 1);
        big.sections.append(section);
    }
    TestSession session([] {});
    const quint64 empty = session.recordsVersion();
    session.begin(std::move(big));
    const quint64 first = session.recordsVersion();
    QVERIFY(first != empty);
    QCOMPARE(session.sections().size(), 3000);
    session.changeSection(2999);
    QCOMPARE(session.recordsVersion(), first); // a change of section keeps the records

    session.rewind();
    QVERIFY(session.sections().isEmpty() && session.questions().isEmpty() && session.answers().isEmpty());
    QVERIFY(session.pendingAnswers().isEmpty());
    session.begin(plainSession(2));
    QVERIFY(session.recordsVersion() != first);
    QVERIFY(session.sections().isEmpty());
    QCOMPARE(session.questions().size(), 2);
    QCOMPARE(session.currentSection(), 0);
    const quint64 second = session.recordsVersion();
    session.reset();
    QVERIFY(session.recordsVersion() != second);
    QVERIFY(session.questions().isEmpty());
    QThreadPool::globalInstance()->waitForDone();
}

// A full mock of many sections: a section opened (by the student or the
// clock) shows its own questions and rows, as the reply reads them, and one
// left keeps the answers given in it.
void TestSessionTest::fullMockSectionsOpenWithTheirRows()
{
    json sections = json::array();
    for (int s = 0; s < 80; ++s) {
        json questions = json::array();
        json answers = json::array();
        for (int i = 0; i < 3; ++i) {
            const int id = 100 * s + i;
            questions.push_back({{"id", id},
                                 {"question", "<p>Question " + std::to_string(id) + " \u00e9</p>"},
                                 {"options", R"(["a","b","c"])"},
                                 {"question_type", i == 2 ? "oneliner" : "mcq"}});
            answers.push_back({{"id", 90000 + id}, {"question_id", id}, {"answer_id", i == 1 ? json(2) : json()}});
        }
        sections.push_back({{"section_id", s},
                            {"section_name", "Section " + std::to_string(s)},
                            {"time_left", 600},
                            {"questions", questions},
                            {"answers", answers}});
    }
    const json reply = {{"success", true},
                        {"test", json::array({{{"id", 1}, {"section_wise_timer", 1}}})},
                        {"result", json::array({{{"id", 2}, {"time_left", 3600}}})},
                        {"sections", sections}};
    const QByteArray body = QByteArray::fromStdString(reply.dump());
    const std::optional<Api::JsonView> parsed = Api::JsonView::parse(body);
    QVERIFY(parsed);
    std::optional<StartTestModel::StartSession> read = StartTestModel::readStartReply(*parsed, 5);
    const StartTestModel::StartSession tree = StartTestModel::readStartReply(reply, 5);

    TestSession session([] {});
    session.begin(std::move(*read));
    QCOMPARE(session.questions().size(), 3);
    QCOMPARE(session.questions()[0].id, 0);
    session.changeSection(40);
    QCOMPARE(session.questions().size(), 3);
    QCOMPARE(session.questions()[2].id, 4002);
    QCOMPARE(session.answers()[1].answerId, json(2));
    QCOMPARE(session.pendingAnswers(), (QList<json>{json(), json(2), json()}));
    QCOMPARE(session.options(), (QStringList{"a", "b", "c"}));
    QCOMPARE(session.sections()[40].toJson(), tree.sections[40].toJson());

    session.chooseOption(3);
    QVERIFY(session.takeAnswerToSave(0, 4000).has_value());
    session.changeSection(79);
    QCOMPARE(session.questions()[0].id, 7900);
    QCOMPARE(session.sections()[79].toJson(), tree.sections[79].toJson());
    // The section left keeps its questions and the answer given there.
    QCOMPARE(session.sections()[40].questions->size(), 3);
    QCOMPARE(session.sections()[40].answers->at(0).answerId, json(3));
    session.changeSection(40);
    QCOMPARE(session.questions()[0].id, 4000);
    QCOMPARE(session.pendingAnswers()[0], json(3));
    session.reset();
    QThreadPool::globalInstance()->waitForDone();
}

QTEST_GUILESS_MAIN(TestSessionTest)
#include "tst_test_session.moc"
