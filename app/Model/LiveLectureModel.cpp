#include "LiveLectureModel.h"

#include "RecordJson.h"

using namespace RecordJson;

namespace LiveLectureModel {

Topic Topic::fromJson(const json& object)
{
    requireObject(object, "Topic");
    Topic topic;
    topic.id = integer(object, "id");
    topic.topicName = text(object, "topic_name");
    return topic;
}

json Topic::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["topic_name"] = value(topicName);
    return object;
}

Faculty Faculty::fromJson(const json& object)
{
    requireObject(object, "Faculty");
    Faculty faculty;
    faculty.id = integer(object, "id");
    faculty.facultyName = text(object, "faculty_name");
    faculty.email = text(object, "email");
    return faculty;
}

json Faculty::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["faculty_name"] = value(facultyName);
    object["email"] = value(email);
    return object;
}

Data Data::fromJson(const json& object)
{
    requireObject(object, "Data");
    Data lecture;
    lecture.id = integer(object, "id");
    lecture.topic = record<Topic>(object, "topic");
    lecture.faculty = record<Faculty>(object, "faculty");
    lecture.isDeleted = boolean(object, "is_deleted");
    lecture.title = text(object, "title");
    lecture.url = text(object, "url");
    lecture.lectureType = text(object, "lecture_type");
    lecture.subject = text(object, "subject");
    lecture.image = text(object, "image");
    lecture.videos = text(object, "videos");
    lecture.lactureDate = text(object, "lacture_date");
    lecture.startTime = text(object, "start_time");
    lecture.meetingId = any(object, "meeting_id");
    lecture.password = any(object, "password");
    lecture.endTime = text(object, "end_time");
    lecture.thumbnail = text(object, "thumbnail");
    lecture.videoDescription = text(object, "video_description");
    lecture.createdAt = text(object, "created_at");
    lecture.updatedAt = text(object, "updated_at");
    return lecture;
}

json Data::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    if (topic)
        object["topic"] = topic->toJson();
    if (faculty)
        object["faculty"] = faculty->toJson();
    object["is_deleted"] = value(isDeleted);
    object["title"] = value(title);
    object["url"] = value(url);
    object["lecture_type"] = value(lectureType);
    object["subject"] = value(subject);
    object["image"] = value(image);
    object["videos"] = value(videos);
    object["meeting_id"] = value(meetingId);
    object["password"] = value(password);
    object["lacture_date"] = value(lactureDate);
    object["start_time"] = value(startTime);
    object["end_time"] = value(endTime);
    object["thumbnail"] = value(thumbnail);
    object["video_description"] = value(videoDescription);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    return object;
}

} // namespace LiveLectureModel
