#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "RecordFields.h"
#include "RecordListBytes.h"
#include "RecordStream.h"
#include "StartTestModel.h"

// The field tables of a start reply's records, and the events by which its
// bytes are read into a session with no JSON tree in between.
namespace StartTestModel {

using RecordJson::Field;
using RecordJson::field;
using RecordJson::Scalar;
using RecordJson::ScalarEvents;
using RecordJson::StreamFields;
using RecordJson::ValueAside;

inline constexpr auto kTestFields = std::tuple{
    field("id", &Test::id),
    field("mock_title", &Test::mockTitle),
    field("mock_duration", &Test::mockDuration),
    field("negative_marks", &Test::negativeMarks),
    field("calculator", &Test::calculator),
    field("section_wise_timer", &Test::sectionWiseTimer),
    field("section_switching", &Test::sectionSwitching),
};

inline constexpr auto kResultFields = std::tuple{
    field("id", &Result::id),
    field("time_left", &Result::timeLeft),
};

inline constexpr auto kQuestionListFields = std::tuple{
    field("id", &QuestionList::id),
    field("question_type", &QuestionList::questionType),
    field("difficulty_level", &QuestionList::difficultyLevel),
    field("question", &QuestionList::question),
    field("paragraph", &QuestionList::paragraph),
    field("options", &QuestionList::options),
    field("marks", &QuestionList::marks),
    field("negative_marks", &QuestionList::negativeMarks),
};

inline constexpr auto kStartSectionListModelFields = std::tuple{
    field("section_id", &StartSectionListModel::sectionId),
    field("section_name", &StartSectionListModel::sectionName),
    field("duration", &StartSectionListModel::duration),
    field("time_left", &StartSectionListModel::timeLeft),
    field("questions", &StartSectionListModel::questions),
    field("answers", &StartSectionListModel::answers),
};

// The answer row's whole numbers; its answer is kept as received, null too.
inline constexpr auto kAnswerNumberFields = std::tuple{
    field("id", &AnswerListModel::id),
    field("time_taken", &AnswerListModel::timeTaken),
    field("question_id", &AnswerListModel::questionId),
    field("attempted", &AnswerListModel::attempted),
    field("bookmarked", &AnswerListModel::bookmarked),
};

// A section's own values; its question and answer lists are read in place.
inline constexpr auto kSectionValueFields = std::tuple{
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
    // Whether the question and answer lists of the sections read next are
    // held: checked value by value as when they are kept, but left unset.
    void holdLists(bool hold) { m_holding = hold; }
    // The sections read since startInSections(), once every value was a whole row.
    std::optional<QList<StartSectionListModel>> takeSections()
    {
        if (m_place != Place::List || m_list != List::Sections || m_inSection || m_aside.passingOver() ||
            m_aside.capturing())
            return std::nullopt;
        return std::move(m_session.sections);
    }

    // Whether a text met now is only checked, its characters never copied
    // (PlainJsonReader asks): one no record keeps, inside a value passed
    // over or under a key passed over, or in a held question or answer.
    bool textChecksOnly() const
    {
        if (m_aside.capturing())
            return false;
        if (m_aside.passingOver())
            return true;
        if (m_place == Place::Reply)
            return m_slot == Slot::Skip;
        if (m_place != Place::Row)
            return false;
        if (m_slot == Slot::Skip)
            return true;
        // A held question's text is only asked to be of a text field; a held
        // answer may be any value.
        return heldRow() && ((m_slot == Slot::Field && m_list == List::Questions) || m_slot == Slot::Answer);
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
        if (m_aside.startObject())
            return true;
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
                if (heldRow()) {
                    // A held answer takes any value, which nothing keeps.
                    m_aside.passOver();
                    return true;
                }
                m_aside.capture().begin();
                m_aside.capture().startObject();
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
        if (const ValueAside::Taken taken = m_aside.endObject(); taken != ValueAside::Taken::No) {
            if (taken == ValueAside::Taken::Whole)
                m_answer.answerId = m_aside.take();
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
            if (!m_inSection)
                m_session.questions.append(std::move(m_question));
            else if (!m_holding)
                m_section.questions->append(std::move(m_question));
            break;
        case List::Answers:
            if (!m_inSection)
                m_session.answers.append(std::move(m_answer));
            else if (!m_holding)
                m_section.answers->append(std::move(m_answer));
            break;
        }
        m_place = Place::List;
        return true;
    }

    bool start_array(std::size_t)
    {
        if (m_aside.startArray())
            return true;
        if (m_place != Place::Reply && m_place != Place::Row)
            return false; // a reply or a row that is not a record
        switch (m_slot) {
        case Slot::Skip:
            return skipContainer();
        case Slot::Answer:
            if (heldRow()) {
                m_aside.passOver();
                return true;
            }
            m_aside.capture().begin();
            m_aside.capture().startArray();
            return true;
        case Slot::List:
            if (m_place == Place::Row) {
                // A section's questions or answers.
                m_inSection = true;
                m_sectionSeen = m_seen;
                // Sections mostly hold as many questions as the one before:
                // each list is made that long at once rather than grown row
                // by row, copying the rows at each step. A held list is not made.
                if (!m_holding) {
                    if (m_list == List::Questions)
                        m_section.questions.emplace().reserve(m_lastQuestionCount);
                    else
                        m_section.answers.emplace().reserve(m_lastAnswerCount);
                }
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
        if (const ValueAside::Taken taken = m_aside.endArray(); taken != ValueAside::Taken::No) {
            if (taken == ValueAside::Taken::Whole)
                m_answer.answerId = m_aside.take();
            return true;
        }
        if (m_place != Place::List)
            return false;
        if (m_inSection) {
            if (!m_holding) {
                if (m_list == List::Questions)
                    m_lastQuestionCount = keepFitting(*m_section.questions);
                else
                    m_lastAnswerCount = keepFitting(*m_section.answers);
            }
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
        if (m_aside.key(key))
            return true;
        if (m_place == Place::Reply)
            return replyKey(key);
        if (m_place != Place::Row)
            return false;
        m_slot = Slot::Skip;
        int bit = -1;
        if (m_list == List::Sections && (is(key, "questions") || is(key, "answers"))) {
            const bool answers = is(key, "answers");
            bit = 63 - answers;
            m_slot = Slot::List;
            // The list the section's rows go to once its value is met.
            m_list = answers ? List::Answers : List::Questions;
        } else if (m_list == List::Answers && is(key, "answer_id")) {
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
    bool m_holding = false;
    int m_field = -1;
    std::uint64_t m_seen = 0; // the keys of this row met so far, one bit each
    std::uint64_t m_sectionSeen = 0;
    ValueAside m_aside;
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

    // Whether key is word: the length first, then the bytes, compared in
    // place for a word of a few bytes (a key of every row).
    template <std::size_t N> static bool is(const std::string& key, const char (&word)[N])
    {
        return key.size() == N - 1 && std::memcmp(key.data(), word, N - 1) == 0;
    }

    // Whether the row being read is a question or answer of a section whose
    // lists are held: checked value by value, but kept nowhere.
    bool heldRow() const { return m_inSection && m_holding && m_place == Place::Row; }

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
        m_aside.passOver();
        return true;
    }

    bool scalar(const Scalar& value)
    {
        if (const ValueAside::Taken taken = m_aside.scalar(value); taken != ValueAside::Taken::No) {
            if (taken == ValueAside::Taken::Whole)
                m_answer.answerId = m_aside.take();
            return true;
        }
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
            if (heldRow())
                return true;
            m_aside.capture().begin();
            m_aside.capture().scalar(value);
            m_answer.answerId = m_aside.take();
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
            // A held question's text is only checked to be one of a text field.
            if (value.kind == Scalar::Text && m_inSection && m_holding)
                return questionTexts()[std::size_t(m_field)] != nullptr;
            if (value.kind == Scalar::Text && storeText(m_question, questionTexts(), m_questionTexts, *value.text))
                return true;
            return questionFields().store(m_question, m_field, value);
        case List::Answers:
            return answerFields().store(m_answer, m_field, value);
        }
        return false;
    }
};

} // namespace StartTestModel
