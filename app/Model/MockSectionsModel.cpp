#include "MockSectionsModel.h"

#include "RecordJson.h"

using namespace RecordJson;

Mocks Mocks::fromJson(const json& object)
{
    requireObject(object, "Mocks");
    Mocks section;
    section.id = integer(object, "id");
    section.isDeleted = boolean(object, "is_deleted");
    section.sectionName = text(object, "section_name");
    section.displayOrder = text(object, "display_order");
    section.status = text(object, "status");
    section.createdAt = text(object, "created_at");
    section.updatedAt = text(object, "updated_at");
    section.totalTests = integer(object, "total_tests");
    return section;
}

json Mocks::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["is_deleted"] = value(isDeleted);
    object["section_name"] = value(sectionName);
    object["display_order"] = value(displayOrder);
    object["status"] = value(status);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    object["total_tests"] = value(totalTests);
    return object;
}
