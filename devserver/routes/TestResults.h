#pragma once

#include <vector>

// The recorded result of an ended test: one source for the score a test list
// row shows and for every figure of that test's analysis, so the two agree.
//
// Test ids read exam * 1000 + type * 100 + n (type 5 full mock, 8 advance
// mock, 2 sectional, 1 area test); their tens digit is the section (1 for
// section 11, 3 for section 13). Concept tests of the syllabus read
// topic * 1000 + 600 + n.
namespace devserver {

struct SectionResult
{
    int section = 0;
    int questions = 0;
    int right = 0;
    int wrong = 0;
    int firstQuestion = 1; // number of the section's first question within the test
};

struct TestResult
{
    int questions = 0;
    int right = 0;
    int wrong = 0;
    int seconds = 0;
    double percentile = 0;
    int rank = 0;
    std::vector<SectionResult> sections;

    int marks() const { return right * 3 - wrong; }
};

enum class Answer {
    Right,
    Wrong,
    Skipped,
};

int testType(int testId);
bool isFullMock(int testId);
// How many questions the test lists: 66 for a full or advance mock, 22 for
// sectional and area tests, 20, 25 or 30 for concept tests.
int questionCount(int testId);

TestResult recordedResult(int testId);
// How the student answered question number (1-based, within the whole test).
Answer answerTo(const TestResult& result, int number);

} // namespace devserver
