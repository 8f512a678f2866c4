#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "AbcAnalysisDataModel.h"
#include "Api/JsonView.h"

// One topic row of a My Prep insight group; the service does the grouping.
// It is the row of the A/B/C analysis' four speed-and-accuracy lists, and
// held the same way: a group holds thousands, so its eight figures take a
// few bytes each rather than a JSON value apiece.
struct FastAndRightData : TopicFields
{
    static FastAndRightData fromJson(const Api::JsonView& json);
};

// The "/my_prep" reply: four insight groups, each absent when the reply has none.
struct MyPrepModel
{
    std::optional<QList<FastAndRightData>> fastAndRight;
    std::optional<QList<FastAndRightData>> slowButRight;
    std::optional<QList<FastAndRightData>> fastButWrong;
    std::optional<QList<FastAndRightData>> slowAndWrong;

    static MyPrepModel fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
