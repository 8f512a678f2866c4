#include "LectureProveder.h"

#include "ApiClient.h"
#include "Constant.h"
#include "RecordJson.h"
#include "RequestLog.h"
#include "VideoPlayer.h"

namespace {

// An exam id as a request sends it: no exam chosen goes out as "null".
QString examIdText(const std::optional<int>& examId)
{
    return examId ? QString::number(*examId) : QStringLiteral("null");
}

// "student_id", "category_id", "api_token", "device_id": the fields of most lecture loads.
Api::Fields studentFields(const std::optional<int>& examId)
{
    return {
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("category_id"), examIdText(examId)},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("device_id"), Constant::deviceId},
    };
}

} // namespace

LectureProveder::LectureProveder() = default;

LectureProveder::~LectureProveder() = default;

VideoPlayer& LectureProveder::player()
{
    if (!m_player)
        m_player = std::make_unique<VideoPlayer>();
    return *m_player;
}

void LectureProveder::changeScreen(const QString& key)
{
    expandedTopic = -1;
    lectureScreen = key;
    notifyListeners();
}

QFuture<void> LectureProveder::loadTodayLecturesData(std::optional<int> examId)
{
    return loadLiveLectures({&todayLectures, &todayCourseAccess, &todayLoading, &m_todayGeneration}, examId);
}

QFuture<void> LectureProveder::loadUpcomingLecturesData(std::optional<int> examId)
{
    return loadLiveLectures({&upcomingLectures, &upcomingCourseAccess, &upcomingLoading, &m_upcomingGeneration},
                            examId);
}

QFuture<void> LectureProveder::loadLiveLectures(const LiveList& list, std::optional<int> examId)
{
    const quint64 generation = ++*list.generation;
    list.courseAccess->reset();
    list.lectures->clear();
    *list.loading = true;
    notifyListeners();

    return Api::send(this, {.path = QStringLiteral("/upcoming_lectures"),
                            .fields = studentFields(examId),
                            .onReply =
                                [this, list, generation](const Api::Reply& reply) {
                                    if (generation != *list.generation)
                                        return;
                                    Api::logReply(QStringLiteral("upcomingLectures: "), reply.json);
                                    const auto& json = reply.json;
                                    RecordJson::requireObject(json, "/upcoming_lectures");
                                    if (!RecordJson::integer(json, "access"))
                                        throw RecordJson::RecordError("\"access\" is missing");
                                    auto lectures =
                                        RecordJson::elements<LiveLectureModel::Data>(json.at("data"), "data");
                                    *list.courseAccess = RecordJson::any(json, "course_access");
                                    *list.lectures = std::move(lectures);
                                },
                            .finally =
                                [this, list, generation] {
                                    if (generation != *list.generation)
                                        return;
                                    *list.loading = false;
                                    notifyListeners();
                                }});
}

QFuture<void> LectureProveder::loadDemoLecturesData(std::optional<int> examId)
{
    const quint64 generation = ++m_demoGeneration;
    demoLoading = true;
    notifyListeners();

    const Api::Fields fields{{QStringLiteral("category_id"), examIdText(examId)}};
    return Api::send(this, {.path = QStringLiteral("/demo_lectures"),
                            .fields = fields,
                            .onReply =
                                [this, generation](const Api::Reply& reply) {
                                    if (generation != m_demoGeneration)
                                        return;
                                    Api::logReply(QStringLiteral("demoLectures: "), reply.json);
                                    demoVideos = DemoVideoModel::fromJson(reply.json);
                                },
                            .finally =
                                [this, generation] {
                                    if (generation != m_demoGeneration)
                                        return;
                                    demoLoading = false;
                                    notifyListeners();
                                }});
}

QFuture<void> LectureProveder::loadProgressReport(std::optional<int> examId)
{
    const quint64 generation = ++m_progressGeneration;
    progressLoading = true;
    notifyListeners();

    return Api::send(this, {.path = QStringLiteral("/progress_report"),
                            .fields = studentFields(examId),
                            .onReply =
                                [this, generation](const Api::Reply& reply) {
                                    if (generation != m_progressGeneration)
                                        return;
                                    Api::logReply(QStringLiteral("progressReport: "), reply.json);
                                    progress = RecordJson::any(reply.json, "progress");
                                },
                            .finally =
                                [this, generation] {
                                    if (generation != m_progressGeneration)
                                        return;
                                    progressLoading = false;
                                    notifyListeners();
                                }});
}

QFuture<void> LectureProveder::loadExamSectionsList(std::optional<int> examId)
{
    const quint64 generation = ++m_sectionsGeneration;
    expandedTopic = -1;
    examSections.clear();
    notifyListeners();

    return Api::send(this, {.path = QStringLiteral("/exam_sections"),
                            .fields = studentFields(examId),
                            .onReply =
                                [this, generation](const Api::Reply& reply) {
                                    if (generation != m_sectionsGeneration)
                                        return;
                                    Api::logReply(QStringLiteral("examSections: "), reply.json);
                                    examSections =
                                        RecordJson::elements<ExamSectionsList>(reply.json, "/exam_sections");
                                },
                            .finally =
                                [this, generation] {
                                    if (generation == m_sectionsGeneration)
                                        notifyListeners();
                                }});
}

QFuture<void> LectureProveder::loadCounselingSessionData()
{
    const quint64 generation = ++m_counsellingGeneration;
    counsellingSessions.clear();
    counsellingLoading = true;
    notifyListeners();

    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("exam_category_id"), examIdText(Constant::examId)},
    };
    return Api::send(this, {.path = QStringLiteral("/counsellings"),
                            .fields = fields,
                            .onReply =
                                [this, generation](const Api::Reply& reply) {
                                    if (generation != m_counsellingGeneration)
                                        return;
                                    Api::logReply(QStringLiteral("counsellings: "), reply.json);
                                    RecordJson::requireObject(reply.json, "/counsellings");
                                    counsellingSessions = RecordJson::elements<CounselingSessionModel>(
                                        reply.json.at("sessions"), "sessions");
                                },
                            .finally =
                                [this, generation] {
                                    if (generation != m_counsellingGeneration)
                                        return;
                                    counsellingLoading = false;
                                    notifyListeners();
                                }});
}
