#include "MyPrepModel.h"

#include "RecordJson.h"

using namespace RecordJson;

FastAndRightData FastAndRightData::fromJson(const json& object)
{
    requireObject(object, "FastAndRightData");
    FastAndRightData row;
    row.questionSubSectionId = integer(object, "question__sub_section_id");
    row.questionTopicTopicName = text(object, "question__topic__topic_name");
    row.questionSubSectionSubSectionName = text(object, "question__sub_section__sub_section_name");
    row.marks = any(object, "marks");
    row.timeTaken = any(object, "time_taken");
    row.totalAttempted = any(object, "total_attempted");
    row.totalCorrect = any(object, "total_correct");
    row.accuracy = any(object, "accuracy");
    row.marksPerMinute = any(object, "marks_per_minute");
    row.strongThreshold = any(object, "strong_threshold");
    row.weakThreshold = any(object, "weak_threshold");
    return row;
}

json FastAndRightData::toJson() const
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

MyPrepModel MyPrepModel::fromJson(const json& object)
{
    requireObject(object, "MyPrepModel");
    MyPrepModel model;
    model.fastAndRight = list<FastAndRightData>(object, "fast_and_right");
    model.slowButRight = list<FastAndRightData>(object, "slow_but_right");
    model.fastButWrong = list<FastAndRightData>(object, "fast_but_wrong");
    model.slowAndWrong = list<FastAndRightData>(object, "slow_and_wrong");
    return model;
}

json MyPrepModel::toJson() const
{
    json object = json::object();
    if (fastAndRight)
        object["fast_and_right"] = listValue(*fastAndRight);
    if (slowButRight)
        object["slow_but_right"] = listValue(*slowButRight);
    if (fastButWrong)
        object["fast_but_wrong"] = listValue(*fastButWrong);
    if (slowAndWrong)
        object["slow_and_wrong"] = listValue(*slowAndWrong);
    return object;
}
