/*
 * Turns one test into the texts and the button choice of its card. Both factories store a JSON
 * object, so most getters read by key through value() and need not know where the card came from;
 * the id, the percentile and the row of a listed test come from the typed copy instead.
 * Comparisons are made on the JSON values as received, without converting texts to numbers. The
 * current time is passed in, so the date gate depends only on the arguments and the card.
 */
#include "TestCard.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

#include "Constant.h"
#include "Model/RecordJson.h"

using json = nlohmann::ordered_json;

TestCard TestCard::fromTest(const SectionTestList& test)
{
    TestCard card;
    card.m_kind = Kind::Test;
    card.m_test = test;
    card.m_object = test.toJson();
    return card;
}

TestCard TestCard::fromArea(const json& object)
{
    TestCard card;
    card.m_kind = Kind::Area;
    // Anything but an object becomes an empty one, so the getters treat its fields as missing.
    card.m_object = object.is_object() ? object : json::object();
    return card;
}

json TestCard::value(const char* key) const
{
    const auto it = m_object.find(key);
    // A missing key and an explicit null both come out as null, so callers cannot tell them apart.
    return it == m_object.end() ? json() : *it;
}

std::optional<int> TestCard::id() const
{
    if (m_kind == Kind::Test)
        return m_test.id;
    const json found = value("id");
    // An id sent as the text "12" is not converted and gives none.
    if (found.is_number_integer())
        return found.get<int>();
    return std::nullopt;
}

QString TestCard::title() const
{
    const json found = value("mock_title");
    return found.is_string() ? QString::fromStdString(found.get<std::string>()) : QString();
}

std::optional<QString> TestCard::testDate() const
{
    const json found = value("test_date");
    if (!found.is_string())
        return std::nullopt;
    return QString::fromStdString(found.get<std::string>());
}

bool TestCard::isEnded() const
{
    return value("is_end") == json(1);
}

bool TestCard::isStarted() const
{
    return value("is_end") == json(0);
}

bool TestCard::isFree() const
{
    return value("is_accessible") == json(1);
}

bool TestCard::isUnlocked(int courseAccess) const
{
    const json access = value("is_accessible");
    // Wider than isFree(): an "is_accessible" of 2 unlocks the test without marking it free, and a
    // null does not unlock it.
    return courseAccess != 0 || (!access.is_null() && access != json(0));
}

TestCard::Buttons TestCard::buttons(int courseAccess) const
{
    // The lock is tested first, so an ended test without access still shows the locked Start. An
    // "is_end" that is neither 1 nor 0, null included, falls through to Start.
    if (!isUnlocked(courseAccess))
        return Buttons::LockedStart;
    if (isEnded())
        return Buttons::Ended;
    if (isStarted())
        return Buttons::Resume;
    return Buttons::Start;
}

bool TestCard::dateAccessible(const QDateTime& now) const
{
    const std::optional<QString> date = testDate();
    return date && Constant::isDateAccessible(*date, now);
}

std::optional<QString> TestCard::releaseText(const QString& date)
{
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    // The locale is fixed so that the month name does not follow the system language.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(day, QStringLiteral("MMM d, yyyy"));
}

QString TestCard::percentileText(const std::optional<json>& percentile)
{
    // The text " 97.36 " is trimmed, read as 97.36 and shown as "97.4"; a text that is no number,
    // such as "n/a", ends as "0.0".
    double number = 0;
    if (percentile && percentile->is_number()) {
        number = percentile->get<double>();
    } else if (percentile && percentile->is_string()) {
        bool ok = false;
        const double read = QString::fromStdString(percentile->get<std::string>()).trimmed().toDouble(&ok);
        number = ok ? read : 0;
    }
    return QString::number(number, 'f', 1);
}

TestCard::Lines TestCard::lines(int listType, const QDateTime& now) const
{
    Lines lines;
    lines.title = title();
    const json questions = value("total_questions");
    // A count the reply leaves out (or sends as null, a list or an object) is
    // not shown rather than printed as JSON.
    if (questions.is_string())
        lines.questions = QString::fromStdString(questions.get<std::string>());
    else if (questions.is_number())
        lines.questions = QString::fromStdString(questions.dump());

    // Whole minutes written as text; anything else shows no duration.
    const json duration = value("mock_duration");
    // The text "90" is converted, but the number 90 is not, and a negative text such as "-5" shows
    // nothing.
    if (duration.is_string()) {
        bool ok = false;
        const int minutes = QString::fromStdString(duration.get<std::string>()).trimmed().toInt(&ok);
        if (ok && minutes >= 0)
            lines.duration = Constant::convertMinutesToHours(minutes);
    }

    if (isEnded()) {
        const json marks = value("marks");
        lines.score = marks.is_null()     ? QStringLiteral("0")
                      : marks.is_string() ? QString::fromStdString(marks.get<std::string>())
                                          : QString::fromStdString(marks.dump());
        const std::optional<QString> date = testDate();
        // Once these conditions hold, the line is always filled: a missing percentile shows as
        // "0.0".
        if (m_kind == Kind::Test && (listType == 3 || listType == 5 || listType == 8) && date &&
            !date->isEmpty() && Constant::isDateAccessible(*date, now))
            lines.percentile = percentileText(m_test.percentile);
    }
    // An "is_end" of another value, such as 2 or the text "1", gets neither a score nor a release
    // date.
    if (isEnded() == false && (isStarted() || value("is_end").is_null())) {
        if (const std::optional<QString> date = testDate())
            lines.releaseDate = releaseText(*date);
    }
    lines.free = isFree();
    return lines;
}

std::optional<SectionTestList> TestCard::row() const
{
    if (m_kind == Kind::Test)
        return m_test;
    // Only a RecordError is turned into "no row"; other exceptions pass on to the caller.
    try {
        return SectionTestList::fromJson(m_object);
    } catch (const RecordJson::RecordError&) {
        return std::nullopt;
    }
}

QString TestCard::Lines::desktopLine() const
{
    QStringList parts;
    if (questions)
        parts << *questions + QStringLiteral(" Questions");
    if (duration)
        parts << *duration;
    if (score)
        parts << QStringLiteral("score: ") + *score;
    QString line = parts.join(QStringLiteral("  |  "));
    // Added after the join because its separator has three spaces in front instead of two. When it
    // is the only part, it stands without a separator.
    if (percentile)
        line +=
            (line.isEmpty() ? QString() : QStringLiteral("   |  ")) + QStringLiteral("Percentile: ") + *percentile;
    return line;
}
