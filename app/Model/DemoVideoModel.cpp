/*
 * Converts the demo lecture reply and its lectures between JSON and structs. The reply and the
 * single lecture each have a key table that is used for reading and writing alike. The tables
 * stand before the methods because their types are deduced from their initialisers.
 */
#include "DemoVideoModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

// The key "lacture_date" has to stay as spelled, since it is the text looked up and written.
// "videos" is a single text despite its plural.
constexpr auto kDemoVideoFields = std::tuple{
    field("id", &DemoVideo::id),
    field("topic", &DemoVideo::topic),
    field("is_deleted", &DemoVideo::isDeleted),
    field("title", &DemoVideo::title),
    field("url", &DemoVideo::url),
    field("lecture_type", &DemoVideo::lectureType),
    field("videos", &DemoVideo::videos),
    field("lacture_date", &DemoVideo::lactureDate),
    field("start_time", &DemoVideo::startTime),
    field("end_time", &DemoVideo::endTime),
    field("thumbnail", &DemoVideo::thumbnail),
    field("video_description", &DemoVideo::videoDescription),
    field("created_at", &DemoVideo::createdAt),
    field("updated_at", &DemoVideo::updatedAt),
    field("section", &DemoVideo::section),
};

// "data" holds a list of DemoVideo records, whose own keys are in kDemoVideoFields.
constexpr auto kDemoVideoModelFields = std::tuple{
    field("success", &DemoVideoModel::success),
    field("data", &DemoVideoModel::data),
    field("access", &DemoVideoModel::access),
    field("course_access", &DemoVideoModel::courseAccess),
};

} // namespace

DemoVideo DemoVideo::fromJson(const Api::JsonView& object)
{
    return readFields<DemoVideo>(object, "DemoVideo", kDemoVideoFields);
}

json DemoVideo::toJson() const
{
    return writeFields(*this, kDemoVideoFields);
}

DemoVideoModel DemoVideoModel::fromJson(const Api::JsonView& object)
{
    return readFields<DemoVideoModel>(object, "DemoVideoModel", kDemoVideoModelFields);
}

json DemoVideoModel::toJson() const
{
    return writeFields(*this, kDemoVideoModelFields);
}
