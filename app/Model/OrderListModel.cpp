#include "OrderListModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace OrderListModel {

namespace {

constexpr auto kCourseFields = std::tuple{
    field("id", &Course::id),
    field("is_deleted", &Course::isDeleted),
    field("course_name", &Course::courseName),
    field("subtitle", &Course::subtitle),
    field("features", &Course::features),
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

constexpr auto kMyOrdersCoursesModelFields = std::tuple{
    field("id", &MyOrdersCoursesModel::id),
    field("course", &MyOrdersCoursesModel::course),
    field("is_deleted", &MyOrdersCoursesModel::isDeleted),
    field("subtotal", &MyOrdersCoursesModel::subtotal),
    field("total_price", &MyOrdersCoursesModel::totalPrice),
    field("tax_price", &MyOrdersCoursesModel::taxPrice),
    field("order_price", &MyOrdersCoursesModel::orderPrice),
    field("coupon_code", &MyOrdersCoursesModel::couponCode),
    field("coupon_discount", &MyOrdersCoursesModel::couponDiscount),
    field("area_price", &MyOrdersCoursesModel::areaPrice),
    field("sectional_price", &MyOrdersCoursesModel::sectionalPrice),
    field("minimock_price", &MyOrdersCoursesModel::minimockPrice),
    field("fullmock_price", &MyOrdersCoursesModel::fullmockPrice),
    field("lectures_price", &MyOrdersCoursesModel::lecturesPrice),
    field("full_price", &MyOrdersCoursesModel::fullPrice),
    field("area_mocks", &MyOrdersCoursesModel::areaMocks),
    field("sectional_mocks", &MyOrdersCoursesModel::sectionalMocks),
    field("mini_mocks", &MyOrdersCoursesModel::miniMocks),
    field("full_mocks", &MyOrdersCoursesModel::fullMocks),
    field("lectures", &MyOrdersCoursesModel::lectures),
    field("address", &MyOrdersCoursesModel::address),
    field("landmark", &MyOrdersCoursesModel::landmark),
    field("city", &MyOrdersCoursesModel::city),
    field("state", &MyOrdersCoursesModel::state),
    field("pincode", &MyOrdersCoursesModel::pincode),
    field("transaction_id", &MyOrdersCoursesModel::transactionId),
    field("payment_method", &MyOrdersCoursesModel::paymentMethod),
    field("payment_status", &MyOrdersCoursesModel::paymentStatus),
    field("is_order", &MyOrdersCoursesModel::isOrder),
    field("created_at", &MyOrdersCoursesModel::createdAt),
    field("updated_at", &MyOrdersCoursesModel::updatedAt),
    field("student", &MyOrdersCoursesModel::student),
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

MyOrdersCoursesModel MyOrdersCoursesModel::fromJson(const Api::JsonView& object)
{
    return readFields<MyOrdersCoursesModel>(object, "MyOrdersCoursesModel", kMyOrdersCoursesModelFields);
}

json MyOrdersCoursesModel::toJson() const
{
    return writeFields(*this, kMyOrdersCoursesModelFields);
}

} // namespace OrderListModel
