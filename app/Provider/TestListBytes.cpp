// The catalogue's list reply read straight from its bytes: the records are
// filled as the JSON reader meets their values, so a list of 20,000 tests
// makes no JSON tree of its own first. It accepts exactly the replies that
// AllTestListProveder::readTestList accepts and reads the same values; it
// stops at anything else, and the reply is then parsed and read the usual way.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "AllTestListProveder.h"
#include "Model/RecordListBytes.h"
#include "Model/RecordStream.h"

using json = nlohmann::ordered_json;
using RecordJson::Scalar;

namespace {

class TestListEvents : public RecordJson::ScalarEvents<TestListEvents>
{
    friend class RecordJson::ScalarEvents<TestListEvents>;

public:
    using Reply = AllTestListProveder::TestListReply;

    // Room for count tests.
    void reserve(qsizetype count) { m_reply.tests.reserve(count); }

    // The reply, once the reader has met the whole of it.
    std::optional<Reply> result()
    {
        if (m_where != Where::End)
            return std::nullopt;
        return std::move(m_reply);
    }

    // The reader's events (nlohmann's SAX interface) for containers; the
    // values come through ScalarEvents. Returning false stops the reader.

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
        case Where::Reply:
            // Only an unknown key may hold an object.
            return skipContainer();
        case Where::Mocks:
            m_where = Where::Test;
            m_test = SectionTestList();
            m_seen = 0;
            return true;
        case Where::Test:
            if (m_slot == Slot::Field && m_fields.keepsJson(m_field)) {
                m_capture.begin();
                m_capture.startObject();
                return true;
            }
            return skipContainer();
        case Where::End:
            break;
        }
        return false;
    }

    bool end_object()
    {
        if (m_capture.active()) {
            if (m_capture.endObject())
                captured();
            return true;
        }
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (m_where == Where::Test) {
            m_reply.tests.append(std::move(m_test));
            m_where = Where::Mocks;
            return true;
        }
        if (m_where == Where::Reply) {
            // "mocks", "subsections" and a "course_access" that is not null.
            if (!m_hasMocks || !m_hasSubsections || !m_access)
                return false;
            m_reply.courseAccess = *m_access;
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
        switch (m_where) {
        case Where::Reply:
            if (m_slot == Slot::Mocks) {
                m_where = Where::Mocks;
                return true;
            }
            if (m_slot == Slot::Subsections) {
                m_capture.begin();
                m_capture.startArray();
                return true;
            }
            return skipContainer();
        case Where::Test:
            if (m_slot == Slot::Field && m_fields.keepsJson(m_field)) {
                m_capture.begin();
                m_capture.startArray();
                return true;
            }
            return skipContainer();
        default:
            // A reply or a test that is not an object.
            return false;
        }
    }

    bool end_array()
    {
        if (m_capture.active()) {
            if (m_capture.endArray())
                captured();
            return m_capture.active() || m_ok;
        }
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return true;
        }
        if (m_where == Where::Mocks) {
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
        if (m_where == Where::Reply) {
            // A key given twice needs the tree's rule (the last one counts).
            m_slot = Slot::Skip;
            if (key == "mocks") {
                if (m_hasMocks)
                    return false;
                m_hasMocks = true;
                m_slot = Slot::Mocks;
            } else if (key == "subsections") {
                if (m_hasSubsections)
                    return false;
                m_hasSubsections = true;
                m_slot = Slot::Subsections;
            } else if (key == "course_access") {
                if (m_hasAccess)
                    return false;
                m_hasAccess = true;
                m_slot = Slot::Access;
            }
            return true;
        }
        if (m_where == Where::Test) {
            const int field = m_fields.find(std::string_view(key));
            if (field < 0) {
                m_slot = Slot::Skip;
                return true;
            }
            const std::uint64_t bit = std::uint64_t(1) << field;
            if (m_seen & bit)
                return false;
            m_seen |= bit;
            m_field = field;
            m_slot = Slot::Field;
            return true;
        }
        return false;
    }

private:
    enum class Where { Start, Reply, Mocks, Test, End };
    // What the value after the last key is for.
    enum class Slot { Skip, Mocks, Subsections, Access, Field };

    bool scalar(const Scalar& value)
    {
        if (m_capture.active()) {
            if (m_capture.scalar(value))
                captured();
            return m_ok;
        }
        if (m_skipDepth > 0)
            return true;
        switch (m_where) {
        case Where::Reply:
            switch (m_slot) {
            case Slot::Skip:
                return true;
            case Slot::Access:
                // Null is a missing "course_access".
                return value.kind != Scalar::Null && RecordJson::take(m_access, value);
            default:
                // "mocks" or "subsections" that is not a list.
                return false;
            }
        case Where::Test:
            if (m_slot == Slot::Skip)
                return true;
            if (m_fields.keepsJson(m_field)) {
                m_capture.begin();
                if (m_capture.scalar(value))
                    captured();
                return m_ok;
            }
            return m_fields.store(m_test, m_field, value);
        default:
            // A reply or a test that is not an object.
            return false;
        }
    }

    bool skipContainer()
    {
        if (m_slot != Slot::Skip)
            return false;
        m_skipDepth = 1;
        return true;
    }

    // A value kept as received is whole.
    void captured()
    {
        json value = m_capture.take();
        if (m_where == Where::Test) {
            m_fields.storeJson(m_test, m_field, std::move(value));
            return;
        }
        // The sub-sections, each of which must be an object.
        for (const json& subsection : value) {
            if (!subsection.is_object())
                m_ok = false;
        }
        m_reply.subsections = std::move(value);
    }

    const RecordJson::StreamFields<SectionTestList>& m_fields = SectionTestList::streamFields();
    Reply m_reply;
    Where m_where = Where::Start;
    Slot m_slot = Slot::Skip;
    int m_skipDepth = 0;
    RecordJson::ValueCapture m_capture;
    bool m_ok = true;
    bool m_hasMocks = false;
    bool m_hasSubsections = false;
    bool m_hasAccess = false;
    std::optional<int> m_access;
    SectionTestList m_test;
    std::uint64_t m_seen = 0; // the fields of this test met so far, one bit each
    int m_field = 0;
};

// The JSON library's own reader, for what the quick one is unsure of.
std::optional<AllTestListProveder::TestListReply> readTestListByLibrary(QByteArrayView body)
{
    TestListEvents events;
    if (!json::sax_parse(body.begin(), body.end(), &events))
        return std::nullopt;
    return events.result();
}

} // namespace

std::optional<AllTestListProveder::TestListReply> AllTestListProveder::readTestListBytes(QByteArrayView body)
{
    {
        // The tests are counted first and read into a list of that size: a
        // list grown by doubling as it is read leaves its freed blocks among
        // the tests' texts, which the allocator cannot hand back, and five
        // visits to a list of 20,000 left 10 MB more behind each time.
        RecordJson::ListCount count("mocks");
        if (RecordJson::PlainJsonReader(body).read(count) != RecordJson::PlainJsonReader::Outcome::Read)
            return readTestListByLibrary(body);
        TestListEvents events;
        events.reserve(count.count);
        switch (RecordJson::PlainJsonReader(body).read(events)) {
        case RecordJson::PlainJsonReader::Outcome::Read:
            return events.result();
        case RecordJson::PlainJsonReader::Outcome::Stopped:
            return std::nullopt;
        case RecordJson::PlainJsonReader::Outcome::Unsure:
            break;
        }
    }
    return readTestListByLibrary(body);
}
