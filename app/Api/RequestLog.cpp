#include "RequestLog.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace Api {

namespace {

const char* const kRedacted = "<redacted>";

LogSink& sink()
{
    static LogSink s_sink;
    return s_sink;
}

// Debug lines in the order they were logged. A line of 16 KB or more (the
// head of a large reply) is written by a worker thread, so the UI thread does
// not wait while a slow terminal or pipe takes it; a line logged while one is
// queued waits its turn behind it. Lines are written whole before exit.
class LogWriter final
{
public:
    static LogWriter& instance()
    {
        static LogWriter writer;
        return writer;
    }

    void write(QByteArray head, QByteArray value)
    {
        std::unique_lock lock(m_mutex);
        if (m_queue.empty() && !m_writing && head.size() + value.size() < kLargeLine) {
            put(head, value);
            return;
        }
        m_queue.push_back({std::move(head), std::move(value)});
        if (!m_worker.joinable())
            m_worker = std::thread([this] { run(); });
        m_wake.notify_one();
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        m_drained.wait(lock, [this] { return m_queue.empty() && !m_writing; });
    }

    ~LogWriter()
    {
        flush();
        {
            std::unique_lock lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_worker.joinable())
            m_worker.join();
    }

private:
    struct Line
    {
        QByteArray head;
        QByteArray value;
    };
    static constexpr qsizetype kLargeLine = 16 * 1024;

    static void put(const QByteArray& head, const QByteArray& value)
    {
        // Two writes rather than one joined copy of a value that can be megabytes long.
        std::fwrite(head.constData(), 1, size_t(head.size()), stdout);
        std::fwrite(value.constData(), 1, size_t(value.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            Line line = std::move(m_queue.front());
            m_queue.pop_front();
            m_writing = true;
            lock.unlock();
            put(line.head, line.value);
            lock.lock();
            m_writing = false;
            if (m_queue.empty())
                m_drained.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    std::deque<Line> m_queue;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_worker;
};

// value as a debug line holds it: whole up to kLoggedBytes, otherwise its
// head, cut before a character that would not fit, and the size of the whole.
QByteArray bounded(const QByteArray& value, qsizetype total)
{
    if (value.size() <= kLoggedBytes)
        return value;
    qsizetype cut = kLoggedBytes;
    // Back to the first byte of a UTF-8 sequence, so no character is split.
    while (cut > 0 && (uchar(value.at(cut)) & 0xC0) == 0x80)
        --cut;
    return value.left(cut) + "\xE2\x80\xA6 (" + QByteArray::number(total >= 0 ? total : value.size()) +
           " bytes in all)";
}

bool looksLikeJson(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && (text[first] == '{' || text[first] == '[');
}

} // namespace

bool isSecretKey(const QString& key)
{
    // Identity numbers and the meeting links' pass code, by name.
    static const QStringList secrets{
        QStringLiteral("aadhar_number"), QStringLiteral("epic_number"), QStringLiteral("dl_number"),
        QStringLiteral("dob"),           QStringLiteral("pwd"),
    };
    // Every other secret by its kind, so a key the service adds later
    // ("remember_token", "reset_otp") is hidden too.
    static const QStringList kinds{
        QStringLiteral("token"),  QStringLiteral("password"),  QStringLiteral("otp"),
        QStringLiteral("secret"), QStringLiteral("pass_code"), QStringLiteral("passcode"),
    };
    const QString name = key.trimmed();
    if (secrets.contains(name, Qt::CaseInsensitive))
        return true;
    return std::any_of(kinds.begin(), kinds.end(),
                       [&name](const QString& kind) { return name.contains(kind, Qt::CaseInsensitive); });
}

namespace {

// isSecretKey for a key of a reply. The same few keys come back on every
// record of a list, so each is judged once per thread (the cache is emptied
// when a reply keyed by ids or the like fills it).
bool isSecretReplyKey(const std::string& key)
{
    thread_local std::unordered_map<std::string, bool> judged;
    if (const auto it = judged.find(key); it != judged.end())
        return it->second;
    if (judged.size() >= 4096)
        judged.clear();
    const bool secret = isSecretKey(QString::fromStdString(key));
    judged.emplace(key, secret);
    return secret;
}

} // namespace

QString describeFields(const Fields& fields)
{
    QStringList parts;
    for (const Field& field : fields)
        parts << field.name + QStringLiteral(": ") +
                     (isSecretKey(field.name) ? QString::fromLatin1(kRedacted) : field.value);
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

nlohmann::ordered_json redacted(const nlohmann::ordered_json& value)
{
    if (value.is_object()) {
        nlohmann::ordered_json copy = nlohmann::ordered_json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            copy[it.key()] = isSecretReplyKey(it.key()) && !it.value().is_null()
                                 ? nlohmann::ordered_json(kRedacted)
                                 : redacted(it.value());
        }
        return copy;
    }
    if (value.is_array()) {
        nlohmann::ordered_json copy = nlohmann::ordered_json::array();
        for (const auto& element : value)
            copy.push_back(redacted(element));
        return copy;
    }
    if (value.is_string() && looksLikeJson(value.get_ref<const std::string&>())) {
        // A record kept as JSON text ("user_data") is redacted inside too.
        const auto inner = nlohmann::ordered_json::parse(value.get_ref<const std::string&>(), nullptr, false);
        if (!inner.is_discarded() && (inner.is_object() || inner.is_array())) {
            const auto clean = redacted(inner);
            if (clean != inner)
                return clean.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        }
    }
    return value;
}

namespace {

// Whether redacted(value) would differ from value: most replies hold no
// secret, and a large one is then written without a deep copy.
bool holdsSecret(const nlohmann::ordered_json& value)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if ((isSecretReplyKey(it.key()) && !it.value().is_null()) || holdsSecret(it.value()))
                return true;
        }
        return false;
    }
    if (value.is_array())
        return std::any_of(value.begin(), value.end(), [](const auto& element) { return holdsSecret(element); });
    if (value.is_string() && looksLikeJson(value.get_ref<const std::string&>())) {
        const auto inner = nlohmann::ordered_json::parse(value.get_ref<const std::string&>(), nullptr, false);
        return !inner.is_discarded() && (inner.is_object() || inner.is_array()) && holdsSecret(inner);
    }
    return false;
}

} // namespace

QString redactedUrl(const QString& url)
{
    const qsizetype question = url.indexOf(QLatin1Char('?'));
    if (question < 0)
        return url;
    qsizetype end = url.indexOf(QLatin1Char('#'), question);
    if (end < 0)
        end = url.size();
    QStringList items = url.mid(question + 1, end - question - 1).split(QLatin1Char('&'));
    for (QString& item : items) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? item : item.left(equals);
        if (isSecretKey(QUrl::fromPercentEncoding(key.toUtf8())))
            item = key + QLatin1Char('=') + QLatin1String(kRedacted);
    }
    return url.left(question + 1) + items.join(QLatin1Char('&')) + url.mid(end);
}

void debugLine(const QString& label, const QString& value)
{
    debugLineUtf8(label, value.toUtf8());
}

void debugLineUtf8(const QString& label, const QByteArray& value, qsizetype total)
{
    const QByteArray head = label.toUtf8();
    const QByteArray shown = bounded(value, total);
    if (sink()) {
        sink()(head + shown);
        return;
    }
    LogWriter::instance().write(head, shown);
}

void flushLog()
{
    LogWriter::instance().flush();
}

void logRequestBody(const Fields& fields)
{
    debugLine(QStringLiteral("requestBody: "), describeFields(fields));
}

void logUrl(const QString& label, const QString& url)
{
    debugLine(label, redactedUrl(url));
}

QString replyLogText(const JsonView& reply)
{
    return QString::fromUtf8(replyLogBytes(reply));
}

QByteArray replyLogBytes(const JsonView& reply)
{
    const auto dump = [](const nlohmann::ordered_json& value) {
        return QByteArray::fromStdString(
            value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    };
    const nlohmann::ordered_json tree = reply.toOwned();
    return holdsSecret(tree) ? dump(redacted(tree)) : dump(tree);
}

namespace {

// Keeps the first bytes written and stops the writing once they exceed limit.
class HeadOutput final : public nlohmann::detail::output_adapter_protocol<char>
{
public:
    struct Full
    {
    };

    HeadOutput(std::string& text, std::size_t limit) : m_text(text), m_limit(limit) {}

    void write_character(char c) override { write_characters(&c, 1); }

    void write_characters(const char* s, std::size_t length) override
    {
        const std::size_t room = m_limit + 1 - m_text.size();
        m_text.append(s, std::min(length, room));
        if (m_text.size() > m_limit)
            throw Full{};
    }

private:
    std::string& m_text;
    std::size_t m_limit;
};

// The head of a reply at hand as a tree.
QByteArray treeHead(const nlohmann::ordered_json& reply, qsizetype limit)
{
    // Written as dump() writes it, into an output that stops after limit + 1
    // bytes: the head of a reply of megabytes costs no more than its own size.
    const auto write = [limit](const nlohmann::ordered_json& value) {
        std::string text;
        auto output = std::make_shared<HeadOutput>(text, std::size_t(std::max<qsizetype>(limit, 0)));
        nlohmann::detail::serializer<nlohmann::ordered_json> serializer(
            output, ' ', nlohmann::ordered_json::error_handler_t::replace);
        try {
            serializer.dump(value, false, false, 0);
        } catch (const HeadOutput::Full&) {
        }
        return QByteArray::fromStdString(text);
    };
    return holdsSecret(reply) ? write(redacted(reply)) : write(reply);
}

// The first values of a reply copied into a tree until they alone make more
// than a given number of bytes when written out (each value counted at no
// more than its written size).
class HeadCopy final
{
public:
    explicit HeadCopy(qsizetype enough) : m_enough(enough) {}

    // Containers still open where the copy stopped.
    int open() const { return m_open; }

    // False once there is enough: target then holds what was copied so far
    // (a key or an element whose value was not reached as null).
    bool copy(const JsonView& value, nlohmann::ordered_json& target)
    {
        if (value.is_object()) {
            if (!count(2))
                return false;
            target = nlohmann::ordered_json::object();
            ++m_open;
            for (const JsonMember member : value.items()) {
                if (!count(qsizetype(member.key.size()) + 3))
                    return false;
                if (!copy(member.value, target[std::string(member.key)]))
                    return false;
            }
            --m_open;
            return true;
        }
        if (value.is_array()) {
            if (!count(2))
                return false;
            target = nlohmann::ordered_json::array();
            ++m_open;
            for (const JsonView element : value) {
                target.push_back(nullptr);
                if (!copy(element, target.back()))
                    return false;
            }
            --m_open;
            return true;
        }
        if (value.is_string()) {
            const std::string_view text = value.get<std::string_view>();
            if (!count(qsizetype(text.size()) + 2))
                return false;
            target = std::string(text);
            return true;
        }
        if (!count(value.is_number() ? 1 : 4))
            return false;
        target = value.toOwned();
        return true;
    }

private:
    // False, before the next value is taken, once there is enough.
    bool count(qsizetype bytes)
    {
        if (m_counted > m_enough)
            return false;
        m_counted += bytes;
        return true;
    }

    qsizetype m_enough;
    qsizetype m_counted = 0;
    int m_open = 0;
};

} // namespace

QByteArray replyLogHead(const JsonView& reply, qsizetype limit)
{
    // What the first values make written out, past what the head takes, is
    // the head of the whole; only a value left open at the cut (its key with
    // no value yet, its closing brackets) is written otherwise, and it comes
    // after what was copied. A reply whose secrets were written shorter may
    // need more than was copied: then it is copied whole.
    const qsizetype enough = 2 * std::max<qsizetype>(limit, 0) + 64;
    nlohmann::ordered_json head;
    HeadCopy copy(enough);
    if (copy.copy(reply, head))
        return treeHead(head, limit);
    const qsizetype sure = limit + 1 + 4 + copy.open();
    const QByteArray written = treeHead(head, sure);
    if (written.size() > sure)
        return written.left(limit + 1);
    return treeHead(reply.toOwned(), limit);
}

void logReply(const QString& label, const JsonView& reply)
{
    debugLineUtf8(label, replyLogBytes(reply));
}

LogSink setLogSink(LogSink replacement)
{
    LogSink previous = std::move(sink());
    sink() = std::move(replacement);
    return previous;
}

} // namespace Api
