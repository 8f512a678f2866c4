#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "Catalogue.h"

// The result of an ended test: one source for the score a test list row
// shows and for every figure of that test's analysis and review, so they
// agree. A test the student ended in this run of the service is judged from
// the answers and times the service kept; the demo's history has stored
// figures.
//
// Test ids read exam * 1000 + type * 100 + n (type 5 full mock, 8 advance
// mock, 2 sectional, 1 area test); their tens digit is the section (1 for
// section 11, 3 for section 13). Concept tests of the syllabus read
// topic * 1000 + 600 + n.
namespace devserver {

struct State;

enum class Answer {
    Right,
    Wrong,
    Skipped,
};

// How the student did on one question of the test.
struct QuestionResult
{
    int number = 0;     // 1-based within the test
    std::string answer; // as the student gave it; empty when none
    Answer outcome = Answer::Skipped;
    int seconds = 0;
    bool bookmarked = false; // marked for review during the test
};

struct SectionResult
{
    int section = 0;
    std::string name;
    int questions = 0;
    int right = 0;
    int wrong = 0;
    int marks = 0;
    int seconds = 0;
    int firstQuestion = 1; // number of the section's first question within the test
};

struct TestResult
{
    TestPlan plan;
    int resultId = 0;       // the attempt's id; 0 for the demo's history
    bool ofThisRun = false; // ended in this run of the service
    int questions = 0;
    int right = 0;
    int wrong = 0;
    int score = 0;
    int seconds = 0;  // time taken
    int timeLeft = 0; // what the clock showed at the end
    double percentile = 0;
    int rank = 0;
    std::vector<SectionResult> sections;
    std::vector<QuestionResult> answers; // every question of the test, in order

    int marks() const { return score; }
    int skipped() const { return questions - right - wrong; }
    // Marks per minute; 0 for an attempt that took no time.
    double marksPerMinute() const { return seconds > 0 ? score * 60.0 / seconds : 0.0; }
    // The part one section (0: the whole test) covers.
    SectionResult partOf(int section) const;
};

int testType(int testId);
bool isFullMock(int testId);
// How many questions the test lists: 66 for a full or advance mock, 22 for
// sectional and area tests, 20, 25 or 30 for concept tests.
int questionCount(int testId);

// The demo history's stored result of a test.
TestResult recordedResult(int testId);
// The result of one attempt the test session keeps.
TestResult resultOfAttempt(const nlohmann::ordered_json& attempt);
// The student's newest attempt of the test ended in this run, if any.
std::optional<TestResult> endedAttempt(const State& state, const std::string& student, int testId);
// Every attempt the student ended in this run, newest first.
std::vector<TestResult> endedAttempts(const State& state, const std::string& student);
// The student's result of the test: their newest attempt ended in this run,
// else the stored one.
TestResult resultOf(const State& state, const std::string& student, int testId);

// Whether the question is among the student's bookmarks ("/save_question",
// and the questions marked for review in a test they submitted).
bool isSavedQuestion(const State& state, const std::string& student, int questionId);

// Percentile and rank among the test's 1,200 takers, worked out from the score.
double percentileOf(int marks, int maxMarks);
int rankOf(double percentile);

} // namespace devserver
