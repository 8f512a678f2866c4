// The debug lines of the request convention, and the redaction that keeps the
// token, passwords, one-time codes and identity numbers out of them.
#include <QtTest>

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "ApiTestSupport.h"
#include "FakeService.h"
#include "State/ChangeNotifier.h"

using namespace ApiTest;

namespace {

// Values that must never reach standard output or standard error.
const char* const kSecrets[] = {
    "S3cret-pass-777", "tok-XYZ-123-secret", "918273",     "123412341234",
    "EPIC998877",      "DL0420110012345",    "1999-04-01", "N3w-pass-888",
};

} // namespace

// Most tests here either call the redaction functions directly or swap in a sink with setLogSink()
// and compare the lines it gathers. The sink's lambda refers to a local list, so the previous sink
// goes back before the first check: a failing QCOMPARE or QVERIFY returns at once and would leave
// a sink pointing at a dead list. Where the order or the content of the real output matters,
// OutputCapture is used instead.
class ApiLogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The expected text keeps the order of the fields, and only values are replaced, so a reader
    // still sees which keys were sent. The type "dl" stays readable although dl_number beside it
    // is hidden.
    void requestFieldsAreRedactedKeyByKey()
    {
        const Api::Fields fields{{"student_id", "101"}, {"password", "pw"},     {"api_token", "t"},
                                 {"otp", "1234"},       {"aadhar_number", "1"}, {"epic_number", "2"},
                                 {"dl_number", "3"},    {"dob", "4"},           {"type", "dl"}};
        QCOMPARE(Api::describeFields(fields),
                 QStringLiteral("{student_id: 101, password: <redacted>, api_token: <redacted>, otp: <redacted>, "
                                "aadhar_number: <redacted>, epic_number: <redacted>, dl_number: <redacted>, "
                                "dob: <redacted>, type: dl}"));
        QCOMPARE(Api::describeFields({}), QStringLiteral("{}"));
        // Keys match whatever their case, and an ordinary id such as ref_id is not taken for a
        // secret.
        QVERIFY(Api::isSecretKey("API_TOKEN"));
        QVERIFY(!Api::isSecretKey("student_id"));
        QVERIFY(!Api::isSecretKey("ref_id"));
    }

    // Secrets by their kind: keys the app does not know are hidden when their
    // name says what they are.
    void secretsByKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("secret");
        // The rows cover the ways a telling word can sit in a key: after an underscore, in camel
        // case as in refreshToken, in capitals as in OTP_code, and split in two as in pass_code.
        // The last four rows guard the other side, since hiding too much would make the log
        // useless.
        QTest::newRow("remember_token") << "remember_token" << true;
        QTest::newRow("refreshToken") << "refreshToken" << true;
        QTest::newRow("reset_otp") << "reset_otp" << true;
        QTest::newRow("OTP_code") << "OTP_code" << true;
        QTest::newRow("temp_password") << "temp_password" << true;
        QTest::newRow("client_secret") << "client_secret" << true;
        QTest::newRow("pass_code") << "meeting_pass_code" << true;
        QTest::newRow("aadhar_number") << "aadhar_number" << true;
        QTest::newRow("email") << "email" << false;
        QTest::newRow("first_name") << "first_name" << false;
        QTest::newRow("exam_category_id") << "exam_category_id" << false;
        QTest::newRow("mobile") << "mobile" << false;
    }
    void secretsByKind()
    {
        QFETCH(QString, key);
        QFETCH(bool, secret);
        QCOMPARE(Api::isSecretKey(key), secret);
        const auto reply = nlohmann::ordered_json{{key.toStdString(), "v-123"}};
        // find() gives npos when the value is gone, so the comparison works both ways: a secret
        // key must lose "v-123" and an ordinary key must still show it. This also ties redacted()
        // to the same decision as isSecretKey().
        QCOMPARE(Api::redacted(reply).dump().find("v-123") == std::string::npos, secret);
    }

    // One reply holds the cases a walk through the tree has to tell apart. The number 918273 turns
    // into the string "<redacted>", a null password stays null, and secrets are found inside
    // arrays and nested objects. A string that itself holds JSON is redacted inside and written
    // back as a string, while "{not json" cannot be parsed and passes through as it is.
    void repliesAreRedactedAtAnyDepth()
    {
        // (Plain string literals: moc misreads a raw string that holds \".)
        const auto reply = nlohmann::ordered_json::parse(
            "{\"success\": true, \"api_token\": \"tok\", \"otp\": 918273,"
            " \"user_data\": [{\"id\": 101, \"password\": \"pw\", \"email\": \"a@b.c\"}],"
            " \"data\": {\"dob\": \"1999-04-01\", \"nested\": {\"dl_number\": \"DL1\"}, \"password\": null},"
            " \"user_data_text\": \"{\\\"id\\\":1,\\\"api_token\\\":\\\"tok\\\"}\","
            " \"note\": \"{not json\"}");
        const auto clean = Api::redacted(reply);
        // dump() without an argument writes no spaces, so the expected text is compact although
        // the input was spaced.
        QCOMPARE(
            clean.dump(),
            std::string(
                "{\"success\":true,\"api_token\":\"<redacted>\",\"otp\":\"<redacted>\","
                "\"user_data\":[{\"id\":101,\"password\":\"<redacted>\",\"email\":\"a@b.c\"}],"
                "\"data\":{\"dob\":\"<redacted>\",\"nested\":{\"dl_number\":\"<redacted>\"},\"password\":null},"
                "\"user_data_text\":\"{\\\"id\\\":1,\\\"api_token\\\":\\\"<redacted>\\\"}\","
                "\"note\":\"{not json\"}"));
        // Key order is kept, and nothing else changes.
        QCOMPARE(Api::redacted(nlohmann::ordered_json::parse(R"({"b":1,"a":[2,3]})")).dump(),
                 std::string(R"({"b":1,"a":[2,3]})"));
    }

    // Only the value after api_token= is replaced; student_id stays, and a URL without a query
    // comes back unchanged.
    void urlQueryIsRedacted()
    {
        QCOMPARE(Api::redactedUrl("http://h/api/x?student_id=1&api_token=abc"),
                 QStringLiteral("http://h/api/x?student_id=1&api_token=<redacted>"));
        QCOMPARE(Api::redactedUrl("http://h/api/x"), QStringLiteral("http://h/api/x"));
    }

    void linesHaveTheirLabels()
    {
        // The label is put directly before the value with nothing added, which is why
        // "getExamDataUrl:" runs straight into its URL while "MyReply: " brings its own space. The
        // sink receives a line without its line break.
        QList<QByteArray> lines;
        const auto previous = Api::setLogSink([&](const QByteArray& line) { lines << line; });
        Api::logRequestBody({{"student_id", "101"}, {"api_token", "t"}});
        Api::logUrl("getExamDataUrl:", "http://h/api/getExam");
        Api::logReply("MyReply: ", nlohmann::ordered_json{{"otp", 1}});
        Api::setLogSink(previous);
        QCOMPARE(lines,
                 (QList<QByteArray>{"requestBody: {student_id: 101, api_token: <redacted>}",
                                    "getExamDataUrl:http://h/api/getExam", "MyReply: {\"otp\":\"<redacted>\"}"}));
    }

    // A line of a large reply is written off the UI thread, and the lines
    // logged after it still come out after it.
    void largeLineKeepsItsPlace()
    {
        // This goes through the real descriptors because the order in which lines reach the output
        // is what is tested. finish() calls Api::flushLog() first, so the large line has been
        // written by the time the file is read.
        OutputCapture capture;
        const QByteArray big(300 * 1024, 'x');
        Api::debugLine(QStringLiteral("before: "), QStringLiteral("small"));
        Api::debugLineUtf8(QStringLiteral("big: "), big);
        Api::debugLine(QStringLiteral("after: "), QStringLiteral("small"));
        const QByteArray output = capture.finish();
        // The three lines are matched as one run of bytes, so another line between them or a
        // changed order fails. The size in the note is that of the whole value, 300 * 1024 =
        // 307200, and \xE2\x80\xA6 is the ellipsis in UTF-8.
        QVERIFY(output.contains("before: small\nbig: " + big.left(Api::kLoggedBytes) +
                                "\xE2\x80\xA6 (307200 bytes in all)\nafter: small\n"));
    }

    // A value up to the bound is logged whole; a longer one keeps its head,
    // never half a character, and notes the size of the whole.
    void longValuesAreCut_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("logged");
        const qsizetype bound = Api::kLoggedBytes;
        const QByteArray fits(bound, 'a');
        QTest::newRow("small") << QByteArray("{\"id\":1}") << QByteArray("{\"id\":1}");
        QTest::newRow("at the bound") << fits << fits;
        // The note counts the whole value and not the part left out: one byte over the bound reads
        // bound + 1.
        QTest::newRow("one byte over") << fits + 'b'
                                       << fits + "\xE2\x80\xA6 (" + QByteArray::number(bound + 1) +
                                              " bytes in all)";
        // "\xC3\xA9" (é) straddles the bound: the head stops before it.
        const QByteArray straddling = QByteArray(bound - 1, 'a') + "\xC3\xA9" + QByteArray(10, 'c');
        // The two bytes of é stand at offsets bound - 1 and bound, so a plain cut after bound
        // bytes would keep only the first and leave broken UTF-8. The head therefore ends one byte
        // early, at bound - 1. The whole is (bound - 1) + 2 + 10 = bound + 11 bytes.
        QTest::newRow("character at the cut")
            << straddling
            << QByteArray(bound - 1, 'a') + "\xE2\x80\xA6 (" + QByteArray::number(bound + 11) + " bytes in all)";
    }
    void longValuesAreCut()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, logged);
        QList<QByteArray> lines;
        const auto previous = Api::setLogSink([&](const QByteArray& line) { lines << line; });
        // The same value goes in once as UTF-8 bytes and once as a QString, and both must give the
        // same line. The bound and the size are thus counted in UTF-8 bytes for the QString too,
        // where é is a single character but two bytes.
        Api::debugLineUtf8(QStringLiteral("requestBodyData: "), value);
        Api::debugLine(QStringLiteral("requestBodyData: "), QString::fromUtf8(value));
        Api::setLogSink(previous);
        QCOMPARE(lines, (QList<QByteArray>{"requestBodyData: " + logged, "requestBodyData: " + logged}));
    }

    // A reply large enough to be read off the UI thread is logged under its
    // label as a small one is, secrets redacted: the head the log keeps and
    // the size of the reply as received.
    void largeReplyLogsAsASmallOne()
    {
        FakeService fake(false);
        BaseUrlScope base(fake);
        nlohmann::ordered_json reply{{"success", true}, {"api_token", "tok-XYZ-123-secret"}};
        reply["rows"] = nlohmann::ordered_json::array();
        // Rows of a little over 200 bytes are added until the body is at least 1024 bytes past
        // kParseAsideBytes, so the test still takes the path for large replies if that constant
        // changes.
        while (reply.dump().size() < std::size_t(Api::ApiClient::kParseAsideBytes) + 1024)
            reply["rows"].push_back({{"id", reply["rows"].size()}, {"text", std::string(200, 'x')}});
        fake.reply("/myprep_questions", 200, reply.dump());

        QList<QByteArray> lines;
        const auto previous = Api::setLogSink([&](const QByteArray& line) { lines << line; });
        ChangeNotifier owner;
        const bool done = waitFor(
            Api::send(&owner, {.path = "/myprep_questions", .fields = {}, .replyLabel = QStringLiteral("Big: ")}));
        Api::setLogSink(previous);
        QVERIFY(done);
        // The head is cut from the redacted text, but the size in the note is that of the body as
        // sent. The two differ: the 18 characters of the token become the 10 of "<redacted>", so
        // the redacted text is 8 bytes shorter than the number shown.
        const QByteArray whole = Api::replyLogText(reply).toUtf8();
        const QByteArray expected = "Big: " + whole.left(Api::kLoggedBytes) + "\xE2\x80\xA6 (" +
                                    QByteArray::number(qsizetype(reply.dump().size())) + " bytes in all)";
        QVERIFY(lines.contains(expected));
        // Checks the expectation itself: the token has to lie within the head, or the comparison
        // above would say nothing about redaction.
        QVERIFY(expected.contains("\"api_token\":\"<redacted>\""));
    }

    // The log's text of a parsed reply is the redacted reply written out as
    // compact JSON, and its head is that text's first bytes: spaces between
    // values, escapes, numbers written another way, secrets (short and long)
    // redacted, a head that ends inside a row or the whole reply.
    void headIsTheWholeTextsHead_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qsizetype>("limit");
        using json = nlohmann::ordered_json;
        json rows = json::array();
        // Each title carries quotes, a tab and a two-byte é, so escapes and multi-byte characters
        // recur all through the text, and each row has a secret to replace.
        for (int id = 1; id <= 3000; ++id)
            rows.push_back({{"id", id},
                            {"title", "Lecture \"" + std::to_string(id) + "\"\tpart \u00e9"},
                            {"topic", {{"id", id % 7}, {"topic_name", "Ratios"}}},
                            {"password", "pass-" + std::to_string(id)}});
        const json reply{{"success", true}, {"data", rows}, {"access", 1}};
        const QByteArray compact = QByteArray::fromStdString(reply.dump());
        // The same tree with line breaks and indentation: the log text has to come out compact, so
        // it cannot simply be copied from the body.
        const QByteArray spaced = QByteArray::fromStdString(reply.dump(2));
        QTest::newRow("compact") << compact << Api::kLoggedBytes;
        QTest::newRow("spaced") << spaced << Api::kLoggedBytes;
        // Numbers are written from their parsed value, not as received: 1.50 comes out as 1.5 and
        // 2e3 as 2000.0. The two long integers are the largest unsigned and the smallest signed
        // 64-bit values, which would lose digits if they passed through a double.
        QTest::newRow("whole reply within the head")
            << QByteArray(R"({"data": [1.50, 2e3, -0.0, 18446744073709551615, -9223372036854775808], "ok": null})")
            << Api::kLoggedBytes;
        // Small limits end the head in the middle of a token. With a limit of 9 the expected head
        // is 10 bytes, exactly {"success" with its closing quote.
        for (const qsizetype limit : {qsizetype(1), qsizetype(9), qsizetype(100), qsizetype(4097)})
            QTest::newRow(qPrintable(QStringLiteral("cut after %1 bytes").arg(limit))) << compact << limit;
        json secrets = json::array();
        // More than 320000 bytes of body shrink to under 2000 once each token of 8000 characters
        // is replaced. A head measured on the body instead of on the redacted text would stop
        // inside the first rows.
        for (int id = 1; id <= 40; ++id)
            secrets.push_back({{"id", id}, {"api_token", std::string(8000, 's')}, {"title", "T"}});
        QTest::newRow("long secrets written short")
            << QByteArray::fromStdString(json{{"data", secrets}}.dump()) << Api::kLoggedBytes;
    }
    void headIsTheWholeTextsHead()
    {
        QFETCH(QByteArray, body);
        QFETCH(qsizetype, limit);
        const auto tree = nlohmann::ordered_json::parse(body.cbegin(), body.cend());
        // The yardstick is the slow, plain way: parse the whole body, redact the tree, write it
        // out. The faster functions must match it byte for byte.
        const QByteArray whole = QByteArray::fromStdString(Api::redacted(tree).dump());
        Api::JsonView reply;
        QVERIFY(Api::parseBody(body, reply));
        QCOMPARE(Api::replyLogBytes(reply), whole);
        // The head may run one byte past the limit, so its length tells a text that ends at the
        // limit from one that goes on. A shorter text comes back whole, as left() does not pad.
        QCOMPARE(Api::replyLogHead(reply, limit), whole.left(limit + 1));
    }

    // A large reply logs the same line as a small one would, and its reader
    // sees each string whole. A reply that is not JSON (a control character
    // in a long text) is not read at all, and is logged as not JSON.
    void largeReplyOfLongTextsLogsAsTheWhole_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << true;
        QTest::newRow("a control character") << false;
    }
    void largeReplyOfLongTextsLogsAsTheWhole()
    {
        QFETCH(bool, valid);
        FakeService fake(false);
        BaseUrlScope base(fake);
        // Two titles of 1 MiB each make a body of more than 2 MiB in which single strings, rather
        // than many rows, carry the size.
        const std::string title(1024 * 1024, 'n');
        nlohmann::ordered_json reply{{"success", true},
                                     {"api_token", "tok-XYZ-123-secret"},
                                     {"data", {{{"name", title}}, {{"name", title}}}}};
        std::string body = reply.dump();
        // The last 'n' of the body is the final character of the second title, so the bad byte
        // lies more than 2 MiB in. JSON allows no raw control character in a string, and nothing
        // before that point shows that the body is invalid.
        if (!valid)
            body[body.rfind('n')] = '\x01';
        fake.reply("/study-materials", 200, body);

        QList<QByteArray> lines;
        const auto previous = Api::setLogSink([&](const QByteArray& line) { lines << line; });
        ChangeNotifier owner;
        // Stays empty unless the handler runs, which is how the invalid case shows that onReply
        // was not called. Only the length is stored, so no view into the reply is used after the
        // handler returns.
        std::optional<std::size_t> kept;
        const bool done = waitFor(
            Api::send(&owner, {.path = "/study-materials",
                               .fields = {},
                               .onReply =
                                   [&](const Api::Reply& r) {
                                       kept = r.json.at("data").at(1).at("name").get<std::string_view>().size();
                                   },
                               .replyLabel = QStringLiteral("Notes: ")}));
        Api::setLogSink(previous);
        QVERIFY(done);
        if (valid) {
            const QByteArray expected = "Notes: " + Api::replyLogText(reply).toUtf8().left(Api::kLoggedBytes) +
                                        "\xE2\x80\xA6 (" + QByteArray::number(qsizetype(body.size())) +
                                        " bytes in all)";
            QVERIFY(lines.contains(expected));
            QCOMPARE(kept, title.size());
        } else {
            QVERIFY(!kept);
            // Status 200 does not make the body JSON; the line gives only status and size and
            // shows none of the text.
            QVERIFY(lines.contains("replyNotJson: status 200, " + QByteArray::number(qsizetype(body.size())) +
                                   " bytes"));
        }
    }

    // Runs whole requests with the real log output and searches everything printed for the values
    // in kSecrets. The four paths end in different ways: a good reply, a status 500, a body that
    // is not JSON, and no reply at all.
    void noSecretReachesStandardOutput()
    {
        FakeService fake(false);
        BaseUrlScope base(fake);
        // The stalled request ends through this time-out, and its 300 ms appear in the
        // requestError line checked below.
        TimeoutScope timeout(std::chrono::milliseconds(300));
        // Echoes the secrets at the top level, in an array, in a nested object and in JSON held as
        // a string.
        const std::string echo =
            "{\"success\":true,\"api_token\":\"tok-XYZ-123-secret\",\"otp\":918273,"
            "\"user_data\":[{\"id\":101,\"password\":\"S3cret-pass-777\",\"dob\":\"1999-04-01\"}],"
            "\"user_data_text\":\"{\\\"api_token\\\":\\\"tok-XYZ-123-secret\\\"}\","
            "\"data\":{\"aadhar_number\":\"123412341234\",\"epic_number\":\"EPIC998877\","
            "\"dl_number\":\"DL0420110012345\"}}";
        fake.reply("/login", 200, echo);
        fake.reply("/verify-identity", 500, echo);
        // Here the secrets stand in plain text with no key to recognise them by, so the body
        // itself must stay out of the log.
        fake.reply("/forget-password", 200, "<html>tok-XYZ-123-secret S3cret-pass-777 918273</html>");
        fake.stall("/verify-aadhar-otp");

        const Api::Fields login{
            {"email", "asha@vantrel.example"}, {"password", "S3cret-pass-777"}, {"device_id", "dev-1"}};
        const Api::Fields identity{
            {"student_id", "101"},         {"api_token", "tok-XYZ-123-secret"}, {"aadhar_number", "123412341234"},
            {"epic_number", "EPIC998877"}, {"dl_number", "DL0420110012345"},    {"dob", "1999-04-01"}};
        const Api::Fields otp{
            {"ref_id", "77"}, {"otp", "918273"}, {"student_id", "101"}, {"api_token", "tok-XYZ-123-secret"}};
        // The new password is in no reply of the fake service, so only the logging of the request
        // could print it.
        const Api::Fields reset{{"email", "asha@vantrel.example"}, {"password", "N3w-pass-888"}};

        OutputCapture capture;
        ChangeNotifier owner;
        bool busy = false;
        auto logIt = [](const Api::Reply& reply) { Api::logReply(QStringLiteral("MyLoginData: "), reply.json); };
        QList<QFuture<void>> running;
        running << Api::send(
            &owner, {.path = "/login", .fields = login, .onReply = logIt, .finally = Api::busy(&owner, busy)});
        running << Api::send(&owner, {"/verify-identity", identity, logIt, logIt, {}});
        running << Api::send(&owner, {.path = "/forget-password", .fields = reset, .onReply = logIt});
        running << Api::send(&owner, {.path = "/verify-aadhar-otp", .fields = otp, .onReply = logIt});
        running << Api::send(&owner, {.path = "/login", .fields = login, .onReply = logIt});
        bool allDone = true;
        // waitFor() stands before allDone so that the remaining futures are still waited for after
        // one has timed out; the other order would skip them.
        for (const auto& future : running)
            allDone = waitFor(future) && allDone;
        // The streams are restored before the first check, otherwise the message of a failing
        // check would go into the capture file instead of the test's output.
        const QByteArray output = capture.finish();

        QVERIFY(allDone);
        // These checks show that the lines were really printed. Without them a log that wrote
        // nothing would pass the search for secrets.
        QVERIFY2(
            output.contains("requestBody: {email: asha@vantrel.example, password: <redacted>, device_id: dev-1}"),
            output.constData());
        QVERIFY(output.contains("url: " + fake.apiBase().toUtf8() + "/login"));
        QVERIFY(output.contains("MyLoginData: {\"success\":true,\"api_token\":\"<redacted>\""));
        QVERIFY(output.contains("replyNotJson: status 200"));
        QVERIFY(output.contains("requestError: No reply within 300 ms"));
        for (const char* secret : kSecrets)
            QVERIFY2(!output.contains(secret), secret);
        // The service did get the real values.
        QCOMPARE(fake.lastRequestTo("/login").field("password").value_or(""), std::string("S3cret-pass-777"));
    }
};

// The guiless main creates a QCoreApplication, which is enough for the event loop that waitFor()
// turns. The include below brings in the moc output, needed because the Q_OBJECT class is defined
// in a source file.
QTEST_GUILESS_MAIN(ApiLogTest)
#include "tst_api_log.moc"
