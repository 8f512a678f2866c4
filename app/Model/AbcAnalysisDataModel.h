#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "Api/JsonView.h"
#include "OptionalText.h"

// The A/B/C topic analysis ("/abc_analysis_new"), shared by the single-test
// and the overall analysis.

// The eight figures of a topic row, kept as received: a number as that very
// number (whole or not, signed or not), anything else (a numeric text, say)
// kept whole beside them. A reply holds thousands of rows of them, so they
// take a few bytes each rather than a JSON value apiece.
class TopicFigures
{
public:
    enum Figure : std::uint8_t {
        Marks,
        TimeTaken,
        TotalAttempted,
        TotalCorrect,
        Accuracy,
        MarksPerMinute,
        StrongThreshold,
        WeakThreshold,
    };
    static constexpr int kCount = 8;
    // The reply's key of each figure, in the order toJson writes them.
    static const char* key(Figure figure);

    // The figure as received; absent for a figure left out or null.
    std::optional<nlohmann::ordered_json> at(Figure figure) const;
    // A null value leaves the figure absent.
    void set(Figure figure, const Api::JsonView& value);
    void setSigned(Figure figure, std::int64_t value) { setNumber(figure, Kind::Signed, std::uint64_t(value)); }
    void setUnsigned(Figure figure, std::uint64_t value) { setNumber(figure, Kind::Unsigned, value); }
    void setReal(Figure figure, double value);
    void setBoolean(Figure figure, bool value) { setNumber(figure, Kind::Boolean, value ? 1 : 0); }

private:
    enum class Kind : std::uint8_t { Absent, Signed, Unsigned, Real, Boolean, Whole };
    void setNumber(Figure figure, Kind kind, std::uint64_t bits);

    // The value's bits by its kind; for a value kept whole, its index in m_whole.
    std::array<std::uint64_t, kCount> m_bits{};
    std::array<Kind, kCount> m_kinds{};
    // The values kept whole, shared by the copies of the row.
    std::shared_ptr<const std::vector<nlohmann::ordered_json>> m_whole;
};

// The fields of one topic row, common to the A/B/C lists and the four
// speed-and-accuracy lists (My Prep's insight groups too). Its texts are
// held by a pointer each; rows that repeat a name share it.
struct TopicFields
{
    std::optional<int> questionSubSectionId;
    OptionalText questionTopicTopicName;
    OptionalText questionSubSectionSubSectionName;
    // "marks", "time_taken", "total_attempted", "total_correct", "accuracy",
    // "marks_per_minute", "strong_threshold", "weak_threshold".
    TopicFigures figures;

    // The one conversion every topic record writes with.
    nlohmann::ordered_json toJson() const;

protected:
    // A row of the kind Row read from object; what names it in the error.
    template <class Row> static Row read(const Api::JsonView& object, const char* what)
    {
        Row row;
        row.readInto(object, what);
        return row;
    }

private:
    void readInto(const Api::JsonView& object, const char* what);
};

// A topic of the A, B or C list.
struct TopicsData : TopicFields
{
    static TopicsData fromJson(const Api::JsonView& object);
};

// A topic of one of the four speed-and-accuracy lists.
struct FastAndRight : TopicFields
{
    static FastAndRight fromJson(const Api::JsonView& object);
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

    static ABCAnalysisModel fromJson(const Api::JsonView& object);
    nlohmann::ordered_json toJson() const;
    // The rows of its seven lists.
    qsizetype rowCount() const;
};

// Puts next in model's place. A model of thousands of rows is freed on a
// worker: freeing it is a pass over every row.
void replaceAbcAnalysis(ABCAnalysisModel& model, ABCAnalysisModel&& next);
