/*
 * Converts syllabus sections and their topics between JSON and the header's two structs. Each
 * struct has one table pairing its JSON keys with members, and fromJson and toJson hand that same
 * table to the RecordJson helpers, so both directions use identical keys. A member without a table
 * entry would be neither read nor written.
 */
#include "ExamSectionsModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

constexpr auto kExamSectionsListFields = std::tuple{
    field("id", &ExamSectionsList::id),
    field("section_name", &ExamSectionsList::sectionName),
};

// "display_order" fills a text member, so ordering topics by a plain text comparison would put
// "10" before "2".
constexpr auto kSectionTopicsListFields = std::tuple{
    field("id", &SectionTopicsList::id),
    field("is_deleted", &SectionTopicsList::isDeleted),
    field("section_id", &SectionTopicsList::sectionId),
    field("sub_section_id", &SectionTopicsList::subSectionId),
    field("topic_name", &SectionTopicsList::topicName),
    field("display_order", &SectionTopicsList::displayOrder),
    field("status", &SectionTopicsList::status),
    field("created_at", &SectionTopicsList::createdAt),
    field("updated_at", &SectionTopicsList::updatedAt),
};

} // namespace

ExamSectionsList ExamSectionsList::fromJson(const Api::JsonView& object)
{
    return readFields<ExamSectionsList>(object, "ExamSectionsList", kExamSectionsListFields);
}

json ExamSectionsList::toJson() const
{
    return writeFields(*this, kExamSectionsListFields);
}

SectionTopicsList SectionTopicsList::fromJson(const Api::JsonView& object)
{
    return readFields<SectionTopicsList>(object, "SectionTopicsList", kSectionTopicsListFields);
}

json SectionTopicsList::toJson() const
{
    return writeFields(*this, kSectionTopicsListFields);
}
