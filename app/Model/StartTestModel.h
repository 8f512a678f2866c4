#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// The records of one test attempt as "/start-test-new" returns them. Every
// field is optional; integers accept a JSON integer or null, texts a string or
// null, the answer any JSON value. A value of another kind fails the record
// (RecordJson::RecordError).
namespace StartTestModel {

using json = nlohmann::ordered_json;

// The test being taken (reply key "test").
struct Test
{
    std::optional<int> id;
    std::optional<QString> mockTitle;
    std::optional<QString> mockDuration;
    std::optional<QString> negativeMarks;
    std::optional<int> calculator;       // 1: the on-screen calculator is offered
    std::optional<int> sectionWiseTimer; // 1: every section has its own clock
    std::optional<int> sectionSwitching; // 1: the section tabs switch sections

    bool hasSectionTimers() const { return sectionWiseTimer == 1; }

    static Test fromJson(const json& object);
    json toJson() const;
};

// The attempt (reply key "result").
struct Result
{
    std::optional<int> id;
    std::optional<int> timeLeft; // seconds; the starting point of a count-up clock for concept tests

    static Result fromJson(const json& object);
    json toJson() const;
};

// One question.
struct QuestionList
{
    std::optional<int> id;
    std::optional<QString> questionType; // "oneliner": a typed answer
    std::optional<QString> difficultyLevel;
    std::optional<QString> question;  // HTML fragment
    std::optional<QString> paragraph; // HTML fragment; absent, null or empty: none
    std::optional<QString> options;   // a JSON list of HTML fragments, held as text
    std::optional<int> marks;
    std::optional<int> negativeMarks;

    bool isOneliner() const { return questionType == QStringLiteral("oneliner"); }
    // The option fragments in order; empty when options is absent or not the
    // text of a JSON list (an element that is not a string gives its JSON text).
    QStringList decodedOptions() const;

    static QuestionList fromJson(const json& object);
    json toJson() const;
};

// The student's row for one question, parallel to the questions.
struct AnswerListModel
{
    std::optional<int> id;
    std::optional<int> timeTaken;
    std::optional<int> questionId;
    std::optional<json> answerId;  // option number, typed text, "" or null; kept as received
    std::optional<int> attempted;  // 0 until shown
    std::optional<int> bookmarked; // only 1 marks the question

    bool isMarked() const { return bookmarked == 1; }

    static AnswerListModel fromJson(const json& object);
    json toJson() const;
};

// One section of a full mock (reply key "sections").
struct StartSectionListModel
{
    std::optional<int> sectionId;
    std::optional<QString> sectionName;
    std::optional<QString> duration;
    std::optional<int> timeLeft;
    // Unset (not empty) when the key is absent or null.
    std::optional<QList<QuestionList>> questions;
    std::optional<QList<AnswerListModel>> answers;

    static StartSectionListModel fromJson(const json& object);
    json toJson() const;
};

// The text form in which an answer goes out: a string as it is, null as
// "null", a number or any other value as its JSON text.
QString answerText(const json& answer);
// An answer the palette counts as none: null, "", "0", "Null" or "null".
bool isEmptyAnswer(const json& answer);

// The question and answer lists of a full mock's sections past the first
// that a reading from the bytes checked as it met them but left in the
// reply's bytes, which it keeps: each section's are read when the section is
// opened (readHeldLists). A mock of thousands of sections opens on its first,
// and reading every list at once only made the student wait for it.
class HeldLists;

// A start reply read into the lists of a session.
struct StartSession
{
    QList<Test> tests;
    QList<Result> results;
    QList<StartSectionListModel> sections;
    QList<QuestionList> questions;
    QList<AnswerListModel> answers;
    QList<json> pendingAnswers; // each row's answer
    QStringList options;        // the first question's
    // Set when sections past the first have their question and answer lists
    // held (left unset until read).
    std::shared_ptr<HeldLists> held;
};

// Reads a successful start reply for a test of type code typeCode (5 and 8:
// "sections", the session opening on the first; others: "questions" and
// "answers"). The first row counts as viewed. Throws RecordJson::RecordError
// on a reply of the wrong shape and on one the session cannot run: no test, no
// attempt with its "time_left", no question, question and answer lists of
// different lengths, or no section for codes 5 and 8.
StartSession readStartReply(const json& reply, int typeCode);
// The same session read straight from the bytes of a reply whose "success" is
// true, with no JSON tree of the reply: a test of thousands of questions is
// tens of megabytes. nullopt for any reply readStartReply would not read into
// a session, for one whose "success" is not true, and where the reader is not
// sure (a key given twice, say): that reply is then parsed and read as always.
std::optional<StartSession> readStartReplyBytes(QByteArrayView body, int typeCode);
// The same, for the reply's own bytes, which the session may keep: the
// question and answer lists of a full mock's sections past the first are
// checked exactly as they would be read, but held (StartSession::held). A
// reply that reading would refuse is refused here too.
std::optional<StartSession> readStartReplyHolding(const QByteArray& body, int typeCode);
// Blocks until the first bytes of a reply that is arriving are in: false
// when they never come.
using WaitFor = std::function<bool(qsizetype bytes)>;
// The session readStartReplyHolding reads, from the bytes of a full mock's
// reply as they arrive: block is the reply's whole length (not all of it in
// yet), waitFor lets its first bytes through, and wholeBody waits for the
// reply's end and gives the owner of block's bytes (empty where the reply did
// not come whole), which the session keeps as it would keep the reply. The
// sections are read in stretches of about stretchBytes side by side, each
// once its bytes are in. nullopt where that reading does not read the reply
// (a reply of another type, one not plainly laid out, one whose first row is
// longer than a stretch, one that did not come whole): the whole reply is
// then read as always.
std::optional<StartSession> readStartReplyArriving(const QByteArray& block, int typeCode, const WaitFor& waitFor,
                                                   const std::function<QByteArray()>& wholeBody,
                                                   qsizetype stretchBytes = 1024 * 1024);
// Reads the question and answer lists of sections[index] into it when they
// are held, once; a section that is not held is left as it is.
void readHeldLists(HeldLists& held, QList<StartSectionListModel>& sections, qsizetype index);
bool usesSections(int typeCode);

} // namespace StartTestModel
