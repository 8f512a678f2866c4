/*
 * Helpers that let API tests run against a local fake service and see what the process prints. The
 * waits turn the event loop while they poll a future. The scope objects change process-wide
 * settings on construction and put them back on destruction, so they must outlive the requests
 * they are meant for. OutputCapture does the same with descriptors 1 and 2.
 */
#include "ApiTestSupport.h"

#include "Api/RequestLog.h"

#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "Constant.h"
#include "State/StateRegistry.h"

namespace ApiTest {

bool waitFor(const QFuture<void>& future, int timeoutMs)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}

Api::Reply waitForReply(const QFuture<Api::Reply>& future, int timeoutMs)
{
    // result() would block on an unfinished future, so a time-out gives a default-constructed
    // Reply.
    return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs) ? future.result() : Api::Reply{};
}

BaseUrlScope::BaseUrlScope(const FakeService& fake) : m_previous(Constant::baseUrl)
{
    Constant::baseUrl = fake.apiBase();
    Constant::baseUrl2 = Constant::baseUrl;
}

BaseUrlScope::~BaseUrlScope()
{
    Constant::baseUrl = m_previous;
    Constant::baseUrl2 = m_previous;
}

TimeoutScope::TimeoutScope(std::chrono::milliseconds timeout)
    : m_previous(StateRegistry::instance().api().timeout())
{
    StateRegistry::instance().api().setTimeout(timeout);
}

TimeoutScope::~TimeoutScope()
{
    StateRegistry::instance().api().setTimeout(m_previous);
}

OutputCapture::OutputCapture()
{
    m_file.open();
    // Text still buffered from before the capture would otherwise land in the file.
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOut = ::dup(1);
    m_savedErr = ::dup(2);
    ::dup2(m_file.handle(), 1);
    ::dup2(m_file.handle(), 2);
}

OutputCapture::~OutputCapture()
{
    finish();
}

QByteArray OutputCapture::finish()
{
    // A second call, such as the destructor's, finds -1 and returns nothing.
    if (m_savedOut < 0)
        return {};
    // Log lines still pending must reach the file before the descriptors are switched back.
    Api::flushLog();
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(m_savedOut, 1);
    ::dup2(m_savedErr, 2);
    ::close(m_savedOut);
    ::close(m_savedErr);
    m_savedOut = m_savedErr = -1;
    // A fresh QFile reads from the start; the descriptor written through stands at the end.
    QFile file(m_file.fileName());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray withBoundary(const char* text, const std::string& boundary)
{
    QByteArray bytes(text);
    bytes.replace("{B}", QByteArray::fromStdString(boundary));
    return bytes;
}

std::string boundaryOf(const devserver::Request& request)
{
    const std::string prefix = "multipart/form-data; boundary=";
    const auto type = request.header("content-type");
    if (!type || type->rfind(prefix, 0) != 0)
        return {};
    return type->substr(prefix.size());
}

} // namespace ApiTest
