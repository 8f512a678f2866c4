#include <QtTest>

#include "Api/ReplyContract.h"
#include "Model/RecordFields.h"
#include "Model/RecordListBytes.h"
#include "Model/RecordListRows.h"
#include "Model/RecordStream.h"

using json = nlohmann::ordered_json;
using namespace RecordJson;

namespace {

struct Inner
{
    std::optional<QString> name;

    static Inner fromJson(const json& object);
    json toJson() const;
};

constexpr auto kInnerFields = std::tuple{field("name", &Inner::name)};

Inner Inner::fromJson(const json& object)
{
    return readFields<Inner>(object, "Inner", kInnerFields);
}

json Inner::toJson() const
{
    return writeFields(*this, kInnerFields);
}

// One field of every kind.
struct Sample
{
    std::optional<int> count;
    std::optional<qint64> wide;
    std::optional<double> ratio;
    std::optional<QString> title;
    std::optional<bool> open;
    std::optional<json> raw;
    std::optional<Inner> inner;
    std::optional<QList<Inner>> items;
};

constexpr auto kSampleFields = std::tuple{
    field("count", &Sample::count), field("wide", &Sample::wide),   field("ratio", &Sample::ratio),
    field("title", &Sample::title), field("open", &Sample::open),   field("raw", &Sample::raw),
    field("inner", &Sample::inner), field("items", &Sample::items),
};

Sample read(const json& object)
{
    return readFields<Sample>(object, "Sample", kSampleFields);
}

json write(const Sample& sample)
{
    return writeFields(sample, kSampleFields);
}

const json kWhole = json::parse(R"({"count": 7, "wide": 9000000000, "ratio": 2.5, "title": "CAT",
    "open": true, "raw": ["12", 3], "inner": {"name": "QA"}, "items": [{"name": "a"}, {"name": null}]})");

// The same text held both ways: as OptionalText and as std::optional<QString>.
struct Note
{
    OptionalText text;
    std::optional<QString> plain;
};

constexpr auto kNoteFields = std::tuple{field("text", &Note::text), field("plain", &Note::plain)};

const StreamFields<Note>& noteStreamFields()
{
    static const StreamFields<Note> fields(kNoteFields);
    return fields;
}

QStringList keysOf(const json& object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Where the lists were found, one line each, or why not.
QStringList spansOf(const std::optional<std::vector<ListSpan>>& spans, QByteArrayView body)
{
    if (!spans)
        return {QStringLiteral("none")};
    QStringList lines;
    for (const ListSpan& span : *spans) {
        QString line = QStringLiteral("%1..%2 rows at").arg(span.begin).arg(span.end);
        for (const char* row : span.rowStarts)
            line += QStringLiteral(" %1").arg(row - body.data());
        lines << line;
    }
    return lines;
}

// A reply of whole 64-byte blocks: a text runs over the edge of the first
// two, a backslash the last byte of the first escaping a quote, and the
// reply's last "}" the last byte of the last.
QByteArray wholeBlocksReply()
{
    QByteArray body = "{\"note\":\"";
    body += QByteArray(63 - body.size(), 'x');
    body += "\\\"\",\"bmocks\":[{\"id\":1,\"t\":\"]}\"},{\"id\":2}],\"data\":[{\"id\":3}]";
    body += QByteArray(127 - body.size(), ' ') + "}";
    return body;
}

// Rows whose texts hold brackets, quotes, backslashes and the lists' keys at
// every offset, in nested records and lists.
QByteArray escapesAtEveryOffset()
{
    json reply = {{"success", true}, {"note", "\"bmocks\":[{"}};
    for (const char* key : {"bmocks", "amocks", "data"}) {
        json rows = json::array();
        for (int i = 0; i < 90; ++i) {
            std::string text =
                std::string(std::size_t(i % 37), 'x') + "\"]}[{\\" + std::string(std::size_t(i % 3), '\\');
            rows.push_back({{"id", i}, {"t", text}, {"nested", {{"data", json::array({json::array({text})})}}}});
        }
        reply[key] = rows;
    }
    return QByteArray::fromStdString(reply.dump());
}

} // namespace

class RecordFieldsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeRecordRoundTrips()
    {
        const Sample sample = read(kWhole);
        QCOMPARE(sample.count, std::optional<int>(7));
        QCOMPARE(sample.wide, std::optional<qint64>(Q_INT64_C(9000000000)));
        QCOMPARE(sample.ratio, std::optional<double>(2.5));
        QCOMPARE(sample.title, std::optional<QString>(QStringLiteral("CAT")));
        QCOMPARE(sample.open, std::optional<bool>(true));
        QVERIFY(sample.raw == json::parse(R"(["12", 3])"));
        QCOMPARE(sample.inner->name, std::optional<QString>(QStringLiteral("QA")));
        QCOMPARE(sample.items->size(), 2);
        QVERIFY(!sample.items->at(1).name);
        // Written in table order with the same keys and values.
        QCOMPARE(write(sample).dump(), kWhole.dump());
        QCOMPARE(write(read(write(sample))).dump(), kWhole.dump());
    }

    void missingOrNullKeyIsAbsent_data()
    {
        QTest::addColumn<QString>("key");
        for (const char* key : {"count", "wide", "ratio", "title", "open", "raw", "inner", "items"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void missingOrNullKeyIsAbsent()
    {
        QFETCH(QString, key);
        for (const bool asNull : {false, true}) {
            json object = kWhole;
            if (asNull)
                object[key.toStdString()] = nullptr;
            else
                object.erase(key.toStdString());
            const json written = write(read(object));
            // Scalars go back as null; nested records and lists are left out.
            const bool nested = key == QLatin1String("inner") || key == QLatin1String("items");
            QCOMPARE(written.contains(key.toStdString()), !nested);
            if (!nested)
                QVERIFY(written.at(key.toStdString()).is_null());
            QCOMPARE(keysOf(written).size(), keysOf(kWhole).size() - (nested ? 1 : 0));
        }
    }

    void wrongKindFailsTheRecord_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("integer as text") << "count"
                                         << R"("7")";
        QTest::newRow("integer as real") << "count"
                                         << "7.5";
        QTest::newRow("integer beyond int") << "count"
                                            << "9000000000";
        QTest::newRow("wide beyond its range") << "wide"
                                               << "18446744073709551615";
        QTest::newRow("wide as real") << "wide"
                                      << "1.5";
        QTest::newRow("number as text") << "ratio"
                                        << R"("2.5")";
        QTest::newRow("text as number") << "title"
                                        << "5";
        QTest::newRow("boolean as number") << "open"
                                           << "1";
        QTest::newRow("record as list") << "inner"
                                        << R"([{"name": "QA"}])";
        QTest::newRow("record field of a wrong kind") << "inner"
                                                      << R"({"name": 5})";
        QTest::newRow("list as record") << "items"
                                        << R"({"name": "a"})";
        QTest::newRow("list element not a record") << "items"
                                                   << R"(["a"])";
    }
    void wrongKindFailsTheRecord()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        json object = kWhole;
        object[key.toStdString()] = json::parse(value.toStdString());
        QVERIFY_THROWS_EXCEPTION(RecordError, read(object));
    }

    void anyValueIsKept()
    {
        json object = kWhole;
        for (const char* value : {R"("5")", "5", "5.0", "false", R"({"a": 1})"}) {
            object["raw"] = json::parse(value);
            QCOMPARE(write(read(object)).at("raw").dump(), object.at("raw").dump());
        }
    }

    // A text held as OptionalText reads as std::optional<QString> reads it,
    // from the tree and from the bytes alike: absent for a key left out or
    // null, present for an empty or blank text, and written back the same.
    void optionalTextReadsAsAnOptionalQString_data()
    {
        QTest::addColumn<QByteArray>("value"); // JSON, or empty for the key left out
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("text");
        QTest::newRow("left out") << QByteArray() << false << QString();
        QTest::newRow("null") << QByteArray("null") << false << QString();
        QTest::newRow("empty") << QByteArray("\"\"") << true << QString();
        QTest::newRow("blank") << QByteArray("\" \"") << true << QStringLiteral(" ");
        QTest::newRow("escaped text") << QByteArray("\"CAT \\u00e9\"") << true << QStringLiteral("CAT \u00e9");
    }
    void optionalTextReadsAsAnOptionalQString()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, present);
        QFETCH(QString, text);
        const QByteArray row =
            value.isEmpty() ? QByteArray("{}") : "{\"text\":" + value + ",\"plain\":" + value + "}";
        // Twice, so the second row takes the text the first one made.
        const QByteArray body = "[" + row + "," + row + "]";
        const json tree = json::parse(body.toStdString());
        QList<Note> notes{readFields<Note>(tree.at(0), "Note", kNoteFields)};
        const std::optional<RecordList<Note>> fromBytes =
            readRecordList(body, ListShape{}, noteStreamFields(), Api::ReplyContract());
        QVERIFY(fromBytes);
        QCOMPARE(fromBytes->rows.size(), 2);
        notes << fromBytes->rows;
        for (const Note& note : notes) {
            QCOMPARE(note.text.has_value(), present);
            QCOMPARE(note.text.has_value(), note.plain.has_value());
            QVERIFY(note.text == note.plain);
            QCOMPARE(std::optional<QString>(note.text), note.plain);
            if (present) {
                QCOMPARE(*note.text, text);
                QCOMPARE(note.text->isNull(), note.plain->isNull());
            } else {
                QCOMPARE(note.text.value_or(QStringLiteral("none")), QStringLiteral("none"));
            }
            const json written = writeFields(note, kNoteFields);
            QCOMPARE(written.at("text").dump(), written.at("plain").dump());
        }
    }

    // The lists of a reply found in parts of its bytes side by side are the
    // ones a pass over all of them byte by byte finds, wherever the parts
    // meet: in a string, at a backslash, between a bracket and its key.
    // Where the parts cannot be sure (a backslash outside strings, which that
    // pass takes as any byte) they find nothing, and that pass says.
    void listSpansFoundInPartsAsInOnePass_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("inParts");
        QTest::newRow("lists and other values")
            << QByteArray(
                   "{\"success\":true,\"bmocks\":[{\"id\":1},{\"id\":2}],\"amocks\":[],\"x\":{\"data\":[{}]},"
                   "\"data\":[{\"id\":3,\"topic\":{\"id\":9}}]}")
            << true;
        QTest::newRow("keys inside strings")
            << QByteArray("{\"note\":\"\\\"bmocks\\\":[{\\\"id\\\":1}]\",\"bmocks\":[{\"t\":\"\\\"data\\\":[\"}],"
                          "\"amocks\":[{\"t\":\"amocks\"}],\"data\":[]}")
            << true;
        QTest::newRow("nested lists")
            << QByteArray(
                   "{\"x\":[[\"bmocks\",[{\"id\":1}]]],\"bmocks\":[[{\"id\":1}],{\"id\":2,\"l\":[{\"a\":[]}]},"
                   "\"bmocks\"],\"amocks\":{\"data\":[{}]},\"data\":[{\"l\":[[{}]]}]}")
            << true;
        QTest::newRow("escaped quotes and backslashes")
            << QByteArray(
                   "{\"bmocks\":[{\"t\":\"a\\\"b\\\\\",\"u\":\"\\\\\\\\\\\"]\"}],\"amocks\":[{\"t\":\"\\\\\"}],"
                   "\"data\":[{\"t\":\"\\\\\\\"\"},{}]}")
            << true;
        QTest::newRow("a key written with an escape")
            << QByteArray("{\"bm\\u006fcks\":[{\"id\":1}],\"amocks\":[{}],\"d\\\"ata\":[]}") << true;
        QTest::newRow("a key then a value of no list")
            << QByteArray("{\"bmocks\":{\"id\":1},\"amocks\":5,\"data\":[]}") << true;
        QTest::newRow("a key, a plain value, a list")
            << QByteArray("{\"bmocks\" 5 [{\"id\":1}],\"amocks\" 5, [{}],\"data\" \"x\" []}") << true;
        QTest::newRow("a reply that is a list") << QByteArray("[{\"bmocks\":[{\"id\":1}]},\"data\",[{}]]") << true;
        QTest::newRow("a key before the reply's end, a list after it")
            << QByteArray("{\"bmocks\":1}[[{\"id\":1}]]") << true;
        QTest::newRow("another reply after the reply")
            << QByteArray("{\"bmocks\":[]} {\"amocks\":[{\"id\":1}]}") << true;
        QTest::newRow("a list named twice") << QByteArray("{\"bmocks\":[],\"data\":[],\"bmocks\":[{}]}") << false;
        QTest::newRow("a string left open") << QByteArray("{\"bmocks\":[{\"id\":1}],\"data\":\"[") << false;
        QTest::newRow("a list left open") << QByteArray("{\"bmocks\":[{\"id\":1}],\"data\":[{}") << false;
        QTest::newRow("more closed than opened") << QByteArray("{\"bmocks\":[]}}]") << false;
        QTest::newRow("a backslash outside strings")
            << QByteArray("{\"bmocks\":[{\"id\":1}]\\,\"data\":[{}]}") << false;
        QTest::newRow("a backslash before a quote outside strings")
            << QByteArray("{\"amocks\":\\\"[{\"id\":1}],\"data\":[{}]}") << false;
        QTest::newRow("a backslash the last byte") << QByteArray("{\"bmocks\":[{}]}\\") << false;
        QTest::newRow("whole 64-byte blocks") << wholeBlocksReply() << true;
        QTest::newRow("escapes at every offset") << escapesAtEveryOffset() << true;
    }
    void listSpansFoundInPartsAsInOnePass()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, inParts);
        const std::vector<std::string> keys{"bmocks", "amocks", "data"};
        const std::optional<std::vector<ListSpan>> onePass = findListSpansInOnePass(body, keys);
        QCOMPARE(spansOf(findListSpans(body, keys), body), spansOf(onePass, body));
        // Parts of every size down to a byte or two for a short reply.
        std::vector<int> counts;
        for (int parts = 1; parts <= std::min<int>(int(body.size()), 160); ++parts)
            counts.push_back(parts);
        for (const int parts : counts) {
            const std::optional<std::vector<ListSpan>> found = findListSpansInParts(body, keys, parts);
            QCOMPARE(found.has_value(), inParts);
            if (found)
                QCOMPARE(spansOf(found, body), spansOf(onePass, body));
        }
    }

    void notAnObjectFails()
    {
        for (const char* text : {"[]", "5", R"("x")", "null"})
            QVERIFY_THROWS_EXCEPTION(RecordError, read(json::parse(text)));
    }
};

QTEST_GUILESS_MAIN(RecordFieldsTest)
#include "tst_record_fields.moc"
