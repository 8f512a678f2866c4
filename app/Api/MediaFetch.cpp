#include "MediaFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPromise>
#include <QUrl>

#include <memory>

#include "ApiClient.h"
#include "RequestLog.h"
#include "Transport.h"

namespace Api {

namespace {

constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

QNetworkAccessManager& manager()
{
    static QNetworkAccessManager* shared = new QNetworkAccessManager;
    return *shared;
}

} // namespace

QFuture<MediaFile> fetchMedia(QObject* context, const QString& url)
{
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
    QNetworkRequest request(address);
    // Redirects only to addresses at least as safe as the first one.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(int(transportClient().timeout().count()));
    QNetworkReply* reply = manager().get(request);
    QPointer<QObject> guard(context);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxBytes)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, finish, guard] {
        reply->deleteLater();
        MediaFile file;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            file.error = reply->error() == QNetworkReply::OperationCanceledError
                             ? QStringLiteral("The file is too large.")
                             : QStringLiteral("The file could not be downloaded.");
        } else {
            file.ok = true;
            file.data = reply->readAll();
        }
        if (guard)
            finish(std::move(file));
        else
            finish({false, {}, QStringLiteral("cancelled")});
    });
    return future;
}

} // namespace Api
