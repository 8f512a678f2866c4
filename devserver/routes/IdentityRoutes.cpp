// Identity verification for the demo: an Aadhaar number of 12 digits gets a
// reference whose one-time code is always "123456"; a voter card or a driving
// licence of plausible form is accepted at once. A verified student is no
// longer "identity_pending", so "/check-aadhar" stops answering "failed".
#include "Routes.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Service.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

const char* const kDemoCode = "123456";

std::string fieldText(const Request& request, const std::string& name)
{
    return request.field(name).value_or(std::string());
}

// The signed-in student the request names, with a matching token; or null.
Json* studentOf(const Request& request, State& state)
{
    const auto id = request.field("student_id");
    const auto token = request.field("api_token");
    if (!id || !token || !state.data.contains("students"))
        return nullptr;
    for (Json& student : state.data["students"]) {
        if (std::to_string(student.value("id", 0)) == *id && !student.value("deleted", false))
            return student.value("api_token", std::string()) == *token ? &student : nullptr;
    }
    return nullptr;
}

bool allOf(const std::string& text, int (*test)(int))
{
    return std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

bool isDigits(const std::string& text, std::size_t length)
{
    return text.size() == length && allOf(text, isdigit);
}

// "ABC1234567": three letters and seven digits.
bool isEpicNumber(const std::string& text)
{
    return text.size() == 10 && allOf(text.substr(0, 3), isalpha) && allOf(text.substr(3), isdigit);
}

// Letters and digits, with spaces or hyphens between groups: 10 to 20 signs.
bool isLicenceNumber(const std::string& text)
{
    if (text.size() < 10 || text.size() > 20 || !isalnum(static_cast<unsigned char>(text.front())))
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return isalnum(c) || c == ' ' || c == '-'; });
}

// "yyyy-MM-dd" with a month and a day in range.
bool isDate(const std::string& text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    const std::string year = text.substr(0, 4), month = text.substr(5, 2), day = text.substr(8, 2);
    if (!isDigits(year, 4) || !isDigits(month, 2) || !isDigits(day, 2))
        return false;
    const int m = std::stoi(month), d = std::stoi(day);
    return std::stoi(year) >= 1900 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

Response failed(const std::string& message)
{
    return Response::json({{"status", "failed"}, {"message", message}});
}

Response invalidToken()
{
    return Response::json({{"status", "error"}, {"message", "Invalid token"}}, 401);
}

void markVerified(Json& student, const std::string& kind)
{
    student["identity_pending"] = false;
    student["identity_document"] = kind;
}

Response verifyIdentity(const Request& request, State& state)
{
    Json* student = studentOf(request, state);
    if (!student)
        return invalidToken();
    const std::string type = fieldText(request, "type");
    if (type == "aadhar") {
        if (!isDigits(fieldText(request, "aadhar_number"), 12))
            return failed("Please enter a valid 12-digit Aadhaar Number");
        // Read before any key is added to the state: adding one may move the
        // record the pointer points at.
        const int studentId = student->value("id", 0);
        const int refId = state.data.value("next_aadhaar_ref", 48210001);
        state.data["next_aadhaar_ref"] = refId + 1;
        state.data["aadhaar_refs"][std::to_string(refId)] = studentId;
        return Response::json(
            {{"status", "success"}, {"message", "OTP sent to your registered mobile number"}, {"ref_id", refId}});
    }
    if (type == "voter_card") {
        if (fieldText(request, "verification_id").empty())
            return failed("Verification id missing");
        if (!isEpicNumber(fieldText(request, "epic_number")))
            return failed("Please enter a valid EPIC Number");
        if (fieldText(request, "holder_name").empty())
            return failed("Please enter the card holder's name");
        markVerified(*student, "voter_card");
        return Response::json({{"status", "success"}, {"message", "Voter ID verified successfully"}});
    }
    if (type == "dl") {
        if (fieldText(request, "verification_id").empty())
            return failed("Verification id missing");
        if (!isLicenceNumber(fieldText(request, "dl_number")))
            return failed("Please enter a valid Driving License Number");
        if (!isDate(fieldText(request, "dob")))
            return failed("Please enter your date of birth");
        markVerified(*student, "dl");
        return Response::json({{"status", "success"}, {"message", "Driving License verified successfully"}});
    }
    return failed("Please choose a document to verify");
}

Response verifyAadhaarCode(const Request& request, State& state)
{
    Json* student = studentOf(request, state);
    if (!student)
        return invalidToken();
    const std::string refId = fieldText(request, "ref_id");
    if (!state.data.contains("aadhaar_refs"))
        state.data["aadhaar_refs"] = Json::object();
    // Found again after the key above may have been added.
    student = studentOf(request, state);
    Json& refs = state.data["aadhaar_refs"];
    if (!student || !refs.is_object() || !refs.contains(refId) || refs[refId] != student->value("id", 0))
        return Response::json({{"status", "failed"}, {"message", "Invalid reference. Please request a new OTP"}},
                              400);
    if (fieldText(request, "otp") != kDemoCode)
        return Response::json({{"status", "failed"}, {"message", "Invalid OTP. Please try again"}}, 400);
    refs.erase(refId);
    markVerified(*student, "aadhar");
    return Response::json({{"status", "success"}, {"message", "Aadhaar verified successfully"}});
}

} // namespace

void registerIdentityRoutes(Service& service)
{
    service.withState([](State& state) { state.data["aadhaar_refs"] = Json::object(); });
    service.route("/verify-identity", verifyIdentity);
    service.route("/verify-aadhar-otp", verifyAadhaarCode);
}

} // namespace devserver
