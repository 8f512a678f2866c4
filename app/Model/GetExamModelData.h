#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// One exam the student can choose (an element of the "/getExam" reply).
struct GetExamModelData
{
    std::optional<int> id;
    std::optional<QString> examCategoryName;

    // Throws RecordJson::RecordError on a value of the wrong kind.
    static GetExamModelData fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const GetExamModelData&) const = default;
};
