#include "LectureProveder.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <utility>

#include "Account/ServiceUnreachable.h"
#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Api/Requests.h"
#include "Constant.h"
#include "HomeScreenProvider.h"
#include "Model/RecordJson.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"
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

// The heading of a past lecture's day, "05-Mar-2025". A date that cannot be
// read groups under its own text; lectures without a date group together.
// The day of a date sent as "yyyy-MM-dd" (anything may follow), read
// digit by digit: the format parser takes most of the time of grouping
// years of lectures. Invalid when the text has another shape.
QDate plainDay(const QString& text)
{
    if (text.size() < 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return {};
    const auto number = [&text](int from, int digits) {
        int value = 0;
        for (int i = from; i < from + digits; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    if (year < 0 || month < 0 || day < 0)
        return {};
    return QDate(year, month, day);
}

QString dayHeading(const std::optional<QString>& date)
{
    const QString text = date.value_or(QString()).trimmed();
    QDate day = plainDay(text);
    if (day.isValid()) {
        static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        return QString::asprintf("%02d-%s-%04d", day.day(), kMonths[day.month() - 1], day.year());
    }
    day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        day = QDateTime::fromString(text, Qt::ISODate).date();
    if (day.isValid())
        return QLocale::c().toString(day, QStringLiteral("dd-MMM-yyyy"));
    return text.isEmpty() ? QStringLiteral("Date not given") : text;
}

// A reply value shown as text: a string as it is, any other value as JSON.
QString valueText(const Api::JsonView& json, const char* key)
{
    const Api::JsonView found = json[key];
    if (found.is_null())
        return {};
    if (found.is_string())
        return found.get<QString>();
    return QString::fromStdString(found.dump());
}

// What a refused JOIN and a refused device binding say when the service
// gives no words of its own.
const QString kJoinFailed = QStringLiteral("The lecture could not be joined. Please try again.");
const QString kBindingFailed = QStringLiteral("Lectures could not be enabled on this device. Please try again.");

// The service's own words of a refusal, or fallback when it sent none.
QString refusalText(const QString& words, const QString& fallback)
{
    return words.trimmed().isEmpty() ? fallback : words;
}

bool succeeded(const Api::JsonView& json)
{
    return json.is_object() && json.value("success", nlohmann::ordered_json()) == true;
}

// The live and past lists share one reading of their reply.
struct LiveReading
{
    QList<LiveLectureModel::Data> lectures;
    QList<LiveLectures::PastDay> days; // the past lectures' only
    int access = 0;
    std::optional<nlohmann::ordered_json> courseAccess;
    std::optional<nlohmann::ordered_json> message;
};

// The values beside the rows.
void readLiveValues(const Api::JsonView& json, LiveReading& reading)
{
    const auto access = RecordJson::integer(json, "access");
    if (!access)
        throw RecordJson::RecordError("\"access\" is missing");
    reading.access = *access;
    reading.courseAccess = RecordJson::any(json, "course_access");
    reading.message = RecordJson::any(json, "message");
}

LiveReading readLive(const Api::JsonView& json, const char* path)
{
    RecordJson::requireObject(json, path);
    const Api::JsonView data = json["data"];
    if (!data.isPresent())
        throw RecordJson::RecordError("\"data\" is missing");
    LiveReading reading;
    readLiveValues(json, reading);
    reading.lectures = RecordJson::elements<LiveLectureModel::Data>(data, "data");
    return reading;
}

// The past lectures by day, in the order each day first occurs. A lecture's date as
// sent names its day once that date was met, otherwise its heading does
// (two dates of one day share it): one look-up per lecture, none where it
// has the date of the lecture before.
QList<LiveLectures::PastDay> groupByDay(const QList<LiveLectureModel::Data>& lectures)
{
    QList<LiveLectures::PastDay> days;
    QHash<QString, int> byDate;
    QHash<QString, int> byHeading;
    QString lastDate;
    int lastDay = -1;
    for (qsizetype at = 0; at < lectures.size(); ++at) {
        const std::optional<QString>& sent = lectures.at(at).lactureDate;
        const QString date = sent.value_or(QString());
        if (lastDay < 0 || date != lastDate) {
            auto known = byDate.constFind(date);
            if (known == byDate.constEnd()) {
                const QString heading = dayHeading(sent);
                auto day = byHeading.constFind(heading);
                if (day == byHeading.constEnd()) {
                    day = byHeading.insert(heading, int(days.size()));
                    days.append({heading, {}});
                }
                known = byDate.insert(date, *day);
            }
            lastDate = date;
            lastDay = *known;
        }
        days[lastDay].lectures.append(int(at));
    }
    return days;
}

// The reading of the past lectures, grouped by day where it was read.
LiveReading withDays(LiveReading&& reading)
{
    reading.days = groupByDay(reading.lectures);
    return std::move(reading);
}

} // namespace

LectureProveder::LectureProveder()
    : m_live(std::make_unique<LiveLectures>()), m_video(std::make_unique<LecturePlayback>())
{
    // The screens listen to this object alone.
    for (ChangeNotifier* part : std::initializer_list<ChangeNotifier*>{m_live.get(), m_video.get()})
        connect(part, &ChangeNotifier::changed, this, &ChangeNotifier::changed);
}

LectureProveder::~LectureProveder() = default;

QFuture<void> LectureProveder::loadTodayLecturesData(std::optional<int> examId)
{
    return m_live->loadTodayLecturesData(examId);
}

QFuture<void> LectureProveder::loadUpcomingLecturesData(std::optional<int> examId)
{
    return m_live->loadUpcomingLecturesData(examId);
}

QFuture<void> LectureProveder::loadPastLecturesData(std::optional<int> examId)
{
    return m_live->loadPastLecturesData(examId);
}

QFuture<void> LectureProveder::joinLectures(int lectureId, QObject* context, const QString& url)
{
    return m_live->joinLectures(lectureId, context, url);
}

QFuture<bool> LectureProveder::accessLectures(QObject* context)
{
    return m_live->accessLectures(context);
}

QFuture<QString> LectureProveder::accessVideo2(QObject* context, int videoDuration, int viewDuration,
                                               int lectureId, const QString& type)
{
    return m_video->accessVideo2(context, videoDuration, viewDuration, lectureId, type);
}

void LectureProveder::setVideoSpeed(double rate)
{
    m_video->setVideoSpeed(rate);
}

void LectureProveder::changeScreen(const QString& key)
{
    m_topicDetailsLoad.cancel();
    m_expandedTopic = -1;
    m_lectureScreen = key;
    notifyListeners();
}

void LectureProveder::expandTopic(int key, std::optional<int> topicId)
{
    m_expandedTopic = key;
    if (topicId) {
        // The load notifies: the card opens on its own topic's progress indicator.
        loadTopicDetails(topicId, Constant::examId);
        return;
    }
    // A topic without an id has no details, least of all another topic's.
    m_topicDetailsLoad.cancel();
    clearTopicDetails();
    m_topicDetailsFailed = false;
    notifyListeners();
}

void LectureProveder::collapseTopic(int noneValue)
{
    // The collapsed card's details would arrive for nobody.
    m_topicDetailsLoad.cancel();
    m_expandedTopic = noneValue;
    notifyListeners();
}

QFuture<void> LiveLectures::loadTodayLecturesData(std::optional<int> examId)
{
    return loadLiveLectures(m_todayLoad, m_todayLectures, m_todayCourseAccess, examId);
}

QFuture<void> LiveLectures::loadUpcomingLecturesData(std::optional<int> examId)
{
    return loadLiveLectures(m_upcomingLoad, m_upcomingLectures, m_upcomingCourseAccess, examId);
}

QFuture<void> LiveLectures::loadLiveLectures(Api::Load& load, QList<LiveLectureModel::Data>& lectures,
                                             std::optional<nlohmann::ordered_json>& courseAccess,
                                             std::optional<int> examId)
{
    courseAccess.reset();
    lectures.clear();
    const QString path = QStringLiteral("/upcoming_lectures");
    const Api::Fields fields = studentFields(examId);
    return Api::load<LiveReading>(this, load,
                                  {.path = path,
                                   .fields = fields,
                                   .parse =
                                       [](const Api::Reply& reply) {
                                           // JOIN joins a lecture by its id: the path's reply
                                           // contract refuses a card without one.
                                           return readLive(reply.json, "/upcoming_lectures");
                                       },
                                   .commit =
                                       [&lectures, &courseAccess](LiveReading&& reading) {
                                           lectures = std::move(reading.lectures);
                                           courseAccess = std::move(reading.courseAccess);
                                       },
                                   // A list of thousands is read on a worker.
                                   .parseAside = true,
                                   .replyLabel = QStringLiteral("upcomingLectures: ")});
}

QFuture<void> LiveLectures::loadPastLecturesData(std::optional<int> examId)
{
    m_pastCourseAccess.reset();
    m_pastMessage = nlohmann::ordered_json("");
    m_pastLectures.clear();
    m_pastDays.clear();
    ++m_pastGeneration;
    const QString path = QStringLiteral("/past_lectures");
    const Api::Fields fields = studentFields(examId);
    return Api::load<LiveReading>(
        this, m_pastLoad,
        {.path = path,
         .fields = fields,
         .parse = [](const Api::Reply& reply) { return withDays(readLive(reply.json, "/past_lectures")); },
         .commit =
             [this](LiveReading&& reading) {
                 m_pastLectures = std::move(reading.lectures);
                 m_pastDays = std::move(reading.days);
                 ++m_pastGeneration;
                 m_pastAccess = reading.access;
                 m_pastCourseAccess = std::move(reading.courseAccess);
                 m_pastMessage = std::move(reading.message);
             },
         // Years of lectures are read and grouped off the UI thread.
         .parseAside = true,
         .replyLabel = QStringLiteral("pastLectures: ")});
}

QFuture<void> LectureProveder::loadDemoLecturesData(std::optional<int> examId)
{
    const Api::Fields fields{{QStringLiteral("category_id"), examIdText(examId)}};
    const QString path = QStringLiteral("/demo_lectures");
    return Api::load<DemoVideoModel>(this, m_demoLoad,
                                     {.path = path,
                                      .fields = fields,
                                      .parse =
                                          [](const Api::Reply& reply) {
                                              // PLAY opens a demo by its id: the path's reply
                                              // contract refuses a list without one.
                                              return DemoVideoModel::fromJson(reply.json);
                                          },
                                      .commit =
                                          [this](DemoVideoModel&& demos) {
                                              m_demoVideos = std::move(demos);
                                              m_demoPending = false;
                                          },
                                      // No demos of an earlier load stand for this one.
                                      .onFailure =
                                          [this] {
                                              m_demoVideos = DemoVideoModel();
                                              m_demoPending = false;
                                          },
                                      .parseAside = true,
                                      .replyLabel = QStringLiteral("demoLectures: ")});
}

QFuture<void> LectureProveder::loadProgressReport(std::optional<int> examId)
{
    // A load that fails leaves no earlier report (of another exam) in view.
    m_progress.reset();
    const QString path = QStringLiteral("/progress_report");
    const Api::Fields fields = studentFields(examId);
    return Api::load<std::optional<nlohmann::ordered_json>>(
        this, m_progressLoad,
        {.path = path,
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 // A report without its "progress" record is refused by the
                 // path's reply contract: the card says so, not 0% on every row.
                 return RecordJson::any(reply.json, "progress");
             },
         .commit = [this](std::optional<nlohmann::ordered_json>&& progress) { m_progress = std::move(progress); },
         // A long report is read on a worker; the log keeps its head.
         .parseAside = true,
         .replyLabel = QStringLiteral("progressReport: ")});
}

QFuture<void> LiveLectures::joinLectures(int lectureId, QObject* context, const QString& url)
{
    notifyListeners();
    const QPointer<QObject> card(context);
    const bool owned = context != nullptr;
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("lecture_id"), QString::number(lectureId)},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("device_id"), Constant::deviceId},
    };
    // JOIN ends in the meeting or in words, whatever the reply.
    const ServiceUnreachable::Outcome outcome;
    return Api::send(this, {.path = QStringLiteral("/join_lecture"),
                            .fields = fields,
                            .onReply =
                                [this, url, card, owned, outcome](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("joinLecture: "), reply.json);
                                    outcome.told(); // by what follows, or not at all once the card is gone
                                    if (owned && !card)
                                        return;
                                    if (succeeded(reply.json)) {
                                        if (Constant::isMeetingLink(url)) {
                                            launchURL(url);
                                        } else {
                                            Api::logUrl(QStringLiteral("Not a meeting link: "), url);
                                            Messenger::show(QStringLiteral("This lecture's meeting link cannot be "
                                                                           "opened."));
                                        }
                                        return;
                                    }
                                    Messenger::show(refusalText(valueText(reply.json, "data"), kJoinFailed));
                                },
                            .finally =
                                [this, card, owned, outcome] {
                                    if (!owned || card)
                                        outcome.sayUnlessTold(kJoinFailed);
                                    notifyListeners();
                                },
                            .onUnreachable =
                                [card, owned, outcome](const Api::Reply&) {
                                    outcome.told();
                                    if (!owned || card)
                                        ServiceUnreachable::show();
                                }});
}

void LiveLectures::launchURL(const QString& url)
{
    Api::logUrl(QStringLiteral("launchURL: "), url);
    // Only a web address with a host leaves the app.
    Constant::launchUrlData(url);
}

QFuture<bool> LiveLectures::accessLectures(QObject* context)
{
    notifyListeners();
    const QPointer<QObject> dialog(context);
    auto bound = std::make_shared<bool>(false);
    // "Yes" ends in the video or in words, whatever the reply.
    const ServiceUnreachable::Outcome outcome;
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("device_id"), Constant::deviceId},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    return Api::send(this, {.path = QStringLiteral("/access-lecture"),
                            .fields = fields,
                            .onReply =
                                [this, bound, outcome](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("accessLecture: "), reply.json);
                                    outcome.told();
                                    if (succeeded(reply.json)) {
                                        m_lectureDeviceAccess = 1;
                                        *bound = true;
                                        notifyListeners();
                                        return;
                                    }
                                    notifyListeners();
                                    Messenger::show(refusalText(valueText(reply.json, "data"), kBindingFailed));
                                },
                            // The confirmation closes on every outcome, so it never
                            // waits on a request that got no answer.
                            .finally =
                                [this, dialog, outcome] {
                                    outcome.sayUnlessTold(kBindingFailed);
                                    if (Navigator* navigator = StateRegistry::instance().navigator();
                                        navigator && dialog)
                                        navigator->closeDialogOf(dialog);
                                    notifyListeners();
                                },
                            .onUnreachable =
                                [outcome](const Api::Reply&) {
                                    outcome.told();
                                    ServiceUnreachable::show();
                                }})
        .then(this, [bound] { return *bound; });
}

QFuture<void> LectureProveder::loadExamSectionsList(std::optional<int> examId)
{
    m_expandedTopic = -1;
    m_examSections.clear();
    return Api::load<QList<ExamSectionsList>>(
        this, m_sectionsLoad,
        {.path = QStringLiteral("/exam_sections"),
         .fields = studentFields(examId),
         .parse =
             [](const Api::Reply& reply) {
                 return RecordJson::elements<ExamSectionsList>(reply.json, "/exam_sections");
             },
         .commit = [this](QList<ExamSectionsList>&& sections) { m_examSections = std::move(sections); },
         .parseAside = true,
         .replyLabel = QStringLiteral("examSections: ")});
}

QFuture<void> LectureProveder::loadSectionsTopicList(std::optional<int> sectionId,
                                                     const std::optional<QString>& sectionName)
{
    m_topicDetailsLoad.cancel();
    m_expandedTopic = -1;
    m_sectionTopics.clear();
    m_selectedSectionName = sectionName;
    m_selectedSectionId = sectionId;
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("section_id"), examIdText(sectionId)},
        {QStringLiteral("category_id"), examIdText(Constant::examId)},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("device_id"), Constant::deviceId},
    };
    const QString path = QStringLiteral("/section_topics");
    return Api::load<QList<SectionTopicsList>>(
        this, m_topicsLoad,
        {.path = path,
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 return RecordJson::elements<SectionTopicsList>(reply.json, "/section_topics");
             },
         .commit = [this](QList<SectionTopicsList>&& topics) { m_sectionTopics = std::move(topics); },
         .parseAside = true,
         // A list of thousands is read on a worker.
         .replyLabel = QStringLiteral("sectionTopics: ")});
}

void LectureProveder::clearTopicDetails()
{
    ++m_topicDetailsGeneration;
    auto details = std::make_shared<TopicsDetailsModel>(std::exchange(m_topicDetails, TopicsDetailsModel()));
    const auto sizeOf = [](const auto& list) { return list ? list->size() : 0; };
    const qsizetype rows = sizeOf(details->bmocks) + sizeOf(details->amocks) + sizeOf(details->foundationVideos) +
                           sizeOf(details->data);
    if (rows >= kDetailsFreedAside)
        QThreadPool::globalInstance()->start([details = std::move(details)]() mutable { details.reset(); });
}

QFuture<void> LectureProveder::loadTopicDetails(std::optional<int> topicId, std::optional<int> examId)
{
    if (!topicId)
        return QtFuture::makeReadyFuture();
    m_currentTopicId = *topicId;
    // Another topic's rows and rights (course access, device binding) never
    // stand in for this topic's.
    clearTopicDetails();
    m_topicDetailsFailed = false;
    const Api::Fields fields{
        {QStringLiteral("topic_id"), QString::number(*topicId)},
        {QStringLiteral("category_id"), examIdText(examId)},
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("device_token"), Constant::deviceToken},
        {QStringLiteral("device_id"), Constant::deviceId},
    };
    return Api::load<TopicsDetailsModel>(
        this, m_topicDetailsLoad,
        {.path = QStringLiteral("/topic_data"),
         .fields = fields,
         .parse = [](const Api::Reply& reply) { return TopicsDetailsModel::fromJson(reply.json); },
         .commit =
             [this](TopicsDetailsModel&& details) {
                 m_topicDetails = std::move(details);
                 ++m_topicDetailsGeneration;
             },
         .onFailure = [this] { m_topicDetailsFailed = true; },
         .parseAside = true,
         // Lists of thousands of rows are read on a worker.
         .replyLabel = QStringLiteral("topicDetails: ")});
}

QFuture<void> LectureProveder::loadCounselingSessionData()
{
    m_counsellingSessions.clear();
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("exam_category_id"), examIdText(Constant::examId)},
    };
    const QString path = QStringLiteral("/counsellings");
    return Api::load<QList<CounselingSessionModel>>(
        this, m_counsellingLoad,
        {.path = path,
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 return RecordJson::elements<CounselingSessionModel>(reply.json.at("sessions"), "sessions");
             },
         .commit =
             [this](QList<CounselingSessionModel>&& sessions) { m_counsellingSessions = std::move(sessions); },
         .parseAside = true,
         // Thousands of sessions are read on a worker.
         .replyLabel = QStringLiteral("counsellings: ")});
}

void LiveLectures::reset()
{
    for (Api::Load* load : {&m_todayLoad, &m_upcomingLoad, &m_pastLoad})
        load->cancel();
    m_lectureDeviceAccess = 0;
    m_todayLectures.clear();
    m_todayCourseAccess.reset();
    m_upcomingLectures.clear();
    m_upcomingCourseAccess.reset();
    m_pastLectures.clear();
    m_pastDays.clear();
    ++m_pastGeneration;
    m_pastAccess = 0;
    m_pastCourseAccess.reset();
    m_pastMessage.reset();
}

void LectureProveder::resetStudentData()
{
    for (Api::Load* load :
         {&m_demoLoad, &m_progressLoad, &m_sectionsLoad, &m_topicsLoad, &m_topicDetailsLoad, &m_counsellingLoad})
        load->cancel();
    m_live->reset();
    // The last student's lecture stops playing.
    m_video->reset();
    m_lectureScreen = QStringLiteral("NewLecture");
    m_expandedTopic = -1;
    m_demoPending = true;
    m_demoVideos = DemoVideoModel();
    m_progress.reset();
    m_examSections.clear();
    m_sectionTopics.clear();
    m_selectedSectionName.reset();
    m_selectedSectionId.reset();
    clearTopicDetails();
    m_topicDetailsFailed = false;
    m_currentTopicId = 0;
    m_counsellingSessions.clear();
    notifyListeners();
}
