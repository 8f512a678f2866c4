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

    // A bare list of rows, each with its id and a name ("/exam_sections",
    // "/section_topics").
    QFuture<void> fetch(const QString& path)
    {
        return Api::load<QList<int>>(this, load,
                                     {.path = path,
                                      .parse =
                                          [](const Api::Reply& reply) {
                                              QList<int> list;
                                              // An id that is not a number throws: nothing is committed.
                                              for (const auto& row : reply.json)
                                                  list << row.at("id").get<int>();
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

        QTest::newRow("whole reply") << 200
                                     << QByteArray(R"([{"id":1,"section_name":"A"},{"id":2,"section_name":"B"},)"
                                                   R"({"id":3,"section_name":"C"}])")
                                     << QList<int>{1, 2, 3} << 0;
        QTest::newRow("honest empty list") << 200 << QByteArray("[]") << QList<int>{} << 0;
        QTest::newRow("bad row commits nothing")
            << 200 << QByteArray(R"([{"id":1,"section_name":"A"},{"id":"x","section_name":"B"}])") << QList<int>{9}
            << 1;
        // The rows a page would show blank, with live controls: the whole list fails.
        QTest::newRow("row without its id")
            << 200 << QByteArray(R"([{"id":1,"section_name":"A"},{"section_name":"B"}])") << QList<int>{9} << 1;
        QTest::newRow("row with a blank name")
            << 200 << QByteArray(R"([{"id":1,"section_name":"A"},{"id":2,"section_name":"  "}])") << QList<int>{9}
            << 1;
        QTest::newRow("row of nulls") << 200 << QByteArray(R"([{"id":null,"section_name":null}])") << QList<int>{9}
                                      << 1;
        QTest::newRow("an object where the list belongs") << 200 << QByteArray("{}") << QList<int>{9} << 1;
        QTest::newRow("null") << 200 << QByteArray("null") << QList<int>{9} << 1;
        QTest::newRow("not json") << 500 << QByteArray("<html>") << QList<int>{9} << 1;
    }
    void outcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QList<int>, rows);
        QFETCH(int, failures);
        m_fake->reply("/exam_sections", status, body.toStdString());
        ListOwner owner;
        owner.rows = {9};
        QList<bool> busyWhenNotified;
        connect(&owner, &ChangeNotifier::changed, this, [&] { busyWhenNotified << owner.load.isBusy(); });
        QVERIFY(waitFor(owner.fetch("/exam_sections")));
        QCOMPARE(owner.rows, rows);
        QCOMPARE(owner.failures, failures);
        QCOMPARE(owner.load.hasFailed(), failures > 0);
        // Busy while it runs, cleared (and notified) at the end whatever happened.
        QCOMPARE(busyWhenNotified, (QList<bool>{true, false}));
    }

    void unreachableServiceClearsTheFlag()
    {
        m_fake->drop("/exam_sections");
        ListOwner owner;
        QVERIFY(waitFor(owner.fetch("/exam_sections")));
        QVERIFY(!owner.load.isBusy());
        QCOMPARE(owner.failures, 1);
    }

    void supersededReplyIsDropped()
    {
        // The first load answers last; only the second one's rows may land.
        m_fake->hold("/exam_sections", "slow", 200, R"([{"id":1,"section_name":"A"}])");
        m_fake->reply("/section_topics", 200, R"([{"id":2,"topic_name":"B"}])");
        ListOwner owner;
        const auto first = owner.fetch("/exam_sections");
        const auto second = owner.fetch("/section_topics");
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
        m_fake->hold("/exam_sections", "rows", 200, R"([{"id":5,"section_name":"A"}])");
        ListOwner owner;
        const auto running = owner.fetch("/exam_sections");
        owner.load.cancel();
        QVERIFY(!owner.load.isBusy());
        m_fake->openGate("rows");
        QVERIFY(waitFor(running));
        QVERIFY(owner.rows.isEmpty());
    }

    // A path the app does not send, and an action's path (whose reply says
    // nothing of rows), are no loads: nothing goes out and the load fails.
    void loadWithoutAReplyContractIsNotSent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("not a path of the app") << QStringLiteral("/rows");
        QTest::newRow("an action") << QStringLiteral("/join_lecture");
    }
    void loadWithoutAReplyContractIsNotSent()
    {
        QFETCH(QString, path);
        m_fake->reply(path.toStdString(), 200, R"([{"id":1}])");
        ListOwner owner;
        QVERIFY(waitFor(owner.fetch(path)));
        QVERIFY(!owner.load.isBusy());
        QVERIFY(owner.load.hasFailed());
        QCOMPARE(owner.failures, 1);
        QVERIFY(m_fake->requests().empty());
    }

private:
    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<BaseUrlScope> m_base;
    std::unique_ptr<TimeoutScope> m_timeout;
};

QTEST_GUILESS_MAIN(ApiLoadTest)
#include "tst_api_load.moc"
