#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// Records of one test's analysis ("/exam-analysis-new" and
// "/exam_section_analysis_new"). ExamWiseStats and Sections share their names
// with the overall analysis records, hence the namespace. Every field is
// optional: a key that is missing or null gives no value, and a list that is
// missing is not the same as an empty one.
namespace ExamAnalysisModel {

using json = nlohmann::ordered_json;

// One test's overall result: the first row of "exam_wise_stats".
struct ExamWiseStats
{
    std::optional<int> mockTestId;
    std::optional<QString> mockTestMockTitle;
    std::optional<int> totalQuestion;
    std::optional<int> attempted;
    std::optional<int> right;
    std::optional<int> wrong;
    std::optional<int> marks;
    std::optional<int> notAttempted;
    std::optional<int> percentage;
    std::optional<json> timeTaken;
    std::optional<json> marksPerMinute;
    std::optional<json> accuracy;
    std::optional<json> percentile;
    std::optional<int> rank;

    static ExamWiseStats fromJson(const Api::JsonView& object);
    json toJson() const;
};

// One section's result in one test: an element of "section_wise_stats".
struct Sections
{
    std::optional<QString> sectionSectionName;
    std::optional<int> mockTestId;
    std::optional<int> sectionId;
    std::optional<int> totalQuestion;
    std::optional<int> attempted;
    std::optional<int> right;
    std::optional<int> wrong;
    std::optional<int> notAttempted;
    std::optional<int> marks;
    std::optional<json> percentage;
    std::optional<json> timeTaken;
    std::optional<json> marksPerMinute;
    std::optional<json> rightAccuracy;
    std::optional<json> avgAttempt;
    std::optional<json> percentile;
    std::optional<int> rank;

    static Sections fromJson(const Api::JsonView& object);
    json toJson() const;
};

// A leader's result in one section.
struct SectionScores
{
    std::optional<int> questionSectionId;
    std::optional<QString> questionSectionSectionName;
    std::optional<int> marks;
    std::optional<int> attempted;
    std::optional<int> right;
    std::optional<int> wrong;

    static SectionScores fromJson(const Api::JsonView& object);
    json toJson() const;
};

// One row of "top_10_leaders".
struct TopLeadersModel
{
    std::optional<int> rank;
    std::optional<int> overallScore;
    std::optional<QList<SectionScores>> sectionScores;

    static TopLeadersModel fromJson(const Api::JsonView& object);
    json toJson() const;
};

// Students' marks at the percentile steps; "99.9" comes before "99.5".
struct OverallPercentileDistribution
{
    std::optional<int> p70;
    std::optional<int> p80;
    std::optional<int> p90;
    std::optional<int> p95;
    std::optional<int> p99;
    std::optional<int> p999;
    std::optional<int> p995;

    static OverallPercentileDistribution fromJson(const Api::JsonView& object);
    json toJson() const;
};

struct SectionPercentileDistribution
{
    std::optional<int> sectionId;
    std::optional<QString> sectionSectionName;
    std::optional<int> marks;
    std::optional<OverallPercentileDistribution> percentile;

    static SectionPercentileDistribution fromJson(const Api::JsonView& object);
    json toJson() const;
};

// The whole "percentile_mapper" reply; nothing on screen reads it.
struct PercentileMapperModel
{
    std::optional<QString> status;
    std::optional<OverallPercentileDistribution> overallPercentileDistribution;
    std::optional<QList<SectionPercentileDistribution>> sectionPercentileDistribution;

    static PercentileMapperModel fromJson(const Api::JsonView& object);
    json toJson() const;
};

// One difficulty level of the test or of a section.
struct DifficultyWiseStatistics
{
    std::optional<QString> questionDifficultyLevel;
    std::optional<int> timeTakenCorrect;
    std::optional<int> timeTakenIncorrect;
    std::optional<int> totalQuestion;
    std::optional<int> attempted;
    std::optional<int> right;
    std::optional<int> wrong;
    std::optional<int> marks;
    std::optional<int> totalTimeTaken;
    std::optional<int> totalTimeRight;
    std::optional<int> totalTimeWrong;

    static DifficultyWiseStatistics fromJson(const Api::JsonView& object);
    json toJson() const;
};

// One question with the student's result and the comparison figures.
struct QuestionWiseStatsModel
{
    std::optional<int> questionId;
    std::optional<int> displayOrder;
    std::optional<QString> questionQuestion;
    std::optional<QString> questionDifficultyLevel;
    std::optional<QString> questionOptions;
    std::optional<QString> questionParagraph;
    std::optional<QString> questionExplanation;
    std::optional<QString> questionCorrectAnswer;
    std::optional<int> bookmarked;
    std::optional<int> right;
    std::optional<QString> answer;
    std::optional<int> saved;
    std::optional<int> totalAttempted;
    std::optional<int> correctAttempts;
    std::optional<json> totalStudents;
    std::optional<json> toppersAttempted;
    std::optional<json> toppersCorrect;
    std::optional<json> totalToppers;
    std::optional<json> studentTimeTaken;
    std::optional<json> toppersTimeTakenTotal;
    std::optional<json> overallAttemptPercentage;
    std::optional<json> overallAccuracyPercentage;
    std::optional<json> toppersAttemptPercentage;
    std::optional<json> toppersAccuracyPercentage;
    std::optional<json> toppersTimeTakenAvg;

    static QuestionWiseStatsModel fromJson(const Api::JsonView& object);
    json toJson() const;
};

// The whole reply of a question page.
struct QuestionWiseStatsDataModel
{
    std::optional<QString> status;
    std::optional<QList<QuestionWiseStatsModel>> questionWiseStats;

    static QuestionWiseStatsDataModel fromJson(const Api::JsonView& object);
    json toJson() const;
};

} // namespace ExamAnalysisModel
