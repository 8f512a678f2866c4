/*
 * Converts question and result records to and from JSON, and derives from them what a question
 * view shows: option texts, times, percentages, a video address and the border of each option. The
 * records keep their members optional, and the functions further down turn an absent value into a
 * fallback such as an empty text or "0%". decodeOptions is the exception and throws a RecordError,
 * since it has no list to give. optionBorder builds on isAnswered and isRight.
 */
#include "ExamQuestionAnswerModel.h"

#include <QUrl>

#include <cmath>

#include "Constant.h"
#include "RecordFields.h"

namespace ExamQuestionAnswerModel {

namespace rj = RecordJson;

namespace {

// The members drop the "question__" prefix of the keys, so "question__section__section_name" is
// sectionName, and the "_percentage" keys go to members ending in Percent.
constexpr auto kQuestionAnswersFields = std::tuple{
    rj::field("question__id", &QuestionAnswers::questionId),
    rj::field("display_order", &QuestionAnswers::displayOrder),
    rj::field("question__section__section_name", &QuestionAnswers::sectionName),
    rj::field("question__sub_section__sub_section_name", &QuestionAnswers::subSectionName),
    rj::field("question__topic__topic_name", &QuestionAnswers::topicName),
    rj::field("question__explanation_video", &QuestionAnswers::explanationVideo),
    rj::field("question__question", &QuestionAnswers::question),
    rj::field("question__paragraph", &QuestionAnswers::paragraph),
    rj::field("question__explanation", &QuestionAnswers::explanation),
    rj::field("question__marks", &QuestionAnswers::marks),
    rj::field("question__negative_marks", &QuestionAnswers::negativeMarks),
    rj::field("question__correct_answer", &QuestionAnswers::correctAnswer),
    rj::field("question__options", &QuestionAnswers::options),
    rj::field("question__difficulty_level", &QuestionAnswers::difficultyLevel),
    rj::field("question__question_type", &QuestionAnswers::questionType),
    rj::field("answer", &QuestionAnswers::answer),
    rj::field("bookmarked", &QuestionAnswers::bookmarked),
    rj::field("right", &QuestionAnswers::right),
    rj::field("attempted", &QuestionAnswers::attempted),
    rj::field("saved", &QuestionAnswers::saved),
    rj::field("total_attempted", &QuestionAnswers::totalAttempted),
    rj::field("correct_attempts", &QuestionAnswers::correctAttempts),
    rj::field("total_students", &QuestionAnswers::totalStudents),
    rj::field("toppers_attempted", &QuestionAnswers::toppersAttempted),
    rj::field("toppers_correct", &QuestionAnswers::toppersCorrect),
    rj::field("total_toppers", &QuestionAnswers::totalToppers),
    rj::field("student_time_taken", &QuestionAnswers::studentTimeTaken),
    rj::field("toppers_time_taken_total", &QuestionAnswers::toppersTimeTakenTotal),
    rj::field("total_time_taken", &QuestionAnswers::totalTimeTaken),
    rj::field("overall_attempt_percentage", &QuestionAnswers::overallAttemptPercent),
    rj::field("overall_accuracy_percentage", &QuestionAnswers::overallAccuracyPercent),
    rj::field("overall_time_taken_avg", &QuestionAnswers::overallTimeTakenAvg),
    rj::field("toppers_attempt_percentage", &QuestionAnswers::toppersAttemptPercent),
    rj::field("toppers_accuracy_percentage", &QuestionAnswers::toppersAccuracyPercent),
    rj::field("toppers_time_taken_avg", &QuestionAnswers::toppersTimeTakenAvg),
};

// The counts of the whole attempt are keyed "right_answered" and "wrong_answered", unlike the
// "right" of a single question.
constexpr auto kResultFields = std::tuple{
    rj::field("id", &Result::id),
    rj::field("is_deleted", &Result::isDeleted),
    rj::field("series_id", &Result::seriesId),
    rj::field("mock_test_id", &Result::mockTestId),
    rj::field("student_id", &Result::studentId),
    rj::field("total_question", &Result::totalQuestion),
    rj::field("question_ids", &Result::questionIds),
    rj::field("time_left", &Result::timeLeft),
    rj::field("time_taken", &Result::timeTaken),
    rj::field("active_question", &Result::activeQuestion),
    rj::field("attempted", &Result::attempted),
    rj::field("not_attempted", &Result::notAttempted),
    rj::field("right_answered", &Result::rightAnswered),
    rj::field("wrong_answered", &Result::wrongAnswered),
    rj::field("bookmarked", &Result::bookmarked),
    rj::field("marks", &Result::marks),
    rj::field("percentage", &Result::percentage),
    rj::field("is_end", &Result::isEnd),
    rj::field("is_resume", &Result::isResume),
    rj::field("answer_bookmarked", &Result::answerBookmarked),
    rj::field("created_at", &Result::createdAt),
    rj::field("updated_at", &Result::updatedAt),
};

} // namespace

QuestionAnswers QuestionAnswers::fromJson(const Api::JsonView& json)
{
    return rj::readFields<QuestionAnswers>(json, "QuestionAnswers", kQuestionAnswersFields);
}

Json QuestionAnswers::toJson() const
{
    return rj::writeFields(*this, kQuestionAnswersFields);
}

// An absent answer, an empty text and the text "null" all count as unanswered. The presence test
// comes first because the others dereference the answer, and a true result lets optionBorder
// dereference it too.
bool QuestionAnswers::isAnswered() const
{
    return answer && !answer->isEmpty() && *answer != QLatin1String("null");
}

// Gives an address only if it is http or https with a host; anything else gives an empty text, so
// callers have one case to test. A relative path such as "clips/a.mp4" has neither scheme nor host
// and is refused.
QString QuestionAnswers::videoAddress() const
{
    if (!explanationVideo || explanationVideo->isEmpty())
        return {};
    // Strict mode refuses a malformed address, where QUrl's default mode would try to repair it.
    const QUrl url(explanationVideo->trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return *explanationVideo;
}

Result Result::fromJson(const Api::JsonView& json)
{
    return rj::readFields<Result>(json, "Result", kResultFields);
}

Json Result::toJson() const
{
    return rj::writeFields(*this, kResultFields);
}

// A section without a name gives an empty label.
QString sectionLabel(const ExamAnalysisModel::Sections& section)
{
    return section.sectionSectionName.value_or(QString());
}

// The options arrive as a text that itself contains a JSON list, so they need a second parse. The
// list ["4", 5] gives the texts 4 and 5 in that order, and an empty list gives no texts without
// throwing.
QStringList decodeOptions(const Text& options)
{
    if (!options)
        throw rj::RecordError("the question has no options text");
    const std::optional<Api::JsonView> list = Api::JsonView::parse(options->toUtf8());
    if (!list || !list->is_array())
        throw rj::RecordError("the options text is not a JSON list");
    QStringList texts;
    // A string element is taken by its value, so it carries no JSON quotes; a number or other
    // element is shown as its JSON text.
    for (const Api::JsonView element : *list)
        texts << (element.is_string() ? element.get<QString>() : QString::fromStdString(element.dump()));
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

// An absent, null, empty, zero or unreadable value gives "0". Other values are converted as
// seconds, whether they came as a number or as a text.
QString timeText(const Any& value)
{
    // The type test before get<double> matters, because get throws on a text. Only a JSON number 0
    // leaves here; the text "0" goes on to the conversion.
    if (!value || value->is_null() || isEmptyText(*value) || (value->is_number() && value->get<double>() == 0))
        return QStringLiteral("0");
    const auto seconds = realOf(*value);
    if (!seconds)
        return QStringLiteral("0");
    // Fractions are cut and not rounded, so 75.9 is converted as 75 seconds.
    return Constant::convertSecondsToTime(static_cast<int>(std::trunc(*seconds)));
}

// One decimal is always shown for a value that is present: 66.66 gives "66.7%" and the text "50"
// gives "50.0%". An absent, null or empty value gives "0%", and an unreadable text "0.0%".
QString percentText(const Any& value)
{
    if (!value || value->is_null() || isEmptyText(*value))
        return QStringLiteral("0%");
    const auto percent = realOf(*value);
    return QString::number(percent.value_or(0), 'f', 1) + QLatin1Char('%');
}

// The first matching case wins. With answer "2" and "3" revealed, option 3 is Revealed, option 2
// is Right or Wrong, and option 1 is Neutral.
OptionBorder optionBorder(const QuestionAnswers& question, int number, const std::optional<QString>& revealed)
{
    if (revealed) {
        bool ok = false;
        // toInt gives 0 on failure, so ok is needed to keep an unreadable text from matching a
        // number 0. It is tested last because toInt sets it.
        if (revealed->trimmed().toInt(&ok) == number && ok)
            return OptionBorder::Revealed;
    }
    if (!question.isAnswered())
        return OptionBorder::Unanswered;
    // The answer is compared as text, so "2" matches option 2 but "02" does not.
    if (*question.answer == QString::number(number))
        return question.isRight() ? OptionBorder::Right : OptionBorder::Wrong;
    return OptionBorder::Neutral;
}

} // namespace ExamQuestionAnswerModel
