#include "GetCartModel.h"

#include "RecordJson.h"

using namespace RecordJson;

namespace GetCartModel {

Course Course::fromJson(const json& object)
{
    requireObject(object, "Course");
    Course course;
    course.id = integer(object, "id");
    course.isDeleted = boolean(object, "is_deleted");
    course.courseName = text(object, "course_name");
    course.image = text(object, "image");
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
    course.examCategory = integer(object, "exam_category");
    course.examMaster = integer(object, "exam_master");
    return course;
}

json Course::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["is_deleted"] = value(isDeleted);
    object["course_name"] = value(courseName);
    object["image"] = value(image);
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
    object["exam_category"] = value(examCategory);
    object["exam_master"] = value(examMaster);
    return object;
}

GetCartModel GetCartModel::fromJson(const json& object)
{
    requireObject(object, "GetCartModel");
    GetCartModel item;
    item.course = record<Course>(object, "course");
    item.id = integer(object, "id");
    item.isDeleted = boolean(object, "is_deleted");
    item.studentId = integer(object, "student_id");
    item.courseId = integer(object, "course_id");
    item.areaMocks = integer(object, "area_mocks");
    item.sectionalMocks = integer(object, "sectional_mocks");
    item.miniMocks = integer(object, "mini_mocks");
    item.fullMocks = integer(object, "full_mocks");
    item.lectures = integer(object, "lectures");
    item.areaPrice = integer(object, "area_price");
    item.sectionalPrice = integer(object, "sectional_price");
    item.minimockPrice = integer(object, "minimock_price");
    item.fullmockPrice = integer(object, "fullmock_price");
    item.lecturesPrice = integer(object, "lectures_price");
    item.fullPrice = integer(object, "full_price");
    item.createdAt = text(object, "created_at");
    item.updatedAt = text(object, "updated_at");
    return item;
}

json GetCartModel::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    if (course)
        object["course"] = course->toJson();
    object["is_deleted"] = value(isDeleted);
    object["student_id"] = value(studentId);
    object["course_id"] = value(courseId);
    object["area_mocks"] = value(areaMocks);
    object["sectional_mocks"] = value(sectionalMocks);
    object["mini_mocks"] = value(miniMocks);
    object["full_mocks"] = value(fullMocks);
    object["lectures"] = value(lectures);
    object["area_price"] = value(areaPrice);
    object["sectional_price"] = value(sectionalPrice);
    object["minimock_price"] = value(minimockPrice);
    object["fullmock_price"] = value(fullmockPrice);
    object["lectures_price"] = value(lecturesPrice);
    object["full_price"] = value(fullPrice);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    return object;
}

} // namespace GetCartModel
