/*
 * Maps the reply for one syllabus topic, with its videos, recorded lectures and tests, between
 * JSON and structs. Each record type has one table of keys and members that serves both its reader
 * and its writer. The topic record departs from this in one field: its recorded lectures are read
 * in a separate step after the table and are left out when it is written, so the two directions
 * are not mirror images.
 */
#include "TopicsDetailsModel.h"

#include "Api/ReplyContract.h"
#include "RecordFields.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

using namespace RecordJson;

namespace {

// Rows bind a key to a member by pointer, so their order need not follow the struct:
// video_duration stands before created_at here but after it there.
constexpr auto kFoundationVideosFields = std::tuple{
    field("id", &FoundationVideos::id),
    field("topic_id", &FoundationVideos::topicId),
    field("video_title", &FoundationVideos::videoTitle),
    field("video_file", &FoundationVideos::videoFile),
    field("video_duration", &FoundationVideos::videoDuration),
    field("created_at", &FoundationVideos::createdAt),
    field("updated_at", &FoundationVideos::updatedAt),
};

// The member's type decides what a key may hold: topic and faculty are records of
// LiveLectureModel, while accesses keeps its JSON as received. Changing a type in the struct
// therefore changes what is read.
constexpr auto kRecordedListDataFields = std::tuple{
    field("id", &RecordedListData::id),
    field("topic", &RecordedListData::topic),
    field("faculty", &RecordedListData::faculty),
    field("is_deleted", &RecordedListData::isDeleted),
    field("title", &RecordedListData::title),
    field("url", &RecordedListData::url),
    field("lecture_type", &RecordedListData::lectureType),
    field("subject", &RecordedListData::subject),
    field("image", &RecordedListData::image),
    field("videos", &RecordedListData::videos),
    field("lacture_date", &RecordedListData::lactureDate),
    field("start_time", &RecordedListData::startTime),
    field("end_time", &RecordedListData::endTime),
    field("thumbnail", &RecordedListData::thumbnail),
    field("video_description", &RecordedListData::videoDescription),
    field("created_at", &RecordedListData::createdAt),
    field("updated_at", &RecordedListData::updatedAt),
    field("video_duration", &RecordedListData::videoDuration),
    field("accesses", &RecordedListData::accesses),
};

// The member data has no row here on purpose: adding one would make toJson write the lectures too.
constexpr auto kTopicsDetailsFields = std::tuple{
    field("success", &TopicsDetailsModel::success),
    field("message", &TopicsDetailsModel::message),
    field("bmocks", &TopicsDetailsModel::bmocks),
    field("amocks", &TopicsDetailsModel::amocks),
    field("foundation_videos", &TopicsDetailsModel::foundationVideos),
    field("access", &TopicsDetailsModel::access),
    field("course_access", &TopicsDetailsModel::courseAccess),
};

} // namespace

FoundationVideos FoundationVideos::fromJson(const Api::JsonView& object)
{
    return readFields<FoundationVideos>(object, "FoundationVideos", kFoundationVideosFields);
}

json FoundationVideos::toJson() const
{
    return writeFields(*this, kFoundationVideosFields);
}

RecordedListData RecordedListData::fromJson(const Api::JsonView& object)
{
    return readFields<RecordedListData>(object, "RecordedListData", kRecordedListDataFields);
}

json RecordedListData::toJson() const
{
    return writeFields(*this, kRecordedListDataFields);
}

TopicsDetailsModel TopicsDetailsModel::fromJson(const Api::JsonView& object)
{
    // The table pass creates the record, so it must run before data is assigned.
    TopicsDetailsModel details =
        readFields<TopicsDetailsModel>(object, "TopicsDetailsModel", kTopicsDetailsFields);
    // The recorded lectures are read but not written back.
    details.data = list<RecordedListData>(object, "data");
    return details;
}

// Writing a record and reading it back loses data, so this pair cannot serve to copy or store a
// whole topic.
json TopicsDetailsModel::toJson() const
{
    return writeFields(*this, kTopicsDetailsFields);
}
