#include "HttpExchange.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <mutex>

#include "JsonView.h"
#include "LargePages.h"
#include "NetworkLibrary.h"
#include "Timer.h"

namespace Api {

namespace {

constexpr qsizetype kMaxHead = 64 * 1024;
constexpr qint64 kMaxBody = 64LL * 1024 * 1024;
// The most read from the socket in one pass of the event loop.
constexpr qint64 kReadStep = 256 * 1024;

// A body from this size on is read into a block mapped of its own.
constexpr qint64 kMappedFrom = 1024 * 1024;
// The C allocator maps a block of its own from this size on, whatever it has
// learnt of the program (below it, the size it maps from grows as mapped
// blocks are freed).
constexpr qint64 kAlwaysMapped = 32LL * 1024 * 1024;
// Room left past a body's end, so the parser reads the body where it lies.
constexpr qint64 kRoomPastEnd = JsonView::kRoomPastEnd;

bool isSecure(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

int portOf(const QUrl& url)
{
    return url.port(isSecure(url) ? 443 : 80);
}

} // namespace

QByteArray HttpExchange::requestHead(const QUrl& url, const QByteArray& contentType, qsizetype contentLength)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1 && url.port() != (isSecure(url) ? 443 : 80))
        host += ':' + QByteArray::number(url.port());

    QByteArray head;
    head += "POST " + target + " HTTP/1.1\r\n";
    head += "host: " + host + "\r\n";
    head += "content-type: " + contentType + "\r\n";
    head += "content-length: " + QByteArray::number(contentLength) + "\r\n";
    head += "\r\n";
    return head;
}

// Ties the two halves of one exchange: the exchange on the caller's thread
// and its reader on the network thread. Each half clears its own pointer
// under the lock before it goes, and the other only reaches for it under
// the lock, so neither posts to an object being freed (an object's pending
// posted events go with it).
struct HttpExchange::Link
{
    std::mutex mutex;
    HttpExchange* caller = nullptr; // until it has its result or is gone
    Reader* reader = nullptr;       // until it has posted its result or is gone
    bool answered = false;          // the result is on its way to the caller
    std::atomic_bool connected{false};
};

// Writes the request and reads the reply on the network thread, then posts
// the result to the caller's thread.
class HttpExchange::Reader final : public QObject
{
public:
    Reader(QObject* parent, std::shared_ptr<Link> link, QUrl url, QByteArray request)
        : QObject(parent), m_link(std::move(link)), m_url(std::move(url)), m_request(std::move(request))
    {}

    ~Reader() override
    {
        const std::lock_guard lock(m_link->mutex);
        if (m_link->reader == this)
            m_link->reader = nullptr;
    }

    void start();
    // The caller wants no result any more.
    void drop();
    // The caller's time-out ran out: what has come in by now still counts,
    // then the exchange fails with error.
    void timeOut(const QString& error);

private:
    enum class Stage {
        Head,
        Length,
        Chunked,
        UntilClose,
        Done,
    };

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
    // Closes the connection; the reader goes on the next turn of the loop.
    void close();

    std::shared_ptr<Link> m_link;
    QUrl m_url;
    QByteArray m_request;
    QPointer<QIODevice> m_socket;

    Stage m_stage = Stage::Head;
    QByteArray m_buffer;
    qint64 m_remaining = 0;
    bool m_inTrailer = false;
    HttpResult m_result;
    bool m_finished = false;
};

namespace {

thread_local int t_unfinished = 0;

// The thread every connection is written and read on, started with the
// first request and stopped (its readers freed on it) as the application
// goes: the requests still in flight then are dropped, their callers never
// told. Readers are children of its root.
struct NetworkThread
{
    std::mutex mutex;
    QThread* thread = nullptr;
    QObject* root = nullptr;

    static NetworkThread& instance()
    {
        static NetworkThread network;
        return network;
    }

    // The network thread's root, the thread started first if it is not
    // running; null once the application is going.
    QObject* rootObject()
    {
        const std::lock_guard lock(mutex);
        if (!root) {
            if (!QCoreApplication::instance() || QCoreApplication::closingDown())
                return nullptr;
            thread = new QThread;
            thread->setObjectName(QStringLiteral("network"));
            root = new QObject;
            root->moveToThread(thread);
            // Runs on the network thread once its loop has ended: the readers
            // left (requests in flight at exit) and their sockets go there.
            QObject::connect(
                thread, &QThread::finished, thread, [root = root] { delete root; }, Qt::DirectConnection);
            thread->start();
            // Stopped as the application's loop ends (the app itself is
            // never freed), or else as the application is freed.
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                             QCoreApplication::instance(), &NetworkThread::stop);
            qAddPostRoutine(&NetworkThread::stop);
        }
        return root;
    }

    static void stop()
    {
        NetworkThread& network = instance();
        QThread* thread = nullptr;
        {
            const std::lock_guard lock(network.mutex);
            thread = std::exchange(network.thread, nullptr);
            network.root = nullptr;
        }
        if (!thread)
            return;
        thread->quit();
        thread->wait();
        delete thread;
    }
};

} // namespace

void HttpExchange::post(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                        std::chrono::milliseconds timeout, Done done)
{
    auto* exchange = new HttpExchange(timeout, std::move(done));
    exchange->start(url, requestHead(url, contentType, body.size()) + body);
}

int HttpExchange::unfinishedCount()
{
    return t_unfinished;
}

HttpExchange::HttpExchange(std::chrono::milliseconds timeout, Done done)
    : QObject(QCoreApplication::instance()), m_timeout(timeout), m_done(std::move(done))
{
    // Owned by the application, so a request still in flight at exit is
    // freed with it; its caller is never told (the future is cancelled).
    ++t_unfinished;
}

HttpExchange::~HttpExchange()
{
    if (!m_finished)
        --t_unfinished;
    release();
}

void HttpExchange::start(const QUrl& url, QByteArray request)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Report on the next turn of the loop, as every other outcome.
        QMetaObject::invokeMethod(
            this, [this] { fail(QStringLiteral("Not an http(s) address")); }, Qt::QueuedConnection);
        return;
    }
    if (m_timeout.count() > 0) {
        // On the tick source like every other timer: a test steps the
        // time-out instead of waiting for it.
        m_timer = new Timer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &Timer::timeout, this, &HttpExchange::timeOut);
        m_timer->start(m_timeout);
    }

    if (isSecure(url) && !networkLibrary().supportsTls()) {
        QMetaObject::invokeMethod(
            this, [this] { fail(QStringLiteral("No TLS support")); }, Qt::QueuedConnection);
        return;
    }
    QObject* root = NetworkThread::instance().rootObject();
    if (!root)
        return; // the application is going: nothing will be told
    m_link = std::make_shared<Link>();
    m_link->caller = this;
    QMetaObject::invokeMethod(
        root,
        [root, link = m_link, url, request = std::move(request)]() mutable {
            Reader* reader = nullptr;
            {
                const std::lock_guard lock(link->mutex);
                if (!link->caller)
                    return; // timed out or gone before the connection was made
                reader = new Reader(root, link, std::move(url), std::move(request));
                link->reader = reader;
            }
            reader->start();
        },
        Qt::QueuedConnection);
}

void HttpExchange::timeOut()
{
    const QString error = QStringLiteral("No reply within %1 ms").arg(m_timeout.count());
    if (m_link) {
        const std::lock_guard lock(m_link->mutex);
        // A reply read before the time-out was heard wins over it: one on
        // its way here, or one whose bytes have come in (the reader takes
        // them before it gives up).
        if (m_link->answered)
            return;
        if (Reader* reader = m_link->reader) {
            QMetaObject::invokeMethod(
                reader, [reader, error] { reader->timeOut(error); }, Qt::QueuedConnection);
            return;
        }
    }
    fail(error);
}

void HttpExchange::fail(const QString& error)
{
    HttpResult result;
    result.connected = m_link && m_link->connected;
    result.error = error;
    finish(result);
}

void HttpExchange::finish(const HttpResult& result)
{
    if (m_finished)
        return;
    m_finished = true;
    --t_unfinished;
    if (m_timer)
        m_timer->stop();
    release();
    const Done done = std::move(m_done);
    deleteLater();
    if (done)
        done(result);
}

void HttpExchange::release()
{
    if (!m_link)
        return;
    const std::lock_guard lock(m_link->mutex);
    m_link->caller = nullptr;
    if (Reader* reader = std::exchange(m_link->reader, nullptr))
        QMetaObject::invokeMethod(
            reader, [reader] { reader->drop(); }, Qt::QueuedConnection);
}

void HttpExchange::Reader::start()
{
    NetworkLibrary::ConnectionEvents events;
    events.connected = [this] {
        m_result.connected = true;
        m_link->connected = true;
        m_socket->write(m_request);
    };
    events.readable = [this] { onReadable(); };
    events.closed = [this] { onClosed(); };
    events.failed = [this] { onSocketError(); };
    // A large reply is taken in bounded steps, so a time-out or a caller gone
    // is heard between them; the kernel holds the rest until it is read.
    const bool secure = isSecure(m_url);
    NetworkLibrary& network = networkLibrary();
    m_socket = network.connection(secure, kReadStep, this, std::move(events));
    network.open(m_socket, m_url.host(), quint16(portOf(m_url)));
}

void HttpExchange::Reader::drop()
{
    if (m_finished)
        return;
    m_finished = true;
    close();
}

void HttpExchange::Reader::timeOut(const QString& error)
{
    if (m_finished)
        return;
    if (m_socket && m_socket->bytesAvailable() > 0)
        onReadable();
    // What the system holds for the socket already is taken on the loop's
    // next turn, before the exchange gives up.
    QTimer::singleShot(0, this, [this, error] { finish(false, error); });
}

void HttpExchange::Reader::close()
{
    if (m_socket) {
        // The reply has been read (or given up on): close this request's
        // connection now; nothing reuses it.
        m_socket->disconnect(this);
        networkLibrary().abort(m_socket);
    }
    deleteLater();
}

void HttpExchange::Reader::onReadable()
{
    if (m_finished || !m_socket)
        return;
    if (m_stage == Stage::Length && m_buffer.isEmpty())
        readIntoBody();
    else
        m_buffer += m_socket->readAll();
    if (!parse()) {
        finish(false, QStringLiteral("Malformed reply"));
        return;
    }
    if (m_stage == Stage::Done)
        finish(true);
}

void HttpExchange::Reader::readIntoBody()
{
    // Straight from the socket, not through the buffer: a reply of megabytes
    // is copied once on its way in, into the block reserved for it.
    const qint64 want = qMin(m_remaining, m_socket->bytesAvailable());
    if (want <= 0)
        return;
    QByteArray& body = m_result.body;
    const qsizetype had = body.size();
    body.resize(had + want);
    const qint64 got = qMax<qint64>(m_socket->read(body.data() + had, want), 0);
    body.resize(had + got);
    m_result.receivedBytes += got;
    m_remaining -= got;
    if (m_remaining == 0)
        m_stage = Stage::Done;
}

void HttpExchange::Reader::appendBody(QByteArrayView received)
{
    m_result.receivedBytes += received.size();
    m_result.body += received;
}

void HttpExchange::Reader::onClosed()
{
    if (m_finished)
        return;
    if (m_socket)
        m_buffer += m_socket->readAll();
    if (!parse()) {
        finish(false, QStringLiteral("Malformed reply"));
        return;
    }
    if (m_stage == Stage::UntilClose) {
        m_stage = Stage::Done;
        appendBody(m_buffer);
        m_buffer.clear();
    }
    if (m_stage == Stage::Done)
        finish(true);
    else
        finish(false, QStringLiteral("Connection closed before the whole reply"));
}

void HttpExchange::Reader::onSocketError()
{
    if (m_finished)
        return;
    finish(false, m_socket ? m_socket->errorString() : QStringLiteral("No network library"));
}

bool HttpExchange::Reader::parse()
{
    while (true) {
        switch (m_stage) {
        case Stage::Head: {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return m_buffer.size() <= kMaxHead;
            if (!parseHead(end))
                return false;
            break;
        }
        case Stage::Length: {
            const qint64 take = qMin<qint64>(m_remaining, m_buffer.size());
            appendBody(QByteArrayView(m_buffer).first(take));
            m_buffer.remove(0, take);
            m_remaining -= take;
            if (m_remaining > 0)
                return true;
            m_stage = Stage::Done;
            break;
        }
        case Stage::Chunked:
            return parseChunks();
        case Stage::UntilClose:
            if (m_result.receivedBytes + m_buffer.size() > kMaxBody)
                return false;
            return true;
        case Stage::Done:
            return true;
        }
    }
}

bool HttpExchange::Reader::parseHead(qsizetype end)
{
    const QList<QByteArray> lines = m_buffer.left(end).split('\n');
    m_buffer.remove(0, end + 4);
    const QByteArray statusLine = lines.value(0).trimmed();
    const QList<QByteArray> parts = statusLine.split(' ');
    if (parts.size() < 2 || !parts[0].startsWith("HTTP/1."))
        return false;
    bool ok = false;
    const int status = parts[1].toInt(&ok);
    if (!ok || status < 100 || status > 999)
        return false;

    QList<QPair<QByteArray, QByteArray>> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    if (status < 200) {
        // An interim reply (100 Continue and the like): the real one follows.
        return true;
    }
    m_result.status = status;
    m_result.headers = headers;

    QByteArray transferEncoding;
    QByteArray contentLength;
    for (const auto& [name, value] : headers) {
        if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0)
            transferEncoding = value.toLower();
        else if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            contentLength = value;
    }
    if (status == 204 || status == 304) {
        m_stage = Stage::Done;
    } else if (transferEncoding.contains("chunked")) {
        m_stage = Stage::Chunked;
    } else if (!contentLength.isEmpty()) {
        const qint64 length = contentLength.toLongLong(&ok);
        if (!ok || length < 0 || length > kMaxBody)
            return false;
        m_remaining = length;
        // The whole body in one block: no copy of a large reply each time it
        // outgrows the last. A large body's block is mapped of its own, so it
        // goes back to the system as soon as it is freed, on whatever thread.
        // Taken from this thread's heap, it would stay resident once freed:
        // the allocator trims the top of no thread's heap but the main one's.
        // Past the body's length the block is only reserved, never written.
        m_result.body.reserve(length >= kMappedFrom ? qMax(length + kRoomPastEnd, kAlwaysMapped)
                                                    : length + kRoomPastEnd);
        LargePages::advise(m_result.body.constData(), std::size_t(length));
        m_stage = length == 0 ? Stage::Done : Stage::Length;
    } else {
        m_stage = Stage::UntilClose;
    }
    return true;
}

bool HttpExchange::Reader::parseChunks()
{
    while (true) {
        const qsizetype lineEnd = m_buffer.indexOf("\r\n");
        if (m_inTrailer) {
            if (lineEnd < 0)
                return m_buffer.size() <= kMaxHead;
            const bool last = lineEnd == 0;
            m_buffer.remove(0, lineEnd + 2);
            if (last) {
                m_stage = Stage::Done;
                return true;
            }
            continue;
        }
        if (m_remaining > 0) {
            // Chunk data and its closing line end.
            if (m_buffer.size() < m_remaining + 2)
                return true;
            if (m_buffer.mid(m_remaining, 2) != "\r\n")
                return false;
            appendBody(QByteArrayView(m_buffer).first(m_remaining));
            m_buffer.remove(0, m_remaining + 2);
            m_remaining = 0;
            continue;
        }
        if (lineEnd < 0)
            return m_buffer.size() <= 1024;
        QByteArray sizeText = m_buffer.left(lineEnd);
        if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0)
            sizeText.truncate(semicolon);
        bool ok = false;
        const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0 || m_result.receivedBytes + size > kMaxBody)
            return false;
        m_buffer.remove(0, lineEnd + 2);
        if (size == 0)
            m_inTrailer = true;
        else
            m_remaining = size;
    }
}

void HttpExchange::Reader::finish(bool complete, const QString& error)
{
    if (m_finished)
        return;
    m_finished = true;
    close();
    m_result.complete = complete;
    m_result.error = error;
    // The body's only reference travels with the event: the caller's side
    // holds the last one once the reader is gone.
    const std::lock_guard lock(m_link->mutex);
    m_link->reader = nullptr;
    m_link->answered = true;
    if (HttpExchange* caller = m_link->caller) {
        QMetaObject::invokeMethod(
            caller, [caller, result = std::move(m_result)] { caller->finish(result); }, Qt::QueuedConnection);
    }
}

} // namespace Api
