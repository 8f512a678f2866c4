#include "Settings.h"

#include <QFile>
#include <QUrl>

#include <nlohmann/json.hpp>

#include "Constant.h"

namespace Settings {

namespace {

const char* const kDefaultBase = "http://127.0.0.1:8765/api";
const char* const kDefaultMedia = "http://127.0.0.1:8765/media";

struct Entry
{
    const char* key;
    const char* environment;
};

// Links and contact data have no built-in defaults beyond the stand-in service's pages.
const Entry kLinks[] = {
    {"website", "VANTREL_LINK_WEBSITE"},   {"faq", "VANTREL_LINK_FAQ"},
    {"privacy", "VANTREL_LINK_PRIVACY"},   {"support_email", "VANTREL_SUPPORT_EMAIL"},
    {"phone", "VANTREL_SUPPORT_PHONE"},    {"phone_link", "VANTREL_SUPPORT_PHONE_LINK"},
    {"chat", "VANTREL_LINK_CHAT"},         {"address", "VANTREL_POSTAL_ADDRESS"},
    {"facebook", "VANTREL_LINK_FACEBOOK"}, {"instagram", "VANTREL_LINK_INSTAGRAM"},
    {"youtube", "VANTREL_LINK_YOUTUBE"},   {"telegram", "VANTREL_LINK_TELEGRAM"},
    {"linkedin", "VANTREL_LINK_LINKEDIN"}, {"twitter", "VANTREL_LINK_TWITTER"},
};

QString pick(const nlohmann::ordered_json& file, const char* key, const char* environment, const QString& fallback)
{
    QString value = fallback;
    const auto it = file.find(key);
    if (it != file.end() && it->is_string())
        value = QString::fromStdString(it->get<std::string>());
    if (qEnvironmentVariableIsSet(environment))
        value = qEnvironmentVariable(environment);
    return value;
}

// A switch of the settings: true, or "true", "yes", "on" or "1" in the file or
// the environment; anything else is off.
bool isOn(const nlohmann::ordered_json& file, const char* key, const char* environment)
{
    QString value;
    const auto it = file.find(key);
    if (it != file.end() && it->is_boolean())
        value = it->get<bool>() ? QStringLiteral("true") : QString();
    else if (it != file.end() && it->is_string())
        value = QString::fromStdString(it->get<std::string>());
    if (qEnvironmentVariableIsSet(environment))
        value = qEnvironmentVariable(environment);
    value = value.trimmed().toLower();
    return value == QLatin1String("true") || value == QLatin1String("yes") || value == QLatin1String("on") ||
           value == QLatin1String("1");
}

// The address when it is acceptable; otherwise empty text, so that nothing
// can be sent to it, and the reason joins refusals.
QString baseAddress(const QString& address, const char* key, QStringList& refusals)
{
    if (isAcceptableBaseAddress(address))
        return address;
    refusals << QStringLiteral("Refusing the base address \"%1\" (%2): it is neither https nor on this machine.")
                    .arg(address, QString::fromLatin1(key));
    return {};
}

// 127.0.0.0/8, written as four decimal parts.
bool isIpv4Loopback(QStringView host)
{
    const QList<QStringView> parts = host.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QStringView part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9')
                return false;
        }
        if (part.toInt() > 255)
            return false;
    }
    return parts[0].toInt() == 127;
}

} // namespace

bool isAcceptableBaseAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    QString host = url.host(); // as QUrl writes an address: "127.0.0.1", "::1", "::ffff:127.0.0.1"
    if (host == QLatin1String("localhost"))
        return true;
    if (!host.contains(u':'))
        return isIpv4Loopback(host);
    if (const qsizetype scope = host.lastIndexOf(u'%'); scope >= 0)
        host.truncate(scope);
    if (host == QLatin1String("::1"))
        return true;
    // An IPv4 address written as IPv6.
    return host.startsWith(QLatin1String("::ffff:")) && isIpv4Loopback(QStringView(host).mid(7));
}

QStringList load(const QString& settingsFile)
{
    QStringList refusals;
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    QFile input(settingsFile);
    if (input.open(QIODevice::ReadOnly)) {
        auto parsed = nlohmann::ordered_json::parse(input.readAll().toStdString(), nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object())
            file = std::move(parsed);
    }
    const QString base = pick(file, "api_base_url", "VANTREL_API_BASE_URL", kDefaultBase);
    Constant::baseUrl = baseAddress(base, "api_base_url", refusals);
    // The second API base address defaults to the first (refused once only).
    const QString base2 = pick(file, "api_base_url2", "VANTREL_API_BASE_URL2", base);
    Constant::baseUrl2 = base2 == base ? Constant::baseUrl : baseAddress(base2, "api_base_url2", refusals);
    Constant::mediaBaseUrl = baseAddress(pick(file, "media_base_url", "VANTREL_MEDIA_BASE_URL", kDefaultMedia),
                                         "media_base_url", refusals);
    Constant::deviceIp = pick(file, "device_ip", "VANTREL_DEVICE_IP", QStringLiteral("127.0.0.1"));
    Constant::deviceName = pick(file, "device_name", "VANTREL_DEVICE_NAME", QStringLiteral("Windows Desktop"));
    Constant::platformName = pick(file, "platform_name", "VANTREL_PLATFORM_NAME", QStringLiteral("Windows"));
    for (const Entry& link : kLinks)
        Constant::links.insert(QString::fromLatin1(link.key), pick(file, link.key, link.environment, {}));
    Constant::allowHttpMeetingLinks = isOn(file, "allow_http_meeting_links", "VANTREL_ALLOW_HTTP_MEETING_LINKS");
    return refusals;
}

} // namespace Settings
