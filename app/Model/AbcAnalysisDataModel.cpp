/*
 * Turns the analysis and its topic rows into records and back to JSON, with each row's figures
 * packed as 64-bit words tagged by kind. A row's fromJson goes through readInto, which reads the
 * texts by a field table and hands each non-null figure to TopicFigures::set; toJson gets them
 * back through at. Values that fit no word sit in a vector shared by copies of a row, which set
 * replaces and never alters. replaceAbcAnalysis swaps one model for another.
 */
#include "AbcAnalysisDataModel.h"

#include <QThreadPool>

#include <cstring>

#include "RecordFields.h"

using namespace RecordJson;

namespace {

// The fields of a topic row besides its figures, which TopicFigures holds.
constexpr auto kTopicRowFields = std::tuple{
    field("question__sub_section_id", &TopicFields::questionSubSectionId),
    field("question__topic__topic_name", &TopicFields::questionTopicTopicName),
    field("question__sub_section__sub_section_name", &TopicFields::questionSubSectionSubSectionName),
};

// Indexed by Figure, so the order must match the enum: a swap here would read and write figures
// under each other's keys.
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

// A model of this many rows and more is freed on a worker.
constexpr qsizetype kFreedAside = 2000;

} // namespace

const char* TopicFigures::key(Figure figure)
{
    // There is no bounds check: figure must be below kCount.
    return kFigureKeys[figure];
}

std::optional<json> TopicFigures::at(Figure figure) const
{
    const std::uint64_t bits = m_bits[figure];
    switch (m_kinds[figure]) {
    case Kind::Absent:
        return std::nullopt;
    case Kind::Signed:
        // Undoes the cast in setSigned: -3 is held as 2^64 - 3 and comes back as -3.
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
        // The word is an index here, and the caller gets a copy of the value it points to.
        return (*m_whole)[std::size_t(bits)];
    }
    return std::nullopt;
}

void TopicFigures::set(Figure figure, const Api::JsonView& value)
{
    if (value.is_null()) {
        setNumber(figure, Kind::Absent, 0);
        return;
    }
    // Asked before the signed case, since nlohmann's is_number_integer also holds for unsigned
    // numbers: 2^63 would not fit the int64_t taken there.
    if (value.is_number_unsigned()) {
        setUnsigned(figure, value.get<std::uint64_t>());
        return;
    }
    if (value.is_number_integer()) {
        setSigned(figure, value.get<std::int64_t>());
        return;
    }
    if (value.is_number_float()) {
        setReal(figure, value.get<double>());
        return;
    }
    if (value.is_boolean()) {
        setBoolean(figure, value.get<bool>());
        return;
    }
    // The copies of this row keep theirs.
    auto whole = m_whole ? std::make_shared<std::vector<json>>(*m_whole) : std::make_shared<std::vector<json>>();
    // A figure already kept whole reuses its slot, so its index stays valid and the vector does
    // not grow.
    if (m_kinds[figure] == Kind::Whole) {
        (*whole)[std::size_t(m_bits[figure])] = value.toOwned();
    } else {
        m_kinds[figure] = Kind::Whole;
        // The size before push_back is the new value's index: 0 for the row's first whole value, 1
        // for its second.
        m_bits[figure] = whole->size();
        whole->push_back(value.toOwned());
    }
    m_whole = std::move(whole);
}

void TopicFigures::setReal(Figure figure, double value)
{
    std::uint64_t bits = 0;
    // Copies the bit pattern, which at copies back the same way; a plain conversion to an integer
    // would turn 2.5 into 2.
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

void TopicFields::readInto(const JsonView& object, const char* what)
{
    requireObject(object, what);
    readFieldsInto(*this, object, kTopicRowFields);
    for (int i = 0; i < TopicFigures::kCount; ++i) {
        const JsonView value = object[kFigureKeys[i]];
        // A skipped figure keeps the Absent kind that a new row starts with.
        if (!value.is_null())
            figures.set(TopicFigures::Figure(i), value);
    }
}

json TopicFields::toJson() const
{
    json object = writeFields(*this, kTopicRowFields);
    for (int i = 0; i < TopicFigures::kCount; ++i)
        object[kFigureKeys[i]] = value(figures.at(TopicFigures::Figure(i)));
    return object;
}

TopicsData TopicsData::fromJson(const Api::JsonView& object)
{
    return read<TopicsData>(object, "TopicsData");
}

FastAndRight FastAndRight::fromJson(const Api::JsonView& object)
{
    return read<FastAndRight>(object, "FastAndRight");
}

ABCAnalysisModel ABCAnalysisModel::fromJson(const Api::JsonView& object)
{
    return readFields<ABCAnalysisModel>(object, "ABCAnalysisModel", kABCAnalysisModelFields);
}

json ABCAnalysisModel::toJson() const
{
    return writeFields(*this, kABCAnalysisModelFields);
}

qsizetype ABCAnalysisModel::rowCount() const
{
    // A list left out counts as no rows.
    const auto rows = [](const auto& list) { return list ? list->size() : 0; };
    return rows(aTopics) + rows(bTopics) + rows(cTopics) + rows(fastAndRight) + rows(slowButRight) +
           rows(fastButWrong) + rows(slowAndWrong);
}

void replaceAbcAnalysis(ABCAnalysisModel& model, ABCAnalysisModel&& next)
{
    // The old model is moved, not copied, into a shared_ptr, which keeps the lambda below
    // copyable, as a std::function must be. With 1999 rows it is freed here on return; with 2000
    // the task holds the last reference.
    auto old = std::make_shared<ABCAnalysisModel>(std::exchange(model, std::move(next)));
    if (old->rowCount() >= kFreedAside)
        QThreadPool::globalInstance()->start([old = std::move(old)]() mutable { old.reset(); });
}
