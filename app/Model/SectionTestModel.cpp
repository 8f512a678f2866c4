#include "SectionTestModel.h"

#include "RecordJson.h"

using namespace RecordJson;

SectionTestList SectionTestList::fromJson(const json& object)
{
    requireObject(object, "SectionTestList");
    SectionTestList test;
    test.id = integer(object, "id");
    test.isDeleted = boolean(object, "is_deleted");
    test.examcategoryId = integer(object, "examcategory_id");
    test.examMasterId = integer(object, "exam_master_id");
    test.mockTitle = text(object, "mock_title");
    test.sectionId = integer(object, "section_id");
    test.subSectionId = integer(object, "sub_section_id");
    test.mockType = integer(object, "mock_type");
    test.mockLevel = text(object, "mock_level");
    test.mockDuration = text(object, "mock_duration");
    test.negativeMarks = text(object, "negative_marks");
    test.questionIds = text(object, "question_ids");
    test.totalQuestions = integer(object, "total_questions");
    test.totalMarks = integer(object, "total_marks");
    test.correctMarks = integer(object, "correct_marks");
    test.wrongMarks = integer(object, "wrong_marks");
    test.testDate = text(object, "test_date");
    test.isAccessible = integer(object, "is_accessible");
    test.attemptedAt = text(object, "attempted_at");
    test.status = text(object, "status");
    test.calculator = integer(object, "calculator");
    test.createdAt = text(object, "created_at");
    test.updatedAt = text(object, "updated_at");
    test.isEnd = integer(object, "is_end");
    test.marks = integer(object, "marks");
    test.marksPerMinute = real(object, "marks_per_minute");
    test.studentId = any(object, "student_id");
    test.percentile = any(object, "percentile");
    test.rank = any(object, "rank");
    return test;
}

json SectionTestList::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["is_deleted"] = value(isDeleted);
    object["examcategory_id"] = value(examcategoryId);
    object["exam_master_id"] = value(examMasterId);
    object["mock_title"] = value(mockTitle);
    object["section_id"] = value(sectionId);
    object["sub_section_id"] = value(subSectionId);
    object["mock_type"] = value(mockType);
    object["mock_level"] = value(mockLevel);
    object["mock_duration"] = value(mockDuration);
    object["negative_marks"] = value(negativeMarks);
    object["question_ids"] = value(questionIds);
    object["total_questions"] = value(totalQuestions);
    object["total_marks"] = value(totalMarks);
    object["correct_marks"] = value(correctMarks);
    object["wrong_marks"] = value(wrongMarks);
    object["test_date"] = value(testDate);
    object["is_accessible"] = value(isAccessible);
    object["attempted_at"] = value(attemptedAt);
    object["status"] = value(status);
    object["calculator"] = value(calculator);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    object["is_end"] = value(isEnd);
    object["marks"] = value(marks);
    object["marks_per_minute"] = value(marksPerMinute);
    object["student_id"] = value(studentId);
    object["percentile"] = value(percentile);
    object["rank"] = value(rank);
    return object;
}
