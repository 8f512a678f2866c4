#include "TestResults.h"

#include <algorithm>

namespace devserver {

namespace {

// The test's number within its list: 1 for the first full mock, sectional,
// area test of an area or basic concept test.
int numberInList(int testId)
{
    switch (testType(testId)) {
    case 2:
        return testId % 10;
    case 1:
        // Three tests per area, the areas of a section side by side.
        return (testId % 10 - 1) % 3 + 1;
    default:
        return testId % 100;
    }
}

struct Score
{
    int marks;
    double percentile;
};

// The results the catalogue shows for its ended tests: the demo's history.
bool listedScore(int testId, Score* score)
{
    const int type = testType(testId);
    const int n = numberInList(testId);
    if (type == 5 && n == 1)
        *score = {112, 97.4};
    else if (type == 8 && n == 1)
        *score = {86, 91.25};
    else if (type == 8 && n == 2)
        *score = {74, 88.6};
    else if (type == 2 && n == 1)
        *score = {38, 88.5};
    else if (type == 1 && n == 1)
        *score = {18, 80.0};
    else if (type == 6 && n == 1)
        *score = {39, 87.5};
    else
        return false;
    return true;
}

// Right and wrong answers that give marks at 3 for a right answer and -1 for
// a wrong one, with about one answer in ten wrong.
void splitMarks(int marks, int questions, TestResult* result)
{
    for (int wrong = questions / 10; wrong <= questions; ++wrong) {
        if ((marks + wrong) % 3 == 0 && (marks + wrong) / 3 + wrong <= questions) {
            result->right = (marks + wrong) / 3;
            result->wrong = wrong;
            return;
        }
    }
}

std::vector<int> sectionIds(int testId)
{
    if (isFullMock(testId))
        return {11, 12, 13};
    const int section = 10 + (testId % 100) / 10;
    return {section >= 11 && section <= 13 ? section : 11};
}

// Shares a count out over the sections, the first ones taking what is left over.
std::vector<int> shareOut(int count, std::size_t parts)
{
    std::vector<int> shares(parts, count / static_cast<int>(parts));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count) % parts; ++i)
        ++shares[i];
    return shares;
}

} // namespace

int testType(int testId)
{
    return (testId / 100) % 10;
}

bool isFullMock(int testId)
{
    const int type = testType(testId);
    return type == 5 || type == 8;
}

int questionCount(int testId)
{
    if (isFullMock(testId))
        return 66;
    if (testType(testId) == 6 || testType(testId) == 7) {
        const int n = testId % 100;
        return n == 1 ? 20 : n == 2 ? 25 : 30;
    }
    return 22;
}

TestResult recordedResult(int testId)
{
    TestResult result;
    result.questions = questionCount(testId);
    result.rank = 42;
    const int type = testType(testId);
    result.seconds = isFullMock(testId) ? 7200 : type == 6 || type == 7 ? 1200 : 2280;
    Score score{};
    if (listedScore(testId, &score)) {
        splitMarks(score.marks, result.questions, &result);
        result.percentile = score.percentile;
    } else if (type == 5 && testId % 100 >= 51) {
        // The full mocks of the earlier series, in the order they were taken.
        const int i = testId % 100 - 51;
        result.right = 28 + (i * 7) % 13;
        result.wrong = 14 - (i * 3) % 8;
        result.percentile = 80.0 + (i * 11) % 19;
    } else {
        result.right = result.questions * 45 / 100;
        result.wrong = result.questions * 15 / 100;
        result.percentile = 75.0 + testId % 20;
    }

    const std::vector<int> ids = sectionIds(testId);
    const std::vector<int> questions = shareOut(result.questions, ids.size());
    const std::vector<int> right = shareOut(result.right, ids.size());
    std::vector<int> wrong = shareOut(result.wrong, ids.size());
    // The leftover wrong answers go to the last sections, so no section takes both leftovers.
    std::reverse(wrong.begin(), wrong.end());
    int first = 1;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        result.sections.push_back({ids[i], questions[i], right[i], wrong[i], first});
        first += questions[i];
    }
    return result;
}

Answer answerTo(const TestResult& result, int number)
{
    for (std::size_t k = 0; k < result.sections.size(); ++k) {
        const SectionResult& section = result.sections[k];
        const int index = number - section.firstQuestion;
        if (index < 0 || index >= section.questions)
            continue;
        // Spread over the section rather than right answers first: a step of
        // 7 visits every place once when the count is not a multiple of 7.
        const int step = section.questions % 7 == 0 ? 1 : 7;
        const int place = (index * step + static_cast<int>(k)) % section.questions;
        if (place < section.right)
            return Answer::Right;
        if (place < section.right + section.wrong)
            return Answer::Wrong;
        return Answer::Skipped;
    }
    return Answer::Skipped;
}

} // namespace devserver
