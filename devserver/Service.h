#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Multipart.h"

namespace devserver {

class ConnectionServer;
struct ConnectionContext;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One request as the service saw it on the wire.
struct Request
{
    std::string path; // without the API prefix, e.g. "/login"
    FieldList fields; // the form's fields in the order sent
    // Header names lower-cased (exactly the headers on the wire, nothing the
    // server library adds), sorted by name...
    std::multimap<std::string, std::string> headers;
    // ...and the same in the order sent.
    HeaderList headerList;
    std::string rawBody; // the body bytes exactly as sent (chunk framing included, if any)

    // Raw capture: the request line and header lines as sent, names and
    // values in their own letter case and order; the whole request as read.
    std::string method;
    std::string target;  // the request target, e.g. "/api/login"
    std::string version; // "HTTP/1.1"
    HeaderList rawHeaders;
    std::string rawHead;      // request line and headers up to and including the empty line
    std::string rawRequest;   // rawHead followed by the body bytes
    bool multipartOk = false; // the body parsed as a multipart form with the header's boundary

    // The connection that carried it: the client's port and the service's
    // number for the connection (1, 2, ... in order of acceptance), and the
    // request's place on that connection (1 for the first).
    int clientPort = -1;
    int connectionId = 0;
    int indexOnConnection = 0;

    // The value of the first field called name, if any.
    std::optional<std::string> field(const std::string& name) const;
    // The value of the first header called name (any letter case), if any.
    std::optional<std::string> header(const std::string& name) const;
    // Just the field names, in order.
    std::vector<std::string> fieldNames() const;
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
    int delayMs = 0; // wait this long before answering (cut short when the client goes or the service stops)
    // Close the connection without sending a single byte of the reply.
    bool dropConnection = false;
    std::string contentType = "application/json";
    // Never answer: hold the request until the client gives up or the service stops.
    bool stall = false;
    // When >= 0: send only this many bytes of the reply (status line and
    // headers included), then close the connection.
    int truncateAfterBytes = -1;
    // Further reply headers, e.g. {"Set-Cookie", "session=1"}.
    HeaderList extraHeaders;
    // Answer as the path's route does (after delayMs); status and body are not used.
    bool fromRoute = false;
    // When set: hold the request until the test opens this gate (or the
    // client gives up), so a test decides when the reply lands.
    std::string gate;
    // After the hold, the fixture route answers (and keeps what it keeps)
    // instead of status and body.
    bool passThrough = false;
    // With a gate: the request waits for its gate even after the client has
    // given up, then goes on as scripted, its reply going nowhere; a proxy
    // that forwards what it holds, however late.
    bool outlivesClient = false;
};

// One accepted connection, as the service saw it.
struct Connection
{
    int id = 0;
    int clientPort = -1;
    int requests = 0;            // requests read on it
    bool open = true;            // still open
    bool closedByClient = false; // the client closed it (end of stream seen)
    bool dropped = false;        // the service cut it on a scripted drop, truncation or stall
};

// In-memory state shared by the fixture routes; each route family keeps its
// own data under its own key.
struct State
{
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
};

// The stand-in service: fixture routes under "/api", media files under
// "/media", scripted replies for tests, and a record of every request with
// its raw bytes.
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
    // Stops listening, cuts held requests short and closes every connection.
    void stop();
    int port() const { return m_port; }
    std::string baseUrl() const;  // http://127.0.0.1:port/api
    std::string siteUrl() const;  // http://127.0.0.1:port/site: the pages behind the service's links
    std::string mediaUrl() const; // http://127.0.0.1:port/media

    // Files served under /media/<name>.
    void setMediaFile(const std::string& name, std::string content, std::string contentType);

    // Test scripting. script() holds until replaced or cleared; scriptOnce()
    // queues replies that are used one each, before script() or the route.
    void script(const std::string& path, ScriptedReply reply);
    void scriptOnce(const std::string& path, ScriptedReply reply);
    void clearScripts();
    // Lets the requests held at gate go on (and any that come to it later).
    void openGate(const std::string& gate);
    // How many requests are waiting at gate now.
    int heldAt(const std::string& gate) const;

    // Every request in the order it arrived.
    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(const std::string& path) const;
    void clearRequests();
    // Waits up to timeout until at least count requests have arrived.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    // Every connection in the order it was accepted.
    std::vector<Connection> connections() const;
    // Waits up to timeout until no connection is open.
    bool waitForConnectionsClosed(std::chrono::milliseconds timeout) const;

    // Runs fn with the state locked.
    void withState(const std::function<void(State&)>& fn);

    // Receives one line per API request ("POST /login 200", "POST /x dropped"),
    // from the service's threads.
    void setLogger(std::function<void(const std::string& line)> logger);

    // Where scripted delays are timed. Unset, the service waits on its own
    // steady clock. Set, every delayed request calls it once, from the
    // service's thread, and waits until release() has been called (or the
    // client goes, or the service stops): a test times delays on its own clock.
    using DelayClock = std::function<void(std::chrono::milliseconds delay, std::function<void()> release)>;
    void setDelayClock(DelayClock clock);

private:
    friend class ConnectionServer;

    struct Outcome
    {
        int status = 404;
        // Shared with the script it comes from: sent without a copy.
        std::shared_ptr<const std::string> body;
        std::string contentType = "application/json";
        HeaderList extraHeaders;
    };

    Outcome handle(const Request& request, ConnectionContext* connection);
    // The route's reply, or 404 for a path without one.
    Outcome answer(const Request& request, const Handler& handler);
    // Waits until the delay has passed (true), or the client has gone or the
    // service is stopping (false). outlivesClient: a client that goes is only
    // noted (ConnectionContext::clientGone) and the wait goes on.
    bool hold(ConnectionContext* connection, int delayMs, bool forever, const std::string& gate = {},
              bool outlivesClient = false);

    void log(const std::string& line);
    int openConnection(int clientPort);
    void closeConnection(int id, bool byClient, bool dropped);

    std::unique_ptr<ConnectionServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Handler> m_routes;
    // Shared with the requests they answer: a scripted reply can be megabytes.
    std::map<std::string, std::shared_ptr<const ScriptedReply>> m_scripts;
    std::map<std::string, std::deque<ScriptedReply>> m_onceScripts;
    std::set<std::string> m_openGates;
    std::map<std::string, int> m_held; // gate -> requests waiting at it
    std::map<std::string, std::pair<std::string, std::string>> m_media;
    std::vector<Request> m_requests;
    std::vector<Connection> m_connections;
    State m_state;
    std::function<void(const std::string&)> m_logger;
    DelayClock m_delayClock;
};

} // namespace devserver
