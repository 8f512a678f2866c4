/*
 * Converts the records of one test's analysis between JSON and structs. Each struct has a
 * constexpr table of keys and member pointers, and its fromJson and toJson do nothing but pass
 * that table to readFields and writeFields. Larger records contain smaller ones: leaders hold
 * section scores, the percentile reply holds distributions, and a question page holds its
 * questions. A change to a key or a member therefore belongs in the table, where it takes effect
 * in both directions at once.
 */
#include "ExamAnalysisModel.h"

#include "RecordFields.h"

namespace ExamAnalysisModel {

using namespace RecordJson;

namespace {

// These entries differ from those of the overall analysis record of the same name: this one has
// "not_attempted", "rank" and "accuracy" where the other has "right_accuracy" and "avg_attempt".
// The time, speed, accuracy and percentile members are JSON values here, so code written for one
// record does not fit the other.
constexpr auto kExamWiseStatsFields = std::tuple{
    field("mock_test__id", &ExamWiseStats::mockTestId),
    field("mock_test__mock_title", &ExamWiseStats::mockTestMockTitle),
    field("total_question", &ExamWiseStats::totalQuestion),
    field("attempted", &ExamWiseStats::attempted),
    field("right", &ExamWiseStats::right),
    field("wrong", &ExamWiseStats::wrong),
    field("marks", &ExamWiseStats::marks),
    field("not_attempted", &ExamWiseStats::notAttempted),
    field("percentage", &ExamWiseStats::percentage),
    field("time_taken", &ExamWiseStats::timeTaken),
    field("marks_per_minute", &ExamWiseStats::marksPerMinute),
    field("accuracy", &ExamWiseStats::accuracy),
    field("percentile", &ExamWiseStats::percentile),
    field("rank", &ExamWiseStats::rank),
};

// "percentage" goes to a JSON member here, while in ExamWiseStats it goes to an int, so a reader
// of both has to treat them differently. The section's name is keyed "section__section_name" but
// its number "section_id", with a single underscore.
constexpr auto kSectionsFields = std::tuple{
    field("section__section_name", &Sections::sectionSectionName),
    field("mock_test__id", &Sections::mockTestId),
    field("section_id", &Sections::sectionId),
    field("total_question", &Sections::totalQuestion),
    field("attempted", &Sections::attempted),
    field("right", &Sections::right),
    field("wrong", &Sections::wrong),
    field("not_attempted", &Sections::notAttempted),
    field("marks", &Sections::marks),
    field("percentage", &Sections::percentage),
    field("time_taken", &Sections::timeTaken),
    field("marks_per_minute", &Sections::marksPerMinute),
    field("right_accuracy", &Sections::rightAccuracy),
    field("avg_attempt", &Sections::avgAttempt),
    field("percentile", &Sections::percentile),
    field("rank", &Sections::rank),
};

// The section is keyed through the question here, as "question__section_id", and not as
// "section_id" like in kSectionsFields. The two keys name different members of different structs
// and cannot be swapped.
constexpr auto kSectionScoresFields = std::tuple{
    field("question__section_id", &SectionScores::questionSectionId),
    field("question__section__section_name", &SectionScores::questionSectionSectionName),
    field("marks", &SectionScores::marks),
    field("attempted", &SectionScores::attempted),
    field("right", &SectionScores::right),
    field("wrong", &SectionScores::wrong),
};

// "section_scores" is a list whose elements are SectionScores records, with their keys in
// kSectionScoresFields.
constexpr auto kTopLeadersModelFields = std::tuple{
    field("rank", &TopLeadersModel::rank),
    field("overall_score", &TopLeadersModel::overallScore),
    field("section_scores", &TopLeadersModel::sectionScores),
};

// The keys are numbers written as text, which cannot be C++ names, so each member takes a p and
// the digits without the point: "99.9" is p999 and "99.5" is p995. Mixing up those two would
// compile without complaint, as both members have the same type.
constexpr auto kOverallPercentileDistributionFields = std::tuple{
    field("70", &OverallPercentileDistribution::p70),    field("80", &OverallPercentileDistribution::p80),
    field("90", &OverallPercentileDistribution::p90),    field("95", &OverallPercentileDistribution::p95),
    field("99", &OverallPercentileDistribution::p99),    field("99.9", &OverallPercentileDistribution::p999),
    field("99.5", &OverallPercentileDistribution::p995),
};

// "percentile" is a nested OverallPercentileDistribution here, so the steps from "70" to "99.9"
// serve a section as well as the whole test. In ExamWiseStats and Sections the same key leads to a
// plain JSON value.
constexpr auto kSectionPercentileDistributionFields = std::tuple{
    field("section_id", &SectionPercentileDistribution::sectionId),
    field("section__section_name", &SectionPercentileDistribution::sectionSectionName),
    field("marks", &SectionPercentileDistribution::marks),
    field("percentile", &SectionPercentileDistribution::percentile),
};

// The overall entry is a single record while the section entry is a list, with one distribution
// inside each of its elements.
constexpr auto kPercentileMapperModelFields = std::tuple{
    field("status", &PercentileMapperModel::status),
    field("overall_percentile_distribution", &PercentileMapperModel::overallPercentileDistribution),
    field("section_percentile_distribution", &PercentileMapperModel::sectionPercentileDistribution),
};

// "time_taken_correct" and "total_time_right" are separate keys with separate members, as are
// their counterparts for wrong answers. Reading one in place of the other gives a different figure
// from the reply.
constexpr auto kDifficultyWiseStatisticsFields = std::tuple{
    field("question__difficulty_level", &DifficultyWiseStatistics::questionDifficultyLevel),
    field("time_taken_correct", &DifficultyWiseStatistics::timeTakenCorrect),
    field("time_taken_incorrect", &DifficultyWiseStatistics::timeTakenIncorrect),
    field("total_question", &DifficultyWiseStatistics::totalQuestion),
    field("attempted", &DifficultyWiseStatistics::attempted),
    field("right", &DifficultyWiseStatistics::right),
    field("wrong", &DifficultyWiseStatistics::wrong),
    field("marks", &DifficultyWiseStatistics::marks),
    field("total_time_taken", &DifficultyWiseStatistics::totalTimeTaken),
    field("total_time_right", &DifficultyWiseStatistics::totalTimeRight),
    field("total_time_wrong", &DifficultyWiseStatistics::totalTimeWrong),
};

// "bookmarked", "right" and "saved" go to optional ints and not to bools, so testing the member
// itself only tells whether a value came; the value has to be compared as well. The entries from
// "total_students" on go to JSON members, which can hold a number or a text, so their type must be
// checked before use.
constexpr auto kQuestionWiseStatsModelFields = std::tuple{
    field("question_id", &QuestionWiseStatsModel::questionId),
    field("display_order", &QuestionWiseStatsModel::displayOrder),
    field("question__question", &QuestionWiseStatsModel::questionQuestion),
    field("question__difficulty_level", &QuestionWiseStatsModel::questionDifficultyLevel),
    field("question__options", &QuestionWiseStatsModel::questionOptions),
    field("question__paragraph", &QuestionWiseStatsModel::questionParagraph),
    field("question__explanation", &QuestionWiseStatsModel::questionExplanation),
    field("question__correct_answer", &QuestionWiseStatsModel::questionCorrectAnswer),
    field("bookmarked", &QuestionWiseStatsModel::bookmarked),
    field("right", &QuestionWiseStatsModel::right),
    field("answer", &QuestionWiseStatsModel::answer),
    field("saved", &QuestionWiseStatsModel::saved),
    field("total_attempted", &QuestionWiseStatsModel::totalAttempted),
    field("correct_attempts", &QuestionWiseStatsModel::correctAttempts),
    field("total_students", &QuestionWiseStatsModel::totalStudents),
    field("toppers_attempted", &QuestionWiseStatsModel::toppersAttempted),
    field("toppers_correct", &QuestionWiseStatsModel::toppersCorrect),
    field("total_toppers", &QuestionWiseStatsModel::totalToppers),
    field("student_time_taken", &QuestionWiseStatsModel::studentTimeTaken),
    field("toppers_time_taken_total", &QuestionWiseStatsModel::toppersTimeTakenTotal),
    field("overall_attempt_percentage", &QuestionWiseStatsModel::overallAttemptPercentage),
    field("overall_accuracy_percentage", &QuestionWiseStatsModel::overallAccuracyPercentage),
    field("toppers_attempt_percentage", &QuestionWiseStatsModel::toppersAttemptPercentage),
    field("toppers_accuracy_percentage", &QuestionWiseStatsModel::toppersAccuracyPercentage),
    field("toppers_time_taken_avg", &QuestionWiseStatsModel::toppersTimeTakenAvg),
};

// "status" is a text, and the questions are a list of records with their keys in
// kQuestionWiseStatsModelFields.
constexpr auto kQuestionWiseStatsDataModelFields = std::tuple{
    field("status", &QuestionWiseStatsDataModel::status),
    field("question_wise_stats", &QuestionWiseStatsDataModel::questionWiseStats),
};

} // namespace

// The quoted name is plain text beside the type, so renaming the struct does not change it; the
// two have to be kept in step by hand.
ExamWiseStats ExamWiseStats::fromJson(const Api::JsonView& object)
{
    return readFields<ExamWiseStats>(object, "ExamWiseStats", kExamWiseStatsFields);
}

// json is the alias this namespace's header declares, which is found before a name brought in by
// the using directive.
json ExamWiseStats::toJson() const
{
    return writeFields(*this, kExamWiseStatsFields);
}

Sections Sections::fromJson(const Api::JsonView& object)
{
    return readFields<Sections>(object, "Sections", kSectionsFields);
}

json Sections::toJson() const
{
    return writeFields(*this, kSectionsFields);
}

SectionScores SectionScores::fromJson(const Api::JsonView& object)
{
    return readFields<SectionScores>(object, "SectionScores", kSectionScoresFields);
}

json SectionScores::toJson() const
{
    return writeFields(*this, kSectionScoresFields);
}

TopLeadersModel TopLeadersModel::fromJson(const Api::JsonView& object)
{
    return readFields<TopLeadersModel>(object, "TopLeadersModel", kTopLeadersModelFields);
}

json TopLeadersModel::toJson() const
{
    return writeFields(*this, kTopLeadersModelFields);
}

// The same conversion describes both the overall distribution and the one inside a section's
// entry, so a change to its table affects both.
OverallPercentileDistribution OverallPercentileDistribution::fromJson(const Api::JsonView& object)
{
    return readFields<OverallPercentileDistribution>(object, "OverallPercentileDistribution",
                                                     kOverallPercentileDistributionFields);
}

json OverallPercentileDistribution::toJson() const
{
    return writeFields(*this, kOverallPercentileDistributionFields);
}

SectionPercentileDistribution SectionPercentileDistribution::fromJson(const Api::JsonView& object)
{
    return readFields<SectionPercentileDistribution>(object, "SectionPercentileDistribution",
                                                     kSectionPercentileDistributionFields);
}

json SectionPercentileDistribution::toJson() const
{
    return writeFields(*this, kSectionPercentileDistributionFields);
}

// An absent section list stays without a value, so callers must test it before looping over it.
PercentileMapperModel PercentileMapperModel::fromJson(const Api::JsonView& object)
{
    return readFields<PercentileMapperModel>(object, "PercentileMapperModel", kPercentileMapperModelFields);
}

json PercentileMapperModel::toJson() const
{
    return writeFields(*this, kPercentileMapperModelFields);
}

DifficultyWiseStatistics DifficultyWiseStatistics::fromJson(const Api::JsonView& object)
{
    return readFields<DifficultyWiseStatistics>(object, "DifficultyWiseStatistics",
                                                kDifficultyWiseStatisticsFields);
}

json DifficultyWiseStatistics::toJson() const
{
    return writeFields(*this, kDifficultyWiseStatisticsFields);
}

// The question texts and the comparison figures come in through one table, and each is optional by
// itself: a question can have its text and still lack the toppers' figures.
QuestionWiseStatsModel QuestionWiseStatsModel::fromJson(const Api::JsonView& object)
{
    return readFields<QuestionWiseStatsModel>(object, "QuestionWiseStatsModel", kQuestionWiseStatsModelFields);
}

json QuestionWiseStatsModel::toJson() const
{
    return writeFields(*this, kQuestionWiseStatsModelFields);
}

QuestionWiseStatsDataModel QuestionWiseStatsDataModel::fromJson(const Api::JsonView& object)
{
    return readFields<QuestionWiseStatsDataModel>(object, "QuestionWiseStatsDataModel",
                                                  kQuestionWiseStatsDataModelFields);
}

// Writes the page with its list of questions, so the result grows with the page.
json QuestionWiseStatsDataModel::toJson() const
{
    return writeFields(*this, kQuestionWiseStatsDataModelFields);
}

} // namespace ExamAnalysisModel
