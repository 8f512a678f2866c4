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
#include "Model/RecordStream.h"

using json = nlohmann::ordered_json;
using RecordJson::Scalar;

namespace {

class TestListEvents
{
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

    // The reader's events (nlohmann's SAX interface). Returning false stops it.
    bool null() { return scalar({}); }
    bool boolean(bool value)
    {
        Scalar scalar;
        scalar.kind = Scalar::Boolean;
        scalar.boolean = value;
        return this->scalar(scalar);
    }
    bool number_integer(json::number_integer_t value)
    {
        Scalar scalar;
        scalar.kind = Scalar::Signed;
        scalar.signedValue = value;
        return this->scalar(scalar);
    }
    bool number_unsigned(json::number_unsigned_t value)
    {
        Scalar scalar;
        scalar.kind = Scalar::Unsigned;
        scalar.unsignedValue = value;
        return this->scalar(scalar);
    }
    bool number_float(json::number_float_t value, const json::string_t&)
    {
        Scalar scalar;
        scalar.kind = Scalar::Real;
        scalar.real = value;
        return this->scalar(scalar);
    }
    bool string(json::string_t& value)
    {
        Scalar scalar;
        scalar.kind = Scalar::Text;
        scalar.text = &value;
        return this->scalar(scalar);
    }
    bool binary(json::binary_t&) { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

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

// Counts the values of the reply's "mocks" list (of every list of that name).
class TestCount
{
public:
    qsizetype count = 0;

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(json::number_integer_t) { return value(); }
    bool number_unsigned(json::number_unsigned_t) { return value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return value(); }
    bool string(json::string_t&) { return value(); }
    bool key(json::string_t& key)
    {
        if (m_depth == 1)
            m_mocksNext = key == "mocks";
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
        if (m_depth == 1 && m_mocksNext)
            m_inMocks = true;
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
            m_inMocks = false;
        return true;
    }

private:
    int m_depth = 0;
    bool m_mocksNext = false;
    bool m_inMocks = false;

    bool value()
    {
        if (m_inMocks && m_depth == 2)
            ++count;
        return true;
    }
};

// A quick reader of the plain JSON a service writes, handing the same events
// to the same handler as the JSON library's reader would, for the same bytes.
// Where a body holds anything it does not read itself (a byte order mark, a
// number it cannot take exactly, bytes that are not JSON or not UTF-8), it is
// unsure, and the library's own reader reads the body again from the start:
// that reader alone says what is refused and why.
class PlainJsonReader
{
public:
    enum class Outcome { Read, Stopped, Unsure };

    explicit PlainJsonReader(QByteArrayView body) : m_at(body.data()), m_end(body.data() + body.size()) {}

    template <class Events> Outcome read(Events& events)
    {
        // What each open container is, innermost last: true for an object.
        std::vector<bool> open;
        space();
        for (;;) {
            // A value.
            if (m_at == m_end)
                return Outcome::Unsure;
            const char c = *m_at;
            bool going = true;
            if (c == '{') {
                ++m_at;
                going = events.start_object(std::size_t(-1));
                if (!going)
                    return Outcome::Stopped;
                space();
                if (m_at != m_end && *m_at == '}') {
                    ++m_at;
                    going = events.end_object();
                } else {
                    open.push_back(true);
                    const Outcome key = this->key(events);
                    if (key != Outcome::Read)
                        return key;
                    continue;
                }
            } else if (c == '[') {
                ++m_at;
                going = events.start_array(std::size_t(-1));
                if (!going)
                    return Outcome::Stopped;
                space();
                if (m_at != m_end && *m_at == ']') {
                    ++m_at;
                    going = events.end_array();
                } else {
                    open.push_back(false);
                    continue;
                }
            } else if (c == '"') {
                if (!text())
                    return Outcome::Unsure;
                going = events.string(m_text);
            } else if (c == 't' || c == 'f' || c == 'n') {
                if (word("true"))
                    going = events.boolean(true);
                else if (word("false"))
                    going = events.boolean(false);
                else if (word("null"))
                    going = events.null();
                else
                    return Outcome::Unsure;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                const Outcome number = this->number(events);
                if (number != Outcome::Read)
                    return number;
            } else {
                return Outcome::Unsure;
            }
            if (!going)
                return Outcome::Stopped;
            // What follows a value: the next one of its container, or the
            // container's end (and then what follows that).
            for (;;) {
                space();
                if (open.empty())
                    return m_at == m_end ? Outcome::Read : Outcome::Unsure;
                if (m_at == m_end)
                    return Outcome::Unsure;
                const char next = *m_at++;
                if (next == ',') {
                    if (open.back()) {
                        const Outcome key = this->key(events);
                        if (key != Outcome::Read)
                            return key;
                    } else {
                        space();
                    }
                    break;
                }
                if (next == (open.back() ? '}' : ']')) {
                    going = open.back() ? events.end_object() : events.end_array();
                    if (!going)
                        return Outcome::Stopped;
                    open.pop_back();
                    continue;
                }
                return Outcome::Unsure;
            }
        }
    }

private:
    const char* m_at;
    const char* m_end;
    std::string m_text;

    void space()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    bool word(std::string_view word)
    {
        if (std::size_t(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // A key, its colon and the space before its value.
    template <class Events> Outcome key(Events& events)
    {
        space();
        if (m_at == m_end || *m_at != '"' || !text())
            return Outcome::Unsure;
        if (!events.key(m_text))
            return Outcome::Stopped;
        space();
        if (m_at == m_end || *m_at != ':')
            return Outcome::Unsure;
        ++m_at;
        space();
        return Outcome::Read;
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u", or -1.
    int unit()
    {
        if (m_end - m_at < 6 || m_at[0] != '\\' || m_at[1] != 'u')
            return -1;
        int value = 0;
        for (int i = 2; i < 6; ++i) {
            const int digit = hexDigit(m_at[i]);
            if (digit < 0)
                return -1;
            value = value * 16 + digit;
        }
        m_at += 6;
        return value;
    }

    void append(char32_t code)
    {
        if (code < 0x80) {
            m_text += char(code);
        } else if (code < 0x800) {
            m_text += char(0xC0 | (code >> 6));
            m_text += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            m_text += char(0xE0 | (code >> 12));
            m_text += char(0x80 | ((code >> 6) & 0x3F));
            m_text += char(0x80 | (code & 0x3F));
        } else {
            m_text += char(0xF0 | (code >> 18));
            m_text += char(0x80 | ((code >> 12) & 0x3F));
            m_text += char(0x80 | ((code >> 6) & 0x3F));
            m_text += char(0x80 | (code & 0x3F));
        }
    }

    // The length of the well-formed UTF-8 sequence at m_at (a byte of 0x80
    // or more first), or 0.
    std::size_t sequence() const
    {
        const auto byte = [this](std::ptrdiff_t i) { return i < m_end - m_at ? std::uint8_t(m_at[i]) : 0; };
        const auto tail = [&byte](std::ptrdiff_t i, std::uint8_t low = 0x80, std::uint8_t high = 0xBF) {
            return byte(i) >= low && byte(i) <= high;
        };
        const std::uint8_t first = byte(0);
        if (first >= 0xC2 && first <= 0xDF)
            return tail(1) ? 2 : 0;
        if (first == 0xE0)
            return tail(1, 0xA0) && tail(2) ? 3 : 0;
        if ((first >= 0xE1 && first <= 0xEC) || first == 0xEE || first == 0xEF)
            return tail(1) && tail(2) ? 3 : 0;
        if (first == 0xED)
            return tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;
        if (first == 0xF0)
            return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
        if (first >= 0xF1 && first <= 0xF3)
            return tail(1) && tail(2) && tail(3) ? 4 : 0;
        if (first == 0xF4)
            return tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
        return 0;
    }

    // A string at m_at (its opening quote) into m_text, escapes decoded.
    bool text()
    {
        ++m_at;
        m_text.clear();
        for (;;) {
            const char* run = m_at;
            while (m_at != m_end && *m_at != '"' && *m_at != '\\' && std::uint8_t(*m_at) >= 0x20 &&
                   std::uint8_t(*m_at) < 0x80)
                ++m_at;
            m_text.append(run, std::size_t(m_at - run));
            if (m_at == m_end)
                return false;
            const auto c = std::uint8_t(*m_at);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c >= 0x80) {
                const std::size_t length = sequence();
                if (length == 0)
                    return false;
                m_text.append(m_at, length);
                m_at += length;
                continue;
            }
            // An escape.
            if (m_end - m_at < 2)
                return false;
            const char kind = m_at[1];
            const char* simple = "\"\\/bfnrt";
            const char* plain = "\"\\/\b\f\n\r\t";
            if (const char* found = kind ? std::strchr(simple, kind) : nullptr) {
                m_text += plain[found - simple];
                m_at += 2;
                continue;
            }
            const int high = unit();
            if (high < 0)
                return false;
            if (high >= 0xDC00 && high <= 0xDFFF)
                return false;
            if (high >= 0xD800 && high <= 0xDBFF) {
                const int low = unit();
                if (low < 0xDC00 || low > 0xDFFF)
                    return false;
                append(char32_t(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00)));
            } else {
                append(char32_t(high));
            }
        }
    }

    // A number: whole numbers of up to 18 digits exactly, as the library
    // reads them (signed when negative, unsigned otherwise); others as the
    // nearest double, which is what the library's reading gives too.
    template <class Events> Outcome number(Events& events)
    {
        const char* start = m_at;
        const bool negative = *m_at == '-';
        if (negative)
            ++m_at;
        const auto digits = [this] {
            const char* first = m_at;
            while (m_at != m_end && *m_at >= '0' && *m_at <= '9')
                ++m_at;
            return m_at - first;
        };
        const char* whole = m_at;
        const std::ptrdiff_t wholeDigits = digits();
        if (wholeDigits == 0 || (*whole == '0' && wholeDigits > 1))
            return Outcome::Unsure;
        bool integer = true;
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            integer = false;
            if (digits() == 0)
                return Outcome::Unsure;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            integer = false;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (digits() == 0)
                return Outcome::Unsure;
        }
        if (integer) {
            if (wholeDigits > 18)
                return Outcome::Unsure;
            std::int64_t value = 0;
            for (const char* d = whole; d != m_at; ++d)
                value = value * 10 + (*d - '0');
            const bool going =
                negative ? events.number_integer(-value) : events.number_unsigned(std::uint64_t(value));
            return going ? Outcome::Read : Outcome::Stopped;
        }
        double value = 0;
        const auto [end, problem] = std::from_chars(start, m_at, value);
        if (problem != std::errc() || end != m_at || !std::isfinite(value))
            return Outcome::Unsure;
        static const json::string_t unused;
        return events.number_float(value, unused) ? Outcome::Read : Outcome::Stopped;
    }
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
        TestCount count;
        if (PlainJsonReader(body).read(count) != PlainJsonReader::Outcome::Read)
            return readTestListByLibrary(body);
        TestListEvents events;
        events.reserve(count.count);
        switch (PlainJsonReader(body).read(events)) {
        case PlainJsonReader::Outcome::Read:
            return events.result();
        case PlainJsonReader::Outcome::Stopped:
            return std::nullopt;
        case PlainJsonReader::Outcome::Unsure:
            break;
        }
    }
    return readTestListByLibrary(body);
}
