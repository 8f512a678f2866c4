#pragma once

#include <httplib.h>

namespace devserver {

class Service;
struct ConnectionContext;

// httplib's server with its own connection loop over ConnectionStream: the
// parser and the routes stay httplib's, the socket is the service's.
class ConnectionServer final : public httplib::Server
{
public:
    explicit ConnectionServer(Service& service);
    ~ConnectionServer() override;

    // The connection the calling thread serves; none outside a connection's thread.
    static ConnectionContext* current();

private:
    bool process_and_close_socket(socket_t sock) override;

    Service& m_service;
};

} // namespace devserver
