#include "ApiClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include <exception>
#include <memory>

#include "RequestLog.h"

namespace Api {

ApiClient::ApiClient(QObject* parent) : QObject(parent) {}

ApiClient::~ApiClient() = default;

ApiClient& ApiClient::instance()
{
    static ApiClient client;
    return client;
}

bool parseBody(const QByteArray& body, nlohmann::ordered_json& json)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(body);
    if (decoder.hasError())
        return false;
    json = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    return !json.is_discarded();
}

QFuture<Reply> ApiClient::post(const QString& url, const Fields& fields)
{
    debugLine(QStringLiteral("url: "), url);
    logRequestBody(fields);

    auto promise = std::make_shared<QPromise<Reply>>();
    QFuture<Reply> future = promise->future();
    promise->start();

    const QByteArray boundary = makeBoundary();
    QNetworkRequest request{QUrl(url)};
    // Operations ask for "application/json"; the form's own type replaces it on the wire.
    request.setRawHeader("content-type", "multipart/form-data; boundary=" + boundary);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // A manager of its own per request: a fresh connection each time, closed
    // when the manager goes, and no cookie store shared between requests.
    auto* manager = new QNetworkAccessManager(this);
    manager->setCookieJar(nullptr);
    QNetworkReply* reply = manager->post(request, multipartBody(fields, boundary));

    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [reply] { reply->abort(); });
    timer->start(m_timeout);

    connect(reply, &QNetworkReply::finished, this, [reply, manager, promise] {
        Reply result;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Codes below 200 are the connection's own failures (refused, reset,
        // dropped, timed out); the others still carry an HTTP reply.
        const bool transportFailure = reply->error() != QNetworkReply::NoError && reply->error() < 200;
        if (status.isValid() && !transportFailure) {
            // HTTP error statuses still carry a body the operation may read.
            result.received = true;
            result.status = status.toInt();
            result.parsed = parseBody(reply->readAll(), result.json);
        }
        if (!result.received)
            debugLine(QStringLiteral("requestError: "), reply->errorString());
        reply->deleteLater();
        manager->deleteLater();
        promise->addResult(result);
        promise->finish();
    });
    return future;
}

QFuture<void> call(QObject* context, const QString& url, const Fields& fields, Family family,
                   std::function<void(const Reply&)> onReply, std::function<void()> finally)
{
    return ApiClient::instance().post(url, fields).then(context, [family, onReply, finally](const Reply& reply) {
        if (reply.usable(family)) {
            try {
                onReply(reply);
            } catch (const std::exception& error) {
                // A reply of an unexpected shape ends the operation like a failure.
                debugLine(QStringLiteral("unexpectedReply: "), QString::fromUtf8(error.what()));
            }
        }
        if (finally)
            finally();
    });
}

} // namespace Api
