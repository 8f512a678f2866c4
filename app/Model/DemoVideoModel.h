#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// One demo lecture.
struct DemoVideo
{
    std::optional<int> id;
    std::optional<nlohmann::ordered_json> topic; // as the service sends it
    std::optional<bool> isDeleted;
    std::optional<QString> title;
    std::optional<QString> url;
    std::optional<QString> lectureType;
    std::optional<QString> videos; // the address PLAY plays
    std::optional<QString> lactureDate;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<QString> thumbnail;
    std::optional<QString> videoDescription;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<int> section;

    static DemoVideo fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

// The "/demo_lectures" reply.
struct DemoVideoModel
{
    std::optional<bool> success;
    std::optional<QList<DemoVideo>> data;
    std::optional<int> access;
    std::optional<bool> courseAccess; // a boolean here, unlike the live lists

    static DemoVideoModel fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
