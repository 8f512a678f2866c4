#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

// The A/B/C topic analysis ("/abc_analysis_new"), shared by the single-test
// and the overall analysis.

// The fields of one topic row, common to the A/B/C lists and the four
// speed-and-accuracy lists.
struct TopicFields
{
    std::optional<int> questionSubSectionId;
    std::optional<QString> questionTopicTopicName;
    std::optional<QString> questionSubSectionSubSectionName;
    std::optional<nlohmann::ordered_json> marks;
    std::optional<nlohmann::ordered_json> timeTaken;
    std::optional<nlohmann::ordered_json> totalAttempted;
    std::optional<nlohmann::ordered_json> totalCorrect;
    std::optional<nlohmann::ordered_json> accuracy;
    std::optional<nlohmann::ordered_json> marksPerMinute;
    std::optional<nlohmann::ordered_json> strongThreshold;
    std::optional<nlohmann::ordered_json> weakThreshold;

    // The one conversion both topic records write with.
    nlohmann::ordered_json toJson() const;

protected:
    void read(const nlohmann::ordered_json& object, const char* what);
};

// A topic of the A, B or C list.
struct TopicsData : TopicFields
{
    static TopicsData fromJson(const nlohmann::ordered_json& object);
};

// A topic of one of the four speed-and-accuracy lists.
struct FastAndRight : TopicFields
{
    static FastAndRight fromJson(const nlohmann::ordered_json& object);
};

struct ABCAnalysisModel
{
    std::optional<QString> status;
    std::optional<QList<TopicsData>> aTopics;
    std::optional<QList<TopicsData>> bTopics;
    std::optional<QList<TopicsData>> cTopics;
    std::optional<QList<FastAndRight>> fastAndRight;
    std::optional<QList<FastAndRight>> slowButRight;
    std::optional<QList<FastAndRight>> fastButWrong;
    std::optional<QList<FastAndRight>> slowAndWrong;
    std::optional<nlohmann::ordered_json> sectionId;
    std::optional<QString> examId;

    static ABCAnalysisModel fromJson(const nlohmann::ordered_json& object);
    nlohmann::ordered_json toJson() const;
};
