#include "AllAnalysisProvider.h"

#include "Api/ApiClient.h"
#include "Api/BodyArrival.h"
#include "Api/RequestLog.h"
#include "Api/Requests.h"
#include "Constant.h"
#include "Model/RecordJson.h"
#include "Model/RecordListBytes.h"

using AllAnalysisModelData::ExamWiseStats;
using AllAnalysisModelData::Sections;

AllAnalysisProvider::AllAnalysisProvider() = default;

AllAnalysisProvider::~AllAnalysisProvider() = default;

void AllAnalysisProvider::clearData()
{
    m_examStats.clear();
    m_sections.clear();
    notifyListeners();
}

void AllAnalysisProvider::chooseMockRange(std::optional<QString> range)
{
    m_mockRange = std::move(range);
    notifyListeners();
}

// Nothing for a reply whose status is not "Success"; throws on one of the wrong
// shape or with a row that lacks its id.
std::optional<AllAnalysisProvider::Rows> AllAnalysisProvider::parseRows(const nlohmann::ordered_json& json)
{
    RecordJson::requireObject(json, "/analysis_new");
    if (RecordJson::text(json, "status") != QStringLiteral("Success"))
        return std::nullopt;
    Rows rows{RecordJson::elements<ExamWiseStats>(json.at("exam_wise_stats"), "exam_wise_stats"),
              RecordJson::elements<Sections>(json.at("sections"), "sections")};
    // The test chooser loads a test by its id and a section chip its section:
    // a row without one would be a choice that chooses nothing.
    RecordJson::requireEach(rows.examStats, &ExamWiseStats::mockTestId, "a test id");
    RecordJson::requireEach(rows.sections, &Sections::id, "a section id");
    return rows;
}

namespace {

// The chart's rows and the section chips of a reply of thousands, read
// straight from its bytes; nothing for a reply whose status is not "Success"
// or that the reader leaves to the tree, which then reads or refuses it.
std::optional<std::pair<QList<AllAnalysisModelData::ExamWiseStats>, QList<AllAnalysisModelData::Sections>>>
readRowsFromBytes(QByteArrayView body, const Api::ReplyContract& contract)
{
    using namespace RecordJson;
    static const std::vector<std::string> lists{"exam_wise_stats", "sections"};
    auto stats = readRecordList(body, {.listKey = lists[0], .kept = {"status"}},
                                AllAnalysisModelData::ExamWiseStats::streamFields(),
                                listContract(contract, lists, lists[0], true));
    if (!stats || stats->kept.value("status", json()) != "Success")
        return std::nullopt;
    auto sections = readRecordList(body, {.listKey = lists[1]}, AllAnalysisModelData::Sections::streamFields(),
                                   listContract(contract, lists, lists[1], false));
    if (!sections)
        return std::nullopt;
    // The test chooser and the chips need each row's id, as parseRows asks.
    const auto held = [](const auto& rows, const auto member) {
        return std::all_of(rows.begin(), rows.end(),
                           [member](const auto& row) { return (row.*member).has_value(); });
    };
    if (!held(stats->rows, &AllAnalysisModelData::ExamWiseStats::mockTestId) ||
        !held(sections->rows, &AllAnalysisModelData::Sections::id))
        return std::nullopt;
    return std::pair{std::move(stats->rows), std::move(sections->rows)};
}

} // namespace

QFuture<void> AllAnalysisProvider::loadData(int section, int examId)
{
    const bool overall = section == 0 && examId == 0;
    m_sectionId = section;
    clearData();
    m_rowsRefused = false;
    if (overall)
        m_allExams.clear();

    Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("category_id"),
         Constant::examId ? QString::number(*Constant::examId) : QStringLiteral("null")},
        {QStringLiteral("device_id"), Constant::deviceId},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    if (section > 0)
        fields.push_back({QStringLiteral("section_id"), QString::number(section)});
    if (examId > 0)
        fields.push_back({QStringLiteral("exam_id"), QString::number(examId)});
    if (m_mockRange && !m_mockRange->isEmpty())
        fields.push_back({QStringLiteral("atype"), *m_mockRange == QLatin1String("Last 5 Mocks")
                                                       ? QStringLiteral("5")
                                                       : QStringLiteral("10")});

    const QString path = QStringLiteral("/analysis_new");
    Api::ReplyContract contract = Api::contractFor(*Api::findRequest(path), fields);
    Api::LoadSpec<std::optional<Rows>> spec{
        .path = path,
        .fields = std::move(fields),
        .parse = [](const Api::Reply& reply) { return parseRows(reply.json); },
        // Thousands of mocks or sections are read on a worker, not in the
        // window's way, straight from the bytes.
        .parseAside = true,
        .readBody = [contract = std::move(contract)](QByteArrayView body) -> std::optional<std::optional<Rows>> {
            auto rows = readRowsFromBytes(body, contract);
            if (!rows)
                return std::nullopt;
            return std::optional<Rows>(Rows{std::move(rows->first), std::move(rows->second)});
        }};
    if (!overall) {
        spec.commit = [this](std::optional<Rows>&& rows) {
            m_rowsRefused = !rows;
            if (!rows)
                return;
            m_examStats = std::move(rows->examStats);
            m_sections = std::move(rows->sections);
        };
        return Api::load(this, m_rowsLoad, std::move(spec));
    }

    // An overall load runs on its own load; the chart rows take its reply only
    // while no later load of any kind replaced it.
    const quint64 rowsGeneration = m_rowsLoad.begin();
    spec.commit = [this, rowsGeneration](std::optional<Rows>&& rows) {
        const bool current = m_rowsLoad.finish(rowsGeneration);
        if (current)
            m_rowsRefused = !rows;
        if (!rows)
            return;
        m_allExams = rows->examStats;
        if (current) {
            m_examStats = std::move(rows->examStats);
            m_sections = std::move(rows->sections);
        }
    };
    spec.onFailure = [this, rowsGeneration] {
        if (m_rowsLoad.finish(rowsGeneration))
            m_rowsLoad.setFailed(true);
    };
    return Api::load(this, m_allExamsLoad, std::move(spec));
}

QFuture<void> AllAnalysisProvider::loadAbcAnalysis(int section, int examId)
{
    m_sectionId = section;
    Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("category_id"),
         Constant::examId ? QString::number(*Constant::examId) : QStringLiteral("null")},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    if (examId > 0)
        fields.push_back({QStringLiteral("exam_id"), QString::number(examId)});
    if (section > 0)
        fields.push_back({QStringLiteral("section_id"), QString::number(section)});
    const QString path = QStringLiteral("/abc_analysis_new");
    Api::ReplyContract contract = Api::contractFor(*Api::findRequest(path), fields);
    // Api::load notifies as it starts, which also reports the new section.
    return Api::load<ABCAnalysisModel>(
        this, m_abcLoad,
        {.path = path,
         .fields = std::move(fields),
         .parse =
             [](const Api::Reply& reply) {
                 RecordJson::requireObject(reply.json, "/abc_analysis_new");
                 if (RecordJson::text(reply.json, "status") != QStringLiteral("Success"))
                     throw RecordJson::RecordError("status is not Success");
                 return ABCAnalysisModel::fromJson(reply.json);
             },
         .commit = [this](ABCAnalysisModel&& model) { replaceAbcAnalysis(m_abcAnalysis, std::move(model)); },
         // The chips already show the new choice: the old topics would be
         // read as its result.
         .onFailure = [this] { replaceAbcAnalysis(m_abcAnalysis, {}); },
         // Seven lists of topics, thousands each at most: read on a worker,
         // straight from the bytes.
         .parseAside = true,
         .readBody =
             [contract](QByteArrayView body) { return ABCAnalysisModel::successFromBytes(body, contract); },
         // Its lists are read as they arrive, the first while the last are
         // on their way; where that does not read the reply, readBody does.
         .readArriving =
             [contract](const Api::BodyArrival& arrival) {
                 return ABCAnalysisModel::successArriving(
                     arrival.block(), [&arrival](qsizetype bytes) { return arrival.waitFor(bytes); }, contract);
             }});
}

void AllAnalysisProvider::resetStudentData()
{
    m_rowsLoad.cancel();
    m_allExamsLoad.cancel();
    m_abcLoad.cancel();
    m_examStats.clear();
    m_allExams.clear();
    m_sections.clear();
    m_mockRange.reset();
    replaceAbcAnalysis(m_abcAnalysis, {});
    m_sectionId = 0;
    notifyListeners();
}
