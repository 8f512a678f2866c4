#include "AllAnalysisProvider.h"

#include "ApiClient.h"
#include "Constant.h"
#include "RecordJson.h"
#include "RequestLog.h"

using AllAnalysisModelData::ExamWiseStats;
using AllAnalysisModelData::Sections;

AllAnalysisProvider::AllAnalysisProvider() = default;

AllAnalysisProvider::~AllAnalysisProvider() = default;

void AllAnalysisProvider::clearData()
{
    examStats.clear();
    sections.clear();
    notifyListeners();
}

QFuture<void> AllAnalysisProvider::loadData(int section, int examId)
{
    const quint64 generation = ++m_generation;
    const bool overall = section == 0 && examId == 0;
    const quint64 allExamsGeneration = overall ? ++m_allExamsGeneration : 0;
    sectionId = section;
    clearData();
    if (overall)
        allExams.clear();
    loading = true;
    notifyListeners();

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
    if (mockRange && !mockRange->isEmpty())
        fields.push_back({QStringLiteral("atype"), *mockRange == QLatin1String("Last 5 Mocks")
                                                       ? QStringLiteral("5")
                                                       : QStringLiteral("10")});

    return Api::send(this, {.path = QStringLiteral("/analysis_new"),
                            .fields = fields,
                            .onReply =
                                [this, generation, allExamsGeneration](const Api::Reply& reply) {
                                    const bool current = generation == m_generation;
                                    // The test chooser's list still takes an overall reply that a section load
                                    // overtook.
                                    const bool fillsAllExams =
                                        allExamsGeneration != 0 && allExamsGeneration == m_allExamsGeneration;
                                    if (!current && !fillsAllExams)
                                        return;
                                    const auto& json = reply.json;
                                    RecordJson::requireObject(json, "/analysis_new");
                                    if (RecordJson::text(json, "status") != QStringLiteral("Success"))
                                        return;
                                    auto rows = RecordJson::elements<ExamWiseStats>(json.at("exam_wise_stats"),
                                                                                    "exam_wise_stats");
                                    auto chips = RecordJson::elements<Sections>(json.at("sections"), "sections");
                                    if (fillsAllExams)
                                        allExams = rows;
                                    if (current) {
                                        examStats = std::move(rows);
                                        sections = std::move(chips);
                                    } else {
                                        notifyListeners();
                                    }
                                },
                            .finally =
                                [this, generation] {
                                    if (generation != m_generation)
                                        return;
                                    loading = false;
                                    notifyListeners();
                                }});
}
