#include "HttpExchange.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

#include "NetworkLibrary.h"
#include "Timer.h"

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
// The smallest page a system uses: one write in each reaches every page.
constexpr qsizetype kPageBytes = 4096;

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
// the UI thread would pay it as it copies the body in. A worker writes each
// page once ahead of the reads instead, a short stretch at a time. The reader
// claims what it is about to write (waiting, at most, for the worker's
// stretch there to end) and the worker only takes stretches above the claim,
// so no byte of the body is written by both.
struct HttpExchange::Prefault
{
    std::mutex mutex;
    std::condition_variable stretchDone;
    char* data = nullptr;
    qsizetype size = 0;
    qsizetype claimed = 0;     // the reader's from here down
    qsizetype workingFrom = 0; // the start of the stretch the worker is writing
    bool working = false;
    bool stopped = false;

    static std::shared_ptr<Prefault> start(char* data, qsizetype size)
    {
        auto prefault = std::make_shared<Prefault>();
        prefault->data = data;
        prefault->size = size;
        QThreadPool::globalInstance()->start([prefault] { prefault->run(); });
        return prefault;
    }

    void run()
    {
        qsizetype from = 0;
        while (true) {
            qsizetype to = 0;
            {
                const std::lock_guard lock(mutex);
                from = qMax(from, claimed);
                if (stopped || from >= size)
                    return;
                to = qMin(from + kPrefaultStep, size);
                workingFrom = from;
                working = true;
            }
            for (qsizetype at = from; at < to; at += kPageBytes)
                data[at] = 0;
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
        // The worker's next stretch starts above upTo; the one it is on may not.
        claimed = qMax(claimed, upTo);
        stretchDone.wait(lock, [&] { return !working || workingFrom >= upTo; });
    }

    // Before the block can be freed: waits for the stretch being written.
    void stop()
    {
        std::unique_lock lock(mutex);
        stopped = true;
        stretchDone.wait(lock, [&] { return !working; });
    }
};

void HttpExchange::post(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                        std::chrono::milliseconds timeout, Done done, BodyFilter filter)
{
    auto* exchange = new HttpExchange(url, requestHead(url, contentType, body.size()) + body, timeout,
                                      std::move(done), std::move(filter));
    exchange->start();
}

namespace {
thread_local int t_unfinished = 0;
} // namespace

int HttpExchange::unfinishedCount()
{
    return t_unfinished;
}

HttpExchange::HttpExchange(const QUrl& url, QByteArray request, std::chrono::milliseconds timeout, Done done,
                           BodyFilter filter)
    : QObject(QCoreApplication::instance()), m_url(url), m_request(std::move(request)), m_timeout(timeout),
      m_done(std::move(done)), m_filter(std::move(filter))
{
    // Owned by the application, so a request still in flight at exit is
    // freed with it; its caller is never told (the future is cancelled).
    ++t_unfinished;
}

HttpExchange::~HttpExchange()
{
    if (m_prefault)
        m_prefault->stop();
    if (!m_finished)
        --t_unfinished;
}

void HttpExchange::start()
{
    const QString scheme = m_url.scheme().toLower();
    if (!m_url.isValid() || m_url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Report on the next turn of the loop, as every other outcome.
        QMetaObject::invokeMethod(
            this, [this] { finish(false, QStringLiteral("Not an http(s) address")); }, Qt::QueuedConnection);
        return;
    }
    if (m_timeout.count() > 0) {
        // On the tick source like every other timer: a test steps the
        // time-out instead of waiting for it.
        m_timer = new Timer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &Timer::timeout, this,
                [this] { finish(false, QStringLiteral("No reply within %1 ms").arg(m_timeout.count())); });
        m_timer->start(m_timeout);
    }

    NetworkLibrary& network = networkLibrary();
    const bool secure = isSecure(m_url);
    if (secure && !network.supportsTls()) {
        QMetaObject::invokeMethod(
            this, [this] { finish(false, QStringLiteral("No TLS support")); }, Qt::QueuedConnection);
        return;
    }
    NetworkLibrary::ConnectionEvents events;
    events.connected = [this] {
        m_result.connected = true;
        m_socket->write(m_request);
    };
    events.readable = [this] { onReadable(); };
    events.closed = [this] { onClosed(); };
    events.failed = [this] { onSocketError(); };
    // A large reply is taken in bounded steps, so no single pass of the event
    // loop copies megabytes; the kernel holds the rest until it is read.
    m_socket = network.connection(secure, kReadStep, this, std::move(events));
    network.open(m_socket, m_url.host(), quint16(portOf(m_url)));
}

void HttpExchange::onReadable()
{
    if (m_finished || !m_socket)
        return;
    if (m_stage == Stage::Length && m_buffer.isEmpty())
        readIntoBody();
    else
        m_buffer += m_socket->readAll();
    if (!parse())
        finish(false, QStringLiteral("Malformed reply"));
    else if (m_stage == Stage::Done)
        finish(true);
}

void HttpExchange::readIntoBody()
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

void HttpExchange::appendBody(QByteArrayView received)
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

void HttpExchange::onClosed()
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

void HttpExchange::onSocketError()
{
    if (m_finished)
        return;
    finish(false, m_socket ? m_socket->errorString() : QStringLiteral("No network library"));
}

bool HttpExchange::parse()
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

bool HttpExchange::parseHead(qsizetype end)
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
            m_result.body.reserve(length);
            if (length >= kPrefaultFrom)
                m_prefault = Prefault::start(m_result.body.data(), length);
        }
        m_stage = length == 0 ? Stage::Done : Stage::Length;
    } else {
        m_stage = Stage::UntilClose;
    }
    return true;
}

bool HttpExchange::parseChunks()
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

void HttpExchange::finish(bool complete, const QString& error)
{
    if (m_finished)
        return;
    m_finished = true;
    --t_unfinished;
    if (m_prefault)
        m_prefault->stop(); // before the body is handed over, and may be freed
    if (m_timer)
        m_timer->stop();
    m_result.complete = complete;
    m_result.error = error;
    if (m_socket) {
        // The reply has been read (or given up on): close this request's
        // connection now; nothing reuses it.
        m_socket->disconnect(this);
        networkLibrary().abort(m_socket);
    }
    const Done done = std::move(m_done);
    const HttpResult result = std::move(m_result);
    deleteLater();
    if (done)
        done(result);
}

} // namespace Api
