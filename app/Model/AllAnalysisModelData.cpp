/*
 * Converts two overall-analysis records between JSON and C++ structs. Each record has one
 * constexpr table pairing JSON keys with members, and its fromJson and toJson hand that same table
 * to readFields and writeFields, so a key is spelled once for both directions.
 */
#include "AllAnalysisModelData.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace AllAnalysisModelData {

namespace {

// A tuple and not an array, because pointers to int, double, text and JSON members give entries of
// different types.
constexpr auto kExamWiseStatsFields = std::tuple{
    field("mock_test__id", &ExamWiseStats::mockTestId),
    field("mock_test__mock_title", &ExamWiseStats::mockTestMockTitle),
    field("total_question", &ExamWiseStats::totalQuestion),
    field("attempted", &ExamWiseStats::attempted),
    field("right", &ExamWiseStats::right),
    field("wrong", &ExamWiseStats::wrong),
    field("marks", &ExamWiseStats::marks),
    field("percentage", &ExamWiseStats::percentage),
    field("time_taken", &ExamWiseStats::timeTaken),
    field("marks_per_minute", &ExamWiseStats::marksPerMinute),
    field("right_accuracy", &ExamWiseStats::rightAccuracy),
    field("avg_attempt", &ExamWiseStats::avgAttempt),
    field("percentile", &ExamWiseStats::percentile),
};

// The two Sections methods know the members only through these entries, so a member added to the
// struct without one would be neither read nor written.
constexpr auto kSectionsFields = std::tuple{
    field("id", &Sections::id),
    field("is_deleted", &Sections::isDeleted),
    field("section_name", &Sections::sectionName),
    field("display_order", &Sections::displayOrder),
    field("status", &Sections::status),
    field("created_at", &Sections::createdAt),
    field("updated_at", &Sections::updatedAt),
};

} // namespace

ExamWiseStats ExamWiseStats::fromJson(const Api::JsonView& object)
{
    return readFields<ExamWiseStats>(object, "ExamWiseStats", kExamWiseStatsFields);
}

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

} // namespace AllAnalysisModelData
