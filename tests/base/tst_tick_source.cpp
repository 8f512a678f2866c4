// The manual tick source: timers fire in order of due time, repeat, stop,
// and never outlive their context.
#include <QtTest>

#include "TickSource.h"
#include "Timer.h"

using namespace std::chrono_literals;

// Each test gets its own manual source, installed for the timers it creates. Time stands still
// until advance() is called, so the expected times are exact and no test waits.
class TickSourceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_ticks = std::make_unique<TickSource>(TickSource::Mode::Manual);
        TickSource::install(m_ticks.get());
    }
    void cleanup()
    {
        // Uninstalled before it is destroyed, so that the installed pointer does not outlive the
        // source.
        TickSource::install(nullptr);
        m_ticks.reset();
    }

    void timersFireInOrderOfDueTime()
    {
        QObject context;
        QStringList fired;
        Timer second(&context);
        second.setInterval(1000ms);
        connect(&second, &Timer::timeout, &context,
                [&] { fired << QStringLiteral("1s@%1").arg(m_ticks->elapsedMs()); });
        second.start();
        Timer tenth(&context);
        connect(&tenth, &Timer::timeout, &context, [&] {
            fired << QStringLiteral("100ms@%1").arg(m_ticks->elapsedMs());
            // The timer stops itself from within its own handler: it fires at 100, 200 and 300,
            // and not at 400.
            if (m_ticks->elapsedMs() >= 300)
                tenth.stop();
        });
        tenth.start(100ms);
        Timer::singleShot(250ms, &context, [&] { fired << QStringLiteral("once@%1").arg(m_ticks->elapsedMs()); });

        // A single step covers all the due times. Each handler still reads its own due time from
        // elapsedMs(), not 2500, and the one-shot at 250 falls between two repeats.
        m_ticks->advance(2500ms);
        QCOMPARE(fired, (QStringList{"100ms@100", "100ms@200", "once@250", "100ms@300", "1s@1000", "1s@2000"}));
        QCOMPARE(m_ticks->elapsedMs(), 2500);
        QVERIFY(second.isActive());
        QVERIFY(!tenth.isActive());
    }

    void singleShotDiesWithItsContext()
    {
        int runs = 0;
        auto* context = new QObject;
        Timer::singleShot(1s, context, [&] { ++runs; });
        delete context;
        m_ticks->advance(5s);
        QCOMPARE(runs, 0);
        // The entry itself has to be gone, not just its callback skipped.
        QCOMPARE(m_ticks->pending(), 0);
    }

    void restartMovesTheDueTime()
    {
        Timer debounce;
        debounce.setSingleShot(true);
        int runs = 0;
        connect(&debounce, &Timer::timeout, this, [&] { ++runs; });
        debounce.start(500ms);
        m_ticks->advance(400ms);
        // Started again at 400, the timer is due at 900 instead of 500: nothing has run at 800,
        // and it fires once at 900.
        debounce.start(500ms);
        m_ticks->advance(400ms);
        QCOMPARE(runs, 0);
        m_ticks->advance(100ms);
        QCOMPARE(runs, 1);
        QVERIFY(!debounce.isActive());
    }

    void wallClockMovesWithTheTicks()
    {
        const QDateTime start(QDate(2026, 3, 5), QTime(16, 30));
        m_ticks->setNow(start);
        m_ticks->advance(90s);
        QCOMPARE(m_ticks->now(), start.addSecs(90));
    }

private:
    std::unique_ptr<TickSource> m_ticks;
};

QTEST_GUILESS_MAIN(TickSourceTest)
#include "tst_tick_source.moc"
