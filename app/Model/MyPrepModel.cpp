#include "MyPrepModel.h"

#include <memory>

#include "Api/ReplyContract.h"
#include "RecordFields.h"
#include "RecordListBytes.h"
#include "RecordStream.h"

using namespace RecordJson;

namespace {

constexpr auto kFastAndRightDataFields = std::tuple{
    field("question__sub_section_id", &FastAndRightData::questionSubSectionId),
    field("question__topic__topic_name", &FastAndRightData::questionTopicTopicName),
    field("question__sub_section__sub_section_name", &FastAndRightData::questionSubSectionSubSectionName),
    field("marks", &FastAndRightData::marks),
    field("time_taken", &FastAndRightData::timeTaken),
    field("total_attempted", &FastAndRightData::totalAttempted),
    field("total_correct", &FastAndRightData::totalCorrect),
    field("accuracy", &FastAndRightData::accuracy),
    field("marks_per_minute", &FastAndRightData::marksPerMinute),
    field("strong_threshold", &FastAndRightData::strongThreshold),
    field("weak_threshold", &FastAndRightData::weakThreshold),
};

constexpr auto kMyPrepModelFields = std::tuple{
    field("fast_and_right", &MyPrepModel::fastAndRight),
    field("slow_but_right", &MyPrepModel::slowButRight),
    field("fast_but_wrong", &MyPrepModel::fastButWrong),
    field("slow_and_wrong", &MyPrepModel::slowAndWrong),
};

} // namespace

FastAndRightData FastAndRightData::fromJson(const json& object)
{
    return readFields<FastAndRightData>(object, "FastAndRightData", kFastAndRightDataFields);
}

json FastAndRightData::toJson() const
{
    return writeFields(*this, kFastAndRightDataFields);
}

const StreamFields<FastAndRightData>& FastAndRightData::streamFields()
{
    static const StreamFields<FastAndRightData> fields(kFastAndRightDataFields);
    return fields;
}

MyPrepModel MyPrepModel::fromJson(const json& object)
{
    return readFields<MyPrepModel>(object, "MyPrepModel", kMyPrepModelFields);
}

json MyPrepModel::toJson() const
{
    return writeFields(*this, kMyPrepModelFields);
}

std::optional<MyPrepModel> MyPrepModel::fromBytes(QByteArrayView body, const Api::ReplyContract& contract,
                                                  json* replyValues)
{
    // Each group is read in a pass of its own over the bytes, the others
    // passed over; the first keeps the reply's own "status". The passes share
    // nothing but the bytes: the last three go to the thread pool while this
    // thread reads the first, and one still waiting there when that is done
    // is read here after all (it never waits for a thread to come free).
    static const std::vector<std::string> groups{"fast_and_right", "slow_but_right", "fast_but_wrong",
                                                 "slow_and_wrong"};
    // Where the groups stand in the bytes are found first, so that each pass
    // reads the reply with the other groups' lists made empty: it passes
    // them over unread either way, and each group's bytes are still read
    // (and checked) by its own pass, so the passes together read the reply
    // once rather than each of them all of it. Where they are not found
    // (a group named twice, brackets that do not pair), each pass reads the
    // whole reply.
    const std::optional<std::vector<ListSpan>> spans = findListSpans(body, groups);
    std::optional<RecordList<FastAndRightData>> read[4];
    const auto readGroup = [&](std::size_t i) {
        const bool first = i == 0;
        ListShape shape{.listKey = groups[i], .mayBeLeftOut = true};
        if (first)
            shape.kept = {"status"};
        try {
            QByteArray othersEmpty;
            if (spans) {
                std::vector<ListSpan> others = *spans;
                others[i] = ListSpan();
                othersEmpty = withListsEmpty(body, others);
            }
            read[i] =
                readRecordList(spans ? QByteArrayView(othersEmpty) : body, shape, FastAndRightData::streamFields(),
                               listContract(contract, groups, groups[i], first));
        } catch (...) {
            // Not read: the reply is parsed and read as always.
            read[i].reset();
        }
    };
    runPasses(int(groups.size()), [&readGroup](int i) { readGroup(std::size_t(i)); });

    MyPrepModel prep;
    std::optional<QList<FastAndRightData>>* into[] = {&prep.fastAndRight, &prep.slowButRight, &prep.fastButWrong,
                                                      &prep.slowAndWrong};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!read[i])
            return std::nullopt;
        if (read[i]->present)
            *into[i] = std::move(read[i]->rows);
    }
    if (replyValues)
        *replyValues = std::move(read[0]->kept);
    return prep;
}
