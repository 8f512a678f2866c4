/*
 * Drives the instruction page, the in-test instructions dialog and the question paper as real
 * widgets, with canned service replies and a tick source the test moves by hand. Page tests go
 * through openPage(), which fills the fixture's m_window. The dialog and paper tests first call
 * start(), since they read the running session, and then build the window themselves. The
 * paragraph texts are checked straight from InstructionsBody, with no window. Requests and closing
 * widgets finish later in the event loop, so the checks on them use the QTRY macros.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "BusyIndicator.h"
#include "ExamFixture.h"
#include "HtmlView.h"
#include "Screens/InstructionScreen.h"
#include "Screens/InstructionsBody.h"
#include "Screens/InstructionsDialog.h"
#include "Screens/QuestionPaperDialog.h"
#include "Screens/StatusLegend.h"
#include "TestSupport.h"

// paragraphs_data() keeps whole rows in a table column, and Qt Test stores column values by their
// meta type.
Q_DECLARE_METATYPE(SectionTestList)

// The instruction screen with its start guard, the in-test instructions and
// the question paper.
class InstructionsTest : public ExamFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        // The list must come back empty, or Qt Test skips the whole class. The widths and wrapped
        // lines measured below depend on the fonts in use.
        QCOMPARE(TestSupport::loadAppFonts(), QStringList());
    }
    void init() { setUpEach(); }
    void cleanup() { tearDownEach(); }

    void paragraphs_data();
    void paragraphs();
    void startGuardHoldsTenSeconds();
    void legendWidth_data();
    void legendWidth();
    void profilePanelAndBack();
    void dialogShowsTheChosenRow();
    void questionPaperListsTheShownQuestions();

private:
    InstructionScreen* openPage(const SectionTestList& row, int width = 1280, int height = 720);
};

namespace {

// Builds the row a student would have chosen. An empty optional stands for a value the row lacks,
// which the paragraph tests use to see what is printed in its place.
SectionTestList row(std::optional<QString> duration, std::optional<int> count, std::optional<int> correct,
                    std::optional<int> wrong)
{
    SectionTestList test;
    test.id = 77;
    test.mockTitle = QStringLiteral("Sectional Test 4");
    test.mockDuration = duration;
    test.totalQuestions = count;
    test.correctMarks = correct;
    test.wrongMarks = wrong;
    // Differs from the wrongMarks values passed in this file, so paragraph 5 built from this field
    // would read 9 instead of 1 and fail.
    test.negativeMarks = QStringLiteral("9"); // never shown
    return test;
}

} // namespace

// The page is a child of m_window, so deleting the window deletes the page too. No layout is set
// on the window, hence the explicit geometry. Returns null when the window is not exposed in time.
InstructionScreen* InstructionsTest::openPage(const SectionTestList& test, int width, int height)
{
    m_window = new QWidget;
    m_window->resize(width, height);
    auto* page = new InstructionScreen(session(), &m_navigator, test, m_window);
    page->setGeometry(0, 0, width, height);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        return nullptr;
    return page;
}

void InstructionsTest::paragraphs_data()
{
    QTest::addColumn<SectionTestList>("test");
    // Counts from 0 while the texts count from 1: paragraph "10." is at index 9.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    const SectionTestList full = row(QStringLiteral("60"), 20, 3, 1);
    QTest::newRow("1 full") << full << 0 << "1. You have 60 minutes to complete the test.";
    // A missing value prints as nothing and the spaces on both sides stay, so the expected text
    // has two spaces in a row.
    QTest::newRow("1 no duration") << row({}, 20, 3, 1) << 0 << "1. You have  minutes to complete the test.";
    QTest::newRow("2 full") << full << 1 << "2. The test contains a total of 20 questions.";
    QTest::newRow("2 no count") << row(QStringLiteral("60"), {}, 3, 1) << 1
                                << "2. The test contains a total of  questions.";
    QTest::newRow("4 no marks") << row(QStringLiteral("60"), 20, {}, 1) << 3
                                << "4. You will be awarded  mark for each correct answer.";
    QTest::newRow("5 wrong marks, not negative")
        << full << 4 << "5. There is 1 penalty mark for each wrong answer.";
    QTest::newRow("5 no wrong marks") << row(QStringLiteral("60"), 20, 3, {}) << 4
                                      << "5. There is  penalty mark for each wrong answer.";
    // The comparison is exact to the letter, so this text can change only together with the one
    // InstructionsBody gives.
    QTest::newRow("6 as written") << full << 5
                                  << "6. You can change vour answer by clicking on some other option.";
    QTest::newRow("7 quotes") << full << 6
                              << "7. You can unmark your answer by clicking on the \"Clear Response\" button.";
    QTest::newRow("8 stop before by") << full << 7
                                      << "8. A Number list of all questions appears at the right hand side of the "
                                         "screen. You can access the questions in any order within a section or "
                                         "across sections. by clicking on the question number given on the number "
                                         "list.";
    QTest::newRow("10") << full << 9
                        << "10. Do not click the button \"Submit test\" before completing the test. A test once "
                           "submitted cannot be resumed.";
}

void InstructionsTest::paragraphs()
{
    QFETCH(SectionTestList, test);
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(InstructionsBody::paragraphs(test).at(index), text);
}

void InstructionsTest::startGuardHoldsTenSeconds()
{
    // The refusal keeps the student on the page, so the same button can be watched through the
    // whole delay and clicked again.
    m_service->reply("/start-test-new", 200, R"({"success":false,"type":"2","message":"Test not live yet"})");
    InstructionScreen* page = openPage(row(QStringLiteral("60"), 20, 3, 1));
    // The first drawing shows the button.
    QVERIFY(page->startButton()->isVisible());
    QVERIFY(page->canStart());
    TestSupport::saveScreenshot(m_window, QStringLiteral("instructions_page"));

    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    QVERIFY(!page->canStart());
    QVERIFY(!page->startButton()->isVisible());
    QVERIFY(page->findChild<BusyIndicator*>()->isVisible());
    // 77 is the id row() gives: a tap makes the chosen row the session's current test, even though
    // the service then refuses the start.
    QCOMPARE(session().session().currentTest().id, std::optional<int>(77));
    QTRY_COMPARE(sent("/start-test-new").size(), std::size_t(1));
    QTRY_VERIFY(m_messenger.messages.contains(QStringLiteral("Test not live yet")));

    // A second tap within the ten seconds starts nothing but sets the row again.
    page->readyTapped();
    // m_ticks has not been advanced in this test before, so 9999 ms is one short of the guard's
    // end and the next single millisecond reaches 10000. Events are processed in between so that a
    // guard ending too early would show.
    m_ticks->advance(std::chrono::milliseconds(9999));
    QCoreApplication::processEvents();
    QVERIFY(!page->startButton()->isVisible());
    QCOMPARE(sent("/start-test-new").size(), std::size_t(1));
    m_ticks->advance(std::chrono::milliseconds(1));
    QVERIFY(page->canStart());
    QVERIFY(page->startButton()->isVisible());
    QVERIFY(!page->findChild<BusyIndicator*>()->isVisible());
    // A second request proves that the guard really opened. This click also starts a new delay,
    // which the end of the test relies on.
    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    QTRY_COMPARE(sent("/start-test-new").size(), std::size_t(2));

    // Closing the page within the delay: the delay ends with nothing to change.
    delete m_window;
    // The pointer belongs to the fixture and outlives this test, so it must not keep the address
    // of the deleted window for cleanup().
    m_window = nullptr;
    m_ticks->advance(std::chrono::milliseconds(10000));
}

void InstructionsTest::legendWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("twoThirds");

    // The two sides of the limit: at 600 the legend must be wider than 400, and one pixel more
    // switches it to two thirds.
    QTest::newRow("600: full width") << 600 << false;
    QTest::newRow("601: two thirds") << 601 << true;
    QTest::newRow("800: two thirds") << 800 << true;
    QTest::newRow("1280: two thirds") << 1280 << true;
}

void InstructionsTest::legendWidth()
{
    QFETCH(int, width);
    QFETCH(bool, twoThirds);
    InstructionScreen* page = openPage(row(QStringLiteral("60"), 20, 3, 1), width, 800);
    QCoreApplication::processEvents();
    StatusLegend* legend = page->body()->legend();
    // Integer division rounds down: 601 gives 400, 800 gives 533 and 1280 gives 853.
    if (twoThirds)
        QCOMPARE(legend->width(), width * 2 / 3);
    else
        QVERIFY(legend->width() > width * 2 / 3);
    QCOMPARE(StatusLegend::labels(), (QStringList{"A", "B", "C", "D", "E*"}));
    // The meanings wrap at the legend's own width and every line shows.
    const QStringList cut = TestSupport::cutWidgets(legend);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    if (width == 600)
        TestSupport::saveScreenshot(m_window, QStringLiteral("instructions_page_narrow"));
}

void InstructionsTest::profilePanelAndBack()
{
    InstructionScreen* page = openPage(row(QStringLiteral("60"), 20, 3, 1));
    page->openProfilePanel();
    auto* panel = m_window->findChild<SidePanel*>(QStringLiteral("profileSidePanel"));
    QVERIFY(panel);
    QCOMPARE(panel->content()->width(), 250);
    QCOMPARE(panel->content()->findChild<QLabel*>(QStringLiteral("firstName"))->text(), QStringLiteral("Asha"));
    TestSupport::saveScreenshot(m_window, QStringLiteral("instructions_profile_panel"));
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(200, 300));
    // The panel goes away some time after the click, so its absence is polled for by object name.
    QTRY_VERIFY(!m_window->findChild<SidePanel*>(QStringLiteral("profileSidePanel")));
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    QCOMPARE(m_navigator.pops, 1);
}

void InstructionsTest::dialogShowsTheChosenRow()
{
    json reply = plainTest(3);
    // The reply and the chosen row disagree on purpose. If the dialog took its duration from the
    // start reply, the first paragraph would say 999 instead of 45.
    reply["test"][0]["mock_duration"] = "999";
    QVERIFY(start(reply, 2));
    // Set after start() so that this row is the current one when the dialog is built.
    session().session().setCurrentTest(row(QStringLiteral("45"), 30, 4, 2));
    m_window = new QWidget;
    m_window->resize(1280, 720);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto* dialog = new InstructionsDialog(session(), m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    QTRY_VERIFY(dialog->isVisible());
    const QStringList shown = dialog->body()->shownParagraphs();
    QCOMPARE(shown.at(0), QStringLiteral("1. You have 45 minutes to complete the test."));
    QCOMPARE(shown.at(1), QStringLiteral("2. The test contains a total of 30 questions."));
    // The page's two thirds rule would give at most 853 in this 1280 wide window, so the dialog's
    // legend must be laid out wider than that.
    QVERIFY(dialog->body()->legend()->width() > 1000);
    TestSupport::saveScreenshot(dialog, QStringLiteral("instructions_dialog"));
    // Becomes null when the dialog is destroyed, which shows that the close button really closed
    // it, as WA_DeleteOnClose deletes it on close.
    QPointer<InstructionsDialog> alive(dialog);
    QTest::mouseClick(dialog->body()->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!alive);
}

void InstructionsTest::questionPaperListsTheShownQuestions()
{
    QVERIFY(start(plainTest(20), 2));
    m_window = new QWidget;
    m_window->resize(1280, 720);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto* paper = new QuestionPaperDialog(session(), m_window);
    paper->setAttribute(Qt::WA_DeleteOnClose);
    paper->open();
    QStringList numbers;
    for (int i = 1; i <= 20; ++i)
        numbers << QStringLiteral("%1. ").arg(i);
    // The rows in view are made, numbered from 1; the rest come as the paper scrolls.
    QApplication::processEvents();
    const QStringList first = paper->numbers();
    // At least five rows are needed because the fifth fragment, index 4, is read below.
    QVERIFY(first.size() >= 5);
    QCOMPARE(first, numbers.mid(0, first.size()));
    QVERIFY(paper->fragments().at(4).contains(QStringLiteral("Question 105")));
    TestSupport::saveScreenshot(paper, QStringLiteral("question_paper"));
    // Rows are made as the paper scrolls, so the first jump can lengthen the range. The second
    // jump goes to the new maximum.
    for (int pass = 0; pass < 2; ++pass) {
        paper->scrollArea()->verticalScrollBar()->setValue(paper->scrollArea()->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    QCOMPARE(paper->numbers().last(), QStringLiteral("20. "));
    // One column of numbers, the questions beside it in another: "9." and
    // "10." end at the same place.
    paper->scrollArea()->verticalScrollBar()->setValue(paper->scrollArea()->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    // Both must exist as widgets before the measuring below, since a one-digit and a two-digit
    // number are what tell right alignment from left.
    QVERIFY(paper->numbers().contains(QStringLiteral("9. ")) && paper->numbers().contains(QStringLiteral("10. ")));
    // Each set collects x positions in the paper's coordinates. Equal positions collapse into one
    // entry, so a size of 1 means that all the rows line up.
    QSet<int> numberEnds;
    QSet<int> questionStarts;
    for (QLabel* number : paper->findChildren<QLabel*>(QStringLiteral("number"))) {
        numberEnds << number->mapTo(paper, QPoint(number->width(), 0)).x();
        questionStarts << number->parentWidget()->findChild<HtmlView*>()->mapTo(paper, QPoint()).x();
    }
    QCOMPARE(numberEnds.size(), 1);
    QCOMPARE(questionStarts.size(), 1);
    paper->close();

    // A test with sections: only the shown section, numbered from 1, and it
    // follows a section change.
    QVERIFY(start(sectionedTest({3, 2}, {600, 600}), 5));
    auto* sectioned = new QuestionPaperDialog(session(), m_window);
    sectioned->setAttribute(Qt::WA_DeleteOnClose);
    sectioned->open();
    QCOMPARE(sectioned->numbers(), (QStringList{"1. ", "2. ", "3. "}));
    // Sections count from 0, so this opens the second one. Its first question is "Question 204",
    // yet the paper numbers it 1.
    session().changeSection(1);
    QTRY_COMPARE(sectioned->numbers(), (QStringList{"1. ", "2. "}));
    QVERIFY(sectioned->fragments().at(0).contains(QStringLiteral("Question 204")));
    sectioned->close();
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(InstructionsTest)
#include "tst_instructions.moc"
