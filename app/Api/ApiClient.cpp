#include "ApiClient.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>

#include "BodyArrival.h"
#include "Constant.h"
#include "HeapRelease.h"
#include "HttpExchange.h"
#include "JsonStringCut.h"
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

bool parseBody(const QByteArray& body, nlohmann::ordered_json& json)
{
    // Checked strictly as UTF-8 first: a body that is not valid UTF-8 ends
    // the operation even where JSON would not notice. The bytes are then read
    // as they are, with no UTF-16 copy of a body that can be megabytes long.
    if (!QByteArrayView(body).isValidUtf8())
        return false;
    json = nlohmann::ordered_json::parse(body.cbegin(), body.cend(), nullptr, false);
    return !json.is_discarded();
}

bool parseBodyKeeping(QByteArrayView body, const std::vector<std::string>& keys, nlohmann::ordered_json& json)
{
    using Event = nlohmann::ordered_json::parse_event_t;
    // Depth 1 is the top object's own keys: a key left out drops its value.
    const auto keep = [&keys](int depth, Event event, nlohmann::ordered_json& parsed) {
        if (event != Event::key || depth != 1)
            return true;
        return std::find(keys.begin(), keys.end(), parsed.get_ref<const std::string&>()) != keys.end();
    };
    json = nlohmann::ordered_json::parse(body.begin(), body.end(), keep, false);
    return !json.is_discarded();
}

namespace {

// The reply of a whole HTTP exchange, parsed. cutValid is false when what a
// cut of its long strings dropped could not have been JSON. Safe on any thread.
Reply readReply(const HttpResult& http, bool cutValid, QString& problem)
{
    Reply result;
    result.received = true;
    result.reached = true;
    result.status = http.status;
    result.bodyBytes = http.receivedBytes;
    result.parsed = cutValid && parseBody(http.body, result.json);
    if (!result.parsed) {
        // The body itself stays out of the log: it could hold anything.
        problem = QStringLiteral("status %1, %2 bytes").arg(http.status).arg(http.receivedBytes);
    }
    return result;
}

// A reply an operation read straight from its bytes into value; the log
// keeps logHead, written from the bytes as it would be from the tree.
Reply readFromBytes(const HttpResult& http, std::shared_ptr<void> value, QByteArray logHead)
{
    Reply result;
    result.received = true;
    result.reached = true;
    result.status = http.status;
    result.bodyBytes = http.receivedBytes;
    result.parsed = true;
    result.prepared = std::move(value);
    result.logText = std::move(logHead);
    return result;
}

// A large reply made ready on a worker: the body is freed as soon as it is
// parsed into a tree (one read straight from its bytes goes once the reply
// is handed over), the head the log keeps is written out, and, when prepare is given
// and family lets the reply through, its records are read and the parsed
// JSON is dropped, so only the records reach the UI thread.
Reply readLargeReply(HttpResult&& http, bool cutValid, Family family, const Prepare& prepare,
                     const ReadBody& readBody, QString& problem)
{
    // A reply the operation reads straight from its bytes makes no JSON tree
    // of megabytes; one it does not read (of another shape, or not JSON) is
    // parsed and prepared below as any other. The bytes are checked as
    // UTF-8 first, as parseBody checks them.
    if (readBody && cutValid && (family == Family::AnyReply || http.status == 200) &&
        (http.bodyIsUtf8 ? *http.bodyIsUtf8 : QByteArrayView(http.body).isValidUtf8())) {
        // The head the log keeps is written from the body's first bytes on
        // another worker while the records are read, or here after them if
        // no worker was free to take it.
        QByteArray logHead;
        QSemaphore headWritten;
        const std::unique_ptr<QRunnable> writeHead(QRunnable::create([&http, &logHead, &headWritten] {
            logHead = replyLogHeadOfBody(QByteArrayView(http.body), kLoggedBytes);
            headWritten.release();
        }));
        writeHead->setAutoDelete(false);
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->start(writeHead.get());
        std::shared_ptr<void> value;
        try {
            value = readBody(http.body);
        } catch (...) {
            value.reset();
        }
        if (pool->tryTake(writeHead.get()))
            writeHead->run();
        headWritten.acquire();
        // The body is freed by the caller once the reply is on its way:
        // handing back the pages of megabytes takes the system a while.
        if (value)
            return readFromBytes(http, std::move(value), std::move(logHead));
    }
    Reply result = readReply(http, cutValid, problem);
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
            result.json = nullptr;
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

// The reading of a large body started on its bytes as they arrived, on a
// worker, the head the log keeps written from the whole body on another, and
// what the exchange's end waits for while they go on.
struct ArrivingRead
{
    std::mutex mutex;
    bool started = false;        // the body began to arrive and the reading was started on it
    int pending = 0;             // of the reading and the head's writing, those still going
    std::shared_ptr<void> value; // null where the reading did not read the body
    QByteArray logHead;
    bool headWritten = false;
    // The exchange ended whole before both were done: runs once they are.
    std::function<void()> then;

    // One of the two is done: store puts what it made here.
    template <class Store> void finishOne(Store&& store)
    {
        std::function<void()> next;
        {
            const std::lock_guard lock(mutex);
            store();
            if (--pending == 0)
                next = std::move(then);
        }
        if (next)
            next();
    }
};

// Starts readArriving on a worker over the body as it arrives, for a reply
// that family lets through, and, once the body is whole, the writing of the
// head the log keeps on another, beside the end of the reading.
HttpExchange::Arriving startReadingArriving(const std::shared_ptr<ArrivingRead>& read, Family family,
                                            const ReadArriving& readArriving)
{
    return [read, family, readArriving](int status, std::shared_ptr<BodyArrival> arrival) {
        if (family != Family::AnyReply && status != 200)
            return;
        {
            const std::lock_guard lock(read->mutex);
            read->started = true;
            read->pending = 2;
        }
        QThreadPool* pool = QThreadPool::globalInstance();
        arrival->whenWhole([read, pool](const QByteArray& body) {
            pool->start([read, body] {
                QByteArray head = replyLogHeadOfBody(QByteArrayView(body), kLoggedBytes);
                read->finishOne([&] {
                    read->logHead = std::move(head);
                    read->headWritten = true;
                });
            });
        });
        pool->start([read, readArriving, arrival = std::move(arrival)] {
            std::shared_ptr<void> value;
            try {
                value = readArriving(*arrival);
            } catch (...) {
                value.reset();
            }
            read->finishOne([&] { read->value = std::move(value); });
        });
    };
}

} // namespace

QFuture<Reply> ApiClient::post(const QString& url, const Fields& fields, Family family, Prepare prepare,
                               qsizetype longestString, std::chrono::milliseconds timeout, ReadBody readBody,
                               ReadArriving readArriving)
{
    logUrl(QStringLiteral("url: "), url);
    logRequestBody(fields);

    auto promise = std::make_shared<QPromise<Reply>>();
    QFuture<Reply> future = promise->future();
    promise->start();

    // Long strings are cut as the reply arrives, so it is never held whole.
    std::shared_ptr<JsonStringCut> cut;
    HttpExchange::BodyFilter filter;
    if (longestString > 0) {
        cut = std::make_shared<JsonStringCut>(longestString);
        filter = [cut](QByteArrayView received, QByteArray& body) { cut->feed(received, body); };
    }

    // A large reply may be read as it arrives; its reading is then waited
    // for once the reply is whole, and taken where readBody would be tried.
    std::shared_ptr<ArrivingRead> arriving;
    HttpExchange::Arriving onArriving;
    if (readArriving && !cut) {
        arriving = std::make_shared<ArrivingRead>();
        onArriving = startReadingArriving(arriving, family, readArriving);
    }

    const QByteArray boundary = makeBoundaryFor(fields);
    // Operations ask for "application/json"; the form's own type replaces it
    // on the wire, so it is the only content type sent.
    auto answer = [this, promise, family, prepare = std::move(prepare), readBody = std::move(readBody), cut,
                   arriving](const HttpResult& http) {
        if (!http.complete) {
            debugLine(QStringLiteral("requestError: "), http.error);
            Reply failed;
            failed.reached = http.connected;
            resolve(promise, std::move(failed), QString());
            return;
        }
        const bool cutValid = !cut || cut->isValid();
        if (arriving && arriving->value && arriving->headWritten && http.body.size() >= kParseAsideBytes &&
            cutValid && (family == Family::AnyReply || http.status == 200) && http.bodyIsUtf8.value_or(false)) {
            // Read as it arrived, exactly as readBody reads the whole
            // reply: the reply goes out as that reading's would.
            resolve(promise, readFromBytes(http, std::move(arriving->value), std::move(arriving->logHead)),
                    QString());
            return;
        }
        if (http.body.size() < kParseAsideBytes) {
            QString problem;
            Reply reply = readReply(http, cutValid, problem);
            resolve(promise, std::move(reply), problem);
            return;
        }
        // A large body is read on a worker while the window stays live;
        // the reply resolves back on this thread, in the order it would have.
        // The worker holds the one reference to the body that is left once
        // the exchange is done with it.
        QThreadPool::globalInstance()->start(
            [this, promise, family, prepare, readBody, cutValid, http = http]() mutable {
                auto problem = std::make_shared<QString>();
                auto reply = std::make_shared<Reply>(
                    readLargeReply(std::move(http), cutValid, family, prepare, readBody, *problem));
                QMetaObject::invokeMethod(
                    this, [promise, reply, problem] { resolve(promise, std::move(*reply), *problem); },
                    Qt::QueuedConnection);
                http.body = QByteArray();
            });
    };
    HttpExchange::post(
        QUrl(url), "multipart/form-data; boundary=" + boundary, multipartBody(fields, boundary),
        timeout.count() > 0 ? timeout : m_timeout,
        [this, arriving, answer = std::move(answer)](const HttpResult& http) {
            if (arriving && http.complete) {
                std::unique_lock lock(arriving->mutex);
                if (arriving->started && arriving->pending > 0) {
                    // The reading of the reply as it arrived is still going:
                    // the reply is answered here once it is done.
                    arriving->then = [this, answer, http] {
                        QMetaObject::invokeMethod(
                            this, [answer, http] { answer(http); }, Qt::QueuedConnection);
                    };
                    return;
                }
            }
            answer(http);
        },
        std::move(filter), std::move(onArriving));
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
                               .post(address, shared->fields, family, shared->prepare, shared->longestString,
                                     shared->timeout, shared->readBody, shared->readArriving)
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
