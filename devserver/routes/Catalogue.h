#pragma once

#include <optional>
#include <string>

// What other route families read of the test catalogue.
namespace devserver {

// A test of the catalogue's lists, as the test engine's access check reads it.
struct ListedTest
{
    bool unlocked = false; // free, or the list's course is bought
    std::string testDate;  // "yyyy-MM-dd"
};

// The catalogue's test with this id as a student's lists show it (withCourse:
// the student has the demo's bought course); none for an id no list holds.
std::optional<ListedTest> listedTest(int testId, bool withCourse);

// The day that is days from today, as "yyyy-MM-dd".
std::string dayFromToday(int days);

} // namespace devserver
