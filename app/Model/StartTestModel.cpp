#include "StartTestModel.h"

#include "RecordJson.h"

namespace StartTestModel {

using namespace RecordJson;

Test Test::fromJson(const json& object)
{
    requireObject(object, "Test");
    Test test;
    test.id = integer(object, "id");
    test.mockTitle = text(object, "mock_title");
    test.mockDuration = text(object, "mock_duration");
    test.negativeMarks = text(object, "negative_marks");
    test.calculator = integer(object, "calculator");
    test.sectionWiseTimer = integer(object, "section_wise_timer");
    test.sectionSwitching = integer(object, "section_switching");
    return test;
}

json Test::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["mock_title"] = value(mockTitle);
    object["mock_duration"] = value(mockDuration);
    object["negative_marks"] = value(negativeMarks);
    object["calculator"] = value(calculator);
    object["section_wise_timer"] = value(sectionWiseTimer);
    object["section_switching"] = value(sectionSwitching);
    return object;
}

Result Result::fromJson(const json& object)
{
    requireObject(object, "Result");
    Result result;
    result.id = integer(object, "id");
    result.timeLeft = integer(object, "time_left");
    return result;
}

json Result::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["time_left"] = value(timeLeft);
    return object;
}

QStringList QuestionList::decodedOptions() const
{
    QStringList decoded;
    if (!options)
        return decoded;
    const std::string text = options->toStdString();
    const json list = json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array())
        return decoded;
    decoded.reserve(static_cast<qsizetype>(list.size()));
    for (const json& option : list)
        decoded << (option.is_string() ? QString::fromStdString(option.get<std::string>())
                                       : QString::fromStdString(option.dump()));
    return decoded;
}

QuestionList QuestionList::fromJson(const json& object)
{
    requireObject(object, "QuestionList");
    QuestionList question;
    question.id = integer(object, "id");
    question.questionType = text(object, "question_type");
    question.difficultyLevel = text(object, "difficulty_level");
    question.question = text(object, "question");
    question.paragraph = text(object, "paragraph");
    question.options = text(object, "options");
    question.marks = integer(object, "marks");
    question.negativeMarks = integer(object, "negative_marks");
    return question;
}

json QuestionList::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["question_type"] = value(questionType);
    object["difficulty_level"] = value(difficultyLevel);
    object["question"] = value(question);
    object["paragraph"] = value(paragraph);
    object["options"] = value(options);
    object["marks"] = value(marks);
    object["negative_marks"] = value(negativeMarks);
    return object;
}

AnswerListModel AnswerListModel::fromJson(const json& object)
{
    requireObject(object, "AnswerListModel");
    AnswerListModel row;
    row.id = integer(object, "id");
    row.timeTaken = integer(object, "time_taken");
    row.questionId = integer(object, "question_id");
    // A null answer is kept as null, not as an absent field: it goes out as "null".
    if (object.contains("answer_id"))
        row.answerId = object["answer_id"];
    row.attempted = integer(object, "attempted");
    row.bookmarked = integer(object, "bookmarked");
    return row;
}

json AnswerListModel::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["time_taken"] = value(timeTaken);
    object["question_id"] = value(questionId);
    object["answer_id"] = value(answerId);
    object["attempted"] = value(attempted);
    object["bookmarked"] = value(bookmarked);
    return object;
}

StartSectionListModel StartSectionListModel::fromJson(const json& object)
{
    requireObject(object, "StartSectionListModel");
    StartSectionListModel section;
    section.sectionId = integer(object, "section_id");
    section.sectionName = text(object, "section_name");
    section.duration = text(object, "duration");
    section.timeLeft = integer(object, "time_left");
    section.questions = list<QuestionList>(object, "questions");
    section.answers = list<AnswerListModel>(object, "answers");
    return section;
}

json StartSectionListModel::toJson() const
{
    json object = json::object();
    object["section_id"] = value(sectionId);
    object["section_name"] = value(sectionName);
    object["duration"] = value(duration);
    object["time_left"] = value(timeLeft);
    if (questions)
        object["questions"] = listValue(*questions);
    if (answers)
        object["answers"] = listValue(*answers);
    return object;
}

QString answerText(const json& answer)
{
    if (answer.is_string())
        return QString::fromStdString(answer.get<std::string>());
    if (answer.is_null())
        return QStringLiteral("null");
    return QString::fromStdString(answer.dump());
}

bool isEmptyAnswer(const json& answer)
{
    if (answer.is_null())
        return true;
    if (!answer.is_string())
        return answer.is_number() && answer == json(0);
    const std::string& text = answer.get_ref<const std::string&>();
    return text.empty() || text == "0" || text == "Null" || text == "null";
}

bool usesSections(int typeCode)
{
    return typeCode == 5 || typeCode == 8;
}

namespace {

const json& requiredList(const json& reply, const char* key)
{
    const auto found = reply.find(key);
    if (found == reply.end() || !found->is_array())
        throw RecordError(std::string("start reply: \"") + key + "\" is not a list");
    return *found;
}

} // namespace

StartSession readStartReply(const json& reply, int typeCode)
{
    requireObject(reply, "start reply");
    StartSession session;
    const json* questionMaps = nullptr;
    const json* answerMaps = nullptr;
    if (usesSections(typeCode)) {
        session.sections = elements<StartSectionListModel>(requiredList(reply, "sections"), "sections");
        if (session.sections.isEmpty())
            throw RecordError("start reply: no section");
        const json& first = reply["sections"].front();
        questionMaps = present(first, "questions");
        answerMaps = present(first, "answers");
        if (!questionMaps || !answerMaps)
            throw RecordError("start reply: the first section has no questions");
    } else {
        questionMaps = &requiredList(reply, "questions");
        answerMaps = &requiredList(reply, "answers");
    }
    session.tests = elements<Test>(requiredList(reply, "test"), "test");
    session.results = elements<Result>(requiredList(reply, "result"), "result");
    // Records of their own, distinct from the first section's.
    session.questions = elements<QuestionList>(*questionMaps, "questions");
    session.answers = elements<AnswerListModel>(*answerMaps, "answers");
    if (session.tests.isEmpty() || session.results.isEmpty() || !session.results.front().timeLeft)
        throw RecordError("start reply: no test or no attempt with its time");
    if (session.questions.isEmpty() || session.questions.size() != session.answers.size())
        throw RecordError("start reply: questions and answer rows do not match");

    session.pendingAnswers.reserve(session.answers.size());
    for (const AnswerListModel& row : std::as_const(session.answers))
        session.pendingAnswers.append(row.answerId.value_or(json()));
    session.answers.front().attempted = 1;
    session.options = session.questions.front().decodedOptions();
    return session;
}

} // namespace StartTestModel
