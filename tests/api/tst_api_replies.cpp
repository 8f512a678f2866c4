// The reply path: the two families, every way a reply can fail,
// the busy flag on every path, no retries, and the time-out that ends a
// request the service never answers.
#include <QtTest>

#include "Api/ApiClient.h"
#include "Api/HttpExchange.h"
#include "Api/RequestLog.h"
#include "Api/Requests.h"
#include "Api/WhenDone.h"
#include "ApiTestSupport.h"
#include "Constant.h"
#include "FakeService.h"
#include "StartedRequests.h"
#include "State/ChangeNotifier.h"
#include "State/StateRegistry.h"
#include "TickSource.h"

using namespace ApiTest;

namespace {

// A stand-in operation as every state object writes one: busy flag, request,
// an effect on an accepted reply that reads the reply strictly.
class Operation final : public ChangeNotifier
{
public:
    // Api::busy is handed this flag together with the operation. It turns true inside the call to
    // run and false again when the request ends, whatever the outcome, and each turn is expected
    // to be notified once.
    bool loading = false;
    int effects = 0;
    // Stays empty until a reply has been read to the end, so "no effect" can be told from an
    // effect that read success as false.
    std::optional<bool> lastSuccess;
    int notifications = 0;
    // One entry per notification, holding the value of loading at that moment. A run that has
    // ended leaves true and then false.
    QList<bool> busyWhenNotified;

    Operation()
    {
        // Sender and receiver are the same object, so a signal emitted on its own thread runs this
        // lambda at once. That is why loading is recorded as it stood when the change was
        // announced, and not as it stood later.
        connect(this, &ChangeNotifier::changed, this, [this] {
            ++notifications;
            busyWhenNotified << loading;
        });
    }

    // Passes itself as the owner, so the callbacks that capture this depend on the operation still
    // being alive. The future it returns finishes on failures too, which lets the tests wait on it
    // in every row.
    QFuture<void> run(const QString& path)
    {
        // These are designated initializers, which C++ accepts only in the order in which the
        // fields are declared. A callback added here has to be put in its place: onReply, then
        // onRefused, then finally.
        return Api::send(this, {.path = path,
                                .fields = {{QStringLiteral("student_id"), QStringLiteral("101")}},
                                .onReply =
                                    [this](const Api::Reply& reply) {
                                        // Throws on a reply of the wrong shape, as records do.
                                        const bool success = reply.json.at("success").get<bool>();
                                        // Reached only when the strict read above did not throw. A
                                        // reply such as [1,2,3] has no "success" member, so both
                                        // lastSuccess and effects keep their old values while the
                                        // request still goes on to its finally step.
                                        lastSuccess = success;
                                        ++effects;
                                    },
                                .finally = Api::busy(this, loading)});
    }
};

} // namespace

// What a row of the table expects of Operation: Effect means its onReply ran to the end once,
// NoEffect that it did not run or threw on the way.
enum class Outcome { Effect, NoEffect };

// Lets the enum be a column of the test table and be read back with QFETCH. The macro has to stand
// outside every namespace, which is why it and Outcome are not in the anonymous one above.
Q_DECLARE_METATYPE(Outcome)

class ApiRepliesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Time-outs and the fake's delays run on a manual clock the tests advance.
    void init()
    {
        // The clock is installed before the fake service and the time-out are set up, as both are
        // meant to run on it. In manual mode time moves only when a test calls advance.
        m_ticks = std::make_unique<TickSource>(TickSource::Mode::Manual);
        TickSource::install(m_ticks.get());
        m_fake = std::make_unique<FakeService>(false);
        m_fake->timeDelaysOnTickSource();
        // Points the app's base addresses at the fake, so a bare path such as "/login" given to
        // Api::send ends up there.
        m_base = std::make_unique<BaseUrlScope>(*m_fake);
        // Shortens the client's time-out to 400 ms of the manual clock. The steps of 399 and 1 in
        // replyTable depend on this number and have to change with it.
        m_timeout = std::make_unique<TimeoutScope>(std::chrono::milliseconds(400));
    }
    void cleanup()
    {
        // Taken down in the reverse order of init, so nothing outlives what it was set up on. A
        // member that a test has already reset is empty by now, and resetting it again does
        // nothing.
        m_timeout.reset();
        m_base.reset();
        m_fake.reset();
        // install was given a plain pointer, so the clock is taken out before the next line
        // destroys it. The other way round, the installed pointer would for a moment lead to a
        // freed object.
        TickSource::install(nullptr);
        m_ticks.reset();
    }

    void replyTable_data()
    {
        QTest::addColumn<QString>("path");
        // Chooses what the fake does in replyTable. The status and body columns count for "reply",
        // "truncate" and "delay"; the rows for "drop", "stall" and "refused" fill them with 0 and
        // an empty array.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("outcome");
        // Compared only in rows whose outcome is Effect. The others leave it at the default of
        // false, which then says nothing about the reply.
        QTest::addColumn<bool>("success");

        const QByteArray yes = R"({"success":true,"message":"ok"})";
        const QByteArray no = R"({"success":false,"message":"refused"})";
        const QByteArray html = "<!DOCTYPE html><html><body>Bad gateway</body></html>";
        // The byte C3 opens a two-byte character and must be followed by a byte from 80 to BF.
        // Here 28 follows, an ordinary "(", so the text is broken UTF-8 inside otherwise
        // well-formed JSON.
        const QByteArray badUtf8 = "{\"success\":true,\"name\":\"\xC3\x28\"}";
        const QByteArray array = "[1,2,3]";
        // Well-formed JSON that parses, but without the "success" member. The failure comes later
        // than in the HTML rows: it is the read in Operation that throws.
        const QByteArray noKey = R"({"status":"success"})";

        struct Family
        {
            const char* name;
            QString path;
            bool statusFirst;
        };
        // One path stands for each family. Every case below is added once per entry, so the two
        // families are held against the same replies.
        const Family families[] = {{"status-first", QStringLiteral("/block-student"), true},
                                   {"any-reply", QStringLiteral("/notifications"), false}};
        for (const Family& f : families) {
            // Adds one row under a name such as "status-first 200 html". The values must be
            // streamed in the order of the addColumn calls above, because QTest checks the type of
            // each value against the column at that place.
            auto row = [&](const char* what, const char* kind, int status, const QByteArray& body, Outcome outcome,
                           bool success = false) {
                QTest::addRow("%s %s", f.name, what)
                    << f.path << QString::fromLatin1(kind) << status << body << outcome << success;
            };
            // The expectation for an error status with a readable body, the one point where the
            // families part. A 500 with success true does nothing for /block-student but has its
            // effect for /notifications.
            const Outcome onlyAnyReply = f.statusFirst ? Outcome::NoEffect : Outcome::Effect;
            row("200 success true", "reply", 200, yes, Outcome::Effect, true);
            row("200 success false", "reply", 200, no, Outcome::Effect, false);
            row("500 success true", "reply", 500, yes, onlyAnyReply, true);
            row("500 success false", "reply", 500, no, onlyAnyReply, false);
            row("404 success true", "reply", 404, yes, onlyAnyReply, true);
            row("200 html", "reply", 200, html, Outcome::NoEffect);
            row("500 html", "reply", 500, html, Outcome::NoEffect);
            row("200 empty body", "reply", 200, QByteArray(), Outcome::NoEffect);
            row("200 invalid utf-8", "reply", 200, badUtf8, Outcome::NoEffect);
            row("200 array (wrong shape)", "reply", 200, array, Outcome::NoEffect);
            row("200 missing key (wrong shape)", "reply", 200, noKey, Outcome::NoEffect);
            row("dropped connection", "drop", 0, QByteArray(), Outcome::NoEffect);
            row("reply cut short", "truncate", 200, yes, Outcome::NoEffect);
            row("stall beyond the time-out", "stall", 0, QByteArray(), Outcome::NoEffect);
            // No real minute passes. The 61000 ms run on the manual clock, which the test moves by
            // 400 ms in all, so the client gives up long before the reply falls due.
            row("61-second delay", "delay", 200, yes, Outcome::NoEffect);
            row("connection refused", "refused", 0, QByteArray(), Outcome::NoEffect);
        }
    }

    void replyTable()
    {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(Outcome, outcome);
        QFETCH(bool, success);

        const std::string p = path.toStdString();
        if (kind == QLatin1String("reply"))
            m_fake->reply(p, status, body.toStdString());
        else if (kind == QLatin1String("drop"))
            m_fake->drop(p);
        else if (kind == QLatin1String("truncate"))
            m_fake->truncate(p, status, body.toStdString(), 60);
        else if (kind == QLatin1String("stall"))
            m_fake->stall(p);
        else if (kind == QLatin1String("delay"))
            m_fake->reply(p, status, body.toStdString(), 61000);
        else if (kind == QLatin1String("refused")) {
            // A port where nothing listens any more.
            const QString base = Constant::baseUrl;
            // From here on m_fake is null. The checks at the end that ask the fake what it saw are
            // skipped for this row, and the reset in cleanup finds nothing to do.
            m_fake.reset();
            // Written back after the fake has gone, so that the request goes to the port just
            // closed, whatever the base address was in between.
            Constant::baseUrl = base;
        }

        Operation operation;
        // Made before the run so that its count takes in the request about to be started. Made
        // afterwards, it would miss the first one and could not show that there was no second.
        StartedRequests started;
        const QFuture<void> done = operation.run(path);
        // First: busy is set and notified before anything is sent.
        QVERIFY(operation.loading);
        // The event loop has not turned since run was called, so this and the line before show
        // that the flag was set and announced within the call itself. A page can therefore show
        // its busy state at once.
        QCOMPARE(operation.notifications, 1);
        const bool timesOut = kind == QLatin1String("stall") || kind == QLatin1String("delay");
        if (timesOut) {
            // Ended by the (shortened) time-out, not by the service: still
            // waiting a millisecond before it, over when it falls due.
            QTRY_COMPARE(int(m_fake->requestsTo(p).size()), 1);
            // Stepped only after the fake has seen the request, so the time-out meets a request
            // that is truly in flight. 399 and 1 add up to the 400 ms set in init.
            m_ticks->advance(std::chrono::milliseconds(399));
            // Gives a time-out that fell due too early the chance to be delivered. Without this
            // turn of the event loop the next two checks could pass merely because nothing had
            // been handled yet.
            QCoreApplication::processEvents();
            QVERIFY(!done.isFinished());
            QVERIFY(operation.loading);
            m_ticks->advance(std::chrono::milliseconds(1));
        }
        QVERIFY(waitFor(done, 10000));

        // Last, on every path: busy cleared and notified.
        QVERIFY(!operation.loading);
        QCOMPARE(operation.notifications, 2);
        // The order matters as well as the count. A flag cleared after the notification instead of
        // before it would leave true twice, although loading itself ended up false.
        QCOMPARE(operation.busyWhenNotified, (QList<bool>{true, false}));
        QCOMPARE(operation.effects, outcome == Outcome::Effect ? 1 : 0);
        // An empty lastSuccess is replaced by the opposite of what is expected, so it can't pass
        // by chance. With success expected true, a value that was never set compares as false and
        // the row fails.
        if (outcome == Outcome::Effect)
            QCOMPARE(operation.lastSuccess.value_or(!success), success);

        if (timesOut) {
            // The client closed the connection when it gave up.
            QVERIFY(m_fake->waitForConnectionsClosed(std::chrono::milliseconds(3000)));
            // Taking the front is enough, as the checks below allow one connection only. The wait
            // before it is needed because the fake learns of the closing a little after the
            // client's future has finished.
            QVERIFY(m_fake->connections().front().closedByClient);
        }
        if (m_fake) {
            // Nothing retries: one request started, and it reached the service.
            QCOMPARE(started.count(), 1);
            // The count of started requests is taken on the client's side and this one on the
            // service's side, so a repeat would show up whether or not it got through.
            QCOMPARE(int(m_fake->requestsTo(p).size()), 1);
            QCOMPARE(int(m_fake->connections().size()), 1);
        }
    }

    // Every path of the service, by the way it acts: a status-first path
    // takes no reply but a 200 (a 500 that says success changes nothing),
    // any other path acts on whatever reply comes. The family follows the
    // path under either base address and in a full address elsewhere.
    void eachPathActsInItsReplyFamily_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("statusFirst");
        // Spelling counts to the last character. "/update-student-address/" has its closing slash
        // and "/save_question" its underscore, while the same names without them are among the
        // near misses further down.
        for (const char* path :
             {"/login", "/register", "/forget-password", "/reset-password", "/get-states", "/get-cities",
              "/app-update", "/block-student", "/check-aadhar", "/verify-identity", "/verify-aadhar-otp",
              "/save-details", "/update-student-address/", "/update-educational-background/", "/save-exam-goals/",
              "/delete-account", "/record-activity", "/save_question"})
            QTest::newRow(path) << QString::fromLatin1(path) << true;
        // Here the expected flag is false: the 500 that the test sends is taken as a reply like
        // any other, and the operation has its effect.
        for (const char* path : {"/index-new",
                                 "/notifications",
                                 "/todays_rc",
                                 "/getExam",
                                 "/section-tests",
                                 "/mock-section",
                                 "/access_test",
                                 "/start-test-new",
                                 "/save-answer-new",
                                 "/save-exam-timer-new",
                                 "/pause-test",
                                 "/end-test-new",
                                 "/exam_question_answer_new",
                                 "/exam-analysis-new",
                                 "/exam_section_analysis_new",
                                 "/abc_analysis_new",
                                 "/analysis_new",
                                 "/get-courses",
                                 "/get-cart",
                                 "/my-orders",
                                 "/speed-math",
                                 "/save-speedmath-score",
                                 "/speedmath-score",
                                 "/vocabulary-questions",
                                 "/save-vocabulary-score",
                                 "/vocabulary-score",
                                 "/upcoming_lectures",
                                 "/past_lectures",
                                 "/demo_lectures",
                                 "/join_lecture",
                                 "/access-lecture",
                                 "/videoAccess",
                                 "/progress_report",
                                 "/exam_sections",
                                 "/section_topics",
                                 "/topic_data",
                                 "/counsellings",
                                 "/resources",
                                 "/study-materials",
                                 "/my_prep",
                                 "/myprep_questions",
                                 "/section_areas"})
            QTest::newRow(path) << QString::fromLatin1(path) << false;
        // Near misses of status-first paths are not status-first (nor sent).
        for (const char* path : {"/update-student-address", "/login2", "/save-question"})
            QTest::addRow("near miss %s", path) << QString::fromLatin1(path) << false;
    }
    void eachPathActsInItsReplyFamily()
    {
        // A 500 with success true is the one answer used because it tells the families apart: a
        // status-first path must ignore it, any other path that is sent must act on it.
        QFETCH(QString, path);
        QFETCH(bool, statusFirst);
        m_fake->reply(path.toStdString(), 500, R"({"success":true})");
        Operation operation;
        QVERIFY(waitFor(operation.run(path)));
        // A near miss is no request of the app at all: it is not sent.
        const bool sent = Api::findRequest(path) != nullptr;
        // Traced through: "/login" is sent but status-first, giving 0; "/notifications" is sent
        // and takes any reply, giving 1; "/login2" is not sent and gives 0. In that last case the
        // future still finishes and busy is cleared.
        QCOMPARE(operation.effects, sent && !statusFirst ? 1 : 0);
        QCOMPARE(int(m_fake->requestsTo(path.toStdString()).size()), sent ? 1 : 0);
        QCOMPARE(operation.loading, false);

        const Api::Family family = statusFirst ? Api::Family::StatusFirst : Api::Family::AnyReply;
        // The family can be asked for any path, known or not. "/login2" is given AnyReply although
        // no request goes out for it, so familyOf alone does not tell whether a path will be sent.
        QCOMPARE(Api::familyOf(path), family);
        QCOMPARE(Api::familyOf(Api::url(path)), family);
        QCOMPARE(Api::familyOf(QStringLiteral("https://elsewhere.example/api") + path), family);
    }

    void theFamilyFollowsThePath()
    {
        // A status-first path acts on status 200 only, whatever the operation.
        m_fake->reply("/login", 500, R"({"success":true})");
        Operation operation;
        // This onReply counts without reading the reply. The count of 0 can then only mean that it
        // was not called, not that it threw halfway as the one in Operation may.
        const auto done = Api::send(&operation, {.path = "/login",
                                                 .onReply = [&](const Api::Reply&) { ++operation.effects; },
                                                 .finally = Api::busy(&operation, operation.loading)});
        QVERIFY(waitFor(done));
        QCOMPARE(operation.effects, 0);
        QVERIFY(!operation.loading);
    }

    // The owner of a request goes while it is in flight: the request ends
    // (its future finishes) without calling anything of the owner's, and a
    // continuation tied to a page that went runs not.
    void requestWhoseOwnerIsGoneEndsUntouched()
    {
        // The fake keeps the answer back behind a gate named "login" until openGate is called.
        // This makes sure the owner is deleted while the request is still waiting.
        m_fake->hold("/login", "login", 200, R"({"success":true})");
        QStringList seen;
        auto* owner = new QObject;
        // All four callbacks write to seen by reference, so whichever of them is called leaves a
        // trace. The list has to outlive the request, and the test therefore waits for both
        // futures before it returns.
        const QFuture<void> done =
            Api::send(owner, {.path = "/login",
                              .onReply = [&](const Api::Reply&) { seen << "reply"; },
                              .finally = [&] { seen << "finally"; },
                              .onUnreachable = [&](const Api::Reply&) { seen << "unreachable"; }});
        auto* page = new QObject;
        // Tied to its own object and not to the owner, so that the request and the continuation
        // each lose the object they depend on.
        const QFuture<void> after = Api::whenDone(page, done, [&] { seen << "page"; });
        delete owner;
        delete page;
        // Opened only after both objects are gone. If the reply came first, the callbacks could
        // rightly have run and the test would prove nothing.
        m_fake->openGate("login");
        QVERIFY(waitFor(done));
        // Both futures must be finished before the list is looked at. Otherwise an empty list
        // might only mean that the callbacks had not had their turn yet.
        QTRY_VERIFY(after.isFinished());
        QVERIFY(seen.isEmpty());
        // The exchange may need further turns of the event loop after the future has finished,
        // hence the repeated check. A count that stays above zero would mean that a request was
        // left behind by its deleted owner.
        QTRY_COMPARE(Api::HttpExchange::unfinishedCount(), 0);

        // The same with the owner alive reaches every step.
        QObject alive;
        // The counterpart of the first half: the same steps with a living owner show that the
        // empty list was due to the deletion. The gate is already open, so the reply comes without
        // another openGate.
        const QFuture<void> again = Api::send(&alive, {.path = "/login",
                                                       .onReply = [&](const Api::Reply&) { seen << "reply"; },
                                                       .finally = [&] { seen << "finally"; }});
        QVERIFY(waitFor(Api::whenDone(&alive, again, [&] { seen << "page"; })));
        // Fixes the order as well: the reply is handled first, then finally, and a continuation on
        // the future runs after both. A page that waits on the future can count on the effect
        // being in place.
        QCOMPARE(seen, (QStringList{"reply", "finally", "page"}));
    }

    void outcomesReachTheirHandlers()
    {
        // No reply at all reaches onUnreachable; onOutcome sees every outcome.
        m_fake->drop("/login");
        QStringList seen;
        // A dropped connection is not a refusal. Of the handlers given, onUnreachable runs and
        // then finally, while onReply and onRefused are left out.
        const auto dropped = Api::send(this, {.path = "/login",
                                              .onReply = [&](const Api::Reply&) { seen << "reply"; },
                                              .onRefused = [&](const Api::Reply&) { seen << "refused"; },
                                              .finally = [&] { seen << "finally"; },
                                              .onUnreachable = [&](const Api::Reply&) { seen << "unreachable"; }});
        QVERIFY(waitFor(dropped));
        QCOMPARE(seen, (QStringList{"unreachable", "finally"}));

        seen.clear();
        m_fake->reply("/login", 401, R"({"success":false})");
        // A 401 on a status-first path does not reach onReply, and no onRefused is given here.
        // onOutcome still receives the reply with its status, and it comes before finally.
        const auto outcome = Api::send(
            this, {.path = "/login",
                   .onReply = [&](const Api::Reply&) { seen << "reply"; },
                   .finally = [&] { seen << "finally"; },
                   .onOutcome = [&](const Api::Reply& reply) { seen << QString::number(reply.status); }});
        QVERIFY(waitFor(outcome));
        QCOMPARE(seen, (QStringList{"401", "finally"}));
    }

    void secondBaseAddressServesItsThreePaths()
    {
        const QString first = Constant::baseUrl;
        const QString second = Constant::baseUrl2;
        // Only addresses are put together here and nothing is sent, so it does not matter whether
        // anything answers there. Giving the second base address a value of its own makes the two
        // distinguishable in the results.
        Constant::baseUrl2 = QStringLiteral("http://127.0.0.1:9/second");
        QCOMPARE(Api::url("/record-activity"), QStringLiteral("http://127.0.0.1:9/second/record-activity"));
        QCOMPARE(Api::url("/past_lectures"), QStringLiteral("http://127.0.0.1:9/second/past_lectures"));
        QCOMPARE(Api::url("/counsellings"), QStringLiteral("http://127.0.0.1:9/second/counsellings"));
        // A path outside the three stays on the first base address, which is still the fake's.
        QCOMPARE(Api::url("/getExam"), first + QStringLiteral("/getExam"));
        Constant::baseUrl2 = second;
    }

    void identityRequestsSeeTheirRefusal()
    {
        m_fake->reply("/verify-identity", 422, R"({"status":"failed","message":"Invalid Aadhaar"})");
        m_fake->reply("/notifications", 500, R"({"success":true})");
        QStringList seen;
        // The fields are given by position here: path, form fields, onReply, onRefused, finally.
        // Three of them are callbacks, two with the same signature, so swapping onReply and
        // onRefused would compile without complaint.
        const auto refused =
            Api::send(this, {QStringLiteral("/verify-identity"),
                             {{QStringLiteral("student_id"), QStringLiteral("101")}},
                             [&](const Api::Reply&) { seen << "reply"; },
                             [&](const Api::Reply& reply) {
                                 // The handler is given the parsed body along with the refusal.
                                 // This is how a page can show the service's own message for a
                                 // 422.
                                 seen << QString::fromStdString(reply.json.at("message").get<std::string>());
                             },
                             [&] { seen << "finally"; }});
        QVERIFY(waitFor(refused));
        QCOMPARE(seen, (QStringList{"Invalid Aadhaar", "finally"}));

        // onRefused belongs to the status-first family only.
        seen.clear();
        // With this family a 500 is an accepted reply and goes to onReply, so there is no case
        // left for onRefused even though one is given.
        const auto anyReply = Api::send(this, {QStringLiteral("/notifications"),
                                               {},
                                               [&](const Api::Reply&) { seen << "reply"; },
                                               [&](const Api::Reply&) { seen << "refused"; },
                                               [&] { seen << "finally"; }});
        QVERIFY(waitFor(anyReply));
        QCOMPARE(seen, (QStringList{"reply", "finally"}));

        // A refusal whose body is not JSON is no refusal either.
        seen.clear();
        m_fake->reply("/verify-aadhar-otp", 500, "<html>oops</html>");
        const auto html = Api::send(this, {QStringLiteral("/verify-aadhar-otp"),
                                           {},
                                           [&](const Api::Reply&) { seen << "reply"; },
                                           [&](const Api::Reply&) { seen << "refused"; },
                                           [&] { seen << "finally"; }});
        QVERIFY(waitFor(html));
        QCOMPARE(seen, QStringList{"finally"});
    }

    // A client's own time-out is a minute: a request the service never
    // answers ends when the clock is stepped a minute on, and not a
    // millisecond before.
    void timeOutRunsOnTheTickSource()
    {
        // Drops the 400 ms set in init, so that the client's own value applies. The two steps
        // below add up to it: 59999 + 1 = 60000 ms.
        m_timeout.reset();
        m_fake->stall("/getExam");
        const QFuture<Api::Reply> reply = StateRegistry::instance().api().post(Api::url("/getExam"), {});
        // The clock must not move before the request has arrived, or the steps might be counted
        // against a request that had not yet been sent.
        QTRY_VERIFY(!m_fake->requestsTo("/getExam").empty());
        m_ticks->advance(std::chrono::milliseconds(59999));
        QCoreApplication::processEvents();
        QVERIFY(!reply.isFinished());
        m_ticks->advance(std::chrono::milliseconds(1));
        const Api::Reply ended = waitForReply(reply, 10000);
        QVERIFY(reply.isFinished());
        // A time-out is reported as an ordinary finished future whose Reply has received set to
        // false. Callers look at that flag and need no separate path for a future that fails.
        QVERIFY(!ended.received);
        QVERIFY(m_fake->waitForConnectionsClosed(std::chrono::milliseconds(3000)));
    }

    void replyKeepsKeyOrderAndNumberKinds()
    {
        // The keys are out of alphabetical order and the three fives and ones differ in kind. A
        // reader that sorted its keys would put "a" first, and one that normalised numbers might
        // write 5.0 as 5.
        m_fake->reply("/getExam", 200, R"({"z":1,"a":5.0,"m":"5","success":true})");
        const auto reply = waitForReply(StateRegistry::instance().api().post(Api::url("/getExam"), {}));
        QVERIFY(reply.received && reply.parsed);
        QCOMPARE(reply.json.dump(), std::string(R"({"z":1,"a":5.0,"m":"5","success":true})"));
        QVERIFY(reply.json.at("z").is_number_integer());
        QVERIFY(reply.json.at("a").is_number_float());
    }

    // A record kept as it came (a report, a sign-in record) is copied out of
    // the reply: members in their order, a key given twice in its first
    // place with its last value, however many members the object has.
    void ownedCopyKeepsOrderAndTheLastOfAKeyGivenTwice_data()
    {
        QTest::addColumn<int>("members");
        QTest::newRow("a few members") << 3;
        QTest::newRow("twenty thousand members") << 20000;
    }

    void ownedCopyKeepsOrderAndTheLastOfAKeyGivenTwice()
    {
        QFETCH(int, members);
        // With 3 members the body is {"twice":1,"m0":0,"m1":1,"twice":2,"m2":2,"twice":3} and the
        // expected copy {"twice":3,"m0":0,"m1":1,"m2":2}. The key keeps the place of its first
        // occurrence and takes the value of its last.
        std::string body = R"({"twice":1)";
        std::string expected = R"({"twice":3)";
        for (int i = 0; i < members; ++i) {
            const std::string member = ",\"m" + std::to_string(i) + "\":" + std::to_string(i);
            body += member;
            expected += member;
            if (i == members / 2)
                body += R"(,"twice":2)";
        }
        body += R"(,"twice":3})";
        expected += "}";
        // The byte view does not own the text it points to. body stays unchanged and in scope to
        // the end of the test, so the JsonView can be read for as long as it is used.
        const std::optional<Api::JsonView> view =
            Api::JsonView::parse(QByteArrayView(body.data(), qsizetype(body.size())));
        QVERIFY(view);
        QCOMPARE(view->toOwned().dump(), expected);
        // The view gives the last value too, without a copy being made. The 0 is the fallback for
        // a missing key and would show that the lookup had failed.
        QCOMPARE(view->value("twice", 0), 3);
    }

    // Where the parser's rules differ from a lenient reading, the reply is
    // no JSON at all: not parsed, and the operation ends as on any reply that
    // is not JSON (no effect, the line that says so in the log). Each case
    // small and large (read on a worker); the bodies the parser reads beside
    // them show where its bounds lie.
    void repliesThatAreNotJson_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("parsed");
        // "<pad>" stands for a long member in the large rows, nothing in the
        // small ones.
        const auto nested = [](int depth) {
            // The outer object counts as one level, so the arrays make up depth - 1. nested(1024)
            // is one object around 1023 arrays, the deepest that is still read.
            return "{<pad>\"success\":true,\"deep\":" + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') +
                   "}";
        };
        // Built with an explicit length, since a plain string literal would be taken to end at its
        // NUL and the byte would be lost.
        const QByteArray nul(1, '\0');
        const std::tuple<const char*, QByteArray, bool> cases[] = {
            {"plain", "{<pad>\"success\":true}", true},
            {"space around the reply", " \r\n\t{<pad>\"success\":true} \n", true},
            {"a byte-order mark before the JSON", "\xEF\xBB\xBF{<pad>\"success\":true}", false},
            {"bytes after a NUL", "{<pad>\"success\":true}" + nul + "garbage", false},
            {"a NUL after the JSON", "{<pad>\"success\":true}" + nul, false},
            {"the largest integer of 64 bits", "{<pad>\"success\":true,\"id\":18446744073709551615}", true},
            {"an integer of 2^64", "{<pad>\"success\":true,\"id\":18446744073709551616}", false},
            {"an integer far past 2^64", "{<pad>\"success\":true,\"id\":123456789012345678901}", false},
            {"the least integer of 64 bits", "{<pad>\"success\":true,\"id\":-9223372036854775808}", true},
            {"an integer below -2^63", "{<pad>\"success\":true,\"id\":-9223372036854775809}", false},
            {"a number past the largest double", "{<pad>\"success\":true,\"x\":1e400}", false},
            {"nesting 1,024 levels deep", nested(1024), true},
            {"nesting 1,025 levels deep", nested(1025), false},
            {"invalid UTF-8", "{<pad>\"success\":true,\"name\":\"\xC3\x28\"}", false},
            {"UTF-8 of a surrogate", "{<pad>\"success\":true,\"name\":\"\xED\xA0\x80\"}", false},
            {"UTF-8 in too long a form", "{<pad>\"success\":true,\"name\":\"a\xC0\xAF\"}", false},
            {"UTF-8 past the last character", "{<pad>\"success\":true,\"name\":\"\xF4\x90\x80\x80\"}", false},
            {"a byte never in UTF-8", "{<pad>\"success\":true,\"name\":\"ab\xFF\"}", false},
            {"a character cut at the end", "{<pad>\"success\":true,\"name\":\"ab\xE2\x82", false},
            {"a lone surrogate escaped", "{<pad>\"success\":true,\"name\":\"a\\ud800b\"}", false},
            {"a control character in a text", "{<pad>\"success\":true,\"name\":\"a\x01\"}", false},
            {"text after the JSON", "{<pad>\"success\":true} trailing", false},
            {"HTML", "<!DOCTYPE html><html><body><pad>Bad gateway</body></html>", false},
        };
        // 1024 bytes more than the limit, so the large rows pass it whatever its value. The text
        // is a complete member with its comma, which keeps the JSON as valid or invalid as it was
        // without it.
        const QByteArray pad = "\"pad\":\"" + QByteArray(Api::ApiClient::kParseAsideBytes + 1024, 'p') + "\",";
        for (const auto& [what, body, parsed] : cases) {
            // The body is copied first because replace changes the array it is called on, and the
            // entries of cases are const and needed again for the large row.
            QTest::addRow("%s", what) << QByteArray(body).replace("<pad>", "") << parsed;
            QTest::addRow("%s, large", what) << QByteArray(body).replace("<pad>", pad) << parsed;
        }
    }
    void repliesThatAreNotJson()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, parsed);
        Api::JsonView json;
        // The parser is called directly before any request is made, so a failure here points to
        // the parsing and one further down to the client around it.
        QCOMPARE(Api::parseBody(body, json), parsed);
        QCOMPARE(json.isPresent(), parsed);

        // One scripted answer serves both requests below, the bare post and the one made by the
        // operation.
        m_fake->reply("/notifications", 200, body.toStdString());
        const Api::Reply reply =
            waitForReply(StateRegistry::instance().api().post(Api::url("/notifications"), {}));
        QVERIFY(reply.received);
        // The size is reported for a body that could not be parsed as well, and it counts
        // everything, including a NUL and what follows it.
        QCOMPARE(reply.bodyBytes, qint64(body.size()));
        QCOMPARE(reply.parsed, parsed);
        QCOMPARE(reply.json.isPresent(), parsed);

        QList<QByteArray> lines;
        // The sink keeps a reference to lines, so it must be replaced before the list goes out of
        // scope. setLogSink returns the one that was in place, to be put back afterwards.
        const auto previous = Api::setLogSink([&](const QByteArray& line) { lines << line; });
        Operation operation;
        // Kept in a variable instead of being checked at once. QVERIFY leaves the function when it
        // fails, and the sink would then stay installed with a reference to a list that no longer
        // exists.
        const bool done = waitFor(operation.run(QStringLiteral("/notifications")));
        // Flushed while the sink is still in place, so that lines not yet written are in the list
        // before it is examined.
        Api::flushLog();
        Api::setLogSink(previous);
        QVERIFY(done);
        QVERIFY(!operation.loading);
        QCOMPARE(operation.effects, parsed ? 1 : 0);
        // The line has to match exactly. The small body {"success":true} trailing has 25 bytes and
        // gives "replyNotJson: status 200, 25 bytes"; a body that parses must not give the line at
        // all.
        QCOMPARE(lines.contains("replyNotJson: status 200, " + QByteArray::number(body.size()) + " bytes"),
                 !parsed);
    }

    void contextGoneEndsQuietly()
    {
        m_fake->hold("/notifications", "reply", 200, R"({"success":true})");
        auto* owner = new Operation;
        int effects = 0;
        // busy refers to a flag inside the owner, which is freed below. Running finally after that
        // would write to freed memory, so the request must let go of its callbacks along with the
        // owner.
        const auto done = Api::send(owner, {.path = "/notifications",
                                            .onReply = [&](const Api::Reply&) { ++effects; },
                                            .finally = Api::busy(owner, owner->loading)});
        delete owner;
        m_fake->openGate("reply");
        QVERIFY(waitFor(done));
        QCOMPARE(effects, 0);
    }

private:
    // Declared in the order in which init fills them. Members are destroyed in reverse, so even
    // without cleanup the time-out would go first and the clock last.
    std::unique_ptr<TickSource> m_ticks;
    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<BaseUrlScope> m_base;
    std::unique_ptr<TimeoutScope> m_timeout;
};

// Runs the tests with a QCoreApplication, which provides the event loop that the futures and the
// network need without requiring a display.
QTEST_GUILESS_MAIN(ApiRepliesTest)
#include "tst_api_replies.moc"
