// Sign-in, sign-up and password recovery against the students kept in memory.
// The demo student (id 101) is there from the start; new students join by
// "/register".
#include "Routes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <string>

#include "RouteChecks.h"
#include "Service.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string fieldText(const Request& request, const std::string& name)
{
    return request.field(name).value_or(std::string());
}

Json* studentByEmail(State& state, const std::string& email)
{
    if (!state.data.contains("students"))
        return nullptr;
    for (Json& student : state.data["students"]) {
        if (lower(student.value("email", std::string())) == lower(email) && !student.value("deleted", false))
            return &student;
    }
    return nullptr;
}

// A random alphanumeric text: tokens and codes must not be guessable from ids.
std::string randomText(std::size_t length, const std::string& alphabet)
{
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += alphabet[pick(generator)];
    return text;
}

// The user record as the app receives it: no password, the token beside it.
Json userRecord(const Json& student)
{
    const std::string whatsapp = student.value("whatsapp", std::string());
    return Json{
        {"id", student.value("id", 0)},
        {"first_name", student.value("first_name", std::string())},
        {"last_name", student.value("last_name", std::string())},
        {"email", student.value("email", std::string())},
        {"mobile", student.value("mobile", std::string())},
        {"whatsapp_number", whatsapp.empty() ? Json(nullptr) : Json(whatsapp)},
        {"status", "active"},
        {"created_at", student.value("created_at", std::string("2026-01-05 10:00:00"))},
    };
}

Response signedIn(const Json& student, const std::string& message)
{
    return Response::json({{"success", true},
                           {"message", message},
                           {"api_token", student.value("api_token", std::string())},
                           {"user_data", Json::array({userRecord(student)})}});
}

Response refused(const std::string& message)
{
    return Response::json({{"success", false}, {"message", message}, {"data", message}});
}

Response login(const Request& request, State& state)
{
    const std::string email = fieldText(request, "email");
    const std::string password = fieldText(request, "password");
    const Json* student = studentByEmail(state, email);
    if (!student || student->value("password", std::string()) != password || password.empty())
        return refused("Invalid email or password");
    return signedIn(*student, "Login successfully");
}

Response registerStudent(const Request& request, State& state)
{
    const std::string email = fieldText(request, "email");
    const std::string password = fieldText(request, "password");
    const std::string firstName = fieldText(request, "first_name");
    if (email.empty() || email.find('@') == std::string::npos || password.size() < 6 || firstName.empty())
        return refused("Please fill in all required fields");
    if (studentByEmail(state, email))
        return refused("The email has already been taken.");

    int nextId = 101;
    for (const Json& student : state.data["students"])
        nextId = std::max(nextId, student.value("id", 0) + 1);
    Json student{
        {"id", nextId},
        {"first_name", firstName},
        {"last_name", fieldText(request, "last_name")},
        {"email", email},
        {"password", password},
        {"mobile", fieldText(request, "mobile")},
        {"whatsapp", ""},
        {"api_token", randomText(40, "abcdefghijklmnopqrstuvwxyz0123456789")},
        {"created_at", "2026-12-14 09:30:00"},
        // Not verified yet: the app asks a new student to complete the
        // profile and prove their identity.
        {"identity_pending", true},
    };
    state.data["students"].push_back(student);
    return signedIn(student, "Registered successfully");
}

// The service's own protocol: the code travels in the reply and the client
// compares it. The stand-in also remembers it, so that only an address that
// asked for a code may set a new password.
Response forgetPassword(const Request& request, State& state)
{
    const std::string email = fieldText(request, "email");
    const Json* student = studentByEmail(state, email);
    if (!student)
        return refused("We could not find an account with that email address");
    const std::string code = randomText(1, "123456789") + randomText(3, "0123456789");
    state.data["password_codes"][lower(email)] = code;
    // Where a real service would send an e-mail.
    std::printf("devserver: one-time code for %s: %s\n", email.c_str(), code.c_str());
    std::fflush(stdout);
    return Response::json(
        {{"success", true}, {"message", "OTP sent to your email address"}, {"otp", std::stoi(code)}});
}

Response resetPassword(const Request& request, State& state)
{
    const std::string email = fieldText(request, "email");
    const std::string password = fieldText(request, "password");
    Json* student = studentByEmail(state, email);
    Json& codes = state.data["password_codes"];
    if (!student || !codes.is_object() || !codes.contains(lower(email)))
        return refused("Please ask for a one-time code first");
    if (password.size() < 6)
        return refused("The password must be at least 6 characters");
    (*student)["password"] = password;
    codes.erase(lower(email));
    return Response::json({{"success", true},
                           {"message", "Password changed successfully"},
                           {"data", "Password changed successfully"}});
}

} // namespace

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
            {kDemoHistoryKey, true},
        }});
        state.data["password_codes"] = nlohmann::ordered_json::object();
    });
    service.route("/login", login);
    service.route("/register", registerStudent);
    service.route("/forget-password", forgetPassword);
    service.route("/reset-password", resetPassword);
}

} // namespace devserver
