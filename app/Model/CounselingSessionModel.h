#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// The student group a counselling session is for.
struct Group
{
    std::optional<int> id;
    std::optional<QString> title;
    std::optional<int> minMarks;
    std::optional<int> maxMarks;
    std::optional<int> attemptedMocks;
    std::optional<QString> status;
    std::optional<int> examId;

    static Group fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

// One counselling session (an element of "/counsellings" "sessions").
struct CounselingSessionModel
{
    std::optional<int> counsellingId;
    std::optional<QString> meetingId;
    std::optional<QString> password; // the meeting's pass code: never logged
    std::optional<QString> counselingDate;
    std::optional<QString> counselingTime;
    std::optional<QString> joinUrl;
    std::optional<Group> group;

    static CounselingSessionModel fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
