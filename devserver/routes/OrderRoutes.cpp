#include "Routes.h"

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

json orders()
{
    return json::array({{
        {"id", 7001},
        {"course", course(41, "CAT Complete 2026", "8999", true)},
        {"is_deleted", false},
        {"subtotal", 8999},
        {"total_price", 10028},
        {"tax_price", 1529},
        {"order_price", 8499},
        {"coupon_code", "EARLY500"},
        {"coupon_discount", 500},
        {"area_price", 999},
        {"sectional_price", 1499},
        {"minimock_price", 799},
        {"fullmock_price", 2499},
        {"lectures_price", 4999},
        {"full_price", 8999},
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
        {"transaction_id", "TXN88210045"},
        {"payment_method", "UPI"},
        {"payment_status", "paid"},
        {"is_order", 1},
        {"created_at", "2026-07-14T10:20:30Z"},
        {"updated_at", "2026-07-14T10:20:30Z"},
        {"student", 101},
    }});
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
    // This path knows the student by "id".
    service.route("/my-orders", [](const Request& request, State& state) {
        return Response::json(isKnownStudent(request, state, "id") ? orders() : json::array());
    });
    service.route("/get-cart", [](const Request& request, State& state) {
        return Response::json(isKnownStudent(request, state) ? cart() : json::array());
    });
}

} // namespace devserver
