#include "MyPrepModel.h"

#include "RecordFields.h"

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

FastAndRightData FastAndRightData::fromJson(const Api::JsonView& object)
{
    return readFields<FastAndRightData>(object, "FastAndRightData", kFastAndRightDataFields);
}

json FastAndRightData::toJson() const
{
    return writeFields(*this, kFastAndRightDataFields);
}

MyPrepModel MyPrepModel::fromJson(const Api::JsonView& object)
{
    return readFields<MyPrepModel>(object, "MyPrepModel", kMyPrepModelFields);
}

json MyPrepModel::toJson() const
{
    return writeFields(*this, kMyPrepModelFields);
}
