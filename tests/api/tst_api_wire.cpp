// The request convention on the wire: the multipart body byte for
// byte, the boundary, the headers, no cookies, a new connection per request.
#include <QtTest>

#include <set>

#include "Api/ApiClient.h"
#include "Api/Multipart.h"
#include "ApiTestSupport.h"
#include "Constant.h"
#include "FakeService.h"
#include "State/StateRegistry.h"

using namespace ApiTest;

namespace {

// 66 characters: 52 letters, 10 digits and 4 signs. The order counts too, as the whole string is
// compared with what boundaryAlphabet returns.
const QByteArray kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+_-.";

// Sends fields to path on fake and returns what the fake recorded.
devserver::Request sendAndCapture(FakeService& fake, const QString& path, const Api::Fields& fields)
{
    // Remembered so that a request recorded earlier in the same test can't be mistaken for the one
    // sent now.
    const std::size_t before = fake.requests().size();
    const Api::Reply reply = waitForReply(StateRegistry::instance().api().post(fake.apiBase() + path, fields));
    if (!reply.received)
        qWarning("no reply from the fake for %s", qPrintable(path));
    // Read only after the wait for the reply is over, by which time an answered request has been
    // recorded.
    const auto all = fake.requests();
    // When nothing new was recorded, an empty request is returned. The comparisons in the calling
    // test then fail, instead of passing on the strength of an older request.
    return all.size() > before ? all.back() : devserver::Request{};
}

} // namespace

// Sends requests through the app's own client to a fake service and checks what arrived there,
// down to the single byte. Most tests go through sendAndCapture; those about connections and large
// replies call post themselves, and the one about clashing boundaries needs no network. Each test
// gets a fresh fake, so the counts of requests and connections start at zero.
class ApiWireTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_fake = std::make_unique<FakeService>(false);
        m_fake->reply("/get-states", 200, R"({"success":true})");
        m_fake->reply("/login", 200, R"({"success":true})");
        m_fake->reply("/save-details", 200, R"({"success":true})");
        m_fake->reply("/index-new", 200, R"({"success":true})");
    }
    void cleanup() { m_fake.reset(); }

    void noFieldsSendsOnlyTheClosingLine()
    {
        const auto request = sendAndCapture(*m_fake, QStringLiteral("/get-states"), {});
        const std::string boundary = boundaryOf(request);
        QCOMPARE(int(boundary.size()), 70);
        QCOMPARE(QByteArray::fromStdString(request.rawBody), withBoundary("--{B}--\r\n", boundary));
        // 70 characters of boundary, two dashes on either side and the line break make 70 + 4 + 2
        // = 76 bytes.
        QCOMPARE(request.header("content-length").value_or(""), std::string("76"));
    }

    void asciiFieldsHaveNoExtraLines()
    {
        // The last field has a null string as its value. It is not left out: its part is sent with
        // an empty line where the value would be, and the fake reads the field back by name.
        const auto request = sendAndCapture(*m_fake, QStringLiteral("/index-new"),
                                            {{QStringLiteral("student_id"), QStringLiteral("101")},
                                             {QStringLiteral("api_token"), QStringLiteral("demo-token-101")},
                                             {QStringLiteral("category_id"), QStringLiteral("3")},
                                             {QStringLiteral("empty"), QString()}});
        const QByteArray expected = withBoundary("--{B}\r\n"
                                                 "content-disposition: form-data; name=\"student_id\"\r\n"
                                                 "\r\n"
                                                 "101\r\n"
                                                 "--{B}\r\n"
                                                 "content-disposition: form-data; name=\"api_token\"\r\n"
                                                 "\r\n"
                                                 "demo-token-101\r\n"
                                                 "--{B}\r\n"
                                                 "content-disposition: form-data; name=\"category_id\"\r\n"
                                                 "\r\n"
                                                 "3\r\n"
                                                 "--{B}\r\n"
                                                 "content-disposition: form-data; name=\"empty\"\r\n"
                                                 "\r\n"
                                                 "\r\n"
                                                 "--{B}--\r\n",
                                                 boundaryOf(request));
        // Compared as raw bytes, so a different order of parts, a changed letter case in a header
        // name or a lone line feed would all fail. The boundary is new each time and is therefore
        // taken from the request itself.
        QCOMPARE(QByteArray::fromStdString(request.rawBody), expected);
        // The fake reads the fields back in the order sent.
        QCOMPARE(request.fieldNames(),
                 (std::vector<std::string>{"student_id", "api_token", "category_id", "empty"}));
        QCOMPARE(request.field("api_token").value_or(""), std::string("demo-token-101"));
    }

    void nonAsciiValuesGetTheTwoExtraLines()
    {
        // Two values with characters outside ASCII stand around one without. The extra lines are
        // decided for each field on its own, so "Verma" goes without them although its neighbours
        // have them.
        const auto request = sendAndCapture(*m_fake, QStringLiteral("/save-details"),
                                            {{QStringLiteral("first_name"), QStringLiteral("Zoë")},
                                             {QStringLiteral("last_name"), QStringLiteral("Verma")},
                                             {QStringLiteral("fee"), QStringLiteral("₹499")}});
        // The rupee sign and 499 are separate literals because a hex escape takes in every hex
        // digit that follows. Written in one piece, the 499 would be read as part of the last
        // escape.
        const QByteArray expected = withBoundary("--{B}\r\n"
                                                 "content-disposition: form-data; name=\"first_name\"\r\n"
                                                 "content-type: text/plain; charset=utf-8\r\n"
                                                 "content-transfer-encoding: binary\r\n"
                                                 "\r\n"
                                                 "Zo\xC3\xAB\r\n"
                                                 "--{B}\r\n"
                                                 "content-disposition: form-data; name=\"last_name\"\r\n"
                                                 "\r\n"
                                                 "Verma\r\n"
                                                 "--{B}\r\n"
                                                 "content-disposition: form-data; name=\"fee\"\r\n"
                                                 "content-type: text/plain; charset=utf-8\r\n"
                                                 "content-transfer-encoding: binary\r\n"
                                                 "\r\n"
                                                 "\xE2\x82\xB9"
                                                 "499\r\n"
                                                 "--{B}--\r\n",
                                                 boundaryOf(request));
        QCOMPARE(QByteArray::fromStdString(request.rawBody), expected);
        QCOMPARE(request.field("fee").value_or(""), std::string("\xE2\x82\xB9"
                                                                "499"));
    }

    void namesEscapeLineBreaksAndQuotes()
    {
        // The first name holds a CR LF pair and a quote, the second a CR and an LF standing alone.
        // The pair becomes one %0D%0A, each lone character becomes a full %0D%0A as well, and the
        // quote becomes %22.
        const auto request = sendAndCapture(*m_fake, QStringLiteral("/index-new"),
                                            {{QStringLiteral("a\r\nb\"c"), QStringLiteral("1")},
                                             {QStringLiteral("lone\rcr\nlf"), QStringLiteral("2")}});
        const QByteArray expected =
            withBoundary("--{B}\r\n"
                         "content-disposition: form-data; name=\"a%0D%0Ab%22c\"\r\n"
                         "\r\n"
                         "1\r\n"
                         "--{B}\r\n"
                         "content-disposition: form-data; name=\"lone%0D%0Acr%0D%0Alf\"\r\n"
                         "\r\n"
                         "2\r\n"
                         "--{B}--\r\n",
                         boundaryOf(request));
        QCOMPARE(QByteArray::fromStdString(request.rawBody), expected);
        // Calls the escaping directly, without a request around it, so a failure here can be told
        // from one in building the body.
        QCOMPARE(Api::escapedName(QStringLiteral("x\"y")), QByteArray("x%22y"));
        // Nothing else is escaped: a percent sign and non-ASCII stay as they are.
        QCOMPARE(Api::escapedName(QStringLiteral("50%é")), QByteArray("50%\xC3\xA9"));
    }

    void boundaryIsSeventyCharactersOfTheAlphabetAndNewEachTime()
    {
        std::set<std::string> seen;
        for (int i = 0; i < 5; ++i) {
            const auto request = sendAndCapture(*m_fake, QStringLiteral("/index-new"),
                                                {{QStringLiteral("student_id"), QStringLiteral("101")}});
            const std::string boundary = boundaryOf(request);
            QCOMPARE(int(boundary.size()), 70);
            for (char c : boundary)
                QVERIFY2(kAlphabet.contains(c), boundary.c_str());
            seen.insert(boundary);
        }
        // A set drops duplicates, so five different entries mean that no boundary was used for two
        // requests.
        QCOMPARE(int(seen.size()), 5);
        QCOMPARE(Api::boundaryAlphabet(), kAlphabet);
        // Many boundaries together use the whole alphabet and nothing else.
        QSet<char> used;
        // 400 boundaries of 70 characters are 28000 draws. Spread evenly over 66 characters that
        // is about 424 of each, so a character that is missing at the end is no matter of chance.
        for (int i = 0; i < 400; ++i) {
            const QByteArray boundary = Api::makeBoundary();
            QCOMPARE(boundary.size(), 70);
            for (char c : boundary)
                used.insert(c);
        }
        QCOMPARE(used.size(), kAlphabet.size());
    }

    void boundaryNeverOccursInAValue_data()
    {
        QTest::addColumn<Api::Fields>("fields");
        // The index of the draw that should be accepted, counting from 0. It is also the number of
        // draws that have to be rejected before it.
        QTest::addColumn<int>("expectedDraw");
        const QString first = QString::fromLatin1(QByteArray(Api::kBoundaryLength, 'a'));
        const QString second = QString::fromLatin1(QByteArray(Api::kBoundaryLength, 'b'));
        const auto field = [](const QString& name, const QString& value) { return Api::Field{name, value}; };
        QTest::newRow("no clash keeps the first") << Api::Fields{field("x", "plain")} << 0;
        QTest::newRow("a value is the boundary") << Api::Fields{field("x", first)} << 1;
        // The clash is in the second field and in the middle of its value. The search must
        // therefore go through all fields and look for the boundary anywhere in the text, not just
        // compare whole values.
        QTest::newRow("a value holds the boundary")
            << Api::Fields{field("y", "1"), field("x", "--" + first + "\r\n")} << 1;
        // Names are written into the body as well as values, so a boundary inside a name would cut
        // the part just the same.
        QTest::newRow("a name holds the boundary") << Api::Fields{field(first + "!", "1")} << 1;
        // The first draw is found in x and the second in z, so the third is taken: index 2 after
        // three draws. Each new draw has to be checked against every field again.
        QTest::newRow("the next one clashes too") << Api::Fields{field("x", first), field("z", second)} << 2;
    }

    void boundaryNeverOccursInAValue()
    {
        // Boundaries drawn in a known order: a field holding one forces the next.
        QFETCH(Api::Fields, fields);
        QFETCH(int, expectedDraw);
        const QList<QByteArray> draws{QByteArray(Api::kBoundaryLength, 'a'), QByteArray(Api::kBoundaryLength, 'b'),
                                      QByteArray(Api::kBoundaryLength, 'c')};
        int drawn = 0;
        // The generator is passed in, which makes the draws predictable. value returns an empty
        // array past the end of the list where operator[] would be out of range, so one draw too
        // many shows up as a failed comparison.
        const QByteArray boundary = Api::makeBoundaryFor(fields, [&] { return draws.value(drawn++); });
        QCOMPARE(boundary, draws[expectedDraw]);
        // Also checks that drawing stops at the first boundary that fits.
        QCOMPARE(drawn, expectedDraw + 1);
    }

    void headersAreOnlyHostTypeAndLength()
    {
        const auto request = sendAndCapture(*m_fake, QStringLiteral("/login"),
                                            {{QStringLiteral("email"), QStringLiteral("asha@vantrel.example")}});
        QCOMPARE(request.method, std::string("POST"));
        QCOMPARE(request.target, std::string("/api/login"));
        QCOMPARE(request.version, std::string("HTTP/1.1"));
        // Exactly these header lines, as written on the wire: no cookie, no
        // user agent, no accept headers, nothing of the app's own.
        QCOMPARE(int(request.rawHeaders.size()), 3);
        // The fake keeps the header lines in the order and spelling in which they came, so
        // position and lower-case names are part of what is checked.
        QCOMPARE(request.rawHeaders[0].first, std::string("host"));
        QCOMPARE(request.rawHeaders[0].second, "127.0.0.1:" + std::to_string(m_fake->port()));
        QCOMPARE(request.rawHeaders[1].first, std::string("content-type"));
        QCOMPARE(request.rawHeaders[1].second, "multipart/form-data; boundary=" + boundaryOf(request));
        QCOMPARE(request.rawHeaders[2].first, std::string("content-length"));
        QCOMPARE(request.rawHeaders[2].second, std::to_string(request.rawBody.size()));
        // The length is stated in content-length, so the body must not be sent in chunks as well.
        QVERIFY(!request.header("transfer-encoding"));
        // "application/json", which every operation asks for, never reaches the wire.
        QVERIFY(request.rawHead.find("application/json") == std::string::npos);
        QVERIFY(request.rawRequest.find("application/json") == std::string::npos);
        // The head and the body make up the whole request, with no stray bytes between or after
        // them.
        QCOMPARE(request.rawRequest, request.rawHead + request.rawBody);
        QVERIFY(request.multipartOk);
    }

    void cookiesAreNeverKept()
    {
        devserver::ScriptedReply withCookie;
        withCookie.body = R"({"success":true})";
        withCookie.extraHeaders = {{"Set-Cookie", "session=abc123; Path=/"}, {"Set-Cookie", "other=1"}};
        // Applies to the next request for /login only. The later one gets the plain answer set in
        // init, so no new cookie is handed out in between.
        m_fake->scriptOnce("/login", withCookie);
        sendAndCapture(*m_fake, QStringLiteral("/login"), {{QStringLiteral("email"), QStringLiteral("a@b.c")}});
        // The first cookie is set for Path=/, so a client that kept cookies would send it to this
        // other path too. The third request goes back to /login itself, where both would be due.
        const auto second = sendAndCapture(*m_fake, QStringLiteral("/index-new"),
                                           {{QStringLiteral("student_id"), QStringLiteral("101")}});
        const auto third = sendAndCapture(*m_fake, QStringLiteral("/login"),
                                          {{QStringLiteral("email"), QStringLiteral("a@b.c")}});
        for (const auto& request : {second, third}) {
            QVERIFY(!request.header("cookie"));
            QVERIFY(request.rawHead.find("session=") == std::string::npos);
        }
    }

    void everyRequestHasItsOwnConnectionClosedByTheClient()
    {
        for (int i = 0; i < 4; ++i)
            sendAndCapture(*m_fake, QStringLiteral("/index-new"), {{QStringLiteral("n"), QString::number(i)}});
        // Two at once as well.
        const auto a = StateRegistry::instance().api().post(m_fake->apiBase() + "/index-new", {});
        // Posted before the first has been waited for, so both are under way together and can't
        // share a connection one after the other.
        const auto b = StateRegistry::instance().api().post(m_fake->apiBase() + "/login", {});
        QVERIFY(waitForReply(a).received);
        QVERIFY(waitForReply(b).received);

        // The client's closing reaches the fake a little after the reply has been read, so the
        // connections are examined only once all of them have ended.
        QVERIFY(m_fake->waitForConnectionsClosed(std::chrono::milliseconds(5000)));
        const auto connections = m_fake->connections();
        // Four requests one after another and two at once make six connections.
        QCOMPARE(int(connections.size()), 6);
        std::set<int> ports;
        for (const auto& connection : connections) {
            QCOMPARE(connection.requests, 1);
            // The client closed it once the reply was read; the service
            // would have kept it open for more.
            QVERIFY(connection.closedByClient);
            QVERIFY(!connection.dropped);
            // Connections from one address to the same service are told apart by the client's
            // port. Six different ports confirm that none was used again.
            ports.insert(connection.clientPort);
        }
        QCOMPARE(int(ports.size()), 6);
        for (const auto& request : m_fake->requests())
            QCOMPARE(request.indexOnConnection, 1);
    }

    void urlIsTheBaseAddressFollowedByThePath()
    {
        // Declared inside the test, so it ends before cleanup destroys the fake it points to.
        BaseUrlScope base(*m_fake);
        QCOMPARE(Api::url(QStringLiteral("/getExam")), m_fake->apiBase() + QStringLiteral("/getExam"));
        // The scope sets both base addresses to the fake's, so paths that belong to the second one
        // reach it as well.
        QCOMPARE(Constant::baseUrl2, Constant::baseUrl);
        m_fake->reply("/update-student-address/", 200, R"({"success":true})");
        const auto request = sendAndCapture(*m_fake, QStringLiteral("/update-student-address/"), {});
        // The trailing "/" of the three profile paths is kept.
        QCOMPARE(request.target, std::string("/api/update-student-address/"));
        // path is the target without the "/api" that comes from the base address. It is the form
        // under which replies are scripted.
        QCOMPARE(request.path, std::string("/update-student-address/"));
    }

    // A large reply is parsed and prepared off the UI thread, whole; a
    // reply that is not UTF-8, however late its bad byte, is not read at all.
    void largeReplyPreparedUnlessNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("mark");
        // The number of rows that the prepare step should count: 30000 from the loop and the one
        // that carries the mark. 0 stands for a reply that was not prepared.
        QTest::addColumn<int>("prepared");
        QTest::addColumn<bool>("parsed");
        QTest::newRow("UTF-8") << QByteArray("x") << 30001 << true;
        QTest::newRow("a byte that is not UTF-8 near the end") << QByteArray("\xC3(") << 0 << false;
    }
    void largeReplyPreparedUnlessNotUtf8()
    {
        QFETCH(QByteArray, mark);
        QFETCH(int, prepared);
        QFETCH(bool, parsed);
        BaseUrlScope base(*m_fake);
        // Some megabytes, the mark in the last row. (Plain literals here:
        // moc misreads quotes in raw ones.)
        std::string body = "{\"success\":true,\"rows\":[";
        // Each row takes 119 to 123 bytes, depending on the digits of its id, which makes about
        // 3.7 million bytes in all. Every row ends in a comma, and the row added after the loop
        // closes the list.
        for (int row = 0; row < 30000; ++row)
            body += "{\"id\":" + std::to_string(row) + ",\"text\":\"" + std::string(100, 'a') + "\"},";
        body += "{\"text\":\"" + mark.toStdString() + "\"}]}";
        // Guards what the test rests on: if the limit were raised above this size, the reply would
        // no longer count as large and the thread check below would lose its ground.
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        m_fake->reply("/myprep_questions", 200, body);

        // Written by the thread that prepares the reply and read by the test's own, hence atomic.
        // It stays null if the step is not run.
        std::atomic<QThread*> preparedOn = nullptr;
        const Api::Prepare prepare = [&preparedOn](const Api::Reply& reply) -> std::shared_ptr<void> {
            preparedOn = QThread::currentThread();
            // The result travels as shared_ptr<void>, so the client need not know its type.
            // Whoever reads it has to cast back to the type made here, an int, as the comparison
            // below does.
            return std::make_shared<int>(int(reply.json.at("rows").size()));
        };
        const Api::Reply reply = waitForReply(StateRegistry::instance().api().post(
            m_fake->apiBase() + "/myprep_questions", {}, Api::Family::AnyReply, prepare));
        QVERIFY(reply.received);
        QCOMPARE(reply.parsed, parsed);
        QCOMPARE(reply.prepared ? *std::static_pointer_cast<int>(reply.prepared) : 0, prepared);
        QCOMPARE(reply.bodyBytes, qint64(body.size()));
        // Checked only for the reply that parsed. In the other row the step is not run and there
        // is no thread to compare.
        if (parsed)
            QVERIFY(preparedOn.load() != QThread::currentThread());
    }

private:
    std::unique_ptr<FakeService> m_fake;
};

QTEST_GUILESS_MAIN(ApiWireTest)
#include "tst_api_wire.moc"
