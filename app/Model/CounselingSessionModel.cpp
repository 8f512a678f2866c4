#include "CounselingSessionModel.h"

#include "RecordJson.h"

using namespace RecordJson;

Group Group::fromJson(const json& object)
{
    requireObject(object, "Group");
    Group group;
    group.id = integer(object, "id");
    group.title = text(object, "title");
    group.minMarks = integer(object, "min_marks");
    group.maxMarks = integer(object, "max_marks");
    group.attemptedMocks = integer(object, "attempted_mocks");
    group.status = text(object, "status");
    group.examId = integer(object, "exam_id");
    return group;
}

json Group::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["title"] = value(title);
    object["min_marks"] = value(minMarks);
    object["max_marks"] = value(maxMarks);
    object["attempted_mocks"] = value(attemptedMocks);
    object["status"] = value(status);
    object["exam_id"] = value(examId);
    return object;
}

CounselingSessionModel CounselingSessionModel::fromJson(const json& object)
{
    requireObject(object, "CounselingSessionModel");
    CounselingSessionModel session;
    session.counsellingId = integer(object, "counselling_id");
    session.meetingId = text(object, "meeting_id");
    session.password = text(object, "password");
    session.counselingDate = text(object, "counseling_date");
    session.counselingTime = text(object, "counseling_time");
    session.joinUrl = text(object, "join_url");
    session.group = record<Group>(object, "group");
    return session;
}

json CounselingSessionModel::toJson() const
{
    json object = json::object();
    object["counselling_id"] = value(counsellingId);
    object["meeting_id"] = value(meetingId);
    object["password"] = value(password);
    object["join_url"] = value(joinUrl);
    object["counseling_date"] = value(counselingDate);
    object["counseling_time"] = value(counselingTime);
    if (group)
        object["group"] = group->toJson();
    return object;
}
