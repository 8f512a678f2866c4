// The stand-in service for the demo run: devserver [--port N]

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>

#include <string>

#include "Service.h"

int main(int argc, char** argv)
{
    int port = 8765;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0)
            port = std::atoi(argv[i + 1]);
    }
    // Wait for a stop signal in this thread; the service answers in its own.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    devserver::Service service;
    service.addFixtureRoutes();
    // One line per request, so the demo run shows the service answering.
    service.setLogger([](const std::string& line) {
        std::printf("devserver: %s\n", line.c_str());
        std::fflush(stdout);
    });
    if (!service.start("127.0.0.1", port)) {
        std::fprintf(stderr, "devserver: cannot listen on port %d\n", port);
        return 1;
    }
    std::printf("devserver: listening on %s\n", service.baseUrl().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    service.stop();
    return 0;
}
