#include "MyPrepModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

constexpr auto kMyPrepModelFields = std::tuple{
    field("fast_and_right", &MyPrepModel::fastAndRight),
    field("slow_but_right", &MyPrepModel::slowButRight),
    field("fast_but_wrong", &MyPrepModel::fastButWrong),
    field("slow_and_wrong", &MyPrepModel::slowAndWrong),
};

} // namespace

FastAndRightData FastAndRightData::fromJson(const Api::JsonView& object)
{
    return read<FastAndRightData>(object, "FastAndRightData");
}

MyPrepModel MyPrepModel::fromJson(const Api::JsonView& object)
{
    return readFields<MyPrepModel>(object, "MyPrepModel", kMyPrepModelFields);
}

json MyPrepModel::toJson() const
{
    return writeFields(*this, kMyPrepModelFields);
}
