#pragma once

#include <optional>
#include <string>
#include <vector>

// What other route families read of the test catalogue: a test's list row
// as the access check reads it, and the test's plan (title, duration,
// questions and sections), the one source for the start, the review and the
// analysis of that test.
namespace devserver {

struct State;

// A test of the catalogue's lists, as the test engine's access check reads it.
struct ListedTest
{
    bool unlocked = false; // free, or the list's course is bought
    std::string testDate;  // "yyyy-MM-dd"
};

// The catalogue's test with this id as a student's lists show it (withCourse:
// the student has the demo's bought course); none for an id no list holds.
std::optional<ListedTest> listedTest(int testId, bool withCourse);

// One section of a test: its questions are numbered firstQuestion ..
// firstQuestion + questions - 1 within the test.
struct PlannedSection
{
    int id = 0;
    std::string name;
    int questions = 0;
    int firstQuestion = 1;
    int minutes = 0;                // its own clock in a full mock
    std::vector<std::string> areas; // the areas its questions come from, in turn
};

struct TestPlan
{
    int id = 0;
    int type = 0; // 5 full mock, 8 advance mock, 2 sectional, 1 area test, 6/7 concept test
    int examId = 0;
    std::string title;
    int minutes = 0; // 0: the clock counts the time used up (concept tests)
    int questions = 0;
    std::vector<PlannedSection> sections;
};

// The plan of a test, as its catalogue row (or its topic's test list) shows
// it. An id that nothing lists gets a plan made from the id alone, titled
// "Test <id>".
TestPlan testPlan(int testId);

// The share in per cent, to one decimal, of an exam's tests of one type (5
// full mock, 8 advance mock, 2 sectional, 1 area test; every section's) that
// the student's own lists show ended, before this run or in it (history: the
// student has the demo's history).
double endedShare(const State& state, int student, bool history, int examId, int type);

// The areas of a section of the catalogue (empty for a section it does not hold).
std::vector<std::string> sectionAreas(int sectionId);

// Concept tests belong to a topic of the syllabus: topic * 1000 + 600 + n.
struct ConceptTest
{
    std::string title;
    std::string topic;
    int sectionId = 0;
};
std::optional<ConceptTest> conceptTestOf(int testId);
// Whether the syllabus of an exam (the sections its "/exam_sections" lists) holds the section.
bool syllabusHolds(int examId, int sectionId);
// Whether a test belongs to an exam: a test of the catalogue to the exam
// whose lists hold it, a concept test to every exam whose syllabus holds its
// topic.
bool isTestOfExam(int testId, int examId);

// The day that is days from today, as "yyyy-MM-dd".
std::string dayFromToday(int days);

} // namespace devserver
