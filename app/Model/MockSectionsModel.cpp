#include "MockSectionsModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

constexpr auto kMocksFields = std::tuple{
    field("id", &Mocks::id),
    field("is_deleted", &Mocks::isDeleted),
    field("section_name", &Mocks::sectionName),
    field("display_order", &Mocks::displayOrder),
    field("status", &Mocks::status),
    field("created_at", &Mocks::createdAt),
    field("updated_at", &Mocks::updatedAt),
    field("total_tests", &Mocks::totalTests),
};

} // namespace

Mocks Mocks::fromJson(const Api::JsonView& object)
{
    return readFields<Mocks>(object, "Mocks", kMocksFields);
}

json Mocks::toJson() const
{
    return writeFields(*this, kMocksFields);
}
