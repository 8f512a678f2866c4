#include "HttpExchange.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "BodyArrival.h"
#include "LargePages.h"
#include "NetworkLibrary.h"
#include "Timer.h"
#include "Utf8Check.h"

namespace Api {

namespace {

constexpr qsizetype kMaxHead = 64 * 1024;
constexpr qint64 kMaxBody = 64LL * 1024 * 1024;
// The most read from the socket in one pass of the event loop.
constexpr qint64 kReadStep = 256 * 1024;

// A body from this size on has its block's pages written first by a worker.
constexpr qint64 kPrefaultFrom = 1024 * 1024;
// What the worker writes at a time: the most a read waits for it.
constexpr qsizetype kPrefaultStep = 64 * 1024;
// What the worker has the system make present at a time: a large page.
constexpr qsizetype kPopulateStep = 2 * 1024 * 1024;
// The smallest page a system uses: one write in each reaches every page.
constexpr qsizetype kPageBytes = 4096;
// The C allocator maps a block of its own from this size on, whatever it has
// learnt of the program (below it, the size it maps from grows as mapped
// blocks are freed).
constexpr qint64 kAlwaysMapped = 32LL * 1024 * 1024;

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

// The block reserved for a large body is fresh memory: the first write to
// each of its pages costs the system a fault (on a virtual machine some 2 to
// 4 ms per MB, where copying the bytes costs a few hundredths of that), and
// the reader would pay it as it copies the body in. The block is asked for in
// large pages, one fault for hundreds of small ones, and a worker has the
// system make its pages present ahead of the reads, a stretch at a time,
// writing nothing: the reads never wait for it, and where the reader has
// overtaken it the worker goes on above the reader. Where the system cannot
// make pages present so, the worker writes a byte in each page instead, a
// short stretch at a time: the reader then claims what it is about to write
// (waiting, at most, for the worker's stretch there to end) and the worker
// only takes stretches above the claim, so no byte of the body is written by
// both.
struct HttpExchange::Prefault
{
    std::mutex mutex;
    std::condition_variable stretchDone;
    char* data = nullptr;
    qsizetype size = 0;
    qsizetype claimed = 0;     // the reader's from here down
    qsizetype workingFrom = 0; // the start of the stretch the worker is on
    bool working = false;
    bool writing = false; // the stretch being worked on is written, not made present by the system
    bool stopped = false;

    static std::shared_ptr<Prefault> start(char* data, qsizetype size)
    {
        LargePages::advise(data, std::size_t(size));
        auto prefault = std::make_shared<Prefault>();
        prefault->data = data;
        prefault->size = size;
        QThreadPool::globalInstance()->start([prefault] { prefault->run(); });
        return prefault;
    }

    void run()
    {
        qsizetype from = 0;
        bool populates = true;
        while (true) {
            qsizetype to = 0;
            {
                const std::lock_guard lock(mutex);
                from = qMax(from, claimed);
                if (stopped || from >= size)
                    return;
                to = qMin(from + (populates ? kPopulateStep : kPrefaultStep), size);
                workingFrom = from;
                working = true;
                writing = !populates;
            }
            if (populates && !LargePages::populate(data + from, std::size_t(to - from))) {
                // Written from the next stretch on, under the reader's claims.
                populates = false;
                to = from;
            } else if (!populates) {
                for (qsizetype at = from; at < to; at += kPageBytes)
                    data[at] = 0;
            }
            {
                const std::lock_guard lock(mutex);
                working = false;
            }
            stretchDone.notify_all();
            from = to;
        }
    }

    // The reader is about to write below upTo.
    void claim(qsizetype upTo)
    {
        std::unique_lock lock(mutex);
        // The worker's next stretch starts above upTo; the one it is on may
        // not, and is waited for if it is written.
        claimed = qMax(claimed, upTo);
        stretchDone.wait(lock, [&] { return !working || !writing || workingFrom >= upTo; });
    }

    // Before the block can be freed: waits for the stretch being worked on.
    void stop()
    {
        std::unique_lock lock(mutex);
        stopped = true;
        stretchDone.wait(lock, [&] { return !working; });
    }
};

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
    Reader(QObject* parent, std::shared_ptr<Link> link, QUrl url, QByteArray request, BodyFilter filter,
           Arriving arriving)
        : QObject(parent), m_link(std::move(link)), m_url(std::move(url)), m_request(std::move(request)),
          m_filter(std::move(filter)), m_arriving(std::move(arriving))
    {}

    ~Reader() override
    {
        if (m_prefault)
            m_prefault->stop();
        if (m_arrival)
            m_arrival->end(m_result.body);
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
    // Stops the prefault and closes the connection; the reader goes on the
    // next turn of the loop.
    void close();

    std::shared_ptr<Link> m_link;
    QUrl m_url;
    QByteArray m_request;
    BodyFilter m_filter;
    Arriving m_arriving;
    QPointer<QIODevice> m_socket;

    Stage m_stage = Stage::Head;
    QByteArray m_buffer;
    QByteArray m_step; // one read of a filtered body
    qint64 m_remaining = 0;
    bool m_inTrailer = false;
    HttpResult m_result;
    std::shared_ptr<Prefault> m_prefault; // writes the body's pages ahead of the reads
    // A large body's bytes as they come, for a reading that starts on them.
    std::shared_ptr<BodyArrival> m_arrival;
    // The body checked as UTF-8 as it comes in, while the rest is on its way.
    std::optional<Utf8Check> m_utf8;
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
                        std::chrono::milliseconds timeout, Done done, BodyFilter filter, Arriving arriving)
{
    auto* exchange = new HttpExchange(timeout, std::move(done));
    exchange->start(url, requestHead(url, contentType, body.size()) + body, std::move(filter),
                    std::move(arriving));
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

void HttpExchange::start(const QUrl& url, QByteArray request, BodyFilter filter, Arriving arriving)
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
        [root, link = m_link, url, request = std::move(request), filter = std::move(filter),
         arriving = std::move(arriving)]() mutable {
            Reader* reader = nullptr;
            {
                const std::lock_guard lock(link->mutex);
                if (!link->caller)
                    return; // timed out or gone before the connection was made
                reader = new Reader(root, link, std::move(url), std::move(request), std::move(filter),
                                    std::move(arriving));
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
    if (m_prefault)
        m_prefault->stop(); // before the body is handed over, and may be freed
    // No more bytes come: a reading of them as they came ends with them, and
    // keeps the block it reads until it is done.
    if (m_arrival)
        m_arrival->end(m_result.body);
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
    if (m_arrival)
        m_arrival->advance(m_result.body.size());
    if (m_utf8)
        m_utf8->feed(m_result.body, m_stage == Stage::Done);
    if (m_stage == Stage::Done)
        finish(true);
}

void HttpExchange::Reader::readIntoBody()
{
    // Straight from the socket, not through the buffer: a reply of megabytes
    // is copied once on its way in (into the block reserved for it, or into
    // one step's worth for a filter).
    const qint64 want = qMin(m_remaining, m_socket->bytesAvailable());
    if (want <= 0)
        return;
    qint64 got = 0;
    if (m_filter) {
        m_step.resize(want);
        got = qMax<qint64>(m_socket->read(m_step.data(), want), 0);
        appendBody(QByteArrayView(m_step).first(got));
    } else {
        QByteArray& body = m_result.body;
        const qsizetype had = body.size();
        if (m_prefault)
            m_prefault->claim(had + want + 1); // with the terminating zero
        body.resize(had + want);
        got = qMax<qint64>(m_socket->read(body.data() + had, want), 0);
        body.resize(had + got);
        m_result.receivedBytes += got;
    }
    m_remaining -= got;
    if (m_remaining == 0)
        m_stage = Stage::Done;
}

void HttpExchange::Reader::appendBody(QByteArrayView received)
{
    m_result.receivedBytes += received.size();
    if (m_filter) {
        m_filter(received, m_result.body);
    } else {
        if (m_prefault)
            m_prefault->claim(m_result.body.size() + received.size() + 1);
        m_result.body += received;
    }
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
        // outgrows the last. A filtered body keeps only part of it.
        if (!m_filter) {
            // A large body's block is mapped of its own, so it goes back to
            // the system as soon as it is freed, on whatever thread. Taken
            // from this thread's heap, it would stay resident once freed:
            // the allocator trims the top of no thread's heap but the main
            // one's. Past the body's length the block is only reserved, never
            // written.
            m_result.body.reserve(length >= kPrefaultFrom ? qMax(length, kAlwaysMapped) : length);
            if (length >= kPrefaultFrom) {
                m_prefault = Prefault::start(m_result.body.data(), length);
                // Checked as UTF-8 as it comes, so that the reading of a
                // body of megabytes does not first go over it for that.
                m_utf8.emplace();
                // A reading may start on its bytes as they come.
                if (m_arriving) {
                    m_arrival = std::make_shared<BodyArrival>(m_result.body.data(), length);
                    m_arriving(status, m_arrival);
                }
            }
        }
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
    if (complete && m_utf8) {
        m_utf8->feed(m_result.body, true);
        m_result.bodyIsUtf8 = m_utf8->isValid();
    }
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
