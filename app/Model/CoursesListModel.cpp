/*
 * Converts a course between JSON and CoursesListModel. One table of keys and member pointers
 * serves both fromJson and toJson, which hold no logic of their own.
 */
#include "CoursesListModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

// The key text ties an entry to the JSON and the pointer ties it to the struct. Renaming a member
// therefore leaves the JSON unchanged, while editing a key changes what is read and what is
// written together.
constexpr auto kCoursesListFields = std::tuple{
    field("id", &CoursesListModel::id),
    field("is_deleted", &CoursesListModel::isDeleted),
    field("course_name", &CoursesListModel::courseName),
    field("image", &CoursesListModel::image),
    field("subtitle", &CoursesListModel::subtitle),
    field("features", &CoursesListModel::features),
    field("exam_category_id", &CoursesListModel::examCategoryId),
    field("exam_master_id", &CoursesListModel::examMasterId),
    field("duration", &CoursesListModel::duration),
    field("description", &CoursesListModel::description),
    field("area_price", &CoursesListModel::areaPrice),
    field("sectional_price", &CoursesListModel::sectionalPrice),
    field("minimock_price", &CoursesListModel::minimockPrice),
    field("fullmock_price", &CoursesListModel::fullmockPrice),
    field("lectures_price", &CoursesListModel::lecturesPrice),
    field("full_price", &CoursesListModel::fullPrice),
    field("status", &CoursesListModel::status),
    field("created_at", &CoursesListModel::createdAt),
    field("updated_at", &CoursesListModel::updatedAt),
};

} // namespace

CoursesListModel CoursesListModel::fromJson(const Api::JsonView& object)
{
    return readFields<CoursesListModel>(object, "CoursesListModel", kCoursesListFields);
}

json CoursesListModel::toJson() const
{
    return writeFields(*this, kCoursesListFields);
}
