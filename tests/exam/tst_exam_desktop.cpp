/*
 * Drives the exam screen with mouse and key events and compares what it shows with the session
 * state and with the requests the service received. A test builds a JSON reply, changes the parts
 * it cares about, hands it to start() and then opens the screen on the running session, so changes
 * to the reply have to come before start(). Replies, repaints and deletions pass through the event
 * loop, which is why results are awaited with the QTRY macros before anything is counted. Where a
 * test counts requests across a step, it reads the number beforehand and compares the difference.
 */
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>

#include "ExamFixture.h"
#include "HtmlView.h"
#include "Provider/ExamClock.h"
#include "Screens/ExamActions.h"
#include "Screens/KeypadPanel.h"
#include "Screens/OptionRow.h"
#include "Screens/PaletteLegend.h"
#include "Screens/PalettePanel.h"
#include "Screens/PauseDialog.h"
#include "Screens/QuestionArea.h"
#include "Screens/QuestionPalette.h"
#include "Screens/SectionTabs.h"
#include "Screens/StartExamScreen.h"
#include "State/TextFieldValue.h"
#include "TestSupport.h"

// The desktop exam screen against the fake service, with the clocks on the
// manual tick source.
class ExamDesktopTest : public ExamFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests. The font loader has to return an empty list, since the checks
    // for cut or shortened text depend on how wide the fonts are.
    void initTestCase()
    {
        setUpOnce();
        QCOMPARE(TestSupport::loadAppFonts(), QStringList());
    }
    // Qt Test calls init() and cleanup() around each data row too, so rows do not share a session
    // or a window.
    void init() { setUpEach(); }
    void cleanup() { tearDownEach(); }

    void paletteCountsAndDrawsEmptyAnswersApart_data();
    void paletteCountsAndDrawsEmptyAnswersApart();
    void paletteTilesKeepTheirShapeAnywhere();
    void optionTapWaitsForSaveAndNext();
    void saveAndNextOnLastQuestionWraps();
    void savesPassTheRowsOwnMark_data();
    void savesPassTheRowsOwnMark();
    void doubleClickSavesOnce();
    void keypadCountsAtOnceAndSavesOnSaveAndNext();
    void keyboardChoosesAndSaves();
    void keypadStaysWithItsQuestionWhenTheSectionMovesOn();
    void sectionTabsAndClock();
    void theTestShowsOnlyWhenWhole();
    void passageBesideQuestionFrom1240_data();
    void passageBesideQuestionFrom1240();
    void calculatorShownOnlyWhenOffered();
    void panelsAndDialogsScreenshots();
    void fitsEveryWindowFrom800x600_data();
    void fitsEveryWindowFrom800x600();
    void sectionTabsShowWholeNames_data();
    void sectionTabsShowWholeNames();
    void thousandsOfSectionsMakeOnlyTheTabsInView_data();
    void thousandsOfSectionsMakeOnlyTheTabsInView();
    void pauseDimsTheWholeWindow_data();
    void pauseDimsTheWholeWindow();

private:
    StartExamScreen* openScreen(int width = 1280, int height = 720);
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
};

StartExamScreen* ExamDesktopTest::openScreen(int width, int height)
{
    return openInWindow<StartExamScreen>(width, height, session());
}

void ExamDesktopTest::paletteCountsAndDrawsEmptyAnswersApart_data()
{
    // Kept as JSON text so that a row can tell null, the number 2 and the string "2" apart.
    QTest::addColumn<QString>("answer"); // JSON of the stored answer
    QTest::addColumn<int>("bookmarked");
    QTest::addColumn<int>("countedIn"); // legend row: 0 not answered, 1 answered, 3 marked, 4 both
    QTest::addColumn<int>("look");

    using L = PaletteCell::Look;
    QTest::newRow("null") << "null" << 0 << 0 << int(L::NotAnswered);
    QTest::newRow("empty text") << "\"\"" << 0 << 0 << int(L::NotAnswered);
    // The legend and the tiles judge emptiness by different rules: "0" raises the not-answered
    // count, yet its tile looks answered. Making the two agree would break this row and the next.
    QTest::newRow("\"0\" counts empty, draws answered") << "\"0\"" << 0 << 0 << int(L::Answered);
    QTest::newRow("\"Null\" counts empty, draws answered") << "\"Null\"" << 0 << 0 << int(L::Answered);
    // Spelled in lower case, the string "null" is empty for the tile as well, unlike "Null" above.
    QTest::newRow("\"null\"") << "\"null\"" << 0 << 0 << int(L::NotAnswered);
    QTest::newRow("an option") << "2" << 0 << 1 << int(L::Answered);
    QTest::newRow("typed text") << "\"12\"" << 0 << 1 << int(L::Answered);
    // Once marked, the tile follows the counting rule: "0" gets the plain marked look, while a
    // real option gets the look with the tick.
    QTest::newRow("\"0\" marked: no tick") << "\"0\"" << 1 << 3 << int(L::Marked);
    QTest::newRow("option marked: tick") << "3" << 1 << 4 << int(L::AnsweredMarked);
    // A stored mark other than 0 or 1 is drawn as no mark, but it also keeps the question out of
    // the answered count, although option 3 is stored.
    QTest::newRow("mark 2 is no mark") << "3" << 2 << 0 << int(L::Answered);
}

void ExamDesktopTest::paletteCountsAndDrawsEmptyAnswersApart()
{
    QFETCH(QString, answer);
    QFETCH(int, bookmarked);
    QFETCH(int, countedIn);
    QFETCH(int, look);

    json reply = plainTest(3);
    reply["answers"][0] = answerRow(101, json::parse(answer.toStdString()), 1, bookmarked);
    QVERIFY(start(reply, 2));
    StartExamScreen* screen = openScreen();
    QVERIFY(screen);

    // Legend row 2 holds the questions not viewed yet. The row under test adds one: with countedIn
    // 1 the list becomes 0, 1, 2, 0, 0, which sums to the three questions.
    QList<int> expected{0, 0, 2, 0, 0}; // questions 2 and 3 never viewed
    expected[countedIn] += 1;
    QTRY_COMPARE(screen->palettePanel()->legend()->counts(), expected);
    // Read once the counts have settled, so the tiles belong to the same state as the legend.
    const QList<PaletteCell::Look> looks = screen->palettePanel()->questionPalette()->looks();
    QCOMPARE(int(looks.at(0)), look);
    QCOMPARE(looks.at(1), PaletteCell::Look::Unvisited);
}

// The half-rounded tiles are whole wherever the palette puts them: the
// rounded half filled, its outer corner left clear.
void ExamDesktopTest::paletteTilesKeepTheirShapeAnywhere()
{
    // Large enough for the furthest tile: it starts at 429, 57 and ends before 469, 97, so no
    // sampled pixel lies outside.
    QImage image(480, 120, QImage::Format_ARGB32);
    int broken = 0;
    QString first;
    for (const PaletteCell::Look look : {PaletteCell::Look::NotAnswered, PaletteCell::Look::Answered}) {
        // The two looks are mirror images: the answered tile is rounded at the top, the
        // not-answered one at the bottom. The sample points below switch sides with this flag.
        const bool roundTop = look == PaletteCell::Look::Answered;
        // The sweep covers 20 heights by 430 columns for both looks, because a shape may fail only
        // at certain positions.
        for (int y = 0; y < 60; y += 3) {
            for (int x = 0; x < 430; ++x) {
                image.fill(Qt::white);
                {
                    // The inner block ends the painter before the pixels are read.
                    QPainter painter(&image);
                    PaletteCell::paint(painter, QRectF(x, y, 40, 40), look, QString(), 14);
                }
                // Both points are offsets into the 40 by 40 tile: one well inside the rounded
                // half, the other a pixel in from its outer corner.
                const QPoint inRoundedHalf(x + 6, roundTop ? y + 12 : y + 28);
                const QPoint corner(x + 1, roundTop ? y + 1 : y + 38);
                // A tile is broken if the inside stayed white or if the corner was painted.
                if (image.pixelColor(inRoundedHalf) == QColor(Qt::white) ||
                    image.pixelColor(corner) != QColor(Qt::white)) {
                    // Post-increment counts each broken tile but stores the position of the first
                    // one alone.
                    if (!broken++)
                        first = QStringLiteral("look %1 at %2,%3").arg(int(look)).arg(x).arg(y);
                }
            }
        }
    }
    // Checked once after the sweep, so a failure reports the total and the first position
    // together.
    QVERIFY2(broken == 0, qPrintable(QStringLiteral("%1 broken tiles, first %2").arg(broken).arg(first)));
}

// Choosing an option is local: it changes the pending answer and the row, and the answer is sent
// only when Save & Next is pressed.
void ExamDesktopTest::optionTapWaitsForSaveAndNext()
{
    QVERIFY(start(plainTest(3), 2));
    StartExamScreen* screen = openScreen();
    // The opened question counts as not answered, the other two as not viewed. Waiting for this
    // also means the screen is filled before its rows are fetched.
    QTRY_COMPARE(screen->palettePanel()->legend()->counts(), (QList<int>{1, 0, 2, 0, 0}));
    QCOMPARE(screen->questionNumber()->text(), QStringLiteral("Question No.1 of 3"));

    const QList<OptionRow*> rows = screen->questionArea()->optionRows();
    QCOMPARE(rows.size(), 4);
    click(rows.at(1));
    QTRY_VERIFY(rows.at(1)->isChosen());
    QVERIFY(!rows.at(0)->isChosen());
    // Only the pending answer changed: nothing sent, the palette as before.
    QCOMPARE(session().session().currentPendingAnswer(), json(2));
    QVERIFY(sent("/save-answer-new").empty());
    QCOMPARE(screen->palettePanel()->legend()->counts(), (QList<int>{1, 0, 2, 0, 0}));

    click(screen->actionButton(QStringLiteral("Save & Next")));
    QVERIFY(m_service->waitForRequests(1));
    QTRY_COMPARE(sent("/save-answer-new").size(), std::size_t(1));
    const devserver::Request save = sent("/save-answer-new").front();
    QCOMPARE(fieldValue(save, "answer"), QStringLiteral("2"));
    // The service gets the position counted from 0, while the label counts from 1.
    QCOMPARE(fieldValue(save, "question_no"), QStringLiteral("0"));
    QCOMPARE(fieldValue(save, "question_id"), QStringLiteral("101"));
    QTRY_COMPARE(screen->questionNumber()->text(), QStringLiteral("Question No.2 of 3"));
    // Question 1 has moved to answered, question 2 is now viewed without an answer, and question 3
    // is still not viewed.
    QTRY_COMPARE(screen->palettePanel()->legend()->counts(), (QList<int>{1, 1, 1, 0, 0}));
    // The rows are fetched again because question 2 is on screen now; the choice made in question
    // 1 must not carry over.
    QVERIFY(!screen->questionArea()->optionRows().at(1)->isChosen());
}

void ExamDesktopTest::saveAndNextOnLastQuestionWraps()
{
    QVERIFY(start(plainTest(3), 2));
    StartExamScreen* screen = openScreen();
    // Tiles have no widgets of their own here: the click goes to the palette at the centre of the
    // third tile's rectangle.
    const QRect last = screen->palettePanel()->questionPalette()->tileRect(2);
    QTest::mouseClick(screen->palettePanel()->questionPalette(), Qt::LeftButton, {}, last.center());
    QTRY_COMPARE(screen->questionNumber()->text(), QStringLiteral("Question No.3 of 3"));
    click(screen->actionButton(QStringLiteral("Save & Next")));
    QTRY_COMPARE(screen->questionNumber()->text(), QStringLiteral("Question No.1 of 3"));
    // Question 3 was saved before the screen wrapped round to question 1.
    QCOMPARE(fieldValue(sent("/save-answer-new").back(), "question_no"), QStringLiteral("2"));

    // " Previous" at the first question stays there and sends no answer.
    click(screen->actionButton(QStringLiteral(" Previous")));
    QTRY_COMPARE(screen->questionNumber()->text(), QStringLiteral("Question No.1 of 3"));
    QCOMPARE(sent("/save-answer-new").size(), std::size_t(1));
}

// The saves send the mark along with the answer. Save & Next and Clear Response have to pass the
// stored mark unchanged, and the review button has to send its opposite.
void ExamDesktopTest::savesPassTheRowsOwnMark_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("storedMark");
    QTest::addColumn<QString>("sentMark");
    QTest::addColumn<QString>("sentAnswer");

    QTest::newRow("Save & Next keeps a mark") << "Save & Next" << 1 << "1"
                                              << "3";
    QTest::newRow("Save & Next without mark") << "Save & Next" << 0 << "0"
                                              << "3";
    // Clearing sends an empty answer, but the mark of 1 goes along as it was.
    QTest::newRow("Clear Response keeps a mark") << "Clear Response" << 1 << "1"
                                                 << "";
    // A stored 1 is sent as 0 and a stored 0 as 1; answer 3 is sent in both cases.
    QTest::newRow("Mark for Review toggles off") << "Mark for Review & Next" << 1 << "0"
                                                 << "3";
    QTest::newRow("Mark for Review toggles on") << "Mark for Review & Next" << 0 << "1"
                                                << "3";
}

void ExamDesktopTest::savesPassTheRowsOwnMark()
{
    QFETCH(QString, button);
    QFETCH(int, storedMark);
    QFETCH(QString, sentMark);
    QFETCH(QString, sentAnswer);

    json reply = plainTest(3);
    reply["answers"][0] = answerRow(101, 3, 1, storedMark);
    QVERIFY(start(reply, 2));
    StartExamScreen* screen = openScreen();
    // The button's own "filled" property shows the stored mark before anything is clicked.
    QCOMPARE(screen->actionButton(QStringLiteral("Mark for Review & Next"))->property("filled").toBool(),
             storedMark == 1);
    click(screen->actionButton(button));
    QTRY_COMPARE(sent("/save-answer-new").size(), std::size_t(1));
    QCOMPARE(fieldValue(sent("/save-answer-new").front(), "is_bookmarked"), sentMark);
    QCOMPARE(fieldValue(sent("/save-answer-new").front(), "answer"), sentAnswer);
}

// Holds back the reply to the first save and clicks on meanwhile. The extra clicks must neither
// send a second save nor skip a question.
void ExamDesktopTest::doubleClickSavesOnce()
{
    QVERIFY(start(plainTest(4), 2));
    // The reply waits at the gate named "save" until openGate() lets it through, so the clicks
    // below fall while the save is still under way.
    m_service->hold("/save-answer-new", "save", 200, R"({"success":true,"message":"Saved"})");
    StartExamScreen* screen = openScreen();
    QPushButton* next = screen->actionButton(QStringLiteral("Save & Next"));
    click(next);
    click(next);
    QTest::mouseDClick(next, Qt::LeftButton);
    m_service->openGate("save");
    QTRY_COMPARE(screen->questionNumber()->text(), QStringLiteral("Question No.2 of 4"));
    // The label can change before the save is over. Waiting for the flag gives the count below its
    // meaning and lets the later click through.
    QTRY_VERIFY(!screen->actions().isSaving());
    QCOMPARE(sent("/save-answer-new").size(), std::size_t(1));
    QCOMPARE(screen->questionNumber()->text(), QStringLiteral("Question No.2 of 4"));
    // The next tap after the reply saves the next question.
    click(next);
    QTRY_COMPARE(screen->questionNumber()->text(), QStringLiteral("Question No.3 of 4"));
    // Position 1 is question 2, so the click after the reply saved the question then on screen.
    QCOMPARE(fieldValue(sent("/save-answer-new").back(), "question_no"), QStringLiteral("1"));
}

// A typed answer enters the session as the keys are pressed, so the counts change at once; the
// answer itself is still sent by Save & Next.
void ExamDesktopTest::keypadCountsAtOnceAndSavesOnSaveAndNext()
{
    json reply = plainTest(2);
    // The "oneliner" type has no options and takes its answer from the box instead.
    reply["questions"][0] = question(101, {}, QStringLiteral("oneliner"));
    QVERIFY(start(reply, 2));
    StartExamScreen* screen = openScreen();
    QLabel* box = screen->questionArea()->answerBox();
    QVERIFY(box->isVisible());
    QVERIFY(screen->keyboardIcon()->isVisible());
    // "Enter" is a prompt, not an answer: the keypad's field opens empty below.
    QCOMPARE(box->text(), QStringLiteral("Enter"));

    click(box);
    QTRY_VERIFY(screen->keypad());
    // The box's own timer save is in before the close's is counted.
    QTRY_COMPARE(sent("/save-exam-timer-new").size(), std::size_t(1));
    KeypadPanel* keypad = screen->keypad();
    QCOMPARE(keypad->field()->text(), QString());
    // Outside the panel: the keypad stays.
    QTest::mouseClick(keypad->sidePanel(), Qt::LeftButton, {}, QPoint(100, 300));
    QVERIFY(screen->keypad());
    click(keypad->key(QStringLiteral("1")));
    click(keypad->key(QStringLiteral("2")));
    QCOMPARE(keypad->field()->text(), QStringLiteral("12"));
    QTRY_COMPARE(box->text(), QStringLiteral("12"));
    // Counted as answered at once, before anything is sent.
    QTRY_COMPARE(screen->palettePanel()->legend()->counts(), (QList<int>{0, 1, 1, 0, 0}));
    QVERIFY(sent("/save-answer-new").empty());
    TestSupport::saveScreenshot(m_window, QStringLiteral("exam_desktop_keypad"));

    // Read just before closing, so that the difference shows that closing sends one timer save.
    const std::size_t timerSaves = sent("/save-exam-timer-new").size();
    click(keypad->closeButton());
    QTRY_VERIFY(!screen->keypad());
    QTRY_COMPARE(sent("/save-exam-timer-new").size(), timerSaves + 1);
    // Typed answers are kept as JSON strings, "12" here, while a chosen option is kept as a
    // number.
    QCOMPARE(session().session().currentPendingAnswer(), json("12"));
    click(screen->actionButton(QStringLiteral("Save & Next")));
    QTRY_COMPARE(sent("/save-answer-new").size(), std::size_t(1));
    QCOMPARE(fieldValue(sent("/save-answer-new").front(), "answer"), QStringLiteral("12"));
}

// Tab reaches the options and the action bar; Space chooses, Enter saves.
void ExamDesktopTest::keyboardChoosesAndSaves()
{
    // Question 1 keeps its options and question 2 takes a typed answer, so one run covers both
    // ways of answering by keyboard.
    json reply = plainTest(2);
    reply["questions"][1] = question(102, {}, QStringLiteral("oneliner"));
    QVERIFY(start(reply, 2));
    StartExamScreen* screen = openScreen();
    m_window->activateWindow();
    // Focus and Tab work only in an active window, so the test waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    const QList<OptionRow*> rows = screen->questionArea()->optionRows();
    rows.at(0)->setFocus(Qt::TabFocusReason);
    // The key goes to whichever widget has the focus, as it would for a user; row 0 passes the
    // focus on to row 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(rows.at(1)->hasFocus());
    QTest::keyClick(rows.at(1), Qt::Key_Space);
    QTRY_VERIFY(rows.at(1)->isChosen());
    QVERIFY(sent("/save-answer-new").empty());

    QPushButton* next = screen->actionButton(QStringLiteral("Save & Next"));
    // Twelve Tabs at most: a broken focus chain then fails the check below instead of looping for
    // ever.
    for (int i = 0; i < 12 && !next->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QTest::keyClick(next, Qt::Key_Return);
    QTRY_COMPARE(sent("/save-answer-new").size(), std::size_t(1));
    QCOMPARE(fieldValue(sent("/save-answer-new").front(), "answer"), QStringLiteral("2"));
    QTRY_COMPARE(screen->questionNumber()->text(), QStringLiteral("Question No.2 of 2"));

    // The typed-answer box opens the keypad from the keyboard too.
    QLabel* box = screen->questionArea()->answerBox();
    QTRY_VERIFY(box->isVisible());
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    QTRY_VERIFY(screen->keypad());
    TestSupport::saveScreenshot(m_window, QStringLiteral("exam_desktop_keyboard_keypad"));

    // The keypad takes the answer typed, also with the focus on its close
    // icon; the icon closes it with the answer kept.
    KeypadPanel* keypad = screen->keypad();
    // The keypad takes the focus by itself after opening; keys sent before that would test
    // nothing.
    QTRY_COMPARE(QApplication::focusWidget(), keypad);
    // The sign, the digits and the point are taken and the "x" is dropped.
    QTest::keyClicks(keypad, QStringLiteral("-4.5x"));
    QCOMPARE(keypad->field()->text(), QStringLiteral("-4.5"));
    QTest::keyClick(keypad, Qt::Key_Backspace);
    QCOMPARE(keypad->field()->text(), QStringLiteral("-4."));
    // Backspace above took off one character; Delete empties the field.
    QTest::keyClick(keypad, Qt::Key_Delete);
    QCOMPARE(keypad->field()->text(), QString());
    QTest::keyClick(keypad, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), keypad->closeButton());
    // Digits typed on the focused close icon still reach the field, while Space below presses the
    // icon and is not typed.
    QTest::keyClicks(keypad->closeButton(), QStringLiteral("17"));
    QCOMPARE(keypad->field()->text(), QStringLiteral("17"));
    QTest::keyClick(keypad->closeButton(), Qt::Key_Space);
    QTRY_VERIFY(!screen->keypad());
    QCOMPARE(session().session().currentPendingAnswer(), json("17"));
}

// The section's time runs out in the middle of typing. The text has to stay with the question it
// was typed for, and the next section's question has to keep its own stored answer.
void ExamDesktopTest::keypadStaysWithItsQuestionWhenTheSectionMovesOn()
{
    // Two sections of two questions; the first has 3 seconds, so the 5 seconds advanced below run
    // past its end.
    json reply = sectionedTest({2, 2}, {3, 600});
    reply["sections"][0]["questions"][0] = question(201, {}, QStringLiteral("oneliner"));
    reply["sections"][1]["questions"][0] = question(203, {}, QStringLiteral("oneliner"));
    // The stored "77" differs from the typed "4", so an answer written to the wrong question shows
    // up in the checks below.
    reply["sections"][1]["answers"][0] = answerRow(203, "77", 0, 0);
    QVERIFY(start(reply, 5));
    StartExamScreen* screen = openScreen();
    click(screen->questionArea()->answerBox());
    QTRY_VERIFY(screen->keypad());
    // QPointer turns null when the panel is deleted, so the later wait proves that it is gone and
    // leaves no dangling pointer.
    QPointer<KeypadPanel> keypad = screen->keypad();
    click(keypad->key(QStringLiteral("4")));
    // The answer is already in the session after one key, before the section changes.
    QCOMPARE(session().session().currentAnswer()->answerId, std::optional<json>(json("4")));

    // The section clock runs out while the keypad is open.
    advanceSeconds(5);
    QTRY_COMPARE(session().session().currentSection(), 1);
    QTRY_VERIFY(!keypad);
    // The new section's first question keeps its own answer ...
    QCOMPARE(session().session().currentAnswer()->answerId, std::optional<json>(json("77")));
    QCOMPARE(session().session().currentPendingAnswer(), json("77"));
    // The text controller serves one question after another. If it still held "4", the typed text
    // would show up in the new section.
    QCOMPARE(session().session().typed().answerController().text(), QStringLiteral("77"));
    // ... and the typed text stayed with the question it was typed for.
    const auto& left = session().session().sections().at(0);
    QVERIFY(left.answers.has_value());
    // The first section's own answer list is checked, since the current question now belongs to
    // the second.
    QCOMPARE(left.answers->at(0).answerId, std::optional<json>(json("4")));
}

void ExamDesktopTest::sectionTabsAndClock()
{
    // 125 seconds is 2 minutes 5 seconds, shown as 00:02:05; the second section's 600 seconds
    // become 00:10:00.
    QVERIFY(start(sectionedTest({2, 3}, {125, 600}), 5));
    StartExamScreen* screen = openScreen();
    QVERIFY(screen->sectionTabs()->isVisible());
    QCOMPARE(screen->sectionTabs()->names(),
             (QStringList{QStringLiteral("Verbal Ability"), QStringLiteral("Data Interpretation")}));
    QCOMPARE(screen->clockLabel()->text(), QStringLiteral("00:02:05"));
    advanceSeconds(2);
    QTRY_COMPARE(screen->clockLabel()->text(), QStringLiteral("00:02:03"));
    // The palette names the section too, and has to change together with the tabs.
    QCOMPARE(screen->palettePanel()->sectionBox()->text(), QStringLiteral("Verbal Ability"));

    click(screen->sectionTabs()->tab(1));
    QTRY_COMPARE(session().session().currentSection(), 1);
    QTRY_COMPARE(screen->questionNumber()->text(), QStringLiteral("Question No.1 of 3"));
    QTRY_COMPARE(screen->palettePanel()->sectionBox()->text(), QStringLiteral("Data Interpretation"));
    // Each section brings its own time: the two seconds used in the first are not taken from the
    // second.
    QCOMPARE(screen->clockLabel()->text(), QStringLiteral("00:10:00"));
    QCOMPARE(screen->sectionTabs()->highlighted(), 1);
}

// The screen is made in one pass and filled in the next: until then the
// loader covers the whole test and the clock waits; the test turns up with
// every part already filled, and the clock runs from there.
void ExamDesktopTest::theTestShowsOnlyWhenWhole()
{
    QVERIFY(start(sectionedTest({2, 3}, {125, 600}), 5));
    // The window is built by hand here because the loader has to be seen before the event loop has
    // run.
    m_window = new QWidget;
    m_window->resize(1280, 720);
    auto* screen = new StartExamScreen(session(), m_window);
    screen->setGeometry(0, 0, 1280, 720);
    QVERIFY(screen->isShowingLoader());
    QVERIFY(!screen->clock().isRunning());
    auto* stack = screen->findChild<QStackedLayout*>();
    QVERIFY(stack);
    QStringList atShowing;
    // Connected before the window is shown, so the texts are read at the very moment page 1
    // appears. Reading them after the wait below would miss a page that was filled late.
    connect(stack, &QStackedLayout::currentChanged, screen, [&](int index) {
        if (index == 1)
            atShowing << screen->questionNumber()->text() << screen->clockLabel()->text()
                      << screen->sectionTabs()->names() << screen->palettePanel()->sectionBox()->text();
    });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QTRY_VERIFY(!screen->isShowingLoader());
    // In order: question label, clock, the two tab names and the palette's section box. Each has
    // its text already, and the clock still shows the full 125 seconds.
    QCOMPARE(atShowing, (QStringList{QStringLiteral("Question No.1 of 2"), QStringLiteral("00:02:05"),
                                     QStringLiteral("Verbal Ability"), QStringLiteral("Data Interpretation"),
                                     QStringLiteral("Verbal Ability")}));
    QVERIFY(screen->clock().isRunning());
    advanceSeconds(2);
    QTRY_COMPARE(screen->clockLabel()->text(), QStringLiteral("00:02:03"));
}

// The layout changes in two steps: the passage moves beside the question at 1240, and the dividing
// line is there at 1366 but not yet at 1240.
void ExamDesktopTest::passageBesideQuestionFrom1240_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("divider");

    QTest::newRow("1239: under") << 1239 << false << false;
    QTest::newRow("1240: beside, no line") << 1240 << true << false;
    QTest::newRow("1366: beside with line") << 1366 << true << true;
}

void ExamDesktopTest::passageBesideQuestionFrom1240()
{
    QFETCH(int, width);
    QFETCH(bool, beside);
    QFETCH(bool, divider);

    json reply = plainTest(2);
    // The passage carries a style and a script element besides its text, to see how the view
    // treats them.
    reply["questions"][0] = question(101, fourOptions(), QStringLiteral("mcq"),
                                     QStringLiteral("<p>Read the passage: <i>rivers</i> carry silt.</p>"
                                                    "<style>p{font-size:80px}</style><script>x()</script>"));
    QVERIFY(start(reply, 2));
    StartExamScreen* screen = openScreen(width, 768);
    QTRY_VERIFY(screen->questionArea()->paragraphView()->isVisible());
    QCOMPARE(screen->questionArea()->isSideBySide(), beside);
    QCOMPARE(screen->questionArea()->showsDivider(), divider);
    // The style rule must not turn up as readable text in the passage.
    QVERIFY(!screen->questionArea()->paragraphView()->toPlainText().contains(QStringLiteral("font-size")));
    if (width == 1366)
        TestSupport::saveScreenshot(m_window, QStringLiteral("exam_desktop_passage_1366"));
}

// A plain test without sections hides the tabs and the palette's section box, and with the 0
// passed here the calculator controls as well.
void ExamDesktopTest::calculatorShownOnlyWhenOffered()
{
    QVERIFY(start(plainTest(2, 0), 2));
    StartExamScreen* screen = openScreen();
    QVERIFY(!screen->calculatorControls()->isVisible());
    QVERIFY(!screen->sectionTabs()->isVisible());
    QVERIFY(!screen->palettePanel()->sectionBox()->isVisible());
}

void ExamDesktopTest::fitsEveryWindowFrom800x600_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1000x700") << QSize(1000, 700);
    QTest::newRow("1280x720") << QSize(1280, 720);
}

// The palette column and the action bar give way in a small window: no
// button is cut, whatever the size from the smallest desktop window up.
void ExamDesktopTest::fitsEveryWindowFrom800x600()
{
    QFETCH(QSize, size);
    json reply = sectionedTest({20, 10}, {1800, 1800});
    reply["test"][0]["mock_title"] = kLongTitle.toStdString();
    QVERIFY(start(reply, 5));
    StartExamScreen* screen = openScreen(size.width(), size.height());
    QVERIFY(screen);
    // Lets pending layout work finish before positions and cut texts are measured.
    QCoreApplication::processEvents();
    auto* title = screen->findChild<QLabel*>(QStringLiteral("mockTitle"));
    // Below 1000 wide the long title has to be shortened. From 1000 up it may show in full, but if
    // the text differs from the full title it has to be a proper shortening.
    if (size.width() < 1000)
        checkElidedTitle(title, kLongTitle);
    else if (title->text() != kLongTitle)
        checkElidedTitle(title, kLongTitle);
    QVERIFY(!TestSupport::saveScreenshot(m_window,
                                         QStringLiteral("exam_desktop_%1x%2").arg(size.width()).arg(size.height()))
                 .isEmpty());
    // The helper returns a list of cut widgets, joined into the failure message so that all of
    // them are named at once.
    QStringList cut = TestSupport::cutWidgets(screen);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));

    // Tab follows the screen: the options, then the action bar, in the order
    // they are read, whatever the bar's arrangement.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // Filled by the call below with the widgets in the order Tab reaches them.
    QList<QWidget*> walk;
    const QStringList breaks = TestSupport::tabOrderBreaks(screen, &walk);
    QVERIFY2(breaks.isEmpty(), qPrintable(breaks.join(QLatin1Char('\n')) + TestSupport::describeWalk(walk)));
    const QList<OptionRow*> options = screen->questionArea()->optionRows();
    QVERIFY(!options.isEmpty());
    const qsizetype firstOption = walk.indexOf(options.first());
    QVERIFY(firstOption >= 0);
    // The options follow one another without a gap: with the first at position 5, the third has to
    // be at 7.
    for (qsizetype i = 1; i < options.size(); ++i)
        QCOMPARE(walk.indexOf(options.at(i)), firstOption + i);
    // The review button comes straight after the last option: four options starting at 5 put it at
    // 9.
    QCOMPARE(walk.indexOf(screen->actionButton(QStringLiteral("Mark for Review & Next"))),
             firstOption + options.size());
}

void ExamDesktopTest::sectionTabsShowWholeNames_data()
{
    // Qt Test looks the table up by the test's own name, so the shared sizes need this forwarding
    // function.
    fitsEveryWindowFrom800x600_data();
}

// Section names that do not all fit the strip: from the first tab to the
// last, no name is drawn under an arrow or cut at the strip's edge.
void ExamDesktopTest::sectionTabsShowWholeNames()
{
    QFETCH(QSize, size);
    json reply = sectionedTest({5, 5, 5, 5}, {1800, 1800, 1800, 1800});
    // The names are written into the sections made above, so there must not be more names than
    // sections.
    for (int s = 0; s < kLongSectionNames.size(); ++s)
        reply["sections"][s]["section_name"] = kLongSectionNames[s].toStdString();
    QVERIFY(start(reply, 5));
    StartExamScreen* screen = openScreen(size.width(), size.height());
    QVERIFY(screen);
    SectionTabs* tabs = screen->sectionTabs();
    // The arrow shows that the names really overflow the strip; without that the check would pass
    // with nothing to prove.
    QTRY_VERIFY(tabs->moreAfter()->isVisible());
    QVERIFY(!TestSupport::saveScreenshot(
                 m_window, QStringLiteral("exam_desktop_tabs_%1x%2").arg(size.width()).arg(size.height()))
                 .isEmpty());
    const QStringList faults = tabsCut(tabs);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void ExamDesktopTest::thousandsOfSectionsMakeOnlyTheTabsInView_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1280x720") << QSize(1280, 720);
}

// A test of 3,000 sections: the strip makes the tabs in and near its view,
// not one per section, and scrolls over as many tabs as wide as those made
// (names of about one length), and the keyboard still reaches its far end. End
// rings the last tab, Enter opens that section; Home goes back to the first.
void ExamDesktopTest::thousandsOfSectionsMakeOnlyTheTabsInView()
{
    QFETCH(QSize, size);
    const int count = 3000;
    QVERIFY(start(manySections(count), 5));
    StartExamScreen* screen = openScreen(size.width(), size.height());
    QVERIFY(screen);
    SectionTabs* strip = screen->sectionTabs();
    // The first tab may not exist yet when the screen opens, so the wait covers it before it is
    // used below.
    QTRY_VERIFY(strip->isVisible() && strip->tab(0));
    QCOMPARE(strip->names().size(), count);
    QVERIFY2(tabsMade(strip) < 100, qPrintable(QString::number(tabsMade(strip))));
    // Width of one tab's holder plus 6, taken as the step from one tab to the next.
    const int pitch = strip->tab(0)->parentWidget()->width() + 6;
    const int length = strip->widget()->width();
    // The strip's full length is an estimate, so a range is allowed: with a step of 100 it must
    // lie between 270,000 and 390,000. Multiplying before dividing keeps the integer arithmetic
    // from turning 9 / 10 into 0.
    QVERIFY2(length > count * pitch * 9 / 10 && length < count * pitch * 13 / 10,
             qPrintable(QStringLiteral("%1 for tabs of %2").arg(length).arg(pitch)));

    strip->setFocus(Qt::TabFocusReason);
    QTest::keyClick(strip, Qt::Key_End);
    // The ring may move before the far tab exists, so both are awaited.
    QTRY_VERIFY(strip->keyed() == count - 1 && strip->isTabDrawn(count - 1));
    QTRY_COMPARE(strip->horizontalScrollBar()->value(), strip->horizontalScrollBar()->maximum());
    // Jumping to the end must not have made the tabs passed on the way.
    QVERIFY2(tabsMade(strip) < 100, qPrintable(QString::number(tabsMade(strip))));
    QVERIFY(!TestSupport::saveScreenshot(
                 m_window, QStringLiteral("exam_desktop_3000_sections_%1x%2").arg(size.width()).arg(size.height()))
                 .isEmpty());
    QTest::keyClick(strip, Qt::Key_Return);
    QTRY_COMPARE(session().session().currentSection(), count - 1);
    // Index 2999 carries the name that counts from 1.
    QTRY_COMPARE(screen->palettePanel()->sectionBox()->text(), QStringLiteral("Section 3000"));
    QTRY_COMPARE(strip->highlighted(), count - 1);
    QVERIFY(strip->isTabDrawn(count - 1));
    QTest::keyClick(strip, Qt::Key_Home);
    QTRY_VERIFY(strip->keyed() == 0 && strip->isTabDrawn(0));
    QCOMPARE(strip->horizontalScrollBar()->value(), 0);
}

void ExamDesktopTest::pauseDimsTheWholeWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1280x720") << QSize(1280, 720);
}

// The pause dialog dims everything beside its card: the question, the
// palette and the bars alike.
void ExamDesktopTest::pauseDimsTheWholeWindow()
{
    QFETCH(QSize, size);
    QVERIFY(start(sectionedTest({20, 10}, {1800, 1800}), 5));
    StartExamScreen* screen = openScreen(size.width(), size.height());
    QVERIFY(screen);
    QCoreApplication::processEvents();
    // Taken before the dialog opens, as the measure of how bright each point was.
    const QImage before = m_window->grab().toImage();
    click(screen->findChild<QToolButton*>(QStringLiteral("pause")));
    // The cast succeeds only for a PauseDialog, which is what lets the next line use static_cast.
    QTRY_VERIFY(qobject_cast<PauseDialog*>(QApplication::activeModalWidget()));
    auto* dialog = static_cast<PauseDialog*>(QApplication::activeModalWidget());
    // With equal geometry, a point in the window and the same point in the dialog are the same
    // place; the comparison below rests on this.
    QTRY_COMPARE(dialog->geometry(), m_window->geometry());
    QCoreApplication::processEvents();
    const QImage dimmed = dialog->grab().toImage();
    QVERIFY(!TestSupport::saveScreenshot(
                 dialog, QStringLiteral("exam_desktop_pause_%1x%2").arg(size.width()).arg(size.height()))
                 .isEmpty());
    const QRect card = dialog->card()->geometry();
    // The palette's position is mapped to window coordinates, so that a bright point inside it can
    // be labelled in the message.
    const QRect palette(screen->palettePanel()->mapTo(m_window, QPoint(0, 0)), screen->palettePanel()->size());
    QVERIFY(palette.isValid());
    QStringList bright;
    // Samples a grid 24 apart, 34 by 25 points at 800x600: dense enough to hit every bar, cheap
    // enough to compare.
    for (int y = 4; y < size.height(); y += 24) {
        for (int x = 4; x < size.width(); x += 24) {
            const QPoint point(x, y);
            if (card.contains(point))
                continue;
            const int shown = qGray(before.pixel(point));
            const int behind = qGray(dimmed.pixel(point * dimmed.devicePixelRatio()));
            // Points of grey 40 or darker are left out, having little room to darken. Any other
            // has to be strictly darker than before: white that stays 255 is reported, white
            // turned 128 is not.
            if (shown > 40 && behind >= shown)
                bright << QStringLiteral("%1,%2%3").arg(x).arg(y).arg(
                    palette.contains(point) ? QStringLiteral(" (palette)") : QString());
        }
    }
    // Names at most twelve points, to keep the message readable.
    QVERIFY2(bright.isEmpty(),
             qPrintable(QStringLiteral("not dimmed: ") + bright.mid(0, 12).join(QLatin1Char(' '))));
    // The dialog is modal, so it is closed before the next row opens its own window.
    dialog->close();
}

// Opens the calculator panel and the pause dialog in turn for their pictures, and checks on the
// way which steps send the time.
void ExamDesktopTest::panelsAndDialogsScreenshots()
{
    json reply = sectionedTest({20, 10}, {1800, 1800});
    QVERIFY(start(reply, 5));
    StartExamScreen* screen = openScreen(1280, 720);
    click(screen->questionArea()->optionRows().at(2));
    QTRY_VERIFY(screen->questionArea()->optionRows().at(2)->isChosen());
    // The option tap's timer save has arrived before the panel's is counted.
    QTRY_COMPARE(sent("/save-exam-timer-new").size(), std::size_t(1));
    QVERIFY(!TestSupport::saveScreenshot(m_window, QStringLiteral("exam_desktop")).isEmpty());

    // The calculator panel: a new calculator each time; icons send the time.
    const std::size_t timerSaves = sent("/save-exam-timer-new").size();
    click(screen->calculatorControls()->findChild<QToolButton*>(QStringLiteral("calculator")));
    QTRY_COMPARE(sent("/save-exam-timer-new").size(), timerSaves + 1);
    auto* panel = m_window->findChild<SidePanel*>(QStringLiteral("calculatorSidePanel"));
    QVERIFY(panel);
    QCOMPARE(panel->content()->width(), 450);
    TestSupport::saveScreenshot(m_window, QStringLiteral("exam_desktop_calculator"));
    // The point lies outside the panel's content. Here such a click closes the panel, whereas the
    // answer keypad stays open.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(100, 300));
    QTRY_VERIFY(!m_window->findChild<SidePanel*>(QStringLiteral("calculatorSidePanel")));
    // Opening the calculator sent the time once; closing it sends nothing more, unlike closing the
    // keypad.
    QCOMPARE(sent("/save-exam-timer-new").size(), timerSaves + 1);

    // The pause dialog.
    click(screen->findChild<QToolButton*>(QStringLiteral("pause")));
    QTRY_VERIFY(QApplication::activeModalWidget());
    QWidget* dialog = QApplication::activeModalWidget();
    TestSupport::saveScreenshot(dialog, QStringLiteral("exam_desktop_pause"));
    dialog->close();
}

QTEST_MAIN(ExamDesktopTest)
#include "tst_exam_desktop.moc"
