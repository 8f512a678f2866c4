#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

#include "ExamAnalysisModel.h"

// Records of the solutions review ("/exam_question_answer_new"). The section
// selector offers the analysis's own section rows (ExamAnalysisModel::Sections
// from "/exam-analysis-new", type "stats"). Every field is optional; fromJson fails
// the record (RecordJson::RecordError) on a value of the wrong kind. The
// review's Result is its own record, apart from the attempt's Result of a
// running test.
namespace ExamQuestionAnswerModel {

using Json = nlohmann::ordered_json;
using Whole = std::optional<qint64>;
using Text = std::optional<QString>;
using Flag = std::optional<bool>;
using Any = std::optional<Json>;

// One reviewed question with the student's answer and the comparison figures.
struct QuestionAnswers
{
    Whole questionId;           // "question__id"
    Whole displayOrder;         // "display_order"
    Text sectionName;           // "question__section__section_name"
    Text subSectionName;        // "question__sub_section__sub_section_name"
    Text topicName;             // "question__topic__topic_name"
    Text explanationVideo;      // "question__explanation_video"
    Text question;              // "question__question"
    Text paragraph;             // "question__paragraph"
    Text explanation;           // "question__explanation"
    Whole marks;                // "question__marks"
    Whole negativeMarks;        // "question__negative_marks"
    Text correctAnswer;         // "question__correct_answer"
    Text options;               // "question__options": a JSON list as text
    Text difficultyLevel;       // "question__difficulty_level"
    Text questionType;          // "question__question_type"
    Text answer;                // "answer"
    Whole bookmarked;           // "bookmarked"
    Whole right;                // "right"
    Whole attempted;            // "attempted"
    Whole saved;                // "saved"
    Whole totalAttempted;       // "total_attempted"
    Whole correctAttempts;      // "correct_attempts"
    Whole totalStudents;        // "total_students"
    Any toppersAttempted;       // "toppers_attempted"
    Any toppersCorrect;         // "toppers_correct"
    Any totalToppers;           // "total_toppers"
    Any studentTimeTaken;       // "student_time_taken"
    Any toppersTimeTakenTotal;  // "toppers_time_taken_total"
    Any totalTimeTaken;         // "total_time_taken"
    Any overallAttemptPercent;  // "overall_attempt_percentage"
    Any overallAccuracyPercent; // "overall_accuracy_percentage"
    Any overallTimeTakenAvg;    // "overall_time_taken_avg"
    Any toppersAttemptPercent;  // "toppers_attempt_percentage"
    Any toppersAccuracyPercent; // "toppers_accuracy_percentage"
    Any toppersTimeTakenAvg;    // "toppers_time_taken_avg"

    static QuestionAnswers fromJson(const Api::JsonView& json);
    Json toJson() const;

    // Answered: an answer that is neither absent, nor empty, nor "null".
    bool isAnswered() const;
    bool isRight() const { return right.value_or(0) == 1; }
    bool isOneliner() const { return questionType.value_or(QString()) == QLatin1String("oneliner"); }
    bool hasParagraph() const { return paragraph && !paragraph->isEmpty(); }
    // The video solution's address when it is an http(s) address; empty otherwise.
    QString videoAddress() const;
};

// The attempt's result as the review shows it.
struct Result
{
    Whole id;
    Flag isDeleted;
    Whole seriesId;
    Whole mockTestId;
    Whole studentId;
    Whole totalQuestion;
    Text questionIds;
    Whole timeLeft;
    Whole timeTaken;
    Whole activeQuestion;
    Whole attempted;
    Whole notAttempted;
    Whole rightAnswered;
    Whole wrongAnswered;
    Whole bookmarked;
    Whole marks;
    Whole percentage;
    Whole isEnd;
    Whole isResume;
    Whole answerBookmarked;
    Text createdAt;
    Text updatedAt;

    static Result fromJson(const Api::JsonView& json);
    Json toJson() const;
};

// The name of an analysis section row as the review's selector shows it:
// its name, empty when absent.
QString sectionLabel(const ExamAnalysisModel::Sections& section);

// The option texts of a question: its "question__options" decoded as a JSON
// list (text elements as they are, others in their JSON form). Fails with
// RecordJson::RecordError when the text is absent or not a JSON list.
QStringList decodeOptions(const Text& options);

// A time of the comparison table: "0" for none, "" and the number 0;
// otherwise the value read as seconds (cut toward zero) as mm:ss or hh:mm:ss.
QString timeText(const Any& value);
// A percentage of the comparison table: "0%" for none and ""; otherwise the
// value with one decimal and "%".
QString percentText(const Any& value);

// The border of option row number (counted from 1) of a question.
enum class OptionBorder {
    Revealed,   // green: the revealed correct answer
    Unanswered, // faint grey: the question has no answer
    Right,      // green: the student's right answer
    Wrong,      // red: the student's wrong answer
    Neutral,    // the icon's blue-grey
};
OptionBorder optionBorder(const QuestionAnswers& question, int number, const std::optional<QString>& revealed);

} // namespace ExamQuestionAnswerModel
