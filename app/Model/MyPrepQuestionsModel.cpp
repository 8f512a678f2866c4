#include "MyPrepQuestionsModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

// The student's answer as the dialog compares it: text as it is, a whole
// number as its decimal text, anything else as its JSON text.
std::optional<QString> answerText(const std::optional<json>& answer)
{
    if (!answer || answer->is_null())
        return std::nullopt;
    if (answer->is_string())
        return QString::fromStdString(answer->get<std::string>());
    return QString::fromStdString(answer->dump());
}

} // namespace

namespace {

constexpr auto kMyPrepQuestionsFields = std::tuple{
    field("question_id", &MyPrepQuestions::questionId),
    field("result_id", &MyPrepQuestions::resultId),
    field("mock_test_id", &MyPrepQuestions::mockTestId),
    field("question__section_id", &MyPrepQuestions::questionSectionId),
    field("question__section__section_name", &MyPrepQuestions::questionSectionSectionName),
    field("question__question", &MyPrepQuestions::questionQuestion),
    field("question__paragraph", &MyPrepQuestions::questionParagraph),
    field("question__explanation", &MyPrepQuestions::questionExplanation),
    field("question__marks", &MyPrepQuestions::questionMarks),
    field("question__negative_marks", &MyPrepQuestions::questionNegativeMarks),
    field("question__correct_answer", &MyPrepQuestions::questionCorrectAnswer),
    field("question__options", &MyPrepQuestions::questionOptions),
    field("is_saved", &MyPrepQuestions::isSaved),
    field("answer_id", &MyPrepQuestions::answerId),
    field("is_right", &MyPrepQuestions::isRight),
};

constexpr auto kMyPrepQuestionsModelFields = std::tuple{
    field("questions", &MyPrepQuestionsModel::questions),
};

} // namespace

MyPrepQuestions MyPrepQuestions::fromJson(const Api::JsonView& object)
{
    return readFields<MyPrepQuestions>(object, "MyPrepQuestions", kMyPrepQuestionsFields);
}

json MyPrepQuestions::toJson() const
{
    return writeFields(*this, kMyPrepQuestionsFields);
}

bool MyPrepQuestions::isAnswered() const
{
    const std::optional<QString> answer = answerText(answerId);
    return answer && !answer->isEmpty();
}

QStringList MyPrepQuestions::optionFragments() const
{
    QStringList fragments;
    if (!questionOptions || questionOptions->isEmpty())
        return fragments;
    const std::optional<Api::JsonView> list = Api::JsonView::parse(questionOptions->toUtf8());
    if (!list || !list->is_array())
        return fragments;
    for (const Api::JsonView option : *list)
        fragments << (option.is_string() ? option.get<QString>() : QString::fromStdString(option.dump()));
    return fragments;
}

MyPrepQuestions::OptionMark MyPrepQuestions::optionMark(int k, const std::optional<QString>& revealedAnswer) const
{
    if (revealedAnswer) {
        bool whole = false;
        const int revealed = revealedAnswer->trimmed().toInt(&whole);
        if (whole && revealed == k)
            return OptionMark::Right;
    }
    // The dialog also reads the text "null" as no answer.
    const std::optional<QString> answer = answerText(answerId);
    if (!answer || answer->isEmpty() || *answer == QLatin1String("null"))
        return OptionMark::Unanswered;
    if (*answer == QString::number(k))
        return isRight == 1 ? OptionMark::Right : OptionMark::Wrong;
    return OptionMark::Plain;
}

MyPrepQuestionsModel MyPrepQuestionsModel::fromJson(const Api::JsonView& object)
{
    return readFields<MyPrepQuestionsModel>(object, "MyPrepQuestionsModel", kMyPrepQuestionsModelFields);
}

json MyPrepQuestionsModel::toJson() const
{
    return writeFields(*this, kMyPrepQuestionsModelFields);
}
