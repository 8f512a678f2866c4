#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// The asked word of a vocabulary question.
struct RandomRecord
{
    std::optional<int> id;
    std::optional<bool> isDeleted;
    std::optional<QString> word;    // the right choice
    std::optional<QString> meaning; // the question shown
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static RandomRecord fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

// One wrong choice.
struct Options
{
    std::optional<QString> word;

    static Options fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

// One vocabulary question ("/vocabulary-questions").
struct VocabularyTestModel
{
    std::optional<QList<RandomRecord>> randomRecord; // only the first item is asked
    std::optional<QList<Options>> options;

    static VocabularyTestModel fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
