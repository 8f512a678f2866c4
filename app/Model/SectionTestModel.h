#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

#include "OptionalText.h"

// One test of a list: the record the catalogue, the test engine and the
// syllabus topics pass around. Fields follow the JSON keys in their order.
struct SectionTestList
{
    std::optional<int> id;
    std::optional<bool> isDeleted;
    std::optional<int> examcategoryId;
    std::optional<int> examMasterId;
    OptionalText mockTitle;
    std::optional<int> sectionId;
    std::optional<int> subSectionId;
    std::optional<int> mockType;
    OptionalText mockLevel;
    OptionalText mockDuration; // whole minutes as decimal text
    OptionalText negativeMarks;
    OptionalText questionIds;
    std::optional<int> totalQuestions;
    std::optional<int> totalMarks;
    std::optional<int> correctMarks;
    std::optional<int> wrongMarks;
    OptionalText testDate; // "yyyy-MM-dd"
    std::optional<int> isAccessible;
    OptionalText attemptedAt;
    OptionalText status;
    std::optional<int> calculator;
    OptionalText createdAt;
    OptionalText updatedAt;
    std::optional<int> isEnd; // 1 ended, 0 started, otherwise not started
    std::optional<int> marks;
    std::optional<double> marksPerMinute;
    // Kept exactly as received, whatever their JSON kind.
    std::optional<nlohmann::ordered_json> studentId;
    std::optional<nlohmann::ordered_json> percentile;
    std::optional<nlohmann::ordered_json> rank;

    // Throws RecordJson::RecordError on a value of the wrong kind.
    static SectionTestList fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
