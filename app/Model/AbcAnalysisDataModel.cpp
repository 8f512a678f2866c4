#include "AbcAnalysisDataModel.h"

#include <QThreadPool>

#include <cstring>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "Api/ReplyContract.h"
#include "RecordFields.h"
#include "RecordListBytes.h"
#include "RecordStream.h"

using namespace RecordJson;

namespace {

// The fields of a topic row besides its figures, which TopicFigures holds.
constexpr auto kTopicRowFields = std::tuple{
    field("question__sub_section_id", &TopicFields::questionSubSectionId),
    field("question__topic__topic_name", &TopicFields::questionTopicTopicName),
    field("question__sub_section__sub_section_name", &TopicFields::questionSubSectionSubSectionName),
};

constexpr const char* kFigureKeys[TopicFigures::kCount] = {
    "marks",    "time_taken",       "total_attempted",  "total_correct",
    "accuracy", "marks_per_minute", "strong_threshold", "weak_threshold",
};

constexpr auto kABCAnalysisModelFields = std::tuple{
    field("status", &ABCAnalysisModel::status),
    field("a_topics", &ABCAnalysisModel::aTopics),
    field("b_topics", &ABCAnalysisModel::bTopics),
    field("c_topics", &ABCAnalysisModel::cTopics),
    field("fast_and_right", &ABCAnalysisModel::fastAndRight),
    field("slow_but_right", &ABCAnalysisModel::slowButRight),
    field("fast_but_wrong", &ABCAnalysisModel::fastButWrong),
    field("slow_and_wrong", &ABCAnalysisModel::slowAndWrong),
    field("section_id", &ABCAnalysisModel::sectionId),
    field("exam_id", &ABCAnalysisModel::examId),
};

// The reply's seven lists, the three A/B/C lists first.
const std::vector<std::string> kLists{"a_topics",       "b_topics",       "c_topics",      "fast_and_right",
                                      "slow_but_right", "fast_but_wrong", "slow_and_wrong"};
constexpr int kListCount = 7;
// A model of this many rows and more is freed on a worker.
constexpr qsizetype kFreedAside = 2000;
constexpr int kAbcLists = 3;
// The reply's own values beside the lists, read as fromJson reads them.
const std::vector<std::string> kReplyValues{"status", "section_id", "exam_id"};

int figureOf(std::string_view key)
{
    for (int i = 0; i < TopicFigures::kCount; ++i) {
        if (key == kFigureKeys[i])
            return i;
    }
    return -1;
}

int listOf(std::string_view key)
{
    for (int i = 0; i < kListCount; ++i) {
        if (key == kLists[std::size_t(i)])
            return i;
    }
    return -1;
}

const StreamFields<TopicFields>& topicStreamFields()
{
    static const StreamFields<TopicFields> fields(kTopicRowFields);
    return fields;
}

// The rows of each list, counted before they are read so that each list is
// made once at its size: a list grown by doubling leaves freed blocks among
// the rows' texts that the allocator cannot hand back.
class AbcListCount
{
public:
    std::array<qsizetype, kListCount> counts{};

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(json::number_integer_t) { return value(); }
    bool number_unsigned(json::number_unsigned_t) { return value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return value(); }
    bool string(json::string_t&) { return value(); }
    bool key(json::string_t& key)
    {
        if (m_depth == 1)
            m_next = listOf(key);
        return true;
    }
    bool start_object(std::size_t)
    {
        value();
        ++m_depth;
        return true;
    }
    bool start_array(std::size_t)
    {
        value();
        if (m_depth == 1 && m_next >= 0)
            m_list = m_next;
        ++m_depth;
        return true;
    }
    bool end_object()
    {
        --m_depth;
        return true;
    }
    bool end_array()
    {
        if (--m_depth == 1)
            m_list = -1;
        return true;
    }

private:
    int m_depth = 0;
    int m_next = -1;
    int m_list = -1;

    bool value()
    {
        if (m_list >= 0 && m_depth == 2)
            ++counts[std::size_t(m_list)];
        return true;
    }
};

// The reader's events for the whole reply: the reply's own values kept as
// received, every row of the seven lists filled as its values come. Anything
// the tree's reading would read otherwise (a key twice, a row that is not a
// record, a field of another kind) stops it.
class AbcReplyEvents : public ScalarEvents<AbcReplyEvents>
{
    friend class ScalarEvents<AbcReplyEvents>;

public:
    explicit AbcReplyEvents(const std::array<qsizetype, kListCount>& counts)
    {
        for (int i = 0; i < kAbcLists; ++i)
            m_abc[i].reserve(counts[std::size_t(i)]);
        for (int i = kAbcLists; i < kListCount; ++i)
            m_speed[i - kAbcLists].reserve(counts[std::size_t(i)]);
        // A bucket or so for each row's name and area name, met again or not.
        m_texts.reserve(std::size_t(std::accumulate(counts.begin(), counts.end(), qsizetype(0))));
    }

    bool done() const { return m_where == Where::End; }
    const json& replyValues() const { return m_kept; }
    bool present(int list) const { return m_present[std::size_t(list)]; }
    QList<TopicsData>& abc(int list) { return m_abc[list]; }
    QList<FastAndRight>& speed(int list) { return m_speed[list - kAbcLists]; }
    qsizetype rowCount(int list) const
    {
        return list < kAbcLists ? m_abc[list].size() : m_speed[list - kAbcLists].size();
    }
    // Whether visit holds for every row of list.
    template <class Visit> bool everyRow(int list, Visit visit) const
    {
        if (list < kAbcLists)
            return std::all_of(m_abc[list].cbegin(), m_abc[list].cend(), visit);
        return std::all_of(m_speed[list - kAbcLists].cbegin(), m_speed[list - kAbcLists].cend(), visit);
    }

    bool start_object(std::size_t)
    {
        if (m_capture.active()) {
            m_capture.startObject();
            return true;
        }
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return true;
        }
        switch (m_where) {
        case Where::Start:
            m_where = Where::Reply;
            return true;
        case Where::List:
            // Made in place: a list is reserved at its size.
            m_where = Where::Row;
            m_row = m_list < kAbcLists ? static_cast<TopicFields*>(&m_abc[m_list].emplaceBack())
                                       : &m_speed[m_list - kAbcLists].emplaceBack();
            m_seen = 0;
            return true;
        case Where::Reply:
        case Where::Row:
            return beginCapture(false) || skipContainer();
        case Where::End:
            break;
        }
        return false;
    }

    bool end_object()
    {
        if (m_capture.active())
            return captureEnded(m_capture.endObject());
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (m_where == Where::Row) {
            m_where = Where::List;
            return true;
        }
        if (m_where == Where::Reply) {
            m_where = Where::End;
            return true;
        }
        return false;
    }

    bool start_array(std::size_t)
    {
        if (m_capture.active()) {
            m_capture.startArray();
            return true;
        }
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return true;
        }
        if (m_where == Where::Reply && m_slot == Slot::List) {
            m_present[std::size_t(m_list)] = true;
            m_where = Where::List;
            return true;
        }
        if (m_where == Where::Reply || m_where == Where::Row)
            return beginCapture(true) || skipContainer();
        // A reply that is a list, or a row that is not a record.
        return false;
    }

    bool end_array()
    {
        if (m_capture.active())
            return captureEnded(m_capture.endArray());
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (m_where == Where::List) {
            m_where = Where::Reply;
            return true;
        }
        return false;
    }

    bool key(json::string_t& key)
    {
        if (m_capture.active()) {
            m_capture.key(key);
            return true;
        }
        if (m_skipDepth > 0)
            return true;
        if (m_where == Where::Reply)
            return replyKey(key);
        if (m_where != Where::Row)
            return false;
        // A key given twice needs the tree's rule (the last one counts).
        m_slot = Slot::Skip;
        m_index = topicStreamFields().find(key);
        if (m_index >= 0) {
            m_slot = Slot::Field;
        } else {
            m_index = figureOf(key);
            if (m_index < 0)
                return true;
            m_slot = Slot::Figure;
        }
        const std::uint32_t bit = std::uint32_t(1)
                                  << (m_slot == Slot::Field ? m_index : topicStreamFields().size() + m_index);
        if (m_seen & bit)
            return false;
        m_seen |= bit;
        return true;
    }

private:
    enum class Where { Start, Reply, List, Row, End };
    // What the value after the last key is for.
    enum class Slot { Skip, List, Kept, Field, Figure };

    bool replyKey(const std::string& key)
    {
        m_slot = Slot::Skip;
        const int list = listOf(key);
        if (list >= 0) {
            if (m_listSeen[std::size_t(list)])
                return false;
            m_listSeen[std::size_t(list)] = true;
            m_list = list;
            m_slot = Slot::List;
        } else if (std::find(kReplyValues.begin(), kReplyValues.end(), key) != kReplyValues.end()) {
            if (m_kept.contains(key))
                return false;
            m_keptKey = key;
            m_slot = Slot::Kept;
        }
        return true;
    }

    bool scalar(const Scalar& value)
    {
        if (m_capture.active())
            return captureEnded(m_capture.scalar(value));
        if (m_skipDepth > 0)
            return true;
        if (m_where == Where::Reply) {
            switch (m_slot) {
            case Slot::Skip:
                return true;
            case Slot::Kept:
                m_capture.begin();
                return captureEnded(m_capture.scalar(value));
            case Slot::List:
                // A list sent as null is a list left out.
                return value.kind == Scalar::Null;
            default:
                return false;
            }
        }
        if (m_where != Where::Row)
            return false; // a reply or a row that is not a record
        switch (m_slot) {
        case Slot::Skip:
            return true;
        case Slot::Field:
            if (value.kind == Scalar::Text && m_index != 0) {
                (m_index == 1 ? m_row->questionTopicTopicName : m_row->questionSubSectionSubSectionName) =
                    shared(*value.text);
                return true;
            }
            return topicStreamFields().store(*m_row, m_index, value);
        case Slot::Figure:
            storeFigure(value);
            return true;
        default:
            return false;
        }
    }

    void storeFigure(const Scalar& value)
    {
        const auto figure = TopicFigures::Figure(m_index);
        switch (value.kind) {
        case Scalar::Null:
            break; // absent, as left out
        case Scalar::Boolean:
            m_row->figures.setBoolean(figure, value.boolean);
            break;
        case Scalar::Signed:
            m_row->figures.setSigned(figure, value.signedValue);
            break;
        case Scalar::Unsigned:
            m_row->figures.setUnsigned(figure, value.unsignedValue);
            break;
        case Scalar::Real:
            m_row->figures.setReal(figure, value.real);
            break;
        case Scalar::Text:
            m_row->figures.set(figure, json(*value.text));
            break;
        }
    }

    // A text met before is the same text: held once by every row naming it.
    QString shared(const std::string& text)
    {
        auto found = m_texts.find(text);
        if (found == m_texts.end())
            found = m_texts.emplace(text, QString::fromStdString(text)).first;
        return found->second;
    }

    // An object or list as the value of a reply's own key or of a figure,
    // kept whole.
    bool beginCapture(bool list)
    {
        const bool capture = m_where == Where::Reply ? m_slot == Slot::Kept : m_slot == Slot::Figure;
        if (!capture)
            return false;
        m_capture.begin();
        if (list)
            m_capture.startArray();
        else
            m_capture.startObject();
        return true;
    }

    bool captureEnded(bool whole)
    {
        if (!whole)
            return true;
        json value = m_capture.take();
        if (m_where == Where::Row)
            m_row->figures.set(TopicFigures::Figure(m_index), std::move(value));
        else
            m_kept[m_keptKey] = std::move(value);
        return true;
    }

    bool skipContainer()
    {
        if (m_slot != Slot::Skip)
            return false;
        m_skipDepth = 1;
        return true;
    }

    Where m_where = Where::Start;
    Slot m_slot = Slot::Skip;
    int m_skipDepth = 0;
    ValueCapture m_capture;
    json m_kept = json::object();
    std::string m_keptKey;
    std::array<bool, kListCount> m_listSeen{};
    std::array<bool, kListCount> m_present{};
    QList<TopicsData> m_abc[kAbcLists];
    QList<FastAndRight> m_speed[kListCount - kAbcLists];
    int m_list = 0;
    TopicFields* m_row = nullptr; // the row being read, in its list
    std::uint32_t m_seen = 0;     // the fields and figures of this row met so far, one bit each
    int m_index = 0;              // the field or figure the last key named
    std::unordered_map<std::string, QString> m_texts;
};

template <class Events> std::optional<bool> readWith(QByteArrayView body, Events& events, bool byLibrary)
{
    if (byLibrary)
        return json::sax_parse(body.begin(), body.end(), &events);
    switch (PlainJsonReader(body).read(events)) {
    case PlainJsonReader::Outcome::Read:
        return true;
    case PlainJsonReader::Outcome::Stopped:
        return false;
    case PlainJsonReader::Outcome::Unsure:
        break;
    }
    return std::nullopt; // for the library's reader to say
}

} // namespace

const char* TopicFigures::key(Figure figure)
{
    return kFigureKeys[figure];
}

std::optional<json> TopicFigures::at(Figure figure) const
{
    const std::uint64_t bits = m_bits[figure];
    switch (m_kinds[figure]) {
    case Kind::Absent:
        return std::nullopt;
    case Kind::Signed:
        return json(json::number_integer_t(bits));
    case Kind::Unsigned:
        return json(json::number_unsigned_t(bits));
    case Kind::Real: {
        double real = 0;
        std::memcpy(&real, &bits, sizeof real);
        return json(real);
    }
    case Kind::Boolean:
        return json(bits != 0);
    case Kind::Whole:
        return (*m_whole)[std::size_t(bits)];
    }
    return std::nullopt;
}

void TopicFigures::set(Figure figure, json value)
{
    switch (value.type()) {
    case json::value_t::null:
        setNumber(figure, Kind::Absent, 0);
        return;
    case json::value_t::number_integer:
        setSigned(figure, value.get<json::number_integer_t>());
        return;
    case json::value_t::number_unsigned:
        setUnsigned(figure, value.get<json::number_unsigned_t>());
        return;
    case json::value_t::number_float:
        setReal(figure, value.get<json::number_float_t>());
        return;
    case json::value_t::boolean:
        setBoolean(figure, value.get<bool>());
        return;
    default:
        break;
    }
    // The copies of this row keep theirs.
    auto whole = m_whole ? std::make_shared<std::vector<json>>(*m_whole) : std::make_shared<std::vector<json>>();
    if (m_kinds[figure] == Kind::Whole) {
        (*whole)[std::size_t(m_bits[figure])] = std::move(value);
    } else {
        m_kinds[figure] = Kind::Whole;
        m_bits[figure] = whole->size();
        whole->push_back(std::move(value));
    }
    m_whole = std::move(whole);
}

void TopicFigures::setReal(Figure figure, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    setNumber(figure, Kind::Real, bits);
}

void TopicFigures::setNumber(Figure figure, Kind kind, std::uint64_t bits)
{
    // A value kept whole before stays in m_whole, unused: figures are set
    // as a row is read, once each.
    m_kinds[figure] = kind;
    m_bits[figure] = bits;
}

void TopicFields::read(const json& object, const char* what)
{
    requireObject(object, what);
    readFieldsInto(*this, object, kTopicRowFields);
    for (int i = 0; i < TopicFigures::kCount; ++i) {
        if (std::optional<json> value = any(object, kFigureKeys[i]))
            figures.set(TopicFigures::Figure(i), std::move(*value));
    }
}

json TopicFields::toJson() const
{
    json object = writeFields(*this, kTopicRowFields);
    for (int i = 0; i < TopicFigures::kCount; ++i)
        object[kFigureKeys[i]] = value(figures.at(TopicFigures::Figure(i)));
    return object;
}

TopicsData TopicsData::fromJson(const json& object)
{
    TopicsData topic;
    topic.read(object, "TopicsData");
    return topic;
}

FastAndRight FastAndRight::fromJson(const json& object)
{
    FastAndRight topic;
    topic.read(object, "FastAndRight");
    return topic;
}

ABCAnalysisModel ABCAnalysisModel::fromJson(const json& object)
{
    return readFields<ABCAnalysisModel>(object, "ABCAnalysisModel", kABCAnalysisModelFields);
}

json ABCAnalysisModel::toJson() const
{
    return writeFields(*this, kABCAnalysisModelFields);
}

std::optional<ABCAnalysisModel> ABCAnalysisModel::successFromBytes(QByteArrayView body,
                                                                   const Api::ReplyContract& contract)
{
    std::optional<ABCAnalysisModel> model = fromBytes(body, contract);
    if (!model || model->status != QStringLiteral("Success"))
        return std::nullopt;
    return model;
}

std::optional<ABCAnalysisModel> ABCAnalysisModel::fromBytes(QByteArrayView body,
                                                            const Api::ReplyContract& contract)
{
    // What the contract asks of each list (and, with the first, of the
    // reply's own values), as the list readers check it; a rule they do not
    // see leaves the reply to the tree.
    using Checks = list_detail::Checks<TopicFields>;
    std::vector<Checks> checks;
    for (int i = 0; i < kListCount; ++i) {
        const bool first = i == 0;
        ListShape shape{.listKey = kLists[std::size_t(i)], .mayBeLeftOut = true};
        if (first)
            shape.kept = kReplyValues;
        std::optional<Checks> list =
            Checks::of(listContract(contract, kLists, shape.listKey, first), shape, topicStreamFields());
        if (!list || !list->nestedRules.empty())
            return std::nullopt;
        checks.push_back(std::move(*list));
    }

    AbcListCount count;
    const bool byLibrary = PlainJsonReader(body).read(count) != PlainJsonReader::Outcome::Read;
    // Bytes the quick reader was unsure of when it counted are the library
    // reader's from the start.
    AbcReplyEvents events(count.counts);
    const std::optional<bool> read = readWith(body, events, byLibrary);
    if (!read || !*read || !events.done())
        return std::nullopt;

    for (int i = 0; i < kListCount; ++i) {
        const Checks& check = checks[std::size_t(i)];
        if ((check.listRequired && !events.present(i)) || (check.someRows && events.rowCount(i) == 0))
            return std::nullopt;
        if (check.keptRules.refusal(events.replyValues()))
            return std::nullopt;
        const bool held = events.everyRow(i, [&check](const TopicFields& row) {
            return std::all_of(check.rowFields.begin(), check.rowFields.end(),
                               [&row](int field) { return topicStreamFields().held(row, field); });
        });
        if (!held)
            return std::nullopt;
    }

    ABCAnalysisModel model;
    try {
        // The reply's own values, read as from the whole reply.
        model = fromJson(events.replyValues());
    } catch (const RecordError&) {
        return std::nullopt;
    }
    std::optional<QList<TopicsData>>* abc[] = {&model.aTopics, &model.bTopics, &model.cTopics};
    std::optional<QList<FastAndRight>>* speed[] = {&model.fastAndRight, &model.slowButRight, &model.fastButWrong,
                                                   &model.slowAndWrong};
    for (int i = 0; i < kListCount; ++i) {
        if (!events.present(i))
            continue;
        if (i < kAbcLists)
            *abc[i] = std::move(events.abc(i));
        else
            *speed[i - kAbcLists] = std::move(events.speed(i));
    }
    return model;
}

qsizetype ABCAnalysisModel::rowCount() const
{
    const auto rows = [](const auto& list) { return list ? list->size() : 0; };
    return rows(aTopics) + rows(bTopics) + rows(cTopics) + rows(fastAndRight) + rows(slowButRight) +
           rows(fastButWrong) + rows(slowAndWrong);
}

void replaceAbcAnalysis(ABCAnalysisModel& model, ABCAnalysisModel&& next)
{
    auto old = std::make_shared<ABCAnalysisModel>(std::exchange(model, std::move(next)));
    if (old->rowCount() >= kFreedAside)
        QThreadPool::globalInstance()->start([old = std::move(old)]() mutable { old.reset(); });
}
