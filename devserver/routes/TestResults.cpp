#include "TestResults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

// One test of a student's history, by its place in its list (the first
// sectional of every section, the first area test of every area).
struct HistoryTest
{
    int type;
    int n;
    Progress progress;
    int marks;  // of an ended test
    int examId; // 0: the same test in every exam's lists
};

struct History
{
    std::vector<HistoryTest> tests;
    std::vector<std::pair<int, int>> warmUps; // exam, warm-up mocks ended (the first ones of the series)
    int warmUpRight;                          // the fewest right answers in the student's warm-up mocks
    bool prep;                                // has answered My Prep's questions
};

// The demo student (id 101) has taken a little of everything in every exam;
// the second student (id 102) three warm-up mocks and the first full mock of
// CAT, one short of the overall analysis.
const History* historyOf(const std::string& student)
{
    static const History demo{{{5, 1, Progress::Ended, 112, 0},
                               {5, 2, Progress::Started, 0, 0},
                               {8, 1, Progress::Ended, 86, 0},
                               {8, 2, Progress::Ended, 74, 0},
                               {2, 1, Progress::Ended, 38, 0},
                               {2, 2, Progress::Started, 0, 0},
                               {1, 1, Progress::Ended, 18, 0},
                               {1, 2, Progress::Started, 0, 0},
                               {6, 1, Progress::Ended, 39, 0},
                               {6, 2, Progress::Started, 0, 0}},
                              {{1, 11}, {5, 7}},
                              28,
                              true};
    static const History second{{{5, 1, Progress::Ended, 64, 1}}, {{1, 3}}, 19, false};
    if (student == "101")
        return &demo;
    if (student == "102")
        return &second;
    return nullptr;
}

int warmUpsEnded(const History& history, int examId)
{
    for (const auto& [exam, count] : history.warmUps)
        if (exam == examId)
            return count;
    return 0;
}

const HistoryTest* historyTest(const History& history, int testId)
{
    const int type = testType(testId);
    const int n = numberInList(testId);
    for (const HistoryTest& test : history.tests) {
        if (test.type == type && test.n == n && (test.examId == 0 || test.examId == testId / 1000))
            return &test;
    }
    return nullptr;
}

// A number from 0 up to (not reaching) 1 made from two others and a salt,
// the same for the same three in every run.
double unitOf(unsigned a, unsigned b, unsigned salt)
{
    unsigned h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (salt << 6) + (salt >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return (h % 10000) / 10000.0;
}

double oneDecimal(double value)
{
    return std::round(value * 10.0) / 10.0;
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
    // The takers' shares of the marks: mean a quarter, spread 0.16.
    const double share = maxMarks > 0 ? std::clamp(static_cast<double>(marks) / maxMarks, -1.0, 1.0) : 0.0;
    const double below = 0.5 * std::erfc(-(share - 0.25) / (0.16 * std::sqrt(2.0)));
    return std::clamp(std::round(10000.0 * below) / 100.0, 0.0, 99.99);
}

int rankOf(double percentile)
{
    return 1 + static_cast<int>(std::lround((100.0 - percentile) * kTakers / 100.0));
}

Progress historyProgress(const std::string& student, int testId)
{
    const History* history = historyOf(student);
    if (!history)
        return Progress::New;
    if (isWarmUpMock(testId))
        return testId % 100 - 50 <= warmUpsEnded(*history, testId / 1000) ? Progress::Ended : Progress::New;
    const HistoryTest* test = historyTest(*history, testId);
    return test ? test->progress : Progress::New;
}

int warmUpMocks(int examId)
{
    return examId == 1 ? 11 : examId == 5 ? 7 : 0;
}

bool isWarmUpMock(int testId)
{
    return testType(testId) == 5 && testId % 100 >= 51 && testId % 100 <= 50 + warmUpMocks(testId / 1000);
}

std::vector<int> historyMocks(const std::string& student, int examId)
{
    std::vector<int> mocks;
    for (int n = 1; n <= warmUpMocks(examId); ++n)
        if (historyProgress(student, examId * 1000 + 550 + n) == Progress::Ended)
            mocks.push_back(examId * 1000 + 550 + n);
    for (int n = 1; n <= 4; ++n)
        if (historyProgress(student, examId * 1000 + 500 + n) == Progress::Ended)
            mocks.push_back(examId * 1000 + 500 + n);
    return mocks;
}

bool hasPrepHistory(const std::string& student)
{
    const History* history = historyOf(student);
    return history && history->prep;
}

TestResult recordedResult(const std::string& student, int testId)
{
    TestResult result;
    result.plan = testPlan(testId);
    result.questions = result.plan.questions;
    const int type = testType(testId);
    const bool ended = historyProgress(student, testId) == Progress::Ended;
    int right = 0;
    int wrong = 0;
    if (ended) {
        const History& history = *historyOf(student);
        result.seconds = isFullMock(testId) ? 7200 : type == 6 || type == 7 ? 1200 : 2280;
        if (isWarmUpMock(testId)) {
            // The warm-up mocks, in the order they were taken.
            const int i = testId % 100 - 51;
            right = history.warmUpRight + (i * 7) % 13;
            wrong = 14 - (i * 3) % 8;
        } else {
            splitMarks(historyTest(history, testId)->marks, result.questions, &right, &wrong);
        }
    }
    for (int number = 1; number <= result.questions; ++number)
        result.answers.push_back({number, "", Answer::Skipped, 0, ended && number % 7 == 3});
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
    result.percentile = percentileOf(result.score, result.questions * 3);
    result.rank = rankOf(result.percentile);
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
    const json& times = attempt.contains("times") ? attempt["times"] : empty;
    for (int number = 1; number <= result.questions; ++number) {
        const BankQuestion question = bankQuestion(result.plan, number);
        QuestionResult answer;
        answer.number = number;
        const auto found = saved.find(std::to_string(question.id));
        if (found != saved.end()) {
            answer.answer = found->value("answer", std::string());
            answer.seconds = found->value("time_taken", 0);
            answer.bookmarked = found->value("bookmarked", 0) == 1;
        } else {
            // Visited without a save: the timer saves kept its time.
            answer.seconds = times.value(std::to_string(question.id), 0);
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
    return recordedResult(student, testId);
}

double QuestionFigures::attemptPercentage() const
{
    return students ? oneDecimal(100.0 * attempted / students) : 0.0;
}

double QuestionFigures::accuracyPercentage() const
{
    return attempted ? oneDecimal(100.0 * correct / attempted) : 0.0;
}

double QuestionFigures::toppersAttemptPercentage() const
{
    return toppers ? oneDecimal(100.0 * toppersAttempted / toppers) : 0.0;
}

double QuestionFigures::toppersAccuracyPercentage() const
{
    return toppersAttempted ? oneDecimal(100.0 * toppersCorrect / toppersAttempted) : 0.0;
}

QuestionFigures questionFigures(const TestPlan& plan, int number)
{
    const BankQuestion question = bankQuestion(plan, number);
    const unsigned test = static_cast<unsigned>(plan.id);
    const unsigned id = static_cast<unsigned>(question.id);
    const int level = question.levelLabel == "Easy" ? 0 : question.levelLabel == "Medium" ? 1 : 2;
    // Ranges by level (easy, medium, hard), a point within each drawn per question.
    const double attemptShare = (0.72 - 0.22 * level) + 0.2 * unitOf(test, id, 1);
    const double accuracy = (0.68 - 0.2 * level) + 0.22 * unitOf(test, id, 2);
    const double seconds = (50.0 + 45.0 * level) + (40.0 + 20.0 * level) * unitOf(test, id, 3);

    QuestionFigures figures;
    figures.attempted = static_cast<int>(std::lround(figures.students * attemptShare));
    figures.correct = static_cast<int>(std::lround(figures.attempted * accuracy));
    figures.averageSeconds = static_cast<int>(std::lround(seconds));
    // The toppers: the best 5 % of the takers answer more, more often right, and faster.
    figures.toppers = figures.students / 20;
    const double toppersShare = std::min(1.0, attemptShare + 0.1 + 0.2 * unitOf(test, id, 4));
    const double toppersAccuracy = std::min(0.98, accuracy + 0.12 + 0.2 * unitOf(test, id, 5));
    figures.toppersAttempted = static_cast<int>(std::lround(figures.toppers * toppersShare));
    figures.toppersCorrect = static_cast<int>(std::lround(figures.toppersAttempted * toppersAccuracy));
    figures.toppersAverageSeconds = static_cast<int>(std::lround(seconds * (0.55 + 0.3 * unitOf(test, id, 6))));
    return figures;
}

std::string percentText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace devserver
