/*
 * Holds the small display and access rules of the home cards as functions without state, so every
 * caller gets the same answer for the same input.
 */
#include "HomeCards.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>

#include "Constant.h"

namespace HomeCards {

namespace {

QDate readDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The first ten characters suffice for "2024-03-05 10:00:00"; other forms get a second try as
    // a full ISO date and time.
    QDate date = QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDateTime::fromString(trimmed, Qt::ISODate).date();
    return date;
}

} // namespace

QString dateLine(const std::optional<QString>& date, const std::optional<QString>& startTime, bool desktop)
{
    // The C locale keeps month names and AM/PM in English whatever the system language.
    const QLocale english = QLocale::c();
    QString day = date.value_or(QString());
    if (const QDate parsed = readDate(day); parsed.isValid()) {
        day = Constant::addOrdinalSuffix(QString::number(parsed.day())) + QLatin1Char(' ') +
              english.monthName(parsed.month(), QLocale::ShortFormat);
    }
    QString time = startTime.value_or(QString());
    if (const QTime parsed = QTime::fromString(time.trimmed(), QStringLiteral("HH:mm:ss")); parsed.isValid())
        time = english.toString(parsed, QStringLiteral("h:mm AP"));
    return day + (desktop ? QStringLiteral("  ") : QStringLiteral(" ")) + time;
}

bool joinAllowed(const std::optional<nlohmann::ordered_json>& courseAccess,
                 const std::optional<QString>& lectureType)
{
    // The type is tested first because get() throws on a value that is not a boolean.
    const bool access = courseAccess && courseAccess->is_boolean() && courseAccess->get<bool>();
    return access || lectureType == QStringLiteral("open_for_all");
}

int pageFor(double offset)
{
    // Offsets 0 to 809 are page 0, and 810 starts page 1.
    return int(std::floor(offset / kPageWidth));
}

int dotCount(int cards)
{
    // Rounds up: three cards give one dot, four give two.
    return cards <= 0 ? 0 : (cards + 2) / 3;
}

} // namespace HomeCards
