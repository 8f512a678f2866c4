#pragma once

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <cstdio>

#include "Api/RequestLog.h"

// The requests the app starts, seen as they start: the client logs each
// request's URL before anything goes on the wire, so "nothing was sent" needs
// no waiting. Lines still go where they went before.
class StartedRequests final
{
public:
    StartedRequests()
    {
        m_previous = Api::setLogSink([this](const QByteArray& line) {
            if (line.startsWith("url: "))
                m_paths << QUrl(QString::fromUtf8(line.mid(5))).path();
            if (m_previous) {
                m_previous(line);
            } else {
                std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
                std::fputc('\n', stdout);
            }
        });
    }
    ~StartedRequests() { Api::setLogSink(m_previous); }
    StartedRequests(const StartedRequests&) = delete;
    StartedRequests& operator=(const StartedRequests&) = delete;

    // The URL paths started so far ("/api/login"), in order.
    const QStringList& paths() const { return m_paths; }
    // How many of them went to an API path ("/login").
    int to(const QString& apiPath) const
    {
        int count = 0;
        for (const QString& path : m_paths)
            count += path.endsWith(apiPath) ? 1 : 0;
        return count;
    }
    int count() const { return int(m_paths.size()); }
    void clear() { m_paths.clear(); }

private:
    Api::LogSink m_previous;
    QStringList m_paths;
};
