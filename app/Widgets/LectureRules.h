#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

struct SectionTestList;
struct TopicsDetailsModel;

namespace LiveLectureModel {
struct Data;
}

// The decisions of the lecture lists, apart from the widgets: which step a
// PLAY tap takes, the notices before concept tests, the percentile gate and
// the texts of the cards and test rows.
namespace LectureRules {

// Only a JSON true grants course access (1, "1", "true" and no value do not).
bool isTrue(const std::optional<nlohmann::ordered_json>& value);
// Only the empty text counts as no message; no value counts as a message.
bool isEmptyText(const std::optional<nlohmann::ordered_json>& value);
bool isEmptyText(const std::optional<QString>& value);

enum class PlayStep {
    Nothing,       // no video to play
    CourseRefusal, // the course information page
    Play,          // the video opens
    Message,       // the service's message in the message bar
    Confirm,       // the one-device confirmation
};

// PLAY of a past lecture, by the values of the last past-lecture load.
PlayStep pastPlay(const LiveLectureModel::Data& lecture, const std::optional<nlohmann::ordered_json>& courseAccess,
                  int access, const std::optional<nlohmann::ordered_json>& message);
// The play button of a topic's video; hasVideo: the video's address or file is there.
PlayStep topicPlay(bool hasVideo, const TopicsDetailsModel& details, int lectureDeviceAccess);

// "Heads Up!" before a basic test: the topic has recorded lectures and the
// last one shows no access by the student (no value, null, false, 0, an empty
// text, list or object).
bool headsUp(const TopicsDetailsModel& details);
// "Hold on.." before an advanced test: the topic's last basic test has not ended.
bool holdOn(const TopicsDetailsModel& details);

// The percentile gate of a test row: ended, dated, and 72 hours past that day.
bool percentileGate(const SectionTestList& test);
// "25 Questions | 75 Marks | Percentile%:87.5 " (the percentile part only through the gate).
QString figuresLine(const SectionTestList& test, bool gate);
// The release date of a test not yet ended, "Sep 7, 2025 "; the text as sent
// when it is not a date, empty when there is none.
QString releaseDate(const SectionTestList& test);

// A past lecture's card line, "4th Jan 2:30 PM"; no start time reads as
// 00:00:00; a part that cannot be read shows as sent.
QString pastDateLine(const std::optional<QString>& date, const std::optional<QString>& startTime);

} // namespace LectureRules
