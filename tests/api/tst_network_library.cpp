// The app's requests and downloads through the network library as the bundle
// loads it (from the file VANTREL_NETWORK_LIBRARY names, not linked in):
// nothing is loaded before the first request, then a request and a download
// go through it. Registered a second time with a library that is missing:
// both then fail, and nothing else does.
#include <QtTest>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include "Api/HttpExchange.h"
#include "Api/MediaFetch.h"
#include "NetworkLibrary.h"

namespace {

// Answers every request with reply, then closes.
class OneReplyServer : public QObject
{
public:
    explicit OneReplyServer(QByteArray reply) : m_reply(std::move(reply))
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_received += socket->readAll();
                    if (!m_received.contains("\r\n\r\n"))
                        return;
                    socket->write(m_reply);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/media/a.bin").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    QByteArray m_reply;
    QByteArray m_received;
};

bool moduleMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) &&
           maps.readAll().contains(QFile::encodeName(qEnvironmentVariable("VANTREL_NETWORK_LIBRARY")));
}

bool libraryPresent()
{
    return QFile::exists(qEnvironmentVariable("VANTREL_NETWORK_LIBRARY"));
}

} // namespace

class NetworkLibraryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void requestAndDownloadGoThroughTheLoadedLibrary()
    {
        QVERIFY(!isNetworkLibraryInUse());
        QVERIFY(!moduleMapped());
        OneReplyServer server("HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n{\"a\":1}");

        std::optional<Api::HttpResult> result;
        Api::HttpExchange::post(QUrl(server.url()), "text/plain", "x", std::chrono::milliseconds(5000),
                                [&](const Api::HttpResult& r) { result = r; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000);
        QVERIFY(isNetworkLibraryInUse());
        QCOMPARE(moduleMapped(), libraryPresent());
        QCOMPARE(result->complete, libraryPresent());
        QCOMPARE(result->body, libraryPresent() ? QByteArray("{\"a\":1}") : QByteArray());
        if (!libraryPresent())
            QCOMPARE(result->error, QStringLiteral("No network library"));

        QObject context;
        QFuture<Api::MediaFile> media = Api::fetchMedia(&context, server.url());
        QTRY_VERIFY_WITH_TIMEOUT(media.isFinished(), 10000);
        QCOMPARE(media.result().ok, libraryPresent());
        QCOMPARE(media.result().data, libraryPresent() ? QByteArray("{\"a\":1}") : QByteArray());
    }
};

QTEST_GUILESS_MAIN(NetworkLibraryTest)
#include "tst_network_library.moc"
