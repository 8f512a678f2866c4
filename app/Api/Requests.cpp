#include "Requests.h"

namespace Api {

namespace {

using C = ReplyContract;

// An operation that tests its own reply (a success flag, a status): the
// account, profile and identity requests, the start-up checks, the test
// engine's and the drills' requests, joining and the bookmark.
Request action(const char* path)
{
    return {QString::fromLatin1(path)};
}

Request load(const char* path, ReplyContract reply)
{
    return {QString::fromLatin1(path), std::move(reply)};
}

Request loadBy(const char* path, const char* field, std::vector<std::pair<QString, ReplyContract>> byValue,
               ReplyContract otherwise = {})
{
    return {QString::fromLatin1(path), std::move(otherwise), QString::fromLatin1(field), std::move(byValue)};
}

std::vector<Request> makeRequests()
{
    // The A/B/C lists and the My Prep groups are topic rows, named by their topic.
    const std::vector<std::string> topic{"question__topic__topic_name"};
    C abc = C().record("", {"status"});
    for (const char* list : {"a_topics", "b_topics", "c_topics", "fast_and_right", "slow_but_right",
                             "fast_but_wrong", "slow_and_wrong"})
        abc.rowsIfAny(std::string("/") + list, topic);
    C myPrep = C().record("", {"status"});
    for (const char* list : {"fast_and_right", "slow_but_right", "fast_but_wrong", "slow_and_wrong"})
        myPrep.rowsIfAny(std::string("/") + list, topic);

    return {
        // Account, profile and identity.
        action("/login"),
        action("/register"),
        action("/forget-password"),
        action("/reset-password"),
        // The address form works with the names alone: it shows and sends them.
        load("/get-states", C().rows("/data", {"name"})),
        // The city picker offers the cities that have a name and drops the others.
        load("/get-cities", C().rows("/data")),
        action("/save-details"),
        action("/update-student-address/"),
        action("/update-educational-background/"),
        action("/save-exam-goals/"),
        action("/delete-account"),
        action("/verify-identity"),
        action("/verify-aadhar-otp"),
        // Start-up checks and home.
        action("/app-update"),
        action("/block-student"),
        action("/check-aadhar"),
        // The home pages count the purchases (the drills offered) and the
        // notifications (the bell); nothing else of the reply is shown.
        load("/index-new", C().record("", {"success"}).rowsIfAny("/purchase").rowsIfAny("/notifications")),
        load("/notifications", C().rows("", {"message"})),
        action("/record-activity"),
        action("/todays_rc"),
        // Test catalogue.
        // The exam chooser offers the rows that have an id and a name and
        // drops the others; a list of none of those fails as it is read.
        load("/getExam", C().rows("")),
        loadBy("/section-tests", "type",
               {{QStringLiteral("1"),
                 C().record("", {"course_access"}).rows("/mocks/*", {"id"}).rows("/subsections")}},
               C().record("", {"course_access"}).rows("/mocks", {"id"}).rows("/subsections")),
        load("/mock-section", C().rows("/mocks", {"id", "section_name"})),
        // Test engine.
        action("/access_test"),
        action("/start-test-new"),
        action("/save-answer-new"),
        action("/save-exam-timer-new"),
        action("/pause-test"),
        action("/end-test-new"),
        // Analyses and the solutions review. A scorecard without its figures
        // or a chart without its counts is no analysis. The scorecard shows
        // the score, the percentile and the marks per minute (a time not given
        // shows 0, a question count not given counts as one page).
        loadBy("/exam-analysis-new", "type",
               {{QStringLiteral("stats"),
                 C().record("", {"status"})
                     .someRows("/exam_wise_stats", {"marks", "percentile", "marks_per_minute"})
                     .rowsIfAny("/section_wise_stats", {"section_id"})},
                {QStringLiteral("leaderboard"), C().record("", {"status"})
                                                    .rows("/top_10_leaders", {"rank", "overall_score"})
                                                    .rowsIfAny("/top_10_leaders/*/section_scores", {"marks"})},
                // The percentile distribution is asked for but shown nowhere.
                {QStringLiteral("percentile_mapper"), C().record("", {"status"})}}),
        loadBy("/exam_section_analysis_new", "type",
               {{QStringLiteral("difficulty_wise_stats"),
                 C().record("", {"status"})
                     .someRows("/difficulty_wise_stats",
                               {"question__difficulty_level", "total_question", "right", "wrong"})},
                {QStringLiteral("question_wise_stats"), C().rows("/question_wise_stats", {"question_id"})}}),
        load("/abc_analysis_new", abc),
        load("/analysis_new", C().rows("/exam_wise_stats", {"mock_test__id"}).rows("/sections", {"id"})),
        // The review shows the first result's counts, 0 where one is not given.
        load("/exam_question_answer_new",
             C().rows("/question_answers", {"question__id", "question__question"}).rows("/result")),
        action("/save_question"),
        // Home pages: drills, courses, orders, cart.
        action("/speedmath-score"),
        action("/speed-math"),
        action("/save-speedmath-score"),
        action("/vocabulary-score"),
        action("/vocabulary-questions"),
        action("/save-vocabulary-score"),
        load("/get-courses", C().rows("", {"id", "course_name"})),
        load("/my-orders", C().rows("", {"id", "total_price"})),
        load("/get-cart", C().rows("")),
        // Lectures, syllabus, counselling, materials.
        load("/upcoming_lectures", C().rows("/data", {"id"})),
        load("/past_lectures", C().rows("/data", {"id", "title"})),
        // PLAY opens a demo by its id.
        load("/demo_lectures", C().rows("/data", {"id"})),
        // Every exam's card shows these two; a report without them has no figures.
        load("/progress_report", C().record("/progress", {"Foundation Videos", "Lectures"})),
        action("/join_lecture"),
        action("/access-lecture"),
        action("/videoAccess"),
        load("/exam_sections", C().rows("", {"id", "section_name"})),
        load("/section_topics", C().rows("", {"id", "topic_name"})),
        // A topic's rows play and start by their ids, under the access the
        // reply grants; a topic may have no rows of a kind.
        load("/topic_data", C().record("", {"access"})
                                .rowsIfAny("/foundation_videos", {"id", "video_title", "video_file"})
                                .rowsIfAny("/data", {"id", "title"})
                                .rowsIfAny("/bmocks", {"id", "mock_title"})
                                .rowsIfAny("/amocks", {"id", "mock_title"})),
        // A session card shows its date and joins by its address.
        load("/counsellings", C().rows("/sessions", {"counseling_date", "join_url"})),
        load("/study-materials", C().rows("/data", {"id", "name", "materials"})),
        load("/resources", C().rows("", {"id", "title", "resources"})),
        // My Prep.
        load("/my_prep", myPrep),
        load("/section_areas", C().rows("", {"id", "sub_section_name"})),
        load("/myprep_questions", C().rows("/questions", {"question_id", "question__question"})),
    };
}

} // namespace

const std::vector<Request>& requests()
{
    static const std::vector<Request> table = makeRequests();
    return table;
}

const Request* findRequest(const QString& path)
{
    for (const Request& request : requests()) {
        if (request.path == path)
            return &request;
    }
    return nullptr;
}

const ReplyContract& contractFor(const Request& request, const Fields& fields)
{
    if (request.byField.isEmpty())
        return request.reply;
    for (const Field& field : fields) {
        if (field.name != request.byField)
            continue;
        for (const auto& [value, contract] : request.byValue) {
            if (value == field.value)
                return contract;
        }
        break;
    }
    return request.reply;
}

} // namespace Api
