#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Multipart.h"

namespace httplib {
class Server;
}

namespace devserver {

// One request as the service saw it.
struct Request
{
    std::string path; // without the API prefix, e.g. "/login"
    FieldList fields;
    std::multimap<std::string, std::string> headers; // names lower-cased
    std::string rawBody;

    // The value of the first field called name, if any.
    std::optional<std::string> field(const std::string& name) const;
};

struct Response
{
    int status = 200;
    std::string body;
    std::string contentType = "application/json";

    static Response json(const nlohmann::ordered_json& value, int status = 200);
};

// A reply a test sets for a path; it wins over the fixture route.
struct ScriptedReply
{
    int status = 200;
    std::string body;
    int delayMs = 0;
    bool dropConnection = false;
    std::string contentType = "application/json";
};

// In-memory state shared by the fixture routes; each route family keeps its
// own part under its own key.
struct State
{
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
};

class Service
{
public:
    using Handler = std::function<Response(const Request&, State&)>;

    Service();
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Adds a fixture route under the API prefix ("/api" + path).
    void route(const std::string& path, Handler handler);
    // Every fixture route of the stand-in service.
    void addFixtureRoutes();

    // Listens on host:port (0 picks a free port) in a thread of its own.
    bool start(const std::string& host = "127.0.0.1", int port = 0);
    void stop();
    int port() const { return m_port; }
    std::string baseUrl() const;  // http://127.0.0.1:port/api
    std::string mediaUrl() const; // http://127.0.0.1:port/media

    // Files served under /media/<name>.
    void setMediaFile(const std::string& name, std::string content, std::string contentType);

    // Test scripting.
    void script(const std::string& path, ScriptedReply reply);
    void clearScripts();
    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(const std::string& path) const;
    void clearRequests();

    // Runs fn with the state locked.
    void withState(const std::function<void(State&)>& fn);

private:
    void handle(const std::string& path, const std::string& contentType,
                const std::multimap<std::string, std::string>& headers, const std::string& body, int& status,
                std::string& replyBody, std::string& replyType, bool& drop);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, Handler> m_routes;
    std::map<std::string, ScriptedReply> m_scripts;
    std::map<std::string, std::pair<std::string, std::string>> m_media;
    std::vector<Request> m_requests;
    State m_state;
};

} // namespace devserver
