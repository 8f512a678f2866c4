#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// One speed-maths question ("/speed-math").
struct SpeedMathTestModel
{
    std::optional<bool> success;
    std::optional<QString> equationType;
    std::optional<QString> equation; // the question shown
    std::optional<QString> answer;   // the right choice, compared as exact text
    std::optional<QStringList> options;

    static SpeedMathTestModel fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
