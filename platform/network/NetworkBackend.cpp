// What the app asks of Qt's network module, built as data/network.so (loaded
// by the app the first time it connects or downloads) and linked straight
// into the test programs.
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslSocket>
#include <QTcpSocket>

#include "NetworkLibrary.h"

namespace {

class NetworkBackend final : public NetworkLibrary
{
public:
    bool supportsTls() override { return QSslSocket::supportsSsl(); }

    QIODevice* connection(bool secure, qint64 readBufferSize, QObject* receiver, ConnectionEvents events) override
    {
        QAbstractSocket* socket = nullptr;
        if (secure) {
            auto* ssl = new QSslSocket(receiver);
            QObject::connect(ssl, &QSslSocket::encrypted, receiver, events.connected);
            socket = ssl;
        } else {
            socket = new QTcpSocket(receiver);
            QObject::connect(socket, &QAbstractSocket::connected, receiver, events.connected);
        }
        socket->setProxy(QNetworkProxy::NoProxy);
        socket->setReadBufferSize(readBufferSize);
        QObject::connect(socket, &QAbstractSocket::readyRead, receiver, events.readable);
        QObject::connect(socket, &QAbstractSocket::disconnected, receiver, events.closed);
        QObject::connect(socket, &QAbstractSocket::errorOccurred, receiver,
                         [closed = events.closed, failed = events.failed](QAbstractSocket::SocketError error) {
                             if (error == QAbstractSocket::RemoteHostClosedError)
                                 closed();
                             else
                                 failed();
                         });
        return socket;
    }

    void open(QIODevice* connection, const QString& host, quint16 port) override
    {
        if (auto* ssl = qobject_cast<QSslSocket*>(connection))
            ssl->connectToHostEncrypted(host, port);
        else if (auto* socket = qobject_cast<QAbstractSocket*>(connection))
            socket->connectToHost(host, port);
    }

    void abort(QIODevice* connection) override
    {
        if (auto* socket = qobject_cast<QAbstractSocket*>(connection))
            socket->abort();
    }

    void get(Downloads downloads, const QUrl& url, int transferTimeoutMs, qint64 maxBytes,
             DownloadDone done) override
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(transferTimeoutMs);
        QNetworkReply* reply = manager(downloads).get(request);
        if (maxBytes > 0) {
            QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                             [reply, maxBytes](qint64 received, qint64) {
                                 if (received > maxBytes)
                                     reply->abort();
                             });
        }
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
            reply->deleteLater();
            Download download;
            download.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            download.url = reply->url();
            switch (reply->error()) {
            case QNetworkReply::NoError:
                download.outcome = Download::Outcome::Received;
                download.data = reply->readAll();
                break;
            case QNetworkReply::OperationCanceledError:
                download.outcome = Download::Outcome::Cancelled;
                break;
            default:
                download.outcome = Download::Outcome::Failed;
                break;
            }
            done(download);
        });
    }

private:
    // A manager of their own for each kind of download (its connections and
    // cookies), made with the first download of that kind.
    QNetworkAccessManager& manager(Downloads downloads)
    {
        QNetworkAccessManager*& manager = m_managers[downloads == Downloads::Media ? 0 : 1];
        if (!manager)
            manager = new QNetworkAccessManager;
        return *manager;
    }

    QNetworkAccessManager* m_managers[2] = {};
};

} // namespace

extern "C" Q_DECL_EXPORT NetworkLibrary* vantrel_network_library()
{
    static NetworkBackend backend;
    return &backend;
}
