#include "RouteChecks.h"

#include "Service.h"

namespace devserver {

namespace {

const nlohmann::ordered_json* studentById(const State& state, const std::optional<std::string>& id)
{
    if (!id)
        return nullptr;
    const auto students = state.data.find("students");
    if (students == state.data.end() || !students->is_array())
        return nullptr;
    for (const auto& student : *students) {
        if (student.contains("id") && std::to_string(student["id"].get<int>()) == *id)
            return &student;
    }
    return nullptr;
}

std::optional<int> parseNumber(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return std::nullopt;
    try {
        size_t used = 0;
        const int value = std::stoi(*text, &used);
        if (used != text->size())
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

bool isKnownStudent(const Request& request, const State& state, const std::string& field)
{
    return studentById(state, request.field(field)) != nullptr;
}

bool tokenMatches(const Request& request, const State& state)
{
    const auto* student = studentById(state, request.field("student_id"));
    const auto token = request.field("api_token");
    return student && token && student->value("api_token", std::string()) == *token;
}

bool hasDemoHistory(const Request& request, const State& state, const std::string& field)
{
    const auto* student = studentById(state, request.field(field));
    return student && student->value(kDemoHistoryKey, false);
}

namespace {

constexpr const char* kChosenExamsKey = "chosen_exams";

} // namespace

void noteChosenExam(const Request& request, State& state)
{
    const auto student = request.field("student_id");
    const auto exam = examField(request);
    if (!student || !exam || !isKnownStudent(request, state))
        return;
    state.data[kChosenExamsKey][*student] = *exam;
}

std::optional<int> chosenExam(const Request& request, const State& state)
{
    const auto chosen = state.data.find(kChosenExamsKey);
    const auto student = request.field("student_id");
    if (chosen == state.data.end() || !student || !chosen->contains(*student))
        return std::nullopt;
    return (*chosen)[*student].get<int>();
}

int numberField(const Request& request, const std::string& name, int fallback)
{
    return parseNumber(request.field(name)).value_or(fallback);
}

std::optional<int> examField(const Request& request, const std::string& name)
{
    return parseNumber(request.field(name));
}

} // namespace devserver
