// The stand-in service's core as the tests' fake: raw capture, scripted
// replies, real drops, stalls, routes and state. Driven with plain sockets so
// that nothing of the app's client is involved.
#include <QtTest>

#include <QElapsedTimer>
#include <QTcpSocket>

#include "FakeService.h"
#include "TickSource.h"

namespace {

// Reads until the service closes the connection or timeoutMs pass.
// closedByPeer tells which.
QByteArray readToEnd(QTcpSocket& socket, bool* closedByPeer = nullptr, int timeoutMs = 3000)
{
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    bool closed = false;
    while (clock.elapsed() < timeoutMs) {
        // Waiting in slices of 50 ms lets the loop look at the connection state and the clock
        // between reads. The last slice may run past timeoutMs by up to 50 ms.
        if (socket.waitForReadyRead(50))
            reply += socket.readAll();
        if (socket.state() == QAbstractSocket::UnconnectedState) {
            // Bytes that came in together with the close can still sit in the socket's buffer, so
            // it is emptied once more before the loop ends.
            reply += socket.readAll();
            closed = true;
            break;
        }
    }
    if (closedByPeer)
        *closedByPeer = closed;
    return reply;
}

// Sends raw bytes on a new connection and reads until the service closes it
// or timeoutMs pass. closedByPeer tells which.
QByteArray exchangeRaw(int port, const QByteArray& request, bool* closedByPeer = nullptr, int timeoutMs = 3000)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    // On a failed connect closedByPeer is left as the caller set it, so callers start it at the
    // value that fails their check. The marker text equals neither an empty reply nor a status
    // line.
    if (!socket.waitForConnected(2000))
        return "<no connection>";
    socket.write(request);
    // No event loop runs here, so this wait is what pushes the buffered request out to the
    // network.
    socket.waitForBytesWritten(1000);
    return readToEnd(socket, closedByPeer, timeoutMs);
}

// The headers must be empty or end in CRLF, since Content-Length is joined straight on to them.
// The path goes without the /api prefix, in the form in which the fake is scripted and its
// requests are looked up.
QByteArray post(const QByteArray& path, const QByteArray& headers, const QByteArray& body)
{
    return "POST /api" + path + " HTTP/1.1\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

// Field b stands before a on purpose: a fake that sorted its fields by name would give a, b and
// fail the order checks.
const QByteArray kForm = "--XyZ\r\ncontent-disposition: form-data; name=\"b\"\r\n\r\n2\r\n"
                         "--XyZ\r\ncontent-disposition: form-data; name=\"a\"\r\n\r\n1\r\n--XyZ--\r\n";
const QByteArray kFormType = "Content-Type: multipart/form-data; boundary=XyZ\r\n";

} // namespace

// Every test builds its own FakeService, so scripts, recorded requests and state do not carry over
// from one test to the next. Passing false leaves the fixture routes out, and a path then answers
// only as the test has set it up.
class FakeServiceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Delays run on a manual clock the tests advance.
    void init()
    {
        // Qt Test runs init and cleanup around each test function and each data row, so every run
        // starts with a fresh clock and no delay left pending.
        m_ticks = std::make_unique<TickSource>(TickSource::Mode::Manual);
        TickSource::install(m_ticks.get());
    }
    void cleanup()
    {
        // Uninstalled before it is freed, so the installed pointer never refers to a deleted
        // clock.
        TickSource::install(nullptr);
        m_ticks.reset();
    }

    void rawCaptureKeepsHeaderCaseAndOrder()
    {
        FakeService fake(false);
        fake.reply("/x", 200, R"({"ok":true})");
        const QByteArray request =
            post("/x", "X-Zeta: 1\r\nhOsT: 127.0.0.1\r\n" + kFormType + "Cookie: c=1\r\n", kForm);
        // The request does not ask for the connection to be closed, so the read lasts until its
        // time runs out. The short limit of 300 ms keeps that wait small.
        const QByteArray reply = exchangeRaw(fake.port(), request, nullptr, 300);
        QVERIFY(reply.startsWith("HTTP/1.1 200"));
        QVERIFY(reply.endsWith(R"({"ok":true})"));

        const auto recorded = fake.lastRequestTo("/x");
        QCOMPARE(QByteArray::fromStdString(recorded.rawRequest), request);
        QCOMPARE(QByteArray::fromStdString(recorded.rawBody), kForm);
        // Four headers are given above and post() adds Content-Length as the fifth.
        QCOMPARE(recorded.rawHeaders.size(), std::size_t(5));
        QCOMPARE(recorded.rawHeaders[0], (std::pair<std::string, std::string>{"X-Zeta", "1"}));
        QCOMPARE(recorded.rawHeaders[1], (std::pair<std::string, std::string>{"hOsT", "127.0.0.1"}));
        // The same header in the second list: its place is kept but its name is in lower case,
        // where rawHeaders holds hOsT as sent.
        QCOMPARE(recorded.headerList[1].first, std::string("host"));
        QCOMPARE(recorded.header("COOKIE").value_or(""), std::string("c=1"));
        // Nothing that httplib adds itself (REMOTE_ADDR and the like).
        QVERIFY(!recorded.header("remote_addr"));
        // Fields in the order sent.
        QCOMPARE(recorded.fieldNames(), (std::vector<std::string>{"b", "a"}));
        QVERIFY(recorded.multipartOk);
        QVERIFY(recorded.clientPort > 0);
    }

    void chunkedRequestBodyIsReadAndKeptRaw()
    {
        FakeService fake(false);
        fake.reply("/x", 200, "{}");
        // Chunk sizes are hexadecimal: "10" announces 16 bytes, and the remaining 101 of the
        // form's 117 bytes are announced as "65". The cut falls inside the first
        // content-disposition header, so the fields can be found only once the chunks are joined.
        const QByteArray chunked = "10\r\n" + kForm.left(16) + "\r\n" + QByteArray::number(kForm.size() - 16, 16) +
                                   "\r\n" + kForm.mid(16) + "\r\n0\r\n\r\n";
        // Written out by hand because post() would add a Content-Length, which must not stand
        // beside a chunked body.
        const QByteArray request =
            "POST /api/x HTTP/1.1\r\nHost: h\r\n" + kFormType + "Transfer-Encoding: chunked\r\n\r\n" + chunked;
        QVERIFY(exchangeRaw(fake.port(), request, nullptr, 300).startsWith("HTTP/1.1 200"));
        const auto recorded = fake.lastRequestTo("/x");
        // The raw body keeps the size lines and the closing zero chunk, while the field names
        // below come from the joined content.
        QCOMPARE(QByteArray::fromStdString(recorded.rawBody), chunked);
        QCOMPARE(recorded.fieldNames(), (std::vector<std::string>{"b", "a"}));
    }

    void anyBodyIsTakenEvenWhenNotAForm()
    {
        FakeService fake(false);
        fake.reply("/x", 200, "{}");
        QVERIFY(
            exchangeRaw(fake.port(), post("/x", kFormType, "garbage"), nullptr, 300).startsWith("HTTP/1.1 200"));
        const auto recorded = fake.lastRequestTo("/x");
        QCOMPARE(recorded.rawBody, std::string("garbage"));
        // The malformed form does not change the reply; this flag is what tells a test that the
        // body could not be read as one.
        QVERIFY(!recorded.multipartOk);
    }

    void dropClosesWithoutAByte()
    {
        FakeService fake(false);
        fake.drop("/x");
        bool closed = false;
        const QByteArray reply = exchangeRaw(fake.port(), post("/x", kFormType, kForm), &closed);
        QVERIFY(closed);
        QCOMPARE(reply, QByteArray());
        // The request is recorded even though it gets no answer, so a test can still count the
        // attempts.
        QCOMPARE(fake.requestsTo("/x").size(), std::size_t(1));
        // The client seeing the close does not mean the service has noted it yet, so wait before
        // reading the connection record.
        QVERIFY(fake.waitForConnectionsClosed(std::chrono::milliseconds(2000)));
        QVERIFY(fake.connections().front().dropped);
    }

    void truncateSendsPartOfTheReply()
    {
        FakeService fake(false);
        fake.truncate("/x", 200, std::string(500, 'x'), 40);
        bool closed = false;
        const QByteArray reply = exchangeRaw(fake.port(), post("/x", kFormType, kForm), &closed);
        QVERIFY(closed);
        // The 40 bytes are counted from the start of the status line, not from the body: the head
        // is part of them, and the 500-byte body serves to make the full reply far longer.
        QCOMPARE(reply.size(), 40);
        QVERIFY(reply.startsWith("HTTP/1.1 200"));
    }

    void stallHoldsUntilTheClientGoes()
    {
        FakeService fake(false);
        fake.stall("/x");
        // Starts as true so that a failed connect, which leaves it untouched, fails the check
        // below.
        bool closed = true;
        const QByteArray reply = exchangeRaw(fake.port(), post("/x", kFormType, kForm), &closed, 400);
        QVERIFY(!closed);
        QCOMPARE(reply, QByteArray());
        // The socket went out of scope: the service notices and lets go.
        QVERIFY(fake.waitForConnectionsClosed(std::chrono::milliseconds(3000)));
        QVERIFY(fake.connections().front().closedByClient || fake.connections().front().dropped);
    }

    // Stopping cuts a held request short: under a test's clock that never
    // moves the delay cannot end by itself, so the stop returns only because
    // it let go, and the client sees the connection close without a reply.
    void stopEndsHeldRequestsPromptly()
    {
        TickSource& ticks = *m_ticks;
        // Held by pointer so that the service can be destroyed in the middle of the test while the
        // client's socket lives on.
        auto fake = std::make_unique<FakeService>(false);
        fake->timeDelaysOnTickSource();
        fake->reply("/x", 200, "{}", 60000);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(fake->port()));
        QVERIFY(socket.waitForConnected(2000));
        socket.write(post("/x", kFormType, kForm));
        socket.waitForBytesWritten(1000);
        QVERIFY(fake->waitForRequests(1));
        // The request may be recorded a moment before its delay is registered. Waiting for the
        // pending delay makes sure the stop meets a request that is really being held.
        QTRY_COMPARE(ticks.pending(), 1);
        fake.reset();
        bool closed = false;
        // The service is gone by now; the socket learns of the close in the waits inside
        // readToEnd.
        QCOMPARE(readToEnd(socket, &closed), QByteArray());
        QVERIFY(closed);
    }

    // A delayed reply, scripted or from the route, goes when the clock
    // passes the delay and not a millisecond before.
    void delayThenReply_data()
    {
        QTest::addColumn<bool>("fromRoute");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("body");
        // The status 201 differs from the route's 200, so each row also shows which source the
        // reply came from.
        QTest::newRow("scripted") << false << QByteArray("201") << QByteArray(R"({"late":true})");
        QTest::newRow("route") << true << QByteArray("200") << QByteArray(R"({"route":true})");
    }
    void delayThenReply()
    {
        QFETCH(bool, fromRoute);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, body);
        TickSource& ticks = *m_ticks;
        FakeService fake(false);
        fake.timeDelaysOnTickSource();
        if (fromRoute) {
            fake.route("/x", [](const devserver::Request&, devserver::State&) {
                return devserver::Response::json({{"route", true}});
            });
            fake.delay("/x", 250);
        } else {
            fake.reply("/x", 201, R"({"late":true})", 250);
        }
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(fake.port()));
        QVERIFY(socket.waitForConnected(2000));
        // Asking for the close lets readToEnd return as soon as the reply is in, rather than after
        // its full time-out.
        socket.write(post("/x", kFormType + "Connection: close\r\n", kForm));
        socket.waitForBytesWritten(1000);
        // The delay must be registered before the clock moves, or the 249 ms would not count
        // towards it.
        QTRY_COMPARE(ticks.pending(), 1);
        ticks.advance(std::chrono::milliseconds(249));
        QCOMPARE(ticks.pending(), 1);
        QCOMPARE(socket.bytesAvailable(), 0);
        ticks.advance(std::chrono::milliseconds(1));
        // Checked without a retry: the delay has to fall due within the call to advance(), at 249
        // + 1 = 250 ms.
        QCOMPARE(ticks.pending(), 0);
        const QByteArray reply = readToEnd(socket);
        QVERIFY2(reply.startsWith("HTTP/1.1 " + status), reply.constData());
        QVERIFY(reply.endsWith(body));
    }

    void scriptOnceComesFirstThenScriptThenRoute()
    {
        FakeService fake(false);
        fake.route("/x", [](const devserver::Request& request, devserver::State& state) {
            // The first call finds no entry and starts from 0. The count shows later how often the
            // route itself was reached.
            state.data["calls"] = state.data.value("calls", 0) + 1;
            return devserver::Response::json({{"route", request.field("a").value_or("")}});
        });
        devserver::ScriptedReply once;
        once.body = R"({"once":1})";
        fake.scriptOnce("/x", once);
        // The object is reused after being queued. The replies 1 and then 2 below hold only if the
        // first call kept its own copy of the body.
        once.body = R"({"once":2})";
        fake.scriptOnce("/x", once);
        const QByteArray request = post("/x", kFormType + "Connection: close\r\n", kForm);
        QVERIFY(exchangeRaw(fake.port(), request).endsWith(R"({"once":1})"));
        QVERIFY(exchangeRaw(fake.port(), request).endsWith(R"({"once":2})"));
        // Both one-time replies are used up and no standing script is set, so the route answers,
        // with field a of the form, which is "1".
        QVERIFY(exchangeRaw(fake.port(), request).endsWith(R"({"route":"1"})"));
        fake.reply("/x", 200, R"({"scripted":true})");
        QVERIFY(exchangeRaw(fake.port(), request).endsWith(R"({"scripted":true})"));
        // Removes the standing script but leaves the route in place, as the next request shows.
        fake.clearScripts();
        QVERIFY(exchangeRaw(fake.port(), request).endsWith(R"({"route":"1"})"));
        int calls = 0;
        fake.withState([&](devserver::State& state) { calls = state.data.value("calls", 0); });
        // Of the five requests the third and the fifth reached the route; the other three were
        // answered by scripts.
        QCOMPARE(calls, 2);
        QCOMPARE(fake.requestsTo("/x").size(), std::size_t(5));
        QVERIFY(exchangeRaw(fake.port(), post("/nowhere", kFormType + "Connection: close\r\n", kForm))
                    .startsWith("HTTP/1.1 404"));
        // The request that got a 404 is recorded too, which makes six.
        QCOMPARE(fake.requests().size(), std::size_t(6));
        fake.clearRequests();
        QVERIFY(fake.requests().empty());
    }

    void requestsAreReadBackInOrderAcrossOneConnection()
    {
        FakeService fake(false);
        fake.reply("/a", 200, "{}");
        fake.reply("/b", 200, "{}");
        // Two requests on one kept-alive connection.
        const QByteArray both =
            post("/a", kFormType, kForm) + post("/b", kFormType + "Connection: close\r\n", kForm);
        // Both requests go out in one write, before any reply has come. The service has to find
        // the end of the first by its Content-Length and keep the rest for the second.
        const QByteArray reply = exchangeRaw(fake.port(), both);
        QCOMPARE(reply.count("HTTP/1.1 200"), 2);
        const auto all = fake.requests();
        QCOMPARE(all.size(), std::size_t(2));
        QCOMPARE(all[0].path, std::string("/a"));
        QCOMPARE(all[1].path, std::string("/b"));
        QCOMPARE(all[0].connectionId, all[1].connectionId);
        // Counting on a connection starts at 1, not 0.
        QCOMPARE(all[0].indexOnConnection, 1);
        QCOMPARE(all[1].indexOnConnection, 2);
        // The second recording holds none of the first request's bytes, although both may arrive
        // in a single read.
        QCOMPARE(QByteArray::fromStdString(all[1].rawRequest),
                 post("/b", kFormType + "Connection: close\r\n", kForm));
    }

    void mediaFilesAreServed()
    {
        FakeService fake(false);
        fake.setMediaFile("notes/a.pdf", "%PDF-1.4 tiny", "application/pdf");
        // Built by hand since post() would put /api before the path; media files are served from
        // the root, under /media/.
        const QByteArray reply =
            exchangeRaw(fake.port(), "GET /media/notes/a.pdf HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
        QVERIFY(reply.startsWith("HTTP/1.1 200"));
        QVERIFY(reply.contains("application/pdf"));
        QVERIFY(reply.endsWith("%PDF-1.4 tiny"));
    }

    // The pages behind the service's links answer with a small page; a
    // path the service does not have says so in a page too.
    void sitePagesAnswer_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("title");
        QTest::newRow("site") << QByteArray("/site") << 200 << QByteArray("<h1>Home</h1>");
        QTest::newRow("faq") << QByteArray("/site/faq") << 200 << QByteArray("<h1>FAQ</h1>");
        QTest::newRow("privacy") << QByteArray("/site/privacy") << 200 << QByteArray("<h1>Privacy Policy</h1>");
        QTest::newRow("chat") << QByteArray("/site/chat") << 200 << QByteArray("<h1>Chat with us</h1>");
        QTest::newRow("youtube") << QByteArray("/site/youtube") << 200 << QByteArray("<h1>YouTube</h1>");
        QTest::newRow("download") << QByteArray("/site/download") << 200 << QByteArray("<h1>Download</h1>");
        QTest::newRow("unknown") << QByteArray("/site/mock-12") << 404 << QByteArray("<h1>Page not found</h1>");
    }
    void sitePagesAnswer()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QByteArray, title);
        FakeService fake(false);
        const QByteArray reply =
            exchangeRaw(fake.port(), "GET " + path + " HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
        // On failure the message shows just the first 40 bytes, enough for the status line without
        // the whole page.
        QVERIFY2(reply.startsWith("HTTP/1.1 " + QByteArray::number(status)), reply.left(40).constData());
        QVERIFY(reply.contains("text/html"));
        QVERIFY(reply.contains(title));
    }

    // The update link points at the service that answered, whatever its port.
    void updateLinkFollowsThePort()
    {
        FakeService fake;
        const QByteArray reply = exchangeRaw(
            fake.port(),
            post("/app-update", kFormType + "Connection: close\r\n",
                 "--XyZ\r\ncontent-disposition: form-data; name=\"version\"\r\n\r\n0.1.0\r\n--XyZ--\r\n"));
        // The expected link is built from the running service's own address, so the check holds on
        // whichever port it listens.
        const QByteArray link = QByteArray::fromStdString(fake.siteUrl() + "/download");
        // The closing quote is part of the match, so nothing may follow /download in the link. The
        // match also relies on JSON written without a space after the colon.
        QVERIFY2(reply.contains("\"app_url\":\"" + link + "\""), reply.constData());
    }

    void fixturesLoad()
    {
        FakeService fake; // with the fixture routes
        QVERIFY(fake.port() > 0);
        bool hasStudents = false;
        // Looks for the key alone, so the test does not depend on what the fixtures put under it.
        fake.withState([&](devserver::State& state) { hasStudents = state.data.contains("students"); });
        QVERIFY(hasStudents);
    }

private:
    // Owns the clock, while TickSource::install is handed a plain pointer to it, so it must stay
    // alive for as long as it is installed.
    std::unique_ptr<TickSource> m_ticks;
};

// Runs the tests under a QCoreApplication, with no display needed.
QTEST_GUILESS_MAIN(FakeServiceTest)
#include "tst_fake_service.moc"
