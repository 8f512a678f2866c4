#include <QtTest>

#include "AppStates.h"
#include "LectureProveder.h"
#include "MenueProveder.h"
#include "SpeedMathTestProvider.h"
#include "StateRegistry.h"
#include "VideoPlayer.h"
#include "VocabularyTestProvider.h"

// The desktop shell's state: page switches and the menu debounce.
class ShellStateTest : public QObject
{
    Q_OBJECT
private:
    MenueProveder* m_menu = nullptr;
    std::vector<std::function<void()>> m_pending; // delays handed to the test clock

    // A running drill countdown, as a drill page would leave it.
    template <class Drill> QPointer<QTimer> startCountdown()
    {
        Drill& drill = state<Drill>();
        auto* timer = new QTimer(&drill);
        timer->start(100);
        drill.questionTimer = timer;
        return timer;
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerAppStates(StateRegistry::instance());
        m_menu = &state<MenueProveder>();
        m_menu->setDelayScheduler([this](std::chrono::milliseconds delay, std::function<void()> action) {
            QCOMPARE(delay, std::chrono::milliseconds(1000));
            m_pending.push_back(std::move(action));
        });
    }

    void init()
    {
        for (auto& action : m_pending)
            action();
        m_pending.clear();
        m_menu->currentScreen = QStringLiteral("Home");
    }

    void startsOnHome()
    {
        MenueProveder fresh;
        QCOMPARE(fresh.currentScreen, QStringLiteral("Home"));
        QVERIFY(!fresh.selectedMenu.has_value());
        QCOMPARE(fresh.testType, QStringLiteral("Area Test"));
        QVERIFY(fresh.menuReady);
    }

    void switchPausesThePlayerAndStopsBothDrills_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("another page") << "Home"
                                      << "Analysis";
        QTest::newRow("the page already shown") << "speed-math"
                                                << "speed-math";
        QTest::newRow("a key without a page") << "Home"
                                              << "Nowhere";
    }
    void switchPausesThePlayerAndStopsBothDrills()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        m_menu->currentScreen = from;
        VideoPlayer& player = state<LectureProveder>().player();
        QVERIFY(player.open(QUrl(QStringLiteral("http://127.0.0.1:9/lecture.mp4"))));
        QVERIFY(player.isPlaying());
        QPointer<QTimer> speed = startCountdown<SpeedMathTestProvider>();
        QPointer<QTimer> vocabulary = startCountdown<VocabularyTestProvider>();

        // What each listener sees, in order.
        QStringList seen;
        QMetaObject::Connection a = connect(m_menu, &MenueProveder::changed, this, [&] {
            seen << QStringLiteral("menu %1 %2")
                        .arg(m_menu->currentScreen, player.isPlaying() ? "playing" : "paused");
        });
        QMetaObject::Connection b = connect(&state<VocabularyTestProvider>(), &VocabularyTestProvider::changed,
                                            this, [&] { seen << QStringLiteral("vocabulary"); });
        QMetaObject::Connection c = connect(&state<SpeedMathTestProvider>(), &SpeedMathTestProvider::changed, this,
                                            [&] { seen << QStringLiteral("speed"); });
        m_menu->updateScreen(to);
        disconnect(a);
        disconnect(b);
        disconnect(c);

        QCOMPARE(m_menu->currentScreen, to);
        QVERIFY(!player.isPlaying());
        QVERIFY(!speed || !speed->isActive());
        QVERIFY(!vocabulary || !vocabulary->isActive());
        QVERIFY(!state<SpeedMathTestProvider>().questionTimer);
        QVERIFY(!state<VocabularyTestProvider>().questionTimer);
        QCOMPARE(seen, (QStringList{QStringLiteral("menu %1 paused").arg(from), QStringLiteral("vocabulary"),
                                    QStringLiteral("speed"), QStringLiteral("menu %1 paused").arg(to)}));
    }

    void debounceHoldsTheMenuForOneSecond()
    {
        QSignalSpy changed(m_menu, &MenueProveder::changed);
        m_menu->addTimer();
        QVERIFY(!m_menu->menuReady);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m_pending.size(), std::size_t(1));

        // Further taps inside the second start nothing and do not stretch it.
        m_menu->addTimer();
        m_menu->addTimer();
        QCOMPARE(m_pending.size(), std::size_t(1));
        QCOMPARE(changed.size(), 1);

        // Switching pages does not touch the debounce.
        m_menu->updateScreen(QStringLiteral("Analysis"));
        QVERIFY(!m_menu->menuReady);

        auto action = std::move(m_pending.front());
        m_pending.clear();
        action();
        QVERIFY(m_menu->menuReady);
        QCOMPARE(changed.size(), 4);
    }

    void testTypeDataSelectsTheCatalogue()
    {
        m_menu->testType.clear();
        QSignalSpy changed(m_menu, &MenueProveder::changed);
        m_menu->testTypeData();
        QCOMPARE(m_menu->testType, QStringLiteral("all_test_screen"));
        QCOMPARE(changed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(ShellStateTest)
#include "tst_shell_state.moc"
