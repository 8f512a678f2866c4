#include "GetExamModelData.h"

#include "RecordJson.h"

using namespace RecordJson;

GetExamModelData GetExamModelData::fromJson(const json& object)
{
    requireObject(object, "GetExamModelData");
    GetExamModelData exam;
    exam.id = integer(object, "id");
    exam.examCategoryName = text(object, "exam_category_name");
    return exam;
}

json GetExamModelData::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["exam_category_name"] = value(examCategoryName);
    return object;
}
