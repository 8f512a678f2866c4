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
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("category_id"), examIdText(Constant::examId)},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    // A reply whose status is not "Success" keeps the groups of the last good one;
    // the busy flag clears whatever the reply, so the insight cards never spin for good.
    return Api::load<std::optional<MyPrepModel>>(
        this, m_myPrepLoad,
        {.path = QStringLiteral("/my_prep"),
         .fields = fields,
         .parse = [](const Api::Reply& reply) -> std::optional<MyPrepModel> {
             RecordJson::requireObject(reply.json, "/my_prep");
             if (RecordJson::text(reply.json, "status") != QStringLiteral("Success"))
                 return std::nullopt;
             return MyPrepModel::fromJson(reply.json);
         },
         .commit =
             [this](std::optional<MyPrepModel>&& prep) {
                 if (prep)
                     m_myPrep = std::move(*prep);
             }});
}

QFuture<void> MyPrepsProvider::loadExamSectionsList()
{
    m_selectedArea.reset();
    m_examSections.clear();

    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("category_id"), examIdText(Constant::examId)},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("device_id"), Constant::deviceId},
    };
    return Api::load<QList<ExamSectionsList>>(
        this, m_sectionsLoad,
        {.path = QStringLiteral("/exam_sections"),
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 return RecordJson::elements<ExamSectionsList>(reply.json, "/exam_sections");
             },
         .commit = [this](QList<ExamSectionsList>&& sections) { m_examSections = std::move(sections); }});
}

void MyPrepsProvider::selectSection(std::optional<int> section)
{
    m_selectedSection = section;
    notifyListeners();
}

void MyPrepsProvider::selectArea(std::optional<int> area)
{
    m_selectedArea = area;
    notifyListeners();
}
