#pragma once

#include <QFuture>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>

#include "Multipart.h"

namespace Api {

// How an operation treats the HTTP status.
enum class Family
{
    StatusFirst, // acts only on status 200
    AnyReply,    // acts on whatever JSON the body holds
};

struct Reply
{
    bool received = false; // an HTTP reply arrived (no transport failure, no time-out)
    int status = 0;
    bool parsed = false; // the body was UTF-8 and JSON
    nlohmann::ordered_json json;

    // Whether an operation of family may act on this reply at all.
    bool usable(Family family) const
    {
        return received && parsed && (family == Family::AnyReply || status == 200);
    }
};

// Sends every request of the app: a multipart POST with a fresh connection and
// no cookies, read whole and parsed as JSON.
class ApiClient final : public QObject
{
    Q_OBJECT
public:
    explicit ApiClient(QObject* parent = nullptr);
    ~ApiClient() override;

    static ApiClient& instance();

    // Logs the URL and the fields (secrets redacted), sends, and resolves with
    // the reply; never fails and never throws.
    QFuture<Reply> post(const QString& url, const Fields& fields);

    // A request without a reply after this long counts as a transport failure.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

private:
    std::chrono::milliseconds m_timeout{60000};
};

// Parses a reply body: false for invalid UTF-8 or invalid JSON.
bool parseBody(const QByteArray& body, nlohmann::ordered_json& json);

// Sends and hands a usable reply to onReply; a transport failure, a body that
// is not JSON, the wrong status for family, or a reply of an unexpected shape
// (onReply throwing a JSON error) end the operation without effect. finally
// runs on every path, for clearing busy flags. context ends the operation
// quietly when it is destroyed first.
QFuture<void> call(QObject* context, const QString& url, const Fields& fields, Family family,
                   std::function<void(const Reply&)> onReply, std::function<void()> finally = {});

} // namespace Api
