#include "TopicsDetailsModel.h"

#include "RecordJson.h"

using namespace RecordJson;

FoundationVideos FoundationVideos::fromJson(const json& object)
{
    requireObject(object, "FoundationVideos");
    FoundationVideos video;
    video.id = integer(object, "id");
    video.topicId = integer(object, "topic_id");
    video.videoTitle = text(object, "video_title");
    video.videoFile = text(object, "video_file");
    video.createdAt = text(object, "created_at");
    video.videoDuration = integer(object, "video_duration");
    video.updatedAt = text(object, "updated_at");
    return video;
}

json FoundationVideos::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["topic_id"] = value(topicId);
    object["video_title"] = value(videoTitle);
    object["video_file"] = value(videoFile);
    object["video_duration"] = value(videoDuration);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    return object;
}

RecordedListData RecordedListData::fromJson(const json& object)
{
    requireObject(object, "RecordedListData");
    RecordedListData lecture;
    lecture.id = integer(object, "id");
    lecture.topic = record<LiveLectureModel::Topic>(object, "topic");
    lecture.faculty = record<LiveLectureModel::Faculty>(object, "faculty");
    lecture.isDeleted = boolean(object, "is_deleted");
    lecture.title = text(object, "title");
    lecture.url = text(object, "url");
    lecture.lectureType = text(object, "lecture_type");
    lecture.subject = text(object, "subject");
    lecture.image = text(object, "image");
    lecture.videos = text(object, "videos");
    lecture.lactureDate = text(object, "lacture_date");
    lecture.startTime = text(object, "start_time");
    lecture.endTime = text(object, "end_time");
    lecture.thumbnail = text(object, "thumbnail");
    lecture.videoDescription = text(object, "video_description");
    lecture.createdAt = text(object, "created_at");
    lecture.accesses = any(object, "accesses");
    lecture.videoDuration = integer(object, "video_duration");
    lecture.updatedAt = text(object, "updated_at");
    return lecture;
}

json RecordedListData::toJson() const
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
    object["lacture_date"] = value(lactureDate);
    object["start_time"] = value(startTime);
    object["end_time"] = value(endTime);
    object["thumbnail"] = value(thumbnail);
    object["video_description"] = value(videoDescription);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    object["video_duration"] = value(videoDuration);
    object["accesses"] = value(accesses);
    return object;
}

TopicsDetailsModel TopicsDetailsModel::fromJson(const json& object)
{
    requireObject(object, "TopicsDetailsModel");
    TopicsDetailsModel details;
    details.success = boolean(object, "success");
    details.message = text(object, "message");
    details.bmocks = list<SectionTestList>(object, "bmocks");
    details.amocks = list<SectionTestList>(object, "amocks");
    details.foundationVideos = list<FoundationVideos>(object, "foundation_videos");
    details.data = list<RecordedListData>(object, "data");
    details.access = integer(object, "access");
    details.courseAccess = boolean(object, "course_access");
    return details;
}

json TopicsDetailsModel::toJson() const
{
    json object = json::object();
    object["success"] = value(success);
    object["message"] = value(message);
    if (bmocks)
        object["bmocks"] = listValue(*bmocks);
    if (amocks)
        object["amocks"] = listValue(*amocks);
    if (foundationVideos)
        object["foundation_videos"] = listValue(*foundationVideos);
    object["access"] = value(access);
    object["course_access"] = value(courseAccess);
    return object;
}
