#include "Routes.h"

#include <string>

#include "RouteChecks.h"
#include "Service.h"

// The speed-maths and vocabulary drills: questions in a fixed rotation and the
// run's score (questions attempted, answers correct) per student.
namespace devserver {

namespace {

using json = nlohmann::ordered_json;

struct SpeedQuestion
{
    const char* type;
    const char* equation;
    const char* answer;
    const char* options[4];
};

const SpeedQuestion kSpeedQuestions[] = {
    {"addition", "27 + 48", "75", {"65", "75", "85", "76"}},
    {"multiplication", "16 × 7", "112", {"102", "122", "112", "117"}},
    {"percentage", "15% of 240", "36", {"36", "32", "42", "24"}},
    {"subtraction", "503 − 289", "214", {"224", "204", "214", "216"}},
    {"division", "924 ÷ 12", "77", {"67", "77", "87", "72"}},
    {"square", "23²", "529", {"529", "469", "539", "549"}},
    {"fraction", "3/8 of 96", "36", {"32", "36", "40", "28"}},
};

struct Word
{
    const char* word;
    const char* meaning;
    const char* others[3];
};

const Word kWords[] = {
    {"Ephemeral", "Lasting for a very short time", {"Eternal", "Tangible", "Lucid"}},
    {"Candid", "Truthful and straightforward; frank", {"Evasive", "Cryptic", "Devious"}},
    {"Meticulous", "Showing great attention to detail", {"Careless", "Hasty", "Casual"}},
    {"Ubiquitous", "Present or found everywhere", {"Scarce", "Rare", "Isolated"}},
    {"Pragmatic", "Dealing with things sensibly and realistically", {"Idealistic", "Dreamy", "Naive"}},
    {"Benevolent", "Well meaning and kindly", {"Malicious", "Hostile", "Spiteful"}},
    {"Laconic", "Using very few words", {"Verbose", "Garrulous", "Wordy"}},
};

// The drill's score part of the state, per student: {"attempted", "correct", "next"}.
json& drillOf(State& state, const char* drill, const Request& request)
{
    return state.data["drills"][drill][request.field("student_id").value_or("")];
}

json scoreReply(State& state, const char* drill, const Request& request)
{
    if (!isKnownStudent(request, state))
        return {{"status", "error"}, {"message", "Student not found"}};
    const json& run = drillOf(state, drill, request);
    json score = json::array();
    if (run.is_object() && run.value("attempted", 0) > 0)
        score.push_back(
            {{"attempted_questions", run.value("attempted", 0)}, {"correct_answers", run.value("correct", 0)}});
    return {{"status", "success"}, {"score", score}};
}

json saveReply(State& state, const char* drill, const Request& request)
{
    if (!isKnownStudent(request, state))
        return {{"status", "error"}, {"message", "Student not found"}};
    json& run = drillOf(state, drill, request);
    // A student's first save finds no score yet.
    if (!run.is_object())
        run = json::object();
    run["attempted"] = run.value("attempted", 0) + 1;
    if (request.field("is_correct").value_or("") == "1")
        run["correct"] = run.value("correct", 0) + 1;
    return {{"status", "success"}, {"message", "Score saved"}};
}

// The next question of the rotation, shared by every student of the demo.
int nextIndex(State& state, const char* drill, int count)
{
    json& next = state.data["drill_rotation"][drill];
    const int index = next.is_number_integer() ? next.get<int>() : 0;
    next = (index + 1) % count;
    return index;
}

} // namespace

void registerDrillRoutes(Service& service)
{
    service.route("/speedmath-score", [](const Request& request, State& state) {
        return Response::json(scoreReply(state, "speed", request));
    });
    service.route("/save-speedmath-score", [](const Request& request, State& state) {
        return Response::json(saveReply(state, "speed", request));
    });
    service.route("/speed-math", [](const Request&, State& state) {
        const int count = int(std::size(kSpeedQuestions));
        const SpeedQuestion& question = kSpeedQuestions[nextIndex(state, "speed", count)];
        json options = json::array();
        for (const char* option : question.options)
            options.push_back(option);
        return Response::json({{"success", true},
                               {"Equation_type", question.type},
                               {"Equation", question.equation},
                               {"Answer", question.answer},
                               {"options", options}});
    });

    service.route("/vocabulary-score", [](const Request& request, State& state) {
        return Response::json(scoreReply(state, "vocabulary", request));
    });
    service.route("/save-vocabulary-score", [](const Request& request, State& state) {
        return Response::json(saveReply(state, "vocabulary", request));
    });
    service.route("/vocabulary-questions", [](const Request&, State& state) {
        const int count = int(std::size(kWords));
        const int index = nextIndex(state, "vocabulary", count);
        const Word& word = kWords[index];
        json options = json::array();
        for (const char* other : word.others)
            options.push_back({{"word", other}});
        return Response::json({{"random_record", json::array({{{"id", 900 + index},
                                                               {"is_deleted", false},
                                                               {"word", word.word},
                                                               {"meaning", word.meaning},
                                                               {"created_at", "2026-06-01T10:00:00Z"},
                                                               {"updated_at", "2026-06-01T10:00:00Z"}}})},
                               {"options", options}});
    });
}

} // namespace devserver
