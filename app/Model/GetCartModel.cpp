/*
 * Converts cart items, and the course nested in each, between JSON and structs. Each struct has
 * one key table that serves both its fromJson and its toJson, so a key is spelled once for both
 * directions. A new field needs the member in the header and an entry in the table here.
 */
#include "GetCartModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace GetCartModel {

namespace {

// The price entries point at text members, while the item table below uses the same keys for
// integers; the member's type decides which kind of value a key holds.
constexpr auto kCourseFields = std::tuple{
    field("id", &Course::id),
    field("is_deleted", &Course::isDeleted),
    field("course_name", &Course::courseName),
    field("image", &Course::image),
    field("duration", &Course::duration),
    field("description", &Course::description),
    field("area_price", &Course::areaPrice),
    field("sectional_price", &Course::sectionalPrice),
    field("minimock_price", &Course::minimockPrice),
    field("fullmock_price", &Course::fullmockPrice),
    field("lectures_price", &Course::lecturesPrice),
    field("full_price", &Course::fullPrice),
    field("status", &Course::status),
    field("created_at", &Course::createdAt),
    field("updated_at", &Course::updatedAt),
    field("exam_category", &Course::examCategory),
    field("exam_master", &Course::examMaster),
};

// "course" holds a whole nested record, which converts through Course and its own table.
// "course_id" is a separate value, and nothing here compares it with the id inside that course.
constexpr auto kGetCartModelFields = std::tuple{
    field("id", &GetCartModel::id),
    field("course", &GetCartModel::course),
    field("is_deleted", &GetCartModel::isDeleted),
    field("student_id", &GetCartModel::studentId),
    field("course_id", &GetCartModel::courseId),
    field("area_mocks", &GetCartModel::areaMocks),
    field("sectional_mocks", &GetCartModel::sectionalMocks),
    field("mini_mocks", &GetCartModel::miniMocks),
    field("full_mocks", &GetCartModel::fullMocks),
    field("lectures", &GetCartModel::lectures),
    field("area_price", &GetCartModel::areaPrice),
    field("sectional_price", &GetCartModel::sectionalPrice),
    field("minimock_price", &GetCartModel::minimockPrice),
    field("fullmock_price", &GetCartModel::fullmockPrice),
    field("lectures_price", &GetCartModel::lecturesPrice),
    field("full_price", &GetCartModel::fullPrice),
    field("created_at", &GetCartModel::createdAt),
    field("updated_at", &GetCartModel::updatedAt),
};

} // namespace

Course Course::fromJson(const Api::JsonView& object)
{
    return readFields<Course>(object, "Course", kCourseFields);
}

json Course::toJson() const
{
    return writeFields(*this, kCourseFields);
}

GetCartModel GetCartModel::fromJson(const Api::JsonView& object)
{
    return readFields<GetCartModel>(object, "GetCartModel", kGetCartModelFields);
}

json GetCartModel::toJson() const
{
    return writeFields(*this, kGetCartModelFields);
}

} // namespace GetCartModel
