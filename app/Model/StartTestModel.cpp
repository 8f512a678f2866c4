/*
 * Turns the JSON reply that opens a test attempt into typed records and a session ready to run,
 * and turns the records back into JSON. Most records are mapped by a table of keys and members
 * that readFields and writeFields share; answer rows are mapped by hand. readStartReply first
 * picks the lists to read by type code, then reads the test and the attempt, and lets
 * completeSession check and fill in the rest. A failed check throws before the session is
 * returned, so a caller gets a complete session or none.
 */
#include "StartTestModel.h"

#include <string>

#include "RecordFields.h"

namespace StartTestModel {

using namespace RecordJson;

namespace {

// Reading and writing share this table, so a key changed here changes in both directions. A member
// added to the struct stays out of the JSON until it has a row here.
constexpr auto kTestFields = std::tuple{
    field("id", &Test::id),
    field("mock_title", &Test::mockTitle),
    field("mock_duration", &Test::mockDuration),
    field("negative_marks", &Test::negativeMarks),
    field("calculator", &Test::calculator),
    field("section_wise_timer", &Test::sectionWiseTimer),
    field("section_switching", &Test::sectionSwitching),
};

constexpr auto kResultFields = std::tuple{
    field("id", &Result::id),
    field("time_left", &Result::timeLeft),
};

constexpr auto kQuestionListFields = std::tuple{
    field("id", &QuestionList::id),
    field("question_type", &QuestionList::questionType),
    field("difficulty_level", &QuestionList::difficultyLevel),
    field("question", &QuestionList::question),
    field("paragraph", &QuestionList::paragraph),
    field("options", &QuestionList::options),
    field("marks", &QuestionList::marks),
    field("negative_marks", &QuestionList::negativeMarks),
};

constexpr auto kStartSectionListModelFields = std::tuple{
    field("section_id", &StartSectionListModel::sectionId),
    field("section_name", &StartSectionListModel::sectionName),
    field("duration", &StartSectionListModel::duration),
    field("time_left", &StartSectionListModel::timeLeft),
    field("questions", &StartSectionListModel::questions),
    field("answers", &StartSectionListModel::answers),
};

} // namespace

Test Test::fromJson(const JsonView& object)
{
    return readFields<Test>(object, "Test", kTestFields);
}

json Test::toJson() const
{
    return writeFields(*this, kTestFields);
}

Result Result::fromJson(const JsonView& object)
{
    return readFields<Result>(object, "Result", kResultFields);
}

json Result::toJson() const
{
    return writeFields(*this, kResultFields);
}

QStringList QuestionList::decodedOptions() const
{
    QStringList decoded;
    if (!options)
        return decoded;
    // The options are a JSON list inside a JSON string, so they need a second parse. Text that
    // does not parse, or parses to something other than a list, gives no options instead of
    // failing the question.
    const std::optional<JsonView> list = JsonView::parse(options->toUtf8());
    if (!list || !list->is_array())
        return decoded;
    decoded.reserve(static_cast<qsizetype>(list->size()));
    // Every element yields one entry, so positions match the list as sent: ["a", 2] gives the
    // texts a and 2.
    for (const JsonView option : *list)
        decoded << (option.is_string() ? option.get<QString>() : QString::fromStdString(option.dump()));
    return decoded;
}

QuestionList QuestionList::fromJson(const JsonView& object)
{
    return readFields<QuestionList>(object, "QuestionList", kQuestionListFields);
}

json QuestionList::toJson() const
{
    return writeFields(*this, kQuestionListFields);
}

// Read key by key instead of through a table, because answer_id may hold any JSON kind and its
// null has to stay distinct from an absent key.
AnswerListModel AnswerListModel::fromJson(const JsonView& object)
{
    requireObject(object, "AnswerListModel");
    AnswerListModel row;
    row.id = integer(object, "id");
    row.timeTaken = integer(object, "time_taken");
    row.questionId = integer(object, "question_id");
    // A null answer is kept as null, not as an absent field: it goes out as "null".
    if (object.contains("answer_id"))
        row.answerId = object["answer_id"].toOwned();
    row.attempted = integer(object, "attempted");
    row.bookmarked = integer(object, "bookmarked");
    return row;
}

json AnswerListModel::toJson() const
{
    // ordered_json keeps insertion order, so the keys go out in the order of these assignments.
    json object = json::object();
    object["id"] = value(id);
    object["time_taken"] = value(timeTaken);
    object["question_id"] = value(questionId);
    object["answer_id"] = value(answerId);
    object["attempted"] = value(attempted);
    object["bookmarked"] = value(bookmarked);
    return object;
}

StartSectionListModel StartSectionListModel::fromJson(const JsonView& object)
{
    return readFields<StartSectionListModel>(object, "StartSectionListModel", kStartSectionListModelFields);
}

json StartSectionListModel::toJson() const
{
    return writeFields(*this, kStartSectionListModelFields);
}

QString answerText(const json& answer)
{
    // Strings are handled before dump(), which would add quotes and escapes: the text 2 would go
    // out with quotation marks around it.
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
    // Numbers compare by value, so 0 and 0.0 both count as no answer. Other kinds, such as false
    // or an empty list, count as an answer.
    if (!answer.is_string())
        return answer.is_number() && answer == json(0);
    // get_ref throws on any kind but a string, so the check above must come first. The match is
    // exact: a single space or "NULL" is an answer.
    const std::string& text = answer.get_ref<const std::string&>();
    return text.empty() || text == "0" || text == "Null" || text == "null";
}

bool usesSections(int typeCode)
{
    return typeCode == 5 || typeCode == 8;
}

namespace {

// An empty list passes here; completeSession decides which lists may not be empty.
JsonView requiredList(const JsonView& reply, const char* key)
{
    const JsonView found = reply[key];
    if (!found.is_array())
        throw RecordError(std::string("start reply: \"") + key + "\" is not a list");
    return found;
}

// What a start reply's lists must hold for a session to run; the first row
// counts as viewed.
void completeSession(StartSession& session, bool sections)
{
    if (sections) {
        if (session.sections.isEmpty())
            throw RecordError("start reply: no section");
        // Records of their own, distinct from the first section's.
        const StartSectionListModel& first = session.sections.front();
        // Unset and empty differ: a missing list fails here, an empty one passes and fails at the
        // size check below.
        if (!first.questions || !first.answers)
            throw RecordError("start reply: the first section has no questions");
        session.questions = *first.questions;
        session.answers = *first.answers;
    }
    // Only the presence of the time is checked, so a time of 0 is accepted.
    if (session.tests.isEmpty() || session.results.isEmpty() || !session.results.front().timeLeft)
        throw RecordError("start reply: no test or no attempt with its time");
    // Questions and rows are paired by index, so 3 questions with 2 rows are refused. With
    // sections this covers the first section only, the one copied above.
    if (session.questions.isEmpty() || session.questions.size() != session.answers.size())
        throw RecordError("start reply: questions and answer rows do not match");

    session.pendingAnswers.reserve(session.answers.size());
    // One entry per row, in the same order, keeps the index valid across the three lists; a row
    // without an answer adds a JSON null instead of being skipped. as_const keeps the loop from
    // detaching the shared list.
    for (const AnswerListModel& row : std::as_const(session.answers))
        session.pendingAnswers.append(row.answerId.value_or(json()));
    // front() needs a non-empty list, which the checks above ensure. Writing through it detaches
    // the list, so with sections the first section's own row keeps the value it came with.
    session.answers.front().attempted = 1;
    session.options = session.questions.front().decodedOptions();
}

} // namespace

StartSession readStartReply(const JsonView& reply, int typeCode)
{
    requireObject(reply, "start reply");
    StartSession session;
    const bool sections = usesSections(typeCode);
    if (sections) {
        session.sections = elements<StartSectionListModel>(requiredList(reply, "sections"), "sections");
    } else {
        session.questions = elements<QuestionList>(requiredList(reply, "questions"), "questions");
        session.answers = elements<AnswerListModel>(requiredList(reply, "answers"), "answers");
    }
    session.tests = elements<Test>(requiredList(reply, "test"), "test");
    session.results = elements<Result>(requiredList(reply, "result"), "result");
    // Must come last: it checks the lists filled above and derives pendingAnswers and options from
    // them.
    completeSession(session, sections);
    return session;
}

} // namespace StartTestModel
