/*
 * Moves bytes between a socket and httplib's parser through a small read buffer. read() refills
 * the buffer when it is used up and records what it hands out in the shared context; write() obeys
 * the context's limit on reply bytes and its drop flag. Waiting is cut into short slices so that a
 * stopping service is noticed. readBody() and its helpers build on read(), so body bytes are
 * recorded as well.
 */
#include "ConnectionStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "HttpHead.h"

namespace devserver {

namespace {

std::string ipOf(const sockaddr_storage& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

// Loops because read() may return less than asked. When the stream ends early, the bytes received
// so far stay in out.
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
    // Gives up when 8192 bytes hold no CRLF. Taking one byte at a time leaves whatever follows the
    // line in the stream's buffer for the next reader.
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

// 64 shifted left by 20 bits is 67,108,864 bytes, or 64 MiB.
constexpr std::size_t kMaxBody = 64u << 20;

} // namespace

int portOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

ConnectionStream::ConnectionStream(ConnectionContext& context, const std::atomic<bool>& stopping, int timeoutMs)
    : m_context(context), m_stopping(stopping), m_timeoutMs(timeoutMs)
{}

int ConnectionStream::waitForData(int timeoutMs)
{
    // An earlier recv() may have fetched these bytes already, and poll() would not report them.
    if (m_begin < m_buffer.size())
        return 1;
    // The stop flag is checked before each slice: a timeout of 50 ms gives up to three polls, at
    // 0, 20 and 40.
    for (int waited = 0; waited < timeoutMs && !m_stopping; waited += kSliceMs) {
        pollfd fd{m_context.sock, POLLIN, 0};
        const int ready = ::poll(&fd, 1, kSliceMs);
        if (ready < 0 && errno != EINTR)
            return -1;
        if (ready > 0) {
            char byte;
            // A socket whose peer has closed also polls as readable. Peeking one byte tells the
            // cases apart without taking it: 0 means the end of the stream, and a passing error
            // such as EAGAIN just goes on waiting.
            const ssize_t n = ::recv(m_context.sock, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
            if (n > 0)
                return 1;
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                return -1;
        }
    }
    return 0;
}

bool ConnectionStream::is_readable() const
{
    return m_begin < m_buffer.size() || pollFor(POLLIN);
}

bool ConnectionStream::is_writable() const
{
    return !m_context.drop && pollFor(POLLOUT);
}

ssize_t ConnectionStream::read(char* ptr, size_t size)
{
    if (m_begin >= m_buffer.size()) {
        // A timeout, a stop and a closed connection all reach the caller as -1.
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
    // Hands out what the buffer has without waiting for more: with 10 bytes left and a size of
    // 4096, it returns 10.
    const std::size_t count = std::min(size, m_buffer.size() - m_begin);
    std::memcpy(ptr, m_buffer.data() + m_begin, count);
    // Recorded when handed out, not when received, so bytes still in the buffer do not count
    // towards the current request.
    m_context.consumed.append(m_buffer.data() + m_begin, count);
    m_begin += count;
    return ssize_t(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size)
{
    if (m_context.drop)
        return -1;
    std::size_t allowed = size;
    bool cut = false;
    if (m_context.truncateAfter >= 0) {
        // With a limit of 100 and 80 bytes already written, a write of 50 sends 20 and then fails.
        // A write of exactly 20 passes in full and cuts nothing.
        const long left = m_context.truncateAfter - m_context.written;
        if (long(size) > left) {
            allowed = std::size_t(std::max(0L, left));
            cut = true;
        }
    }
    std::size_t sent = 0;
    while (sent < allowed) {
        // MSG_NOSIGNAL makes a closed peer an ordinary error instead of a SIGPIPE, which by
        // default would end the process. send() may take only part of the data, hence the loop.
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
        // From here on each write() fails at once, and the loop in ConnectionServer ends after
        // this request.
        m_context.drop = true;
        return -1;
    }
    return ssize_t(size);
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(m_context.sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        ip = ipOf(address);
        port = portOf(address);
    }
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(m_context.sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        ip = ipOf(address);
        port = portOf(address);
    }
}

socket_t ConnectionStream::socket() const
{
    return m_context.sock;
}

bool ConnectionStream::pollFor(short events) const
{
    pollfd fd{m_context.sock, events, 0};
    return ::poll(&fd, 1, m_timeoutMs) > 0;
}

bool readBody(ConnectionStream& stream, const httplib::Request& req, std::string& body)
{
    // Checked before Content-Length, so chunked framing wins when a request carries both headers.
    if (http::lower(req.get_header_value("transfer-encoding")).find("chunked") != std::string::npos) {
        std::string line;
        while (true) {
            if (!readLine(stream, line))
                return false;
            // The size is hexadecimal: "1A" means 26 bytes. strtoul() stops at the first character
            // that is no digit, so an extension after ";" is ignored.
            const std::size_t size = std::strtoul(line.c_str(), nullptr, 16);
            if (size == 0)
                break;
            // The second readLine() takes the CRLF that follows the chunk's data. Without it the
            // next size line would read as empty, count as 0 and end the body too early.
            if (body.size() + size > kMaxBody || !readExactly(stream, size, body) || !readLine(stream, line))
                return false;
        }
        // Reads off any trailer lines and the closing empty line, so that the next request on the
        // connection starts at its own first byte.
        do {
            if (!readLine(stream, line))
                return false;
        } while (!line.empty());
        return true;
    }
    // Without either header there is no body, which counts as success and leaves body untouched.
    if (!req.has_header("content-length"))
        return true;
    const std::size_t length = std::strtoul(req.get_header_value("content-length").c_str(), nullptr, 10);
    return length <= kMaxBody && readExactly(stream, length, body);
}

} // namespace devserver
