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

SectionTopicsList SectionTopicsList::fromJson(const json& object)
{
    requireObject(object, "SectionTopicsList");
    SectionTopicsList topic;
    topic.id = integer(object, "id");
    topic.isDeleted = boolean(object, "is_deleted");
    topic.sectionId = integer(object, "section_id");
    topic.subSectionId = integer(object, "sub_section_id");
    topic.topicName = text(object, "topic_name");
    topic.displayOrder = text(object, "display_order");
    topic.status = text(object, "status");
    topic.createdAt = text(object, "created_at");
    topic.updatedAt = text(object, "updated_at");
    return topic;
}

json SectionTopicsList::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["is_deleted"] = value(isDeleted);
    object["section_id"] = value(sectionId);
    object["sub_section_id"] = value(subSectionId);
    object["topic_name"] = value(topicName);
    object["display_order"] = value(displayOrder);
    object["status"] = value(status);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    return object;
}
