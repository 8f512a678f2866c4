#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QTemporaryFile>

#include <chrono>
#include <memory>

#include "Api/ApiClient.h"
#include "FakeService.h"

namespace ApiTest {

// Waits (running the event loop) until future has finished; false after timeoutMs.
bool waitFor(const QFuture<void>& future, int timeoutMs = 10000);
Api::Reply waitForReply(const QFuture<Api::Reply>& future, int timeoutMs = 10000);

// Points Constant::baseUrl (and baseUrl2) at fake for the scope.
class BaseUrlScope
{
public:
    explicit BaseUrlScope(const FakeService& fake);
    ~BaseUrlScope();

private:
    QString m_previous;
};

// Shortens the client's time-out for the scope.
class TimeoutScope
{
public:
    explicit TimeoutScope(std::chrono::milliseconds timeout);
    ~TimeoutScope();

private:
    std::chrono::milliseconds m_previous;
};

// Captures what the process writes to standard output and standard error
// (the file descriptors themselves, so printf, Qt's messages and anything
// else are caught) until finish().
class OutputCapture
{
public:
    OutputCapture();
    ~OutputCapture();
    // Restores the streams and returns everything written meanwhile.
    QByteArray finish();

private:
    QTemporaryFile m_file;
    int m_savedOut = -1;
    int m_savedErr = -1;
};

// The expected body: text with "{B}" standing for the boundary.
QByteArray withBoundary(const char* text, const std::string& boundary);

// The boundary of a recorded request's content-type header, empty when the
// header is not exactly "multipart/form-data; boundary=" and a boundary.
std::string boundaryOf(const devserver::Request& request);

} // namespace ApiTest
