#include "AbcAnalysisDataModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

constexpr auto kTopicRowFields = std::tuple{
    field("question__sub_section_id", &TopicFields::questionSubSectionId),
    field("question__topic__topic_name", &TopicFields::questionTopicTopicName),
    field("question__sub_section__sub_section_name", &TopicFields::questionSubSectionSubSectionName),
    field("marks", &TopicFields::marks),
    field("time_taken", &TopicFields::timeTaken),
    field("total_attempted", &TopicFields::totalAttempted),
    field("total_correct", &TopicFields::totalCorrect),
    field("accuracy", &TopicFields::accuracy),
    field("marks_per_minute", &TopicFields::marksPerMinute),
    field("strong_threshold", &TopicFields::strongThreshold),
    field("weak_threshold", &TopicFields::weakThreshold),
};

constexpr auto kABCAnalysisModelFields = std::tuple{
    field("status", &ABCAnalysisModel::status),
    field("a_topics", &ABCAnalysisModel::aTopics),
    field("b_topics", &ABCAnalysisModel::bTopics),
    field("c_topics", &ABCAnalysisModel::cTopics),
    field("fast_and_right", &ABCAnalysisModel::fastAndRight),
    field("slow_but_right", &ABCAnalysisModel::slowButRight),
    field("fast_but_wrong", &ABCAnalysisModel::fastButWrong),
    field("slow_and_wrong", &ABCAnalysisModel::slowAndWrong),
    field("section_id", &ABCAnalysisModel::sectionId),
    field("exam_id", &ABCAnalysisModel::examId),
};

} // namespace

void TopicFields::read(const json& object, const char* what)
{
    requireObject(object, what);
    readFieldsInto(*this, object, kTopicRowFields);
}

json TopicFields::toJson() const
{
    return writeFields(*this, kTopicRowFields);
}

TopicsData TopicsData::fromJson(const json& object)
{
    TopicsData topic;
    topic.read(object, "TopicsData");
    return topic;
}

FastAndRight FastAndRight::fromJson(const json& object)
{
    FastAndRight topic;
    topic.read(object, "FastAndRight");
    return topic;
}

ABCAnalysisModel ABCAnalysisModel::fromJson(const json& object)
{
    return readFields<ABCAnalysisModel>(object, "ABCAnalysisModel", kABCAnalysisModelFields);
}

json ABCAnalysisModel::toJson() const
{
    return writeFields(*this, kABCAnalysisModelFields);
}
