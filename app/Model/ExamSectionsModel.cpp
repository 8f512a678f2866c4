#include "ExamSectionsModel.h"

#include "RecordJson.h"

using namespace RecordJson;

ExamSectionsList ExamSectionsList::fromJson(const json& object)
{
    requireObject(object, "ExamSectionsList");
    ExamSectionsList section;
    section.id = integer(object, "id");
    section.sectionName = text(object, "section_name");
    return section;
}

json ExamSectionsList::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["section_name"] = value(sectionName);
    return object;
}
