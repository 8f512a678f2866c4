/*
 * Checks how JSON objects are read into C++ records and written back through tables that pair a
 * key with a member. The sample records each have a constexpr table; readFields fills a record
 * from a JsonView by it, and writeFields turns the record back into JSON. Most tests take the
 * complete object kWhole, change one thing, and send it through read and write. A value of the
 * wrong kind makes the reading throw RecordError, while a missing or null one leaves the member
 * empty. Lists are read through elements, whose rows are compared with the same rows read singly.
 */
#include <QtTest>

#include "Api/JsonView.h"
#include "Model/RecordFields.h"

using json = nlohmann::ordered_json;
using namespace RecordJson;

namespace {

// A record small enough to nest: Sample holds it both on its own and in a list. Its fromJson and
// toJson give it the same reading and writing as the outer record.
struct Inner
{
    std::optional<QString> name;

    static Inner fromJson(const Api::JsonView& object);
    json toJson() const;
};

// The table stands after the struct because it needs the member's address, and before fromJson and
// toJson because both use it.
constexpr auto kInnerFields = std::tuple{field("name", &Inner::name)};

Inner Inner::fromJson(const Api::JsonView& object)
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
    // Wider than an int: the sample value 9000000000 lies above 2147483647, the largest 32-bit
    // value.
    std::optional<qint64> wide;
    std::optional<double> ratio;
    std::optional<QString> title;
    std::optional<bool> open;
    std::optional<json> raw;
    std::optional<Inner> inner;
    std::optional<QList<Inner>> items;

    static Sample fromJson(const Api::JsonView& object);
};

// The entries stand in the order of the keys in kWhole. Writing follows the table, so changing the
// order here changes the written text and breaks the comparisons of dumps.
constexpr auto kSampleFields = std::tuple{
    field("count", &Sample::count), field("wide", &Sample::wide),   field("ratio", &Sample::ratio),
    field("title", &Sample::title), field("open", &Sample::open),   field("raw", &Sample::raw),
    field("inner", &Sample::inner), field("items", &Sample::items),
};

Sample Sample::fromJson(const Api::JsonView& object)
{
    return readFields<Sample>(object, "Sample", kSampleFields);
}

// Callers pass either a view or a json value, which converts to a view for the length of the call.
Sample read(const Api::JsonView& object)
{
    return Sample::fromJson(object);
}

json write(const Sample& sample)
{
    return writeFields(sample, kSampleFields);
}

// The ordered json type keeps keys as they were written, which makes comparing dump() texts a
// check of order as well as of content. The second item has a null name, so the round trip covers
// an empty member too.
const json kWhole = json::parse(R"({"count": 7, "wide": 9000000000, "ratio": 2.5, "title": "CAT",
    "open": true, "raw": ["12", 3], "inner": {"name": "QA"}, "items": [{"name": "a"}, {"name": null}]})");

// The same text held both ways: as OptionalText and as std::optional<QString>.
struct Note
{
    // Both members get the same value in the tests, so the plain one serves as the yardstick for
    // the other.
    OptionalText text;
    std::optional<QString> plain;
};

constexpr auto kNoteFields = std::tuple{field("text", &Note::text), field("plain", &Note::plain)};

QStringList keysOf(const json& object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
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
        // The mixed list, a text and a number, is kept as JSON without being converted.
        QVERIFY(sample.raw == json::parse(R"(["12", 3])"));
        QCOMPARE(sample.inner->name, std::optional<QString>(QStringLiteral("QA")));
        QCOMPARE(sample.items->size(), 2);
        // A null name inside a list element leaves that member empty but keeps the element, so the
        // list still has two items.
        QVERIFY(!sample.items->at(1).name);
        // Written in table order with the same keys and values.
        QCOMPARE(write(sample).dump(), kWhole.dump());
        // A second pass starts from written output instead of the original text and must change
        // nothing more.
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
        // The key is tried both left out and set to null, and the two must give the same result.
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
            // kWhole has eight keys. A scalar comes back as null, so all eight remain; for inner
            // or items one goes and seven remain. This also catches a neighbouring key being lost.
            QCOMPARE(keysOf(written).size(), keysOf(kWhole).size() - (nested ? 1 : 0));
        }
    }

    // Each row replaces one value in an otherwise good object, so the exception can only come from
    // that value. Text is not turned into numbers, nor numbers into text or booleans.
    void wrongKindFailsTheRecord_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("integer as text") << "count"
                                         << R"("7")";
        // A fraction is refused, not rounded or cut to 7.
        QTest::newRow("integer as real") << "count"
                                         << "7.5";
        // A valid integer, but above 2147483647, so it must fail and not wrap around.
        QTest::newRow("integer beyond int") << "count"
                                            << "9000000000";
        // This is 2^64 - 1, the largest unsigned 64-bit value, while a qint64 ends at 2^63 - 1.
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
        // The fault lies one level down, in the nested record, and must still fail the outer one.
        QTest::newRow("record field of a wrong kind") << "inner"
                                                      << R"({"name": 5})";
        QTest::newRow("list as record") << "items"
                                        << R"({"name": "a"})";
        // One element of the wrong kind fails the whole record; it is not skipped.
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
        // Both 5 and 5.0 are listed because their dumps differ: a raw value must keep its kind of
        // number as well as its size.
        for (const char* value : {R"("5")", "5", "5.0", "false", R"({"a": 1})"}) {
            object["raw"] = json::parse(value);
            QCOMPARE(write(read(object)).at("raw").dump(), object.at("raw").dump());
        }
    }

    // A text held as OptionalText reads as std::optional<QString> reads it,
    // in every row of a list: absent for a key left out or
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
        // An empty value stands for a key left out, so the row becomes an empty object. Otherwise
        // the same JSON goes under both keys.
        const QByteArray row =
            value.isEmpty() ? QByteArray("{}") : "{\"text\":" + value + ",\"plain\":" + value + "}";
        // The row appears twice so that a later row, and not only the first, is checked.
        const QByteArray body = "[" + row + "," + row + "]";
        const std::optional<Api::JsonView> list = Api::JsonView::parse(body);
        // The parse result is optional, and dereferencing it below is valid only once this check
        // has passed.
        QVERIFY(list);
        QList<Note> notes;
        for (const Api::JsonView element : *list)
            notes << readFields<Note>(element, "Note", kNoteFields);
        QCOMPARE(notes.size(), 2);
        for (const Note& note : notes) {
            QCOMPARE(note.text.has_value(), present);
            QCOMPARE(note.text.has_value(), note.plain.has_value());
            // Compares the two kinds directly, while the next line converts one into the other;
            // callers can do either.
            QVERIFY(note.text == note.plain);
            QCOMPARE(std::optional<QString>(note.text), note.plain);
            if (present) {
                QCOMPARE(*note.text, text);
                // QCOMPARE treats a null and an empty QString as equal, so the difference between
                // them needs a check of its own.
                QCOMPARE(note.text->isNull(), note.plain->isNull());
            } else {
                // An absent text yields the fallback, while an empty one counts as present and
                // would be returned itself.
                QCOMPARE(note.text.value_or(QStringLiteral("none")), QStringLiteral("none"));
            }
            const json written = writeFields(note, kNoteFields);
            // at() throws for a missing key, so an absent text must also be written, as null,
            // under both names.
            QCOMPARE(written.at("text").dump(), written.at("plain").dump());
        }
    }

    // A long list is read with its repeated texts shared and each row's
    // members walked once: every row must still read as it reads alone,
    // whatever order its keys come in, with a key given twice giving its
    // last value and keys no field names passed over.
    void longListReadsEveryRowAsItReadsAlone()
    {
        const QString longText(300, QLatin1Char('x'));
        json rows = json::array();
        for (int i = 0; i < 300; ++i) {
            json row = json::object();
            // Five shapes of row take turns through the list, so neighbouring rows differ in which
            // keys they have and in what order.
            switch (i % 5) {
            case 0:
                row = json::parse(R"({"count": 1, "title": "Quant", "open": true, "inner": {"name": "QA"}})");
                break;
            case 1: // the same keys in another order, and one no field names
                row = json::parse(R"({"inner": {"name": "QA"}, "extra": 4, "open": false, "title": "Quant"})");
                break;
            case 2: // a distinct text on every row
                row = {{"title", "Row " + std::to_string(i)}, {"count", i}};
                break;
            case 3: // empty, and longer than any text shared
                row = {{"title", ""}, {"raw", longText.toStdString()}, {"items", json::array({{{"name", "a"}}})}};
                break;
            case 4:
                break; // no keys at all
            }
            rows.push_back(row);
        }
        // A key given twice, the first of the wrong kind: the last is read.
        const QByteArray text =
            QByteArray::fromStdString(rows.dump())
                .replace(R"({"title":"Row 7","count":7})", R"({"title":7,"title":"Row 7","count":7})");
        // The replacement matches because dump() puts no spaces in the text and keeps the order in
        // which the keys were set. Row 7 has the right shape for it, since 7 % 5 = 2.
        const std::optional<Api::JsonView> list = Api::JsonView::parse(text);
        QVERIFY(list);
        const QList<Sample> samples = elements<Sample>(*list, "rows");
        QCOMPARE(samples.size(), 300);
        for (int i = 0; i < 300; ++i) {
            // Reads the same row through the index, outside the list walk, as the standard to
            // compare with.
            const Sample alone = read((*list)[std::size_t(i)]);
            QCOMPARE(write(samples.at(i)).dump(), write(alone).dump());
        }
        // Row 7 carries its title twice, first as the number 7. Had the first been read, the list
        // would have failed with RecordError.
        QCOMPARE(samples.at(7).title, std::optional<QString>(QStringLiteral("Row 7")));
        // Row 1 has its keys in another order than the table, with inner first.
        QCOMPARE(samples.at(1).inner->name, std::optional<QString>(QStringLiteral("QA")));
        // Row 3 has an empty title, which is present, unlike in row 4, which has no keys and
        // therefore no title.
        QCOMPARE(samples.at(3).title, std::optional<QString>(QString()));
        QVERIFY(!samples.at(4).title);
        QVERIFY(*samples.at(3).raw == longText.toStdString());

        // Held as OptionalText, a text repeated from row to row is one block.
        json notes = json::array();
        // Odd rows hold "Quant" and even rows "Verbal", so equal texts are never direct neighbours
        // and sharing cannot rest on the previous row alone.
        for (int i = 0; i < 100; ++i)
            notes.push_back({{"text", i % 2 ? "Quant" : "Verbal"}, {"plain", "Quant"}});
        const std::optional<Api::JsonView> noteList =
            Api::JsonView::parse(QByteArray::fromStdString(notes.dump()));
        QVERIFY(noteList);
        // Reading a list calls fromJson on the element type, which Note lacks. The derived struct
        // adds it and fills the Note part through the base reference.
        struct NoteRow : Note
        {
            static NoteRow fromJson(const Api::JsonView& object)
            {
                NoteRow row;
                static_cast<Note&>(row) = readFields<Note>(object, "Note", kNoteFields);
                return row;
            }
        };
        // From here to the end of the function the name read means this list and hides the helper
        // function.
        const QList<NoteRow> read = elements<NoteRow>(*noteList, "notes");
        QCOMPARE(*read.at(1).text, QStringLiteral("Quant"));
        QCOMPARE(*read.at(2).text, QStringLiteral("Verbal"));
        // Compares addresses, not texts: rows 1 and 99 must point at the very same string object.
        QCOMPARE(&*read.at(1).text, &*read.at(99).text);
    }

    void notAnObjectFails()
    {
        // null is among them: for a member it means absent, but in place of the whole record it is
        // a failure.
        for (const char* text : {"[]", "5", R"("x")", "null"})
            QVERIFY_THROWS_EXCEPTION(RecordError, read(json::parse(text)));
    }
};

QTEST_GUILESS_MAIN(RecordFieldsTest)
#include "tst_record_fields.moc"
