#pragma once

#include <QString>

#include "Service.h"

// The stand-in service on a free loopback port, for one test. Scripted replies
// win over the fixture routes; every request is recorded in order.
class FakeService final : public devserver::Service
{
public:
    explicit FakeService(bool withFixtures = true)
    {
        if (withFixtures)
            addFixtureRoutes();
        start();
    }

    QString apiBase() const { return QString::fromStdString(baseUrl()); }
    QString mediaBase() const { return QString::fromStdString(mediaUrl()); }

    void reply(const std::string& path, int status, const std::string& body, int delayMs = 0)
    {
        devserver::ScriptedReply scripted;
        scripted.status = status;
        scripted.body = body;
        scripted.delayMs = delayMs;
        script(path, scripted);
    }

    void drop(const std::string& path)
    {
        devserver::ScriptedReply scripted;
        scripted.dropConnection = true;
        script(path, scripted);
    }
};
