#pragma once

namespace devserver {

struct Request;
struct Response;
struct State;

// The answer save of the test session: stores the answer of the request's
// attempt and question and logs the save. Exposed so that a test can put
// faults around it.
Response saveAnswer(const Request& request, State& state);

} // namespace devserver
