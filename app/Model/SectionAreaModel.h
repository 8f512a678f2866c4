#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// One area (sub-section) of a section: an element of the "/section_areas" reply.
struct SectionAreaModel
{
    std::optional<int> id; // sent as "subsection_id"
    std::optional<bool> isDeleted;
    std::optional<int> sectionId;
    std::optional<QString> subSectionName;
    std::optional<QString> weak;
    std::optional<nlohmann::ordered_json> moderate; // any kind, kept as received
    std::optional<QString> strong;
    std::optional<QString> displayOrder;
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static SectionAreaModel fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
