#include "LectureRules.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include "Constant.h"
#include "Model/LiveLectureModel.h"
#include "Model/SectionTestModel.h"
#include "Model/TopicsDetailsModel.h"

namespace LectureRules {

namespace {

QDate readDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDateTime::fromString(trimmed, Qt::ISODate).date();
    return date;
}

QString jsonText(const nlohmann::ordered_json& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

bool accessed(const nlohmann::ordered_json& value)
{
    if (value.is_null())
        return false;
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() > 0;
    if (value.is_string() || value.is_array() || value.is_object())
        return !value.empty() && !(value.is_string() && value.get<std::string>().empty());
    return false;
}

} // namespace

bool isTrue(const std::optional<nlohmann::ordered_json>& value)
{
    return value && value->is_boolean() && value->get<bool>();
}

bool isEmptyText(const std::optional<nlohmann::ordered_json>& value)
{
    return value && value->is_string() && value->get<std::string>().empty();
}

bool isEmptyText(const std::optional<QString>& value)
{
    return value && value->isEmpty();
}

PlayStep pastPlay(const LiveLectureModel::Data& lecture, const std::optional<nlohmann::ordered_json>& courseAccess,
                  int access, const std::optional<nlohmann::ordered_json>& message)
{
    if (!lecture.videos)
        return PlayStep::Nothing;
    if (!isTrue(courseAccess))
        return PlayStep::CourseRefusal;
    const bool noMessage = isEmptyText(message);
    if (access == 1 && noMessage)
        return PlayStep::Play;
    if (access == 0 && !noMessage)
        return PlayStep::Message;
    return PlayStep::Confirm;
}

PlayStep topicPlay(bool hasVideo, const TopicsDetailsModel& details, int lectureDeviceAccess)
{
    if (details.courseAccess != std::optional<bool>(true))
        return PlayStep::CourseRefusal;
    const bool noMessage = isEmptyText(details.message);
    if (details.access == std::optional<int>(1) && noMessage)
        return hasVideo ? PlayStep::Play : PlayStep::Nothing;
    if (lectureDeviceAccess == 0 && !noMessage)
        return PlayStep::Message;
    return PlayStep::Confirm;
}

bool headsUp(const TopicsDetailsModel& details)
{
    if (!details.data || details.data->isEmpty())
        return false;
    const auto& last = details.data->constLast().accesses;
    return !last || !accessed(*last);
}

bool holdOn(const TopicsDetailsModel& details)
{
    if (!details.bmocks || details.bmocks->isEmpty())
        return false;
    return details.bmocks->constLast().isEnd != std::optional<int>(1);
}

bool percentileGate(const SectionTestList& test)
{
    return test.isEnd == std::optional<int>(1) && test.testDate && !test.testDate->isEmpty() &&
           Constant::isDateAccessible(*test.testDate);
}

QString figuresLine(const SectionTestList& test, bool gate)
{
    QString line = QString::number(test.totalQuestions.value_or(0)) + QStringLiteral(" Questions | ") +
                   (test.totalMarks ? QString::number(*test.totalMarks) : QString()) + QStringLiteral(" Marks");
    if (gate)
        line += QStringLiteral(" | Percentile%:") + (test.percentile ? jsonText(*test.percentile) : QString());
    return line + QLatin1Char(' ');
}

QString releaseDate(const SectionTestList& test)
{
    const QString text = test.testDate.value_or(QString());
    if (text.trimmed().isEmpty())
        return {};
    const QDate date = readDate(text);
    if (!date.isValid())
        return text + QLatin1Char(' ');
    return QLocale::c().toString(date, QStringLiteral("MMM d, yyyy")) + QLatin1Char(' ');
}

QString pastDateLine(const std::optional<QString>& date, const std::optional<QString>& startTime)
{
    const QLocale english = QLocale::c();
    QString day = date.value_or(QString());
    if (const QDate parsed = readDate(day); parsed.isValid()) {
        day = Constant::addOrdinalSuffix(QString::number(parsed.day())) + QLatin1Char(' ') +
              english.monthName(parsed.month(), QLocale::ShortFormat);
    }
    QString time = startTime.value_or(QStringLiteral("00:00:00"));
    if (const QTime parsed = QTime::fromString(time.trimmed(), QStringLiteral("HH:mm:ss")); parsed.isValid())
        time = english.toString(parsed, QStringLiteral("h:mm AP"));
    return (day + QLatin1Char(' ') + time).trimmed();
}

} // namespace LectureRules
