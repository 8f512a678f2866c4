// The load pattern every list and record load shares: busy flag on every
// path, whole replies committed in one step, superseded replies dropped.
#include <QtTest>

#include "Api/Load.h"
#include "ApiTestSupport.h"
#include "State/ChangeNotifier.h"

using namespace ApiTest;

namespace {

// A state object with one list load, as the providers write them.
class ListOwner final : public ChangeNotifier
{
public:
    QList<int> rows;
    int failures = 0;
    Api::Load load;

    QFuture<void> fetch(const QString& path)
    {
        return Api::load<QList<int>>(this, load,
                                     {.path = path,
                                      .parse =
                                          [](const Api::Reply& reply) {
                                              QList<int> list;
                                              // A row that is not a number throws: nothing is committed.
                                              for (const auto& row : reply.json.at("rows"))
                                                  list << row.get<int>();
                                              return list;
                                          },
                                      .commit = [this](QList<int>&& list) { rows = std::move(list); },
                                      .onFailure = [this] { ++failures; }});
    }
};

} // namespace

class ApiLoadTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeService>(false);
        m_base = std::make_unique<BaseUrlScope>(*m_fake);
        m_timeout = std::make_unique<TimeoutScope>(std::chrono::milliseconds(400));
    }
    void cleanup()
    {
        m_timeout.reset();
        m_base.reset();
        m_fake.reset();
    }

    void outcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("failures");

        QTest::newRow("whole reply") << 200 << QByteArray(R"({"rows":[1,2,3]})") << QList<int>{1, 2, 3} << 0;
        QTest::newRow("bad row commits nothing")
            << 200 << QByteArray(R"({"rows":[1,"x",3]})") << QList<int>{9} << 1;
        QTest::newRow("wrong shape") << 200 << QByteArray(R"([1,2])") << QList<int>{9} << 1;
        QTest::newRow("not json") << 500 << QByteArray("<html>") << QList<int>{9} << 1;
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, rows);
        QFETCH(int, failures);
        m_fake->reply("/rows", status, body.toStdString());
        ListOwner owner;
        owner.rows = {9};
        QList<bool> busyWhenNotified;
        connect(&owner, &ChangeNotifier::changed, this, [&] { busyWhenNotified << owner.load.isBusy(); });
        QVERIFY(waitFor(owner.fetch("/rows")));
        QCOMPARE(owner.rows, rows);
        QCOMPARE(owner.failures, failures);
        // Busy while it runs, cleared (and notified) at the end whatever happened.
        QCOMPARE(busyWhenNotified, (QList<bool>{true, false}));
    }

    void unreachableServiceClearsTheFlag()
    {
        m_fake->drop("/rows");
        ListOwner owner;
        QVERIFY(waitFor(owner.fetch("/rows")));
        QVERIFY(!owner.load.isBusy());
        QCOMPARE(owner.failures, 1);
    }

    void supersededReplyIsDropped()
    {
        // The first load answers last; only the second one's rows may land.
        m_fake->hold("/slow", "slow", 200, R"({"rows":[1]})");
        m_fake->reply("/fast", 200, R"({"rows":[2]})");
        ListOwner owner;
        const auto first = owner.fetch("/slow");
        const auto second = owner.fetch("/fast");
        QVERIFY(waitFor(second));
        QCOMPARE(owner.rows, QList<int>{2});
        QVERIFY(!owner.load.isBusy());
        m_fake->openGate("slow");
        QVERIFY(waitFor(first));
        QCOMPARE(owner.rows, QList<int>{2});
        QCOMPARE(owner.failures, 0);
    }

    void cancelledLoadLandsNothing()
    {
        m_fake->hold("/rows", "rows", 200, R"({"rows":[5]})");
        ListOwner owner;
        const auto running = owner.fetch("/rows");
        owner.load.cancel();
        QVERIFY(!owner.load.isBusy());
        m_fake->openGate("rows");
        QVERIFY(waitFor(running));
        QVERIFY(owner.rows.isEmpty());
    }

private:
    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<BaseUrlScope> m_base;
    std::unique_ptr<TimeoutScope> m_timeout;
};

QTEST_GUILESS_MAIN(ApiLoadTest)
#include "tst_api_load.moc"
