#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

#include "AppRoutes.h"
#include "GetStartedPage.h"
#include "LoginScreen/LoginScreen.h"
#include "Navigation/AppNavigator.h"
#include "PageNavigator.h"
#include "Recorders.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "TickSource.h"
#include "Widgets/ArrowBar.h"
#include "Widgets/TapLine.h"

namespace {

struct Entry
{
    QString image;
    QString title;
    QString subtitle;
};

// Indexed by page number, 0 to 2, in the order the pages are swiped through; checkShows() and the
// first test both rely on that order.
const Entry kEntries[] = {
    {"assets/images/s4.png", "Start Learning with the Best Online Courses",
     "Level up your abilities and chart your career's course by immersing yourself in our distinctive learning "
     "experiences."},
    {"assets/images/s5.png", "Upskill with Expert Instructors",
     "Learn from industry leaders and gain the skills to take your career to the next level."},
    {"assets/images/s6.png", "Achieve Your Learning Goals",
     "Join a community of learners and stay motivated with progress tracking and support."},
};

// A label that isn't found yields "<missing>", so the comparison fails with a readable text
// instead of dereferencing null.
QString labelText(const QWidget* page, const char* name)
{
    const auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// The bars of the indicator, left to right.
QList<QWidget*> bars(const QWidget* page)
{
    QList<QWidget*> list = page->findChildren<QWidget*>(QStringLiteral("indicatorBar"));
    // findChildren() follows the object tree, not the screen, so the bars are sorted by the x of
    // their left edge in window coordinates. Index i then means the bar of page i.
    std::sort(list.begin(), list.end(), [](QWidget* a, QWidget* b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    return list;
}

// The indices of the bars drawn dark, judged by their pixels as a reader sees them.
QList<int> darkBars(const QWidget* page)
{
    QList<int> dark;
    const QList<QWidget*> list = bars(page);
    for (int i = 0; i < list.size(); ++i) {
        const QImage pixels = list[i]->grab().toImage();
        // Lightness runs from 0 (black) to 255 (white); a centre pixel below 100 counts as dark.
        // The centre is taken from the image's own size, since a grab on a scaled display can have
        // more pixels than the widget has units.
        if (pixels.pixelColor(pixels.width() / 2, pixels.height() / 2).lightness() < 100)
            dark << i;
    }
    return dark;
}

} // namespace

// Qt Test runs the private slots as tests, apart from initTestCase, init, cleanup and the _data
// slots, which it calls by name. init() and cleanup() run around each data row too, so every row
// starts on page 0. The helpers below are plain private methods, so they are not taken for tests.
class OnboardingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dataDir.isValid());
        // Set once, before any page is built, so that data written under this variable's path
        // lands in the temporary directory.
        qputenv("VANTREL_DATA_DIR", m_dataDir.path().toUtf8());
        const QDir fonts(qEnvironmentVariable("VANTREL_ASSETS_DIR") + QStringLiteral("/fonts"));
        for (const QString& font : fonts.entryList({"*.woff", "*.ttf", "*.otf"}))
            QFontDatabase::addApplicationFont(fonts.filePath(font));
    }

    void init()
    {
        // The clock goes in before the page is built, and the navigator's list is emptied because
        // the recorder outlives each test: a route left from the last one would break the exact
        // list comparisons.
        TickSource::install(&m_clock);
        m_navigator.clear();
        StateRegistry::instance().setNavigator(&m_navigator);
        m_page = std::make_unique<GetStartedPage>(&m_navigator);
        m_page->resize(400, 820);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }

    void cleanup()
    {
        // The page goes first, while the navigator and clock it was built with are still in place.
        m_page.reset();
        StateRegistry::instance().setNavigator(nullptr);
        TickSource::install(nullptr);
    }

    void entriesAreTheThreeIntroductions()
    {
        const QList<QVariantMap>& pages = m_page->introductionPages();
        QCOMPARE(pages.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pages[i].value("image").toString(), kEntries[i].image);
            QCOMPARE(pages[i].value("title").toString(), kEntries[i].title);
            QCOMPARE(pages[i].value("subtitle").toString(), kEntries[i].subtitle);
        }
        QCOMPARE(m_page->startButton()->button()->text(), QStringLiteral("GET STARTED!"));
        QCOMPARE(labelText(m_page.get(), "signInQuestion"), QStringLiteral("Already have an account? "));
        QCOMPARE(m_page->signInLink()->plainText(), QStringLiteral("Sign in"));
        checkShows(0);
    }

    // Two taps step through the pages, each over the 300 ms animation; the
    // third, on the last page, opens the sign-in page.
    void startButtonStepsThenSignsIn()
    {
        shot(QStringLiteral("onboarding-page-1"));
        for (int page = 1; page <= 2; ++page) {
            tapStart();
            // 250 ms is short of the 300 ms step, so the index must still be the old one; the next
            // 100 ms bring the total to 350 ms, past the end.
            m_clock.advance(std::chrono::milliseconds(250));
            QCOMPARE(m_page->currentIndex(), page - 1); // still on its way
            m_clock.advance(std::chrono::milliseconds(100));
            QCOMPARE(m_page->currentIndex(), page);
            QCOMPARE(m_page->viewPosition(), qreal(page));
            checkShows(page);
            QVERIFY(m_navigator.pageNames().isEmpty());
            shot(QStringLiteral("onboarding-page-%1").arg(page + 1));
        }
        tapStart();
        // Compared without advancing the clock, so the route must be pushed by the tap itself. The
        // checks after settle() make sure that no second push follows and that the view has not
        // moved past page 2.
        QCOMPARE(m_navigator.pageNames(), QStringList{QStringLiteral("LoginScreen")});
        settle();
        QCOMPARE(m_navigator.pageNames().size(), 1);
        QCOMPARE(m_page->viewPosition(), 2.0);
        checkShows(2);
    }

    // A tap while the view is still stepping moves on from the page it is
    // heading to; on the last page's way a tap opens the sign-in page.
    void quickTapsMoveOnFromTheHeading_data()
    {
        QTest::addColumn<int>("taps");
        QTest::addColumn<QStringList>("routes");
        QTest::newRow("two taps in one step") << 2 << QStringList{};
        QTest::newRow("three taps in one step") << 3 << QStringList{QStringLiteral("LoginScreen")};
    }
    void quickTapsMoveOnFromTheHeading()
    {
        QFETCH(int, taps);
        QFETCH(QStringList, routes);
        // The clock stands still between the taps, so all of them fall within the first step. The
        // heading goes 0 to 1 to 2 with two taps; a third finds it at 2 already and opens the
        // sign-in page, though the view itself has not arrived.
        for (int i = 0; i < taps; ++i) {
            tapStart();
            QCoreApplication::processEvents();
        }
        settle();
        QCOMPARE(m_page->currentIndex(), 2);
        QCOMPARE(m_page->viewPosition(), 2.0);
        QCOMPARE(m_navigator.pageNames(), routes);
    }

    // The page shown is the one the view comes to rest on, however it was moved.
    void viewMovesReportTheirPage_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QList<int>>("pages"); // the page shown after each move
        QTest::newRow("swipe left") << QStringList{"left"} << QList<int>{1};
        QTest::newRow("two swipes left") << QStringList{"left", "left"} << QList<int>{1, 2};
        QTest::newRow("past the last page") << QStringList{"left", "left", "left"} << QList<int>{1, 2, 2};
        QTest::newRow("swipe back") << QStringList{"left", "left", "right"} << QList<int>{1, 2, 1};
        QTest::newRow("before the first page") << QStringList{"right"} << QList<int>{0};
        // The nudge drags 30 px towards page 2, against 200 px for a full swipe, and the view must
        // return to page 1.
        QTest::newRow("a nudge falls back") << QStringList{"left", "nudge"} << QList<int>{1, 1};
        QTest::newRow("arrow keys") << QStringList{"key right", "key right", "key left"} << QList<int>{1, 2, 1};
        QTest::newRow("sideways wheel") << QStringList{"wheel"} << QList<int>{1};
    }

    void viewMovesReportTheirPage()
    {
        QFETCH(QStringList, moves);
        QFETCH(QList<int>, pages);
        QWidget* view = m_page->pageView();
        const int y = view->height() / 2;
        for (int i = 0; i < moves.size(); ++i) {
            const QString& move = moves[i];
            if (move == "left")
                drag(QPoint(300, y), QPoint(100, y));
            else if (move == "right")
                drag(QPoint(100, y), QPoint(300, y));
            else if (move == "nudge")
                drag(QPoint(200, y), QPoint(170, y));
            else if (move == "key right" || move == "key left")
                QTest::keyClick(view, move == "key right" ? Qt::Key_Right : Qt::Key_Left);
            else if (move == "wheel")
                wheel(view, -120);
            // Every move is settled before the next, so each one starts from a resting page and is
            // checked against its own entry in pages.
            settle();
            QCOMPARE(m_page->viewPosition(), qreal(pages[i]));
            QCOMPARE(m_page->currentIndex(), pages[i]);
            checkShows(pages[i]);
        }
        QVERIFY(m_navigator.pageNames().isEmpty());
    }

    // Swiped to the last page, one tap opens the sign-in page at once.
    void swipeToLastPageThenOneTapSignsIn()
    {
        const int y = m_page->pageView()->height() / 2;
        for (int i = 0; i < 2; ++i) {
            drag(QPoint(320, y), QPoint(80, y));
            settle();
            QCOMPARE(m_page->currentIndex(), i + 1);
        }
        QCOMPARE(m_page->currentIndex(), 2);
        tapStart();
        QCOMPARE(m_navigator.pageNames(), QStringList{QStringLiteral("LoginScreen")});
        QCOMPARE(m_page->viewPosition(), 2.0);
    }

    // The route is compared straight after the click, with no events processed and no time passed;
    // settling afterwards shows that the click started no page step either.
    void signInOpensAtOnceWithoutMovingTheView()
    {
        QTest::mouseClick(m_page->signInLink(), Qt::LeftButton, {}, m_page->signInLink()->rect().center());
        QCOMPARE(m_navigator.pageNames(), QStringList{QStringLiteral("LoginScreen")});
        settle();
        QCOMPARE(m_page->viewPosition(), 0.0);
        QCOMPARE(m_page->currentIndex(), 0);
        QCOMPARE(m_navigator.pageNames().size(), 1);
        checkShows(0);
    }

    // By keys alone: Tab from the page's start reaches the start button and
    // then "Sign in" (the only two controls below the pictures), and Enter
    // or Space on the link opens the sign-in page as a tap does.
    void signInIsReachedByTab_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void signInIsReachedByTab()
    {
        QFETCH(int, key);
        // Without an active window QApplication::focusWidget() is null and the walk below could
        // not see where Tab leads.
        m_page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        QWidget* link = m_page->signInLink();
        QList<QWidget*> walked;
        // Ten presses bound the walk, so a link that Tab can't reach ends in a failure listing the
        // stops instead of an endless loop. The first key goes to the page when nothing has the
        // focus yet.
        for (int i = 0; i < 10 && QApplication::focusWidget() != link; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_page.get(), Qt::Key_Tab);
            walked << QApplication::focusWidget();
        }
        QVERIFY2(QApplication::focusWidget() == link, qPrintable(TestSupport::describeWalk(walked)));
        // Guards the index in the next check. With walked holding the button and then the link,
        // size() - 2 is 0, the button; the link is always last because the loop stops on it.
        QVERIFY(walked.size() >= 2);
        QCOMPARE(walked.at(walked.size() - 2), m_page->findChild<ArrowBar*>()->button());
        QTest::keyClick(link, Qt::Key(key));
        QCOMPARE(m_navigator.pageNames(), QStringList{QStringLiteral("LoginScreen")});
    }

    // The question before "Sign in" is not part of the link.
    void theQuestionIsNotALink()
    {
        auto* question = m_page->findChild<QLabel*>(QStringLiteral("signInQuestion"));
        QVERIFY(question);
        QTest::mouseClick(question, Qt::LeftButton, {}, question->rect().center());
        QCoreApplication::processEvents();
        // The link opens its page at once; a click beside it opens nothing.
        QVERIFY(m_navigator.pageNames().isEmpty());
    }

    // A short window scrolls the column, and the start button stays reachable.
    void shortWindowScrolls()
    {
        m_page->resize(400, 520);
        QTRY_VERIFY(m_page->startButton()->isVisible());
        auto* scroll = m_page->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // The scroll range is worked out when the layout runs, after the resize, so it is waited
        // for. A maximum above 0 means the column is taller than its viewport.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->ensureWidgetVisible(m_page->startButton());
        shot(QStringLiteral("onboarding-short-window"));
        tapStart();
        settle();
        QCOMPARE(m_page->currentIndex(), 1);
    }

    // The splash opens the page by name; "Sign in" pushes the mobile sign-in
    // page over it and the onboarding page stays below.
    void routeOpensThePageUnderTheSignIn()
    {
        // Takes down the page, navigator and clock that init() set up, as this test builds its
        // own. Qt Test calls cleanup() once more afterwards, so it has to bear running twice.
        cleanup();
        registerAppRoutes();
        PageNavigator pages;
        AppNavigator navigator(&pages);
        pages.resize(400, 820);
        pages.show();
        navigator.push(QStringLiteral("GetStartedPage"));
        auto* page = qobject_cast<GetStartedPage*>(pages.top());
        QVERIFY(page);
        QTest::mouseClick(page->signInLink(), Qt::LeftButton, {}, page->signInLink()->rect().center());
        QVERIFY(qobject_cast<LoginScreen*>(pages.top()));
        QCOMPARE(pages.depth(), 2);
        // Compares pointers: the page at the bottom must be the very one opened first, not a
        // rebuilt copy.
        QCOMPARE(pages.widget(0), page);
    }

private:
    // page must be 0 to 2, as it indexes kEntries. The dark bars are compared as a whole list, so
    // no dark bar or two of them fail as well as the wrong one. A failed check returns from this
    // helper alone; the calling test is marked failed but runs on.
    void checkShows(int page)
    {
        QCOMPARE(labelText(m_page.get(), "title"), kEntries[page].title);
        QCOMPARE(labelText(m_page.get(), "subtitle"), kEntries[page].subtitle);
        QCOMPARE(bars(m_page.get()).size(), 3);
        QCOMPARE(darkBars(m_page.get()), QList<int>{page});
    }

    // The start button steps once the frame that shows the tap is drawn.
    void tapStart()
    {
        QTest::mouseClick(m_page->startButton()->button(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Runs the view's page animations to their end (the longest takes 300 ms).
    void settle() { m_clock.advance(std::chrono::milliseconds(400)); }

    // Points are in the view's own coordinates. The moves between press and release make it a drag
    // rather than a click.
    void drag(QPoint from, QPoint to)
    {
        QWidget* view = m_page->pageView();
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        const int steps = 6;
        // Multiplying before dividing keeps the rounding to one place and lands the last move
        // exactly on to: from x 300 to 100 the moves go to 267, 233, 200, 167, 133 and 100.
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(view, from + (to - from) * i / steps);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }

    static void wheel(QWidget* view, int dx)
    {
        // The distance goes in as the angle delta, where 120 is one notch of a common wheel, and
        // the pixel delta stays empty. A negative dx moves on to the next page, as the "sideways
        // wheel" row expects.
        const QPointF at = QRectF(view->rect()).center();
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(dx, 0), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }

    void shot(const QString& name) { QVERIFY(!TestSupport::saveScreenshot(m_page.get(), name).isEmpty()); }

    // The directory is deleted along with the test object, after the last test.
    QTemporaryDir m_dataDir;
    TickSource m_clock{TickSource::Mode::Manual}; // the view's animations run on it
    RecordingNavigator m_navigator;
    // Declared last and so destroyed first, before the navigator and clock above, should cleanup()
    // not have reset it.
    std::unique_ptr<GetStartedPage> m_page;
};

// Supplies a main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(OnboardingTest)
#include "tst_onboarding.moc"
