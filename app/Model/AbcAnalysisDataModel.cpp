#include "AbcAnalysisDataModel.h"

#include "RecordJson.h"

using namespace RecordJson;

void TopicFields::read(const json& object, const char* what)
{
    requireObject(object, what);
    questionSubSectionId = integer(object, "question__sub_section_id");
    questionTopicTopicName = text(object, "question__topic__topic_name");
    questionSubSectionSubSectionName = text(object, "question__sub_section__sub_section_name");
    marks = any(object, "marks");
    timeTaken = any(object, "time_taken");
    totalAttempted = any(object, "total_attempted");
    totalCorrect = any(object, "total_correct");
    accuracy = any(object, "accuracy");
    marksPerMinute = any(object, "marks_per_minute");
    strongThreshold = any(object, "strong_threshold");
    weakThreshold = any(object, "weak_threshold");
}

json TopicFields::toJson() const
{
    json object = json::object();
    object["question__sub_section_id"] = value(questionSubSectionId);
    object["question__topic__topic_name"] = value(questionTopicTopicName);
    object["question__sub_section__sub_section_name"] = value(questionSubSectionSubSectionName);
    object["marks"] = value(marks);
    object["time_taken"] = value(timeTaken);
    object["total_attempted"] = value(totalAttempted);
    object["total_correct"] = value(totalCorrect);
    object["accuracy"] = value(accuracy);
    object["marks_per_minute"] = value(marksPerMinute);
    object["strong_threshold"] = value(strongThreshold);
    object["weak_threshold"] = value(weakThreshold);
    return object;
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
    requireObject(object, "ABCAnalysisModel");
    ABCAnalysisModel model;
    model.status = text(object, "status");
    model.aTopics = list<TopicsData>(object, "a_topics");
    model.bTopics = list<TopicsData>(object, "b_topics");
    model.cTopics = list<TopicsData>(object, "c_topics");
    model.fastAndRight = list<FastAndRight>(object, "fast_and_right");
    model.slowButRight = list<FastAndRight>(object, "slow_but_right");
    model.fastButWrong = list<FastAndRight>(object, "fast_but_wrong");
    model.slowAndWrong = list<FastAndRight>(object, "slow_and_wrong");
    model.sectionId = any(object, "section_id");
    model.examId = text(object, "exam_id");
    return model;
}

json ABCAnalysisModel::toJson() const
{
    json object = json::object();
    object["status"] = value(status);
    auto put = [&object](const char* key, const auto& records) {
        if (records)
            object[key] = listValue(*records);
    };
    put("a_topics", aTopics);
    put("b_topics", bTopics);
    put("c_topics", cTopics);
    put("fast_and_right", fastAndRight);
    put("slow_but_right", slowButRight);
    put("fast_but_wrong", fastButWrong);
    put("slow_and_wrong", slowAndWrong);
    object["section_id"] = value(sectionId);
    object["exam_id"] = value(examId);
    return object;
}
