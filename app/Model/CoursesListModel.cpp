#include "CoursesListModel.h"

#include "RecordJson.h"

using namespace RecordJson;

CoursesListModel CoursesListModel::fromJson(const json& object)
{
    requireObject(object, "CoursesListModel");
    CoursesListModel course;
    course.id = integer(object, "id");
    course.isDeleted = boolean(object, "is_deleted");
    course.courseName = text(object, "course_name");
    course.image = text(object, "image");
    course.subtitle = text(object, "subtitle");
    course.features = text(object, "features");
    course.examCategoryId = integer(object, "exam_category_id");
    course.examMasterId = integer(object, "exam_master_id");
    course.duration = integer(object, "duration");
    course.description = text(object, "description");
    course.areaPrice = text(object, "area_price");
    course.sectionalPrice = text(object, "sectional_price");
    course.minimockPrice = text(object, "minimock_price");
    course.fullmockPrice = text(object, "fullmock_price");
    course.lecturesPrice = text(object, "lectures_price");
    course.fullPrice = text(object, "full_price");
    course.status = text(object, "status");
    course.createdAt = text(object, "created_at");
    course.updatedAt = text(object, "updated_at");
    return course;
}

json CoursesListModel::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["is_deleted"] = value(isDeleted);
    object["course_name"] = value(courseName);
    object["image"] = value(image);
    object["subtitle"] = value(subtitle);
    object["features"] = value(features);
    object["exam_category_id"] = value(examCategoryId);
    object["exam_master_id"] = value(examMasterId);
    object["duration"] = value(duration);
    object["description"] = value(description);
    object["area_price"] = value(areaPrice);
    object["sectional_price"] = value(sectionalPrice);
    object["minimock_price"] = value(minimockPrice);
    object["fullmock_price"] = value(fullmockPrice);
    object["lectures_price"] = value(lecturesPrice);
    object["full_price"] = value(fullPrice);
    object["status"] = value(status);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    return object;
}
