/*
 * Decides how each request is answered and keeps a record for later queries. handle() stores the
 * request, picks a one-time script, a lasting script or a route, waits in hold() if the script
 * asks for it, and then returns a reply or marks the connection to be dropped. Requests and
 * control calls may come from different threads: m_mutex guards the shared tables, and waiting
 * calls sleep on m_changed.
 */
#include "Service.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <iterator>

#include "ConnectionContext.h"
#include "HttpHead.h"
#include "routes/Routes.h"

// The service's record and scripting: routes, scripted replies, the requests
// and connections seen, and the fixture state. The HTTP side is in
// ServiceHttp.cpp and ConnectionServer.cpp.
namespace devserver {

std::optional<std::string> Request::field(const std::string& name) const
{
    // With repeated names the first value wins; fieldNames() lists each occurrence.
    for (const auto& [key, value] : fields) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

std::optional<std::string> Request::header(const std::string& name) const
{
    // parseHead() stores the keys in lower case, so the name must be lowered to match.
    const auto it = headers.find(http::lower(name));
    if (it == headers.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> Request::fieldNames() const
{
    std::vector<std::string> names;
    for (const auto& field : fields)
        names.push_back(field.first);
    return names;
}

Response Response::json(const nlohmann::ordered_json& value, int status)
{
    Response response;
    response.status = status;
    // dump() throws when a string in value is not valid UTF-8.
    response.body = value.dump();
    return response;
}

void Service::route(const std::string& path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(handler);
}

void Service::addFixtureRoutes()
{
    registerFixtureRoutes(*this);
}

void Service::setMediaFile(const std::string& name, std::string content, std::string contentType)
{
    std::lock_guard lock(m_mutex);
    m_media[name] = {std::move(content), std::move(contentType)};
}

void Service::script(const std::string& path, ScriptedReply reply)
{
    std::lock_guard lock(m_mutex);
    // Shared and const, so that a request can go on using the reply outside the lock even when
    // script() or clearScripts() replaces it meanwhile.
    m_scripts[path] = std::make_shared<const ScriptedReply>(std::move(reply));
}

void Service::scriptOnce(const std::string& path, ScriptedReply reply)
{
    std::lock_guard lock(m_mutex);
    // Replies queue up per path, and handle() takes them from the front, one per request.
    m_onceScripts[path].push_back(std::move(reply));
}

void Service::clearScripts()
{
    std::lock_guard lock(m_mutex);
    m_scripts.clear();
    m_onceScripts.clear();
    // Forgets the opened gates too, so a later script that uses the same gate name holds again.
    m_openGates.clear();
}

std::vector<Request> Service::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<Request> Service::requestsTo(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Request> matching;
    std::copy_if(m_requests.begin(), m_requests.end(), std::back_inserter(matching),
                 [&path](const Request& r) { return r.path == path; });
    return matching;
}

void Service::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

bool Service::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // Requests stored before this call count as well, and clearRequests() sets the count back to
    // 0. Returns false when the timeout passes first.
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

std::vector<Connection> Service::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

bool Service::waitForConnectionsClosed(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] {
        // Also true at once when no connection has been recorded.
        return std::none_of(m_connections.begin(), m_connections.end(),
                            [](const Connection& c) { return c.open; });
    });
}

void Service::withState(const std::function<void(State&)>& fn)
{
    std::lock_guard lock(m_mutex);
    // Runs with m_mutex held, so requests on other threads wait until fn returns.
    fn(m_state);
}

void Service::setLogger(std::function<void(const std::string& line)> logger)
{
    std::lock_guard lock(m_mutex);
    m_logger = std::move(logger);
}

void Service::log(const std::string& line)
{
    std::function<void(const std::string&)> logger;
    {
        std::lock_guard lock(m_mutex);
        // Copied under the lock and called outside it, so a slow logger does not hold up requests
        // and may itself call the service.
        logger = m_logger;
    }
    if (logger)
        logger(line);
}

int Service::openConnection(int clientPort)
{
    std::lock_guard lock(m_mutex);
    Connection connection;
    // The id is the position plus one: the third connection has id 3 and index 2.
    // closeConnection() relies on this, so entries must not be removed singly or reordered.
    connection.id = int(m_connections.size()) + 1;
    connection.clientPort = clientPort;
    m_connections.push_back(connection);
    m_changed.notify_all();
    return connection.id;
}

void Service::closeConnection(int id, bool byClient, bool dropped)
{
    std::lock_guard lock(m_mutex);
    if (id >= 1 && id <= int(m_connections.size())) {
        Connection& connection = m_connections[std::size_t(id) - 1];
        connection.open = false;
        connection.closedByClient = byClient;
        connection.dropped = dropped;
    }
    m_changed.notify_all();
}

void Service::openGate(const std::string& gate)
{
    std::lock_guard lock(m_mutex);
    // The gate stays open until clearScripts(), so a request that arrives later does not wait at
    // it.
    m_openGates.insert(gate);
    m_changed.notify_all();
}

void Service::setDelayClock(DelayClock clock)
{
    std::lock_guard lock(m_mutex);
    m_delayClock = std::move(clock);
}

int Service::heldAt(const std::string& gate) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_held.find(gate);
    return it == m_held.end() ? 0 : it->second;
}

// Keeps a request waiting. True means its reply may go on, because the delay is over or the gate
// is open; false means the service is stopping, or the client left and outlivesClient is not set.
bool Service::hold(ConnectionContext* connection, int delayMs, bool forever, const std::string& gate,
                   bool outlivesClient)
{
    // Counts the request in m_held for as long as hold() runs, whichever return ends it. The
    // destructor takes m_mutex, so the object must outlive each lock taken below; the inner scopes
    // see to that. An empty gate is not counted.
    struct Waiting
    {
        Service* service;
        const std::string& gate;
        Waiting(Service* s, const std::string& g) : service(s), gate(g) { change(+1); }
        ~Waiting() { change(-1); }
        void change(int by)
        {
            if (gate.empty())
                return;
            std::lock_guard lock(service->m_mutex);
            service->m_held[gate] += by;
        }
    } waiting(this, gate);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    DelayClock delayClock;
    {
        std::lock_guard lock(m_mutex);
        delayClock = m_delayClock;
    }
    // Released by the delay clock; shared with its release(), which may
    // come after this request has ended.
    std::shared_ptr<std::atomic<bool>> released;
    if (delayClock && delayMs > 0 && !forever) {
        released = std::make_shared<std::atomic<bool>>(false);
        // Called without m_mutex, because the release function takes it and the clock may call
        // that function right away.
        delayClock(std::chrono::milliseconds(delayMs), [this, released] {
            std::lock_guard lock(m_mutex);
            released->store(true);
            m_changed.notify_all();
        });
    }
    // With a delay clock, real time no longer ends the loop; the release does. Without one, a
    // delay of 50 ms ends it once 50 ms have passed on the steady clock.
    while (forever || released || std::chrono::steady_clock::now() < until) {
        if (m_stopping)
            return false;
        if (released && released->load())
            return true;
        if (!gate.empty()) {
            std::lock_guard lock(m_mutex);
            if (m_openGates.count(gate))
                return true;
        }
        if (connection && !connection->clientGone) {
            pollfd fd{connection->sock, POLLIN, 0};
            // A timeout of 0 only looks. The peek leaves a waiting byte in place for the next
            // request, and a result of 0 means the client closed its end.
            if (::poll(&fd, 1, 0) > 0) {
                char byte;
                if (::recv(connection->sock, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
                    connection->clientGone = true; // the client gave up
                    // A reply that outlives its client goes on waiting; with clientGone set, the
                    // socket is not checked again.
                    if (!outlivesClient)
                        return false;
                }
            }
        }
        std::unique_lock lock(m_mutex);
        // Only a stop ends this wait early. An opened gate or a release is seen when the slice
        // runs out, up to about 20 ms later.
        m_changed.wait_for(lock, std::chrono::milliseconds(kSliceMs), [this] { return m_stopping.load(); });
    }
    return true;
}

Service::Outcome Service::handle(const Request& request, ConnectionContext* connection)
{
    std::shared_ptr<const ScriptedReply> scripted;
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        const std::string path = request.path;
        if (connection) {
            for (Connection& c : m_connections) {
                if (c.id == connection->id)
                    ++c.requests;
            }
        }
        m_requests.push_back(request);
        m_changed.notify_all();
        // A one-time reply goes before the lasting one. It is taken out under the lock, so two
        // requests at the same time cannot get the same entry.
        if (auto once = m_onceScripts.find(path); once != m_onceScripts.end() && !once->second.empty()) {
            scripted = std::make_shared<const ScriptedReply>(std::move(once->second.front()));
            once->second.pop_front();
        } else if (auto it = m_scripts.find(path); it != m_scripts.end()) {
            scripted = it->second;
        }
        if (!scripted || scripted->fromRoute) {
            if (auto route = m_routes.find(path); route != m_routes.end())
                handler = route->second;
        }
    }
    Outcome outcome;
    if (scripted) {
        const bool gated = !scripted->gate.empty();
        // A stall or a gate waits without a time limit, so delayMs has no effect beside either. A
        // stall without a gate ends only when the service stops or the client leaves.
        if ((scripted->delayMs > 0 || scripted->stall || gated) &&
            !hold(connection, scripted->delayMs, scripted->stall || gated, scripted->gate,
                  gated && scripted->outlivesClient)) {
            if (connection)
                connection->drop = true;
            return outcome;
        }
        // Delivered after its client gave up: handled below, answered to no one.
        if (connection && connection->clientGone)
            connection->drop = true;
        // Here the script serves only for its wait. The route is looked up after it, so one
        // registered meanwhile is used, and the reset discards the script's status, body and cut.
        if (scripted->passThrough) {
            std::lock_guard lock(m_mutex);
            if (auto route = m_routes.find(request.path); route != m_routes.end())
                handler = route->second;
            scripted.reset();
        }
    }
    if (scripted) {
        if (scripted->dropConnection && connection) {
            connection->drop = true;
            return outcome;
        }
        // Set before the branch below, so the cut applies to a route's reply as well as to a
        // scripted one.
        if (connection)
            connection->truncateAfter = scripted->truncateAfterBytes;
        if (scripted->fromRoute)
            return answer(request, handler);
        outcome.status = scripted->status;
        // Points at the script's body while sharing ownership of the whole script, so the body is
        // not copied and lives as long as the outcome does.
        outcome.body = std::shared_ptr<const std::string>(scripted, &scripted->body);
        outcome.contentType = scripted->contentType;
        outcome.extraHeaders = scripted->extraHeaders;
        return outcome;
    }
    return answer(request, handler);
}

Service::Outcome Service::answer(const Request& request, const Handler& handler)
{
    Outcome outcome;
    // Reached without a handler when the path has no route, also when a script asked for the
    // route's answer.
    if (!handler) {
        outcome.status = 404;
        outcome.body = std::make_shared<const std::string>(R"({"status":"error","message":"Unknown path"})");
        return outcome;
    }
    // Handlers run under the lock, so each has m_state to itself, but a slow one holds up the
    // other requests.
    std::lock_guard lock(m_mutex);
    Response response = handler(request, m_state);
    outcome.status = response.status;
    outcome.body = std::make_shared<const std::string>(std::move(response.body));
    outcome.contentType = std::move(response.contentType);
    return outcome;
}

} // namespace devserver
