// The hand-written HTTP exchange against a server that answers raw bytes: the
// reply framings a real service may use, and the failures.
#include <QtTest>

#include <QTcpServer>
#include <QTcpSocket>

#include "Api/HttpExchange.h"
#include "FakeService.h"
#include "TickSource.h"

namespace {

// Answers every connection with the given pieces of raw bytes, written one
// by one once the request's head has arrived, then closes (or not).
class RawServer : public QObject
{
public:
    QList<QByteArray> pieces;
    bool closeAfter = true;
    QByteArray received;
    int connections = 0;
    bool closedByClient = false;
    QPointer<QTcpSocket> connection; // the last one

    RawServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                connection = socket;
                connect(socket, &QTcpSocket::disconnected, this, [this] { closedByClient = !m_closing; });
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    received += socket->readAll();
                    if (m_answered || !received.contains("\r\n\r\n"))
                        return;
                    m_answered = true;
                    for (const QByteArray& piece : pieces) {
                        socket->write(piece);
                        socket->flush();
                        socket->waitForBytesWritten(100);
                        QTest::qWait(5);
                    }
                    if (closeAfter) {
                        m_closing = true;
                        socket->disconnectFromHost();
                    }
                });
            }
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/x").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
    bool m_answered = false;
    bool m_closing = false;
};

// A body of size bytes whose every byte tells its place.
QByteArray patternedBody(qsizetype size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        body[i] = char('a' + i % 23);
    return body;
}

QByteArray lengthHead(qsizetype size)
{
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n";
}

// The exchanges the application holds: what it deletes as it goes.
QList<Api::HttpExchange*> exchangesInFlight()
{
    return QCoreApplication::instance()->findChildren<Api::HttpExchange*>(Qt::FindDirectChildrenOnly);
}

Api::HttpResult exchange(const QUrl& url, int timeoutMs = 3000)
{
    std::optional<Api::HttpResult> result;
    Api::HttpExchange::post(url, "multipart/form-data; boundary=b", "--b--\r\n",
                            std::chrono::milliseconds(timeoutMs), [&](const Api::HttpResult& r) { result = r; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 10000))
        return Api::HttpResult{};
    return *result;
}

} // namespace

class HttpExchangeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void framings_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<bool>("closeAfter");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");

        using L = QList<QByteArray>;
        QTest::newRow("content-length") << L{"HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n{\"a\":1}"} << false
                                        << true << 200 << QByteArray("{\"a\":1}");
        QTest::newRow("content-length in pieces")
            << L{"HTTP/1.1 500 Internal", " Server Error\r\nconte", "nt-length: 7\r\n\r", "\n{\"a\"", ":1}"}
            << false << true << 500 << QByteArray("{\"a\":1}");
        QTest::newRow("chunked") << L{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n{\"a\r\n",
                                      "4;ext=1\r\n\":1}\r\n0\r\nX-Trailer: 1\r\n\r\n"}
                                 << false << true << 200 << QByteArray("{\"a\":1}");
        QTest::newRow("until close") << L{"HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n{\"a\"", ":1}"}
                                     << true << true << 200 << QByteArray("{\"a\":1}");
        const QByteArray large(600 * 1024, 'x');
        QTest::newRow("content-length, larger than one read")
            << L{"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(large.size()) + "\r\n\r\n" +
                     large.first(1000),
                 large.sliced(1000)}
            << false << true << 200 << large;
        // Large enough that its block is made ready beside the reads: every
        // byte must still be the one received, page boundaries included.
        QByteArray patterned(3 * 1024 * 1024 + 17, Qt::Uninitialized);
        for (qsizetype i = 0; i < patterned.size(); ++i)
            patterned[i] = char('a' + i % 23);
        QTest::newRow("content-length, a large body in pieces")
            << L{"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(patterned.size()) + "\r\n\r\n" +
                     patterned.first(5000),
                 patterned.sliced(5000, 1024 * 1024), patterned.sliced(5000 + 1024 * 1024)}
            << false << true << 200 << patterned;
        QTest::newRow("interim 100 first")
            << L{"HTTP/1.1 100 Continue\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}"} << false
            << true << 200 << QByteArray("{}");
        QTest::newRow("204 without body")
            << L{"HTTP/1.1 204 No Content\r\n\r\n"} << false << true << 204 << QByteArray();
        QTest::newRow("length not reached")
            << L{"HTTP/1.1 200 OK\r\nContent-Length: 70\r\n\r\n{\"a\":1}"} << true << false << 0 << QByteArray();
        QTest::newRow("chunks cut short") << L{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n{\"a\""}
                                          << true << false << 0 << QByteArray();
        QTest::newRow("closed before a byte") << L{} << true << false << 0 << QByteArray();
        QTest::newRow("not http") << L{"SSH-2.0-OpenSSH\r\n\r\n"} << true << false << 0 << QByteArray();
        QTest::newRow("no reply, connection held") << L{} << false << false << 0 << QByteArray();
    }

    void framings()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(bool, closeAfter);
        QFETCH(bool, complete);
        QFETCH(int, status);
        QFETCH(QByteArray, body);

        RawServer server;
        server.pieces = pieces;
        server.closeAfter = closeAfter;
        const Api::HttpResult result = exchange(server.url(), 1000);
        QCOMPARE(result.complete, complete);
        if (complete) {
            QCOMPARE(result.status, status);
            QCOMPARE(result.body, body);
            QCOMPARE(result.receivedBytes, body.size());
        } else {
            QVERIFY(!result.error.isEmpty());
        }
        QCOMPARE(server.connections, 1);
        QVERIFY(server.received.startsWith("POST /api/x HTTP/1.1\r\nhost: 127.0.0.1:"));
        QVERIFY(server.received.endsWith("\r\ncontent-type: multipart/form-data; boundary=b\r\n"
                                         "content-length: 7\r\n\r\n--b--\r\n"));
    }

    void refusedAndNotHttp()
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const quint16 port = closed.serverPort();
        closed.close();
        const auto refused = exchange(QUrl(QStringLiteral("http://127.0.0.1:%1/api/x").arg(port)));
        QVERIFY(!refused.complete);
        QVERIFY(!refused.error.isEmpty());

        const auto notHttp = exchange(QUrl(QStringLiteral("ftp://127.0.0.1/x")));
        QVERIFY(!notHttp.complete);
    }

    // A body of megabytes arrives whole; it is read on a thread other than
    // the caller's, and done runs on the caller's.
    void largeBodyReadOffTheCallingThread()
    {
        const QByteArray body = patternedBody(12 * 1024 * 1024 + 5);
        RawServer server;
        server.pieces = {lengthHead(body.size()) + body.first(100), body.sliced(100, 4 * 1024 * 1024),
                         body.sliced(100 + 4 * 1024 * 1024)};
        server.closeAfter = false;

        std::optional<Api::HttpResult> result;
        QThread* doneThread = nullptr;
        int calls = 0;
        Api::HttpExchange::post(server.url(), "t", "x", std::chrono::milliseconds(0),
                                [&](const Api::HttpResult& r) {
                                    ++calls;
                                    doneThread = QThread::currentThread();
                                    result = r;
                                });
        QCOMPARE(Api::HttpExchange::unfinishedCount(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000);
        QVERIFY(result->complete);
        QCOMPARE(result->receivedBytes, body.size());
        QVERIFY(result->body == body);
        QCOMPARE(doneThread, QThread::currentThread());
        QCOMPARE(Api::HttpExchange::unfinishedCount(), 0);
        // The connection is closed once the reply is read; done ran once.
        QTRY_VERIFY(server.closedByClient);
        QCOMPARE(calls, 1);
    }

    // The time-out, stepped on the tick source while the body is being
    // read, fails the exchange once and drops its connection; the rest of
    // the body arriving later reaches no one.
    void timeOutSteppedMidBody()
    {
        TickSource ticks(TickSource::Mode::Manual);
        TickSource::install(&ticks);
        const auto restore = qScopeGuard([] { TickSource::install(nullptr); });

        const QByteArray body = patternedBody(24 * 1024 * 1024);
        RawServer server;
        server.pieces = {lengthHead(body.size()) + body.first(2 * 1024 * 1024)};
        server.closeAfter = false;
        QList<Api::HttpResult> results;
        Api::HttpExchange::post(server.url(), "t", "x", std::chrono::milliseconds(5000),
                                [&](const Api::HttpResult& r) { results.append(r); });
        QTRY_VERIFY(server.connection);
        QTRY_COMPARE(server.connection->bytesToWrite(), 0);

        ticks.advance(std::chrono::milliseconds(4999));
        QCoreApplication::processEvents();
        QVERIFY(results.isEmpty());
        ticks.advance(std::chrono::milliseconds(1));
        QTRY_COMPARE(results.size(), 1);
        QVERIFY(!results[0].complete);
        QVERIFY(results[0].connected);
        QCOMPARE(results[0].error, QStringLiteral("No reply within 5000 ms"));
        QCOMPARE(Api::HttpExchange::unfinishedCount(), 0);
        QTRY_VERIFY(server.closedByClient);

        if (server.connection)
            server.connection->write(body.sliced(2 * 1024 * 1024, 1024 * 1024));
        QTRY_VERIFY(exchangesInFlight().isEmpty());
        QTest::qWait(50);
        QCOMPARE(results.size(), 1);
    }

    // A reply read in full before the time-out is stepped wins over it, even
    // while it is still on its way to the caller's thread.
    void replyReadBeforeTheTimeOutWins()
    {
        TickSource ticks(TickSource::Mode::Manual);
        TickSource::install(&ticks);
        const auto restore = qScopeGuard([] { TickSource::install(nullptr); });
        FakeService service(false);
        const std::string reply = R"({"success":true})";
        service.reply("/x", 200, reply);

        QList<Api::HttpResult> results;
        Api::HttpExchange::post(QUrl(service.apiBase() + QStringLiteral("/x")), "t", "x",
                                std::chrono::milliseconds(5000),
                                [&](const Api::HttpResult& r) { results.append(r); });
        // No event of this thread runs until the time-out: the result, read
        // on the network thread meanwhile, waits in its queue.
        QDeadlineTimer deadline(10000);
        while (service.requestsTo("/x").empty() && !deadline.hasExpired())
            QThread::usleep(200);
        QCOMPARE(int(service.requestsTo("/x").size()), 1);
        QThread::msleep(300);
        ticks.advance(std::chrono::milliseconds(5000));
        QTRY_COMPARE(results.size(), 1);
        QVERIFY(results[0].complete);
        QCOMPARE(results[0].body, QByteArray::fromStdString(reply));
        QCOMPARE(Api::HttpExchange::unfinishedCount(), 0);
        QTest::qWait(20);
        QCOMPARE(results.size(), 1);
    }

    // The exchange freed mid-body (as the application frees those still in
    // flight as it goes): done never runs, the connection is dropped and the
    // count of unfinished exchanges comes back down.
    void callerDeletedMidBody()
    {
        const QByteArray body = patternedBody(24 * 1024 * 1024);
        RawServer server;
        server.pieces = {lengthHead(body.size()) + body.first(3 * 1024 * 1024)};
        server.closeAfter = false;
        int calls = 0;
        Api::HttpExchange::post(server.url(), "t", "x", std::chrono::milliseconds(0),
                                [&](const Api::HttpResult&) { ++calls; });
        QTRY_VERIFY(server.connection);
        QTRY_COMPARE(server.connection->bytesToWrite(), 0);

        const QList<Api::HttpExchange*> exchanges = exchangesInFlight();
        QCOMPARE(exchanges.size(), 1);
        delete static_cast<QObject*>(exchanges.first());
        QCOMPARE(Api::HttpExchange::unfinishedCount(), 0);
        QTRY_VERIFY(server.closedByClient);
        if (server.connection)
            server.connection->write(body.sliced(3 * 1024 * 1024, 1024 * 1024));
        QTest::qWait(50);
        QCOMPARE(calls, 0);
    }

    void requestHeadForOtherAddresses()
    {
        QCOMPARE(Api::HttpExchange::requestHead(QUrl("https://api.example.com/v1/login"), "t", 5),
                 QByteArray("POST /v1/login HTTP/1.1\r\nhost: api.example.com\r\ncontent-type: t\r\n"
                            "content-length: 5\r\n\r\n"));
        QCOMPARE(Api::HttpExchange::requestHead(QUrl("http://[::1]:8765/api/update-student-address/"), "t", 0),
                 QByteArray("POST /api/update-student-address/ HTTP/1.1\r\nhost: [::1]:8765\r\ncontent-type: t\r\n"
                            "content-length: 0\r\n\r\n"));
    }

    // Last: a request still waiting for its reply as the program ends. The
    // service holds the connection past the end, so the exchange is in
    // flight as the application goes; the program must end cleanly.
    void inFlightAtExit()
    {
        // Never freed: it must outlive the application.
        static auto* const holding = new QTcpServer;
        QVERIFY(holding->listen(QHostAddress::LocalHost));
        Api::HttpExchange::post(QUrl(QStringLiteral("http://127.0.0.1:%1/api/x").arg(holding->serverPort())), "t",
                                "x", std::chrono::milliseconds(0),
                                [](const Api::HttpResult&) { QFAIL("no reply was sent"); });
        QTRY_VERIFY(holding->hasPendingConnections());
        QCOMPARE(Api::HttpExchange::unfinishedCount(), 1);
    }
};

QTEST_GUILESS_MAIN(HttpExchangeTest)
#include "tst_http_exchange.moc"
