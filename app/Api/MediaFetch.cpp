/*
 * Downloads one web file into memory and hands it over as a future that carries failures as
 * ordinary results. A bad address is answered at once; otherwise the network library's callback
 * builds the result, and both paths end in the same lambda, which logs any error and completes the
 * promise.
 */
#include "MediaFetch.h"

#include <QPointer>
#include <QPromise>
#include <QUrl>

#include <memory>

#include "ApiClient.h"
#include "NetworkLibrary.h"
#include "RequestLog.h"
#include "Transport.h"

namespace Api {

namespace {

constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

} // namespace

QFuture<MediaFile> fetchMedia(QObject* context, const QString& url)
{
    // Shared because QPromise can only be moved, while the lambda holding it is copied into the
    // download callback.
    auto promise = std::make_shared<QPromise<MediaFile>>();
    QFuture<MediaFile> future = promise->future();
    promise->start();
    const auto finish = [promise](MediaFile file) {
        if (!file.ok)
            debugLine(QStringLiteral("mediaError: "), file.error);
        promise->addResult(std::move(file));
        promise->finish();
    };
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        finish({false, {}, QStringLiteral("The address is not a web address.")});
        return future;
    }
    debugLine(QStringLiteral("mediaUrl: "), url);
    // Redirects only to addresses at least as safe as the first one.
    QPointer<QObject> guard(context);
    networkLibrary().get(NetworkLibrary::Downloads::Media, address, int(transportClient().timeout().count()),
                         kMaxBytes, [finish, guard](const NetworkLibrary::Download& download) {
                             MediaFile file;
                             // Any status but 200 counts as a failure, even another 2xx such as
                             // 204.
                             if (download.outcome != NetworkLibrary::Download::Outcome::Received ||
                                 download.status != 200) {
                                 file.error = download.outcome == NetworkLibrary::Download::Outcome::Cancelled
                                                  ? QStringLiteral("The file is too large.")
                                                  : QStringLiteral("The file could not be downloaded.");
                             } else {
                                 file.ok = true;
                                 file.data = download.data;
                             }
                             // The future is completed even when context is gone, so a waiting
                             // caller still gets an answer, though without the data.
                             if (guard)
                                 finish(std::move(file));
                             else
                                 finish({false, {}, QStringLiteral("cancelled")});
                         });
    return future;
}

} // namespace Api
