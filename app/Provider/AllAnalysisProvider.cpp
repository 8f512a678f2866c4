/*
 * Loads the mock analysis and the A/B/C topics and holds them for listeners. Each request is
 * described by a spec: parse turns the reply into values, commit stores them, and onFailure
 * handles a load that failed. Three Api::Load objects keep the chart rows, the test chooser's list
 * and the topics apart, so a later choice in one need not discard the others. Both loads share
 * m_sectionId, so the latest call of either decides it.
 */
#include "AllAnalysisProvider.h"

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Api/Requests.h"
#include "Constant.h"
#include "Model/RecordJson.h"

using AllAnalysisModelData::ExamWiseStats;
using AllAnalysisModelData::Sections;

AllAnalysisProvider::AllAnalysisProvider() = default;

AllAnalysisProvider::~AllAnalysisProvider() = default;

// Leaves m_allExams alone, so the test chooser keeps its list while a section or a single test
// loads.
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
std::optional<AllAnalysisProvider::Rows> AllAnalysisProvider::parseRows(const Api::JsonView& json)
{
    RecordJson::requireObject(json, "/analysis_new");
    // The empty result still reaches commit, where it sets m_rowsRefused; loadFailed() reports
    // that just like a failed request.
    if (RecordJson::text(json, "status") != QStringLiteral("Success"))
        return std::nullopt;
    Rows rows{RecordJson::elements<ExamWiseStats>(json.at("exam_wise_stats"), "exam_wise_stats"),
              RecordJson::elements<Sections>(json.at("sections"), "sections")};
    return rows;
}

QFuture<void> AllAnalysisProvider::loadData(int section, int examId)
{
    // Only (0, 0) is overall. A call with (5, 0) or (0, 12) fills the chart rows but leaves the
    // chooser's list as it is.
    const bool overall = section == 0 && examId == 0;
    m_sectionId = section;
    // Notifies at once, so m_sectionId has to be set before it for listeners to read the new
    // section. The old rows go now rather than stand under the new choice.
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
    // Zero means no restriction, which the request expresses by leaving the field out.
    if (section > 0)
        fields.push_back({QStringLiteral("section_id"), QString::number(section)});
    if (examId > 0)
        fields.push_back({QStringLiteral("exam_id"), QString::number(examId)});
    // Without a range no "atype" is sent. "Last 5 Mocks" goes out as 5, any other text as 10.
    if (m_mockRange && !m_mockRange->isEmpty())
        fields.push_back({QStringLiteral("atype"), *m_mockRange == QLatin1String("Last 5 Mocks")
                                                       ? QStringLiteral("5")
                                                       : QStringLiteral("10")});

    const QString path = QStringLiteral("/analysis_new");
    Api::LoadSpec<std::optional<Rows>> spec{.path = path,
                                            .fields = std::move(fields),
                                            .parse = [](const Api::Reply& reply) { return parseRows(reply.json); },
                                            // Thousands of mocks or sections are read on a worker, not in the
                                            // window's way.
                                            .parseAside = true};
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
        // Api::load() runs this request on m_allExamsLoad, so the generation begun by hand on
        // m_rowsLoad has to be finished by hand, here and in onFailure. That comes before the
        // check for empty rows, so a refused reply ends the busy state too.
        const bool current = m_rowsLoad.finish(rowsGeneration);
        if (current)
            m_rowsRefused = !rows;
        if (!rows)
            return;
        // Copied, not moved, because the chart may take the same rows below. If a section load has
        // started meanwhile, the chooser still gets its list here while the chart rows are left to
        // that later load.
        m_allExams = rows->examStats;
        if (current) {
            m_examStats = std::move(rows->examStats);
            m_sections = std::move(rows->sections);
        }
    };
    spec.onFailure = [this, rowsGeneration] {
        // A failure marks the chart rows as failed only while they still wait for this request, so
        // it cannot spoil the state of a later section load.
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
    // Api::load notifies as it starts, which also reports the new section.
    return Api::load<ABCAnalysisModel>(
        this, m_abcLoad,
        {.path = path,
         .fields = std::move(fields),
         .parse =
             [](const Api::Reply& reply) {
                 RecordJson::requireObject(reply.json, "/abc_analysis_new");
                 // Unlike parseRows(), this throws on a refused status, so the reply counts as a
                 // failed load and the old topics are emptied.
                 if (RecordJson::text(reply.json, "status") != QStringLiteral("Success"))
                     throw RecordJson::RecordError("status is not Success");
                 return ABCAnalysisModel::fromJson(reply.json);
             },
         .commit = [this](ABCAnalysisModel&& model) { replaceAbcAnalysis(m_abcAnalysis, std::move(model)); },
         // The chips already show the new choice: the old topics would be
         // read as its result.
         .onFailure = [this] { replaceAbcAnalysis(m_abcAnalysis, {}); },
         // Seven lists of topics, thousands each at most: read on a worker.
         .parseAside = true});
}

void AllAnalysisProvider::resetStudentData()
{
    // Cancelling comes first, so that a reply still under way cannot put the former student's rows
    // back after they are cleared. Listeners hear of it once, when all is empty.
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
