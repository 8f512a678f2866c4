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

#include "Api/JsonView.h"

// The records of one test attempt as "/start-test-new" returns them. Every
// field is optional; integers accept a JSON integer or null, texts a string or
// null, the answer any JSON value. A value of another kind fails the record
// (RecordJson::RecordError).
namespace StartTestModel {

using json = nlohmann::ordered_json;
using Api::JsonView;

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

    static Test fromJson(const JsonView& object);
    json toJson() const;
};

// The attempt (reply key "result").
struct Result
{
    std::optional<int> id;
    std::optional<int> timeLeft; // seconds; the starting point of a count-up clock for concept tests

    static Result fromJson(const JsonView& object);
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

    static QuestionList fromJson(const JsonView& object);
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

    static AnswerListModel fromJson(const JsonView& object);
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

    static StartSectionListModel fromJson(const JsonView& object);
    json toJson() const;
};

// The text form in which an answer goes out: a string as it is, null as
// "null", a number or any other value as its JSON text.
QString answerText(const json& answer);
// An answer the palette counts as none: null, "", "0", "Null" or "null".
bool isEmptyAnswer(const json& answer);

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
};

// Reads a successful start reply for a test of type code typeCode (5 and 8:
// "sections", the session opening on the first; others: "questions" and
// "answers"). The first row counts as viewed. Throws RecordJson::RecordError
// on a reply of the wrong shape and on one the session cannot run: no test, no
// attempt with its "time_left", no question, question and answer lists of
// different lengths, or no section for codes 5 and 8.
StartSession readStartReply(const JsonView& reply, int typeCode);
bool usesSections(int typeCode);

} // namespace StartTestModel
