#include "StartTestModel.h"

#include "RecordFields.h"
#include "RecordListBytes.h"
#include "RecordStream.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace StartTestModel {

using namespace RecordJson;

namespace {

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

Test Test::fromJson(const json& object)
{
    return readFields<Test>(object, "Test", kTestFields);
}

json Test::toJson() const
{
    return writeFields(*this, kTestFields);
}

Result Result::fromJson(const json& object)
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
    return readFields<QuestionList>(object, "QuestionList", kQuestionListFields);
}

json QuestionList::toJson() const
{
    return writeFields(*this, kQuestionListFields);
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
    return readFields<StartSectionListModel>(object, "StartSectionListModel", kStartSectionListModelFields);
}

json StartSectionListModel::toJson() const
{
    return writeFields(*this, kStartSectionListModelFields);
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

// What a start reply's lists must hold for a session to run, whether they
// were read from the tree or from the bytes; the first row counts as viewed.
void completeSession(StartSession& session, bool sections)
{
    if (sections) {
        if (session.sections.isEmpty())
            throw RecordError("start reply: no section");
        // Records of their own, distinct from the first section's.
        const StartSectionListModel& first = session.sections.front();
        if (!first.questions || !first.answers)
            throw RecordError("start reply: the first section has no questions");
        session.questions = *first.questions;
        session.answers = *first.answers;
    }
    if (session.tests.isEmpty() || session.results.isEmpty() || !session.results.front().timeLeft)
        throw RecordError("start reply: no test or no attempt with its time");
    if (session.questions.isEmpty() || session.questions.size() != session.answers.size())
        throw RecordError("start reply: questions and answer rows do not match");

    session.pendingAnswers.reserve(session.answers.size());
    for (const AnswerListModel& row : std::as_const(session.answers))
        session.pendingAnswers.append(row.answerId.value_or(json()));
    session.answers.front().attempted = 1;
    session.options = session.questions.front().decodedOptions();
}

} // namespace

StartSession readStartReply(const json& reply, int typeCode)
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
    completeSession(session, sections);
    return session;
}

namespace {

// The answer row's whole numbers; its answer is kept as received, null too.
constexpr auto kAnswerNumberFields = std::tuple{
    field("id", &AnswerListModel::id),
    field("time_taken", &AnswerListModel::timeTaken),
    field("question_id", &AnswerListModel::questionId),
    field("attempted", &AnswerListModel::attempted),
    field("bookmarked", &AnswerListModel::bookmarked),
};

// A section's own values; its question and answer lists are read in place.
constexpr auto kSectionValueFields = std::tuple{
    field("section_id", &StartSectionListModel::sectionId),
    field("section_name", &StartSectionListModel::sectionName),
    field("duration", &StartSectionListModel::duration),
    field("time_left", &StartSectionListModel::timeLeft),
};

// The text fields of a record's field table, by field: the member, or null
// for a field of another kind.
template <class Record, class... Members>
std::vector<std::optional<QString> Record::*> textMembers(const std::tuple<Field<Record, Members>...>& fields)
{
    std::vector<std::optional<QString> Record::*> members;
    std::apply(
        [&members](const auto&... field) {
            (members.push_back([&field]() -> std::optional<QString> Record::* {
                if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(field)>::Member, QString>)
                    return field.member;
                else
                    return nullptr;
            }()),
             ...);
        },
        fields);
    return members;
}

// The last text met in one field of a list's rows. Rows often repeat it (a
// question's kind and options, the passage several questions share): the
// next row then shares that text rather than holding a copy of its own.
struct RepeatedText
{
    std::string bytes;
    QString text;

    const QString& of(const std::string& value)
    {
        if (value != bytes || text.isNull()) {
            bytes = value;
            text = QString::fromStdString(value);
        }
        return text;
    }
};

// The reader's events for a start reply: its lists filled as the values are
// met, each record as its fromJson reads it. Whatever the tree's reading would
// refuse stops the reader, and so does a key given twice (the tree keeps the
// last one), a "success" that is not true and a list the session does not
// read in a place where the tree's reading would fail on it.
class StartReplyEvents : public ScalarEvents<StartReplyEvents>
{
    friend class ScalarEvents<StartReplyEvents>;

public:
    explicit StartReplyEvents(bool sections) : m_sections(sections) {}

    // Reads rows of a reply's "sections" list, one value at a time, as the
    // reader of the whole reply reads them inside that list.
    void startInSections()
    {
        m_place = Place::List;
        m_list = List::Sections;
    }
    // Makes the list for that many sections at once, rather than growing it
    // section by section, moving the ones read at each step.
    void reserveSections(qsizetype count) { m_session.sections.reserve(count); }
    // The sections read since startInSections(), once every value was a whole row.
    std::optional<QList<StartSectionListModel>> takeSections()
    {
        if (m_place != Place::List || m_list != List::Sections || m_inSection || m_skipDepth > 0 ||
            m_capture.active())
            return std::nullopt;
        return std::move(m_session.sections);
    }

    // The lists, once the reader has met the whole reply and all it needs.
    std::optional<StartSession> result()
    {
        const bool whole = m_place == Place::End && m_success && m_read.tests && m_read.results &&
                           (m_sections ? m_read.sections : m_read.questions && m_read.answers);
        if (!whole)
            return std::nullopt;
        return std::move(m_session);
    }

    bool start_object(std::size_t)
    {
        if (m_capture.active()) {
            m_capture.startObject();
            return true;
        }
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return true;
        }
        switch (m_place) {
        case Place::Start:
            m_place = Place::Reply;
            return true;
        case Place::List:
            m_place = Place::Row;
            m_seen = 0;
            switch (m_list) {
            case List::Tests:
                m_test = Test();
                break;
            case List::Results:
                m_result = Result();
                break;
            case List::Sections:
                m_section = StartSectionListModel();
                break;
            case List::Questions:
                m_question = QuestionList();
                break;
            case List::Answers:
                m_answer = AnswerListModel();
                break;
            }
            return true;
        case Place::Reply:
        case Place::Row:
            if (m_slot == Slot::Answer) {
                m_capture.begin();
                m_capture.startObject();
                return true;
            }
            return skipContainer();
        case Place::End:
            break;
        }
        return false;
    }

    bool end_object()
    {
        if (m_capture.active()) {
            if (m_capture.endObject())
                m_answer.answerId = m_capture.take();
            return true;
        }
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (m_place == Place::Reply) {
            m_place = Place::End;
            return true;
        }
        if (m_place != Place::Row)
            return false;
        switch (m_list) {
        case List::Tests:
            m_session.tests.append(std::move(m_test));
            break;
        case List::Results:
            m_session.results.append(std::move(m_result));
            break;
        case List::Sections:
            m_session.sections.append(std::move(m_section));
            break;
        case List::Questions:
            (m_inSection ? *m_section.questions : m_session.questions).append(std::move(m_question));
            break;
        case List::Answers:
            (m_inSection ? *m_section.answers : m_session.answers).append(std::move(m_answer));
            break;
        }
        m_place = Place::List;
        return true;
    }

    bool start_array(std::size_t)
    {
        if (m_capture.active()) {
            m_capture.startArray();
            return true;
        }
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return true;
        }
        if (m_place != Place::Reply && m_place != Place::Row)
            return false; // a reply or a row that is not a record
        switch (m_slot) {
        case Slot::Skip:
            return skipContainer();
        case Slot::Answer:
            m_capture.begin();
            m_capture.startArray();
            return true;
        case Slot::List:
            if (m_place == Place::Row) {
                // A section's questions or answers.
                m_inSection = true;
                m_sectionSeen = m_seen;
                // Sections mostly hold as many questions as the one before:
                // each list is made that long at once rather than grown row
                // by row, copying the rows at each step.
                if (m_list == List::Questions)
                    m_section.questions.emplace().reserve(m_lastQuestionCount);
                else
                    m_section.answers.emplace().reserve(m_lastAnswerCount);
            }
            m_place = Place::List;
            return true;
        case Slot::Field:
        case Slot::Success:
            break;
        }
        return false;
    }

    bool end_array()
    {
        if (m_capture.active()) {
            if (m_capture.endArray())
                m_answer.answerId = m_capture.take();
            return true;
        }
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (m_place != Place::List)
            return false;
        if (m_inSection) {
            if (m_list == List::Questions)
                m_lastQuestionCount = keepFitting(*m_section.questions);
            else
                m_lastAnswerCount = keepFitting(*m_section.answers);
            m_inSection = false;
            m_seen = m_sectionSeen;
            m_list = List::Sections;
            m_place = Place::Row;
        } else {
            m_place = Place::Reply;
        }
        return true;
    }

    bool key(json::string_t& key)
    {
        if (m_capture.active()) {
            m_capture.key(key);
            return true;
        }
        if (m_skipDepth > 0)
            return true;
        if (m_place == Place::Reply)
            return replyKey(key);
        if (m_place != Place::Row)
            return false;
        m_slot = Slot::Skip;
        int bit = -1;
        if (m_list == List::Sections && (key == "questions" || key == "answers")) {
            bit = 63 - (key == "answers");
            m_slot = Slot::List;
            // The list the section's rows go to once its value is met.
            m_list = key == "questions" ? List::Questions : List::Answers;
        } else if (m_list == List::Answers && key == "answer_id") {
            bit = 63;
            m_slot = Slot::Answer;
        } else {
            m_field = fieldOf(key);
            if (m_field >= 0) {
                bit = m_field;
                m_slot = Slot::Field;
            }
        }
        if (bit < 0)
            return true;
        const std::uint64_t mask = std::uint64_t(1) << bit;
        if (m_seen & mask)
            return false;
        m_seen |= mask;
        return true;
    }

private:
    enum class Place { Start, Reply, List, Row, End };
    enum class List { Tests, Results, Sections, Questions, Answers };
    // What the value after the last key is for.
    enum class Slot { Skip, Success, List, Field, Answer };

    struct Read
    {
        bool success = false, tests = false, results = false, sections = false, questions = false, answers = false;
    };

    const bool m_sections;
    StartSession m_session;
    Place m_place = Place::Start;
    List m_list = List::Tests;
    Slot m_slot = Slot::Skip;
    Read m_read;
    bool m_success = false;
    bool m_inSection = false;
    int m_skipDepth = 0;
    int m_field = -1;
    std::uint64_t m_seen = 0; // the keys of this row met so far, one bit each
    std::uint64_t m_sectionSeen = 0;
    ValueCapture m_capture;
    Test m_test;
    Result m_result;
    StartSectionListModel m_section;
    QuestionList m_question;
    AnswerListModel m_answer;
    // The length of the last section's question and answer lists.
    qsizetype m_lastQuestionCount = 0;
    qsizetype m_lastAnswerCount = 0;
    std::vector<RepeatedText> m_sectionTexts;
    std::vector<RepeatedText> m_questionTexts;

    static const StreamFields<Test>& testFields()
    {
        static const StreamFields<Test> fields(kTestFields);
        return fields;
    }
    static const StreamFields<Result>& resultFields()
    {
        static const StreamFields<Result> fields(kResultFields);
        return fields;
    }
    static const StreamFields<StartSectionListModel>& sectionFields()
    {
        static const StreamFields<StartSectionListModel> fields(kSectionValueFields);
        return fields;
    }
    static const StreamFields<QuestionList>& questionFields()
    {
        static const StreamFields<QuestionList> fields(kQuestionListFields);
        return fields;
    }
    static const StreamFields<AnswerListModel>& answerFields()
    {
        static const StreamFields<AnswerListModel> fields(kAnswerNumberFields);
        return fields;
    }

    static const std::vector<std::optional<QString> StartSectionListModel::*>& sectionTexts()
    {
        static const auto members = textMembers(kSectionValueFields);
        return members;
    }
    static const std::vector<std::optional<QString> QuestionList::*>& questionTexts()
    {
        static const auto members = textMembers(kQuestionListFields);
        return members;
    }

    // A section's list made for more rows than it got gives the room back
    // when that is most of it; its length, for the next section's list.
    template <class Row> static qsizetype keepFitting(QList<Row>& rows)
    {
        if (rows.capacity() > 2 * rows.size() + 8)
            rows.squeeze();
        return rows.size();
    }

    // A text into the current field when it is a text field; false otherwise.
    template <class Record>
    bool storeText(Record& row, const std::vector<std::optional<QString> Record::*>& members,
                   std::vector<RepeatedText>& last, const std::string& value)
    {
        const auto member = members[std::size_t(m_field)];
        if (!member)
            return false;
        if (last.size() < members.size())
            last.resize(members.size());
        row.*member = last[std::size_t(m_field)].of(value);
        return true;
    }

    int fieldOf(std::string_view key) const
    {
        switch (m_list) {
        case List::Tests:
            return testFields().find(key);
        case List::Results:
            return resultFields().find(key);
        case List::Sections:
            return sectionFields().find(key);
        case List::Questions:
            return questionFields().find(key);
        case List::Answers:
            return answerFields().find(key);
        }
        return -1;
    }

    bool replyKey(const std::string& key)
    {
        m_slot = Slot::Skip;
        bool* read = nullptr;
        if (key == "success") {
            read = &m_read.success;
            m_slot = Slot::Success;
        } else if (key == "test") {
            read = &m_read.tests;
            m_list = List::Tests;
        } else if (key == "result") {
            read = &m_read.results;
            m_list = List::Results;
        } else if (m_sections && key == "sections") {
            read = &m_read.sections;
            m_list = List::Sections;
        } else if (!m_sections && key == "questions") {
            read = &m_read.questions;
            m_list = List::Questions;
        } else if (!m_sections && key == "answers") {
            read = &m_read.answers;
            m_list = List::Answers;
        }
        if (!read)
            return true;
        if (*read)
            return false;
        *read = true;
        if (m_slot != Slot::Success)
            m_slot = Slot::List;
        return true;
    }

    bool skipContainer()
    {
        if (m_slot != Slot::Skip)
            return false;
        m_skipDepth = 1;
        return true;
    }

    bool scalar(const Scalar& value)
    {
        if (m_capture.active()) {
            if (m_capture.scalar(value))
                m_answer.answerId = m_capture.take();
            return true;
        }
        if (m_skipDepth > 0)
            return true;
        if (m_place == Place::Reply) {
            if (m_slot == Slot::Success) {
                m_success = value.kind == Scalar::Boolean && value.boolean;
                return m_success;
            }
            // A list the session reads that is no list.
            return m_slot == Slot::Skip;
        }
        if (m_place != Place::Row)
            return false; // a reply or a row that is not a record
        switch (m_slot) {
        case Slot::Skip:
            return true;
        case Slot::List:
            // A section's list left null is no list, as when left out.
            m_list = List::Sections;
            return value.kind == Scalar::Null;
        case Slot::Answer:
            m_capture.begin();
            m_capture.scalar(value);
            m_answer.answerId = m_capture.take();
            return true;
        case Slot::Field:
            return storeField(value);
        case Slot::Success:
            break;
        }
        return false;
    }

    bool storeField(const Scalar& value)
    {
        switch (m_list) {
        case List::Tests:
            return testFields().store(m_test, m_field, value);
        case List::Results:
            return resultFields().store(m_result, m_field, value);
        case List::Sections:
            if (value.kind == Scalar::Text && storeText(m_section, sectionTexts(), m_sectionTexts, *value.text))
                return true;
            return sectionFields().store(m_section, m_field, value);
        case List::Questions:
            if (value.kind == Scalar::Text && storeText(m_question, questionTexts(), m_questionTexts, *value.text))
                return true;
            return questionFields().store(m_question, m_field, value);
        case List::Answers:
            return answerFields().store(m_answer, m_field, value);
        }
        return false;
    }
};

std::optional<StartSession> readStartEvents(QByteArrayView body, bool sections, bool byLibrary)
{
    StartReplyEvents events(sections);
    if (byLibrary) {
        if (!json::sax_parse(body.begin(), body.end(), &events))
            return std::nullopt;
        return events.result();
    }
    switch (PlainJsonReader(body).read(events)) {
    case PlainJsonReader::Outcome::Read:
        return events.result();
    case PlainJsonReader::Outcome::Stopped:
        return std::nullopt;
    case PlainJsonReader::Outcome::Unsure:
        break;
    }
    // The JSON library's own reader, for what the quick one is unsure of.
    return readStartEvents(body, sections, true);
}

// Where the rows of the reply's own "sections" list lie in its bytes, found
// one row at a time, so that rows found can be read while the pass goes on.
// A quick pass finds them: it only pairs brackets and passes over strings,
// and gives up on anything it does not plainly see (a key written with
// escapes, the list given twice, a byte out of place), leaving the reply to
// the reader of the whole. The rows themselves are read, and checked, as that
// reader does.
class SectionRowScan
{
public:
    using Row = std::pair<qsizetype, qsizetype>; // a row's first byte and the one past its last

    explicit SectionRowScan(QByteArrayView body) : m_bytes(body.data()), m_size(body.size()) {}

    // Passes over the reply's keys before the list, up to its first row;
    // false where the pass gives up or the reply holds no such list.
    bool toList()
    {
        space();
        if (!at('{'))
            return false;
        ++m_at;
        space();
        return keysTo(true);
    }
    // Where the pass stands: past the last row found.
    qsizetype at() const { return m_at; }
    // The list's opening bracket.
    qsizetype listFrom() const { return m_listFrom; }
    // The list's next row; false past its last row (ended() then tells) or
    // where the pass gives up.
    bool nextRow(Row& row)
    {
        if (m_stage != Stage::Rows)
            return false;
        if (m_rowsMet) {
            space();
            if (at(']')) {
                ++m_at;
                m_stage = Stage::Ended;
                return false;
            }
            if (!at(',')) {
                m_stage = Stage::GaveUp;
                return false;
            }
            ++m_at;
        }
        space();
        if (!m_rowsMet && at(']')) {
            ++m_at;
            m_stage = Stage::Ended;
            return false;
        }
        const qsizetype from = m_at;
        if (!value()) {
            m_stage = Stage::GaveUp;
            return false;
        }
        m_rowsMet = true;
        row = {from, m_at};
        return true;
    }
    bool ended() const { return m_stage == Stage::Ended; }
    // Once the rows ended: the reply's keys after the list, up to its end;
    // false where the pass gives up. The list's end is then listTo().
    bool finish()
    {
        if (m_stage != Stage::Ended)
            return false;
        m_listTo = m_at;
        return keysTo(false);
    }
    qsizetype listTo() const { return m_listTo; }

private:
    enum class Stage { Keys, Rows, Ended, GaveUp };

    const char* m_bytes;
    qsizetype m_size;
    qsizetype m_at = 0;
    Stage m_stage = Stage::Keys;
    bool m_rowsMet = false;
    qsizetype m_listFrom = 0;
    qsizetype m_listTo = 0;

    bool at(char c) const { return m_at < m_size && m_bytes[m_at] == c; }

    void space()
    {
        while (m_at < m_size &&
               (m_bytes[m_at] == ' ' || m_bytes[m_at] == '\n' || m_bytes[m_at] == '\r' || m_bytes[m_at] == '\t'))
            ++m_at;
    }

    // The reply's keys from m_at: up to the list's first row (toList), or
    // after the list to the reply's end. A key, or a value after the list,
    // each continue from the separator after the list.
    bool keysTo(bool list)
    {
        if (!list) {
            space();
            if (at(',')) {
                ++m_at;
                space();
            } else {
                return closed();
            }
        }
        for (;;) {
            const qsizetype keyFrom = m_at;
            if (!at('"') || !string())
                return false;
            const std::string_view key(m_bytes + keyFrom + 1, std::size_t(m_at - keyFrom - 2));
            space();
            if (!at(':'))
                return false;
            ++m_at;
            space();
            if (key == "sections" && at('[')) {
                // The list met a second time is left to the reader of the whole.
                if (!list)
                    return false;
                m_listFrom = m_at;
                ++m_at;
                m_stage = Stage::Rows;
                return true;
            }
            if (!value())
                return false;
            space();
            if (at(',')) {
                ++m_at;
                space();
                continue;
            }
            // The reply ended before its list.
            return !list && closed();
        }
    }

    // The reply's closing brace and nothing after it but space.
    bool closed()
    {
        if (!at('}'))
            return false;
        ++m_at;
        space();
        return m_at == m_size;
    }

    // From an opening quote to past the closing one.
    bool string()
    {
        ++m_at;
        for (;;) {
            const void* quote = std::memchr(m_bytes + m_at, '"', std::size_t(m_size - m_at));
            if (!quote)
                return false;
            const qsizetype end = static_cast<const char*>(quote) - m_bytes;
            qsizetype slashes = 0;
            while (end - slashes > m_at && m_bytes[end - slashes - 1] == '\\')
                ++slashes;
            m_at = end + 1;
            if (slashes % 2 == 0)
                return true;
        }
    }

    // Past one value: a string, a list or record with all it holds, or a scalar.
    bool value()
    {
        if (m_at >= m_size)
            return false;
        const char first = m_bytes[m_at];
        if (first == '"')
            return string();
        if (first == '{' || first == '[') {
            int depth = 0;
            while (m_at < m_size) {
                const char c = m_bytes[m_at];
                if (c == '"') {
                    if (!string())
                        return false;
                    continue;
                }
                if (c == '{' || c == '[') {
                    ++depth;
                } else if (c == '}' || c == ']') {
                    if (--depth == 0) {
                        ++m_at;
                        return true;
                    }
                }
                ++m_at;
            }
            return false;
        }
        const qsizetype from = m_at;
        while (m_at < m_size && !std::strchr(",}] \t\r\n", m_bytes[m_at]))
            ++m_at;
        return m_at > from;
    }
};

// A full mock of at least this many sections has them read side by side.
constexpr std::size_t kSectionsReadAside = 64;
// The most stretches of sections read at once.
constexpr int kSectionStretches = 8;

// The stretches of rows the pass that finds them hands to the passes that
// read them, in the order of the list. A reading pass waits for its stretch
// only while the finding pass, on a thread of its own, goes on.
class StretchHandOver
{
public:
    explicit StretchHandOver(int stretches) : m_rows(std::size_t(stretches)) {}

    void hand(int stretch, std::vector<SectionRowScan::Row>&& rows)
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_rows[std::size_t(stretch)] = std::move(rows);
        m_handed = stretch;
        m_changed.notify_all();
    }
    // No more stretches come: the rows ended, or the finding pass gave up.
    void close()
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        m_closed = true;
        m_changed.notify_all();
    }
    // The rows of the stretch once handed; none when no such stretch comes.
    std::vector<SectionRowScan::Row> take(int stretch)
    {
        std::unique_lock<std::mutex> locked(m_lock);
        m_changed.wait(locked, [this, stretch] { return m_handed >= stretch || m_closed; });
        return m_handed >= stretch ? std::move(m_rows[std::size_t(stretch)]) : std::vector<SectionRowScan::Row>();
    }
    int handed() const { return m_handed; }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::vector<SectionRowScan::Row>> m_rows;
    int m_handed = 0;
    bool m_closed = false;
};

// The session of a sectioned start reply with its sections read in
// stretches side by side, the rest of the reply (the list left empty) on this
// thread: what reading it whole gives. This thread finds the rows; each time
// it has passed another part of the list's bytes, it hands the rows found to
// a pass on the thread pool, one for each thread free, and reads the last
// stretch itself. nullopt where that is not sure (the reply is not plainly
// laid out, a row the quick reader would leave to the library's, too few
// sections to be worth it): the reply is then read whole.
std::optional<StartSession> readSectionsAside(QByteArrayView body)
{
    SectionRowScan scan(body);
    if (!scan.toList())
        return std::nullopt;
    // The rows up to the first stretch's end, found before any pass starts:
    // a list too short to be read aside ends here.
    const int stretches = std::clamp(RecordJson::passesFree(), 1, kSectionStretches);
    const qsizetype span = body.size() - scan.listFrom();
    const auto stretchEnd = [&](int stretch) { return scan.listFrom() + span * stretch / stretches; };
    std::vector<SectionRowScan::Row> rows;
    SectionRowScan::Row row;
    while ((rows.size() < kSectionsReadAside || scan.at() < stretchEnd(1)) && scan.nextRow(row))
        rows.push_back(row);
    if (rows.size() < kSectionsReadAside)
        return std::nullopt;

    // Each pass's sections in the order of the list: the passes' stretches
    // (those handed none read none), then this thread's, the list's last.
    std::vector<std::optional<QList<StartSectionListModel>>> read(std::size_t(stretches), std::nullopt);
    const auto readRows =
        [&body](const std::vector<SectionRowScan::Row>& rows) -> std::optional<QList<StartSectionListModel>> {
        StartReplyEvents events(true);
        events.startInSections();
        events.reserveSections(qsizetype(rows.size()));
        for (const auto& [first, end] : rows) {
            if (PlainJsonReader(body.sliced(first, end - first)).read(events) != PlainJsonReader::Outcome::Read)
                return std::nullopt;
        }
        return events.takeSections();
    };
    StretchHandOver handOver(stretches);
    std::optional<StartSession> session;
    bool found = false;
    std::size_t count = 0;
    RecordJson::runPasses(stretches, [&](int pass) {
        if (pass > 0) {
            read[std::size_t(pass - 1)] = readRows(handOver.take(pass));
            return;
        }
        // This thread: the rows found, handed on a stretch at a time.
        int next = 1;
        const auto handOn = [&] {
            count += rows.size();
            handOver.hand(next++, std::move(rows));
            rows.clear();
        };
        if (stretches > 1)
            handOn();
        while (scan.nextRow(row)) {
            rows.push_back(row);
            if (next < stretches && scan.at() >= stretchEnd(next))
                handOn();
        }
        handOver.close();
        count += rows.size();
        found = scan.ended() && scan.finish();
        if (!found)
            return;
        QByteArray head;
        head.reserve(body.size() - (scan.listTo() - scan.listFrom()) + 2);
        head.append(body.first(scan.listFrom())).append("[]").append(body.sliced(scan.listTo()));
        session = readStartEvents(head, true, false);
        if (session)
            read.back() = readRows(rows);
    });

    if (!found || !session || !session->sections.isEmpty())
        return std::nullopt;
    session->sections.reserve(qsizetype(count));
    for (std::optional<QList<StartSectionListModel>>& stretch : read) {
        // A stretch no rows were handed to reads none.
        if (!stretch)
            return std::nullopt;
        for (StartSectionListModel& section : *stretch)
            session->sections.append(std::move(section));
    }
    return session;
}

} // namespace

std::optional<StartSession> readStartReplyBytes(QByteArrayView body, int typeCode)
{
    const bool sections = usesSections(typeCode);
    std::optional<StartSession> session = sections ? readSectionsAside(body) : std::nullopt;
    if (!session)
        session = readStartEvents(body, sections, false);
    if (!session)
        return std::nullopt;
    try {
        completeSession(*session, sections);
    } catch (const RecordError&) {
        return std::nullopt;
    }
    return session;
}

} // namespace StartTestModel
