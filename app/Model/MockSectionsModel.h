#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// One section of an area or sectional series (an element of the
// "/mock-section" reply's "mocks").
struct Mocks
{
    std::optional<int> id;
    std::optional<bool> isDeleted;
    std::optional<QString> sectionName;
    std::optional<QString> displayOrder;
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<int> totalTests;

    // Throws RecordJson::RecordError on a value of the wrong kind.
    static Mocks fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;

    bool operator==(const Mocks&) const = default;
};
