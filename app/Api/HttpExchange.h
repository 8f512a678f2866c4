#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
class Timer;

namespace Api {

// What one exchange brought back.
struct HttpResult
{
    bool complete = false;  // a whole HTTP reply arrived
    bool connected = false; // the service took the connection (the request may have reached it)
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers; // as received
    QByteArray body;                              // de-chunked, otherwise as received
    qint64 receivedBytes = 0;                     // the body's size as received
    QString error;                                // why not complete, for the debug output
};

// One POST on a connection of its own, written and read by hand: the request
// carries exactly the request line, "host", "content-type" and
// "content-length" (no cookies, no client headers), the connection is closed
// as soon as the reply has been read, and nothing is ever sent twice. (Qt's
// network access manager resends a POST whose connection drops, and adds
// headers of its own; the request convention allows neither.)
class HttpExchange final : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const HttpResult&)>;

    // Starts at once. done runs exactly once, on this thread's event loop,
    // after which the exchange deletes itself. A timeout of zero or less waits
    // for ever. The connection itself is written and read on the network
    // thread, so a reply of megabytes never holds this thread.
    static void post(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                     std::chrono::milliseconds timeout, Done done);

    // The request head that post() writes: request line and header lines,
    // ending with the empty line.
    static QByteArray requestHead(const QUrl& url, const QByteArray& contentType, qsizetype contentLength);

    // Exchanges started on this thread whose reply has not been handed over
    // yet (tests wait for none before the next case reads the service).
    static int unfinishedCount();

private:
    struct Link;
    class Reader;

    HttpExchange(std::chrono::milliseconds timeout, Done done);
    ~HttpExchange() override;

    void start(const QUrl& url, QByteArray request);
    // Hands result to done, once; later results are dropped.
    void finish(const HttpResult& result);
    void fail(const QString& error);
    void timeOut();
    // No result is wanted any more: the reader, if any, drops the connection.
    void release();

    std::chrono::milliseconds m_timeout;
    Done m_done;
    Timer* m_timer = nullptr;
    std::shared_ptr<Link> m_link;
    bool m_finished = false;
};

} // namespace Api
