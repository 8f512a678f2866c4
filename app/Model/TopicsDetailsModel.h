#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

#include "LiveLectureModel.h"
#include "OptionalText.h"
#include "SectionTestModel.h"

// One foundation video of a syllabus topic.
struct FoundationVideos
{
    std::optional<int> id;
    std::optional<int> topicId;
    OptionalText videoTitle;
    OptionalText videoFile; // a path under the media base address
    OptionalText createdAt;
    std::optional<int> videoDuration; // minutes
    OptionalText updatedAt;

    static FoundationVideos fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

// One recorded lecture of a syllabus topic.
struct RecordedListData
{
    std::optional<int> id;
    std::optional<LiveLectureModel::Topic> topic;
    std::optional<LiveLectureModel::Faculty> faculty;
    std::optional<bool> isDeleted;
    OptionalText title;
    OptionalText url;
    OptionalText lectureType;
    OptionalText subject;
    OptionalText image;
    OptionalText videos; // the recording's address
    OptionalText lactureDate;
    OptionalText startTime;
    OptionalText endTime;
    OptionalText thumbnail;
    OptionalText videoDescription;
    OptionalText createdAt;
    std::optional<nlohmann::ordered_json> accesses; // as the service sends it
    std::optional<int> videoDuration;               // minutes
    OptionalText updatedAt;

    static RecordedListData fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

// The "/topic_data" reply: one topic's videos, recorded lectures, tests and
// the values of the course and one-device checks.
struct TopicsDetailsModel
{
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<QList<SectionTestList>> bmocks;
    std::optional<QList<SectionTestList>> amocks;
    std::optional<QList<FoundationVideos>> foundationVideos;
    std::optional<QList<RecordedListData>> data;
    std::optional<int> access;
    std::optional<bool> courseAccess;

    static TopicsDetailsModel fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
