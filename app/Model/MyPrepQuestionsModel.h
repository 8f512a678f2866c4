#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// One question of a My Prep list (bookmarked, skipped or wrongly answered).
struct MyPrepQuestions
{
    std::optional<int> questionId; // sent as "question_id" by the bookmark
    std::optional<int> resultId;
    std::optional<int> mockTestId; // sent as "test_id" by the bookmark
    std::optional<int> questionSectionId;
    std::optional<QString> questionSectionSectionName;
    std::optional<QString> questionQuestion; // rich text
    std::optional<QString> questionParagraph;
    std::optional<QString> questionExplanation;
    std::optional<int> questionMarks;
    std::optional<int> questionNegativeMarks;
    std::optional<QString> questionCorrectAnswer; // option number from 1, as text
    std::optional<QString> questionOptions;       // a JSON list of rich-text fragments, as text
    std::optional<int> isSaved;
    std::optional<nlohmann::ordered_json> answerId; // the chosen option as text; kept as received
    std::optional<int> isRight;

    static MyPrepQuestions fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;

    // The table's reading: an answer is present and not the empty text.
    bool isAnswered() const;
    bool isAnsweredRight() const { return isRight == 1; }

    // The option fragments in order; none when the text is absent, empty or
    // not a JSON list (the question still opens, without options).
    QStringList optionFragments() const;

    // How the dialog frames option k (from 1), given the revealed answer.
    enum class OptionMark {
        Right,      // the revealed answer, or the student's right choice: green
        Wrong,      // the student's wrong choice: red
        Unanswered, // a question the student skipped: light grey
        Plain,      // any other option
    };
    OptionMark optionMark(int k, const std::optional<QString>& revealedAnswer) const;
};

// The "/myprep_questions" reply: one page of questions; absent when the reply has none.
struct MyPrepQuestionsModel
{
    std::optional<QList<MyPrepQuestions>> questions;

    static MyPrepQuestionsModel fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
