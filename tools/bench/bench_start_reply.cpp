// How long a large start reply takes to become a session: a 200-question,
// three-section full mock parsed from its text and read into the session's
// records, beside the time nlohmann alone takes to parse the same text; then
// the same for a mock of 3,000 sections of 22 questions (some 30 MB) and one
// of 20,000 sections of 3, whose reading runs on a worker. Run by hand.
#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Api/JsonView.h"
#include "HeapRelease.h"
#include "Model/StartTestModel.h"

using json = nlohmann::ordered_json;

namespace {

// sectionCount sections of perSection questions; none given: the 200
// questions in three sections.
std::string startReply(int sectionCount = 3, int perSection = 0)
{
    const int threeSections[] = {67, 67, 66};
    json sections = json::array();
    int number = 0;
    for (int s = 0; s < sectionCount; ++s) {
        json questions = json::array();
        json answers = json::array();
        const int count = perSection > 0 ? perSection : threeSections[s];
        for (int i = 0; i < count; ++i) {
            ++number;
            const bool typed = number % 5 == 0;
            json options = json::array();
            for (char c : std::string("ABCD"))
                options.push_back("<p>Choice " + std::string(1, c) + " of question " + std::to_string(number) +
                                  ": <b>" + std::to_string(number * 37 % 1000) + "</b></p>");
            questions.push_back({
                {"id", 900000 + number},
                {"question_type", typed ? "oneliner" : "mcq"},
                {"difficulty_level", "moderate"},
                {"question", "<p>Question " + std::to_string(number) +
                                 ": a train covers a distance in <i>t</i> hours at a steady speed; "
                                 "find the speed when the distance doubles and the time grows by a third.</p>"},
                {"paragraph", s == 0 && i < 20 ? json("<p>" + std::string(600, 'x') + "</p>") : json(nullptr)},
                {"options", typed ? "[]" : options.dump()},
                {"marks", 3},
                {"negative_marks", typed ? 0 : 1},
            });
            answers.push_back({{"id", 500000 + number},
                               {"time_taken", number % 7},
                               {"question_id", 900000 + number},
                               {"answer_id", number % 3 == 0 ? json(number % 4 + 1) : json(nullptr)},
                               {"attempted", number % 2},
                               {"bookmarked", 0}});
        }
        sections.push_back({{"section_id", 11 + s},
                            {"section_name", "Section " + std::to_string(s + 1)},
                            {"duration", "40"},
                            {"time_left", 2400},
                            {"questions", questions},
                            {"answers", answers}});
    }
    json reply = {{"success", true},
                  {"test", json::array({{{"id", 1501},
                                         {"mock_title", "Full Mock 1"},
                                         {"mock_duration", "120"},
                                         {"negative_marks", "1"},
                                         {"calculator", 1},
                                         {"section_wise_timer", 1},
                                         {"section_switching", 0}}})},
                  {"result", json::array({{{"id", 70001}, {"time_left", 7200}}})},
                  {"sections", sections}};
    return reply.dump();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Parses the long replies and reads them into the session's records, as the
// worker does, and frees the records on their own; false when a reply is not
// read.
bool timeLongReplies(int runs)
{
    for (const auto& [sectionCount, perSection] : {std::pair{3000, 22}, std::pair{20000, 3}}) {
        const QByteArray bytes = QByteArray::fromStdString(startReply(sectionCount, perSection));
        std::vector<double> parsed;
        std::vector<double> read;
        std::vector<double> freed;
        for (int run = 0; run < runs; ++run) {
            // The allocator's free memory handed back first, as the app does
            // after a reply: the records are written into fresh pages.
            HeapRelease::now();
            QElapsedTimer timer;
            timer.start();
            std::optional<Api::JsonView> reply = Api::JsonView::parse(bytes);
            parsed.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (!reply) {
                std::printf("%d sections of %d questions: NOT PARSED\n", sectionCount, perSection);
                return false;
            }
            timer.restart();
            std::optional<StartTestModel::StartSession> session = StartTestModel::readStartReply(*reply, 5);
            read.push_back(double(timer.nsecsElapsed()) / 1e6);
            reply.reset();
            timer.restart();
            session.reset();
            freed.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::printf("%d sections of %d questions: %lld bytes, %d runs (medians): parsed %6.1f ms, read %6.1f ms "
                    "(fastest together %6.1f), freed %5.1f ms\n",
                    sectionCount, perSection, static_cast<long long>(bytes.size()), runs, median(parsed),
                    median(read),
                    *std::min_element(parsed.begin(), parsed.end()) + *std::min_element(read.begin(), read.end()),
                    median(freed));
    }
    return true;
}

} // namespace

// An argument "long" times only the long replies, more often.
int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "long")
        return timeLongReplies(25) ? 0 : 1;
    const std::string text = startReply();
    const int runs = 50;
    std::vector<double> parseOnly;
    std::vector<double> toSession;
    std::size_t questions = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const json parsed = json::parse(text, nullptr, false);
        parseOnly.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        const std::optional<Api::JsonView> reply =
            Api::JsonView::parse(QByteArrayView(text.data(), qsizetype(text.size())));
        StartTestModel::StartSession session = StartTestModel::readStartReply(*reply, 5);
        toSession.push_back(double(timer.nsecsElapsed()) / 1e6);
        questions = 0;
        for (const auto& section : session.sections)
            questions += std::size_t(section.questions->size());
    }
    const double parseMs = median(parseOnly);
    const double sessionMs = median(toSession);
    std::printf("start reply: %zu bytes, %zu questions in 3 sections, %d runs (medians)\n", text.size(), questions,
                runs);
    std::printf("nlohmann parse alone:      %7.3f ms\n", parseMs);
    std::printf("parse to the session:      %7.3f ms (limit 20 ms: %s)\n", sessionMs,
                sessionMs <= 20.0 ? "within" : "OVER");
    std::printf("ratio session / parse:     %7.2f\n", sessionMs / parseMs);

    if (!timeLongReplies(5))
        return 1;
    return sessionMs <= 20.0 ? 0 : 1;
}
