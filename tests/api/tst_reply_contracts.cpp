// Every load the app sends, taken from its request table: a reply that is not
// JSON, an error, a cut connection, or one whose lists and rows lack what the
// page acts on ends the load failed; a whole reply, or an honest empty list,
// loads. A path added to the table is swept with the rest.
#include <QtTest>

#include "Api/Load.h"
#include "Api/Requests.h"
#include "ApiTestSupport.h"
#include "State/ChangeNotifier.h"

using namespace ApiTest;
using json = nlohmann::ordered_json;
using Api::ReplyContract;

// QTest::addColumn and QFETCH find a column's type through its meta type, so a request's fields
// need one before they can travel in a data row.
Q_DECLARE_METATYPE(Api::Fields)

namespace {

// Says whether a rule's place holds an array of rows or a single record. RowsIfAny counts as a
// list here although isRequired() turns it down: the two questions are independent.
bool isList(ReplyContract::Kind kind)
{
    return kind == ReplyContract::Kind::Rows || kind == ReplyContract::Kind::SomeRows ||
           kind == ReplyContract::Kind::RowsIfAny;
}

// malformed() puts a value of the wrong type only at places whose kind passes this. The two IfAny
// kinds are left out, so the sweep makes no claim about such a value there.
bool isRequired(ReplyContract::Kind kind)
{
    return kind != ReplyContract::Kind::RowsIfAny && kind != ReplyContract::Kind::RecordIfAny;
}

std::vector<std::string> stepsOf(const std::string& where)
{
    std::vector<std::string> steps;
    for (const QString& step : QString::fromStdString(where).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        steps.push_back(step.toStdString());
    return steps;
}

// Makes node, at the place steps lead to, meet rule: rows and records with
// every key the rule names. With emptyLists, a list is left empty where the
// rule allows it.
void build(json& node, const std::vector<std::string>& steps, std::size_t at, const ReplyContract::Rule& rule,
           bool emptyLists)
{
    if (at == steps.size()) {
        json filled = json::object();
        for (const std::string& key : rule.keys)
            filled[key] = "x";
        if (!isList(rule.kind)) {
            // Only a node of another type is replaced. A record an earlier rule began keeps its
            // keys, and update() merges the new ones in.
            if (!node.is_object())
                node = json::object();
            node.update(filled);
            return;
        }
        if (!node.is_array())
            node = json::array();
        // SomeRows gets its row even with emptyLists, since an empty list does not meet that kind.
        // Rows and RowsIfAny may stay empty.
        if (node.empty() && (!emptyLists || rule.kind == ReplyContract::Kind::SomeRows))
            node.push_back(json::object());
        // Rows already put there by another rule are filled too, so two rules about the same list
        // add up to rows with the keys of both.
        for (json& row : node)
            row.update(filled);
        return;
    }
    if (steps[at] == "*") {
        if (!node.is_array())
            node = json::array();
        // The new element starts as null and takes its shape from the remaining steps. With
        // emptyLists no element is added, and whatever lies deeper is not built at all.
        if (node.empty() && !emptyLists)
            node.push_back(json());
        for (json& element : node)
            build(element, steps, at + 1, rule, emptyLists);
        return;
    }
    if (!node.is_object())
        node = json::object();
    // Indexing a missing key inserts it as null, which is how the path comes into being on the way
    // down.
    build(node[steps[at]], steps, at + 1, rule, emptyLists);
}

json sampleOf(const ReplyContract& contract, bool emptyLists)
{
    // Starts as null and is shaped by each rule in turn, every one working on what the earlier
    // ones left. A contract without rules would leave it null; the sweep skips empty contracts
    // before it gets here.
    json reply;
    for (const ReplyContract::Rule& rule : contract.rules())
        build(reply, stepsOf(rule.where), 0, rule, emptyLists);
    return reply;
}

// Calls fn on every value at the place steps lead to.
void visit(json& node, const std::vector<std::string>& steps, std::size_t at, const std::function<void(json&)>& fn)
{
    if (at == steps.size()) {
        fn(node);
        return;
    }
    // Every element is followed, so a fault made through fn lands in all rows at once. A value
    // that is not an array ends the walk quietly.
    if (steps[at] == "*") {
        if (node.is_array()) {
            for (json& element : node)
                visit(element, steps, at + 1, fn);
        }
        return;
    }
    // Unlike build(), this must not create anything: without the contains() check, indexing would
    // insert the missing key as null and change the very reply being examined.
    if (node.is_object() && node.contains(steps[at]))
        visit(node[steps[at]], steps, at + 1, fn);
}

// Keeps the shape and drops the content: {"data":[{"id":"x"}]} becomes {"data":[{"id":null}]}.
// Lists keep their length and rows their keys, so a contract that checked for keys alone would let
// this reply through.
void nullEveryValue(json& node)
{
    if (node.is_object() || node.is_array()) {
        for (json& value : node)
            nullEveryValue(value);
    } else {
        node = nullptr;
    }
}

// One scripted reply for the fake service, and the name its data row carries.
struct Mode
{
    QString name;
    int status = 200;
    QByteArray body;
    // When set, the connection is dropped instead of answered, and status and body go unused.
    bool reset = false;
};

// The replies no load may take, made from a whole reply of the contract.
QList<Mode> malformed(const ReplyContract& contract, const json& sample)
{
    // These seven are the same for each contract. The ones added below are derived from the
    // sample, so they follow the rules as those change.
    QList<Mode> modes{
        {QStringLiteral("invalid JSON"), 200, R"({"data": [{"id": 1,)"},
        {QStringLiteral("empty body"), 200, QByteArray()},
        {QStringLiteral("HTML with 200"), 200, "<html><body>Service Unavailable</body></html>"},
        {QStringLiteral("500"), 500, R"({"message":"Server Error"})"},
        {QStringLiteral("reset"), 200, QByteArray(), true},
        {QStringLiteral("{}"), 200, "{}"},
        {QStringLiteral("null"), 200, "null"},
    };
    const auto add = [&](const QString& name, const json& reply) {
        // A change that leaves the reply as it was makes no malformed reply.
        if (reply != sample)
            modes.append({name, 200, QByteArray::fromStdString(reply.dump())});
    };
    json nulls = sample;
    nullEveryValue(nulls);
    add(QStringLiteral("every value null"), nulls);
    json keyless = sample;
    // Optional lists are emptied as well, as the sample holds rows for them too. Each row becomes
    // {} while the number of rows stays. A later rule that leads through an emptied row finds
    // nothing there, and visit() passes over it.
    for (const ReplyContract::Rule& rule : contract.rules()) {
        if (isList(rule.kind)) {
            visit(keyless, stepsOf(rule.where), 0, [](json& list) {
                for (json& row : list)
                    row = json::object();
            });
        }
    }
    // A contract without lists leaves keyless equal to the sample, and add() then drops it.
    add(QStringLiteral("rows without keys"), keyless);
    for (const ReplyContract::Rule& rule : contract.rules()) {
        if (!isRequired(rule.kind))
            continue;
        const QString place =
            rule.where.empty() ? QStringLiteral("the reply") : QString::fromStdString(rule.where);
        // A required list is tried as null and as {}, a required record as null and as []. The
        // value that already has the right type is skipped below.
        for (const auto& [what, value] : {std::pair{"null", json()}, std::pair{"an object", json::object()},
                                          std::pair{"a list", json::array()}}) {
            // A list made a list, or a record an object, is not malformed.
            if ((isList(rule.kind) && value.is_array()) || (!isList(rule.kind) && value.is_object()))
                continue;
            // A fresh copy for each change keeps one fault to a reply, so a load that wrongly
            // succeeds points at a single rule.
            json changed = sample;
            visit(changed, stepsOf(rule.where), 0, [&value](json& at) { at = value; });
            add(QStringLiteral("%1 made %2").arg(place, QLatin1String(what)), changed);
        }
    }
    return modes;
}

// A state object with one load that keeps whatever reply it was given.
class Owner final : public ChangeNotifier
{
public:
    Api::Load load;
    // Set by commit alone, so it stays empty when a load fails. The tests compare it with
    // hasFailed() to see that a refused reply was not handed on as well.
    std::optional<json> loaded;

    QFuture<void> fetch(const QString& path, const Api::Fields& fields, bool aside = false)
    {
        // Clears what an earlier fetch left, which could otherwise pass for the result of this
        // one.
        loaded.reset();
        // commit writes through the captured this, so the Owner has to live until the load ends.
        // The tests keep it on their stack and wait for the returned future.
        return Api::load<json>(this, load,
                               {.path = path,
                                .fields = fields,
                                .parse = [](const Api::Reply& reply) { return reply.json.toOwned(); },
                                .commit = [this](json&& reply) { loaded = std::move(reply); },
                                .parseAside = aside});
    }
};

} // namespace

// Each data function pairs a reply with whether it should load. The test function scripts that
// reply on the shared fake service, fetches it with a new Owner, and expects exactly one of two
// ends: the load failed and nothing was committed, or it did not fail and a value was.
class ReplyContractsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One service for the whole sweep; each row scripts its own reply.
    void initTestCase()
    {
        m_fake = std::make_unique<FakeService>(false);
        m_base = std::make_unique<BaseUrlScope>(*m_fake);
    }
    void cleanupTestCase()
    {
        // The scope was built on the fake service, so it goes first.
        m_base.reset();
        m_fake.reset();
    }
    void init()
    {
        // Runs before each data row. Without it the requests of earlier rows to the same path
        // would be counted, and the check for a single request would fail.
        m_fake->clearScripts();
        m_fake->clearRequests();
    }

    // Each path with a load contract, and each field value that picks one.
    void everyLoadEndsFailedOrUsable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Api::Fields>("fields");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<bool>("loads");

        int loads = 0;
        for (const Api::Request& request : Api::requests()) {
            // The first variant sends no fields and names no value. Each entry of byValue adds one
            // that sends byField with that value, so a path with two entries gives three variants.
            std::vector<std::pair<QString, Api::Fields>> variants{{QString(), {}}};
            for (const auto& [value, contract] : request.byValue)
                variants.push_back({value, {{request.byField, value}}});
            for (const auto& [value, fields] : variants) {
                const ReplyContract& contract = Api::contractFor(request, fields);
                // A variant without a contract has nothing to be held to, so it gets no rows and
                // does not count towards loads.
                if (contract.isEmpty())
                    continue;
                ++loads;
                const QString name = value.isEmpty()
                                         ? request.path
                                         : QStringLiteral("%1 %2=%3").arg(request.path, request.byField, value);
                const json whole = sampleOf(contract, false);
                const json empty = sampleOf(contract, true);
                const auto row = [&](const QString& mode, int status, const QByteArray& body, bool reset,
                                     bool loaded) {
                    QTest::addRow("%s: %s", qPrintable(name), qPrintable(mode))
                        << request.path << fields << status << body << reset << loaded;
                };
                row(QStringLiteral("whole reply"), 200, QByteArray::fromStdString(whole.dump()), false, true);
                // The two are equal when no list may be empty, and a second row would then repeat
                // the first.
                if (empty != whole)
                    row(QStringLiteral("honest empty lists"), 200, QByteArray::fromStdString(empty.dump()), false,
                        true);
                for (const Mode& mode : malformed(contract, whole))
                    row(mode.name, mode.status, mode.body, mode.reset, false);
            }
        }
        // Counts contracts, not rows. It keeps the sweep from passing with little or nothing to
        // check should the table shrink or stop being read.
        QVERIFY2(loads >= 30, "the table names the app's loads");
    }
    void everyLoadEndsFailedOrUsable()
    {
        QFETCH(QString, path);
        QFETCH(Api::Fields, fields);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reset);
        QFETCH(bool, loads);
        if (reset)
            m_fake->drop(path.toStdString());
        else
            m_fake->reply(path.toStdString(), status, body.toStdString());
        Owner owner;
        QVERIFY(waitFor(owner.fetch(path, fields)));
        QVERIFY(!owner.load.isBusy());
        // hasFailed() and loaded are checked separately, so a load that reports failure but still
        // commits is caught, and so is one that does neither.
        QCOMPARE(owner.load.hasFailed(), !loads);
        QCOMPARE(owner.loaded.has_value(), loads);
        // One request per load also shows that a refused reply was not asked for again before the
        // load ended.
        QCOMPARE(int(m_fake->requestsTo(path.toStdString()).size()), 1);
    }

    // A reply too large to read on the UI thread is held to the same contract
    // on the worker that reads it.
    void largeReplyIsHeldToItsContract_data()
    {
        QTest::addColumn<bool>("withBlankRow");
        QTest::newRow("every row whole") << false;
        QTest::newRow("one row without its file") << true;
    }
    void largeReplyIsHeldToItsContract()
    {
        QFETCH(bool, withBlankRow);
        json rows = json::array();
        const std::string name(200, 'n');
        // The names alone come to 4000 * 200 = 800,000 bytes.
        for (int id = 1; rows.size() < 4000; ++id)
            rows.push_back({{"id", id}, {"name", name}, {"materials", "materials/notes.pdf"}});
        // The fault sits in the last row, so a check that stops after the first rows would miss
        // it.
        if (withBlankRow)
            rows[3999]["materials"] = nullptr;
        const std::string body = json{{"success", true}, {"data", rows}}.dump();
        // Holds up the premise of the test: if the limit rose above this body, the reply would no
        // longer count as large and the test would prove nothing about the worker.
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        m_fake->reply("/study-materials", 200, body);
        Owner owner;
        QVERIFY(waitFor(owner.fetch(QStringLiteral("/study-materials"), {}, true)));
        QCOMPARE(owner.load.hasFailed(), withBlankRow);
        QCOMPARE(owner.loaded.has_value(), !withBlankRow);
    }

    // A large reply of several lists, some the contract names and some it
    // does not: a row the contract does not look at is no refusal, one it
    // names without its key is, and a body that is not JSON past the rows
    // is still no reply.
    void largeReplyOfManyListsHeldToItsContract_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("loads");
        QTest::newRow("whole") << QString() << true;
        QTest::newRow("a leader without rank, a list stats does not name") << QStringLiteral("leader") << true;
        QTest::newRow("a section without its id") << QStringLiteral("section") << false;
        QTest::newRow("no status") << QStringLiteral("status") << false;
        QTest::newRow("not JSON past the rows") << QStringLiteral("tail") << false;
    }
    void largeReplyOfManyListsHeldToItsContract()
    {
        QFETCH(QString, fault);
        QFETCH(bool, loads);
        json sections = json::array();
        json leaders = json::array();
        for (int i = 1; i <= 3000; ++i) {
            sections.push_back({{"section_id", i}, {"section__section_name", "Section " + std::to_string(i)}});
            leaders.push_back({{"rank", i}, {"overall_score", 90}, {"section_scores", json::array()}});
        }
        // Faults go into the last of the 3000 rows, so they are found only by reading the list to
        // its end.
        if (fault == QLatin1String("leader"))
            leaders[2999].erase("rank");
        if (fault == QLatin1String("section"))
            sections[2999]["section_id"] = nullptr;
        json reply = {{"status", "Success"},
                      {"top_10_leaders", leaders},
                      {"exam_wise_stats", json::array({{{"total_question", 66},
                                                        {"right", 40},
                                                        {"wrong", 8},
                                                        {"marks", 112},
                                                        {"percentile", 97.2},
                                                        {"marks_per_minute", 0.9}}})},
                      {"section_wise_stats", sections}};
        if (fault == QLatin1String("status"))
            reply.erase("status");
        std::string body = reply.dump();
        // Puts ",]" before the closing brace, so the body ends in "],]}". ordered_json keeps the
        // order of insertion, which leaves section_wise_stats last and the broken part after all
        // of its rows.
        if (fault == QLatin1String("tail"))
            body.insert(body.size() - 1, ",]");
        QVERIFY(qsizetype(body.size()) > Api::ApiClient::kParseAsideBytes);
        m_fake->reply("/exam-analysis-new", 200, body);
        Owner owner;
        QVERIFY(waitFor(owner.fetch(QStringLiteral("/exam-analysis-new"),
                                    {{QStringLiteral("type"), QStringLiteral("stats")}}, true)));
        QCOMPARE(owner.load.hasFailed(), !loads);
        QCOMPARE(owner.loaded.has_value(), loads);
        // A failed load leaves loaded empty, and at() below needs a value.
        if (!loads)
            return;
        // All rows have to arrive, and the small list between the two long ones has to come
        // through unchanged.
        QCOMPARE(owner.loaded->at("section_wise_stats").size(), std::size_t(3000));
        QCOMPARE(owner.loaded->at("exam_wise_stats"), reply.at("exam_wise_stats"));
    }

    // Replies shaped as the service sends them, keeping what their pages do
    // not show out: they load; one without what its page shows does not.
    void repliesWithWhatTheirPagesShow_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Api::Fields>("fields");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("loads");
        const Api::Fields stats{{QStringLiteral("type"), QStringLiteral("stats")}};
        // Varies the overall rows while the status and one good section stay fixed, so a refusal
        // comes from the overall rows.
        const auto scorecard = [](const json& overall) {
            const json section = {{"section_id", 4}, {"section__section_name", "Quant"}, {"marks", 40}};
            return QByteArray::fromStdString(json{
                {"status", "Success"},
                {"exam_wise_stats", overall},
                {"section_wise_stats",
                 json::array({section})}}.dump());
        };
        const json row = {{"total_question", 66},
                          {"percentile", 97.2},
                          {"marks_per_minute", 0.9},
                          {"time_taken", "5400.0"},
                          {"marks", 112}};
        // Both helpers change a copy of row and wrap it in a list, so each case differs from the
        // accepted row in one key.
        const auto without = [&row](const char* key) {
            json changed = row;
            changed.erase(key);
            return json::array({changed});
        };
        const auto with = [&row](const char* key, const json& value) {
            json changed = row;
            changed[key] = value;
            return json::array({changed});
        };
        QTest::newRow("stats: the scorecard row, without right and wrong")
            << "/exam-analysis-new" << stats << scorecard(json::array({row})) << true;
        json both = row;
        both["right"] = 40;
        both["wrong"] = 8;
        QTest::newRow("stats: right and wrong too")
            << "/exam-analysis-new" << stats << scorecard(json::array({both})) << true;
        QTest::newRow("stats: no time taken")
            << "/exam-analysis-new" << stats << scorecard(without("time_taken")) << true;
        QTest::newRow("stats: no question count")
            << "/exam-analysis-new" << stats << scorecard(without("total_question")) << true;
        QTest::newRow("stats: no score") << "/exam-analysis-new" << stats << scorecard(without("marks")) << false;
        QTest::newRow("stats: percentile null")
            << "/exam-analysis-new" << stats << scorecard(with("percentile", nullptr)) << false;
        // A string of nothing but a space counts as missing, just as null does above.
        QTest::newRow("stats: marks per minute blank")
            << "/exam-analysis-new" << stats << scorecard(with("marks_per_minute", " ")) << false;
        // Here an empty list is refused, although the section list beside it is whole: the page
        // needs one overall row.
        QTest::newRow("stats: no overall row")
            << "/exam-analysis-new" << stats << scorecard(json::array()) << false;
        // Written out in full because scorecard() puts in a section that has its id.
        QTest::newRow("stats: a section without its id")
            << "/exam-analysis-new" << stats
            << QByteArray::fromStdString(json{{"status", "Success"},
                                              {"exam_wise_stats", json::array({row})},
                                              {"section_wise_stats", json::array({{{"marks", 40}}})}}
                                             .dump())
            << false;
        QTest::newRow("percentile distribution: its status alone")
            << "/exam-analysis-new" << Api::Fields{{QStringLiteral("type"), QStringLiteral("percentile_mapper")}}
            << QByteArray(R"({"status":"Success","section_percentile_distribution":[]})") << true;
        QTest::newRow("states: names without ids")
            << "/get-states" << Api::Fields{} << QByteArray(R"({"data":[{"name":"Goa"},{"name":"Kerala"}]})")
            << true;
        QTest::newRow("states: a state without its name")
            << "/get-states" << Api::Fields{} << QByteArray(R"({"data":[{"id":1,"name":null}]})") << false;
        // The purchase row is an empty object and still passes: this contract asks for no key in
        // it.
        QTest::newRow("home: purchases and notifications counted, no access")
            << "/index-new" << Api::Fields{}
            << QByteArray(R"({"success":true,"purchase":[{}],"notifications":[{"id":3}]})") << true;
        QTest::newRow("review: a result without its id")
            << "/exam_question_answer_new" << Api::Fields{}
            << QByteArray(R"({"question_answers":[{"question__id":7,"question__question":"<p>Q</p>"}],)"
                          R"("result":[{"right_answered":1,"wrong_answered":0,"not_attempted":0}]})")
            << true;
        QTest::newRow("counselling: a session without its id")
            << "/counsellings" << Api::Fields{}
            << QByteArray::fromStdString(json{{"sessions", json::array({{{"counseling_date", "2026-03-05"},
                                                                         {"join_url", "https://meet.test/j/1"}}})}}
                                             .dump())
            << true;
        QTest::newRow("counselling: a session without its address")
            << "/counsellings" << Api::Fields{}
            << QByteArray(R"({"sessions":[{"counselling_id":3,"counseling_date":"2026-03-05"}]})") << false;
        QTest::newRow("home: without its success")
            << "/index-new" << Api::Fields{} << QByteArray(R"({"access":1,"purchase":[]})") << false;
    }
    void repliesWithWhatTheirPagesShow()
    {
        QFETCH(QString, path);
        QFETCH(Api::Fields, fields);
        QFETCH(QByteArray, body);
        QFETCH(bool, loads);
        // The status is 200 for every case, so whether a load fails depends on the body alone.
        m_fake->reply(path.toStdString(), 200, body.toStdString());
        Owner owner;
        QVERIFY(waitFor(owner.fetch(path, fields)));
        QCOMPARE(owner.load.hasFailed(), !loads);
        QCOMPARE(owner.loaded.has_value(), loads);
    }

private:
    // Declared before m_base, so it is destroyed after it even if cleanupTestCase() has not run.
    std::unique_ptr<FakeService> m_fake;
    std::unique_ptr<BaseUrlScope> m_base;
};

QTEST_GUILESS_MAIN(ReplyContractsTest)
#include "tst_reply_contracts.moc"
