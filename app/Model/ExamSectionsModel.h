#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

// One syllabus section of the chosen exam (an element of "/exam_sections").
struct ExamSectionsList
{
    std::optional<int> id; // sent as "section_id"
    std::optional<QString> sectionName;

    static ExamSectionsList fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};
