#include "OrderListModel.h"

#include "RecordJson.h"

using namespace RecordJson;

namespace OrderListModel {

Course Course::fromJson(const json& object)
{
    requireObject(object, "Course");
    Course course;
    course.id = integer(object, "id");
    course.isDeleted = boolean(object, "is_deleted");
    course.courseName = text(object, "course_name");
    course.subtitle = text(object, "subtitle");
    course.features = text(object, "features");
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
    object["subtitle"] = value(subtitle);
    object["features"] = value(features);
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

MyOrdersCoursesModel MyOrdersCoursesModel::fromJson(const json& object)
{
    requireObject(object, "MyOrdersCoursesModel");
    MyOrdersCoursesModel order;
    order.id = integer(object, "id");
    order.course = record<Course>(object, "course");
    order.isDeleted = boolean(object, "is_deleted");
    order.subtotal = integer(object, "subtotal");
    order.totalPrice = integer(object, "total_price");
    order.taxPrice = integer(object, "tax_price");
    order.orderPrice = integer(object, "order_price");
    order.couponCode = text(object, "coupon_code");
    order.couponDiscount = integer(object, "coupon_discount");
    order.areaPrice = integer(object, "area_price");
    order.sectionalPrice = integer(object, "sectional_price");
    order.minimockPrice = integer(object, "minimock_price");
    order.fullmockPrice = integer(object, "fullmock_price");
    order.lecturesPrice = integer(object, "lectures_price");
    order.fullPrice = integer(object, "full_price");
    order.areaMocks = integer(object, "area_mocks");
    order.sectionalMocks = integer(object, "sectional_mocks");
    order.miniMocks = integer(object, "mini_mocks");
    order.fullMocks = integer(object, "full_mocks");
    order.lectures = integer(object, "lectures");
    order.address = text(object, "address");
    order.landmark = text(object, "landmark");
    order.city = text(object, "city");
    order.state = text(object, "state");
    order.pincode = text(object, "pincode");
    order.transactionId = text(object, "transaction_id");
    order.paymentMethod = text(object, "payment_method");
    order.paymentStatus = text(object, "payment_status");
    order.isOrder = integer(object, "is_order");
    order.createdAt = text(object, "created_at");
    order.updatedAt = text(object, "updated_at");
    order.student = integer(object, "student");
    return order;
}

json MyOrdersCoursesModel::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    if (course)
        object["course"] = course->toJson();
    object["is_deleted"] = value(isDeleted);
    object["subtotal"] = value(subtotal);
    object["total_price"] = value(totalPrice);
    object["tax_price"] = value(taxPrice);
    object["order_price"] = value(orderPrice);
    object["coupon_code"] = value(couponCode);
    object["coupon_discount"] = value(couponDiscount);
    object["area_price"] = value(areaPrice);
    object["sectional_price"] = value(sectionalPrice);
    object["minimock_price"] = value(minimockPrice);
    object["fullmock_price"] = value(fullmockPrice);
    object["lectures_price"] = value(lecturesPrice);
    object["full_price"] = value(fullPrice);
    object["area_mocks"] = value(areaMocks);
    object["sectional_mocks"] = value(sectionalMocks);
    object["mini_mocks"] = value(miniMocks);
    object["full_mocks"] = value(fullMocks);
    object["lectures"] = value(lectures);
    object["address"] = value(address);
    object["landmark"] = value(landmark);
    object["city"] = value(city);
    object["state"] = value(state);
    object["pincode"] = value(pincode);
    object["transaction_id"] = value(transactionId);
    object["payment_method"] = value(paymentMethod);
    object["payment_status"] = value(paymentStatus);
    object["is_order"] = value(isOrder);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    object["student"] = value(student);
    return object;
}

} // namespace OrderListModel
