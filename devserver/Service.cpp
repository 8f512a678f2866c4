#include "Service.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "routes/Routes.h"

namespace devserver {

namespace {

const std::string kApiPrefix = "/api";

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

std::optional<std::string> Request::field(const std::string& name) const
{
    for (const auto& [key, value] : fields) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

Response Response::json(const nlohmann::ordered_json& value, int status)
{
    Response response;
    response.status = status;
    response.body = value.dump();
    return response;
}

Service::Service() : m_server(std::make_unique<httplib::Server>()) {}

Service::~Service()
{
    stop();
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

bool Service::start(const std::string& host, int port)
{
    m_server->Post(R"(/api/(.*))", [this](const httplib::Request& req, httplib::Response& res,
                                          const httplib::ContentReader& reader) {
        std::string body;
        reader([&body](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        std::multimap<std::string, std::string> headers;
        for (const auto& [name, value] : req.headers)
            headers.emplace(lower(name), value);
        int status = 404;
        std::string replyBody;
        std::string replyType = "application/json";
        bool drop = false;
        handle(req.path.substr(kApiPrefix.size()), req.get_header_value("content-type"), headers, body, status,
               replyBody, replyType, drop);
        if (drop) {
            // A body provider that gives up closes the socket mid-reply: the
            // client sees the connection drop.
            res.set_content_provider(
                1024, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.status = status;
        res.set_content(replyBody, replyType.c_str());
        res.set_header("Connection", "close");
    });
    m_server->Get(R"(/media/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m_mutex);
        const auto it = m_media.find(req.matches[1]);
        if (it == m_media.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second.first, it->second.second.c_str());
    });
    m_server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
    });
    if (port == 0)
        m_port = m_server->bind_to_any_port(host.c_str());
    else
        m_port = m_server->bind_to_port(host.c_str(), port) ? port : -1;
    if (m_port <= 0)
        return false;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    return true;
}

void Service::stop()
{
    if (m_thread.joinable()) {
        m_server->stop();
        m_thread.join();
    }
}

std::string Service::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + kApiPrefix;
}

std::string Service::mediaUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/media";
}

void Service::setMediaFile(const std::string& name, std::string content, std::string contentType)
{
    std::lock_guard lock(m_mutex);
    m_media[name] = {std::move(content), std::move(contentType)};
}

void Service::script(const std::string& path, ScriptedReply reply)
{
    std::lock_guard lock(m_mutex);
    m_scripts[path] = std::move(reply);
}

void Service::clearScripts()
{
    std::lock_guard lock(m_mutex);
    m_scripts.clear();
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

void Service::withState(const std::function<void(State&)>& fn)
{
    std::lock_guard lock(m_mutex);
    fn(m_state);
}

void Service::handle(const std::string& path, const std::string& contentType,
                     const std::multimap<std::string, std::string>& headers, const std::string& body, int& status,
                     std::string& replyBody, std::string& replyType, bool& drop)
{
    Request request;
    request.path = path;
    request.headers = headers;
    request.rawBody = body;
    parseMultipart(body, boundaryOf(contentType), request.fields);

    std::optional<ScriptedReply> scripted;
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        if (auto it = m_scripts.find(path); it != m_scripts.end())
            scripted = it->second;
        else if (auto route = m_routes.find(path); route != m_routes.end())
            handler = route->second;
    }
    if (scripted) {
        if (scripted->delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(scripted->delayMs));
        drop = scripted->dropConnection;
        status = scripted->status;
        replyBody = scripted->body;
        replyType = scripted->contentType;
        return;
    }
    if (!handler) {
        status = 404;
        replyBody = R"({"status":"error","message":"Unknown path"})";
        return;
    }
    std::lock_guard lock(m_mutex);
    const Response response = handler(request, m_state);
    status = response.status;
    replyBody = response.body;
    replyType = response.contentType;
}

} // namespace devserver
