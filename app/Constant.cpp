/*
 * Holds the starting values of the session and settings values, and the helpers that format
 * numbers, judge dates and links, and draw verification codes. The link checks read links and
 * allowHttpMeetingLinks on each call, so a changed setting takes effect at once. launchUrlData
 * asks isLaunchable before it hands an address to LinkLauncher. Nothing here locks, so the values
 * and the set of issued codes belong to one thread.
 */
#include "Constant.h"

#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>

#include "Api/RequestLog.h"
#include "LinkLauncher.h"
#include "TickSource.h"

QString Constant::baseUrl;
QString Constant::baseUrl2;
QString Constant::mediaBaseUrl;
QString Constant::deviceIp;
QString Constant::deviceName;
QMap<QString, QString> Constant::links;
bool Constant::allowHttpMeetingLinks = false;

std::optional<int> Constant::studentId;
QString Constant::apiToken;
QString Constant::userEmail;
QString Constant::firstName;
QString Constant::lastName;
QString Constant::mobile;
QString Constant::examName;
// Empty until written, but the splash writes 0 when no exam is stored, so a reader must test for a
// value above 0 and not only for presence.
std::optional<int> Constant::examId;
int Constant::examCategoryId = 1;
// Compared by exact spelling, so "windows" would not count as a desktop. Until something replaces
// this start value, isDesktop is true at any width.
QString Constant::platformName = QStringLiteral("Windows");
QString Constant::deviceId;
QString Constant::deviceToken;
QString Constant::appVersion;
QString Constant::buildNumber;
double Constant::screenWidth = 0;
bool Constant::startupChecksPending = false;

int Constant::testTypeCode = 0;
QString Constant::currentTestTitle;
bool Constant::dateAccessible = false;
int Constant::myPrepType = 1;
int Constant::courseListMode = 0;

bool Constant::isDesktop()
{
    return platformName == QLatin1String("Windows") || platformName == QLatin1String("MacOS") ||
           screenWidth > 1000;
}

// A stored 0 and a missing id both come out as "0", so the receiver cannot tell them apart.
QString Constant::idText(const std::optional<int>& id)
{
    return QString::number(id.value_or(0));
}

namespace {

// The % operator keeps the sign of the dividend: -5 % 60 is -5, which becomes 55 here. The divisor
// must be positive.
int floorMod(int value, int divisor)
{
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// The width of 2 is a minimum, so 7 gives "07" while 123 stays "123".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString Constant::convertMinutesToHours(int minutes)
{
    const int hours = minutes / 60;
    const int rest = floorMod(minutes, 60);
    // Below one hour only the minutes show. A full hour keeps its zero: 60 gives "1hr 0min".
    if (hours <= 0)
        return QStringLiteral("%1min").arg(rest);
    return QStringLiteral("%1hr %2min").arg(hours).arg(rest);
}

QString Constant::convertSecondsToTime(int seconds)
{
    const int hours = seconds / 3600;
    // For 3725 seconds the remainder is 125, so mm is "02", ss is "05" and the result is
    // "01:02:05".
    const QString mm = twoDigits(floorMod(seconds, 3600) / 60);
    const QString ss = twoDigits(floorMod(seconds, 60));
    if (hours < 1)
        return mm + QLatin1Char(':') + ss;
    return twoDigits(hours) + QLatin1Char(':') + mm + QLatin1Char(':') + ss;
}

QString Constant::addOrdinalSuffix(const QString& number)
{
    bool ok = false;
    const qlonglong n = number.trimmed().toLongLong(&ok);
    // Text that is not a whole number, such as "N/A" or an empty string, comes back unchanged.
    if (!ok)
        return number;
    // 11, 12 and 13 take "th" in every hundred: 111th, 112th, 213th.
    const qlonglong magnitude = n < 0 ? -n : n;
    if (const qlonglong lastTwo = magnitude % 100; lastTwo >= 11 && lastTwo <= 13)
        return number + QStringLiteral("th");
    switch (magnitude % 10) {
    case 1:
        return number + QStringLiteral("st");
    case 2:
        return number + QStringLiteral("nd");
    case 3:
        return number + QStringLiteral("rd");
    default:
        return number + QStringLiteral("th");
    }
}

// Blank text gives no value, while text that is no number, zero or not finite gives "0.0", so a
// caller can tell an absent figure from a zero one. Others keep one decimal: "3.14159" gives
// "3.1".
std::optional<QString> Constant::formatToDoubleString(const QString& number)
{
    const QString text = number.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value == 0 || !std::isfinite(value))
        return QStringLiteral("0.0");
    return QString::number(value, 'f', 1);
}

bool Constant::isDateAccessible(const QString& date)
{
    return isDateAccessible(date, TickSource::current().now());
}

bool Constant::isDateAccessible(const QString& date, const QDateTime& now)
{
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    // A date the service did not send keeps the leaderboard closed.
    if (!day.isValid())
        return false;
    // The limit itself counts as open: a date on the 1st opens at the midnight that starts the
    // 4th. The hours are elapsed time, so a clock change in between moves the opening on the wall
    // clock.
    return now >= day.startOfDay().addSecs(72 * 3600);
}

bool Constant::isLaunchable(const QString& url)
{
    const QUrl link(url.trimmed(), QUrl::StrictMode);
    if (!link.isValid() || link.scheme().isEmpty())
        return false;
    const QString scheme = link.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !link.host().isEmpty())
        return true;
    // Mail and phone handlers only for the contacts of the settings, never for a
    // link that arrived in a reply.
    if (scheme != QLatin1String("mailto") && scheme != QLatin1String("tel"))
        return false;
    // A contact may be stored as a full link or as the bare number or address: a stored "123"
    // admits "tel:123". Empty entries are skipped, since they would otherwise admit the bare
    // "tel:".
    const QString prefixed = scheme + QLatin1Char(':');
    return std::any_of(links.cbegin(), links.cend(), [&](const QString& own) {
        return !own.isEmpty() && (url == own || url == prefixed + own);
    });
}

bool Constant::isMeetingLink(const QString& url)
{
    const QUrl link(url.trimmed(), QUrl::StrictMode);
    if (!link.isValid() || link.host().isEmpty())
        return false;
    const QString scheme = link.scheme().toLower();
    return scheme == QLatin1String("https") || (allowHttpMeetingLinks && scheme == QLatin1String("http"));
}

// The future is already finished and carries no result, so a caller cannot learn from it whether
// the link opened. The left test runs first and keeps a refused address away from the launcher.
QFuture<void> Constant::launchUrlData(const QString& url)
{
    if (!isLaunchable(url) || !LinkLauncher::launch(url.trimmed()))
        Api::logUrl(QStringLiteral("Could not launch "), url);
    return QtFuture::makeReadyFuture();
}

QString Constant::generateStudentVerificationCode(const QString& studentId, const QString& firstName)
{
    // Drawn from the system's cryptographic source: nothing about the student
    // in it, and no two requests of a run share a code.
    Q_UNUSED(studentId)
    Q_UNUSED(firstName)
    static QSet<QString> issued;
    QString code;
    do {
        // Three 32-bit words are 12 bytes, and Base64 turns each 3 bytes into 4 characters: 16
        // characters with no "=" padding. Another word count would change the length and could add
        // padding.
        std::array<quint32, 3> words{};
        QRandomGenerator::system()->fillRange(words.data(), words.size());
        const QByteArray bytes(reinterpret_cast<const char*>(words.data()), int(sizeof(words)));
        code = QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding));
    } while (issued.contains(code));
    // The set lives until the process ends, so codes are kept distinct within one run only.
    issued.insert(code);
    return code;
}
