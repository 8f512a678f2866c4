#include "MyPrepQuestionsModel.h"

#include "RecordJson.h"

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

MyPrepQuestions MyPrepQuestions::fromJson(const json& object)
{
    requireObject(object, "MyPrepQuestions");
    MyPrepQuestions row;
    row.questionId = integer(object, "question_id");
    row.resultId = integer(object, "result_id");
    row.mockTestId = integer(object, "mock_test_id");
    row.questionSectionId = integer(object, "question__section_id");
    row.questionSectionSectionName = text(object, "question__section__section_name");
    row.questionQuestion = text(object, "question__question");
    row.questionParagraph = text(object, "question__paragraph");
    row.questionExplanation = text(object, "question__explanation");
    row.questionMarks = integer(object, "question__marks");
    row.questionNegativeMarks = integer(object, "question__negative_marks");
    row.questionCorrectAnswer = text(object, "question__correct_answer");
    row.questionOptions = text(object, "question__options");
    row.isSaved = integer(object, "is_saved");
    row.answerId = any(object, "answer_id");
    row.isRight = integer(object, "is_right");
    return row;
}

json MyPrepQuestions::toJson() const
{
    json object = json::object();
    object["question_id"] = value(questionId);
    object["result_id"] = value(resultId);
    object["mock_test_id"] = value(mockTestId);
    object["question__section_id"] = value(questionSectionId);
    object["question__section__section_name"] = value(questionSectionSectionName);
    object["question__question"] = value(questionQuestion);
    object["question__paragraph"] = value(questionParagraph);
    object["question__explanation"] = value(questionExplanation);
    object["question__marks"] = value(questionMarks);
    object["question__negative_marks"] = value(questionNegativeMarks);
    object["question__correct_answer"] = value(questionCorrectAnswer);
    object["question__options"] = value(questionOptions);
    object["is_saved"] = value(isSaved);
    object["answer_id"] = value(answerId);
    object["is_right"] = value(isRight);
    return object;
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
    const json list = json::parse(questionOptions->toStdString(), nullptr, false);
    if (list.is_discarded() || !list.is_array())
        return fragments;
    for (const json& option : list)
        fragments << (option.is_string() ? QString::fromStdString(option.get<std::string>())
                                         : QString::fromStdString(option.dump()));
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

MyPrepQuestionsModel MyPrepQuestionsModel::fromJson(const json& object)
{
    requireObject(object, "MyPrepQuestionsModel");
    MyPrepQuestionsModel model;
    model.questions = list<MyPrepQuestions>(object, "questions");
    return model;
}

json MyPrepQuestionsModel::toJson() const
{
    json object = json::object();
    if (questions)
        object["questions"] = listValue(*questions);
    return object;
}
