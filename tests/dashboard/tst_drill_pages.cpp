// The drill pages and the result page, drawn from the drill state.
#include <QtTest>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <chrono>

#include "AppRoutes.h"
#include "BusyIndicator.h"
#include "CardDialog.h"
#include "Constant.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "FakeService.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "PreferencesStore.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/VocabularyTestProvider.h"
#include "Screens/MyBottomBarPage.h"
#include "Screens/SpeedMathTestScreen.h"
#include "Screens/VocabularyScoreScreen.h"
#include "Screens/VocabularyTestScreen.h"
#include "SignedInFixture.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/LoadFailurePanel.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"

using namespace std::chrono_literals;

namespace {

// A QVariant() argument leaves its key out of the map, while a null string is still a valid
// variant and puts the key in with an empty text. The table rows use both to tell an absent field
// from an empty one.
QVariantMap record(const QVariant& question, const QVariant& answer, const QVariant& isRight)
{
    QVariantMap map;
    if (question.isValid())
        map.insert("question", question);
    if (answer.isValid())
        map.insert("answer", answer);
    if (isRight.isValid())
        map.insert("isRight", isRight);
    return map;
}

// Compares with the text the tile draws, not the text the service sent: on a mobile vocabulary
// page "LACONIC" is found as "Laconic". Gives null when no tile matches.
ChoiceTile* tileWithText(DrillTestScreen& screen, const QString& text)
{
    for (ChoiceTile* tile : screen.tiles()) {
        if (tile->text() == text)
            return tile;
    }
    return nullptr;
}

} // namespace

// Each test scripts the service's replies, drives a provider or builds a page directly, and then
// reads the widgets. Time for the drill comes from a manual tick source, so countdowns and the
// pause before the next question move by advance(), while replies still arrive through the real
// event loop and are waited for with QTRY_VERIFY or waitFor(). Providers come from shared state
// and are not owned by the pages, so a test that starts a run also stops its timers.
class DrillPagesTest : public SignedInFixture
{
    Q_OBJECT

    void useMobile(bool mobile)
    {
        // Name and width change together, and before a page is built. Both are globals that
        // outlast a test, which is why init() sets the desktop form again.
        Constant::platformName = mobile ? QStringLiteral("Android") : QStringLiteral("Windows");
        Constant::screenWidth = mobile ? 400 : 1280;
    }

    // A speed-maths run whose score reply is score, on its question "16 × 7",
    // its page shown on the form asked for.
    std::unique_ptr<SpeedMathTestScreen> openSpeedMath(const char* score, bool mobile)
    {
        // Both replies are scripted before the load, because the one call below leads from the
        // score to the first question without another step here.
        m_service->reply("/speedmath-score", 200, score);
        m_service->reply("/speed-math", 200,
                         R"({"Equation":"16 × 7","Answer":"112","options":["102","122","112","117"]})");
        SpeedMathTestProvider& drill = state<SpeedMathTestProvider>();
        drill.loadSpeedmathScore(nullptr, 6);
        // QVERIFY cannot be used in a function that returns a value, so a question that never
        // opens is reported as a null page. Callers check it with QVERIFY(page) first.
        if (!QTest::qWaitFor([&drill] { return drill.isQuestionOpen(); }))
            return nullptr;
        auto page = std::make_unique<SpeedMathTestScreen>(drill, state<MenueProveder>(), &m_navigator);
        page->resize(mobile ? 400 : 1040, mobile ? 820 : 680);
        page->show();
        return page;
    }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        registerAppRoutes();
        // The source is a member of this object and is installed by pointer, so cleanupTestCase()
        // takes it out before the object is destroyed.
        TickSource::install(&m_ticks);
    }

    void cleanupTestCase() { TickSource::install(nullptr); }

    // Qt Test runs this before each data row as well as before each plain test, so a row cannot
    // inherit the form or the menu screen from the row before.
    void init()
    {
        PreferencesStore::instance().clear();
        setUpEach();
        Constant::appVersion = QStringLiteral("2.0.8");
        useMobile(false);
        state<MenueProveder>().updateScreen(QStringLiteral("Home"));
    }

    // The length of "ticks" is also the expected number of table rows.
    void resultPageTable_data()
    {
        QTest::addColumn<QVariantList>("answers");
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("no answers: the header only") << QVariantList{} << QList<bool>{} << QStringList{};
        // Just the text "1" counts as right: "0", an absent mark and the number 1 are all expected
        // to be drawn as wrong.
        QTest::newRow("marks") << QVariantList{record("2 + 2", "4", "1"), record("3 × 3", "9", "0"),
                                               record("5 − 1", "4", QVariant()), record("1 + 1", "2", 1)}
                               << QList<bool>{true, false, false, false}
                               << QStringList{"2 + 2", "3 × 3", "5 − 1", "1 + 1"};
        // The first record has no question or answer key, the second a null question text. Both
        // are expected as an empty cell, and neither row may be dropped, or the marks would no
        // longer line up with their answers.
        QTest::newRow("missing texts keep their row")
            << QVariantList{record(QVariant(), QVariant(), "1"),
                            record(QVariant(QMetaType::fromType<QString>()), "x", "0")}
            << QList<bool>{true, false} << QStringList{"", ""};
    }
    void resultPageTable()
    {
        QFETCH(QVariantList, answers);
        QFETCH(QList<bool>, ticks);
        QFETCH(QStringList, questions);
        // The score is passed in apart from the answers and is not counted from them: the "marks"
        // row holds one right answer and the line still reads "0/6".
        VocabularyScoreScreen page(state<MenueProveder>(), &m_navigator, 0, 6, QStringLiteral("Speed Math"),
                                   answers);
        QCOMPARE(page.scoreLine(), QStringLiteral("0/6"));
        QTableWidget* table = page.table();
        // Checked before the loop, since a failed QCOMPARE leaves the test and so keeps at(row)
        // below within both lists.
        QCOMPARE(table->rowCount(), int(ticks.size()));
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Question"));
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Result"));
        for (int row = 0; row < table->rowCount(); ++row) {
            QCOMPARE(table->item(row, 0)->text(), questions.at(row));
            // The Result column holds a widget instead of an item text, so its mark is read from
            // the widget's "right" property.
            QCOMPARE(table->cellWidget(row, 2)->property("right").toBool(), ticks.at(row));
        }
        const QList<QLabel*> labels = page.findChildren<QLabel*>();
        // The message is looked for among all the page's labels by its text, so it may move in the
        // layout without breaking this test.
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Keep trying!"; }));
        QVERIFY(page.findChild<QPushButton*>(QStringLiteral("homeButton"))->text() == QStringLiteral(" Home "));
    }

    void resultPageRefusesBack()
    {
        PageNavigator pages;
        pages.push(TestSupport::standInPage(QStringLiteral("below")));
        auto* page = new VocabularyScoreScreen(state<MenueProveder>(), &m_navigator, 6, 6,
                                               QStringLiteral("Vocabulary"), {record("Brief", "Laconic", "1")});
        pages.push(page);
        pages.resize(1280, 720);
        pages.show();
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(pages.top(), page);
        QCOMPARE(page->scoreLine(), QStringLiteral("6/6"));
        // The answer table spans the page's column, its columns 2 : 1 : 1.
        QTableWidget* table = page->table();
        // The layout settles after show(), so the widths are polled. At 1280 pixels the table has
        // to be wider than 640.
        QTRY_VERIFY(table->width() > pages.width() / 2);
        QTRY_COMPARE(table->columnWidth(0) + table->columnWidth(1) + table->columnWidth(2),
                     table->viewport()->width());
        // Two of four shares is half: a viewport of 1000 gives columns of 500, 250 and 250. The
        // sum is checked first, so no strip is left over at the right.
        QCOMPARE(table->columnWidth(0), table->viewport()->width() / 2);
        // Headings sit over their columns (texts at the left, the marks'
        // centred); the cells keep room around their text.
        const QHeaderView* header = table->horizontalHeader();
        // A column's own alignment wins over the header's default. The mask drops the vertical
        // part, so AlignLeft with AlignVCenter compares equal to AlignLeft.
        const auto heading = [header](int column) {
            const QVariant own = header->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
            return (own.isValid() ? own.toInt() : int(header->defaultAlignment())) & Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(heading(0), int(Qt::AlignLeft));
        QCOMPARE(heading(1), int(Qt::AlignLeft));
        QCOMPARE(heading(2), int(Qt::AlignHCenter));
        // The 16 pixels are the room above and below the text together: a font 17 high needs a row
        // of at least 33.
        QVERIFY(table->rowHeight(0) >= table->fontMetrics().height() + 16);
        QVERIFY(!TestSupport::saveScreenshot(&pages, QStringLiteral("drill_result")).isEmpty());
    }

    // " Home " goes back to the shell below instead of stacking another one.
    void homeReturnsToTheShellBelow_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::newRow("desktop") << false;
        QTest::newRow("mobile") << true;
    }
    void homeReturnsToTheShellBelow()
    {
        QFETCH(bool, mobile);
        useMobile(mobile);
        PageNavigator pages;
        // The mobile shell starts on tab 2, so finding tab 0 at the end shows that Home changed
        // the tab and did not merely uncover the shell.
        QWidget* shell = mobile ? static_cast<QWidget*>(new MyBottomBarPage(
                                      state<LectureProveder>(), state<AllTestListProveder>(),
                                      state<AllAnalysisProvider>(), state<MyPrepsProvider>(), 2))
                                : new LayoutScreen(state<MenueProveder>(), state<HomeScreenProvider>(),
                                                   state<AllTestListProveder>());
        pages.push(TestSupport::standInPage(QStringLiteral("login")));
        pages.push(shell);
        // Moves the menu off the "Home" set by init(), for the same reason on the desktop form.
        state<MenueProveder>().updateScreen(QStringLiteral("speed-math"));
        pages.push(TestSupport::standInPage(QStringLiteral("drill")));
        {
            // The shell's navigator over this stack: the page asks it for the shell.
            AppNavigator navigator(&pages);
            // Set after the local navigator is made, so the registry is not left pointing at an
            // object that ends with this block. Anything opened through the registry would then
            // show up in m_navigator.pages, which is checked to be empty.
            StateRegistry::instance().setNavigator(&m_navigator);
            auto* result = new VocabularyScoreScreen(state<MenueProveder>(), &navigator, 1, 2,
                                                     QStringLiteral("Speed Math"), {});
            pages.push(result);
            // click() runs its handlers before it returns, so the stack can be compared afterwards
            // without waiting.
            result->findChild<QPushButton*>(QStringLiteral("homeButton"))->click();
        }
        // Four pages were pushed: login, shell, drill and result. Two left means the drill and the
        // result are gone and no second shell was added.
        QCOMPARE(pages.depth(), 2);
        QCOMPARE(pages.top(), shell);
        QVERIFY(m_navigator.pages.empty());
        if (mobile)
            QCOMPARE(static_cast<MyBottomBarPage*>(shell)->selectedIndex(), 0);
        else
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Home"));
    }

    void speedMathPageDrawsTheRun()
    {
        SpeedMathTestProvider& drill = state<SpeedMathTestProvider>();
        const auto page = openSpeedMath(
            R"({"status":"success","score":[{"attempted_questions":2,"correct_answers":1}]})", false);
        QVERIFY(page);
        // The bar starts from the attempted questions (2), not from the correct answers (1).
        QCOMPARE(page->statusBar()->greenCount(), 2);
        QCOMPARE(page->questionLabel()->text(), QStringLiteral("16 × 7"));
        QCOMPARE(page->ring()->seconds(), 90);
        QCOMPARE(page->tiles().size(), 4);
        // A tenth of a second is enough to take the ring from 90 to 89; it does not wait for a
        // whole second to pass.
        m_ticks.advance(100ms);
        QCOMPARE(page->ring()->seconds(), 89);
        tileWithText(*page, "122")->tap();
        // After a wrong tap the tapped tile gets the Wrong fill without a frame, and the right
        // answer is pointed out by a frame alone, its fill staying white.
        QCOMPARE(tileWithText(*page, "122")->fill(), ChoiceTile::Fill::Wrong);
        QVERIFY(!tileWithText(*page, "122")->isFramed());
        QCOMPARE(tileWithText(*page, "112")->fill(), ChoiceTile::Fill::White);
        QVERIFY(tileWithText(*page, "112")->isFramed());
        // 2 attempted before plus this one gives 3, though the answer was wrong: the bar counts
        // answers given.
        QCOMPARE(page->statusBar()->greenCount(), 3);
        QVERIFY(!TestSupport::saveScreenshot(page.get(), QStringLiteral("speed_math_answered")).isEmpty());
        // The provider outlives the page, so its timer is stopped here and does not run on into
        // the next test.
        drill.closeTimer();
    }

    // The next question does not come: the page says so with Retry, never
    // the question before it frozen on the card.
    void failedQuestionShowsRetry_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::newRow("desktop") << false;
        QTest::newRow("mobile") << true;
    }
    void failedQuestionShowsRetry()
    {
        QFETCH(bool, mobile);
        useMobile(mobile);
        SpeedMathTestProvider& drill = state<SpeedMathTestProvider>();
        const auto page = openSpeedMath(R"({"status":"success","score":[]})", mobile);
        QVERIFY(page);
        tileWithText(*page, "112")->tap();
        // Replaces the reply after the first question has opened and before the pause runs out.
        // Status 200 with an empty object makes the load fail on its content, not on the
        // transport.
        m_service->reply("/speed-math", 200, "{}");
        // The drill asks for the next question by itself within three seconds of an answer. The
        // request then needs the event loop, hence the wait below.
        m_ticks.advance(3000ms);
        QTRY_VERIFY(drill.questionFailed());
        auto* failure = page->findChild<LoadFailurePanel*>();
        QVERIFY(failure && failure->isVisible());
        QVERIFY(!page->questionLabel()->isVisible());
        QVERIFY(page->tiles().isEmpty());
        QVERIFY(!TestSupport::saveScreenshot(page.get(), mobile ? QStringLiteral("speed_math_failed_mobile")
                                                                : QStringLiteral("speed_math_failed"))
                     .isEmpty());

        // The good reply has to be in place before Retry is clicked, as the click sends the
        // request again.
        m_service->reply("/speed-math", 200, R"({"Equation":"9 × 8","Answer":"72","options":["72","81"]})");
        QTest::mouseClick(failure->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(drill.isQuestionOpen());
        QVERIFY(!failure->isVisible());
        QCOMPARE(page->questionLabel()->text(), QStringLiteral("9 × 8"));
        // One answer was given, starting from an empty score. The failed load and the retry add
        // nothing to the count.
        QCOMPARE(page->statusBar()->greenCount(), 1);
        drill.closeTimer();
    }

    // While the next question is on its way the page shows its spinner, not
    // the question before; then the new question.
    void nextQuestionShowsTheSpinner_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::newRow("desktop") << false;
        QTest::newRow("mobile") << true;
    }
    void nextQuestionShowsTheSpinner()
    {
        QFETCH(bool, mobile);
        useMobile(mobile);
        SpeedMathTestProvider& drill = state<SpeedMathTestProvider>();
        const auto page = openSpeedMath(R"({"status":"success","score":[]})", mobile);
        QVERIFY(page);
        tileWithText(*page, "112")->tap();
        // The reply is held behind the gate "next", which keeps the page in its loading state for
        // as long as the checks need. With a plain reply the spinner could be gone before it was
        // looked at.
        m_service->hold("/speed-math", "next", 200, R"({"Equation":"9 × 8","Answer":"72","options":["72","81"]})");
        m_ticks.advance(3000ms);
        // No waiting here: the page must have switched to the spinner by the time advance()
        // returns.
        auto* spinner = page->findChild<BusyIndicator*>();
        QVERIFY(spinner && spinner->isVisible());
        QVERIFY(!page->questionLabel()->isVisible());
        QVERIFY(!page->ring()->isVisible());
        QVERIFY(!TestSupport::saveScreenshot(page.get(), mobile ? QStringLiteral("speed_math_next_loading_mobile")
                                                                : QStringLiteral("speed_math_next_loading"))
                     .isEmpty());
        m_service->openGate("next");
        QTRY_VERIFY(drill.isQuestionOpen());
        QVERIFY(!spinner->isVisible());
        QCOMPARE(page->questionLabel()->text(), QStringLiteral("9 × 8"));
        // The new question starts with the full 90 seconds, and its two options replace the four
        // tiles of the one before.
        QCOMPARE(page->ring()->seconds(), 90);
        QCOMPARE(page->tiles().size(), 2);
        drill.closeTimer();
    }

    void vocabularyMobileShowsCapitalisedWords()
    {
        useMobile(true);
        // The word itself is not among the options sent. The provider adds it, so three options
        // become four tiles.
        m_service->reply("/vocabulary-questions", 200,
                         R"({"random_record":[{"word":"LACONIC","meaning":"using VERY few words"}],
                             "options":[{"word":"verbose"},{"word":"Garrulous"},{"word":"wordy"}]})");
        VocabularyTestProvider& drill = state<VocabularyTestProvider>();
        QVERIFY(waitFor(drill.loadVocabularyQuations(true, 0, 0, 0, 2)));
        VocabularyTestScreen page(drill, state<MenueProveder>(), &m_navigator);
        page.resize(400, 820);
        page.show();
        QCOMPARE(page.questionLabel()->text(), QStringLiteral("Using very few words"));
        QStringList shown;
        for (ChoiceTile* tile : page.tiles())
            shown << tile->text();
        // Sorted because the order of the tiles is not part of what is tested.
        shown.sort();
        QCOMPARE(shown, (QStringList{"Garrulous", "Laconic", "Verbose", "Wordy"}));
        tileWithText(page, "Laconic")->tap();
        // Capitals are changed for display alone. The drill keeps the word as it was sent, so a
        // tap on "Laconic" has to record "LACONIC" to be judged right.
        QCOMPARE(drill.selectedAnswer(), QStringLiteral("LACONIC"));
        QCOMPARE(tileWithText(page, "Laconic")->fill(), ChoiceTile::Fill::Right);
        QVERIFY(tileWithText(page, "Laconic")->isFramed());
        QVERIFY(!TestSupport::saveScreenshot(&page, QStringLiteral("vocabulary_mobile")).isEmpty());
        drill.closeTimer();
    }

    void displayText_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("capitalise");
        QTest::addColumn<QString>("shown");
        QTest::newRow("capitals") << "LACONIC" << true << "Laconic";
        QTest::newRow("small letters") << "laconic" << true << "Laconic";
        // An empty text has no first letter to raise and must come back empty.
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("desktop keeps the text") << "LACONIC" << false << "LACONIC";
    }
    void displayText()
    {
        QFETCH(QString, sent);
        QFETCH(bool, capitalise);
        QFETCH(QString, shown);
        QCOMPARE(DrillTestScreen::displayText(sent, capitalise), shown);
    }

    // The back request asks first; "No" keeps the drill, "Yes" stops it and goes home.
    void backAsksBeforeLeaving()
    {
        useMobile(true);
        m_service->reply("/speed-math", 200, R"({"Equation":"2 + 2","Answer":"4","options":["4","5"]})");
        SpeedMathTestProvider& drill = state<SpeedMathTestProvider>();
        // Loads a question directly, without the score request that openSpeedMath() starts from,
        // so one scripted reply is enough.
        QVERIFY(waitFor(drill.loadSpeedMethQuations(true, 0, 0, 0, 2)));
        PageNavigator pages;
        // Starts on tab 1, so that tab 0 at the end proves "Yes" went to Home and did not just
        // close the drill.
        auto* shell = new MyBottomBarPage(state<LectureProveder>(), state<AllTestListProveder>(),
                                          state<AllAnalysisProvider>(), state<MyPrepsProvider>(), 1);
        pages.push(shell);
        // The shell's navigator over this stack: the page asks it for the shell.
        AppNavigator navigator(&pages);
        StateRegistry::instance().setNavigator(&m_navigator);
        auto* page = new SpeedMathTestScreen(drill, state<MenueProveder>(), &navigator);
        pages.push(page);
        pages.resize(400, 820);
        pages.show();
        QTest::keyClick(page, Qt::Key_Escape);
        // The key press returns with the dialog already up, so it must be opened without a
        // blocking event loop; otherwise this line would not be reached until the dialog was
        // closed.
        auto* dialog = qobject_cast<CardDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("drillExitNo"))->click();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(pages.top(), page);
        // The question's time goes on after "No": asking to leave does not end the countdown.
        QVERIFY(drill.questionTimerRunning());
        // The second time the dialog is opened by the call itself, which returns it, so "Yes" can
        // be clicked without another key press.
        page->showExitDialog()->findChild<QPushButton*>(QStringLiteral("drillExitYes"))->click();
        QVERIFY(!drill.questionTimerRunning());
        QCOMPARE(pages.top(), shell);
        QCOMPARE(shell->selectedIndex(), 0);
        QVERIFY(m_navigator.pages.empty());
    }

private:
    // In manual mode time stands still until a test calls advance(), so a slow machine cannot run
    // a question out of time.
    TickSource m_ticks{TickSource::Mode::Manual};
};

// The generated .moc is included below because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code would be missing at link time.
QTEST_MAIN(DrillPagesTest)
#include "tst_drill_pages.moc"
