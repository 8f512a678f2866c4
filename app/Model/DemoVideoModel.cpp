#include "DemoVideoModel.h"

#include "RecordJson.h"

using namespace RecordJson;

DemoVideo DemoVideo::fromJson(const json& object)
{
    requireObject(object, "DemoVideo");
    DemoVideo demo;
    demo.id = integer(object, "id");
    demo.topic = any(object, "topic");
    demo.isDeleted = boolean(object, "is_deleted");
    demo.title = text(object, "title");
    demo.url = text(object, "url");
    demo.lectureType = text(object, "lecture_type");
    demo.videos = text(object, "videos");
    demo.lactureDate = text(object, "lacture_date");
    demo.startTime = text(object, "start_time");
    demo.endTime = text(object, "end_time");
    demo.thumbnail = text(object, "thumbnail");
    demo.videoDescription = text(object, "video_description");
    demo.createdAt = text(object, "created_at");
    demo.updatedAt = text(object, "updated_at");
    demo.section = integer(object, "section");
    return demo;
}

json DemoVideo::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["topic"] = value(topic);
    object["is_deleted"] = value(isDeleted);
    object["title"] = value(title);
    object["url"] = value(url);
    object["lecture_type"] = value(lectureType);
    object["videos"] = value(videos);
    object["lacture_date"] = value(lactureDate);
    object["start_time"] = value(startTime);
    object["end_time"] = value(endTime);
    object["thumbnail"] = value(thumbnail);
    object["video_description"] = value(videoDescription);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    object["section"] = value(section);
    return object;
}

DemoVideoModel DemoVideoModel::fromJson(const json& object)
{
    requireObject(object, "DemoVideoModel");
    DemoVideoModel model;
    model.success = boolean(object, "success");
    model.data = list<DemoVideo>(object, "data");
    model.access = integer(object, "access");
    model.courseAccess = boolean(object, "course_access");
    return model;
}

json DemoVideoModel::toJson() const
{
    json object = json::object();
    object["success"] = value(success);
    if (data)
        object["data"] = listValue(*data);
    object["access"] = value(access);
    object["course_access"] = value(courseAccess);
    return object;
}
