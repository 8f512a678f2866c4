/*
 * Converts a counselling session, and the group nested in it, between JSON and structs. Both
 * directions of a record share one key table, so they cannot drift apart.
 */
#include "CounselingSessionModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

constexpr auto kGroupFields = std::tuple{
    field("id", &Group::id),
    field("title", &Group::title),
    field("min_marks", &Group::minMarks),
    field("max_marks", &Group::maxMarks),
    field("attempted_mocks", &Group::attemptedMocks),
    field("status", &Group::status),
    field("exam_id", &Group::examId),
};

// Keys are matched as spelled, "counselling_id" with a double l but "counseling_date" with one.
// The "group" entry leads to a whole record, whose keys are in kGroupFields.
constexpr auto kCounselingSessionModelFields = std::tuple{
    field("counselling_id", &CounselingSessionModel::counsellingId),
    field("meeting_id", &CounselingSessionModel::meetingId),
    field("password", &CounselingSessionModel::password),
    field("join_url", &CounselingSessionModel::joinUrl),
    field("counseling_date", &CounselingSessionModel::counselingDate),
    field("counseling_time", &CounselingSessionModel::counselingTime),
    field("group", &CounselingSessionModel::group),
};

} // namespace

Group Group::fromJson(const Api::JsonView& object)
{
    return readFields<Group>(object, "Group", kGroupFields);
}

json Group::toJson() const
{
    return writeFields(*this, kGroupFields);
}

CounselingSessionModel CounselingSessionModel::fromJson(const Api::JsonView& object)
{
    return readFields<CounselingSessionModel>(object, "CounselingSessionModel", kCounselingSessionModelFields);
}

// The result includes the password entry, so it must be kept out of logs just as the member is.
json CounselingSessionModel::toJson() const
{
    return writeFields(*this, kCounselingSessionModelFields);
}
