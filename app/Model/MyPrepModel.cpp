#include "MyPrepModel.h"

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
    // passed over; the first keeps the reply's own "status".
    const std::vector<std::string> groups{"fast_and_right", "slow_but_right", "fast_but_wrong", "slow_and_wrong"};
    std::optional<QList<FastAndRightData>> read[4];
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const bool first = i == 0;
        ListShape shape{.listKey = groups[i], .mayBeLeftOut = true};
        if (first)
            shape.kept = {"status"};
        auto list = readRecordList(body, shape, FastAndRightData::streamFields(),
                                   listContract(contract, groups, groups[i], first));
        if (!list)
            return std::nullopt;
        if (first && replyValues)
            *replyValues = std::move(list->kept);
        if (list->present)
            read[i] = std::move(list->rows);
    }
    MyPrepModel prep;
    prep.fastAndRight = std::move(read[0]);
    prep.slowButRight = std::move(read[1]);
    prep.fastButWrong = std::move(read[2]);
    prep.slowAndWrong = std::move(read[3]);
    return prep;
}
