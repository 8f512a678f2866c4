#include "NetworkLibrary.h"

#include "DataLibrary.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QLibrary>
#include <QMetaObject>
#include <QTimer>

#include <atomic>

// A program that links the library's code in (the tests, the benchmarks)
// defines this; data/app.so does not, and loads the library instead.
extern "C" __attribute__((weak)) NetworkLibrary* vantrel_network_library();

namespace {

constexpr const char* kFileName = "network.so";

std::atomic_bool g_loaded{false};

// Stands in when the library cannot be loaded: every connection and download
// fails, on the next turn of the loop like any other outcome.
class MissingNetworkLibrary final : public NetworkLibrary
{
public:
    bool supportsTls() override { return false; }

    QIODevice* connection(bool, qint64, QObject* receiver, ConnectionEvents events) override
    {
        QTimer::singleShot(0, receiver, [failed = std::move(events.failed)] {
            if (failed)
                failed();
        });
        return nullptr;
    }

    void open(QIODevice*, const QString&, quint16) override {}
    void abort(QIODevice*) override {}

    void get(Downloads, const QUrl& url, int, qint64, DownloadDone done) override
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [url, done = std::move(done)] {
                Download download;
                download.url = url;
                done(download);
            },
            Qt::QueuedConnection);
    }
};

QString libraryPath()
{
    return dataLibraryPath("VANTREL_NETWORK_LIBRARY", kFileName);
}

NetworkLibrary* load()
{
    if (vantrel_network_library)
        return vantrel_network_library();
    QLibrary library(libraryPath());
    using Entry = NetworkLibrary* (*)();
    if (auto entry = reinterpret_cast<Entry>(library.resolve(kNetworkLibraryEntry)))
        return entry(); // the library stays loaded for the life of the process
    qWarning("networkLibrary: %s", qPrintable(library.errorString()));
    static MissingNetworkLibrary missing;
    return &missing;
}

} // namespace

NetworkLibrary& networkLibrary()
{
    static NetworkLibrary* const library = load();
    g_loaded = true;
    return *library;
}

bool isNetworkLibraryInUse()
{
    return g_loaded;
}
