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
    QByteArray body;                              // de-chunked, otherwise as received (or as filtered)
    qint64 receivedBytes = 0;                     // the body's size as received, before any filter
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
    // Takes each piece of the body as it arrives (de-chunked) and appends to
    // the result's body what is kept of it.
    using BodyFilter = std::function<void(QByteArrayView received, QByteArray& body)>;

    // Starts at once. done runs exactly once, on this thread's event loop,
    // after which the exchange deletes itself. A timeout of zero or less waits
    // for ever.
    static void post(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                     std::chrono::milliseconds timeout, Done done, BodyFilter filter = {});

    // The request head that post() writes: request line and header lines,
    // ending with the empty line.
    static QByteArray requestHead(const QUrl& url, const QByteArray& contentType, qsizetype contentLength);

    // Exchanges started on this thread whose reply has not been handed over
    // yet (tests wait for none before the next case reads the service).
    static int unfinishedCount();

private:
    struct Prefault;

    enum class Stage {
        Head,
        Length,
        Chunked,
        UntilClose,
        Done,
    };

    HttpExchange(const QUrl& url, QByteArray request, std::chrono::milliseconds timeout, Done done,
                 BodyFilter filter);
    ~HttpExchange() override;

    void start();
    void onReadable();
    void appendBody(QByteArrayView received);
    void readIntoBody();
    void onClosed();
    void onSocketError();
    // Moves through the buffer as far as it goes; false on a malformed reply.
    bool parse();
    bool parseHead(qsizetype end);
    bool parseChunks();
    void finish(bool complete, const QString& error = {});

    QUrl m_url;
    QByteArray m_request;
    std::chrono::milliseconds m_timeout;
    Done m_done;
    BodyFilter m_filter;
    QPointer<QIODevice> m_socket;
    Timer* m_timer = nullptr;

    Stage m_stage = Stage::Head;
    QByteArray m_buffer;
    QByteArray m_step; // one read of a filtered body
    qint64 m_remaining = 0;
    bool m_inTrailer = false;
    HttpResult m_result;
    std::shared_ptr<Prefault> m_prefault; // writes the body's pages ahead of the reads
    bool m_finished = false;
};

} // namespace Api
