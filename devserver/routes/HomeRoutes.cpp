// Home data, notifications, start-up checks, activity log, today's reading
// sheet and the profile operations, for the demo student (id 101).
#include "Routes.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "PdfFixture.h"
#include "RouteChecks.h"
#include "Service.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Must hold digits and dots only. olderThanLatest() parses it with the same strict rules as the
// client's version, and text it can't parse becomes an empty list, which no version is less than,
// so the update would never be offered.
const char* const kLatestVersion = "2.0.8";

// The student of a request's "student_id", or null.
Json* studentOf(const Request& request, State& state)
{
    const auto id = request.field("student_id");
    // The test for "students" comes before the loop because operator[] on a non-const JSON object
    // adds a missing key, so a mere lookup would otherwise write a null "students" into the state.
    if (!id || !state.data.contains("students"))
        return nullptr;
    // The pointer returned leads into the state itself, so what a caller writes through it is
    // kept. Don't hold it across adding a key to state.data or a student to the list: either may
    // move the records.
    for (Json& student : state.data["students"]) {
        // The stored id is a number and the request's is text, so they are compared as text: 101
        // matches "101" but not "0101". A deleted record is passed over rather than ending the
        // search, so a later record with the same id can still be found.
        if (std::to_string(student.value("id", 0)) == *id && !student.value("deleted", false))
            return &student;
    }
    return nullptr;
}

// Only a client that names an older version is offered the update.
bool olderThanLatest(const std::string& version)
{
    // Turns "2.0.8" into {2, 0, 8}. One bad piece discards the whole version, so an empty list
    // means that the text was not a plain dotted number.
    const auto parts = [](const std::string& text) {
        std::vector<int> numbers;
        size_t start = 0;
        // The bound is <= so that an empty text, or one ending in a dot, still gets a pass. "2.0."
        // reaches start 4, equal to its size, finds an empty piece there and is rejected instead
        // of passing as {2, 0}.
        while (start <= text.size()) {
            const size_t dot = text.find('.', start);
            const std::string piece =
                text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            // Checked before std::stoi, which throws on text without a number and would silently
            // read "8-beta" as 8.
            if (piece.empty() || piece.find_first_not_of("0123456789") != std::string::npos)
                return std::vector<int>();
            numbers.push_back(std::stoi(piece));
            if (dot == std::string::npos)
                break;
            start = dot + 1;
        }
        return numbers;
    };
    const std::vector<int> have = parts(version);
    // Vectors compare number by number from the left: {2, 0, 7} is older than {2, 0, 8}, while {2,
    // 0, 10} is not, although "10" sorts before "8" as text. A shorter version with equal numbers,
    // such as {2, 0}, counts as older. An empty list would be less than the latest too, so it is
    // ruled out first.
    return !have.empty() && have < parts(kLatestVersion);
}

// Shared by the handlers that change a student's record. The failure is told by "success" in the
// body; no status is passed, unlike the 401 of "/check-aadhar".
Response unknownStudent()
{
    return Response::json({{"success", false}, {"message", "Student not found"}});
}

// Builds a new object at each call and reads nothing from the state, so a caller may change its
// copy, as "/index-new" does with the purchases. The dates are fixed: "today" equals the lecture's
// "lacture_date", and the two have to be changed together for the lecture to stay on the current
// day.
Json homeData()
{
    return Json{
        {"testimonials", Json::array({{{"id", 1},
                                       {"is_deleted", false},
                                       {"name", "Rohan Mehta"},
                                       {"course", "CAT Full Course"},
                                       {"image", "images/testimonial1.png"},
                                       {"review", "The mocks felt exactly like the real exam."},
                                       {"status", "active"},
                                       {"created_at", "2026-01-10 09:00:00"},
                                       {"updated_at", "2026-01-10 09:00:00"}}})},
        {"today", "2026-12-14"},
        {"success", true},
        {"access", 1},
        {"banners", Json::array({{{"id", 1},
                                  {"is_deleted", false},
                                  {"banner_image", "images/banner1.png"},
                                  {"position", "top"},
                                  {"status", "active"},
                                  {"redirect_url", nullptr},
                                  {"created_at", "2026-01-01 00:00:00"},
                                  {"updated_at", "2026-01-01 00:00:00"}}})},
        {"lectures",
         Json::array(
             {{{"id", 31},
               {"topic", {{"id", 4}, {"topic_name", "Percentages"}}},
               {"faculty", {{"id", 2}, {"faculty_name", "Neha Kapoor"}, {"email", "neha@vantrel.example"}}},
               {"is_deleted", false},
               {"title", "Percentages in one hour"},
               {"url", nullptr},
               {"lecture_type", "live"},
               {"subject", "Quant"},
               {"videos", nullptr},
               {"lacture_date", "2026-12-14"},
               {"start_time", "16:30:00"},
               {"end_time", "17:30:00"},
               {"thumbnail", nullptr},
               {"video_description", nullptr},
               {"created_at", "2026-12-01 10:00:00"},
               {"updated_at", "2026-12-01 10:00:00"}}})},
        {"blogs", Json::array({{{"id", 5},
                                {"category", nullptr},
                                {"is_deleted", false},
                                {"blog_title", "How to pace a full mock"},
                                {"blog_image", "images/blog5.png"},
                                {"blog_discription", "<p>Three rounds per section.</p>"},
                                {"blog_status", "published"},
                                {"meta_title", "Pacing"},
                                {"meta_discription", "Pacing a mock"},
                                {"slug", "pace-a-mock"},
                                {"status", "active"},
                                {"created_at", "2026-11-01 08:00:00"},
                                {"updated_at", "2026-11-01 08:00:00"}}})},
        {"practice_test_1", Json::array()},
        {"practice_test_2", Json::array()},
        {"courses", Json::array({{{"id", 1},
                                  {"is_deleted", false},
                                  {"course_name", "CAT Complete"},
                                  {"subtitle", "Mocks, lectures and drills"},
                                  {"features", "<ul><li>40 mocks</li></ul>"},
                                  {"image", "images/course1.png"},
                                  {"exam_category_id", 1},
                                  {"exam_master_id", 1},
                                  {"duration", 12},
                                  {"description", "Everything for CAT"},
                                  {"area_price", "999"},
                                  {"sectional_price", "1499"},
                                  {"minimock_price", "1999"},
                                  {"fullmock_price", "2999"},
                                  {"lectures_price", "4999"},
                                  {"full_price", "9999"},
                                  {"status", "active"},
                                  {"created_at", "2026-01-01 00:00:00"},
                                  {"updated_at", "2026-01-01 00:00:00"}}})},
        {"purchase", Json::array({{{"id", 7}}})},
        {"notifications", Json::array({{{"id", 3},
                                        {"is_deleted", false},
                                        {"message", "Full mock 12 is live"},
                                        {"redirect_url", nullptr},
                                        {"created_at", "2026-12-13 18:00:00"},
                                        {"updated_at", "2026-12-13 18:00:00"}}})},
    };
}

Json notificationList()
{
    Json list = Json::array();
    // Each row is a text and its time, used for both "created_at" and "updated_at". Ids follow the
    // place in this table, not the time, so a row put in the middle renumbers those after it. The
    // rows are not sorted by date: the newest stands second. The 4:30 PM lecture is the one
    // homeData() lists at 16:30:00.
    const char* messages[][2] = {
        {"Full mock 12 is live. Take it before Sunday.", "2026-12-13 18:00:00"},
        {"Live lecture on Percentages today at 4:30 PM.", "2026-12-14 09:00:00"},
        {"Your speed maths streak: 5 days!", "2026-12-12 20:15:00"},
    };
    int id = 1;
    for (const auto& message : messages) {
        list.push_back({{"id", id++},
                        {"is_deleted", false},
                        {"message", message[0]},
                        {"redirect_url", nullptr},
                        {"created_at", message[1]},
                        {"updated_at", message[1]}});
    }
    return list;
}

// Ids run from 1 in the order of the names, and citiesOf() derives its city ids from them, so
// reordering or inserting a name changes the ids of both.
Json states()
{
    Json data = Json::array();
    const char* names[] = {"Delhi", "Karnataka", "Maharashtra", "Tamil Nadu", "West Bengal"};
    int id = 1;
    for (const char* name : names)
        data.push_back({{"id", id++}, {"country_id", 101}, {"name", name}});
    return data;
}

Json citiesOf(const std::string& state)
{
    // The keys must be spelled exactly as the names in states(). A state found here but not there
    // would keep stateId 0, and its cities would be numbered from 1.
    static const std::map<std::string, std::vector<const char*>> cities{
        {"Delhi", {"New Delhi", "Dwarka"}},
        {"Karnataka", {"Bengaluru", "Mysuru", "Mangaluru"}},
        {"Maharashtra", {"Mumbai", "Pune", "Nagpur"}},
        {"Tamil Nadu", {"Chennai", "Coimbatore"}},
        {"West Bengal", {"Kolkata", "Siliguri"}},
    };
    Json data = Json::array();
    const auto found = cities.find(state);
    // An unknown or empty state name gives an empty list, which "/get-cities" still sends with
    // "success" true.
    if (found == cities.end())
        return data;
    const Json all = states();
    int stateId = 0;
    for (const Json& s : all) {
        if (s["name"] == state)
            stateId = s["id"].get<int>();
    }
    // Each state has its own block of a hundred city ids, and the increment comes before use:
    // Karnataka is state 2, so Bengaluru, Mysuru and Mangaluru get 201, 202 and 203. More than 100
    // cities in one state would run into the next state's ids.
    int id = stateId * 100;
    for (const char* city : found->second)
        data.push_back({{"id", ++id}, {"city", city}, {"state_id", stateId}});
    return data;
}

// Keeps what a profile save sent under the student's record.
Response saveFields(const Request& request, State& state, const char* part, const char* message)
{
    Json* student = studentOf(request, state);
    if (!student)
        return unknownStudent();
    // Starts from an empty object, so a save replaces the whole part: a field sent last time and
    // left out now is gone. With no fields besides the id, the part is stored as {} rather than
    // null.
    Json saved = Json::object();
    for (const auto& [name, value] : request.fields) {
        // The id only selects the record, so it is not stored again among the saved values.
        if (name != "student_id")
            saved[name] = value;
    }
    (*student)["profile"][part] = saved;
    return Response::json({{"success", true}, {"message", message}});
}

} // namespace

// The media file is stored once, at registration, while the handlers run later, once per request.
// They share data only through the State they are given, so a profile save or a deletion shows in
// the next request that looks up the student.
void registerHomeRoutes(Service& service)
{
    // Today's passage over two pages, with its questions, so the sheet can be
    // read and searched.
    service.setMediaFile(
        "rc/daily-rc-2026-12-14.pdf",
        textPdf("Daily RC: The economics of attention",
                {{"Attention is the scarce resource of an age of plenty.",
                  "Every feed, alert and headline competes for the same few hours,",
                  "and the price of a free service is often paid in attention.",
                  "Economists call this the attention economy: what is abundant",
                  "(information) makes scarce what it consumes (attention).",
                  "Readers who plan their reading spend attention; the others", "merely have it spent for them."},
                 {"Questions", "1. What, according to the passage, makes attention scarce?",
                  "2. Why does the author call some services only apparently free?",
                  "3. Which sentence best states the main idea of the passage?",
                  "4. What does the author advise readers to do with attention?"}}),
        "application/pdf");

    service.route("/index-new", [](const Request& request, State& state) {
        // An unknown, missing or deleted student gets "access" 0 here, not the message of
        // unknownStudent().
        if (!studentOf(request, state))
            return Response::json({{"success", false}, {"access", 0}});
        Json home = homeData();
        // The purchases are the demo's; a new student has none.
        if (!hasDemoHistory(request, state))
            home["purchase"] = Json::array();
        return Response::json(home);
    });
    service.route("/notifications", [](const Request&, State&) { return Response::json(notificationList()); });

    // A student marked "blocked" gets the empty reply that means no access.
    service.route("/block-student", [](const Request& request, State& state) {
        const Json* student = studentOf(request, state);
        // Only a known student with the flag set is refused. An id that matches no record falls
        // through to "active", with the id sent back as it came, or as empty text if there was
        // none.
        if (student && student->value("blocked", false))
            return Response::json(Json::object());
        return Response::json({{"status", "active"}, {"student_id", request.field("student_id").value_or("")}});
    });
    service.route("/check-aadhar", [](const Request& request, State& state) {
        const Json* student = studentOf(request, state);
        // An unknown student and a wrong token share one answer, so the reply doesn't tell which
        // of the two failed. The null test has to stand first, since the token is read through the
        // pointer.
        if (!student || request.field("api_token").value_or("") != student->value("api_token", ""))
            return Response::json({{"status", "error"}, {"message", "Invalid token"}}, 401);
        // A record without the flag counts as verified. The flag is cleared by markVerified() in
        // the identity routes, after which this branch is no longer taken.
        if (student->value("identity_pending", false))
            return Response::json({{"status", "failed"}, {"message", "Identity not verified"}});
        return Response::json({{"status", "success"}, {"message", "Identity verified"}});
    });
    // The service is captured by reference, for the site's address in the reply, so it must
    // outlive this handler.
    service.route("/app-update", [&service](const Request& request, State&) {
        // A missing version becomes empty text, which olderThanLatest() doesn't count as old, so
        // such a client is told it is up to date. The offer itself travels under "status" "error",
        // with its details in "update".
        if (!olderThanLatest(request.field("version").value_or("")))
            return Response::json({{"status", "success"}, {"message", "You are on the latest version"}});
        return Response::json(
            {{"status", "error"},
             {"update", Json::array({{{"text_msg", "A new version of Vantrel Student is available. "
                                                   "Update now for the latest mocks and fixes."},
                                      {"priority", "Normal"},
                                      {"app_url", service.siteUrl() + "/download"}}})}});
    });

    service.route("/record-activity", [](const Request& request, State& state) {
        // The first record creates the list: operator[] adds "activity" as null, and push_back
        // turns null into an array. Missing fields are kept as empty text, and the student isn't
        // looked up, so an entry may name an id that no record has.
        state.data["activity"].push_back({{"type", request.field("type").value_or("")},
                                          {"resource_id", request.field("resource_id").value_or("")},
                                          {"student_id", request.field("student_id").value_or("")}});
        return Response::json({{"success", true}, {"message", "Activity recorded"}});
    });
    // "resources" must stay the same path that setMediaFile() was given above, or the sheet it
    // names would not be the one stored. The reply is a bare array, without a "success" wrapper.
    service.route("/todays_rc", [](const Request&, State&) {
        return Response::json(Json::array({{{"id", 12},
                                            {"title", "Daily RC: The economics of attention"},
                                            {"resources", "rc/daily-rc-2026-12-14.pdf"}}}));
    });

    service.route("/get-states", [](const Request&, State&) {
        return Response::json({{"success", true}, {"data", states()}});
    });
    service.route("/get-cities", [](const Request& request, State&) {
        return Response::json({{"success", true}, {"data", citiesOf(request.field("state").value_or(""))}});
    });
    service.route("/save-details", [](const Request& request, State& state) {
        Json* student = studentOf(request, state);
        if (!student)
            return unknownStudent();
        // All five keys are written at each save, so one the client leaves out is overwritten with
        // empty text. They go at the top level of the record, not under "profile" where
        // saveFields() writes, and the fixed list keeps other request fields out of the record.
        for (const char* key : {"first_name", "last_name", "email", "mobile", "whatsapp"})
            (*student)[key] = request.field(key).value_or("");
        return Response::json({{"success", true}, {"message", "Profile updated successfully"}});
    });
    // This route and the next two differ only in the part they name. Each part has its own key
    // under "profile", so saving the address leaves the education and the goals as they were.
    service.route("/update-student-address/", [](const Request& request, State& state) {
        return saveFields(request, state, "address", "Address saved successfully");
    });
    service.route("/update-educational-background/", [](const Request& request, State& state) {
        return saveFields(request, state, "education", "Educational background saved successfully");
    });
    service.route("/save-exam-goals/", [](const Request& request, State& state) {
        return saveFields(request, state, "goals", "Exam goals saved successfully");
    });
    // The record stays in the list and is only marked. studentOf() skips marked records, so later
    // requests treat the id as unknown, and a second deletion answers "Student not found".
    service.route("/delete-account", [](const Request& request, State& state) {
        Json* student = studentOf(request, state);
        if (!student)
            return unknownStudent();
        (*student)["deleted"] = true;
        return Response::json({{"success", true}, {"message", "Your account has been deleted"}});
    });
}

} // namespace devserver
