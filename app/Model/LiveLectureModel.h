#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// Records of the live-lecture lists ("/upcoming_lectures", "/past_lectures").
// `Data` is a common name, hence the namespace.
namespace LiveLectureModel {

struct Topic
{
    std::optional<int> id;
    std::optional<QString> topicName;

    static Topic fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

struct Faculty
{
    std::optional<int> id;
    std::optional<QString> facultyName;
    std::optional<QString> email;

    static Faculty fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

// One live lecture.
struct Data
{
    std::optional<int> id;
    std::optional<Topic> topic;
    std::optional<Faculty> faculty;
    std::optional<bool> isDeleted;
    std::optional<QString> title;
    std::optional<QString> url;         // the live session JOIN opens
    std::optional<QString> lectureType; // "open_for_all" needs no course access
    std::optional<QString> subject;
    std::optional<QString> image;
    std::optional<QString> videos;      // the recording
    std::optional<QString> lactureDate; // ISO 8601
    std::optional<QString> startTime;   // "HH:mm:ss"
    std::optional<nlohmann::ordered_json> meetingId;
    std::optional<nlohmann::ordered_json> password; // the meeting's pass code: never logged
    std::optional<QString> endTime;
    std::optional<QString> thumbnail;
    std::optional<QString> videoDescription;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static Data fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

} // namespace LiveLectureModel
