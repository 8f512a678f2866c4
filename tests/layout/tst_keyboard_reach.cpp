// Every action of the places a keyboard student used to be stuck at, by keys
// alone, on both forms where the place has both: the drills' answer tiles and
// the mobile home's drill tiles, the cards that open content (Learn's
// syllabus, Notes and Downloads, My Prep's lists, the exam screens' avatar),
// the exam's section tabs and the analysis question table. Each: Tab reaches
// it with the ring around it, Enter or Space act as a tap does, and the focus
// stays where the student can go on.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <chrono>

#include "../exam/ExamFixture.h"
#include "AppRoutes.h"
#include "DesktopScreen/DeskTopView/DesktopLectureScreen.h"
#include "DesktopScreen/DeskTopView/DesktopSyllabusList.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/MyPrepDesktopPage.h"
#include "FocusKeys.h"
#include "Kit/FocusRing.h"
#include "LectureStates.h"
#include "PreferencesStore.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Provider/ResourcesController.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/StudyMateralsProveder.h"
#include "Provider/VocabularyTestProvider.h"
#include "Screens/DrillTestScreen.h"
#include "Screens/Home.h"
#include "Screens/InstructionScreen.h"
#include "Screens/LectureHomePage.h"
#include "Screens/MyPrepMobile.h"
#include "Screens/QuestionDialog.h"
#include "Screens/SectionTabs.h"
#include "Screens/SingleTestAnalyze.h"
#include "Screens/SpeedMathTestScreen.h"
#include "Screens/StartExamScreen.h"
#include "Screens/TestQuestions.h"
#include "Screens/VocabularyTestScreen.h"
#include "TestSupport.h"
#include "Widgets/DrillTile.h"
#include "Widgets/LazyRowList.h"
#include "Widgets/LectureStrip.h"
#include "Widgets/MyPrepQuestionListView.h"

using namespace std::chrono_literals;

namespace {

QWidget* focused()
{
    return QApplication::focusWidget();
}

// The ring as it stands, or an empty rectangle while none shows.
QRect ringShown(const QWidget* window)
{
    const QWidget* ring = window->findChild<QWidget*>(QStringLiteral("focusRing"));
    return ring && ring->isVisible() ? ring->geometry() : QRect();
}

// The control the ring stands around (its part, where it has one), or null.
QWidget* ringed()
{
    QWidget* target = StateRegistry::instance().focusRing()->target();
    if (!target)
        return nullptr;
    const QRect part = FocusRing::partOf(target).isEmpty() ? target->rect() : FocusRing::partOf(target);
    const QRect around(target->mapTo(target->window(), part.topLeft()), part.size());
    return ringShown(target->window()).contains(around & target->window()->rect()) ? target : nullptr;
}

// Whether the ring stands around the section tab, and no wider than it.
bool ringsTab(SectionTabs* strip, int index)
{
    QWidget* tab = strip->tab(index);
    QWidget* window = strip->window();
    const QRect shown = QRect(tab->mapTo(window, QPoint(0, 0)), tab->size()) &
                        QRect(strip->viewport()->mapTo(window, QPoint(0, 0)), strip->viewport()->size());
    const QRect ring = ringShown(window);
    return StateRegistry::instance().focusRing()->target() == strip && !shown.isEmpty() && ring.contains(shown) &&
           ring.width() <= shown.width() + 8;
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

bool within(const QWidget* outer, const QWidget* widget)
{
    return widget && (widget == outer || outer->isAncestorOf(widget));
}

const char* const kSum = R"({"success":true,"Equation":"27 + 48","Answer":"75","options":["65","75","85","76"]})";
const char* const kNextSum =
    R"({"success":true,"Equation":"9 x 7","Answer":"63","options":["56","63","72","81"]})";
const char* const kWord = R"({"random_record":[{"id":1,"word":"Lucid","meaning":"Clear"}],
                              "options":[{"word":"Murky"},{"word":"Dense"},{"word":"Vague"}]})";
const char* const kNextWord = R"({"random_record":[{"id":2,"word":"Terse","meaning":"Brief"}],
                                  "options":[{"word":"Wordy"},{"word":"Bland"},{"word":"Vague"}]})";

} // namespace

class KeyboardReachTest : public ExamFixture
{
    Q_OBJECT

private:
    // Tab from the window's first control until the focus is on target (with
    // the ring around it); the controls passed on the way when it never is.
    QString tabUntil(QWidget* target, int limit = 80)
    {
        QList<QWidget*> walked;
        QTest::keyClick(focused() ? focused() : m_window, Qt::Key_Tab);
        for (int i = 0; i < limit && focused() != target; ++i) {
            walked << focused();
            QTest::keyClick(focused() ? focused() : m_window, Qt::Key_Tab);
        }
        if (focused() != target)
            return QStringLiteral("never reached: ") + TestSupport::describeWalk(walked);
        if (!QTest::qWaitFor([target] { return ringed() == target; }))
            return QStringLiteral("no ring around it: ring at (%1), control at (%2)")
                .arg(describe(ringShown(m_window)),
                     describe(QRect(target->mapTo(m_window, QPoint(0, 0)), target->size())));
        return QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        setUpOnce();
        registerAppRoutes();
        FocusRing::install();
        QCOMPARE(TestSupport::loadAppFonts(), QStringList());
    }
    void init()
    {
        PreferencesStore::instance().clear();
        setUpEach();
        Constant::examName = QStringLiteral("CAT");
        Constant::examCategoryId = 1;
        Constant::dateAccessible = true;
        useForm(true, 1280);
    }
    void cleanup()
    {
        state<MenueProveder>().updateScreen(QStringLiteral("Home")); // stops a drill
        tearDownEach();
    }

    // A drill's answer tiles: Tab reaches the first, the arrows move between
    // them as they lie in the grid, Enter or Space answer as a tap does (a
    // second answer to the same question is ignored), and the focus is on
    // the tile of the same place when the next question's tiles come.
    void drillTilesAnswerFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("vocabulary");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("tile"); // where the moves end
        const int left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up, down = Qt::Key_Down;
        QTest::newRow("speed maths, desktop 1280x720, Return")
            << false << true << QSize(1280, 720) << QList<int>{right, right, left} << int(Qt::Key_Return) << 1;
        QTest::newRow("speed maths, desktop 800x600, down stays on the last row, Space")
            << false << true << QSize(800, 600) << QList<int>{down, right, down, up, right} << int(Qt::Key_Space)
            << 1;
        QTest::newRow("speed maths, mobile, down and up the two columns, keypad Enter")
            << false << false << QSize(400, 820) << QList<int>{down, right, up} << int(Qt::Key_Enter) << 1;
        QTest::newRow("vocabulary, desktop 800x600, left at the first tile stays, Return")
            << true << true << QSize(800, 600) << QList<int>{left, right} << int(Qt::Key_Return) << 1;
        QTest::newRow("vocabulary, mobile, Space")
            << true << false << QSize(400, 820) << QList<int>{right} << int(Qt::Key_Space) << 1;
    }
    void drillTilesAnswerFromTheKeyboard()
    {
        QFETCH(bool, vocabulary);
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        QFETCH(QList<int>, moves);
        QFETCH(int, key);
        QFETCH(int, tile);
        useForm(desktop, size.width());
        DrillState* drill = nullptr;
        DrillTestScreen* page = nullptr;
        m_service->reply("/save-speedmath-score", 200, R"({"status":"success"})");
        m_service->reply("/save-vocabulary-score", 200, R"({"status":"success"})");
        if (vocabulary) {
            m_service->reply("/vocabulary-questions", 200, kWord);
            auto& words = state<VocabularyTestProvider>();
            QVERIFY(waitFor(words.loadVocabularyQuations(true, 0, 0, 0, 6)));
            drill = &words;
            page = new VocabularyTestScreen(words, state<MenueProveder>(), &m_navigator);
        } else {
            m_service->reply("/speed-math", 200, kSum);
            auto& sums = state<SpeedMathTestProvider>();
            QVERIFY(waitFor(sums.loadSpeedMethQuations(true, 0, 0, 0, 6)));
            drill = &sums;
            page = new SpeedMathTestScreen(sums, state<MenueProveder>(), &m_navigator);
        }
        QVERIFY(drill->isQuestionOpen());
        QVERIFY(showActive(page, size));
        QTRY_VERIFY(!page->tiles().isEmpty() && page->tiles().first()->isVisible());
        // As the drill opens, the page has the keys: Esc asks, Tab goes to the tiles.
        page->setFocus(Qt::OtherFocusReason);
        const QString walk = tabUntil(page->tiles().first());
        QVERIFY2(walk.isEmpty(), qPrintable(walk));

        for (const int move : moves)
            QTest::keyClick(focused(), Qt::Key(move));
        QTRY_COMPARE(ringed(), page->tiles().at(tile));
        QCOMPARE(drill->selectedAnswer(), QString()); // the arrows only move the focus
        if (QByteArray(QTest::currentDataTag()).contains("800x600, down"))
            TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_drill_tiles_800"));

        ChoiceTile* chosen = page->tiles().at(tile);
        const QString sent = drill->choices().at(tile);
        QTest::keyClick(chosen, Qt::Key(key));
        QCOMPARE(drill->selectedAnswer(), sent);
        // Coloured as a tap colours it (the vocabulary drill mixes its choices).
        const bool right = sent == drill->revealedAnswer();
        QCOMPARE(chosen->fill(), right ? ChoiceTile::Fill::Right : ChoiceTile::Fill::Wrong);
        QCOMPARE(chosen->isFramed(), right);
        // The question is answered: a second answer, by key or by tap, is ignored.
        QTest::keyClick(chosen, Qt::Key_Left);
        QCOMPARE(focused(), page->tiles().at(tile - 1));
        QTest::keyClick(focused(), Qt::Key_Space);
        QCOMPARE(drill->selectedAnswer(), sent);
        QCOMPARE(page->tiles().at(tile - 1)->fill(), ChoiceTile::Fill::White);

        // The next question's tiles: the focus is on the one in the same place.
        QTest::keyClick(focused(), Qt::Key_Right);
        m_service->reply(vocabulary ? "/vocabulary-questions" : "/speed-math", 200,
                         vocabulary ? kNextWord : kNextSum);
        m_ticks->advance(3000ms);
        QTRY_VERIFY(drill->isQuestionOpen());
        QTRY_COMPARE(page->tiles().at(tile)->text(), drill->choices().at(tile));
        QTRY_COMPARE(focused(), page->tiles().at(tile));
        QTRY_COMPARE(ringed(), page->tiles().at(tile));
        QTest::keyClick(focused(), Qt::Key(key));
        QCOMPARE(drill->selectedAnswer(), drill->choices().at(tile));
        // Esc from a tile still asks before leaving.
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activeModalWidget());
        QApplication::activeModalWidget()->close();
    }

    // A shell page opened from a control of the page before it takes the
    // keys on: the focus is on the new page (no ring), not round on the
    // menu's first control, and Tab goes on to the new page's first control.
    void shellPageOpenedByKeysTakesTheFocus_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("opens");
        QTest::newRow("dashboard's START, 1280x720") << "Home"
                                                     << "START" << QSize(1280, 720) << "speed-math";
        QTest::newRow("Learn's Notes, 800x600") << "NewLecture"
                                                << "Notes" << QSize(800, 600) << "Notes";
        QTest::newRow("Learn's Downloads, 1280x720") << "NewLecture"
                                                     << "Downloads" << QSize(1280, 720) << "Resources";
    }
    void shellPageOpenedByKeysTakesTheFocus()
    {
        QFETCH(QString, from);
        QFETCH(QString, control);
        QFETCH(QSize, size);
        QFETCH(QString, opens);
        m_service->reply("/speed-math", 200, kSum);
        auto& menu = state<MenueProveder>();
        auto& lectures = state<LectureProveder>();
        lectures.changeScreen(QStringLiteral("NewLecture"));
        QVERIFY(waitFor(lectures.loadExamSectionsList(1)));
        menu.updateScreen(from);
        auto* shell = new LayoutScreen(menu, state<HomeScreenProvider>(), state<AllTestListProveder>());
        QVERIFY(showActive(shell, size));
        QWidget* target = nullptr;
        QTRY_VERIFY(
            (target = control == QLatin1String("START")
                          ? static_cast<QWidget*>(shell->findChildren<DrillTile*>().value(0)->startButton())
                          : [shell, control] {
                                for (QWidget* widget : shell->findChildren<QWidget*>())
                                    if (widget->accessibleName() == control && widget->isVisible())
                                        return widget;
                                return static_cast<QWidget*>(nullptr);
                            }()));
        const QString walk = tabUntil(target);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));

        QTest::keyClick(target, Qt::Key_Return);
        QTRY_COMPARE(menu.currentScreen(), opens);
        QTRY_VERIFY(shell->currentPage() && focused() == shell->currentPage());
        QCoreApplication::sendPostedEvents(); // the ring is placed by a queued call
        QCOMPARE(ringed(), nullptr);
        QWidget* page = shell->currentPage();
        // The page's loads are in: its controls are made.
        QVERIFY(requestsSettled());
        if (opens == QLatin1String("speed-math"))
            QTRY_VERIFY(!static_cast<DrillTestScreen*>(page)->tiles().isEmpty());
        QCOMPARE(focused(), page);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QVERIFY2(within(page, focused()), qPrintable(TestSupport::describeWalk({focused()})));
        QTRY_COMPARE(ringed(), focused());
        if (opens == QLatin1String("speed-math"))
            QCOMPARE(focused(), static_cast<DrillTestScreen*>(page)->tiles().first());
    }

    // The mobile home's drill tiles are Tab stops: Enter or Space start the
    // drill as a tap does, and a second key while it loads starts nothing more.
    void mobileHomeDrillTilesStartByKeys_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("path");
        QTest::newRow("Speed math, Return") << 0 << int(Qt::Key_Return) << "/speedmath-score";
        QTest::newRow("Vocabulary, Space") << 1 << int(Qt::Key_Space) << "/vocabulary-score";
        QTest::newRow("Daily RC, keypad Enter") << 2 << int(Qt::Key_Enter) << "/todays_rc";
    }
    void mobileHomeDrillTilesStartByKeys()
    {
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(QString, path);
        useForm(false, 400);
        const Home::States states{.home = state<HomeScreenProvider>(),
                                  .lists = state<AllTestListProveder>(),
                                  .speedMath = state<SpeedMathTestProvider>(),
                                  .vocabulary = state<VocabularyTestProvider>(),
                                  .lectures = state<LectureProveder>(),
                                  .courses = state<CoursesDetailsProveder>(),
                                  .menu = state<MenueProveder>(),
                                  .preferences = PreferencesStore::instance()};
        auto* home = new Home(states, &m_navigator);
        QVERIFY(showActive(home, QSize(400, 820)));
        QTRY_VERIFY(!state<HomeScreenProvider>().isLoading());
        const QList<DrillTile*> tiles = home->findChildren<DrillTile*>();
        QCOMPARE(tiles.size(), 3);
        const QString walk = tabUntil(tiles.at(index));
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        if (index == 1)
            TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_mobile_home_tile"));

        const std::string route = path.toStdString();
        m_service->hold(route, "start", 500, "{}");
        QTest::keyClick(focused(), Qt::Key(key));
        QTest::keyClick(focused(), Qt::Key(key)); // while it loads
        m_service->openGate("start");
        QTRY_VERIFY(Api::HttpExchange::unfinishedCount() == 0);
        QCOMPARE(m_service->requestsTo(route).size(), std::size_t(1));
        QCOMPARE(focused(), tiles.at(index));
    }

    // Cards that open content: Tab stops at each with the ring around it;
    // Enter or Space open what a tap opens.
    void cardsOpenByKeys_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("key");
        QTest::newRow("Learn desktop 1280x720: syllabus section, Return")
            << "learn desktop"
            << "Quantitative Ability" << QSize(1280, 720) << int(Qt::Key_Return);
        QTest::newRow("Learn desktop 800x600: syllabus section, Space")
            << "learn desktop"
            << "Verbal Ability and Reading Comprehension" << QSize(800, 600) << int(Qt::Key_Space);
        QTest::newRow("Learn desktop 800x600: Notes, Return") << "learn desktop"
                                                              << "Notes" << QSize(800, 600) << int(Qt::Key_Return);
        QTest::newRow("Learn desktop 1280x720: Downloads, keypad Enter")
            << "learn desktop"
            << "Downloads" << QSize(1280, 720) << int(Qt::Key_Enter);
        QTest::newRow("Learn mobile: syllabus section, Space")
            << "learn mobile"
            << "Verbal Ability and Reading Comprehension" << QSize(400, 820) << int(Qt::Key_Space);
        QTest::newRow("My Prep desktop 1280x720: Bookmarked questions, Return")
            << "myprep desktop"
            << "Bookmarked questions" << QSize(1280, 720) << int(Qt::Key_Return);
        QTest::newRow("My Prep desktop 800x600: Wrong answers, Space")
            << "myprep desktop"
            << "Wrong answers" << QSize(800, 600) << int(Qt::Key_Space);
        QTest::newRow("My Prep mobile: Skipped questions, Return")
            << "myprep mobile"
            << "Skipped questions" << QSize(400, 820) << int(Qt::Key_Return);
        QTest::newRow("instructions 800x600: avatar, Space") << "instructions"
                                                             << "avatar" << QSize(800, 600) << int(Qt::Key_Space);
        QTest::newRow("mobile exam: avatar, Return") << "exam mobile"
                                                     << "avatar" << QSize(400, 820) << int(Qt::Key_Return);
    }
    void cardsOpenByKeys()
    {
        QFETCH(QString, place);
        QFETCH(QString, card);
        QFETCH(QSize, size);
        QFETCH(int, key);
        const bool desktop = !place.endsWith(QLatin1String("mobile"));
        useForm(desktop, size.width());
        auto& lectures = state<LectureProveder>();
        auto& prep = state<MyPrepsProvider>();
        QWidget* page = nullptr;
        if (place.startsWith(QLatin1String("learn"))) {
            lectures.changeScreen(QStringLiteral("NewLecture"));
            // The sections arrive once the page shows, as in the app.
            m_service->reply("/exam_sections", 200, "[]");
            QVERIFY(waitFor(lectures.loadExamSectionsList(1)));
            m_service->clearScripts();
            QVERIFY(waitFor(lectures.loadUpcomingLecturesData(1)));
            if (desktop)
                page = new DesktopLectureScreen(registeredLectureStates(), state<StudyMateralsProveder>(),
                                                state<ResourcesController>(), &m_navigator);
            else
                page = new LectureHomePage(registeredLectureStates(), state<StudyMateralsProveder>(),
                                           state<ResourcesController>(), &m_navigator);
        } else if (place.startsWith(QLatin1String("myprep"))) {
            QVERIFY(waitFor(prep.loadMyPreps()));
            if (desktop)
                page = new MyPrepDesktopPage(prep, lectures, state<MenueProveder>());
            else
                page = new MyPrepMobile(prep, lectures, state<MenueProveder>(), &m_navigator);
        } else if (place == QLatin1String("instructions")) {
            SectionTestList test;
            test.id = 77;
            test.mockTitle = QStringLiteral("Sectional Test 4");
            page = new InstructionScreen(session(), &m_navigator, test);
        } else {
            QVERIFY(start(plainTest(3), 2));
            page = new QuestionsPage(session(), &m_navigator);
        }
        m_navigator.clear();
        QVERIFY(showActive(page, size));
        if (place.startsWith(QLatin1String("learn")))
            QVERIFY(waitFor(lectures.loadExamSectionsList(1)));

        QWidget* target = nullptr;
        const auto findCard = [&] {
            if (card == QLatin1String("avatar"))
                return page->findChild<QWidget*>(QStringLiteral("avatar"));
            for (QWidget* widget : page->findChildren<QWidget*>()) {
                const bool named = widget->property("cardTitle").toString() == card ||
                                   widget->accessibleName() == card ||
                                   (widget->objectName() == QLatin1String("SyllabusCard") &&
                                    widget->findChild<QLabel*>()->text() == card);
                if (named && widget->focusPolicy() != Qt::NoFocus && widget->isVisible())
                    return widget;
            }
            return static_cast<QWidget*>(nullptr);
        };
        QTRY_VERIFY((target = findCard()));
        const QString walk = tabUntil(target);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        if (card.startsWith(QLatin1String("Verbal"))) {
            // The first section comes right after Downloads, though made after the page.
            QTest::keyClick(target, Qt::Key_Backtab);
            QCOMPARE(focused()->accessibleName(), QStringLiteral("Downloads"));
            QTest::keyClick(focused(), Qt::Key_Tab);
            QCOMPARE(focused(), target);
        }
        if (QByteArray(QTest::currentDataTag()).contains("800x600"))
            TestSupport::saveScreenshot(
                m_window, QStringLiteral("keyboard_card_%1_%2").arg(place, card).replace(' ', '_').toLower());

        QTest::keyClick(target, Qt::Key(key));
        if (place == QLatin1String("learn desktop") && card == QLatin1String("Notes")) {
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Notes"));
        } else if (place == QLatin1String("learn desktop") && card == QLatin1String("Downloads")) {
            QCOMPARE(state<MenueProveder>().currentScreen(), QStringLiteral("Resources"));
        } else if (place == QLatin1String("learn desktop")) {
            QCOMPARE(lectures.lectureScreen(), QStringLiteral("TopicList"));
            QTRY_VERIFY(!m_service->requestsTo("/section_topics").empty());
            // The topic list takes the keys on: Tab goes into it, not round to the start.
            DesktopSyllabusList* topics = nullptr;
            QTRY_VERIFY((topics = page->findChild<DesktopSyllabusList*>()) && focused() == topics);
            QVERIFY(requestsSettled());
            QTest::keyClick(focused(), Qt::Key_Tab);
            QVERIFY2(within(topics, focused()), qPrintable(TestSupport::describeWalk({focused()})));
            QTRY_COMPARE(ringed(), focused());
        } else if (place == QLatin1String("learn mobile")) {
            QCOMPARE(m_navigator.pageNames(), QStringList{QStringLiteral("LectureSyllabusTopicList")});
        } else if (place == QLatin1String("myprep desktop")) {
            QCOMPARE(static_cast<MyPrepDesktopPage*>(page)->viewMode(), 1);
            QCOMPARE(static_cast<MyPrepDesktopPage*>(page)->listTitle(), card);
            // The list takes the keys on: Tab goes to its first control.
            QWidget* list = static_cast<MyPrepDesktopPage*>(page)->questionList();
            QTRY_COMPARE(focused(), list);
            QVERIFY(requestsSettled());
            QTest::keyClick(focused(), Qt::Key_Tab);
            QVERIFY2(within(list, focused()), qPrintable(TestSupport::describeWalk({focused()})));
            QTRY_COMPARE(ringed(), focused());
        } else if (place == QLatin1String("myprep mobile")) {
            QCOMPARE(static_cast<MyPrepMobile*>(page)->viewMode(), 1);
            QCOMPARE(static_cast<MyPrepMobile*>(page)->listTitle(), card);
            // The list takes the keys on: Tab goes to its first control.
            QWidget* list = static_cast<MyPrepMobile*>(page)->questionList();
            QTRY_COMPARE(focused(), list);
            QVERIFY(requestsSettled());
            QTest::keyClick(focused(), Qt::Key_Tab);
            QVERIFY2(within(list, focused()), qPrintable(TestSupport::describeWalk({focused()})));
            QTRY_COMPARE(ringed(), focused());
        } else if (place == QLatin1String("instructions")) {
            SidePanel* panel = nullptr;
            QTRY_VERIFY((panel = m_window->findChild<SidePanel*>(QStringLiteral("profileSidePanel"))));
            QTRY_VERIFY(within(panel, focused()) || focused() == target);
            // Esc closes the panel; the focus and the ring are back on the avatar.
            QTest::keyClick(focused(), Qt::Key_Escape);
            QTRY_COMPARE(focused(), target);
            QTRY_COMPARE(ringed(), target);
        } else {
            QCOMPARE(m_navigator.pageNames(), QStringList{QStringLiteral("MyAccountPage")});
        }
        lectures.changeScreen(QStringLiteral("NewLecture"));
    }

    // My Prep's insight cards and the counselling sessions' JOIN are made
    // when their replies come, after the page: Tab still reaches them where
    // they stand, between the page's back arrow and the list cards, with the
    // ring around each, not after every other control of the window.
    void partsMadeLaterComeWhereTheyStand_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        QTest::newRow("My Prep desktop 1280x720") << true << QSize(1280, 720);
        QTest::newRow("My Prep desktop 800x600") << true << QSize(800, 600);
        QTest::newRow("My Prep mobile") << false << QSize(400, 820);
    }
    void partsMadeLaterComeWhereTheyStand()
    {
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        useForm(desktop, size.width());
        auto& prep = state<MyPrepsProvider>();
        auto& lectures = state<LectureProveder>();
        QWidget* page = nullptr;
        if (desktop)
            page = new MyPrepDesktopPage(prep, lectures, state<MenueProveder>());
        else
            page = new MyPrepMobile(prep, lectures, state<MenueProveder>(), &m_navigator);
        QVERIFY(showActive(page, size));
        QVERIFY(waitFor(prep.loadMyPreps()));
        QVERIFY(waitFor(lectures.loadCounselingSessionData()));
        // The sessions' cards are made as they come into view: below it, the
        // first JOIN is made when Tab reaches it.
        QVERIFY(!lectures.counsellingSessions().isEmpty());
        const QList<QWidget*> cards = page->findChildren<QWidget*>(QStringLiteral("insightCard"));
        QCOMPARE(cards.size(), 4);
        QWidget* listCard = nullptr;
        for (QWidget* widget : page->findChildren<QWidget*>())
            if (widget->property("cardTitle").toString() == QLatin1String("Bookmarked questions"))
                listCard = widget;
        QVERIFY(listCard);

        QWidget* back = page->findChild<QWidget*>(QStringLiteral("myPrepBack"));
        QVERIFY(FocusKeys::tabTo(back));
        QList<QWidget*> walked;
        for (int i = 0; i < 30 && focused() != listCard; ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            walked << focused();
            QTRY_COMPARE(ringed(), focused());
        }
        const auto placeOf = [&walked](const QWidget* part) {
            for (qsizetype i = 0; i < walked.size(); ++i)
                if (walked.at(i) == part || part->isAncestorOf(walked.at(i)))
                    return i;
            return qsizetype(-1);
        };
        const QString walk = TestSupport::describeWalk(walked);
        QVERIFY2(walked.last() == listCard, qPrintable(walk));
        qsizetype last = -1;
        for (QWidget* card : cards) {
            QVERIFY2(placeOf(card) > last, qPrintable(walk));
            last = placeOf(card);
        }
        QWidget* join = nullptr;
        for (QWidget* control : walked)
            if (!join && control->objectName() == QLatin1String("joinButton"))
                join = control;
        QVERIFY2(join, qPrintable(walk));
        QVERIFY2(placeOf(join) > last && placeOf(join) < walked.size() - 1, qPrintable(walk));
        for (QWidget* control : walked)
            QVERIFY2(within(page, control), qPrintable(walk));
    }

    // A list that makes its rows as they come into view, starting screens
    // past the view: Tab from the control before it goes to its first row's
    // controls and on through every row in order, each made and brought
    // into view as the walk reaches it, with few rows made at a time, then
    // to the control after it; Shift+Tab from there walks back up from the
    // last row. Rows without controls are no stop: Tab goes past the list.
    void lazyListWalkedByTab_data()
    {
        QTest::addColumn<bool>("across");
        QTest::addColumn<bool>("controls");
        QTest::newRow("down a page") << false << true;
        QTest::newRow("across a strip") << true << true;
        QTest::newRow("rows without controls") << false << false;
    }
    void lazyListWalkedByTab()
    {
        QFETCH(bool, across);
        QFETCH(bool, controls);
        constexpr int kRows = 60;
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto* content = new QWidget;
        QBoxLayout* line = across ? static_cast<QBoxLayout*>(new QHBoxLayout(content)) : new QVBoxLayout(content);
        auto* before = new QPushButton(QStringLiteral("Before"), content);
        before->setObjectName(QStringLiteral("before"));
        line->addWidget(before);
        auto* gap = new QWidget(content); // the list starts three screens on
        gap->setFixedSize(across ? QSize(1500, 10) : QSize(10, 1500));
        line->addWidget(gap);
        auto* list =
            new LazyRowList(content, across ? LazyRowList::Direction::Across : LazyRowList::Direction::Down);
        list->setRows(
            kRows,
            [across, controls](int row, QWidget* parent) {
                auto* rowWidget = new QWidget(parent);
                auto* buttons = new QHBoxLayout(rowWidget);
                for (const char* part : {"a", "b"}) {
                    const QString name = QStringLiteral("row %1 %2").arg(row).arg(QLatin1String(part));
                    if (controls) {
                        auto* button = new QPushButton(name, rowWidget);
                        button->setObjectName(name);
                        buttons->addWidget(button);
                    } else {
                        buttons->addWidget(new QLabel(name, rowWidget));
                    }
                }
                if (across)
                    rowWidget->setFixedWidth(200);
                else
                    rowWidget->setFixedHeight(50);
                return rowWidget;
            },
            across ? 200 : 50);
        line->addWidget(list);
        auto* after = new QPushButton(QStringLiteral("After"), content);
        after->setObjectName(QStringLiteral("after"));
        line->addWidget(after);
        line->addStretch(1);
        scroll->setWidget(content);
        QVERIFY(showActive(scroll, QSize(500, 400)));
        QTRY_VERIFY(before->isVisible());

        QStringList expected;
        for (int row = 0; controls && row < kRows; ++row)
            expected << QStringLiteral("row %1 a").arg(row) << QStringLiteral("row %1 b").arg(row);
        expected << QStringLiteral("after");
        const auto inView = [scroll] {
            const QRect shown(focused()->mapTo(scroll->viewport(), QPoint(0, 0)), focused()->size());
            return scroll->viewport()->rect().contains(shown);
        };
        const auto walk = [&](QWidget* from, Qt::Key key, const QStringList& stops) {
            from->setFocus(key == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            QStringList walked;
            int mostMade = 0;
            for (int i = 0; i < stops.size() && focused(); ++i) {
                QTest::keyClick(focused(), key);
                walked << (focused() ? focused()->objectName() : QString());
                if (walked.last() != stops.at(i) || !inView())
                    break;
                mostMade = std::max(mostMade, int(list->rowsMade().size()));
            }
            return std::make_pair(walked, mostMade);
        };
        const auto [down, madeDown] = walk(before, Qt::Key_Tab, expected);
        QCOMPARE(down, expected);
        QVERIFY2(madeDown < 30, qPrintable(QString::number(madeDown)));
        QTRY_COMPARE(ringed(), after);

        QStringList back = expected;
        std::reverse(back.begin(), back.end());
        back.removeFirst();
        back << QStringLiteral("before");
        const auto [up, madeUp] = walk(after, Qt::Key_Backtab, back);
        QCOMPARE(up, back);
        QVERIFY2(madeUp < 30, qPrintable(QString::number(madeUp)));
    }

    // Rows made again (their content changed) or replaced while the keys
    // are on one: the focus does not pass from row to row down the list as
    // each goes, scrolling to each; it comes back to the same control of the
    // row of the same place, or to the last row where the list grew shorter.
    void lazyListKeepsItsPlaceForTheKeys()
    {
        constexpr int kRows = 60;
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto* list = new LazyRowList;
        const auto factory = [](int row, QWidget* parent) {
            auto* rowWidget = new QWidget(parent);
            auto* buttons = new QHBoxLayout(rowWidget);
            for (const char* part : {"a", "b"}) {
                const QString name = QStringLiteral("row %1 %2").arg(row).arg(QLatin1String(part));
                auto* button = new QPushButton(name, rowWidget);
                button->setObjectName(name);
                buttons->addWidget(button);
            }
            rowWidget->setFixedHeight(50);
            return rowWidget;
        };
        list->setRows(kRows, factory, 50);
        scroll->setWidget(list);
        QVERIFY(showActive(scroll, QSize(500, 400)));
        QPushButton* third = nullptr;
        QTRY_VERIFY((third = scroll->findChild<QPushButton*>(QStringLiteral("row 3 b"))) && third->isVisible());
        third->setFocus(Qt::TabFocusReason);
        const int scrolled = scroll->verticalScrollBar()->value();

        QStringList focused;
        QObject watch;
        connect(qApp, &QApplication::focusChanged, &watch, [&focused](QWidget*, QWidget* now) {
            if (now)
                focused << now->objectName();
        });
        list->rebuildRows();
        QCOMPARE(focused, (QStringList{"LazyRowList", "row 3 b"}));
        QCOMPARE(scroll->verticalScrollBar()->value(), scrolled);

        focused.clear();
        list->setRows(2, factory, 50);
        QCOMPARE(focused, (QStringList{"LazyRowList", "row 1 a"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("row 1 b"));
    }

    // A lecture strip (the home pages' and Learn's): Tab from the strip goes
    // to its cards before the page dots under them, and Shift+Tab from the
    // first card goes back up past the strip, not down to the dots.
    void lectureStripCardsComeBeforeTheDots()
    {
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        auto* before = new QPushButton(QStringLiteral("Before"), holder);
        column->addWidget(before);
        auto* strip = new LectureStrip({state<LectureProveder>(), state<HomeScreenProvider>(),
                                        state<CoursesDetailsProveder>(), state<MenueProveder>(), &m_navigator},
                                       true, holder);
        strip->setCards(300, [](int row, QWidget*) {
            return LectureStrip::card(QStringLiteral("CAT"), QStringLiteral("Lecture %1").arg(row),
                                      QStringLiteral("16th Dec  6:00 PM"), QStringLiteral("JOIN"), [] {});
        });
        column->addWidget(strip);
        column->addStretch(1);
        QVERIFY(showActive(holder, QSize(800, 400)));
        QTRY_VERIFY(!strip->cardsMade().isEmpty());
        auto* dots = strip->findChild<QWidget*>(QStringLiteral("dotScroll"));
        QVERIFY(dots && dots->isVisible());
        const auto onCard = [strip] {
            return focused() && focused()->objectName() == QLatin1String("cardButton") &&
                   strip->cardsMade().first()->isAncestorOf(focused());
        };

        before->setFocus(Qt::TabFocusReason);
        QList<QWidget*> walked;
        for (int i = 0; i < 4 && !onCard(); ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            walked << focused();
        }
        QVERIFY2(onCard() && !walked.contains(dots), qPrintable(TestSupport::describeWalk(walked)));
        QTRY_COMPARE(ringed(), focused());
        walked.clear();
        for (int i = 0; i < 4 && focused() != before; ++i) {
            QTest::keyClick(focused(), Qt::Key_Backtab);
            walked << focused();
        }
        QVERIFY2(focused() == before && !walked.contains(dots), qPrintable(TestSupport::describeWalk(walked)));
    }

    // The exam's section tabs: the strip is one Tab stop with the ring on
    // the section shown; the arrows, Home and End move the ring from tab to
    // tab, scrolling it into view; Enter or Space change the section as a
    // tap does, and only where the test allows switching.
    void sectionTabsChangeTheSectionByKeys_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("switching");
        QTest::addColumn<int>("key");
        QTest::newRow("Advance Full Mock, desktop 800x600, Return")
            << true << QSize(800, 600) << 1 << int(Qt::Key_Return);
        QTest::newRow("Advance Full Mock, desktop 1280x720, Space")
            << true << QSize(1280, 720) << 1 << int(Qt::Key_Space);
        QTest::newRow("Advance Full Mock, mobile, keypad Enter")
            << false << QSize(400, 820) << 1 << int(Qt::Key_Enter);
        QTest::newRow("no switching, mobile: the key saves the time only")
            << false << QSize(400, 820) << 0 << int(Qt::Key_Return);
    }
    void sectionTabsChangeTheSectionByKeys()
    {
        QFETCH(bool, desktop);
        QFETCH(QSize, size);
        QFETCH(int, switching);
        QFETCH(int, key);
        useForm(desktop, size.width());
        json reply = sectionedTest({2, 3, 2}, {600, 600, 600}, switching);
        reply["sections"][0]["section_name"] = "Verbal Ability and Reading Comprehension";
        reply["sections"][1]["section_name"] = "Data Interpretation and Logical Reasoning";
        reply["sections"][2]["section_name"] = "Quantitative Ability";
        QVERIFY(start(reply, 8));
        QWidget* page = nullptr;
        SectionTabs* strip = nullptr;
        if (desktop) {
            auto* exam = new StartExamScreen(session());
            page = exam;
            strip = exam->sectionTabs();
        } else {
            auto* exam = new QuestionsPage(session(), &m_navigator);
            page = exam;
            strip = exam->sectionTabs();
        }
        QVERIFY(showActive(page, size));
        QTRY_VERIFY(strip->isVisible() && strip->tab(2));
        const QString walk = tabUntil(strip);
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTRY_VERIFY(ringsTab(strip, 0));

        QTest::keyClick(strip, Qt::Key_End);
        QTRY_VERIFY(ringsTab(strip, 2));
        QCOMPARE(strip->horizontalScrollBar()->value(), strip->horizontalScrollBar()->maximum());
        QTest::keyClick(strip, Qt::Key_Home);
        QTRY_VERIFY(ringsTab(strip, 0));
        QCOMPARE(strip->horizontalScrollBar()->value(), 0);
        QTest::keyClick(strip, Qt::Key_Left); // the first tab stays
        QTest::keyClick(strip, Qt::Key_Right);
        QTRY_VERIFY(ringsTab(strip, 1));
        QCOMPARE(session().session().currentSection(), 0); // the arrows only move the ring
        if (desktop && size.width() == 800)
            TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_section_tabs_800"));

        const std::size_t timeSaves = sent("/save-exam-timer-new").size();
        QTest::keyClick(strip, Qt::Key(key));
        QTRY_VERIFY(sent("/save-exam-timer-new").size() > timeSaves);
        if (switching) {
            QTRY_COMPARE(session().session().currentSection(), 1);
            QTRY_COMPARE(strip->highlighted(), 1);
        } else {
            QCOMPARE(session().session().currentSection(), 0);
            QCOMPARE(strip->highlighted(), 0);
        }
        QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(strip, &held);
        QCOMPARE(session().session().currentSection(), switching ? 1 : 0);
        // The focus stays on the strip, the ring on the tab of the section shown.
        QTRY_COMPARE(focused(), strip);
        QTRY_VERIFY(ringsTab(strip, 1));
        if (switching) {
            QTest::keyClick(strip, Qt::Key_Right);
            QTest::keyClick(strip, Qt::Key_Space);
            QTRY_COMPARE(session().session().currentSection(), 2);
            QTRY_VERIFY(ringsTab(strip, 2));
        }
    }

    // A tap on a tab gives the strip the focus as well: the strip stays where
    // it was scrolled, so the tab under the pointer is the one tapped.
    void sectionTabTappedFromAnotherControl()
    {
        useForm(true, 800);
        json reply = sectionedTest({2, 3, 2}, {600, 600, 600});
        reply["sections"][0]["section_name"] = "Verbal Ability and Reading Comprehension";
        reply["sections"][1]["section_name"] = "Data Interpretation and Logical Reasoning";
        reply["sections"][2]["section_name"] = "Quantitative Ability";
        QVERIFY(start(reply, 8));
        auto* exam = new StartExamScreen(session());
        QVERIFY(showActive(exam, QSize(800, 600)));
        SectionTabs* strip = exam->sectionTabs();
        QTRY_VERIFY(strip->isVisible() && strip->tab(2));
        QScrollBar* bar = strip->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        exam->actionButton(QStringLiteral("Save & Next"))->setFocus(Qt::TabFocusReason);
        QPushButton* last = strip->tab(2);
        QTest::mouseClick(last, Qt::LeftButton, {}, QRect(QPoint(0, 0), last->size()).center());
        QTRY_COMPARE(session().session().currentSection(), 2);
        QCOMPARE(focused(), strip);
    }

    // The analysis question table: Tab goes from each question to its
    // bookmark and on to the next question; Enter or Space on a question
    // opens its dialog, and Esc brings the focus back to it.
    void questionTableOpensByKeys_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<int>("key");
        QTest::newRow("desktop 1280x720, Return") << QSize(1280, 720) << QSize(990, 700) << int(Qt::Key_Return);
        QTest::newRow("desktop 800x600, Space") << QSize(800, 600) << QSize(510, 580) << int(Qt::Key_Space);
        QTest::newRow("mobile, keypad Enter") << QSize(400, 820) << QSize(400, 820) << int(Qt::Key_Enter);
    }
    void questionTableOpensByKeys()
    {
        QFETCH(QSize, window);
        QFETCH(QSize, page);
        QFETCH(int, key);
        useForm(window.width() >= 500, window.width());
        SingleTestAnalyze* analyze = nullptr;
        QVERIFY(showSectionalAnalysis(window, page, analyze));
        const QList<QWidget*> cells = analyze->findChildren<QWidget*>(QStringLiteral("questionCell"));
        QVERIFY(cells.size() >= 2);
        QTRY_VERIFY(cells.first()->isVisible());

        const QString walk = tabUntil(cells.at(0));
        QVERIFY2(walk.isEmpty(), qPrintable(walk));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QVERIFY(focused()->objectName().startsWith(QLatin1String("bookmark")));
        QVERIFY(within(cells.at(0)->parentWidget(), focused())); // the same row's
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), cells.at(1));
        QTRY_COMPARE(ringed(), cells.at(1));
        if (window.width() == 800)
            TestSupport::saveScreenshot(m_window, QStringLiteral("keyboard_question_table_800"));

        QTest::keyClick(focused(), Qt::Key(key));
        QuestionDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->findChild<QuestionDialog*>()) && dialog->isVisible());
        // The dialog of the row's own question.
        const int number =
            state<SingleTestAnalysisProveder>().questionStats().questionWiseStats->at(1).displayOrder.value_or(0);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("questionNumber"))->text(),
                 QStringLiteral("Question No. %1").arg(number));
        QTRY_VERIFY(within(dialog, focused()));
        QPointer<QuestionDialog> watch = dialog;
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTRY_VERIFY(!watch || !watch->isVisible());
        // The dialog's opening rebuilt the page under it: the focus is on the
        // same question of the rows made anew.
        const auto secondCell = [analyze] {
            return analyze->findChildren<QWidget*>(QStringLiteral("questionCell")).value(1);
        };
        QTRY_VERIFY(focused() && focused() == secondCell());
        QTRY_VERIFY(ringed() && ringed() == secondCell());
    }
};

QTEST_MAIN(KeyboardReachTest)
#include "tst_keyboard_reach.moc"
