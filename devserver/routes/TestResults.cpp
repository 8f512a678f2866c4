#include "TestResults.h"

#include <algorithm>
#include <cmath>

#include "QuestionBank.h"
#include "Service.h"

namespace devserver {

namespace {

using json = nlohmann::ordered_json;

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
void splitMarks(int marks, int questions, int* right, int* wrong)
{
    for (int w = questions / 10; w <= questions; ++w) {
        if ((marks + w) % 3 == 0 && (marks + w) / 3 + w <= questions) {
            *right = (marks + w) / 3;
            *wrong = w;
            return;
        }
    }
}

// Shares a count out over parts, the first ones taking what is left over.
std::vector<int> shareOut(int count, std::size_t parts)
{
    std::vector<int> shares(parts, count / static_cast<int>(parts));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count) % parts; ++i)
        ++shares[i];
    return shares;
}

// Adds up the questions into the sections and the whole test.
void tally(TestResult& result)
{
    result.right = result.wrong = result.score = 0;
    result.sections.clear();
    for (const PlannedSection& planned : result.plan.sections) {
        SectionResult part;
        part.section = planned.id;
        part.name = planned.name;
        part.questions = planned.questions;
        part.firstQuestion = planned.firstQuestion;
        for (int number = planned.firstQuestion; number < planned.firstQuestion + planned.questions; ++number) {
            if (number < 1 || number > static_cast<int>(result.answers.size()))
                continue;
            const QuestionResult& answer = result.answers[static_cast<std::size_t>(number - 1)];
            const BankQuestion question = bankQuestion(result.plan, number);
            part.seconds += answer.seconds;
            if (answer.outcome == Answer::Right) {
                ++part.right;
                part.marks += question.marks;
            } else if (answer.outcome == Answer::Wrong) {
                ++part.wrong;
                part.marks -= question.negativeMarks;
            }
        }
        result.right += part.right;
        result.wrong += part.wrong;
        result.score += part.marks;
        result.sections.push_back(part);
    }
    // A test of one section spent all its time there.
    if (result.sections.size() == 1)
        result.sections.front().seconds = result.seconds;
}

// Where the history's right and wrong answers of a section fall: spread over
// the section (a step of 7 visits every place once when the count is not a
// multiple of 7), wrong ones only on option questions, whose penalty the
// stored marks count.
void placeOutcomes(TestResult& result, const PlannedSection& section, int right, int wrong, int k)
{
    const int count = section.questions;
    const int step = count % 7 == 0 ? 1 : 7;
    std::vector<int> order;
    for (int index = 0; index < count; ++index)
        order.push_back(section.firstQuestion + (index * step + k) % count);
    for (auto it = order.rbegin(); it != order.rend() && wrong > 0; ++it) {
        const BankQuestion question = bankQuestion(result.plan, *it);
        if (question.oneliner)
            continue;
        QuestionResult& answer = result.answers[static_cast<std::size_t>(*it - 1)];
        answer.outcome = Answer::Wrong;
        answer.answer = wrongAnswerTo(question);
        --wrong;
    }
    for (int number : order) {
        QuestionResult& answer = result.answers[static_cast<std::size_t>(number - 1)];
        if (right == 0)
            break;
        if (answer.outcome != Answer::Skipped)
            continue;
        answer.outcome = Answer::Right;
        answer.answer = bankQuestion(result.plan, number).correct;
        --right;
    }
}

// The history's time per question: the time taken shared out by weight, an
// answered question weighing more the harder it is.
void shareTime(TestResult& result)
{
    std::vector<int> weights;
    int total = 0;
    for (const QuestionResult& answer : result.answers) {
        const int level = answer.number % 3 == 1 ? 0 : answer.number % 3 == 2 ? 1 : 2;
        weights.push_back(answer.outcome == Answer::Skipped ? 1 : 3 + level * 2);
        total += weights.back();
    }
    int given = 0;
    for (std::size_t i = 0; i < result.answers.size(); ++i) {
        result.answers[i].seconds = total ? result.seconds * weights[i] / total : 0;
        given += result.answers[i].seconds;
    }
    for (std::size_t i = 0; given < result.seconds && !result.answers.empty();
         i = (i + 1) % result.answers.size()) {
        ++result.answers[i].seconds;
        ++given;
    }
}

} // namespace

SectionResult TestResult::partOf(int section) const
{
    for (const SectionResult& part : sections)
        if (part.section == section)
            return part;
    return {0, plan.title, questions, right, wrong, score, seconds, 1};
}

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

double percentileOf(int marks, int maxMarks)
{
    const double share = maxMarks > 0 ? std::clamp(static_cast<double>(marks) / maxMarks, 0.0, 1.0) : 0.0;
    return std::round(10.0 * (35.0 + 64.9 * share)) / 10.0;
}

int rankOf(double percentile)
{
    return 1 + static_cast<int>(std::lround((100.0 - percentile) * 12.0));
}

TestResult recordedResult(int testId)
{
    TestResult result;
    result.plan = testPlan(testId);
    result.questions = result.plan.questions;
    result.rank = 42;
    const int type = testType(testId);
    result.seconds = isFullMock(testId) ? 7200 : type == 6 || type == 7 ? 1200 : 2280;
    int right = 0;
    int wrong = 0;
    Score score{};
    if (listedScore(testId, &score)) {
        splitMarks(score.marks, result.questions, &right, &wrong);
        result.percentile = score.percentile;
    } else if (type == 5 && testId % 100 >= 51) {
        // The full mocks of the earlier series, in the order they were taken.
        const int i = testId % 100 - 51;
        right = 28 + (i * 7) % 13;
        wrong = 14 - (i * 3) % 8;
        result.percentile = 80.0 + (i * 11) % 19;
    } else {
        right = result.questions * 45 / 100;
        wrong = result.questions * 15 / 100;
        result.percentile = 75.0 + testId % 20;
    }
    for (int number = 1; number <= result.questions; ++number)
        result.answers.push_back({number, "", Answer::Skipped, 0, number % 7 == 3});
    const std::size_t parts = result.plan.sections.size();
    if (parts > 0) {
        const std::vector<int> rights = shareOut(right, parts);
        std::vector<int> wrongs = shareOut(wrong, parts);
        // The leftover wrong answers go to the last sections, so no section takes both leftovers.
        std::reverse(wrongs.begin(), wrongs.end());
        for (std::size_t k = 0; k < parts; ++k)
            placeOutcomes(result, result.plan.sections[k], rights[k], wrongs[k], static_cast<int>(k));
    }
    shareTime(result);
    tally(result);
    return result;
}

TestResult resultOfAttempt(const json& attempt)
{
    TestResult result;
    result.plan = testPlan(attempt.value("test_id", 0));
    result.resultId = attempt.value("result_id", 0);
    result.ofThisRun = true;
    result.questions = result.plan.questions;
    result.timeLeft = attempt.value("time_left", 0);
    const int duration = result.plan.minutes * 60;
    // A countdown leaves the time that was not used; a count-up clock shows the time used.
    result.seconds =
        duration > 0 ? std::clamp(duration - result.timeLeft, 0, duration) : std::max(0, result.timeLeft);
    const json empty = json::object();
    const json& saved = attempt.contains("answers") ? attempt["answers"] : empty;
    for (int number = 1; number <= result.questions; ++number) {
        const BankQuestion question = bankQuestion(result.plan, number);
        QuestionResult answer;
        answer.number = number;
        const auto found = saved.find(std::to_string(question.id));
        if (found != saved.end()) {
            answer.answer = found->value("answer", std::string());
            answer.seconds = found->value("time_taken", 0);
            answer.bookmarked = found->value("bookmarked", 0) == 1;
        }
        if (isAnswered(answer.answer))
            answer.outcome = isRightAnswer(question, answer.answer) ? Answer::Right : Answer::Wrong;
        else
            answer.answer.clear();
        result.answers.push_back(answer);
    }
    tally(result);
    // Sections with clocks of their own count the time their clock ran,
    // also on questions left without a save.
    const auto clocks = attempt.find("sections");
    if (result.plan.type == 5 && clocks != attempt.end() && clocks->is_object()) {
        for (std::size_t k = 0; k < result.sections.size() && k < result.plan.sections.size(); ++k) {
            const PlannedSection& planned = result.plan.sections[k];
            const auto left = clocks->find(std::to_string(planned.id));
            if (left != clocks->end() && left->is_number_integer())
                result.sections[k].seconds =
                    std::clamp(planned.minutes * 60 - left->get<int>(), 0, planned.minutes * 60);
        }
    }
    result.percentile = percentileOf(result.score, result.questions * 3);
    result.rank = rankOf(result.percentile);
    return result;
}

std::vector<TestResult> endedAttempts(const State& state, const std::string& student)
{
    std::vector<const json*> ended;
    const auto engine = state.data.find("engine");
    if (engine != state.data.end() && engine->is_object() && engine->contains("attempts")) {
        for (const auto& [key, attempt] : (*engine)["attempts"].items()) {
            if (attempt.value("student_id", std::string()) == student && attempt.value("ended", false))
                ended.push_back(&attempt);
        }
    }
    std::sort(ended.begin(), ended.end(),
              [](const json* a, const json* b) { return a->value("result_id", 0) > b->value("result_id", 0); });
    std::vector<TestResult> results;
    for (const json* attempt : ended)
        results.push_back(resultOfAttempt(*attempt));
    return results;
}

std::optional<TestResult> endedAttempt(const State& state, const std::string& student, int testId)
{
    const auto engine = state.data.find("engine");
    if (engine == state.data.end() || !engine->is_object() || !engine->contains("attempts"))
        return std::nullopt;
    const json* newest = nullptr;
    for (const auto& [key, attempt] : (*engine)["attempts"].items()) {
        if (attempt.value("student_id", std::string()) != student || attempt.value("test_id", 0) != testId ||
            !attempt.value("ended", false))
            continue;
        if (!newest || attempt.value("result_id", 0) > newest->value("result_id", 0))
            newest = &attempt;
    }
    if (!newest)
        return std::nullopt;
    return resultOfAttempt(*newest);
}

bool isSavedQuestion(const State& state, const std::string& student, int questionId)
{
    const auto saved = state.data.find("saved_questions");
    if (saved == state.data.end() || !saved->is_object() || !saved->contains(student))
        return false;
    const json& ids = (*saved)[student];
    return ids.is_array() && std::find(ids.begin(), ids.end(), json(questionId)) != ids.end();
}

TestResult resultOf(const State& state, const std::string& student, int testId)
{
    if (auto attempt = endedAttempt(state, student, testId))
        return *attempt;
    return recordedResult(testId);
}

} // namespace devserver
