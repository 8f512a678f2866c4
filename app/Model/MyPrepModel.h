#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

namespace Api {
class ReplyContract;
}

namespace RecordJson {
template <class Record> class StreamFields;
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

    static FastAndRightData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    static const RecordJson::StreamFields<FastAndRightData>& streamFields();
};

// The "/my_prep" reply: four insight groups, each absent when the reply has none.
struct MyPrepModel
{
    std::optional<QList<FastAndRightData>> fastAndRight;
    std::optional<QList<FastAndRightData>> slowButRight;
    std::optional<QList<FastAndRightData>> fastButWrong;
    std::optional<QList<FastAndRightData>> slowAndWrong;

    static MyPrepModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The reply read straight from its bytes, with no JSON tree: the groups
    // fromJson reads from the parsed reply (a group left out or null absent),
    // each read as the reader meets its rows, and into replyValues (when
    // given) the reply's "status" as received. nullopt for a body of any
    // other shape (a group twice, a row that is not a record) or that does
    // not meet contract: the reply is then parsed and read as always.
    static std::optional<MyPrepModel> fromBytes(QByteArrayView body, const Api::ReplyContract& contract,
                                                nlohmann::ordered_json* replyValues = nullptr);
};
