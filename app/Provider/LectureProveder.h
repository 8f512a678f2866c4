#pragma once

#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "ChangeNotifier.h"
#include "CounselingSessionModel.h"
#include "DemoVideoModel.h"
#include "ExamSectionsModel.h"
#include "LiveLectureModel.h"
#include "Load.h"
#include "TopicsDetailsModel.h"

class VideoPlayer;

// The learning pages' state: live, past and demo lectures, the syllabus
// (sections, one section's topics, one topic's details), counselling
// sessions, the progress report, the lecture player, the one-device binding
// and the desktop Learn page's sub-screen.
class LectureProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    // Past lectures of one day, under its heading ("05-Mar-2025").
    using DayGroup = QPair<QString, QList<LiveLectureModel::Data>>;

    LectureProveder();
    ~LectureProveder() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    // The app's one lecture player, created on first use.
    VideoPlayer& player();

    // Resets the expanded topic and shows the Learn page's sub-screen key
    // ("NewLecture", "past", "TopicList").
    void changeScreen(const QString& key);
    const QString& lectureScreen() const { return m_lectureScreen; }

    QFuture<void> loadTodayLecturesData(std::optional<int> examId);
    QFuture<void> loadUpcomingLecturesData(std::optional<int> examId);
    QFuture<void> loadPastLecturesData(std::optional<int> examId);
    QFuture<void> loadDemoLecturesData(std::optional<int> examId);
    QFuture<void> loadProgressReport(std::optional<int> examId);
    QFuture<void> loadExamSectionsList(std::optional<int> examId);
    QFuture<void> loadSectionsTopicList(std::optional<int> sectionId, const std::optional<QString>& sectionName);
    // A topic without an id changes nothing.
    QFuture<void> loadTopicDetails(std::optional<int> topicId, std::optional<int> examId);
    QFuture<void> loadCounselingSessionData();
    // JOIN of a live lecture the student may attend: asks the service, then
    // opens the meeting address (https, or http where the settings allow it) outside the
    // app, or shows the service's refusal; neither once context (the card
    // that asked) is gone.
    QFuture<void> joinLectures(int lectureId, QObject* context, const QString& url);
    // Hands url to the link launcher; only http(s) addresses leave the app.
    void launchURL(const QString& url);
    // Binds lecture viewing to this device ("/access-lecture"); closes the
    // confirmation that context belongs to on every outcome. True when bound.
    QFuture<bool> accessLectures(QObject* context);

    // The topic lists' expanded card: the desktop list keeps the card's
    // position (-1 none), the mobile list the topic's id (0 none).
    int expandedTopic() const { return m_expandedTopic; }
    // Expands the card key and loads its topic's details.
    void expandTopic(int key, std::optional<int> topicId);
    // Collapses the expanded card; a details reply still on its way is dropped.
    void collapseTopic(int noneValue = -1);

    // Today's live lectures of the home pages.
    bool todayLoading() const { return m_todayLoad.isBusy(); }
    // The last load of today's lectures got no usable reply.
    bool todayFailed() const { return m_todayLoad.hasFailed(); }
    const QList<LiveLectureModel::Data>& todayLectures() const { return m_todayLectures; }
    // The reply's "course_access" as received; only a JSON true grants access.
    const std::optional<nlohmann::ordered_json>& todayCourseAccess() const { return m_todayCourseAccess; }

    // The Learn pages' live lectures.
    bool upcomingLoading() const { return m_upcomingLoad.isBusy(); }
    // The last load of the Learn pages' live lectures got no usable reply.
    bool upcomingFailed() const { return m_upcomingLoad.hasFailed(); }
    // The last load of the syllabus sections got no usable reply.
    bool sectionsFailed() const { return m_sectionsLoad.hasFailed(); }
    const QList<LiveLectureModel::Data>& upcomingLectures() const { return m_upcomingLectures; }
    const std::optional<nlohmann::ordered_json>& upcomingCourseAccess() const { return m_upcomingCourseAccess; }

    // Past lectures and the values of their course and one-device checks.
    bool pastLoading() const { return m_pastLoad.isBusy(); }
    bool pastFailed() const { return m_pastLoad.hasFailed(); }
    const QList<LiveLectureModel::Data>& pastLectures() const { return m_pastLectures; }
    int pastAccess() const { return m_pastAccess; }
    const std::optional<nlohmann::ordered_json>& pastCourseAccess() const { return m_pastCourseAccess; }
    const std::optional<nlohmann::ordered_json>& pastMessage() const { return m_pastMessage; }
    // The past lectures by day, in the order each day first occurs.
    QList<DayGroup> groupedPastLectures() const;

    // True until the first demo load has ended, and while one runs.
    bool demoLoading() const { return m_demoPending || m_demoLoad.isBusy(); }
    bool demoFailed() const { return !demoLoading() && m_demoLoad.hasFailed(); }
    // True while no demo load has been started yet.
    bool demoNeverLoaded() const { return m_demoPending && !m_demoLoad.isBusy(); }
    const DemoVideoModel& demoVideos() const { return m_demoVideos; }

    // The reply's "progress" as received: label to percentage.
    const std::optional<nlohmann::ordered_json>& progress() const { return m_progress; }
    bool progressLoading() const { return m_progressLoad.isBusy(); }
    bool progressFailed() const { return m_progressLoad.hasFailed(); }

    const QList<ExamSectionsList>& examSections() const { return m_examSections; }

    bool topicsLoading() const { return m_topicsLoad.isBusy(); }
    bool topicsFailed() const { return m_topicsLoad.hasFailed(); }
    // Loads the last section's topics again (a retry).
    QFuture<void> reloadSectionTopics()
    {
        return loadSectionsTopicList(m_selectedSectionId, m_selectedSectionName);
    }
    const QList<SectionTopicsList>& sectionTopics() const { return m_sectionTopics; }
    const std::optional<QString>& selectedSectionName() const { return m_selectedSectionName; }

    bool topicDetailsLoading() const { return m_topicDetailsLoad.isBusy(); }
    // The details of currentTopicId, empty while they load and after a failed load.
    const TopicsDetailsModel& topicDetails() const { return m_topicDetails; }
    // The last details load ended without details.
    bool topicDetailsFailed() const { return m_topicDetailsFailed; }
    int currentTopicId() const { return m_currentTopicId; }

    // 1 once lecture viewing was bound to this device in this run.
    int lectureDeviceAccess() const { return m_lectureDeviceAccess; }

    bool counsellingLoading() const { return m_counsellingLoad.isBusy(); }
    bool counsellingFailed() const { return m_counsellingLoad.hasFailed(); }
    const QList<CounselingSessionModel>& counsellingSessions() const { return m_counsellingSessions; }

private:
    struct LiveReading
    {
        QList<LiveLectureModel::Data> lectures;
        int access = 0;
        std::optional<nlohmann::ordered_json> courseAccess;
        std::optional<nlohmann::ordered_json> message;
    };
    // The live and past lists share one reading of their reply.
    static LiveReading readLive(const nlohmann::ordered_json& json, const char* path);
    QFuture<void> loadLiveLectures(Api::Load& load, QList<LiveLectureModel::Data>& lectures,
                                   std::optional<nlohmann::ordered_json>& courseAccess, std::optional<int> examId);

    QString m_lectureScreen = QStringLiteral("NewLecture");
    int m_expandedTopic = -1;
    int m_lectureDeviceAccess = 0;

    Api::Load m_todayLoad;
    QList<LiveLectureModel::Data> m_todayLectures;
    std::optional<nlohmann::ordered_json> m_todayCourseAccess;
    Api::Load m_upcomingLoad;
    QList<LiveLectureModel::Data> m_upcomingLectures;
    std::optional<nlohmann::ordered_json> m_upcomingCourseAccess;
    Api::Load m_pastLoad;
    QList<LiveLectureModel::Data> m_pastLectures;
    int m_pastAccess = 0;
    std::optional<nlohmann::ordered_json> m_pastCourseAccess;
    std::optional<nlohmann::ordered_json> m_pastMessage;
    Api::Load m_demoLoad;
    bool m_demoPending = true; // the home pages wait for the first demo load
    DemoVideoModel m_demoVideos;
    Api::Load m_progressLoad;
    std::optional<nlohmann::ordered_json> m_progress;
    Api::Load m_sectionsLoad;
    QList<ExamSectionsList> m_examSections;
    Api::Load m_topicsLoad;
    QList<SectionTopicsList> m_sectionTopics;
    std::optional<QString> m_selectedSectionName;
    std::optional<int> m_selectedSectionId;
    Api::Load m_topicDetailsLoad;
    TopicsDetailsModel m_topicDetails;
    bool m_topicDetailsFailed = false;
    int m_currentTopicId = 0;
    Api::Load m_counsellingLoad;
    QList<CounselingSessionModel> m_counsellingSessions;

    std::unique_ptr<VideoPlayer> m_player;
    // Lecture player and watch reporting.
public:
    // The output side of player(): the video dialog's view draws its picture
    // and reads its state through it. The same object as player().
    VideoPlayer& controller() { return player(); }
    // The rates the desktop video dialog offers, in order.
    static const QList<double>& videoSpeeds();
    // The rate chosen last (1.0 until one is chosen); every desktop video opens at it.
    double videoSpeed() const { return m_videoSpeed; }
    // The student picked rate in the desktop video dialog: kept for the rest
    // of the run and applied to the player now.
    void chooseVideoSpeed(double rate);
    // Sets the player's rate; does not keep it.
    void setVideoSpeed(double rate);
    // The message of the last refused watch report; empty while a report runs
    // and after an accepted one.
    const QString& videoAccessMessage() const { return m_videoAccessMessage; }
    // Reports watching (durations in whole seconds) and resolves with the
    // empty text on consent, else the refusal's message (never empty). A
    // refusal always shows the message; on the desktop form it also stops
    // the player and opens the "Access Video" dialog over context.
    QFuture<QString> accessVideo2(QObject* context, int videoDuration, int viewDuration, int lectureId,
                                  const QString& type);
    // "Ok" of the desktop "Access Video" dialog: stops the player and shows
    // the Learn page beneath; the dialog closes itself.
    void acknowledgeVideoAccess();
    // Where the video steps lead outside the lectures: the desktop shell's
    // page switch, which the app links to the shell's state. Unlinked, no page
    // is switched.
    struct Links
    {
        std::function<void(const QString& screenKey)> showScreen;
    };
    void setLinks(Links links) { m_links = std::move(links); }
    // The desktop video dialog closes: stops the player (the media unloads) and notifies.
    void closeVideo();

private:
    void _showAlertDialog();

    Links m_links;
    double m_videoSpeed = 1.0;
    QString m_videoAccessMessage;
};
