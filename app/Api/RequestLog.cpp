#include "RequestLog.h"

#include <QStringList>

#include <cstdio>

namespace Api {

namespace {
const char* const kRedacted = "<redacted>";
} // namespace

bool isSecretKey(const QString& key)
{
    static const QStringList secrets{"password",   "api_token", "otp",       "aadhar_number", "epic_number",
                                     "dl_number",  "dob",       "new_password", "confirm_password",
                                     "old_password"};
    return secrets.contains(key, Qt::CaseInsensitive);
}

QString describeFields(const Fields& fields)
{
    QStringList parts;
    for (const Field& field : fields)
        parts << field.name + QStringLiteral(": ") + (isSecretKey(field.name) ? QString::fromLatin1(kRedacted) : field.value);
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

nlohmann::ordered_json redacted(const nlohmann::ordered_json& value)
{
    if (value.is_object()) {
        nlohmann::ordered_json copy = nlohmann::ordered_json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            copy[it.key()] = isSecretKey(QString::fromStdString(it.key())) && !it.value().is_null()
                                 ? nlohmann::ordered_json(kRedacted)
                                 : redacted(it.value());
        }
        return copy;
    }
    if (value.is_array()) {
        nlohmann::ordered_json copy = nlohmann::ordered_json::array();
        for (const auto& element : value)
            copy.push_back(redacted(element));
        return copy;
    }
    return value;
}

void debugLine(const QString& label, const QString& value)
{
    std::printf("%s%s\n", label.toUtf8().constData(), value.toUtf8().constData());
    std::fflush(stdout);
}

void logRequestBody(const Fields& fields)
{
    debugLine(QStringLiteral("requestBody: "), describeFields(fields));
}

void logReply(const QString& label, const nlohmann::ordered_json& reply)
{
    debugLine(label, QString::fromStdString(redacted(reply).dump(-1, ' ', false,
                                                                  nlohmann::ordered_json::error_handler_t::replace)));
}

} // namespace Api
