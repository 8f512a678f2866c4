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

// How far a student got with a test before this run of the service.
enum class Progress {
    New,
    Started,
    Ended,
};

// The demo's history: the students the service starts with took tests of the
// catalogue before (the demo student many, the second student a few full
// mocks); a student who signs up has none. Tests begun or ended in this run
// are the test session's, not the history's.
Progress historyProgress(const std::string& student, int testId);
// The earlier series of full mocks the full-mock list of an exam shows after
// the current one ("Warm-up Mock 1", ...): ids exam * 1000 + 551 onwards.
int warmUpMocks(int examId);
bool isWarmUpMock(int testId);
// The full mocks of an exam the student ended before this run, in the order
// taken: the warm-up mocks, then the current series'.
std::vector<int> historyMocks(const std::string& student, int examId);
// Whether the student's history holds the answered questions My Prep lists
// beside their own tests' and the insight groups made of them.
bool hasPrepHistory(const std::string& student);

// The history's stored result of a test the student ended before this run;
// a test they did not end there has nothing answered.
TestResult recordedResult(const std::string& student, int testId);
// The result of one attempt the test session keeps.
TestResult resultOfAttempt(const nlohmann::ordered_json& attempt);
// The student's newest attempt of the test ended in this run, if any.
std::optional<TestResult> endedAttempt(const State& state, const std::string& student, int testId);
// Every attempt the student ended in this run, newest first.
std::vector<TestResult> endedAttempts(const State& state, const std::string& student);
// The student's result of the test: their newest attempt ended in this run,
// else the one their history stored.
TestResult resultOf(const State& state, const std::string& student, int testId);

// Whether the question is among the student's bookmarks ("/save_question",
// and the questions marked for review in a test they submitted).
bool isSavedQuestion(const State& state, const std::string& student, int questionId);

// Percentile and rank among the test's 1,200 takers, worked out from the
// score: the takers' scores lie on a bell curve around a quarter of the
// marks, so the percentile climbs steeply through the middle scores and
// slowly near the top.
double percentileOf(int marks, int maxMarks);
int rankOf(double percentile);
constexpr int kTakers = 1200;

// How every taker and the toppers did on one question of a test: the one
// source of the comparison figures the analysis's question table and the
// review show for it. Made from the test and question ids, so a question
// keeps its figures from run to run; harder questions are answered less
// often, less often right, and take longer.
struct QuestionFigures
{
    int students = kTakers;
    int attempted = 0;
    int correct = 0;
    int toppers = 0;
    int toppersAttempted = 0;
    int toppersCorrect = 0;
    int averageSeconds = 0;        // of the takers who answered it
    int toppersAverageSeconds = 0; // of the toppers who answered it

    // Shares in per cent, to one decimal.
    double attemptPercentage() const;
    double accuracyPercentage() const;
    double toppersAttemptPercentage() const;
    double toppersAccuracyPercentage() const;
};
QuestionFigures questionFigures(const TestPlan& plan, int number);
// A share as the replies' texts write it: "62.5".
std::string percentText(double value);

} // namespace devserver
