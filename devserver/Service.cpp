#include "Service.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "routes/Routes.h"

namespace devserver {

namespace {

const std::string kApiPrefix = "/api";
constexpr int kSliceMs = 20; // how often a waiting connection looks at the stop flag

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

std::string ipOf(const sockaddr_storage& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

// Splits a raw request head into its request line parts and header lines,
// keeping names and values as sent.
void parseHead(const std::string& head, Request& request)
{
    std::size_t pos = 0;
    bool first = true;
    while (pos < head.size()) {
        const auto end = head.find("\r\n", pos);
        if (end == std::string::npos || end == pos)
            break;
        const std::string line = head.substr(pos, end - pos);
        pos = end + 2;
        if (first) {
            first = false;
            const auto a = line.find(' ');
            const auto b = line.rfind(' ');
            if (a != std::string::npos && b != a) {
                request.method = line.substr(0, a);
                request.target = line.substr(a + 1, b - a - 1);
                request.version = line.substr(b + 1);
            }
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        request.rawHeaders.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
    }
    for (const auto& [name, value] : request.rawHeaders) {
        request.headerList.emplace_back(lower(name), value);
        request.headers.emplace(lower(name), value);
    }
}

} // namespace

class ConnectionStream;

// What the service knows of the connection that the current thread serves.
struct ConnectionContext
{
    int sock = -1;
    int id = 0;
    int clientPort = -1;
    int requestIndex = 0;
    std::string consumed;    // bytes of the current request handed to the parser
    bool drop = false;       // cut the connection: write nothing more
    bool clientGone = false; // the client closed its end while a reply was held
    long truncateAfter = -1;
    long written = 0; // bytes of the current reply sent
    ConnectionStream* stream = nullptr;
};

namespace {
thread_local ConnectionContext* t_connection = nullptr;
} // namespace

// A socket stream that records every byte the parser reads and can cut the
// reply short, so that a test sees the raw request and a real dropped
// connection.
class ConnectionStream final : public httplib::Stream
{
public:
    ConnectionStream(ConnectionContext& context, const std::atomic<bool>& stopping, int timeoutMs)
        : m_context(context), m_stopping(stopping), m_timeoutMs(timeoutMs)
    {}

    // 1: a byte is waiting; 0: nothing within timeoutMs, or stopping; -1: the
    // client closed its end or the socket failed.
    int waitForData(int timeoutMs)
    {
        if (m_begin < m_buffer.size())
            return 1;
        for (int waited = 0; waited < timeoutMs && !m_stopping; waited += kSliceMs) {
            pollfd fd{m_context.sock, POLLIN, 0};
            const int ready = ::poll(&fd, 1, kSliceMs);
            if (ready < 0 && errno != EINTR)
                return -1;
            if (ready > 0) {
                char byte;
                const ssize_t n = ::recv(m_context.sock, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
                if (n > 0)
                    return 1;
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                    return -1;
            }
        }
        return 0;
    }

    bool is_readable() const override { return m_begin < m_buffer.size() || pollFor(POLLIN); }
    bool is_writable() const override { return !m_context.drop && pollFor(POLLOUT); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (m_begin >= m_buffer.size()) {
            if (waitForData(m_timeoutMs) != 1)
                return -1;
            m_buffer.resize(4096);
            const ssize_t n = ::recv(m_context.sock, m_buffer.data(), m_buffer.size(), 0);
            if (n <= 0) {
                m_buffer.clear();
                m_begin = 0;
                return -1;
            }
            m_buffer.resize(std::size_t(n));
            m_begin = 0;
        }
        const std::size_t count = std::min(size, m_buffer.size() - m_begin);
        std::memcpy(ptr, m_buffer.data() + m_begin, count);
        m_context.consumed.append(m_buffer.data() + m_begin, count);
        m_begin += count;
        return ssize_t(count);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (m_context.drop)
            return -1;
        std::size_t allowed = size;
        bool cut = false;
        if (m_context.truncateAfter >= 0) {
            const long left = m_context.truncateAfter - m_context.written;
            if (long(size) > left) {
                allowed = std::size_t(std::max(0L, left));
                cut = true;
            }
        }
        std::size_t sent = 0;
        while (sent < allowed) {
            const ssize_t n = ::send(m_context.sock, ptr + sent, allowed - sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return -1;
            }
            sent += std::size_t(n);
        }
        m_context.written += long(sent);
        if (cut) {
            m_context.drop = true;
            return -1;
        }
        return ssize_t(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(m_context.sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            ip = ipOf(address);
            port = portOf(address);
        }
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(m_context.sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            ip = ipOf(address);
            port = portOf(address);
        }
    }

    socket_t socket() const override { return m_context.sock; }

private:
    bool pollFor(short events) const
    {
        pollfd fd{m_context.sock, events, 0};
        return ::poll(&fd, 1, m_timeoutMs) > 0;
    }

    ConnectionContext& m_context;
    const std::atomic<bool>& m_stopping;
    int m_timeoutMs;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
};

namespace {

bool readExactly(ConnectionStream& stream, std::size_t count, std::string& out)
{
    char buffer[4096];
    while (count > 0) {
        const ssize_t n = stream.read(buffer, std::min(count, sizeof buffer));
        if (n <= 0)
            return false;
        out.append(buffer, std::size_t(n));
        count -= std::size_t(n);
    }
    return true;
}

bool readLine(ConnectionStream& stream, std::string& line)
{
    line.clear();
    char byte;
    while (line.size() < 8192) {
        if (stream.read(&byte, 1) != 1)
            return false;
        line += byte;
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) {
            line.resize(line.size() - 2);
            return true;
        }
    }
    return false;
}

constexpr std::size_t kMaxBody = 64u << 20;

// Reads a request body as its headers frame it: chunked, by Content-Length,
// or none. False when the client sent less than it announced.
bool readBody(ConnectionStream& stream, const httplib::Request& req, std::string& body)
{
    if (lower(req.get_header_value("transfer-encoding")).find("chunked") != std::string::npos) {
        std::string line;
        while (true) {
            if (!readLine(stream, line))
                return false;
            const std::size_t size = std::strtoul(line.c_str(), nullptr, 16);
            if (size == 0)
                break;
            if (body.size() + size > kMaxBody || !readExactly(stream, size, body) || !readLine(stream, line))
                return false;
        }
        do {
            if (!readLine(stream, line))
                return false;
        } while (!line.empty());
        return true;
    }
    if (!req.has_header("content-length"))
        return true;
    const std::size_t length = std::strtoul(req.get_header_value("content-length").c_str(), nullptr, 10);
    return length <= kMaxBody && readExactly(stream, length, body);
}

} // namespace

// httplib's server with its own connection loop over ConnectionStream: the
// parser and the routes stay httplib's, the socket is the service's.
class ConnectionServer final : public httplib::Server
{
public:
    explicit ConnectionServer(Service& service) : m_service(service) {}

private:
    bool process_and_close_socket(socket_t sock) override
    {
        ConnectionContext context;
        context.sock = sock;
        {
            sockaddr_storage address{};
            socklen_t length = sizeof address;
            if (::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
                context.clientPort = portOf(address);
        }
        context.id = m_service.openConnection(context.clientPort);
        t_connection = &context;

        const int readTimeoutMs = int(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000);
        ConnectionStream stream(context, m_service.m_stopping, std::max(readTimeoutMs, kSliceMs));
        context.stream = &stream;
        bool byClient = false;
        for (std::size_t count = 0;; ++count) {
            const int waitMs =
                int(count == 0 ? std::max(readTimeoutMs, kSliceMs) : keep_alive_timeout_sec_ * 1000);
            const int ready = stream.waitForData(waitMs);
            if (ready < 0)
                byClient = true;
            if (ready != 1)
                break;
            context.consumed.clear();
            context.written = 0;
            context.truncateAfter = -1;
            context.requestIndex = int(count) + 1;
            const bool lastAllowed = count + 1 >= keep_alive_max_count_;
            bool closed = false;
            const bool ok = process_request(stream, lastAllowed, closed, nullptr);
            if (!ok || closed || lastAllowed || context.drop)
                break;
        }
        t_connection = nullptr;
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        m_service.closeConnection(context.id, byClient || context.clientGone, context.drop && !context.clientGone);
        return true;
    }

    Service& m_service;
};

std::optional<std::string> Request::field(const std::string& name) const
{
    for (const auto& [key, value] : fields) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

std::optional<std::string> Request::header(const std::string& name) const
{
    const auto it = headers.find(lower(name));
    if (it == headers.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> Request::fieldNames() const
{
    std::vector<std::string> names;
    for (const auto& field : fields)
        names.push_back(field.first);
    return names;
}

Response Response::json(const nlohmann::ordered_json& value, int status)
{
    Response response;
    response.status = status;
    response.body = value.dump();
    return response;
}

Service::Service() : m_server(std::make_unique<ConnectionServer>(*this)) {}

Service::~Service()
{
    stop();
}

void Service::route(const std::string& path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(handler);
}

void Service::addFixtureRoutes()
{
    registerFixtureRoutes(*this);
}

bool Service::start(const std::string& host, int port)
{
    // API requests are read here, before httplib's own body reading: the
    // fake must take whatever arrives (httplib would parse, and could refuse,
    // a multipart body itself), and it records the bytes exactly as sent.
    m_server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "POST" || req.path.rfind(kApiPrefix + "/", 0) != 0)
            return httplib::Server::HandlerResponse::Unhandled;
        ConnectionContext* connection = t_connection;
        std::string body;
        if (!connection || !readBody(*connection->stream, req, body)) {
            if (connection)
                connection->drop = true;
            return httplib::Server::HandlerResponse::Handled;
        }
        Request request;
        request.path = req.path.substr(kApiPrefix.size());
        const auto headEnd = connection->consumed.find("\r\n\r\n");
        request.rawHead = connection->consumed.substr(0, headEnd == std::string::npos ? 0 : headEnd + 4);
        request.rawRequest = connection->consumed;
        request.rawBody = connection->consumed.substr(request.rawHead.size());
        parseHead(request.rawHead, request);
        request.clientPort = connection->clientPort;
        request.connectionId = connection->id;
        request.indexOnConnection = connection->requestIndex;
        request.multipartOk =
            parseMultipart(body, boundaryOf(req.get_header_value("content-type")), request.fields);

        const Outcome outcome = handle(request, connection);
        log("POST " + request.path + " " +
            (connection->drop ? std::string("dropped") : std::to_string(outcome.status)));
        if (connection->drop)
            return httplib::Server::HandlerResponse::Handled;
        res.status = outcome.status;
        for (const auto& [name, value] : outcome.extraHeaders)
            res.set_header(name.c_str(), value);
        res.set_content(outcome.body, outcome.contentType.c_str());
        return httplib::Server::HandlerResponse::Handled;
    });
    m_server->Get(R"(/media/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m_mutex);
        const auto it = m_media.find(req.matches[1]);
        if (it == m_media.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second.first, it->second.second.c_str());
    });
    m_server->set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            // A fixture route that throws answers 500 and says why on the service's log.
            try {
                if (error)
                    std::rethrow_exception(error);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "devserver: %s failed: %s\n", req.path.c_str(), e.what());
            } catch (...) {
                std::fprintf(stderr, "devserver: %s failed\n", req.path.c_str());
            }
            res.status = 500;
        });
    if (port == 0)
        m_port = m_server->bind_to_any_port(host.c_str());
    else
        m_port = m_server->bind_to_port(host.c_str(), port) ? port : -1;
    if (m_port <= 0)
        return false;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only works on a server that is listening: wait for it.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_server->is_running();
}

void Service::stop()
{
    if (m_thread.joinable()) {
        m_stopping = true;
        m_changed.notify_all();
        m_server->stop();
        m_thread.join();
    }
}

std::string Service::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + kApiPrefix;
}

std::string Service::mediaUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/media";
}

void Service::setMediaFile(const std::string& name, std::string content, std::string contentType)
{
    std::lock_guard lock(m_mutex);
    m_media[name] = {std::move(content), std::move(contentType)};
}

void Service::script(const std::string& path, ScriptedReply reply)
{
    std::lock_guard lock(m_mutex);
    m_scripts[path] = std::move(reply);
}

void Service::scriptOnce(const std::string& path, ScriptedReply reply)
{
    std::lock_guard lock(m_mutex);
    m_onceScripts[path].push_back(std::move(reply));
}

void Service::clearScripts()
{
    std::lock_guard lock(m_mutex);
    m_scripts.clear();
    m_onceScripts.clear();
}

std::vector<Request> Service::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<Request> Service::requestsTo(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Request> matching;
    std::copy_if(m_requests.begin(), m_requests.end(), std::back_inserter(matching),
                 [&path](const Request& r) { return r.path == path; });
    return matching;
}

void Service::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

bool Service::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

std::vector<Connection> Service::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

bool Service::waitForConnectionsClosed(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] {
        return std::none_of(m_connections.begin(), m_connections.end(),
                            [](const Connection& c) { return c.open; });
    });
}

void Service::withState(const std::function<void(State&)>& fn)
{
    std::lock_guard lock(m_mutex);
    fn(m_state);
}

void Service::setLogger(std::function<void(const std::string& line)> logger)
{
    std::lock_guard lock(m_mutex);
    m_logger = std::move(logger);
}

void Service::log(const std::string& line)
{
    std::function<void(const std::string&)> logger;
    {
        std::lock_guard lock(m_mutex);
        logger = m_logger;
    }
    if (logger)
        logger(line);
}

int Service::openConnection(int clientPort)
{
    std::lock_guard lock(m_mutex);
    Connection connection;
    connection.id = int(m_connections.size()) + 1;
    connection.clientPort = clientPort;
    m_connections.push_back(connection);
    m_changed.notify_all();
    return connection.id;
}

void Service::closeConnection(int id, bool byClient, bool dropped)
{
    std::lock_guard lock(m_mutex);
    if (id >= 1 && id <= int(m_connections.size())) {
        Connection& connection = m_connections[std::size_t(id) - 1];
        connection.open = false;
        connection.closedByClient = byClient;
        connection.dropped = dropped;
    }
    m_changed.notify_all();
}

bool Service::hold(ConnectionContext* connection, int delayMs, bool forever)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    while (forever || std::chrono::steady_clock::now() < until) {
        if (m_stopping)
            return false;
        if (connection) {
            pollfd fd{connection->sock, POLLIN, 0};
            if (::poll(&fd, 1, 0) > 0) {
                char byte;
                if (::recv(connection->sock, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
                    connection->clientGone = true; // the client gave up
                    return false;
                }
            }
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::milliseconds(kSliceMs), [this] { return m_stopping.load(); });
    }
    return true;
}

Service::Outcome Service::handle(const Request& request, ConnectionContext* connection)
{
    std::optional<ScriptedReply> scripted;
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        const std::string path = request.path;
        if (connection) {
            for (Connection& c : m_connections) {
                if (c.id == connection->id)
                    ++c.requests;
            }
        }
        m_requests.push_back(request);
        m_changed.notify_all();
        if (auto once = m_onceScripts.find(path); once != m_onceScripts.end() && !once->second.empty()) {
            scripted = once->second.front();
            once->second.pop_front();
        } else if (auto it = m_scripts.find(path); it != m_scripts.end()) {
            scripted = it->second;
        } else if (auto route = m_routes.find(path); route != m_routes.end()) {
            handler = route->second;
        }
    }
    Outcome outcome;
    if (scripted) {
        if ((scripted->delayMs > 0 || scripted->stall) && !hold(connection, scripted->delayMs, scripted->stall)) {
            if (connection)
                connection->drop = true;
            return outcome;
        }
        if (scripted->dropConnection && connection) {
            connection->drop = true;
            return outcome;
        }
        if (connection)
            connection->truncateAfter = scripted->truncateAfterBytes;
        outcome.status = scripted->status;
        outcome.body = scripted->body;
        outcome.contentType = scripted->contentType;
        outcome.extraHeaders = scripted->extraHeaders;
        return outcome;
    }
    if (!handler) {
        outcome.status = 404;
        outcome.body = R"({"status":"error","message":"Unknown path"})";
        return outcome;
    }
    std::lock_guard lock(m_mutex);
    const Response response = handler(request, m_state);
    outcome.status = response.status;
    outcome.body = response.body;
    outcome.contentType = response.contentType;
    return outcome;
}

} // namespace devserver
