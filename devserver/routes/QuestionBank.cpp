#include "QuestionBank.h"

#include <algorithm>
#include <cstdlib>

namespace devserver {

namespace {

const PlannedSection* sectionOfNumber(const TestPlan& plan, int number)
{
    for (const PlannedSection& section : plan.sections) {
        if (number >= section.firstQuestion && number < section.firstQuestion + section.questions)
            return &section;
    }
    return plan.sections.empty() ? nullptr : &plan.sections.front();
}

// Sections whose questions are about a passage or sentences rather than figures.
bool isVerbal(int sectionId)
{
    return sectionId == 11 || sectionId == 23;
}

// The passages of the verbal questions: each block of four questions of a
// section reads one, and the test's id picks where the turn starts, so two
// tests of the same section do not read alike.
struct Passage
{
    const char* text;
    const char* right;
    const char* wrong[3];
};

const Passage kPassages[] = {
    {"<p><b>Passage.</b> Cities that planned their transit early grew along their rail lines; those that did "
     "not sprawled along their highways. The author argues that the difference lies less in money than in "
     "<i>timing</i>.</p>",
     "Planning early mattered more than the money spent.",
     {"Highways made every city grow in the same way.", "Rail lines were built only where money was plentiful.",
      "Cities that spent the most grew the fastest."}},
    {"<p><b>Passage.</b> Towns grew where boats could land: the river carried goods and, with them, ideas. The "
     "author holds that <i>trade</i>, not farming, drew the first townspeople to the banks.</p>",
     "Trade drew the first townspeople to the river towns.",
     {"Farming was the main reason the towns grew.", "Boats carried goods but never ideas.",
      "The first towns kept away from rivers for fear of floods."}},
    {"<p><b>Passage.</b> Readers who stop to sum up each paragraph remember more than those who read twice as "
     "fast. The author concludes that <i>pausing</i> matters more than pace.</p>",
     "Pausing to sum up helps readers remember more.",
     {"Reading faster always helps memory.", "Summaries waste a reader's time.",
      "Readers remember nothing of what they read quickly."}},
};

void fillVerbal(BankQuestion& q, int inSection, int testId)
{
    const int n = q.number;
    const int correct = 1 + n % 4;
    q.correct = std::to_string(correct);
    if (q.oneliner) {
        // The sentence that does not fit stands at the place of the answer.
        static const char* const kFits[] = {"The market stood where boats could land.", "Goods came by water.",
                                            "Ideas came with the goods."};
        std::string sentences;
        int next = 0;
        for (int place = 1; place <= 4; ++place) {
            const std::string sentence =
                place == correct ? "Rainfall was heavy that year." : std::string(kFits[next++]);
            sentences += (place > 1 ? " " : "") + std::to_string(place) + ". " + sentence;
        }
        q.text = "<p>Question " + std::to_string(n) + " (" + q.areaName +
                 "): type the number of the sentence that does not fit the paragraph.</p><p>" + sentences + "</p>";
        q.explanation = "<p>Sentence " + q.correct + " is about the weather, not the town's trade.</p>";
        return;
    }
    const Passage& passage = kPassages[static_cast<std::size_t>(testId + inSection / 4) % 3];
    q.paragraph = passage.text;
    const char* ask = q.areaName == "Para Summary"   ? "which option sums up the passage best?"
                      : q.areaName == "Para Jumbles" ? "which statement would the author agree with?"
                                                     : "which statement does the author's argument support best?";
    q.text = "<p>Question " + std::to_string(n) + " (" + q.areaName + "): " + ask + "</p>";
    // The right statement sits at the right option; the others fill the rest in turn.
    int other = 0;
    for (int option = 1; option <= 4; ++option)
        q.options.push_back(std::string("<p>") + (option == correct ? passage.right : passage.wrong[other++]) +
                            "</p>");
    q.explanation = std::string("<p>The passage says so in its last sentence: option ") + q.correct + ".</p>";
}

void fillFigures(BankQuestion& q, int testId)
{
    const int n = q.number;
    if (q.oneliner) {
        q.text = "<p>Question " + std::to_string(n) + " (" + q.areaName + "): type the value of <b>" +
                 std::to_string(n) + " &times; 12</b>.</p>";
        q.correct = std::to_string(n * 12);
        q.explanation = "<p>" + std::to_string(n) + " &times; 12 = <b>" + q.correct + "</b>.</p>";
        return;
    }
    const int a = 12 + (n * 7 + testId * 3) % 37;
    const int b = 3 + (n + testId) % 11;
    const int correct = 1 + n % 4;
    q.correct = std::to_string(correct);
    const std::string A = "<b>" + std::to_string(a) + "</b>";
    const std::string B = "<b>" + std::to_string(b) + "</b>";
    std::string ask;
    const std::string& area = q.areaName;
    if (area.find("Data") != std::string::npos || area.find("Tables") != std::string::npos)
        ask = "a chart shows " + A + " shops that sold " + B + " units each. How many units did they sell in all?";
    else if (area.find("Logical") != std::string::npos || area.find("Arrangement") != std::string::npos ||
             area.find("Series") != std::string::npos)
        ask = A + " teams each play " + B + " rounds, one game a round. How many games do they play?";
    else if (area == "Algebra")
        ask = "if x = " + A + " and y = " + B + ", what is xy?";
    else if (area == "Geometry")
        ask = "a rectangle measures " + A + " cm by " + B + " cm. What is its area in square centimetres?";
    else
        ask = "a batch holds " + A + " boxes of " + B + " items each. How many items does it hold?";
    q.text = "<p>Question " + std::to_string(n) + " (" + area + "): " + ask + "</p>";
    for (int option = 1; option <= 4; ++option)
        q.options.push_back("<p>" + std::to_string(a * b + (option - correct) * (1 + n % 5)) + "</p>");
    q.explanation = "<p>Multiply the two figures: " + std::to_string(a) + " &times; " + std::to_string(b) +
                    " = <b>" + std::to_string(a * b) + "</b>, option " + q.correct + ".</p>";
}

} // namespace

BankQuestion bankQuestion(const TestPlan& plan, int number)
{
    BankQuestion q;
    q.number = number;
    q.id = plan.id * 100 + number;
    const PlannedSection* section = sectionOfNumber(plan, number);
    const int inSection = section ? number - section->firstQuestion : number - 1;
    q.sectionId = section ? section->id : 0;
    q.sectionName = section ? section->name : "General";
    if (section && !section->areas.empty())
        q.areaName = section->areas[static_cast<std::size_t>(inSection) % section->areas.size()];
    else
        q.areaName = q.sectionName;
    const std::vector<std::string> areas = sectionAreas(q.sectionId);
    const auto place = std::find(areas.begin(), areas.end(), q.areaName);
    q.areaId = q.sectionId * 10 + 1 + static_cast<int>(place == areas.end() ? 0 : place - areas.begin());
    q.oneliner = number % 5 == 0;
    q.negativeMarks = q.oneliner ? 0 : 1;
    q.level = number % 3 == 1 ? "easy" : number % 3 == 2 ? "moderate" : "hard";
    q.levelLabel = number % 3 == 1 ? "Easy" : number % 3 == 2 ? "Medium" : "Hard";
    if (isVerbal(q.sectionId))
        fillVerbal(q, inSection, plan.id);
    else
        fillFigures(q, plan.id);
    return q;
}

bool isAnswered(const std::string& answer)
{
    return !answer.empty() && answer != "null";
}

bool isRightAnswer(const BankQuestion& question, const std::string& answer)
{
    if (!isAnswered(answer))
        return false;
    if (!question.oneliner)
        return answer == question.correct;
    // A typed number counts whatever blanks or leading zeros come with it.
    std::string typed = answer;
    typed.erase(std::remove(typed.begin(), typed.end(), ' '), typed.end());
    char* end = nullptr;
    const long value = std::strtol(typed.c_str(), &end, 10);
    return end && *end == '\0' && !typed.empty() && std::to_string(value) == question.correct;
}

std::string wrongAnswerTo(const BankQuestion& question)
{
    if (question.oneliner)
        return std::to_string(std::stoi(question.correct) + 1);
    return std::to_string(std::stoi(question.correct) % 4 + 1);
}

} // namespace devserver
