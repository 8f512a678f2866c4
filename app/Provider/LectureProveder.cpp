#include "LectureProveder.h"

#include <QUrl>

#include "ApiClient.h"
#include "Constant.h"
#include "HomeScreenProvider.h"
#include "Navigator.h"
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
    return loadLiveLectures(m_todayLoad, m_todayLectures, m_todayCourseAccess, examId);
}

QFuture<void> LectureProveder::loadUpcomingLecturesData(std::optional<int> examId)
{
    return loadLiveLectures(m_upcomingLoad, m_upcomingLectures, m_upcomingCourseAccess, examId);
}

QFuture<void> LectureProveder::loadLiveLectures(Api::Load& load, QList<LiveLectureModel::Data>& lectures,
                                                std::optional<nlohmann::ordered_json>& courseAccess,
                                                std::optional<int> examId)
{
    courseAccess.reset();
    lectures.clear();
    using Reading = std::pair<QList<LiveLectureModel::Data>, std::optional<nlohmann::ordered_json>>;
    return Api::load<Reading>(this, load,
                              {.path = QStringLiteral("/upcoming_lectures"),
                               .fields = studentFields(examId),
                               .parse =
                                   [](const Api::Reply& reply) {
                                       Api::logReply(QStringLiteral("upcomingLectures: "), reply.json);
                                       const auto& json = reply.json;
                                       RecordJson::requireObject(json, "/upcoming_lectures");
                                       if (!RecordJson::integer(json, "access"))
                                           throw RecordJson::RecordError("\"access\" is missing");
                                       return Reading{
                                           RecordJson::elements<LiveLectureModel::Data>(json.at("data"), "data"),
                                           RecordJson::any(json, "course_access")};
                                   },
                               .commit =
                                   [&lectures, &courseAccess](Reading&& reading) {
                                       lectures = std::move(reading.first);
                                       courseAccess = std::move(reading.second);
                                   }});
}

QFuture<void> LectureProveder::loadDemoLecturesData(std::optional<int> examId)
{
    const Api::Fields fields{{QStringLiteral("category_id"), examIdText(examId)}};
    return Api::load<DemoVideoModel>(this, m_demoLoad,
                                     {.path = QStringLiteral("/demo_lectures"),
                                      .fields = fields,
                                      .parse =
                                          [](const Api::Reply& reply) {
                                              Api::logReply(QStringLiteral("demoLectures: "), reply.json);
                                              return DemoVideoModel::fromJson(reply.json);
                                          },
                                      .commit =
                                          [this](DemoVideoModel&& demos) {
                                              m_demoVideos = std::move(demos);
                                              m_demoPending = false;
                                          },
                                      .onFailure = [this] { m_demoPending = false; }});
}

QFuture<void> LectureProveder::loadProgressReport(std::optional<int> examId)
{
    return Api::load<std::optional<nlohmann::ordered_json>>(
        this, m_progressLoad,
        {.path = QStringLiteral("/progress_report"),
         .fields = studentFields(examId),
         .parse =
             [](const Api::Reply& reply) {
                 Api::logReply(QStringLiteral("progressReport: "), reply.json);
                 return RecordJson::any(reply.json, "progress");
             },
         .commit =
             [this](std::optional<nlohmann::ordered_json>&& progress) { m_progress = std::move(progress); }});
}

QFuture<void> LectureProveder::joinLectures(int lectureId, QObject* context, const QString& url)
{
    Q_UNUSED(context)
    notifyListeners();
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("lecture_id"), QString::number(lectureId)},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("device_id"), Constant::deviceId},
    };
    return Api::send(this,
                     {.path = QStringLiteral("/join_lecture"),
                      .fields = fields,
                      .onReply =
                          [url](const Api::Reply& reply) {
                              Api::logReply(QStringLiteral("joinLecture: "), reply.json);
                              const auto& json = reply.json;
                              if (json.is_object() && json.value("success", nlohmann::ordered_json()) == true) {
                                  // Only a web address with a host leaves the app.
                                  Constant::launchUrlData(url);
                                  return;
                              }
                              const auto data = json.is_object() ? json.find("data") : json.end();
                              QString text;
                              if (data != json.end() && data->is_string())
                                  text = QString::fromStdString(data->get<std::string>());
                              else if (data != json.end() && !data->is_null())
                                  text = QString::fromStdString(data->dump());
                              Messenger::show(text);
                          },
                      .finally = [this] { notifyListeners(); }});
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
