// Cutting a reply's long strings as it arrives: what is kept parses exactly
// when the whole would, each long string keeps a head of itself that fits,
// the rest is unchanged, and how the reply is split into pieces makes no
// difference.
#include <QtTest>

#include <nlohmann/json.hpp>
#include <random>

#include "Api/JsonStringCut.h"

using json = nlohmann::ordered_json;

namespace {

// The UTF-8 check comes first and leaves value untouched when it fails. Parsing runs with
// exceptions off, so bad JSON comes back as a discarded value and turns into false here.
bool parses(const QByteArray& text, json& value)
{
    if (!QByteArrayView(text).isValidUtf8())
        return false;
    value = json::parse(text.cbegin(), text.cend(), nullptr, false);
    return !value.is_discarded();
}

// One cutter takes all the slices, so an escape split between two of them has to be carried over
// inside it. piece must be above zero or the loop would not advance; ten bytes in pieces of 3 go
// in as 3, 3, 3 and 1.
QByteArray cutInPieces(const QByteArray& text, qsizetype longest, qsizetype piece, bool& valid)
{
    Api::JsonStringCut cut(longest);
    QByteArray out;
    for (qsizetype at = 0; at < text.size(); at += piece)
        cut.feed(QByteArrayView(text).sliced(at, qMin(piece, text.size() - at)), out);
    valid = cut.isValid();
    return out;
}

// Every string of kept is the same string of whole, or a head of it when
// the whole was written longer than longest bytes.
void compareStrings(const json& kept, const json& whole, qsizetype longest)
{
    QCOMPARE(kept.type(), whole.type());
    if (whole.is_string()) {
        const std::string& a = kept.get_ref<const std::string&>();
        const std::string& b = whole.get_ref<const std::string&>();
        // compare() also fails when a is the longer one, so a kept string that grew is caught too.
        QVERIFY2(b.compare(0, a.size(), a) == 0, "not a head of the whole string");
        // A string is never longer read than written, so one that was cut
        // holds at most the limit.
        if (a.size() < b.size())
            QVERIFY(qsizetype(a.size()) <= longest);
        else
            QCOMPARE(a.size(), b.size());
    } else if (whole.is_object()) {
        QCOMPARE(kept.size(), whole.size());
        // ordered_json holds members in the order they were written, so the two objects can be
        // walked in step. Keys may be cut as well and are compared by the same rule.
        for (auto a = kept.begin(), b = whole.begin(); b != whole.end(); ++a, ++b) {
            compareStrings(json(a.key()), json(b.key()), longest);
            compareStrings(a.value(), b.value(), longest);
        }
    } else if (whole.is_array()) {
        QCOMPARE(kept.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i)
            compareStrings(kept[i], whole[i], longest);
    } else {
        QCOMPARE(kept, whole);
    }
}

void check(const QByteArray& text, qsizetype longest)
{
    bool valid = true;
    // The cut in one piece is the reference for the others; the + 1 keeps the piece size above
    // zero for an empty text.
    const QByteArray whole = cutInPieces(text, longest, text.size() + 1, valid);
    for (const qsizetype piece : {1, 2, 3, 5, 8, 13}) {
        bool validInPieces = true;
        QCOMPARE(cutInPieces(text, longest, piece, validInPieces), whole);
        QCOMPARE(validInPieces, valid);
    }
    json original;
    json kept;
    const bool originalParses = parses(text, original);
    // A fault in a dropped tail may be gone from the output, so the cutter's own verdict counts
    // along with the parser's.
    const bool keptParses = valid && parses(whole, kept);
    QVERIFY2(keptParses == originalParses, text.left(200).constData());
    if (originalParses)
        compareStrings(kept, original, longest);
}

// Pieces of string contents: plain and multi-byte characters, escapes, a
// surrogate pair as an escape, and (when bad) what no JSON string may hold.
const QList<QByteArray>& goodPieces()
{
    static const QList<QByteArray> pieces{
        "a",           "Arithmetic ",  "\xC3\xA9",     "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\\n",
        "\\u00e9",     "\\\"",         "\\\\",         "\\/",          "\\ud83d\\ude00",   "\\uD83D\\uDE00",
        "0123456789 ", "\xE0\xA4\x95", "\\t\\b\\f\\r", ":,[]{}",
    };
    return pieces;
}

const QList<QByteArray>& badPieces()
{
    static const QList<QByteArray> pieces{
        QByteArray("\x01", 1),
        "\x1F",
        "\\x",
        "\\u12G4",
        "\\ud83d",
        "\\ude00",
        "\\ud83dx",
        "\\ud83d\\n",
        "\\ud83d\\u0041",
        "\xC0\x80",
        "\xED\xA0\x80",
        "\xF5\x80\x80\x80",
        "\xE2\x82",
        "\x80",
        "\xFF",
        "\xF4\x90\x80\x80",
    };
    return pieces;
}

} // namespace

class JsonStringCutTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cases_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("longest");

        QTest::newRow("short strings pass") << QByteArray("{\"a\":\"bc\",\"d\":[1,\"e\",null,{\"f\":\"\"}]}") << 4;
        QTest::newRow("exactly the limit") << QByteArray("[\"abcd\",\"abcde\"]") << 4;
        QTest::newRow("long key") << QByteArray("{\"abcdefgh\":1}") << 3;
        QTest::newRow("escaped quote at the cut") << QByteArray("[\"abc\\\"def\"]") << 4;
        // The limit counts written bytes: ab takes two and the escape six more, so byte 5 lies
        // inside the escape.
        QTest::newRow("escape across the cut") << QByteArray("[\"ab\\u00e9cd\"]") << 5;
        // Written out, the pair fills bytes 2 to 13. A limit of 9 falls in its second half, and
        // keeping the first half alone would leave a lone surrogate that does not parse.
        QTest::newRow("pair across the cut") << QByteArray("[\"a\\ud83d\\ude00b\"]") << 9;
        QTest::newRow("pair ends at the cut") << QByteArray("[\"a\\ud83d\\ude00b\"]") << 13;
        // The literal is split because cd would otherwise be read as more digits of \xAC.
        QTest::newRow("character across the cut") << QByteArray("[\"ab\xE2\x82\xAC"
                                                                "cd\"]")
                                                  << 3;
        QTest::newRow("four-byte character across the cut") << QByteArray("[\"a\xF0\x9F\x98\x80\"]") << 3;
        // The faults in this row and the next five lie past byte 3, in the part to be dropped, yet
        // the reply must still be refused.
        QTest::newRow("control character cut away") << QByteArray("[\"abcdef\x01gh\"]") << 3;
        QTest::newRow("lone high surrogate cut away") << QByteArray("[\"abcdef\\ud83dgh\"]") << 3;
        QTest::newRow("high surrogate and no low one cut away") << QByteArray("[\"abcdef\\ud83d\\u0041gh\"]") << 3;
        QTest::newRow("lone low surrogate cut away") << QByteArray("[\"abcdef\\ude00gh\"]") << 3;
        QTest::newRow("bad escape cut away") << QByteArray("[\"abcdef\\qgh\"]") << 3;
        QTest::newRow("overlong form cut away") << QByteArray("[\"abcdef\xC0\x80gh\"]") << 3;
        QTest::newRow("unterminated long string") << QByteArray("[\"abcdefgh") << 3;
        QTest::newRow("bad structure kept") << QByteArray("[\"abcdefgh\" \"x\"]") << 3;
        // The JSON string ends in an escaped backslash and then its real closing quote; taking
        // that quote as escaped would run past the end.
        QTest::newRow("backslash before the closing quote") << QByteArray("[\"abcdef\\\\\"]") << 3;
    }

    void cases()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, longest);
        check(text, longest);
    }

    // Replies made of random pieces, now and then one no string may hold,
    // cut at every limit up to past their longest string.
    void randomReplies()
    {
        // The fixed seed gives the same replies on every run, so a failure can be repeated.
        std::mt19937 random(20261215);
        const auto pick = [&random](const QList<QByteArray>& from) {
            return from.at(qsizetype(random() % std::uint32_t(from.size())));
        };
        for (int reply = 0; reply < 150; ++reply) {
            QByteArray text = "{\"data\":[";
            const int strings = 1 + int(random() % 4);
            for (int s = 0; s < strings; ++s) {
                text += s ? ",\"" : "\"";
                const int pieces = int(random() % 12);
                for (int p = 0; p < pieces; ++p)
                    text += (random() % 25 == 0) ? pick(badPieces()) : pick(goodPieces());
                text += '"';
            }
            text += "]}";
            // Eleven pieces of at most 12 bytes make 132, so 200 cuts nothing, while 1 is too
            // short for a multi-byte character.
            for (const int longest : {1, 2, 5, 9, 14, 30, 200}) {
                check(text, longest);
                // A failed QCOMPARE returns from check() alone, so the loop has to ask before
                // going on.
                if (QTest::currentTestFailed()) {
                    qWarning() << "reply" << text << "cut at" << longest;
                    return;
                }
            }
        }
    }

    // A large string is checked and dropped without being held.
    void largeStringsAreNotKept()
    {
        QByteArray text = "{\"data\":[";
        // 41 bytes repeated 25000 times make a title of 1,025,000 bytes, which spans about four of
        // the 256 KiB pieces fed below.
        const QByteArray title = QByteArray("Arithmetic notes, percentages and ratios ").repeated(25000);
        for (int i = 0; i < 20; ++i)
            text += (i ? ",{\"name\":\"" : "{\"name\":\"") + title + "\",\"id\":" + QByteArray::number(i) + "}";
        text += "]}";
        bool valid = false;
        const QByteArray kept = cutInPieces(text, 64 * 1024, 256 * 1024, valid);
        QVERIFY(valid);
        // Allows each entry its 64 KiB head plus 64 bytes for the JSON around it.
        QVERIFY(kept.size() < 20 * (64 * 1024 + 64));
        json value;
        QVERIFY(parses(kept, value));
        QCOMPARE(value["data"].size(), 20u);
        QCOMPARE(value["data"][19]["id"], 19);
        // The title is plain ASCII without escapes, so no character straddles the limit and the
        // head fills it exactly.
        QCOMPARE(value["data"][0]["name"].get<std::string>().size(), std::size_t(64 * 1024));
    }
};

QTEST_GUILESS_MAIN(JsonStringCutTest)
#include "tst_json_string_cut.moc"
