#pragma once

#include <QList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AbcAnalysisDataModel.h"
#include "AbcListFinder.h"
#include "AbcRowReader.h"
#include "AbcRowTexts.h"
#include "LargePages.h"
#include "RecordListBytes.h"
#include "RecordStream.h"

// The JSON reader's events for the A/B/C reply read straight from its bytes,
// by the common reader or, for a list of plain rows, by PlainRowsReader.
namespace AbcLists {

using RecordJson::json;
using RecordJson::Scalar;
using RecordJson::StreamFields;
using RecordJson::ValueAside;

constexpr int kAbcLists = 3;
// The reply's own values beside the lists, read as fromJson reads them.
inline const std::vector<std::string> kReplyValues{"status", "section_id", "exam_id"};
// The rows' two text fields in TopicFields::streamFields(): the topic's name
// and its area's name.
constexpr int kNameField = 1;
constexpr int kAreaField = 2;

using Checks = RecordJson::list_detail::Checks<TopicFields>;

// The figure key names, or -1.
inline int figureOf(std::string_view key)
{
    static const auto keys = [] {
        std::array<std::string_view, TopicFigures::kCount> keys;
        for (int i = 0; i < TopicFigures::kCount; ++i)
            keys[std::size_t(i)] = TopicFigures::key(TopicFigures::Figure(i));
        return keys;
    }();
    for (int i = 0; i < TopicFigures::kCount; ++i) {
        if (key == keys[std::size_t(i)])
            return i;
    }
    return -1;
}

// The reader's events for the whole reply, or for one of its lists alone:
// the reply's own values kept as received, every row filled as its values
// come. Anything the tree's reading would read otherwise (a key twice, a row
// that is not a record, a field of another kind) stops it.
class AbcReplyEvents final : public RecordJson::ScalarEvents<AbcReplyEvents>
{
    friend class RecordJson::ScalarEvents<AbcReplyEvents>;

public:
    // The whole reply, each list reserved at its count.
    explicit AbcReplyEvents(const std::array<qsizetype, kListCount>& counts)
        : m_texts(std::accumulate(counts.begin(), counts.end(), qsizetype(0)))
    {
        for (int i = 0; i < kListCount; ++i)
            reserve(i, counts[std::size_t(i)]);
    }
    // The bytes of list alone, of rows records.
    AbcReplyEvents(int list, qsizetype rows) : m_only(list), m_texts(rows) { reserve(list, rows); }

    bool done() const { return m_where == Where::End; }
    const json& replyValues() const { return m_kept; }
    bool present(int list) const { return m_present[std::size_t(list)]; }
    QList<TopicsData>& abc(int list) { return m_abc[list]; }
    QList<FastAndRight>& speed(int list) { return m_speed[list - kAbcLists]; }
    qsizetype rowCount(int list) const
    {
        return list < kAbcLists ? m_abc[list].size() : m_speed[list - kAbcLists].size();
    }
    RowTexts& texts() { return m_texts; }

    // Gives the rows of list their texts, once the texts are shared, and
    // says whether every row holds the fields check asks of it (a text
    // present and not blank, as the tree's reading counts it held). The rows
    // are taken from a point that differs by list, so that lists given their
    // texts side by side do not take the same texts at the same moment.
    bool fill(int list, const Checks& check)
    {
        const std::vector<RowTexts::Id>& ids = m_textIds[list];
        const qsizetype rows = rowCount(list);
        const qsizetype from = rows * list / kListCount;
        const bool checked = !check.rowFields.empty();
        const auto fillRow = [&](TopicFields& row, qsizetype at) {
            const RowTexts::Id* rowIds = ids.data() + 2 * at;
            const RowTexts::Made* name = rowIds[0] ? m_texts.made(rowIds[0]).holder : nullptr;
            const RowTexts::Made* area = rowIds[1] ? m_texts.made(rowIds[1]).holder : nullptr;
            if (name)
                row.questionTopicTopicName = name->text;
            if (area)
                row.questionSubSectionSubSectionName = area->text;
            if (!checked)
                return true;
            return std::all_of(check.rowFields.begin(), check.rowFields.end(), [&](int field) {
                if (field == kNameField)
                    return name && !name->blank;
                if (field == kAreaField)
                    return area && !area->blank;
                return m_fields.held(row, field);
            });
        };
        const auto fillAll = [&](auto& list) {
            for (qsizetype i = from; i < rows; ++i) {
                if (!fillRow(list[i], i))
                    return false;
            }
            for (qsizetype i = 0; i < from; ++i) {
                if (!fillRow(list[i], i))
                    return false;
            }
            return true;
        };
        return list < kAbcLists ? fillAll(m_abc[list]) : fillAll(m_speed[list - kAbcLists]);
    }

    // The rows of list as read by other, in place of those read here.
    void adopt(int list, AbcReplyEvents& other)
    {
        if (list < kAbcLists)
            m_abc[list] = std::move(other.m_abc[list]);
        else
            m_speed[list - kAbcLists] = std::move(other.m_speed[list - kAbcLists]);
    }

    bool start_object(std::size_t)
    {
        if (m_aside.startObject())
            return true;
        switch (m_where) {
        case Where::Start:
            if (m_only >= 0)
                return false;
            m_where = Where::Reply;
            return true;
        case Where::List:
            // Made in place: a list is reserved at its size.
            m_where = Where::Row;
            m_row = m_list < kAbcLists ? static_cast<TopicFields*>(&m_abc[m_list].emplaceBack())
                                       : &m_speed[m_list - kAbcLists].emplaceBack();
            m_rowIds = m_textIds[m_list].size();
            m_textIds[m_list].insert(m_textIds[m_list].end(), 2, 0);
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
        if (const ValueAside::Taken taken = m_aside.endObject(); taken != ValueAside::Taken::No)
            return captureEnded(taken == ValueAside::Taken::Whole);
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
        if (m_aside.startArray())
            return true;
        if (m_where == Where::Start && m_only >= 0) {
            m_list = m_only;
            m_present[std::size_t(m_list)] = true;
            m_where = Where::List;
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
        if (const ValueAside::Taken taken = m_aside.endArray(); taken != ValueAside::Taken::No)
            return captureEnded(taken == ValueAside::Taken::Whole);
        if (m_where == Where::List) {
            settleText();
            m_where = m_only >= 0 ? Where::End : Where::Reply;
            return true;
        }
        return false;
    }

    bool key(json::string_t& key)
    {
        if (m_aside.key(key))
            return true;
        if (m_where == Where::Reply)
            return replyKey(key);
        return rowKey(key);
    }

    // A key of a row, as key() takes it; PlainRowsReader hands it straight
    // from the bytes.
    bool rowKey(std::string_view key)
    {
        int token = -1;
        return rowKey(key, token);
    }

    // A key of a row, with its token: which field or figure it names (its
    // bit in m_seen), or kOtherKey; -1 for one still to look up, which is
    // then set. PlainRowsReader hands a key the row before had at its place
    // with the token found for it there.
    bool rowKey(std::string_view key, int& token)
    {
        if (m_where != Where::Row || m_aside.capturing() || m_aside.passingOver())
            return false;
        if (token < 0) {
            token = kOtherKey;
            if (const int field = m_fields.find(key); field >= 0)
                token = field;
            else if (const int figure = figureOf(key); figure >= 0)
                token = m_fields.size() + figure;
        }
        m_slot = Slot::Skip;
        if (token == kOtherKey)
            return true;
        const bool field = token < m_fields.size();
        m_slot = field ? Slot::Field : Slot::Figure;
        m_index = field ? token : token - m_fields.size();
        // A key given twice needs the tree's rule (the last one counts).
        const std::uint32_t bit = std::uint32_t(1) << token;
        if (m_seen & bit)
            return false;
        m_seen |= bit;
        return true;
    }

    // A text value, as string() takes it; PlainRowsReader hands it straight
    // from the bytes. A row's topic name or area name goes to the table of
    // texts with no copy made of it.
    bool rowText(std::string_view text)
    {
        if (namesText()) {
            nameText(text, true);
            return true;
        }
        m_spareText.assign(text);
        return string(m_spareText);
    }

private:
    // The token of a row's key that names no field or figure.
    static constexpr int kOtherKey = 32;

    enum class Where { Start, Reply, List, Row, End };
    // What the value after the last key is for.
    enum class Slot { Skip, List, Kept, Field, Figure };

    void reserve(int list, qsizetype rows)
    {
        m_textIds[list].reserve(std::size_t(rows) * 2);
        if (list < kAbcLists) {
            m_abc[list].reserve(rows);
            LargePages::makePresent(m_abc[list].constData(),
                                    std::size_t(m_abc[list].capacity()) * sizeof(TopicsData));
        } else {
            QList<FastAndRight>& speed = m_speed[list - kAbcLists];
            speed.reserve(rows);
            LargePages::makePresent(speed.constData(), std::size_t(speed.capacity()) * sizeof(FastAndRight));
        }
    }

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
        if (const ValueAside::Taken taken = m_aside.scalar(value); taken != ValueAside::Taken::No)
            return captureEnded(taken == ValueAside::Taken::Whole);
        if (m_where == Where::Reply) {
            switch (m_slot) {
            case Slot::Skip:
                return true;
            case Slot::Kept:
                m_aside.capture().begin();
                return captureEnded(m_aside.capture().scalar(value));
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
            if (value.kind == Scalar::Text && namesText()) {
                nameText(*value.text);
                return true;
            }
            return m_fields.store(*m_row, m_index, value);
        case Slot::Figure:
            storeFigure(value);
            return true;
        default:
            return false;
        }
    }

    // Whether the value to come is a row's topic name or area name.
    bool namesText() const
    {
        return m_where == Where::Row && m_slot == Slot::Field && !m_aside.capturing() && !m_aside.passingOver() &&
               (m_index == kNameField || m_index == kAreaField);
    }

    // The row's topic name or area name, given to the row once the texts
    // are shared (fill). A text met before is the same text: held once by
    // every row naming it. The text the row before gave the field (an
    // area's name on each of its topics) is taken without a look-up. A
    // text that stays where it is while the list is read (lasting: a view
    // into the reply's bytes) is looked up only when the next one comes
    // (settleText), its place in the table asked of memory meanwhile.
    void nameText(std::string_view text, bool lasting = false)
    {
        settleText();
        const int field = m_index == kNameField ? 0 : 1;
        const std::size_t at = m_rowIds + std::size_t(field);
        const RowTexts::Id last = m_last[field];
        if (last != 0 && sameText(m_texts.utf8(last), text))
            giveText(at, field, last);
        else if (lasting)
            m_pending = PendingText{m_texts.prefetch(text), text, at, field};
        else
            giveText(at, field, m_texts.add(text));
    }

    static bool sameText(std::string_view a, std::string_view b)
    {
        return a.size() == b.size() && PlainRowsReader::sameBytes(a.data(), b.data(), a.size());
    }

    // The text nameText left to look up, if any.
    void settleText()
    {
        if (!m_pending)
            return;
        const PendingText pending = *m_pending;
        m_pending.reset();
        giveText(pending.at, pending.field, m_texts.add(pending.hash, pending.utf8));
    }

    // The row's text at in its list's, that of field.
    void giveText(std::size_t at, int field, RowTexts::Id id)
    {
        m_last[field] = id;
        ++m_texts.made(id).rows;
        m_textIds[m_list][at] = id;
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

    // An object or list as the value of a reply's own key or of a figure,
    // kept whole.
    bool beginCapture(bool list)
    {
        const bool capture = m_where == Where::Reply ? m_slot == Slot::Kept : m_slot == Slot::Figure;
        if (!capture)
            return false;
        m_aside.capture().begin();
        if (list)
            m_aside.capture().startArray();
        else
            m_aside.capture().startObject();
        return true;
    }

    bool captureEnded(bool whole)
    {
        if (!whole)
            return true;
        json value = m_aside.take();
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
        m_aside.passOver();
        return true;
    }

    // The list read alone, or -1 for the whole reply.
    const int m_only = -1;
    Where m_where = Where::Start;
    Slot m_slot = Slot::Skip;
    ValueAside m_aside;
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
    const StreamFields<TopicFields>& m_fields = TopicFields::streamFields();
    RowTexts m_texts;
    // The texts each row of each list named, two a row (the topic's name,
    // the area's name), 0 for a field no text was given.
    std::vector<RowTexts::Id> m_textIds[kListCount];
    std::size_t m_rowIds = 0;        // the first of the row being read in its list's
    RowTexts::Id m_last[2] = {0, 0}; // the text each field was given last
    std::string m_spareText;         // a text rowText hands on as string() takes it
    // A text nameText has still to look up, and where it goes.
    struct PendingText
    {
        std::size_t hash;
        std::string_view utf8;
        std::size_t at; // in the list's m_textIds
        int field;
    };
    std::optional<PendingText> m_pending;
};

} // namespace AbcLists
