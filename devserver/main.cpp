// The stand-in service for the demo run:
// devserver [--port N] [--state FILE] [--block EMAIL]...
//
// With --state, the service starts from the state saved in FILE (when there is
// one) and saves its state there when it is stopped (SIGINT or SIGTERM), so a
// stop and a restart look to the app like a dropped and restored connection:
// sign-ins, attempts and saved answers are all still there.
//
// With --block, the student of that e-mail address is blocked from the start:
// "/block-student" gives them the empty reply that means no access.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>

#include <fstream>
#include <string>
#include <vector>

#include "Service.h"

int main(int argc, char** argv)
{
    int port = 8765;
    std::string stateFile;
    std::vector<std::string> blocked;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0)
            port = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--state") == 0)
            stateFile = argv[i + 1];
        else if (std::strcmp(argv[i], "--block") == 0)
            blocked.emplace_back(argv[i + 1]);
    }
    // Wait for a stop signal in this thread; the service answers in its own.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    devserver::Service service;
    service.addFixtureRoutes();
    if (!stateFile.empty()) {
        std::ifstream in(stateFile);
        if (in) {
            auto saved = nlohmann::ordered_json::parse(in, nullptr, false);
            if (saved.is_object()) {
                service.withState([&](devserver::State& state) { state.data = std::move(saved); });
                std::printf("devserver: state restored from %s\n", stateFile.c_str());
            } else {
                std::fprintf(stderr, "devserver: %s is not a saved state; starting fresh\n", stateFile.c_str());
            }
        }
    }
    for (const std::string& email : blocked) {
        bool found = false;
        service.withState([&](devserver::State& state) {
            for (auto& student : state.data["students"]) {
                if (student.value("email", std::string()) == email) {
                    student["blocked"] = true;
                    found = true;
                }
            }
        });
        if (!found)
            std::fprintf(stderr, "devserver: no student %s to block\n", email.c_str());
    }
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
    if (!stateFile.empty()) {
        const std::string partial = stateFile + ".partial";
        std::ofstream out(partial, std::ios::trunc);
        service.withState([&](devserver::State& state) { out << state.data.dump(); });
        out.close();
        if (out && std::rename(partial.c_str(), stateFile.c_str()) == 0)
            std::printf("devserver: state saved to %s\n", stateFile.c_str());
        else
            std::fprintf(stderr, "devserver: could not save the state to %s\n", stateFile.c_str());
    }
    return 0;
}
