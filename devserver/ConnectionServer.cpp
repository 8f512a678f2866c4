/*
 * Serves one accepted socket from the first wait to the close. A context on the stack describes
 * the connection, and a thread-local pointer lets code that runs inside process_request() find it
 * through current(). Each round waits for data, resets the per-request fields and lets httplib
 * parse and answer one request.
 */
#include "ConnectionServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "ConnectionContext.h"
#include "ConnectionStream.h"
#include "Service.h"

namespace devserver {

namespace {
thread_local ConnectionContext* t_connection = nullptr;
} // namespace

ConnectionServer::ConnectionServer(Service& service) : m_service(service) {}

ConnectionServer::~ConnectionServer() = default;

ConnectionContext* ConnectionServer::current()
{
    return t_connection;
}

bool ConnectionServer::process_and_close_socket(socket_t sock)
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
        // The first request is given the read timeout, later ones the keep-alive timeout.
        const int waitMs = int(count == 0 ? std::max(readTimeoutMs, kSliceMs) : keep_alive_timeout_sec_ * 1000);
        const int ready = stream.waitForData(waitMs);
        if (ready < 0)
            byClient = true;
        if (ready != 1)
            break;
        context.consumed.clear();
        context.written = 0;
        // Reset for each request, or the cut scripted for one reply would also hit the next one on
        // this connection.
        context.truncateAfter = -1;
        context.requestIndex = int(count) + 1;
        // The count starts at 0: with a limit of 5, count 4 is the fifth and last request.
        const bool lastAllowed = count + 1 >= keep_alive_max_count_;
        bool closed = false;
        const bool ok = process_request(stream, lastAllowed, closed, nullptr);
        if (!ok || closed || lastAllowed || context.drop)
            break;
    }
    // Cleared before context goes out of scope, or current() would return a dangling pointer on
    // this thread.
    t_connection = nullptr;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    // A drop that follows from the client's leaving is recorded as closed by the client, not as
    // dropped by the service.
    m_service.closeConnection(context.id, byClient || context.clientGone, context.drop && !context.clientGone);
    return true;
}

} // namespace devserver
