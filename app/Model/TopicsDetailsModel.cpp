#include "TopicsDetailsModel.h"

#include "Api/ReplyContract.h"
#include "RecordFields.h"
#include "RecordListBytes.h"
#include "RecordStream.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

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

// The rows of each list of the reply's object named in keys, counted with a
// skim of the bytes' brackets and quotes alone: the records ('{') right
// inside each list. Only the size the reading reserves for each list; the
// reading itself says what the body holds.
template <std::size_t N>
std::array<qsizetype, N> countRows(QByteArrayView body, const std::array<std::string, N>& keys)
{
    std::array<qsizetype, N> counts{};
    const char* at = body.data();
    const char* const end = at + body.size();
    int depth = 0;
    int list = -1;             // the list the skim is in, at depth 2
    std::string_view lastText; // the reply's last key (or text value) met
    while (at != end) {
        const char c = *at++;
        if (c == '"') {
            const char* text = at;
            while (at != end && *at != '"')
                at += *at == '\\' && end - at > 1 ? 2 : 1;
            if (depth == 1)
                lastText = std::string_view(text, std::size_t(at - text));
            if (at != end)
                ++at;
        } else if (c == '{' || c == '[') {
            if (depth == 1) {
                list = -1;
                for (std::size_t i = 0; i < N && c == '['; ++i) {
                    if (keys[i] == lastText)
                        list = int(i);
                }
            } else if (depth == 2 && list >= 0 && c == '{') {
                ++counts[std::size_t(list)];
            }
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return counts;
}

// One reading of the reply for the readers of its lists: the reply's own
// object and keys go to every reader, the value of a key to the reader
// that reads it (its list or a value it keeps) alone, and the values of
// the keys none reads are passed over. Each reader so meets the reply as
// it would reading on its own, the others' lists passed over.
template <class... Readers> class ListsEvents
{
public:
    ListsEvents(const std::array<const RecordJson::ListShape*, sizeof...(Readers)>& shapes, Readers&... readers)
        : m_shapes(shapes), m_readers(readers...)
    {}

    bool null()
    {
        return value([](auto& reader) { return reader.null(); });
    }
    bool boolean(bool v)
    {
        return value([v](auto& reader) { return reader.boolean(v); });
    }
    bool number_integer(json::number_integer_t v)
    {
        return value([v](auto& reader) { return reader.number_integer(v); });
    }
    bool number_unsigned(json::number_unsigned_t v)
    {
        return value([v](auto& reader) { return reader.number_unsigned(v); });
    }
    bool number_float(json::number_float_t v, const json::string_t& text)
    {
        return value([v, &text](auto& reader) { return reader.number_float(v, text); });
    }
    bool string(json::string_t& v)
    {
        return value([&v](auto& reader) { return reader.string(v); });
    }
    bool binary(json::binary_t&) { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool key(json::string_t& key)
    {
        if (m_depth != 1)
            return routed([&key](auto& reader) { return reader.key(key); });
        m_route = -1;
        for (std::size_t i = 0; i < m_shapes.size(); ++i) {
            const RecordJson::ListShape& shape = *m_shapes[i];
            if (shape.listKey == key || std::find(shape.kept.begin(), shape.kept.end(), key) != shape.kept.end())
                m_route = int(i);
        }
        return all([&key](auto& reader) { return reader.key(key); });
    }
    bool start_object(std::size_t size)
    {
        return open([size](auto& reader) { return reader.start_object(size); });
    }
    bool start_array(std::size_t size)
    {
        return open([size](auto& reader) { return reader.start_array(size); });
    }
    bool end_object()
    {
        return close([](auto& reader) { return reader.end_object(); });
    }
    bool end_array()
    {
        return close([](auto& reader) { return reader.end_array(); });
    }

private:
    std::array<const RecordJson::ListShape*, sizeof...(Readers)> m_shapes;
    std::tuple<Readers&...> m_readers;
    int m_depth = 0;  // the containers open
    int m_route = -1; // the reader of the value of the reply's last key, or -1

    template <class Event> bool all(Event event)
    {
        return std::apply([&event](auto&... reader) { return (event(reader) && ...); }, m_readers);
    }
    template <class Event> bool routed(Event event)
    {
        if (m_route < 0)
            return true;
        int index = 0;
        bool going = true;
        std::apply([&](auto&... reader) { ((index++ == m_route ? (going = event(reader)) : false), ...); },
                   m_readers);
        return going;
    }
    template <class Event> bool value(Event event) { return m_depth == 0 ? all(event) : routed(event); }
    template <class Event> bool open(Event event) { return m_depth++ == 0 ? all(event) : routed(event); }
    template <class Event> bool close(Event event) { return --m_depth == 0 ? all(event) : routed(event); }
};

// What reading one list of the reply checks of contract, and the reader of that list.
template <class Record> struct ListReading
{
    RecordJson::ListShape shape;
    std::optional<RecordJson::list_detail::Checks<Record>> checks;
    // The same but the keys each row must hold, for a list whose rows are
    // checked where they are read.
    std::optional<RecordJson::list_detail::Checks<Record>> listChecks;
    // What contract asks of the rows of the list, as of a reply that is the list.
    Api::ReplyContract aloneContract;

    ListReading(const Api::ReplyContract& contract, const std::string& listKey, bool replyKeys)
        : shape{.listKey = listKey}
    {
        if (replyKeys)
            shape.kept = {"success", "message", "access", "course_access"};
        if (const std::optional<Api::ReplyContract> part = checksFor(contract, listKey, replyKeys)) {
            checks = RecordJson::list_detail::Checks<Record>::of(*part, shape, Record::streamFields());
            if (checks) {
                listChecks = checks;
                listChecks->rowFields.clear();
            }
            const std::string place = "/" + listKey;
            for (const Api::ReplyContract::Rule& rule : part->rules()) {
                if (rule.where.compare(0, place.size(), place) == 0)
                    RecordJson::list_detail::addRule(aloneContract, rule, rule.where.substr(place.size()));
            }
        }
    }

    RecordJson::RecordListEvents<Record> reader(qsizetype rows) const
    {
        RecordJson::RecordListEvents<Record> events(shape, Record::streamFields());
        events.reserveInLargePages(rows);
        if (!checks->nestedRules.empty())
            events.setCapturedCheck(
                [this](int field, const json& value) { return checks->capturedMet(field, value); });
        return events;
    }

    // The list read, once it meets what contract asks of it.
    std::optional<RecordJson::RecordList<Record>> result(RecordJson::RecordListEvents<Record>& events) const
    {
        std::optional<RecordJson::RecordList<Record>> list = events.result();
        if (!list || !checks->met(*list, Record::streamFields()))
            return std::nullopt;
        return list;
    }
};

struct DetailsReadings
{
    ListReading<SectionTestList> basic;
    ListReading<SectionTestList> advanced;
    ListReading<FoundationVideos> videos;
    ListReading<RecordedListData> recorded;

    explicit DetailsReadings(const Api::ReplyContract& contract)
        : basic(contract, "bmocks", true), advanced(contract, "amocks", false),
          videos(contract, "foundation_videos", false), recorded(contract, "data", false)
    {}

    bool checked() const { return basic.checks && advanced.checks && videos.checks && recorded.checks; }
    std::vector<std::string> listKeys() const
    {
        return {basic.shape.listKey, advanced.shape.listKey, videos.shape.listKey, recorded.shape.listKey};
    }
};

struct DetailsLists
{
    std::optional<RecordJson::RecordList<SectionTestList>> basic;
    std::optional<RecordJson::RecordList<SectionTestList>> advanced;
    std::optional<RecordJson::RecordList<FoundationVideos>> videos;
    std::optional<RecordJson::RecordList<RecordedListData>> recorded;

    bool whole() const { return basic && advanced && videos && recorded; }
};

// One list's bytes, read on their own on a thread of the pool.
template <class Record> struct ListPass
{
    std::optional<RecordJson::RecordList<Record>> alone;
    bool found = false;
    // Every row read here holds the keys the contract asks of each.
    bool rowsHeld = false;
    std::exception_ptr error;

    // The list's bytes read as a reply that is the list, by the reader of
    // long lists: in ranges of its rows side by side where it has rows (as
    // the finder noted them), otherwise as that reader reads any list.
    void read(const ListReading<Record>& reading, QByteArrayView body, const RecordJson::ListSpan& bytes)
    {
        using Outcome = RecordJson::PlainJsonReader::Outcome;
        static const RecordJson::ListShape shape;
        found = true;
        const QByteArrayView list = body.sliced(bytes.begin, bytes.size());
        try {
            if (bytes.rowStarts.empty()) {
                alone = RecordJson::readRecordList(list, shape, Record::streamFields(), reading.aloneContract);
                return;
            }
            std::function<bool(int field, const json& value)> capturedCheck;
            if (!reading.checks->nestedRules.empty())
                capturedCheck = [&reading](int field, const json& value) {
                    return reading.checks->capturedMet(field, value);
                };
            const Outcome outcome = RecordJson::list_detail::readInRanges(
                list, shape, Record::streamFields(), bytes.rowStarts, list.data() + list.size() - 1,
                RecordJson::list_detail::rangeStarts(qsizetype(bytes.rowStarts.size())), capturedCheck, alone);
            if (outcome != Outcome::Read)
                alone.reset();
        } catch (...) {
            error = std::current_exception();
        }
        rowsHeld = alone && rowsHold(reading, alone->rows);
    }

    // Checked on this list's thread rather than after all are read.
    static bool rowsHold(const ListReading<Record>& reading, const QList<Record>& rows)
    {
        const RecordJson::StreamFields<Record>& fields = Record::streamFields();
        const std::vector<int>& keys = reading.checks->rowFields;
        return std::all_of(rows.cbegin(), rows.cend(), [&fields, &keys](const Record& row) {
            return std::all_of(keys.cbegin(), keys.cend(),
                               [&fields, &row](int field) { return fields.held(row, field); });
        });
    }

    // The list as the rest of the reply gives it (from rest), with the rows
    // read here for a list found in the bytes; false unless it meets its
    // contract and the two readings fit together as one.
    bool join(const ListReading<Record>& reading, RecordJson::RecordListEvents<Record>& rest,
              std::optional<RecordJson::RecordList<Record>>& into)
    {
        into = rest.result();
        if (!into)
            return false;
        if (found) {
            // The list stands in the rest as the empty list put there.
            if (!alone || !rowsHeld || !into->present || !into->rows.isEmpty())
                return false;
            into->rows = std::move(alone->rows);
            return reading.listChecks->met(*into, Record::streamFields());
        }
        return reading.checks->met(*into, Record::streamFields());
    }
};

// Reads the reply as one pass over its bytes reads it, each list found in
// them (lists, by the order of DetailsReadings::listKeys) read on the thread
// pool by the long-list reader while this thread reads the rest of the reply,
// each list there an empty one; this thread then takes any list still waiting
// (it never waits for a thread to come free). Each list has a reader of its
// own, texts and all: the passes share nothing while they run. False for a
// reply that any of the readings stops at or is unsure of, or that does not
// meet the contract: the one pass then reads it again and says what it holds.
bool readSideBySide(QByteArrayView body, const std::vector<RecordJson::ListSpan>& lists,
                    const DetailsReadings& readings, DetailsLists& into)
{
    using Outcome = RecordJson::PlainJsonReader::Outcome;
    const QByteArray rest = RecordJson::withListsEmpty(body, lists);
    ListPass<SectionTestList> basic;
    ListPass<SectionTestList> advanced;
    ListPass<FoundationVideos> videos;
    ListPass<RecordedListData> recorded;
    const std::array<std::function<void()>, 4> readList{
        [&] { basic.read(readings.basic, body, lists[0]); },
        [&] { advanced.read(readings.advanced, body, lists[1]); },
        [&] { videos.read(readings.videos, body, lists[2]); },
        [&] { recorded.read(readings.recorded, body, lists[3]); },
    };
    // The longest lists first: the one left to the last thread is short.
    std::vector<int> found;
    for (int i = 0; i < int(lists.size()); ++i) {
        if (lists[std::size_t(i)].found())
            found.push_back(i);
    }
    std::sort(found.begin(), found.end(),
              [&lists](int a, int b) { return lists[std::size_t(a)].size() > lists[std::size_t(b)].size(); });

    auto basicRest = readings.basic.reader(0);
    auto advancedRest = readings.advanced.reader(0);
    auto videoRest = readings.videos.reader(0);
    auto recordedRest = readings.recorded.reader(0);
    Outcome restOutcome = Outcome::Unsure;
    std::exception_ptr restError;
    RecordJson::runPasses(int(found.size()) + 1, [&](int pass) {
        if (pass > 0) {
            readList[std::size_t(found[std::size_t(pass - 1)])]();
            return;
        }
        try {
            ListsEvents events({&readings.basic.shape, &readings.advanced.shape, &readings.videos.shape,
                                &readings.recorded.shape},
                               basicRest, advancedRest, videoRest, recordedRest);
            restOutcome = RecordJson::PlainJsonReader(rest).read(events);
        } catch (...) {
            restError = std::current_exception();
        }
    });
    for (const std::exception_ptr& error :
         {restError, basic.error, advanced.error, videos.error, recorded.error}) {
        if (error)
            std::rethrow_exception(error);
    }

    if (restOutcome != Outcome::Read)
        return false;
    const std::array<bool, 4> joined{
        basic.join(readings.basic, basicRest, into.basic),
        advanced.join(readings.advanced, advancedRest, into.advanced),
        videos.join(readings.videos, videoRest, into.videos),
        recorded.join(readings.recorded, recordedRest, into.recorded),
    };
    return std::all_of(joined.begin(), joined.end(), [](bool read) { return read; });
}

// Reads the reply in one pass over its bytes, each list's rows reserved as
// counted in a skim before; the JSON library's own reader reads what the
// quick one is unsure of.
bool readInOnePass(QByteArrayView body, const DetailsReadings& readings, DetailsLists& into)
{
    using RecordJson::PlainJsonReader;
    using Outcome = PlainJsonReader::Outcome;
    const auto readAll = [&](const std::array<qsizetype, 4>& rows, const auto& reading) {
        auto basicRows = readings.basic.reader(rows[0]);
        auto advancedRows = readings.advanced.reader(rows[1]);
        auto videoRows = readings.videos.reader(rows[2]);
        auto recordedRows = readings.recorded.reader(rows[3]);
        ListsEvents events(
            {&readings.basic.shape, &readings.advanced.shape, &readings.videos.shape, &readings.recorded.shape},
            basicRows, advancedRows, videoRows, recordedRows);
        const Outcome outcome = reading(events);
        if (outcome == Outcome::Read) {
            into.basic = readings.basic.result(basicRows);
            into.advanced = readings.advanced.result(advancedRows);
            into.videos = readings.videos.result(videoRows);
            into.recorded = readings.recorded.result(recordedRows);
        }
        return outcome;
    };
    const std::vector<std::string> keys = readings.listKeys();
    Outcome outcome = readAll(countRows<4>(body, {keys[0], keys[1], keys[2], keys[3]}),
                              [body](auto& events) { return PlainJsonReader(body).read(events); });
    if (outcome == Outcome::Unsure) {
        // The JSON library's own reader, for what the quick one is unsure of.
        outcome = readAll({}, [body](auto& events) {
            return json::sax_parse(body.begin(), body.end(), &events) ? Outcome::Read : Outcome::Stopped;
        });
    }
    return outcome == Outcome::Read && into.whole();
}

} // namespace

std::optional<TopicsDetailsModel> TopicsDetailsModel::fromBytes(QByteArrayView body,
                                                                const Api::ReplyContract& contract)
{
    const DetailsReadings readings(contract);
    if (!readings.checked())
        return std::nullopt;
    DetailsLists lists;
    bool read = false;
    if (const std::optional<std::vector<RecordJson::ListSpan>> found =
            RecordJson::findListSpans(body, readings.listKeys()))
        read = readSideBySide(body, *found, readings, lists);
    if (!read) {
        lists = DetailsLists();
        read = readInOnePass(body, readings, lists);
    }
    if (!read)
        return std::nullopt;
    TopicsDetailsModel details;
    try {
        // The reply's own values, as the tree's reading takes them.
        details = fromJson(lists.basic->kept);
    } catch (const RecordJson::RecordError&) {
        return std::nullopt;
    }
    details.bmocks = std::move(lists.basic->rows);
    details.amocks = std::move(lists.advanced->rows);
    details.foundationVideos = std::move(lists.videos->rows);
    details.data = std::move(lists.recorded->rows);
    return details;
}
