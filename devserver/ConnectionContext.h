#pragma once

#include <string>

namespace devserver {

class ConnectionStream;

// How often a waiting connection looks at the stop flag, in milliseconds.
constexpr int kSliceMs = 20;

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

} // namespace devserver
