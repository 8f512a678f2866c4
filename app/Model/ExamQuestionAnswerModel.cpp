#include "ExamQuestionAnswerModel.h"

#include <QUrl>

#include <cmath>

#include "Constant.h"
#include "RecordJson.h"

namespace ExamQuestionAnswerModel {

namespace rj = RecordJson;
using rj::value;

QuestionAnswers QuestionAnswers::fromJson(const Json& json)
{
    rj::requireObject(json, "QuestionAnswers");
    QuestionAnswers r;
    r.questionId = rj::wideInteger(json, "question__id");
    r.displayOrder = rj::wideInteger(json, "display_order");
    r.sectionName = rj::text(json, "question__section__section_name");
    r.subSectionName = rj::text(json, "question__sub_section__sub_section_name");
    r.topicName = rj::text(json, "question__topic__topic_name");
    r.explanationVideo = rj::text(json, "question__explanation_video");
    r.question = rj::text(json, "question__question");
    r.paragraph = rj::text(json, "question__paragraph");
    r.explanation = rj::text(json, "question__explanation");
    r.marks = rj::wideInteger(json, "question__marks");
    r.negativeMarks = rj::wideInteger(json, "question__negative_marks");
    r.correctAnswer = rj::text(json, "question__correct_answer");
    r.options = rj::text(json, "question__options");
    r.difficultyLevel = rj::text(json, "question__difficulty_level");
    r.questionType = rj::text(json, "question__question_type");
    r.answer = rj::text(json, "answer");
    r.bookmarked = rj::wideInteger(json, "bookmarked");
    r.right = rj::wideInteger(json, "right");
    r.attempted = rj::wideInteger(json, "attempted");
    r.saved = rj::wideInteger(json, "saved");
    r.totalAttempted = rj::wideInteger(json, "total_attempted");
    r.correctAttempts = rj::wideInteger(json, "correct_attempts");
    r.totalStudents = rj::wideInteger(json, "total_students");
    r.toppersAttempted = rj::any(json, "toppers_attempted");
    r.toppersCorrect = rj::any(json, "toppers_correct");
    r.totalToppers = rj::any(json, "total_toppers");
    r.studentTimeTaken = rj::any(json, "student_time_taken");
    r.toppersTimeTakenTotal = rj::any(json, "toppers_time_taken_total");
    r.totalTimeTaken = rj::any(json, "total_time_taken");
    r.overallAttemptPercent = rj::any(json, "overall_attempt_percentage");
    r.overallAccuracyPercent = rj::any(json, "overall_accuracy_percentage");
    r.overallTimeTakenAvg = rj::any(json, "overall_time_taken_avg");
    r.toppersAttemptPercent = rj::any(json, "toppers_attempt_percentage");
    r.toppersAccuracyPercent = rj::any(json, "toppers_accuracy_percentage");
    r.toppersTimeTakenAvg = rj::any(json, "toppers_time_taken_avg");
    return r;
}

Json QuestionAnswers::toJson() const
{
    return Json{
        {"question__id", value(questionId)},
        {"display_order", value(displayOrder)},
        {"question__section__section_name", value(sectionName)},
        {"question__sub_section__sub_section_name", value(subSectionName)},
        {"question__topic__topic_name", value(topicName)},
        {"question__explanation_video", value(explanationVideo)},
        {"question__question", value(question)},
        {"question__paragraph", value(paragraph)},
        {"question__explanation", value(explanation)},
        {"question__marks", value(marks)},
        {"question__negative_marks", value(negativeMarks)},
        {"question__correct_answer", value(correctAnswer)},
        {"question__options", value(options)},
        {"question__difficulty_level", value(difficultyLevel)},
        {"question__question_type", value(questionType)},
        {"answer", value(answer)},
        {"bookmarked", value(bookmarked)},
        {"right", value(right)},
        {"attempted", value(attempted)},
        {"saved", value(saved)},
        {"total_attempted", value(totalAttempted)},
        {"correct_attempts", value(correctAttempts)},
        {"total_students", value(totalStudents)},
        {"toppers_attempted", value(toppersAttempted)},
        {"toppers_correct", value(toppersCorrect)},
        {"total_toppers", value(totalToppers)},
        {"student_time_taken", value(studentTimeTaken)},
        {"toppers_time_taken_total", value(toppersTimeTakenTotal)},
        {"total_time_taken", value(totalTimeTaken)},
        {"overall_attempt_percentage", value(overallAttemptPercent)},
        {"overall_accuracy_percentage", value(overallAccuracyPercent)},
        {"overall_time_taken_avg", value(overallTimeTakenAvg)},
        {"toppers_attempt_percentage", value(toppersAttemptPercent)},
        {"toppers_accuracy_percentage", value(toppersAccuracyPercent)},
        {"toppers_time_taken_avg", value(toppersTimeTakenAvg)},
    };
}

bool QuestionAnswers::isAnswered() const
{
    return answer && !answer->isEmpty() && *answer != QLatin1String("null");
}

QString QuestionAnswers::videoAddress() const
{
    if (!explanationVideo || explanationVideo->isEmpty())
        return {};
    const QUrl url(explanationVideo->trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return *explanationVideo;
}

Result Result::fromJson(const Json& json)
{
    rj::requireObject(json, "Result");
    Result r;
    r.id = rj::wideInteger(json, "id");
    r.isDeleted = rj::boolean(json, "is_deleted");
    r.seriesId = rj::wideInteger(json, "series_id");
    r.mockTestId = rj::wideInteger(json, "mock_test_id");
    r.studentId = rj::wideInteger(json, "student_id");
    r.totalQuestion = rj::wideInteger(json, "total_question");
    r.questionIds = rj::text(json, "question_ids");
    r.timeLeft = rj::wideInteger(json, "time_left");
    r.timeTaken = rj::wideInteger(json, "time_taken");
    r.activeQuestion = rj::wideInteger(json, "active_question");
    r.attempted = rj::wideInteger(json, "attempted");
    r.notAttempted = rj::wideInteger(json, "not_attempted");
    r.rightAnswered = rj::wideInteger(json, "right_answered");
    r.wrongAnswered = rj::wideInteger(json, "wrong_answered");
    r.bookmarked = rj::wideInteger(json, "bookmarked");
    r.marks = rj::wideInteger(json, "marks");
    r.percentage = rj::wideInteger(json, "percentage");
    r.isEnd = rj::wideInteger(json, "is_end");
    r.isResume = rj::wideInteger(json, "is_resume");
    r.answerBookmarked = rj::wideInteger(json, "answer_bookmarked");
    r.createdAt = rj::text(json, "created_at");
    r.updatedAt = rj::text(json, "updated_at");
    return r;
}

Json Result::toJson() const
{
    return Json{
        {"id", value(id)},
        {"is_deleted", value(isDeleted)},
        {"series_id", value(seriesId)},
        {"mock_test_id", value(mockTestId)},
        {"student_id", value(studentId)},
        {"total_question", value(totalQuestion)},
        {"question_ids", value(questionIds)},
        {"time_left", value(timeLeft)},
        {"time_taken", value(timeTaken)},
        {"active_question", value(activeQuestion)},
        {"attempted", value(attempted)},
        {"not_attempted", value(notAttempted)},
        {"right_answered", value(rightAnswered)},
        {"wrong_answered", value(wrongAnswered)},
        {"bookmarked", value(bookmarked)},
        {"marks", value(marks)},
        {"percentage", value(percentage)},
        {"is_end", value(isEnd)},
        {"is_resume", value(isResume)},
        {"answer_bookmarked", value(answerBookmarked)},
        {"created_at", value(createdAt)},
        {"updated_at", value(updatedAt)},
    };
}

QString sectionLabel(const ExamAnalysisModel::Sections& section)
{
    return section.sectionSectionName.value_or(QString());
}

QStringList decodeOptions(const Text& options)
{
    if (!options)
        throw rj::RecordError("the question has no options text");
    const Json list = Json::parse(options->toStdString(), nullptr, false);
    if (list.is_discarded() || !list.is_array())
        throw rj::RecordError("the options text is not a JSON list");
    QStringList texts;
    for (const Json& element : list)
        texts << QString::fromStdString(element.is_string() ? element.get<std::string>() : element.dump());
    return texts;
}

namespace {

// The value read as a real number: a JSON number, or a text that holds one.
std::optional<double> realOf(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double number = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(number))
            return number;
    }
    return std::nullopt;
}

bool isEmptyText(const Json& value)
{
    return value.is_string() && value.get<std::string>().empty();
}

} // namespace

QString timeText(const Any& value)
{
    if (!value || value->is_null() || isEmptyText(*value) || (value->is_number() && value->get<double>() == 0))
        return QStringLiteral("0");
    const auto seconds = realOf(*value);
    if (!seconds)
        return QStringLiteral("0");
    return Constant::convertSecondsToTime(static_cast<int>(std::trunc(*seconds)));
}

QString percentText(const Any& value)
{
    if (!value || value->is_null() || isEmptyText(*value))
        return QStringLiteral("0%");
    const auto percent = realOf(*value);
    return QString::number(percent.value_or(0), 'f', 1) + QLatin1Char('%');
}

OptionBorder optionBorder(const QuestionAnswers& question, int number, const std::optional<QString>& revealed)
{
    if (revealed) {
        bool ok = false;
        if (revealed->trimmed().toInt(&ok) == number && ok)
            return OptionBorder::Revealed;
    }
    if (!question.isAnswered())
        return OptionBorder::Unanswered;
    if (*question.answer == QString::number(number))
        return question.isRight() ? OptionBorder::Right : OptionBorder::Wrong;
    return OptionBorder::Neutral;
}

} // namespace ExamQuestionAnswerModel
