#include "AllAnalysisModelData.h"

#include "RecordJson.h"

using namespace RecordJson;

namespace AllAnalysisModelData {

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
    row.percentage = integer(object, "percentage");
    row.timeTaken = integer(object, "time_taken");
    row.marksPerMinute = real(object, "marks_per_minute");
    row.rightAccuracy = real(object, "right_accuracy");
    row.avgAttempt = real(object, "avg_attempt");
    row.percentile = any(object, "percentile");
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
    object["percentage"] = value(percentage);
    object["time_taken"] = value(timeTaken);
    object["marks_per_minute"] = value(marksPerMinute);
    object["right_accuracy"] = value(rightAccuracy);
    object["avg_attempt"] = value(avgAttempt);
    object["percentile"] = value(percentile);
    return object;
}

Sections Sections::fromJson(const json& object)
{
    requireObject(object, "Sections");
    Sections section;
    section.id = integer(object, "id");
    section.isDeleted = boolean(object, "is_deleted");
    section.sectionName = text(object, "section_name");
    section.displayOrder = text(object, "display_order");
    section.status = text(object, "status");
    section.createdAt = text(object, "created_at");
    section.updatedAt = text(object, "updated_at");
    return section;
}

json Sections::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["is_deleted"] = value(isDeleted);
    object["section_name"] = value(sectionName);
    object["display_order"] = value(displayOrder);
    object["status"] = value(status);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    return object;
}

} // namespace AllAnalysisModelData
