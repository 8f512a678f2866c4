#pragma once

namespace Api {

class ApiClient;

// Where the one entry point and the media fetch find the client that carries
// their requests. The app's registry of shared services installs itself; until
// one is installed they use a client of their own.
class Transport
{
public:
    virtual ~Transport() = default;
    virtual ApiClient& client() = 0;
};

// Installs transport (null: back to the client of their own); the caller keeps it.
void setTransport(Transport* transport);
// The installed transport's client.
ApiClient& transportClient();

} // namespace Api
