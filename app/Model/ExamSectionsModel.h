#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include "Api/JsonView.h"

#include "SectionAreaModel.h"
#include <optional>

// One syllabus section of the chosen exam (an element of "/exam_sections").
struct ExamSectionsList
{
    std::optional<int> id; // sent as "section_id"
    std::optional<QString> sectionName;

    static ExamSectionsList fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

// One topic of a syllabus section (an element of "/section_topics").
struct SectionTopicsList
{
    std::optional<int> id; // sent as "topic_id"
    std::optional<bool> isDeleted;
    std::optional<int> sectionId;
    std::optional<int> subSectionId;
    std::optional<QString> topicName;
    std::optional<QString> displayOrder;
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static SectionTopicsList fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
