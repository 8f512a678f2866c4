#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace Api {
class ReplyContract;
}

namespace RecordJson {
template <class Record> class StreamFields;
}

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
    void set(Figure figure, nlohmann::ordered_json value);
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
// speed-and-accuracy lists.
struct TopicFields
{
    std::optional<int> questionSubSectionId;
    std::optional<QString> questionTopicTopicName;
    std::optional<QString> questionSubSectionSubSectionName;
    // "marks", "time_taken", "total_attempted", "total_correct", "accuracy",
    // "marks_per_minute", "strong_threshold", "weak_threshold".
    TopicFigures figures;

    // The one conversion both topic records write with.
    nlohmann::ordered_json toJson() const;
    // The fields besides the figures, for a reader of the reply's bytes.
    static const RecordJson::StreamFields<TopicFields>& streamFields();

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
    // The reply read straight from its bytes in one pass, with no JSON tree:
    // what fromJson reads from the parsed reply (a list left out or null
    // absent), the rows' texts met more than once held once. nullopt for a
    // body of any other shape (a key twice, a row that is not a record, a
    // value fromJson would refuse) or that does not meet contract: the reply
    // is then parsed and read (or refused) as always.
    static std::optional<ABCAnalysisModel> fromBytes(QByteArrayView body, const Api::ReplyContract& contract);
    // fromBytes for a load that takes only a reply whose status is "Success":
    // any other status is nullopt too, so the tree's reading refuses it.
    static std::optional<ABCAnalysisModel> successFromBytes(QByteArrayView body,
                                                            const Api::ReplyContract& contract);
    // successFromBytes over a reply as it arrives: block is the reply's whole
    // length, not all of it in yet, and waitFor(bytes) blocks until its first
    // bytes are in (false when they never come). Each list is read on the
    // thread pool once its bytes are in, while the rest are on their way,
    // looking only at bytes let through, stepBytes more at a time. What it
    // reads is what successFromBytes reads from the whole reply; nullopt
    // where this reading does not read it (a reply cut short, one whose lists
    // are not plainly found, one the whole reply's reading refuses): that
    // reading then reads or refuses it as always.
    static std::optional<ABCAnalysisModel> successArriving(const QByteArray& block,
                                                           const std::function<bool(qsizetype bytes)>& waitFor,
                                                           const Api::ReplyContract& contract,
                                                           qsizetype stepBytes = 64 * 1024);
    // The rows of its seven lists.
    qsizetype rowCount() const;
};

// Puts next in model's place. A model of thousands of rows is freed on a
// worker: freeing it is a pass over every row.
void replaceAbcAnalysis(ABCAnalysisModel& model, ABCAnalysisModel&& next);
