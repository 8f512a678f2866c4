#include "Routes.h"

#include "Service.h"

namespace devserver {

// The demo student, known to every route family.
void registerAccountRoutes(Service& service)
{
    service.withState([](State& state) {
        state.data["students"] = nlohmann::ordered_json::array({{
            {"id", 101},
            {"first_name", "Asha"},
            {"last_name", "Verma"},
            {"email", "asha@vantrel.example"},
            {"password", "demo1234"},
            {"mobile", "9876543210"},
            {"whatsapp", "9876543210"},
            {"api_token", "demo-token-101"},
        }});
    });
}

} // namespace devserver
