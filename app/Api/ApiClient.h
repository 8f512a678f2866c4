#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <concepts>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "JsonView.h"
#include "Multipart.h"

// The request convention of the web API, once for every
// operation: a multipart POST on a connection of its own, the reply read
// whole and parsed once (JsonView.h, which checks its UTF-8 too), the two
// reply families, and the debug lines with secrets redacted.
namespace Api {

// How an operation treats the HTTP status.
enum class Family {
    StatusFirst, // acts only on status 200
    AnyReply,    // acts on whatever JSON the body holds
};

struct Reply
{
    bool received = false; // a whole HTTP reply arrived (no transport failure, no time-out)
    // The service took the connection: a reply that did not come whole (cut
    // off, reset, time-out) may still have been acted on. False when the
    // service could not be reached at all.
    bool reached = false;
    int status = 0;
    bool parsed = false; // the body was UTF-8 and JSON
    // The parsed body; no value once `prepared` holds what was read from it
    // (the reply of megabytes is not kept beside its records).
    JsonView json;
    // What the operation's `prepare` read from a large reply off the UI
    // thread; empty when it did not run or the reply was not of its shape.
    std::shared_ptr<void> prepared;
    // The reply as the request log writes it, in UTF-8, made off the UI
    // thread with a large reply; empty otherwise. Only its head when longer
    // than the log keeps (replyLogHead).
    QByteArray logText;
    // The size of the body as received, in bytes.
    qsizetype bodyBytes = 0;

    // Whether an operation of family may act on this reply at all.
    bool usable(Family family) const
    {
        return received && parsed && (family == Family::AnyReply || status == 200);
    }
};

// The 18 paths of the status-first family: the account, profile, identity
// and sign-in operations, the start-up checks, the activity log and the
// question bookmark.
const QStringList& statusFirstPaths();
// The family of an operation, by its path ("/login") or its URL (the base
// address followed by the path). Every other path is of the any-reply family.
Family familyOf(const QString& pathOrUrl);
// The paths sent to the second API base address (Constant::baseUrl2, a
// setting that defaults to the first): the activity log, the past lectures
// and the counselling sessions.
const QStringList& secondBasePaths();
// The URL of an operation: its base address followed directly by the path.
QString url(const QString& path);

// Reads a usable reply into an operation's own value; runs on a worker
// thread, so it touches nothing but the reply. Throws on a reply of the
// wrong shape.
using Prepare = std::function<std::shared_ptr<void>(const Reply&)>;

// Sends every request of the app; the one client is the installed
// transport's (Transport.h).
class ApiClient final : public QObject
{
    Q_OBJECT
public:
    explicit ApiClient(QObject* parent = nullptr);
    ~ApiClient() override;

    // Logs the URL and the fields (secrets redacted), sends, and resolves with
    // the reply; never fails and never throws. Nothing is ever resent. A large
    // body is parsed (and, for a reply that family lets through, prepared)
    // on a worker thread; the reply still resolves on this one.
    // timeout, when above zero, takes the place of the client's own for this request.
    QFuture<Reply> post(const QString& url, const Fields& fields, Family family = Family::AnyReply,
                        Prepare prepare = {}, std::chrono::milliseconds timeout = {});

    // Bodies of this size and more are parsed off the UI thread: a list of
    // thousands would otherwise freeze the window while it is read, and one
    // of 3,000 short rows (some 200 KB) already takes longer than a frame.
    static constexpr qsizetype kParseAsideBytes = 64 * 1024;

    // A request without a whole reply after this long is a transport failure,
    // so no spinner waits for ever on a service that never answers. 60 seconds
    // unless a test shortens it.
    static constexpr std::chrono::milliseconds kDefaultTimeout{60000};
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

private:
    std::chrono::milliseconds m_timeout{kDefaultTimeout};
};

// Parses a reply body: false for invalid UTF-8 or invalid JSON.
bool parseBody(QByteArrayView body, JsonView& json);
// The same, without a copy where the block holds room past the body's end.
bool parseBody(const QByteArray& body, JsonView& json);

// The signed-in student's session. Sign-out starts a new one; a reply to a
// request sent in an earlier session belongs to the student who left and is
// dropped (only the operation's `finally` runs, so no busy flag stays set).
quint64 session();
void beginNewSession();

// One operation's exchange, by path; the family comes from the path.
struct Operation
{
    QString path = {};  // "/login"; the URL is url(path)
    Fields fields = {}; // in the order the service expects them
    // The reply, when the path's family lets it through.
    std::function<void(const Reply&)> onReply = {};
    // Status-first paths only: a JSON reply whose status is not 200. Only the
    // two identity requests act on it (their red bar).
    std::function<void(const Reply&)> onRefused = {};
    // On every path, last: clear the busy flags and notify.
    std::function<void()> finally = {};
    // No whole reply arrived (refused or dropped connection, time-out): for
    // operations the student started, which say so.
    std::function<void(const Reply&)> onUnreachable = {};
    // Every outcome, transport failures included, in place of the three
    // above: for operations that tell the outcomes apart themselves.
    std::function<void(const Reply&)> onOutcome = {};
    // Logs a parsed reply under this label first ("loginResponse: ").
    QString replyLabel = {};
    // Reads a large usable reply into Reply::prepared before onReply runs.
    Prepare prepare = {};
    // How long this request waits for its whole reply before it counts as
    // not reached; zero waits the client's time-out.
    std::chrono::milliseconds timeout = {};
    // A load (Api::load): its path must have a reply contract (Requests.h)
    // that names what the load's page acts on, or nothing is sent.
    bool isLoad = false;
};
// The one entry point for every request of the app. Sends operation.fields
// to url(operation.path), the family following the path. A path the request
// table (Requests.h) does not hold is not sent. A reply the family lets
// through to a load (isLoad) that does not meet the path's reply contract (a list
// that is not there, a row without what its page acts on) is no reply: onReply does not
// run. A reply of an unexpected shape (a handler throwing, e.g. a JSON type
// error) ends the operation without effect; finally runs on every path. context ends the
// operation quietly when it is destroyed first. Nothing goes out whose
// "category_id" or "exam_category_id" would be "null" (no exam chosen): such
// an operation ends with its `finally` only.
QFuture<void> send(QObject* context, Operation operation);

// An object that pages listen to: a QObject that notifies them of a change.
template <class T>
concept Notifying = std::derived_from<T, QObject> && requires(T& owner)
{
    owner.notifyListeners();
};

// Sets flag and notifies owner now, and returns the function that clears it
// and notifies again, for an operation's `finally`:
//   Api::send(this, {.path = ..., .finally = Api::busy(this, m_saving)});
template <Notifying Owner> std::function<void()> busy(Owner* owner, bool& flag)
{
    flag = true;
    if (owner)
        owner->notifyListeners();
    bool* target = &flag;
    const bool owned = owner != nullptr;
    QPointer<Owner> guard(owner);
    return [owned, guard, target] {
        if (owned && !guard)
            return; // the owner, and with it the flag, is gone
        *target = false;
        if (guard)
            guard->notifyListeners();
    };
}

} // namespace Api
