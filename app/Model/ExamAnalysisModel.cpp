#include "ExamAnalysisModel.h"

#include "RecordJson.h"

namespace ExamAnalysisModel {

using namespace RecordJson;

namespace {

// A list field goes back only when it has a value.
template <class Record> void putList(json& object, const char* key, const std::optional<QList<Record>>& records)
{
    if (records)
        object[key] = listValue(*records);
}

template <class Record> void putRecord(json& object, const char* key, const std::optional<Record>& record)
{
    if (record)
        object[key] = record->toJson();
}

} // namespace

ExamWiseStats ExamWiseStats::fromJson(const json& object)
{
    requireObject(object, "ExamWiseStats");
    ExamWiseStats row;
    row.mockTestId = integer(object, "mock_test__id");
    row.mockTestMockTitle = text(object, "mock_test__mock_title");
    row.totalQuestion = integer(object, "total_question");
    row.attempted = integer(object, "attempted");
    row.right = integer(object, "right");
    row.wrong = integer(object, "wrong");
    row.marks = integer(object, "marks");
    row.notAttempted = integer(object, "not_attempted");
    row.percentage = integer(object, "percentage");
    row.timeTaken = any(object, "time_taken");
    row.marksPerMinute = any(object, "marks_per_minute");
    row.accuracy = any(object, "accuracy");
    row.percentile = any(object, "percentile");
    row.rank = integer(object, "rank");
    return row;
}

json ExamWiseStats::toJson() const
{
    json object = json::object();
    object["mock_test__id"] = value(mockTestId);
    object["mock_test__mock_title"] = value(mockTestMockTitle);
    object["total_question"] = value(totalQuestion);
    object["attempted"] = value(attempted);
    object["right"] = value(right);
    object["wrong"] = value(wrong);
    object["marks"] = value(marks);
    object["not_attempted"] = value(notAttempted);
    object["percentage"] = value(percentage);
    object["time_taken"] = value(timeTaken);
    object["marks_per_minute"] = value(marksPerMinute);
    object["accuracy"] = value(accuracy);
    object["percentile"] = value(percentile);
    object["rank"] = value(rank);
    return object;
}

Sections Sections::fromJson(const json& object)
{
    requireObject(object, "Sections");
    Sections row;
    row.sectionSectionName = text(object, "section__section_name");
    row.mockTestId = integer(object, "mock_test__id");
    row.sectionId = integer(object, "section_id");
    row.totalQuestion = integer(object, "total_question");
    row.attempted = integer(object, "attempted");
    row.right = integer(object, "right");
    row.wrong = integer(object, "wrong");
    row.notAttempted = integer(object, "not_attempted");
    row.marks = integer(object, "marks");
    row.percentage = any(object, "percentage");
    row.timeTaken = any(object, "time_taken");
    row.marksPerMinute = any(object, "marks_per_minute");
    row.rightAccuracy = any(object, "right_accuracy");
    row.avgAttempt = any(object, "avg_attempt");
    row.percentile = any(object, "percentile");
    row.rank = integer(object, "rank");
    return row;
}

json Sections::toJson() const
{
    json object = json::object();
    object["section__section_name"] = value(sectionSectionName);
    object["mock_test__id"] = value(mockTestId);
    object["section_id"] = value(sectionId);
    object["total_question"] = value(totalQuestion);
    object["attempted"] = value(attempted);
    object["right"] = value(right);
    object["wrong"] = value(wrong);
    object["not_attempted"] = value(notAttempted);
    object["marks"] = value(marks);
    object["percentage"] = value(percentage);
    object["time_taken"] = value(timeTaken);
    object["marks_per_minute"] = value(marksPerMinute);
    object["right_accuracy"] = value(rightAccuracy);
    object["avg_attempt"] = value(avgAttempt);
    object["percentile"] = value(percentile);
    object["rank"] = value(rank);
    return object;
}

SectionScores SectionScores::fromJson(const json& object)
{
    requireObject(object, "SectionScores");
    SectionScores row;
    row.questionSectionId = integer(object, "question__section_id");
    row.questionSectionSectionName = text(object, "question__section__section_name");
    row.marks = integer(object, "marks");
    row.attempted = integer(object, "attempted");
    row.right = integer(object, "right");
    row.wrong = integer(object, "wrong");
    return row;
}

json SectionScores::toJson() const
{
    json object = json::object();
    object["question__section_id"] = value(questionSectionId);
    object["question__section__section_name"] = value(questionSectionSectionName);
    object["marks"] = value(marks);
    object["attempted"] = value(attempted);
    object["right"] = value(right);
    object["wrong"] = value(wrong);
    return object;
}

TopLeadersModel TopLeadersModel::fromJson(const json& object)
{
    requireObject(object, "TopLeadersModel");
    TopLeadersModel row;
    row.rank = integer(object, "rank");
    row.overallScore = integer(object, "overall_score");
    row.sectionScores = list<SectionScores>(object, "section_scores");
    return row;
}

json TopLeadersModel::toJson() const
{
    json object = json::object();
    object["rank"] = value(rank);
    object["overall_score"] = value(overallScore);
    putList(object, "section_scores", sectionScores);
    return object;
}

OverallPercentileDistribution OverallPercentileDistribution::fromJson(const json& object)
{
    requireObject(object, "OverallPercentileDistribution");
    OverallPercentileDistribution row;
    row.p70 = integer(object, "70");
    row.p80 = integer(object, "80");
    row.p90 = integer(object, "90");
    row.p95 = integer(object, "95");
    row.p99 = integer(object, "99");
    row.p999 = integer(object, "99.9");
    row.p995 = integer(object, "99.5");
    return row;
}

json OverallPercentileDistribution::toJson() const
{
    json object = json::object();
    object["70"] = value(p70);
    object["80"] = value(p80);
    object["90"] = value(p90);
    object["95"] = value(p95);
    object["99"] = value(p99);
    object["99.9"] = value(p999);
    object["99.5"] = value(p995);
    return object;
}

SectionPercentileDistribution SectionPercentileDistribution::fromJson(const json& object)
{
    requireObject(object, "SectionPercentileDistribution");
    SectionPercentileDistribution row;
    row.sectionId = integer(object, "section_id");
    row.sectionSectionName = text(object, "section__section_name");
    row.marks = integer(object, "marks");
    row.percentile = record<OverallPercentileDistribution>(object, "percentile");
    return row;
}

json SectionPercentileDistribution::toJson() const
{
    json object = json::object();
    object["section_id"] = value(sectionId);
    object["section__section_name"] = value(sectionSectionName);
    object["marks"] = value(marks);
    putRecord(object, "percentile", percentile);
    return object;
}

PercentileMapperModel PercentileMapperModel::fromJson(const json& object)
{
    requireObject(object, "PercentileMapperModel");
    PercentileMapperModel model;
    model.status = text(object, "status");
    model.overallPercentileDistribution =
        record<OverallPercentileDistribution>(object, "overall_percentile_distribution");
    model.sectionPercentileDistribution =
        list<SectionPercentileDistribution>(object, "section_percentile_distribution");
    return model;
}

json PercentileMapperModel::toJson() const
{
    json object = json::object();
    object["status"] = value(status);
    putRecord(object, "overall_percentile_distribution", overallPercentileDistribution);
    putList(object, "section_percentile_distribution", sectionPercentileDistribution);
    return object;
}

DifficultyWiseStatistics DifficultyWiseStatistics::fromJson(const json& object)
{
    requireObject(object, "DifficultyWiseStatistics");
    DifficultyWiseStatistics row;
    row.questionDifficultyLevel = text(object, "question__difficulty_level");
    row.timeTakenCorrect = integer(object, "time_taken_correct");
    row.timeTakenIncorrect = integer(object, "time_taken_incorrect");
    row.totalQuestion = integer(object, "total_question");
    row.attempted = integer(object, "attempted");
    row.right = integer(object, "right");
    row.wrong = integer(object, "wrong");
    row.marks = integer(object, "marks");
    row.totalTimeTaken = integer(object, "total_time_taken");
    row.totalTimeRight = integer(object, "total_time_right");
    row.totalTimeWrong = integer(object, "total_time_wrong");
    return row;
}

json DifficultyWiseStatistics::toJson() const
{
    json object = json::object();
    object["question__difficulty_level"] = value(questionDifficultyLevel);
    object["time_taken_correct"] = value(timeTakenCorrect);
    object["time_taken_incorrect"] = value(timeTakenIncorrect);
    object["total_question"] = value(totalQuestion);
    object["attempted"] = value(attempted);
    object["right"] = value(right);
    object["wrong"] = value(wrong);
    object["marks"] = value(marks);
    object["total_time_taken"] = value(totalTimeTaken);
    object["total_time_right"] = value(totalTimeRight);
    object["total_time_wrong"] = value(totalTimeWrong);
    return object;
}

QuestionWiseStatsModel QuestionWiseStatsModel::fromJson(const json& object)
{
    requireObject(object, "QuestionWiseStatsModel");
    QuestionWiseStatsModel row;
    row.questionId = integer(object, "question_id");
    row.displayOrder = integer(object, "display_order");
    row.questionQuestion = text(object, "question__question");
    row.questionDifficultyLevel = text(object, "question__difficulty_level");
    row.questionOptions = text(object, "question__options");
    row.questionParagraph = text(object, "question__paragraph");
    row.questionExplanation = text(object, "question__explanation");
    row.questionCorrectAnswer = text(object, "question__correct_answer");
    row.bookmarked = integer(object, "bookmarked");
    row.right = integer(object, "right");
    row.answer = text(object, "answer");
    row.saved = integer(object, "saved");
    row.totalAttempted = integer(object, "total_attempted");
    row.correctAttempts = integer(object, "correct_attempts");
    row.totalStudents = any(object, "total_students");
    row.toppersAttempted = any(object, "toppers_attempted");
    row.toppersCorrect = any(object, "toppers_correct");
    row.totalToppers = any(object, "total_toppers");
    row.studentTimeTaken = any(object, "student_time_taken");
    row.toppersTimeTakenTotal = any(object, "toppers_time_taken_total");
    row.overallAttemptPercentage = any(object, "overall_attempt_percentage");
    row.overallAccuracyPercentage = any(object, "overall_accuracy_percentage");
    row.toppersAttemptPercentage = any(object, "toppers_attempt_percentage");
    row.toppersAccuracyPercentage = any(object, "toppers_accuracy_percentage");
    row.toppersTimeTakenAvg = any(object, "toppers_time_taken_avg");
    return row;
}

json QuestionWiseStatsModel::toJson() const
{
    json object = json::object();
    object["question_id"] = value(questionId);
    object["display_order"] = value(displayOrder);
    object["question__question"] = value(questionQuestion);
    object["question__difficulty_level"] = value(questionDifficultyLevel);
    object["question__options"] = value(questionOptions);
    object["question__paragraph"] = value(questionParagraph);
    object["question__explanation"] = value(questionExplanation);
    object["question__correct_answer"] = value(questionCorrectAnswer);
    object["bookmarked"] = value(bookmarked);
    object["right"] = value(right);
    object["answer"] = value(answer);
    object["saved"] = value(saved);
    object["total_attempted"] = value(totalAttempted);
    object["correct_attempts"] = value(correctAttempts);
    object["total_students"] = value(totalStudents);
    object["toppers_attempted"] = value(toppersAttempted);
    object["toppers_correct"] = value(toppersCorrect);
    object["total_toppers"] = value(totalToppers);
    object["student_time_taken"] = value(studentTimeTaken);
    object["toppers_time_taken_total"] = value(toppersTimeTakenTotal);
    object["overall_attempt_percentage"] = value(overallAttemptPercentage);
    object["overall_accuracy_percentage"] = value(overallAccuracyPercentage);
    object["toppers_attempt_percentage"] = value(toppersAttemptPercentage);
    object["toppers_accuracy_percentage"] = value(toppersAccuracyPercentage);
    object["toppers_time_taken_avg"] = value(toppersTimeTakenAvg);
    return object;
}

QuestionWiseStatsDataModel QuestionWiseStatsDataModel::fromJson(const json& object)
{
    requireObject(object, "QuestionWiseStatsDataModel");
    QuestionWiseStatsDataModel model;
    model.status = text(object, "status");
    model.questionWiseStats = list<QuestionWiseStatsModel>(object, "question_wise_stats");
    return model;
}

json QuestionWiseStatsDataModel::toJson() const
{
    json object = json::object();
    object["status"] = value(status);
    putList(object, "question_wise_stats", questionWiseStats);
    return object;
}

} // namespace ExamAnalysisModel
