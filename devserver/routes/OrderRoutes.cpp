#include "Routes.h"

#include <optional>

#include "PngFixture.h"
#include "RouteChecks.h"
#include "Service.h"

// The student's orders and cart.
namespace devserver {

namespace {

using json = nlohmann::ordered_json;

json course(int id, const std::string& name, const std::string& fullPrice, bool forOrder)
{
    json record = {
        {"id", id},
        {"is_deleted", false},
        {"course_name", name},
    };
    if (forOrder) {
        record["subtitle"] = "<p>Full mocks, sectionals and <b>live lectures</b></p>";
        record["features"] = "Full mocks, Sectional tests, Live lectures";
    }
    record.update(json{
        {"image", "courses/course-" + std::to_string(id) + ".png"},
        {"duration", 12},
        {"description", "Everything for the " + name + " season."},
        {"area_price", "999"},
        {"sectional_price", "1499"},
        {"minimock_price", "799"},
        {"fullmock_price", "2499"},
        {"lectures_price", "4999"},
        {"full_price", fullPrice},
        {"status", "active"},
        {"created_at", "2026-06-01T09:00:00Z"},
        {"updated_at", "2026-06-01T09:00:00Z"},
        {"exam_category", 1},
        {"exam_master", 1},
    });
    return record;
}

// A full order record; the optional parts vary between the fixture orders.
json order(int id, std::optional<json> course, int subtotal, std::optional<int> discount,
           const std::string& method, const std::string& createdAt)
{
    const int afterDiscount = subtotal - discount.value_or(0);
    const int tax = afterDiscount * 18 / 100;
    json record = {{"id", id}};
    if (course)
        record["course"] = *course;
    record.update(json{
        {"is_deleted", false},
        {"subtotal", subtotal},
        {"total_price", afterDiscount + tax},
        {"tax_price", tax},
        {"order_price", afterDiscount},
        {"coupon_code", discount && *discount > 0 ? json("EARLY500") : json(nullptr)},
        {"coupon_discount", discount ? json(*discount) : json(nullptr)},
        {"area_price", 999},
        {"sectional_price", 1499},
        {"minimock_price", 799},
        {"fullmock_price", 2499},
        {"lectures_price", 4999},
        {"full_price", subtotal},
        {"area_mocks", 36},
        {"sectional_mocks", 24},
        {"mini_mocks", 10},
        {"full_mocks", 20},
        {"lectures", 120},
        {"address", "14 Lake View Road"},
        {"landmark", "Near City Library"},
        {"city", "Pune"},
        {"state", "Maharashtra"},
        {"pincode", "411001"},
        {"transaction_id", "TXN88" + std::to_string(id)},
        {"payment_method", method},
        {"payment_status", "paid"},
        {"is_order", 1},
        {"created_at", createdAt},
        {"updated_at", createdAt},
        {"student", 101},
    });
    return record;
}

// Orders in the order the service lists them: one with a discount (a UTC
// time), one without (an offset), one whose course was removed (a null
// discount, a time without a zone), and one with a long subtitle.
json orders()
{
    json longSubtitle =
        course(44, "SNAP and NMAT Combo with Live Doubt Sessions and Weekly Strategy Calls", "6999", true);
    longSubtitle["subtitle"] =
        "<p>Two exams in one plan: 40 full mocks, 120 sectional tests, live doubt sessions every evening, weekly "
        "strategy calls with mentors, a <b>personal study plan</b> that adapts to your scores, printed formula "
        "books delivered to your door, recorded lectures for every topic of both syllabi, and a mentor who "
        "reviews each full mock with you so that nothing you got wrong stays wrong on the day of the exam.</p>";
    return json::array({
        order(7001, course(41, "CAT Complete 2026", "8999", true), 8999, 500, "UPI", "2026-07-14T10:20:30Z"),
        order(7002, course(43, "XAT Crash Course", "3999", true), 3999, 0, "Card", "2026-09-02T18:45:00+05:30"),
        order(7003, std::nullopt, 2499, std::nullopt, "Net Banking", "2026-10-11T09:05:00"),
        order(7004, longSubtitle, 6999, 700, "UPI", "2026-11-20T04:30:00.123456Z"),
    });
}

// The courses of an exam category ("/get-courses").
json courses(int category)
{
    static const char* const names[] = {"CAT", "XAT", "SNAP", "NMAT", "CMAT"};
    if (category < 1 || category > 5)
        return json::array();
    const std::string exam = names[category - 1];
    json list = json::array();
    const std::pair<const char*, const char*> plans[] = {{" Complete 2026", "8999"},
                                                         {" Test Series 2026", "5499"}};
    int n = 0;
    for (const auto& [plan, price] : plans) {
        const int id = 100 + category * 10 + n++;
        list.push_back({
            {"id", id},
            {"is_deleted", false},
            {"course_name", exam + plan},
            {"image", "courses/course-41.png"},
            {"subtitle", "<p>Mocks, sectionals and <b>live lectures</b> for " + exam + "</p>"},
            {"features", "Full mocks, Sectional tests, Live lectures"},
            {"exam_category_id", category},
            {"exam_master_id", 1},
            {"duration", 12},
            {"description", "Everything for the " + exam + " season."},
            {"area_price", "999"},
            {"sectional_price", "1499"},
            {"minimock_price", "799"},
            {"fullmock_price", "2499"},
            {"lectures_price", "4999"},
            {"full_price", price},
            {"status", "active"},
            {"created_at", "2026-06-01T09:00:00Z"},
            {"updated_at", "2026-06-01T09:00:00Z"},
        });
    }
    return list;
}

json cart()
{
    json item = {
        {"id", 9101},
        {"is_deleted", false},
        {"student_id", 101},
        {"course_id", 42},
        {"area_mocks", 36},
        {"sectional_mocks", 24},
        {"mini_mocks", 10},
        {"full_mocks", 20},
        {"lectures", 0},
        {"area_price", 999},
        {"sectional_price", 1499},
        {"minimock_price", 799},
        {"fullmock_price", 2499},
        {"lectures_price", 0},
        {"full_price", 5499},
        {"created_at", "2026-11-30T08:00:00Z"},
        {"updated_at", "2026-11-30T08:00:00Z"},
        {"course", course(42, "XAT Test Series 2026", "5499", false)},
    };
    return json::array({item});
}

} // namespace

void registerOrderRoutes(Service& service)
{
    // The course pictures the order pages show.
    service.setMediaFile("courses/course-41.png", coursePng(240, 160, 0x5340B0, 0x1EB3BF), "image/png");
    service.setMediaFile("courses/course-42.png", coursePng(240, 160, 0xF28C28, 0xE94F64), "image/png");
    service.setMediaFile("courses/course-43.png", coursePng(240, 160, 0x233668, 0x5B8DEF), "image/png");
    service.setMediaFile("courses/course-44.png", coursePng(240, 160, 0x1E9E6A, 0xB4D96B), "image/png");
    // Only the category: the course list is the same for every student.
    service.route("/get-courses", [](const Request& request, State&) {
        return Response::json(courses(numberField(request, "category_id", 0)));
    });
    // This path knows the student by "id". The orders and the cart are the
    // demo's; a new student has bought nothing and has an empty cart.
    service.route("/my-orders", [](const Request& request, State& state) {
        return Response::json(hasDemoHistory(request, state, "id") ? orders() : json::array());
    });
    service.route("/get-cart", [](const Request& request, State& state) {
        return Response::json(hasDemoHistory(request, state) ? cart() : json::array());
    });
}

} // namespace devserver
