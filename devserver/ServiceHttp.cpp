#include "Service.h"

#include <cstdio>
#include <exception>
#include <thread>

#include "ConnectionContext.h"
#include "ConnectionServer.h"
#include "ConnectionStream.h"
#include "HttpHead.h"
#include "routes/SitePages.h"

// The service on the wire: the listening thread, the capture of each API
// request exactly as sent, the media files and the answers.
namespace devserver {

namespace {

const std::string kApiPrefix = "/api";

} // namespace

Service::Service() : m_server(std::make_unique<ConnectionServer>(*this)) {}

Service::~Service()
{
    stop();
}

bool Service::start(const std::string& host, int port)
{
    // API requests are read here, before httplib's own body reading: the
    // fake must take whatever arrives (httplib would parse, and could refuse,
    // a multipart body itself), and it records the bytes exactly as sent.
    m_server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "POST" || req.path.rfind(kApiPrefix + "/", 0) != 0)
            return httplib::Server::HandlerResponse::Unhandled;
        ConnectionContext* connection = ConnectionServer::current();
        std::string body;
        if (!connection || !readBody(*connection->stream, req, body)) {
            if (connection)
                connection->drop = true;
            return httplib::Server::HandlerResponse::Handled;
        }
        Request request;
        request.path = req.path.substr(kApiPrefix.size());
        const auto headEnd = connection->consumed.find("\r\n\r\n");
        request.rawHead = connection->consumed.substr(0, headEnd == std::string::npos ? 0 : headEnd + 4);
        request.rawRequest = connection->consumed;
        request.rawBody = connection->consumed.substr(request.rawHead.size());
        http::parseHead(request.rawHead, request);
        request.clientPort = connection->clientPort;
        request.connectionId = connection->id;
        request.indexOnConnection = connection->requestIndex;
        request.multipartOk =
            parseMultipart(body, boundaryOf(req.get_header_value("content-type")), request.fields);

        Outcome outcome = handle(request, connection);
        log("POST " + request.path + " " +
            (connection->drop ? std::string("dropped") : std::to_string(outcome.status)));
        if (connection->drop)
            return httplib::Server::HandlerResponse::Handled;
        res.status = outcome.status;
        for (const auto& [name, value] : outcome.extraHeaders)
            res.set_header(name.c_str(), value);
        if (!outcome.body || outcome.body->empty()) {
            res.set_content(std::string(), outcome.contentType.c_str());
        } else {
            // Written from the shared text: a scripted reply of megabytes is not
            // copied for each request.
            res.set_content_provider(
                outcome.body->size(), outcome.contentType.c_str(),
                [body = outcome.body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    return sink.write(body->data() + offset, length);
                });
        }
        return httplib::Server::HandlerResponse::Handled;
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
    // The pages behind the service's links: a small page each, never an empty 404.
    m_server->Get(R"(/site(/.*)?)", [](const httplib::Request& req, httplib::Response& res) {
        const std::string rest = req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
        if (const auto page = sitePage(rest)) {
            res.set_content(*page, "text/html; charset=utf-8");
            return;
        }
        res.status = 404;
        res.set_content(siteNotFoundPage(), "text/html; charset=utf-8");
    });
    m_server->set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            // A fixture route that throws answers 500 and says why on the service's log.
            try {
                if (error)
                    std::rethrow_exception(error);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "devserver: %s failed: %s\n", req.path.c_str(), e.what());
            } catch (...) {
                std::fprintf(stderr, "devserver: %s failed\n", req.path.c_str());
            }
            res.status = 500;
        });
    if (port == 0)
        m_port = m_server->bind_to_any_port(host.c_str());
    else
        m_port = m_server->bind_to_port(host.c_str(), port) ? port : -1;
    if (m_port <= 0)
        return false;
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only works on a server that is listening: wait for it.
    for (int i = 0; i < 5000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_server->is_running();
}

void Service::stop()
{
    if (m_thread.joinable()) {
        m_stopping = true;
        m_changed.notify_all();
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

std::string Service::siteUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/site";
}

} // namespace devserver
