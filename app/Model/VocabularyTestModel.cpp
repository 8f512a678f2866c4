/*
 * Maps a vocabulary question, its asked word and its wrong choices between JSON and structs. Each
 * of the three types passes one table of keys to both readFields and writeFields, so its two
 * directions stay in step.
 */
#include "VocabularyTestModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

constexpr auto kRandomRecordFields = std::tuple{
    field("id", &RandomRecord::id),
    field("is_deleted", &RandomRecord::isDeleted),
    field("word", &RandomRecord::word),
    field("meaning", &RandomRecord::meaning),
    field("created_at", &RandomRecord::createdAt),
    field("updated_at", &RandomRecord::updatedAt),
};

constexpr auto kOptionsFields = std::tuple{
    field("word", &Options::word),
};

// Both keys hold lists, so even the single asked word arrives inside one. Either list can be unset
// or empty, which code that takes the first item has to check.
constexpr auto kVocabularyTestModelFields = std::tuple{
    field("random_record", &VocabularyTestModel::randomRecord),
    field("options", &VocabularyTestModel::options),
};

} // namespace

RandomRecord RandomRecord::fromJson(const Api::JsonView& object)
{
    return readFields<RandomRecord>(object, "RandomRecord", kRandomRecordFields);
}

json RandomRecord::toJson() const
{
    return writeFields(*this, kRandomRecordFields);
}

Options Options::fromJson(const Api::JsonView& object)
{
    return readFields<Options>(object, "Options", kOptionsFields);
}

json Options::toJson() const
{
    return writeFields(*this, kOptionsFields);
}

VocabularyTestModel VocabularyTestModel::fromJson(const Api::JsonView& object)
{
    return readFields<VocabularyTestModel>(object, "VocabularyTestModel", kVocabularyTestModelFields);
}

json VocabularyTestModel::toJson() const
{
    return writeFields(*this, kVocabularyTestModelFields);
}
