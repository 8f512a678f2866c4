#include "LiveLectureModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace LiveLectureModel {

namespace {

constexpr auto kTopicFields = std::tuple{
    field("id", &Topic::id),
    field("topic_name", &Topic::topicName),
};

constexpr auto kFacultyFields = std::tuple{
    field("id", &Faculty::id),
    field("faculty_name", &Faculty::facultyName),
    field("email", &Faculty::email),
};

constexpr auto kDataFields = std::tuple{
    field("id", &Data::id),
    field("topic", &Data::topic),
    field("faculty", &Data::faculty),
    field("is_deleted", &Data::isDeleted),
    field("title", &Data::title),
    field("url", &Data::url),
    field("lecture_type", &Data::lectureType),
    field("subject", &Data::subject),
    field("image", &Data::image),
    field("videos", &Data::videos),
    field("meeting_id", &Data::meetingId),
    field("password", &Data::password),
    field("lacture_date", &Data::lactureDate),
    field("start_time", &Data::startTime),
    field("end_time", &Data::endTime),
    field("thumbnail", &Data::thumbnail),
    field("video_description", &Data::videoDescription),
    field("created_at", &Data::createdAt),
    field("updated_at", &Data::updatedAt),
};

} // namespace

Topic Topic::fromJson(const Api::JsonView& object)
{
    return readFields<Topic>(object, "Topic", kTopicFields);
}

json Topic::toJson() const
{
    return writeFields(*this, kTopicFields);
}

Faculty Faculty::fromJson(const Api::JsonView& object)
{
    return readFields<Faculty>(object, "Faculty", kFacultyFields);
}

json Faculty::toJson() const
{
    return writeFields(*this, kFacultyFields);
}

Data Data::fromJson(const Api::JsonView& object)
{
    return readFields<Data>(object, "Data", kDataFields);
}

json Data::toJson() const
{
    return writeFields(*this, kDataFields);
}

} // namespace LiveLectureModel
