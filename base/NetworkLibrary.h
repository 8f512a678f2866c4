#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;
class QObject;

// What the app asks of Qt's network module: connections of its own for the
// requests, and downloads of media and images. It lives in a library of its
// own, data/network.so, loaded the first time something is asked of it: a
// start with no stored sign-in makes no request, so it maps neither the
// module nor what the module pulls in (proxy and Kerberos libraries), about
// 1.4 MiB of the start-up's peak memory. Test programs link the library's
// code in and use it without loading anything.
class NetworkLibrary
{
public:
    // What happens on one connection; each runs on the connection's thread,
    // with the receiver given to connection() as the context.
    struct ConnectionEvents
    {
        std::function<void()> connected; // ready to write (after the TLS handshake for a secure one)
        std::function<void()> readable;
        std::function<void()> closed; // the service closed the connection
        std::function<void()> failed; // any other fault; the device's errorString says which
    };

    struct Download
    {
        enum class Outcome {
            Received,  // a reply came back without a network error
            Cancelled, // the download was cut off (it passed its largest size)
            Failed,
        };
        Outcome outcome = Outcome::Failed;
        int status = 0; // the HTTP status
        QUrl url;       // where the reply came from, after any redirect
        QByteArray data;
    };
    using DownloadDone = std::function<void(const Download&)>;
    // Downloads of one kind share their connections and cookies.
    enum class Downloads {
        Media,  // files of the media storage
        Images, // images of the HTML views
    };

    virtual ~NetworkLibrary() = default;

    virtual bool supportsTls() = 0;
    // A socket that goes through no proxy and buffers at most readBufferSize
    // bytes, a child of receiver, that tells events; open() connects it.
    virtual QIODevice* connection(bool secure, qint64 readBufferSize, QObject* receiver,
                                  ConnectionEvents events) = 0;
    // Starts connecting a socket made by connection() to host:port.
    virtual void open(QIODevice* connection, const QString& host, quint16 port) = 0;
    // Drops a connection made by connection() at once.
    virtual void abort(QIODevice* connection) = 0;

    // GET url, redirected only to addresses at least as safe; given up after
    // transferTimeoutMs without data (0: never) and cut off past
    // maxBytes (0: no limit). done runs once, on the calling thread.
    virtual void get(Downloads downloads, const QUrl& url, int transferTimeoutMs, qint64 maxBytes,
                     DownloadDone done) = 0;
};

// The library, loaded on the first call. When it cannot be loaded, one that
// fails every connection and download (the reason is printed once).
NetworkLibrary& networkLibrary();

// Whether anything has been asked of the library yet.
bool isNetworkLibraryInUse();

// The name of the function that the library exports, returning its instance.
inline constexpr const char* kNetworkLibraryEntry = "vantrel_network_library";
