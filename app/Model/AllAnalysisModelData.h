#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// Records of the overall analysis ("/analysis_new"). Their names are shared
// with the single-test analysis records, hence the namespace.
namespace AllAnalysisModelData {

// One full mock's overall result: a row of the chart.
struct ExamWiseStats
{
    std::optional<int> mockTestId;
    std::optional<QString> mockTestMockTitle;
    std::optional<int> totalQuestion;
    std::optional<int> attempted;
    std::optional<int> right;
    std::optional<int> wrong;
    std::optional<int> marks;
    std::optional<int> percentage;
    std::optional<int> timeTaken;
    std::optional<double> marksPerMinute;
    std::optional<double> rightAccuracy;
    std::optional<double> avgAttempt;
    std::optional<nlohmann::ordered_json> percentile; // kept as received

    static ExamWiseStats fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

// A section of the exam: a section chip.
struct Sections
{
    std::optional<int> id;
    std::optional<bool> isDeleted;
    std::optional<QString> sectionName;
    std::optional<QString> displayOrder;
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static Sections fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

} // namespace AllAnalysisModelData
