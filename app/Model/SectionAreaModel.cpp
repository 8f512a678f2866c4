/*
 * Converts a section area to and from JSON through one table that pairs keys with members;
 * fromJson and toJson are both given that table, so a key renamed in it changes in both
 * directions.
 */
#include "SectionAreaModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

// A member added to the struct needs its row here too, as neither direction is given another list.
constexpr auto kSectionAreaModelFields = std::tuple{
    field("id", &SectionAreaModel::id),
    field("is_deleted", &SectionAreaModel::isDeleted),
    field("section_id", &SectionAreaModel::sectionId),
    field("sub_section_name", &SectionAreaModel::subSectionName),
    field("weak", &SectionAreaModel::weak),
    field("moderate", &SectionAreaModel::moderate),
    field("strong", &SectionAreaModel::strong),
    field("display_order", &SectionAreaModel::displayOrder),
    field("status", &SectionAreaModel::status),
    field("created_at", &SectionAreaModel::createdAt),
    field("updated_at", &SectionAreaModel::updatedAt),
};

} // namespace

SectionAreaModel SectionAreaModel::fromJson(const Api::JsonView& object)
{
    return readFields<SectionAreaModel>(object, "SectionAreaModel", kSectionAreaModelFields);
}

json SectionAreaModel::toJson() const
{
    return writeFields(*this, kSectionAreaModelFields);
}
