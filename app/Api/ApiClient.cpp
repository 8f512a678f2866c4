#include "ApiClient.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>

#include "Constant.h"
#include "HeapRelease.h"
#include "HttpExchange.h"
#include "RequestLog.h"
#include "Requests.h"
#include "Transport.h"

namespace Api {

namespace {

// The path part of an operation's URL, or the text itself when it is a path.
QString pathOf(const QString& pathOrUrl)
{
    if (!Constant::baseUrl.isEmpty() && pathOrUrl.startsWith(Constant::baseUrl))
        return pathOrUrl.mid(Constant::baseUrl.size());
    if (pathOrUrl.contains(QLatin1String("://")))
        return QUrl(pathOrUrl).path();
    return pathOrUrl;
}

// Runs a step of the operation; a throw (a reply of an unexpected shape) ends
// it quietly instead of reaching the event loop.
void guarded(const char* step, const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const std::exception& error) {
        debugLine(QStringLiteral("unexpectedReply: "),
                  QString::fromUtf8(step) + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    } catch (...) {
        debugLine(QStringLiteral("unexpectedReply: "), QString::fromUtf8(step));
    }
}

quint64 g_session = 0;

Transport* g_transport = nullptr;

} // namespace

void setTransport(Transport* transport)
{
    g_transport = transport;
}

ApiClient& transportClient()
{
    if (g_transport)
        return g_transport->client();
    static ApiClient* own = new ApiClient;
    return *own;
}

quint64 session()
{
    return g_session;
}

void beginNewSession()
{
    ++g_session;
}

const QStringList& statusFirstPaths()
{
    static const QStringList paths{
        QStringLiteral("/login"),
        QStringLiteral("/register"),
        QStringLiteral("/forget-password"),
        QStringLiteral("/reset-password"),
        QStringLiteral("/get-states"),
        QStringLiteral("/get-cities"),
        QStringLiteral("/app-update"),
        QStringLiteral("/block-student"),
        QStringLiteral("/check-aadhar"),
        QStringLiteral("/verify-identity"),
        QStringLiteral("/verify-aadhar-otp"),
        QStringLiteral("/save-details"),
        QStringLiteral("/update-student-address/"),
        QStringLiteral("/update-educational-background/"),
        QStringLiteral("/save-exam-goals/"),
        QStringLiteral("/delete-account"),
        QStringLiteral("/record-activity"),
        QStringLiteral("/save_question"),
    };
    return paths;
}

Family familyOf(const QString& pathOrUrl)
{
    const QString path = pathOf(pathOrUrl);
    for (const QString& statusFirst : statusFirstPaths()) {
        // Under a base address other than Constant::baseUrl the URL's path
        // carries the base's own path in front ("/api/login").
        if (path == statusFirst || (path.endsWith(statusFirst) && pathOrUrl.contains(QLatin1String("://"))))
            return Family::StatusFirst;
    }
    return Family::AnyReply;
}

const QStringList& secondBasePaths()
{
    static const QStringList paths{
        QStringLiteral("/record-activity"),
        QStringLiteral("/past_lectures"),
        QStringLiteral("/counsellings"),
    };
    return paths;
}

QString url(const QString& path)
{
    return (secondBasePaths().contains(path) ? Constant::baseUrl2 : Constant::baseUrl) + path;
}

ApiClient::ApiClient(QObject* parent) : QObject(parent) {}

ApiClient::~ApiClient() = default;

namespace {

bool take(std::optional<JsonView>&& parsed, JsonView& json)
{
    json = parsed ? std::move(*parsed) : JsonView();
    return parsed.has_value();
}

} // namespace

// Checked strictly as UTF-8 as it is parsed: a body that is not valid UTF-8
// ends the operation even where the JSON would not notice.
bool parseBody(QByteArrayView body, JsonView& json)
{
    return take(JsonView::parse(body), json);
}

bool parseBody(const QByteArray& body, JsonView& json)
{
    return take(JsonView::parse(body), json);
}

namespace {

// The reply of a whole HTTP exchange, parsed. Safe on any thread.
Reply readReply(const HttpResult& http, QString& problem)
{
    Reply result;
    result.received = true;
    result.reached = true;
    result.status = http.status;
    result.bodyBytes = http.receivedBytes;
    result.parsed = parseBody(http.body, result.json);
    if (!result.parsed) {
        // The body itself stays out of the log: it could hold anything.
        problem = QStringLiteral("status %1, %2 bytes").arg(http.status).arg(http.receivedBytes);
    }
    return result;
}

// A large reply made ready on a worker: the body is freed as soon as it is
// parsed, the head the log keeps is written out, and, when prepare is given
// and family lets the reply through, its records are read and the parsed
// reply is dropped, so only the records reach the UI thread.
Reply readLargeReply(HttpResult&& http, Family family, const Prepare& prepare, QString& problem)
{
    // One at a time: every thread allocates from the one heap, so large
    // replies read together (a page's three lists of 20,000 rows) wait on
    // each other for every block and take longer than in turn.
    static std::mutex oneAtATime;
    const std::lock_guard turn(oneAtATime);
    Reply result = readReply(http, problem);
    http.body = QByteArray();
    if (!result.parsed)
        return result;
    result.logText = replyLogHead(result.json, kLoggedBytes);
    if (prepare && result.usable(family)) {
        // A reply of the wrong shape leaves it unprepared; the operation's
        // own reading then fails on it as it would have.
        try {
            result.prepared = prepare(result);
        } catch (...) {
            result.prepared.reset();
        }
        if (result.prepared)
            result.json = JsonView();
    }
    return result;
}

void resolve(const std::shared_ptr<QPromise<Reply>>& promise, Reply&& reply, const QString& problem)
{
    if (!problem.isEmpty())
        debugLine(QStringLiteral("replyNotJson: "), problem);
    promise->addResult(std::move(reply));
    promise->finish();
}

} // namespace

QFuture<Reply> ApiClient::post(const QString& url, const Fields& fields, Family family, Prepare prepare,
                               std::chrono::milliseconds timeout)
{
    logUrl(QStringLiteral("url: "), url);
    logRequestBody(fields);

    auto promise = std::make_shared<QPromise<Reply>>();
    QFuture<Reply> future = promise->future();
    promise->start();

    const QByteArray boundary = makeBoundaryFor(fields);
    // Operations ask for "application/json"; the form's own type replaces it
    // on the wire, so it is the only content type sent.
    auto answer = [this, promise, family, prepare = std::move(prepare)](const HttpResult& http) {
        if (!http.complete) {
            debugLine(QStringLiteral("requestError: "), http.error);
            Reply failed;
            failed.reached = http.connected;
            resolve(promise, std::move(failed), QString());
            return;
        }
        if (http.body.size() < kParseAsideBytes) {
            QString problem;
            Reply reply = readReply(http, problem);
            resolve(promise, std::move(reply), problem);
            return;
        }
        // A large body is read on a worker while the window stays live;
        // the reply resolves back on this thread, in the order it would have.
        // The worker holds the one reference to the body that is left once
        // the exchange is done with it.
        QThreadPool::globalInstance()->start([this, promise, family, prepare, http = http]() mutable {
            auto problem = std::make_shared<QString>();
            auto reply = std::make_shared<Reply>(readLargeReply(std::move(http), family, prepare, *problem));
            QMetaObject::invokeMethod(
                this, [promise, reply, problem] { resolve(promise, std::move(*reply), *problem); },
                Qt::QueuedConnection);
            http.body = QByteArray();
        });
    };
    HttpExchange::post(QUrl(url), "multipart/form-data; boundary=" + boundary, multipartBody(fields, boundary),
                       timeout.count() > 0 ? timeout : m_timeout, std::move(answer));
    return future;
}

namespace {

// A request of the chosen exam's material while none is chosen: its exam
// would go out as "null".
bool namesNoExam(const Fields& fields)
{
    return std::any_of(fields.begin(), fields.end(), [](const Field& field) {
        return (field.name == QLatin1String("category_id") || field.name == QLatin1String("exam_category_id")) &&
               field.value == QLatin1String("null");
    });
}

// Why reply, usable by its family, still cannot be read under contract; a
// reply read on a worker was checked there, before it was read.
std::optional<std::string> refusalOf(const ReplyContract& contract, const Reply& reply)
{
    if (contract.isEmpty() || reply.prepared)
        return std::nullopt;
    return contract.refusal(reply.json);
}

// The operation's callbacks for one reply, by its outcome; finally on every path.
void handleReply(Family family, const Operation& operation, const ReplyContract& contract, const Reply& reply)
{
    if (reply.parsed && !operation.replyLabel.isEmpty()) {
        // A reply longer than the log keeps is noted with its size as received.
        debugLineUtf8(operation.replyLabel,
                      !reply.logText.isEmpty() ? reply.logText : replyLogHead(reply.json, kLoggedBytes),
                      reply.bodyBytes);
    }
    if (operation.onOutcome) {
        guarded("onOutcome", [&] { operation.onOutcome(reply); });
    } else if (reply.usable(family)) {
        // A list that is not there or a row without what its page acts on
        // makes no page: the operation ends as one without a reply.
        if (const auto refused = refusalOf(contract, reply))
            debugLine(QStringLiteral("unusableReply: "),
                      operation.path + QStringLiteral(": ") + QString::fromStdString(*refused));
        else if (operation.onReply)
            guarded("onReply", [&] { operation.onReply(reply); });
    } else if (!reply.received) {
        if (operation.onUnreachable)
            guarded("onUnreachable", [&] { operation.onUnreachable(reply); });
    } else if (family == Family::StatusFirst && reply.parsed && operation.onRefused) {
        guarded("onRefused", [&] { operation.onRefused(reply); });
    }
    if (operation.finally)
        guarded("finally", operation.finally);
}

// Ends an operation that sends nothing as one whose reply was dropped, with
// its `finally` only (on the next turn of the event loop), so busy flags clear.
QFuture<void> endUnsent(QObject* context, Operation& operation, const QString& why)
{
    debugLine(why, operation.path);
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [promise, owned = context != nullptr, guard = QPointer<QObject>(context),
         finally = std::move(operation.finally)] {
            if ((!owned || guard) && finally)
                guarded("finally", finally);
            promise->finish();
        },
        Qt::QueuedConnection);
    return future;
}

} // namespace

QFuture<void> send(QObject* context, Operation operation)
{
    // The request would ask about no exam at all: nothing goes out.
    if (namesNoExam(operation.fields))
        return endUnsent(context, operation, QStringLiteral("Not sent without an exam: "));
    const Request* request = findRequest(operation.path);
    if (!request)
        return endUnsent(context, operation, QStringLiteral("Not a request of the app: "));
    // A load's reply must hold what its page acts on; an action tests its
    // reply itself.
    auto contract = std::make_shared<const ReplyContract>(
        operation.isLoad ? contractFor(*request, operation.fields) : ReplyContract());
    // A load whose reply would be taken whatever it holds could show blank rows.
    if (operation.isLoad && contract->isEmpty())
        return endUnsent(context, operation, QStringLiteral("A load without a reply contract: "));
    if (operation.prepare && !contract->isEmpty()) {
        // A large reply is checked on the worker before it is read; one that
        // fails stays unread and is refused below.
        operation.prepare = [contract, prepare = std::move(operation.prepare)](const Reply& reply) {
            if (contract->refusal(reply.json))
                return std::shared_ptr<void>();
            return prepare(reply);
        };
    }
    const QString address = url(operation.path);
    const Family family = familyOf(operation.path);
    // A request whose context is gone by the time its reply comes ends
    // without touching it: the callbacks are skipped and the returned future
    // still finishes. (then() with a context object that was destroyed would
    // assert in a debug build and leave the future unfinished.) The reply
    // comes on this thread, so the callbacks run as it arrives. A reply to a
    // request of an earlier session (before a sign-out) only runs its
    // `finally`, so busy flags still clear.
    const bool owned = context != nullptr;
    const quint64 sentIn = g_session;
    auto shared = std::make_shared<Operation>(std::move(operation));
    QFuture<void> future = transportClient()
                               .post(address, shared->fields, family, shared->prepare, shared->timeout)
                               .then([family, owned, sentIn, shared, contract,
                                      guard = QPointer<QObject>(context)](QFuture<Reply> done) {
                                   // Read in place, not copied: the parsed JSON of a large reply
                                   // is megabytes. A request dropped unanswered (the client gone
                                   // at exit) has no reply and runs nothing.
                                   if (done.resultCount() == 0)
                                       return;
                                   const Reply& reply = *done.constBegin();
                                   if (owned && !guard)
                                       return;
                                   if (sentIn != g_session) {
                                       if (shared->finally)
                                           guarded("finally", shared->finally);
                                       return;
                                   }
                                   handleReply(family, *shared, *contract, reply);
                                   // What reading the reply took, and the records or the page it
                                   // replaced, are free now: hand them back rather than keep the
                                   // process at its largest (the replies a page loads as it opens
                                   // left it 6 MB above what it uses).
                                   HeapRelease::soon();
                               });
    return future;
}

} // namespace Api
