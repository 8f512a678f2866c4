#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <vector>

#include "ConnectionContext.h"

namespace devserver {

// A socket stream that records every byte the parser reads and can cut the
// reply short, so that a test sees the raw request and a real dropped
// connection.
class ConnectionStream final : public httplib::Stream
{
public:
    ConnectionStream(ConnectionContext& context, const std::atomic<bool>& stopping, int timeoutMs);

    // 1: a byte is waiting; 0: nothing within timeoutMs, or stopping; -1: the
    // client closed its end or the socket failed.
    int waitForData(int timeoutMs);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

private:
    bool pollFor(short events) const;

    ConnectionContext& m_context;
    const std::atomic<bool>& m_stopping;
    int m_timeoutMs;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
};

// The port of a socket address (-1 when it is neither IPv4 nor IPv6).
int portOf(const sockaddr_storage& address);

// Reads a request body as its headers frame it: chunked, by Content-Length,
// or none. False when the client sent less than it announced.
bool readBody(ConnectionStream& stream, const httplib::Request& req, std::string& body);

} // namespace devserver
