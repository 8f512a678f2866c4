#include "TopicsDetailsModel.h"

#include "Api/ReplyContract.h"
#include "RecordFields.h"
#include "RecordListBytes.h"
#include "RecordStream.h"

using namespace RecordJson;

namespace {

constexpr auto kFoundationVideosFields = std::tuple{
    field("id", &FoundationVideos::id),
    field("topic_id", &FoundationVideos::topicId),
    field("video_title", &FoundationVideos::videoTitle),
    field("video_file", &FoundationVideos::videoFile),
    field("video_duration", &FoundationVideos::videoDuration),
    field("created_at", &FoundationVideos::createdAt),
    field("updated_at", &FoundationVideos::updatedAt),
};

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

FoundationVideos FoundationVideos::fromJson(const json& object)
{
    return readFields<FoundationVideos>(object, "FoundationVideos", kFoundationVideosFields);
}

json FoundationVideos::toJson() const
{
    return writeFields(*this, kFoundationVideosFields);
}

RecordedListData RecordedListData::fromJson(const json& object)
{
    return readFields<RecordedListData>(object, "RecordedListData", kRecordedListDataFields);
}

json RecordedListData::toJson() const
{
    return writeFields(*this, kRecordedListDataFields);
}

const StreamFields<FoundationVideos>& FoundationVideos::streamFields()
{
    static const StreamFields<FoundationVideos> fields(kFoundationVideosFields);
    return fields;
}

const StreamFields<RecordedListData>& RecordedListData::streamFields()
{
    static const StreamFields<RecordedListData> fields(kRecordedListDataFields);
    return fields;
}

TopicsDetailsModel TopicsDetailsModel::fromJson(const json& object)
{
    TopicsDetailsModel details =
        readFields<TopicsDetailsModel>(object, "TopicsDetailsModel", kTopicsDetailsFields);
    // The recorded lectures are read but not written back.
    details.data = list<RecordedListData>(object, "data");
    return details;
}

json TopicsDetailsModel::toJson() const
{
    return writeFields(*this, kTopicsDetailsFields);
}

namespace {

// What one list's reading checks of contract: the rows of that list (there,
// as it is read: rows "if any" are rows) and, with replyKeys, the keys of
// the reply's own object. nullopt when contract asks what no list's reading
// sees.
std::optional<Api::ReplyContract> checksFor(const Api::ReplyContract& contract, const std::string& listKey,
                                            bool replyKeys)
{
    using Kind = Api::ReplyContract::Kind;
    Api::ReplyContract checks;
    for (const Api::ReplyContract::Rule& rule : contract.rules()) {
        if (rule.kind == Kind::Record && rule.where.empty()) {
            if (replyKeys)
                checks.record(rule.where, rule.keys);
            continue;
        }
        const bool rows = rule.kind == Kind::Rows || rule.kind == Kind::RowsIfAny || rule.kind == Kind::SomeRows;
        // A list of the reply's own object; another one's rows are checked where it is read.
        const bool replyList =
            rule.where.size() > 1 && rule.where.front() == '/' && rule.where.find('/', 1) == std::string::npos;
        if (!rows || !replyList)
            return std::nullopt;
        if (rule.where.substr(1) != listKey)
            continue;
        if (rule.kind == Kind::SomeRows)
            checks.someRows(rule.where, rule.keys);
        else
            checks.rows(rule.where, rule.keys);
    }
    return checks;
}

// The list of listKey read from body; kept (when given) takes the reply's
// own values beside the lists.
template <class Record>
std::optional<QList<Record>> readList(QByteArrayView body, const Api::ReplyContract& contract,
                                      const std::string& listKey, json* kept)
{
    const std::optional<Api::ReplyContract> checks = checksFor(contract, listKey, kept != nullptr);
    if (!checks)
        return std::nullopt;
    RecordJson::ListShape shape{.listKey = listKey};
    if (kept)
        shape.kept = {"success", "message", "access", "course_access"};
    auto list = RecordJson::readRecordList(body, shape, Record::streamFields(), *checks);
    if (!list)
        return std::nullopt;
    if (kept)
        *kept = std::move(list->kept);
    return std::move(list->rows);
}

} // namespace

std::optional<TopicsDetailsModel> TopicsDetailsModel::fromBytes(QByteArrayView body,
                                                                const Api::ReplyContract& contract)
{
    // Each list is read in a pass of its own over the bytes, the others passed over.
    json kept;
    auto basic = readList<SectionTestList>(body, contract, "bmocks", &kept);
    if (!basic)
        return std::nullopt;
    auto advanced = readList<SectionTestList>(body, contract, "amocks", nullptr);
    if (!advanced)
        return std::nullopt;
    auto videos = readList<FoundationVideos>(body, contract, "foundation_videos", nullptr);
    if (!videos)
        return std::nullopt;
    auto recorded = readList<RecordedListData>(body, contract, "data", nullptr);
    if (!recorded)
        return std::nullopt;
    TopicsDetailsModel details;
    try {
        // The reply's own values, as the tree's reading takes them.
        details = fromJson(kept);
    } catch (const RecordJson::RecordError&) {
        return std::nullopt;
    }
    details.bmocks = std::move(*basic);
    details.amocks = std::move(*advanced);
    details.foundationVideos = std::move(*videos);
    details.data = std::move(*recorded);
    return details;
}
