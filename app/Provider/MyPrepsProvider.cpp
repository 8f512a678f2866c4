#include "MyPrepsProvider.h"

#include "ApiClient.h"
#include "Constant.h"
#include "RecordJson.h"
#include "RequestLog.h"

namespace {

// An exam id as a request sends it: no exam chosen goes out as "null".
QString examIdText(const std::optional<int>& examId)
{
    return examId ? QString::number(*examId) : QStringLiteral("null");
}

} // namespace

MyPrepsProvider::MyPrepsProvider() = default;

MyPrepsProvider::~MyPrepsProvider() = default;

QFuture<void> MyPrepsProvider::loadMyPreps()
{
    const quint64 generation = ++m_myPrepGeneration;
    myPrepLoading = true;
    notifyListeners();

    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("category_id"), examIdText(Constant::examId)},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    return Api::send(this, {.path = QStringLiteral("/my_prep"),
                            .fields = fields,
                            .onReply =
                                [this, generation](const Api::Reply& reply) {
                                    if (generation != m_myPrepGeneration)
                                        return;
                                    RecordJson::requireObject(reply.json, "/my_prep");
                                    if (RecordJson::text(reply.json, "status") != QStringLiteral("Success"))
                                        return;
                                    myPrep = MyPrepModel::fromJson(reply.json);
                                },
                            // Cleared whatever the reply, so the insight cards never spin for good.
                            .finally =
                                [this, generation] {
                                    if (generation != m_myPrepGeneration)
                                        return;
                                    myPrepLoading = false;
                                    notifyListeners();
                                }});
}

QFuture<void> MyPrepsProvider::loadExamSectionsList()
{
    const quint64 generation = ++m_sectionsGeneration;
    selectedArea.reset();
    sectionsLoading = true;
    examSections.clear();
    notifyListeners();

    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("category_id"), examIdText(Constant::examId)},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("device_id"), Constant::deviceId},
    };
    return Api::send(this, {.path = QStringLiteral("/exam_sections"),
                            .fields = fields,
                            .onReply =
                                [this, generation](const Api::Reply& reply) {
                                    if (generation != m_sectionsGeneration)
                                        return;
                                    examSections =
                                        RecordJson::elements<ExamSectionsList>(reply.json, "/exam_sections");
                                },
                            .finally =
                                [this, generation] {
                                    if (generation != m_sectionsGeneration)
                                        return;
                                    sectionsLoading = false;
                                    notifyListeners();
                                }});
}
