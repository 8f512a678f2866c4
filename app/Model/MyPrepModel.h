#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

namespace Api {
class ReplyContract;
}

// One topic row of a My Prep insight group; the service does the grouping.
struct FastAndRightData
{
    std::optional<int> questionSubSectionId;
    std::optional<QString> questionTopicTopicName; // the only value the pages show
    std::optional<QString> questionSubSectionSubSectionName;
    // Figures kept exactly as received.
    std::optional<nlohmann::ordered_json> marks;
    std::optional<nlohmann::ordered_json> timeTaken;
    std::optional<nlohmann::ordered_json> totalAttempted;
    std::optional<nlohmann::ordered_json> totalCorrect;
    std::optional<nlohmann::ordered_json> accuracy;
    std::optional<nlohmann::ordered_json> marksPerMinute;
    std::optional<nlohmann::ordered_json> strongThreshold;
    std::optional<nlohmann::ordered_json> weakThreshold;

    static FastAndRightData fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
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
