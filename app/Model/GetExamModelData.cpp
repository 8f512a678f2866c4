/*
 * Converts one selectable exam between JSON and its struct, with a single key table shared by
 * fromJson and toJson so that both use the same keys.
 */
#include "GetExamModelData.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

constexpr auto kGetExamModelDataFields = std::tuple{
    field("id", &GetExamModelData::id),
    field("exam_category_name", &GetExamModelData::examCategoryName),
};

} // namespace

GetExamModelData GetExamModelData::fromJson(const Api::JsonView& object)
{
    return readFields<GetExamModelData>(object, "GetExamModelData", kGetExamModelDataFields);
}

json GetExamModelData::toJson() const
{
    return writeFields(*this, kGetExamModelDataFields);
}
