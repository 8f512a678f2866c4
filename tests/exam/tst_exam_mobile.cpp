/*
 * Drives the exam page at phone size with taps and key presses, then checks both what the page
 * shows and which requests reached the scripted service. A test loads a session from a JSON reply,
 * opens the page on it through openPage(), acts, and polls with the QTRY macros, because replies
 * and layout arrive through the event loop. Session, service, navigator and window belong to the
 * fixture, and the platform name is global state set before each test. Checks on timer saves take
 * the request count just before the tap and compare against it, so earlier traffic does not
 * matter.
 */
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "Calculate.h"
#include "ExamFixture.h"
#include "Screens/OptionRow.h"
#include "Screens/PaletteLegend.h"
#include "Screens/PalettePanel.h"
#include "Screens/QuestionArea.h"
#include "Screens/QuestionPalette.h"
#include "Screens/SavingNote.h"
#include "Screens/SectionTabs.h"
#include "Screens/TestQuestions.h"
#include "TestSupport.h"

// The mobile exam screen ("Android", a narrow window).
class ExamMobileTest : public ExamFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    // Qt Test runs this before every test function and again for every data row, with cleanup()
    // after each.
    void init()
    {
        setUpEach();
        // Set after setUpEach(), so that this value is the one in force when the test opens its
        // page.
        Constant::platformName = QStringLiteral("Android");
    }
    void cleanup() { tearDownEach(); }

    void systemBackIsIgnored();
    void paletteDrawerOpensAQuestion();
    void typedAnswerCountsAtOnce();
    void savingMovesNoButton();
    void tabReachesTheNextQuestionsOptionsBeforeTheBottomBar();
    void sectionHighlightFollowsTheSectionShown();
    void longSectionNamesKeepWholeTabs_data();
    void longSectionNamesKeepWholeTabs();
    void thousandsOfSectionsMakeOnlyTheTabsInView();
    void noDataWithoutQuestions();
    void pauseButtonSendsNoTime();
    void sidePanelsCloseWhenThePageIsCovered();
    void screenshots();

private:
    // Load the session first: the page is built on the fixture's session as it stands. It also
    // gets the fixture's navigator, which is how a test can count the pops.
    QuestionsPage* openPage();
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
};

QuestionsPage* ExamMobileTest::openPage()
{
    return openInWindow<QuestionsPage>(400, 820, session(), &m_navigator);
}

void ExamMobileTest::systemBackIsIgnored()
{
    QVERIFY(start(plainTest(3), 2));
    QuestionsPage* page = openPage();
    page->setFocus();
    // Escape and Key_Back, the key Android's back button sends, must both be swallowed: no pop
    // reaches the navigator and the page stays up.
    QTest::keyClick(page, Qt::Key_Escape);
    QTest::keyClick(page, Qt::Key_Back);
    QCOMPARE(m_navigator.pops, 0);
    QVERIFY(page->isVisible());
}

void ExamMobileTest::paletteDrawerOpensAQuestion()
{
    QVERIFY(start(plainTest(5), 2));
    QuestionsPage* page = openPage();
    // Filed while the drawer is closed, too.
    QTRY_COMPARE(page->drawerContent()->legend()->counts(), (QList<int>{1, 0, 4, 0, 0}));
    // Counted before the tap, because opening the palette must send exactly one timer save of its
    // own.
    const std::size_t timerSaves = sent("/save-exam-timer-new").size();
    click(page->bottomButton(QStringLiteral("palette")));
    QTRY_VERIFY(page->drawer());
    QTRY_COMPARE(sent("/save-exam-timer-new").size(), timerSaves + 1);
    TestSupport::saveScreenshot(m_window, QStringLiteral("exam_mobile_palette"));
    QuestionPalette* palette = page->drawerContent()->questionPalette();
    // The tap position comes from tileRect(), so wait until the palette is shown at its drawer
    // width. A rectangle taken from an earlier layout could point at another tile.
    QTRY_VERIFY(palette->isVisible() && palette->width() < 330);
    // Tiles count from 0, so tile 3 opens question 4. The tap also closes the drawer.
    QTest::mouseClick(palette, Qt::LeftButton, {}, palette->tileRect(3).center());
    QTRY_VERIFY(!page->drawer());
    QTRY_COMPARE(page->questionNumber()->text(), QStringLiteral("Question No.4 of 5"));
    // Opening question 4 moves one from the third count to the first: of five questions, two have
    // now been opened and three have not.
    QTRY_COMPARE(page->drawerContent()->legend()->counts(), (QList<int>{2, 0, 3, 0, 0}));
}

void ExamMobileTest::typedAnswerCountsAtOnce()
{
    json reply = plainTest(2);
    // The second question becomes a typed one with no options, so the page has to show the answer
    // field in place of option rows.
    reply["questions"][1] = question(102, {}, QStringLiteral("oneliner"));
    QVERIFY(start(reply, 2));
    QuestionsPage* page = openPage();
    click(page->bottomButton(QStringLiteral("palette")));
    QTRY_VERIFY(page->drawer());
    QuestionPalette* palette = page->drawerContent()->questionPalette();
    QTRY_VERIFY(palette->isVisible() && palette->width() < 330);
    QTest::mouseClick(palette, Qt::LeftButton, {}, palette->tileRect(1).center());
    QTRY_VERIFY(page->questionArea()->answerField()->isVisible());
    QPlainTextEdit* field = page->questionArea()->answerField();
    QCOMPARE(field->toPlainText(), QString());
    QCOMPARE(field->placeholderText(), QStringLiteral("Enter"));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("12"));
    // Tab leaves the field for the next control; it types nothing.
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(field->toPlainText(), QStringLiteral("12"));
    // The second count rises while the answer is only typed: question 1 was opened without an
    // answer, question 2 has one, and no question is left unopened.
    QTRY_COMPARE(page->drawerContent()->legend()->counts(), (QList<int>{1, 1, 0, 0, 0}));
    // The count above comes from the page alone; the service hears of the answer only after the
    // save button is tapped.
    QVERIFY(sent("/save-answer-new").empty());
    click(page->bottomButton(QStringLiteral("saveNext")));
    QTRY_COMPARE(sent("/save-answer-new").size(), std::size_t(1));
    QCOMPARE(fieldValue(sent("/save-answer-new").front(), "answer"), QStringLiteral("12"));
}

// The spinner of a running save shows beside the save button without moving
// the palette button the student may be about to tap.
void ExamMobileTest::savingMovesNoButton()
{
    QVERIFY(start(plainTest(3), 2));
    devserver::ScriptedReply held;
    // The save waits at this gate until openGate() is called. Without it the reply could come
    // before the spinner is seen, and there would be nothing to measure.
    held.gate = "save";
    held.passThrough = true;
    m_service->scriptOnce("/save-answer-new", held);
    QuestionsPage* page = openPage();
    QToolButton* palette = page->bottomButton(QStringLiteral("palette"));
    // Taken before the save starts, as the place the button has to keep.
    const QPoint before = palette->pos();
    click(page->questionArea()->optionRows().at(0));
    click(page->bottomButton(QStringLiteral("saveNext")));
    QTRY_VERIFY(page->findChild<SavingNote*>()->isVisible());
    // Lets any layout change caused by the spinner take effect first; otherwise a shifted button
    // could still report its old place.
    QCoreApplication::processEvents();
    QCOMPARE(palette->pos(), before);
    m_service->openGate("save");
    QTRY_VERIFY(page->findChild<SavingNote*>()->isHidden());
}

// The second question has more options than the first: its extra rows are
// made as it shows, and Tab still reaches them in reading order, between
// the bars at the top and the buttons under the question.
void ExamMobileTest::tabReachesTheNextQuestionsOptionsBeforeTheBottomBar()
{
    json reply = plainTest(2);
    // Two options here and five on the next question (the usual four plus one), so three rows have
    // to be added when question 2 shows.
    reply["questions"][0] = question(101, fourOptions().mid(0, 2));
    reply["questions"][1] = question(102, fourOptions() << QStringLiteral("<p>Six</p>"));
    QVERIFY(start(reply, 2));
    QuestionsPage* page = openPage();
    // Qt gives keyboard focus only to widgets in the active window, so the Tab order cannot be
    // walked before this.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTRY_COMPARE(page->questionArea()->optionRows().size(), 2);
    click(page->questionArea()->optionRows().at(0));
    click(page->bottomButton(QStringLiteral("saveNext")));
    QTRY_COMPARE(page->questionNumber()->text(), QStringLiteral("Question No.2 of 2"));
    // Fetched only once question 2 shows, since the list read earlier would lack the added rows.
    const QList<OptionRow*> options = page->questionArea()->optionRows();
    QCOMPARE(options.size(), 5);

    QList<QWidget*> walk;
    // Returns the places where the order breaks and fills walk with the widgets in the order Tab
    // reached them.
    const QStringList breaks = TestSupport::tabOrderBreaks(page, &walk);
    const QString reached = TestSupport::describeWalk(walk);
    QVERIFY2(breaks.isEmpty(), qPrintable(breaks.join(QLatin1Char('\n')) + reached));
    const qsizetype firstOption = walk.indexOf(options.first());
    const qsizetype pause = walk.indexOf(page->pauseButton());
    // indexOf() gives -1 for a widget Tab never reached. With pause at 0 or more, an unreached
    // first option fails the second half of the check.
    QVERIFY2(pause >= 0 && firstOption > pause, qPrintable(reached));
    for (qsizetype i = 1; i < options.size(); ++i)
        QVERIFY2(walk.indexOf(options.at(i)) == firstOption + i, qPrintable(reached));
    // The five options take firstOption to firstOption + 4, so the button under the question must
    // be the very next stop.
    QVERIFY2(walk.indexOf(page->actionButton(QStringLiteral("Mark for Review & Next"))) == firstOption + 5,
             qPrintable(reached));
    for (const char* name : {"previous", "palette", "saveNext"})
        QVERIFY2(walk.indexOf(page->bottomButton(QString::fromLatin1(name))) > firstOption + 5,
                 qPrintable(reached));
}

void ExamMobileTest::sectionHighlightFollowsTheSectionShown()
{
    // Two sections of two questions, with 2 and 600 seconds. The 4 seconds run later use up the
    // first clock but not the second, so the test lands in section 1 and stays there.
    QVERIFY(start(sectionedTest({2, 2}, {2, 600}, 0), 5));
    QuestionsPage* page = openPage();
    QVERIFY(page->sectionTabs()->isVisible());
    QCOMPARE(page->sectionTabs()->highlighted(), 0);
    // Switching is off: a tap sends the time and changes nothing else.
    const std::size_t timerSaves = sent("/save-exam-timer-new").size();
    click(page->sectionTabs()->tab(1));
    // The timer save shows that the tap was handled, which gives the unchanged section and
    // highlight below their meaning.
    QTRY_COMPARE(sent("/save-exam-timer-new").size(), timerSaves + 1);
    QCOMPARE(session().session().currentSection(), 0);
    QCOMPARE(page->sectionTabs()->highlighted(), 0);
    // The section clock moves the test on, and the highlight with it.
    advanceSeconds(4);
    QTRY_COMPARE(session().session().currentSection(), 1);
    QTRY_COMPARE(page->sectionTabs()->highlighted(), 1);
}

void ExamMobileTest::longSectionNamesKeepWholeTabs_data()
{
    QTest::addColumn<SectionTabs::Form>("form");
    QTest::newRow("mobile") << SectionTabs::Form::Mobile;
    QTest::newRow("desktop") << SectionTabs::Form::Desktop;
}

// Names wider than the strip: the scroll bar that comes leaves every tab its
// full height, and a tab highlighted out of view is scrolled into it.
void ExamMobileTest::longSectionNamesKeepWholeTabs()
{
    QFETCH(SectionTabs::Form, form);
    QWidget window;
    window.resize(400, 100);
    // The strip stands alone in a plain window, without a session, so both forms can run through
    // the same steps. The window owns it.
    auto* tabs = new SectionTabs(form, QStringLiteral("assets/images/Group22.png"), &window);
    tabs->setGeometry(0, 0, 400, tabs->height());
    tabs->setNames({QStringLiteral("Verbal Ability and Reading Comprehension"),
                    QStringLiteral("Data Interpretation and Logical Reasoning"),
                    QStringLiteral("Quantitative Ability")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(tabs->horizontalScrollBar()->isVisible());
    // An arrow at the end where more tabs lie, none at the start.
    QTRY_VERIFY(tabs->moreAfter()->isVisible());
    QVERIFY(!tabs->moreBefore()->isVisible());
    QCOMPARE(tabs->moreAfter()->geometry().right(), tabs->viewport()->geometry().right());
    TestSupport::saveScreenshot(&window, QStringLiteral("exam_section_tabs_more_%1")
                                             .arg(form == SectionTabs::Form::Desktop ? "desktop" : "mobile"));
    // From the start to the end, no name is drawn under an arrow or cut at the edge.
    const QStringList faults = tabsCut(tabs);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The scroll bar takes its height from the viewport. The size hint is compared, not the actual
    // height, because a squeezed tab would still fit.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(tabs->tab(i)->sizeHint().height() <= tabs->viewport()->height(),
                 qPrintable(QStringLiteral("tab %1: %2 tall in %3")
                                .arg(i)
                                .arg(tabs->tab(i)->sizeHint().height())
                                .arg(tabs->viewport()->height())));
    tabs->setHighlighted(2);
    // Mapped into viewport coordinates, so that contains() tells whether the tab is wholly in view
    // at the current scroll position.
    const QRect last(tabs->tab(2)->mapTo(tabs->viewport(), QPoint(0, 0)), tabs->tab(2)->size());
    QVERIFY2(tabs->viewport()->rect().contains(last), qPrintable(QStringLiteral("last tab at %1").arg(last.x())));
    // At the end: the arrow turns to the start, and takes the strip back.
    QTRY_VERIFY(tabs->moreBefore()->isVisible());
    QVERIFY(!tabs->moreAfter()->isVisible());
    const int atEnd = tabs->horizontalScrollBar()->value();
    tabs->moreBefore()->click();
    QVERIFY(tabs->horizontalScrollBar()->value() < atEnd);
    QVERIFY(tabs->moreAfter()->isVisible());

    // A name wider than the strip is shortened with an ellipsis, and its tab
    // is seen whole; the full name stays in the tooltip.
    tabs->setGeometry(0, 0, 150, tabs->height());
    tabs->setHighlighted(1);
    QPushButton* narrow = tabs->tab(1);
    QTRY_VERIFY(
        tabs->viewport()->rect().contains(QRect(narrow->mapTo(tabs->viewport(), QPoint(0, 0)), narrow->size())));
    QVERIFY2(narrow->text().endsWith(QChar(0x2026)), qPrintable(narrow->text()));
    // chopped(1) takes off the ellipsis; what is left must be the start of the full name, as "Data
    // Inter" would be.
    QVERIFY(QStringLiteral("Data Interpretation and Logical Reasoning").startsWith(narrow->text().chopped(1)));
    QCOMPARE(narrow->toolTip(), QStringLiteral("Data Interpretation and Logical Reasoning"));
    // Wide again: whole names.
    tabs->setGeometry(0, 0, 1400, tabs->height());
    QTRY_COMPARE(tabs->tab(1)->text(), QStringLiteral("Data Interpretation and Logical Reasoning"));
    QTRY_VERIFY(!tabs->moreBefore()->isVisible() && !tabs->moreAfter()->isVisible());
}

// A test of 3,000 sections on the mobile form: the strip makes the tabs in
// and near its view only; End and Enter open the last section, whose tab the
// highlight then follows.
void ExamMobileTest::thousandsOfSectionsMakeOnlyTheTabsInView()
{
    const int count = 3000;
    QVERIFY(start(manySections(count), 5));
    QuestionsPage* page = openPage();
    SectionTabs* strip = page->sectionTabs();
    // Tabs are made on demand, so tab(0) is tested as a pointer until the first one exists.
    QTRY_VERIFY(strip->isVisible() && strip->tab(0));
    QVERIFY2(tabsMade(strip) < 100, qPrintable(QString::number(tabsMade(strip))));
    strip->setFocus(Qt::TabFocusReason);
    QTest::keyClick(strip, Qt::Key_End);
    // End moves only the keyboard's place, to index 2999; the section changes when Enter is
    // pressed.
    QTRY_VERIFY(strip->keyed() == count - 1 && strip->isTabDrawn(count - 1));
    // Checked again after the jump: the tabs passed over on the way must not have been made.
    QVERIFY2(tabsMade(strip) < 100, qPrintable(QString::number(tabsMade(strip))));
    QTest::keyClick(strip, Qt::Key_Return);
    QTRY_COMPARE(session().session().currentSection(), count - 1);
    QTRY_COMPARE(strip->highlighted(), count - 1);
    QTRY_VERIFY(strip->isTabDrawn(count - 1));
    // The total is that of the section shown, which holds one question, not of the whole test.
    QCOMPARE(page->questionNumber()->text(), QStringLiteral("Question No.1 of 1"));
    TestSupport::saveScreenshot(m_window, QStringLiteral("exam_mobile_3000_sections"));
}

void ExamMobileTest::noDataWithoutQuestions()
{
    json reply = plainTest(1);
    reply["questions"] = json::array();
    reply["answers"] = json::array();
    // Loaded step by step here instead of through start(). The type code and the reply must be in
    // place before the load goes out.
    Constant::testTypeCode = 2;
    m_service->reply("/start-test-new", 200, reply.dump());
    waitFor(session().loadStartTestData(77));
    QuestionsPage* page = openPage();
    QTRY_VERIFY(page->noData()->isVisible());
    QVERIFY(!page->bottomBar()->isVisible());
    QCOMPARE(page->questionNumber()->text(), QStringLiteral("Question No.1 of 0"));
    TestSupport::saveScreenshot(m_window, QStringLiteral("exam_mobile_no_data"));
}

void ExamMobileTest::pauseButtonSendsNoTime()
{
    QVERIFY(start(plainTest(2), 2));
    QuestionsPage* page = openPage();
    const std::size_t timerSaves = sent("/save-exam-timer-new").size();
    click(page->pauseButton());
    QTRY_VERIFY(QApplication::activeModalWidget());
    QWidget* dialog = QApplication::activeModalWidget();
    TestSupport::saveScreenshot(dialog, QStringLiteral("exam_mobile_pause"));
    // Compared once the dialog is up. Opening the palette sends the time, but opening the pause
    // dialog must not.
    QCOMPARE(sent("/save-exam-timer-new").size(), timerSaves);
    dialog->close();
}

void ExamMobileTest::sidePanelsCloseWhenThePageIsCovered()
{
    // A page pushed over the exam hides it: the drawer and the calculator go too.
    QVERIFY(start(plainTest(3), 2));
    QuestionsPage* page = openPage();
    page->openPaletteDrawer();
    page->openCalculator();
    // Searched from the window by object name. Below, a null result means the panel is gone from
    // the window's children, not merely hidden.
    QTRY_VERIFY(m_window->findChild<SidePanel*>(QStringLiteral("calculatorSidePanel")));
    QVERIFY(page->drawer());
    page->hide();
    QTRY_VERIFY(!page->drawer());
    QTRY_VERIFY(!m_window->findChild<SidePanel*>(QStringLiteral("calculatorSidePanel")));
}

void ExamMobileTest::screenshots()
{
    json reply = sectionedTest({12, 8}, {1500, 1500});
    reply["sections"][0]["questions"][0] =
        question(201, fourOptions(), QStringLiteral("mcq"),
                 QStringLiteral("<p>The passage: a town of <b>4,000</b> grows by 5% a year.</p>"));
    reply["test"][0]["mock_title"] = kLongTitle.toStdString();
    QVERIFY(start(reply, 5));
    QuestionsPage* page = openPage();
    checkElidedTitle(page->findChild<QLabel*>(QStringLiteral("mockTitle")), kLongTitle);
    click(page->questionArea()->optionRows().at(1));
    QTRY_VERIFY(page->questionArea()->optionRows().at(1)->isChosen());
    QVERIFY(!TestSupport::saveScreenshot(m_window, QStringLiteral("exam_mobile")).isEmpty());

    click(page->calculatorButton());
    // Looked up once, straight after the click, so the panel has to exist by the time the click
    // returns.
    auto* panel = m_window->findChild<SidePanel*>(QStringLiteral("calculatorSidePanel"));
    QTRY_VERIFY(panel);
    QCOMPARE(panel->content()->width(), 250);
    QVERIFY(panel->content()->findChild<Calculator*>());
    TestSupport::saveScreenshot(m_window, QStringLiteral("exam_mobile_calculator"));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ExamMobileTest)
#include "tst_exam_mobile.moc"
