#pragma once

#include <optional>
#include <string>

namespace devserver {

struct Request;
struct State;

// The registered student whose id the request's "student_id" (or another
// field) names, checked against the students the account routes keep.
bool isKnownStudent(const Request& request, const State& state, const std::string& field = "student_id");
// As isKnownStudent, and the request's "api_token" is that student's token.
bool tokenMatches(const Request& request, const State& state);
// Whether the student the request names is one the service starts with: they
// come with the demo's history (tests taken, lectures watched, bookmarks,
// orders) and its bought CAT course. A student who signed up in this run
// has none of it.
bool hasDemoHistory(const Request& request, const State& state, const std::string& field = "student_id");
// The key of the student record that marks it.
constexpr const char* kDemoHistoryKey = "demo_history";

// The exam the student chose last: the requests sent for the chosen exam
// ("/progress_report" on every change, "/my_prep" and "/exam_sections" when
// My Prep opens) name it in "category_id", and their routes note it here for
// the requests that do not name it ("/myprep_questions").
void noteChosenExam(const Request& request, State& state);
std::optional<int> chosenExam(const Request& request, const State& state);

// A decimal field as a number; fallback when missing or not a number.
int numberField(const Request& request, const std::string& name, int fallback);
// The exam a request names in field, when it is a number (not "null").
std::optional<int> examField(const Request& request, const std::string& name = "category_id");

} // namespace devserver
