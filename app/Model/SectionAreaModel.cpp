#include "SectionAreaModel.h"

#include "RecordJson.h"

using namespace RecordJson;

SectionAreaModel SectionAreaModel::fromJson(const json& object)
{
    requireObject(object, "SectionAreaModel");
    SectionAreaModel area;
    area.id = integer(object, "id");
    area.isDeleted = boolean(object, "is_deleted");
    area.sectionId = integer(object, "section_id");
    area.subSectionName = text(object, "sub_section_name");
    area.weak = text(object, "weak");
    area.moderate = any(object, "moderate");
    area.strong = text(object, "strong");
    area.displayOrder = text(object, "display_order");
    area.status = text(object, "status");
    area.createdAt = text(object, "created_at");
    area.updatedAt = text(object, "updated_at");
    return area;
}

json SectionAreaModel::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["is_deleted"] = value(isDeleted);
    object["section_id"] = value(sectionId);
    object["sub_section_name"] = value(subSectionName);
    object["weak"] = value(weak);
    object["moderate"] = value(moderate);
    object["strong"] = value(strong);
    object["display_order"] = value(displayOrder);
    object["status"] = value(status);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    return object;
}
