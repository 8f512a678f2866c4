#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

// The rules the home pages share: the cards' date line, the drills' question
// count, the JOIN decision and the paging of the lecture strips.
namespace HomeCards {

// "5th Mar  4:30 PM" (desktop, two blanks) or "5th Mar 4:30 PM" (mobile) from
// "lacture_date" (a date, optionally with a time after it) and "start_time"
// ("HH:mm:ss"). A part that cannot be read shows as it came.
QString dateLine(const std::optional<QString>& date, const std::optional<QString>& startTime, bool desktop);

// JOIN goes ahead with course access (a JSON true only) or a lecture open to all.
bool joinAllowed(const std::optional<nlohmann::ordered_json>& courseAccess,
                 const std::optional<QString>& lectureType);

// A strip's page is 810 pixels of offset (three steps of 270).
constexpr int kPageWidth = 810;
int pageFor(double offset);
// One dot per started three cards.
int dotCount(int cards);

} // namespace HomeCards
