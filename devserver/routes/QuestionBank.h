#pragma once

#include <string>
#include <vector>

#include "Catalogue.h"

// The questions of the catalogue's tests: the test session serves them, and
// the review, the analysis and My Prep show the same ones with their right
// answers, so what a student answered is judged against what they were shown.
namespace devserver {

struct BankQuestion
{
    int id = 0;     // test id * 100 + number
    int number = 0; // 1-based within the test
    int sectionId = 0;
    std::string sectionName;
    int areaId = 0;
    std::string areaName;
    bool oneliner = false;  // the answer is typed
    std::string level;      // "easy", "moderate" or "hard", as the test session sends it
    std::string levelLabel; // "Easy", "Medium" or "Hard", as the analysis counts it
    std::string text;
    std::string paragraph; // empty: no passage
    std::string explanation;
    std::vector<std::string> options; // empty for a typed answer
    std::string correct;              // the right option's number, or the typed answer itself
    int marks = 3;
    int negativeMarks = 1;
};

// Question number (1-based) of the test the plan describes.
BankQuestion bankQuestion(const TestPlan& plan, int number);

// An answer counts when it is neither empty nor "null".
bool isAnswered(const std::string& answer);
bool isRightAnswer(const BankQuestion& question, const std::string& answer);
// A wrong answer of the question's own form.
std::string wrongAnswerTo(const BankQuestion& question);

} // namespace devserver
