/*
 * Converts a test record to and from JSON. One table pairs each key with a member, and the
 * member's type settles what the key may hold; fromJson and toJson both hand that table to the
 * shared field routines, so reading and writing cannot drift apart.
 */
#include "SectionTestModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

// Many members share a type, so a key paired with the wrong one still compiles: total_marks and
// correct_marks are both optional ints. Check each row by eye when editing.
constexpr auto kSectionTestListFields = std::tuple{
    field("id", &SectionTestList::id),
    field("is_deleted", &SectionTestList::isDeleted),
    field("examcategory_id", &SectionTestList::examcategoryId),
    field("exam_master_id", &SectionTestList::examMasterId),
    field("mock_title", &SectionTestList::mockTitle),
    field("section_id", &SectionTestList::sectionId),
    field("sub_section_id", &SectionTestList::subSectionId),
    field("mock_type", &SectionTestList::mockType),
    field("mock_level", &SectionTestList::mockLevel),
    field("mock_duration", &SectionTestList::mockDuration),
    field("negative_marks", &SectionTestList::negativeMarks),
    field("question_ids", &SectionTestList::questionIds),
    field("total_questions", &SectionTestList::totalQuestions),
    field("total_marks", &SectionTestList::totalMarks),
    field("correct_marks", &SectionTestList::correctMarks),
    field("wrong_marks", &SectionTestList::wrongMarks),
    field("test_date", &SectionTestList::testDate),
    field("is_accessible", &SectionTestList::isAccessible),
    field("attempted_at", &SectionTestList::attemptedAt),
    field("status", &SectionTestList::status),
    field("calculator", &SectionTestList::calculator),
    field("created_at", &SectionTestList::createdAt),
    field("updated_at", &SectionTestList::updatedAt),
    field("is_end", &SectionTestList::isEnd),
    field("marks", &SectionTestList::marks),
    field("marks_per_minute", &SectionTestList::marksPerMinute),
    field("student_id", &SectionTestList::studentId),
    field("percentile", &SectionTestList::percentile),
    field("rank", &SectionTestList::rank),
};

} // namespace

SectionTestList SectionTestList::fromJson(const Api::JsonView& object)
{
    return readFields<SectionTestList>(object, "SectionTestList", kSectionTestListFields);
}

// json is the name RecordJson gives the ordered JSON type that the header spells out, so the two
// declarations must keep naming the same type.
json SectionTestList::toJson() const
{
    return writeFields(*this, kSectionTestListFields);
}
