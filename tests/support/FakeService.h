#pragma once

#include <QObject>
#include <QString>

#include <chrono>

#include "Service.h"
#include "Timer.h"

// The stand-in service on a free loopback port, for one test. Scripted replies
// win over the fixture routes; every request is recorded in order with its
// raw bytes (request line, header lines as sent, body), its client port and
// its connection.
class FakeService final : public devserver::Service
{
public:
    explicit FakeService(bool withFixtures = true)
    {
        if (withFixtures)
            addFixtureRoutes();
        start();
    }
    // Stops before the members go: a delayed request still held must not
    // reach for them from the service's thread.
    ~FakeService() { stop(); }

    // Times scripted delays on the app's tick source (the one current on the
    // test's thread when the request comes) instead of the service's own
    // clock: under a manual source a delayed reply goes when the test
    // advances the source past the delay. Each delayed request adds one timer
    // to the source once the test's event loop has run.
    void timeDelaysOnTickSource()
    {
        setDelayClock([this](std::chrono::milliseconds delay, std::function<void()> release) {
            QMetaObject::invokeMethod(
                &m_delays, [this, delay, release] { Timer::singleShot(delay, &m_delays, release); },
                Qt::QueuedConnection);
        });
    }

    QString apiBase() const { return QString::fromStdString(baseUrl()); }
    QString mediaBase() const { return QString::fromStdString(mediaUrl()); }

    // Answers path with status and body, after delayMs.
    void reply(const std::string& path, int status, const std::string& body, int delayMs = 0)
    {
        devserver::ScriptedReply scripted;
        scripted.status = status;
        scripted.body = body;
        scripted.delayMs = delayMs;
        script(path, scripted);
    }

    // Answers path as its fixture route does, only delayMs later.
    void delay(const std::string& path, int delayMs)
    {
        devserver::ScriptedReply scripted;
        scripted.fromRoute = true;
        scripted.delayMs = delayMs;
        script(path, scripted);
    }

    // Holds every request to path until openGate(gate), then answers with
    // status and body: the test decides when the reply lands.
    void hold(const std::string& path, const std::string& gate, int status, const std::string& body)
    {
        devserver::ScriptedReply scripted;
        scripted.status = status;
        scripted.body = body;
        scripted.gate = gate;
        script(path, scripted);
    }

    // Holds every request to path until openGate(gate), then answers as its
    // fixture route does.
    void holdRoute(const std::string& path, const std::string& gate)
    {
        devserver::ScriptedReply scripted;
        scripted.gate = gate;
        scripted.passThrough = true;
        script(path, scripted);
    }

    // Closes the connection without a byte of reply.
    void drop(const std::string& path)
    {
        devserver::ScriptedReply scripted;
        scripted.dropConnection = true;
        script(path, scripted);
    }

    // Never answers: the request is held until the client gives up.
    void stall(const std::string& path)
    {
        devserver::ScriptedReply scripted;
        scripted.stall = true;
        script(path, scripted);
    }

    // Sends the status line, the headers and part of the body, then closes.
    void truncate(const std::string& path, int status, const std::string& body, int bytes)
    {
        devserver::ScriptedReply scripted;
        scripted.status = status;
        scripted.body = body;
        scripted.truncateAfterBytes = bytes;
        script(path, scripted);
    }

    // The last request to path; an empty request when there was none.
    devserver::Request lastRequestTo(const std::string& path) const
    {
        const auto all = requestsTo(path);
        return all.empty() ? devserver::Request{} : all.back();
    }

    using devserver::Service::waitForRequests;
    bool waitForRequests(std::size_t count, int timeoutMs = 5000) const
    {
        return devserver::Service::waitForRequests(count, std::chrono::milliseconds(timeoutMs));
    }

private:
    // Owns the delay timers on the test's thread.
    QObject m_delays;
};
