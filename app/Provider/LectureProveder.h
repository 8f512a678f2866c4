#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "ChangeNotifier.h"
#include "CounselingSessionModel.h"
#include "DemoVideoModel.h"
#include "ExamSectionsModel.h"
#include "LiveLectureModel.h"
#include "Load.h"

class VideoPlayer;

// The learning pages' state: live and demo lectures, the syllabus
// sections, counselling sessions, the progress report, the lecture player and
// the desktop Learn page's sub-screen.
class LectureProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    LectureProveder();
    ~LectureProveder() override;

    // The app's one lecture player, created on first use.
    VideoPlayer& player();

    // Resets the expanded topic and shows the Learn page's sub-screen key
    // ("NewLecture", "past", "TopicList").
    void changeScreen(const QString& key);

    QFuture<void> loadTodayLecturesData(std::optional<int> examId);
    QFuture<void> loadUpcomingLecturesData(std::optional<int> examId);
    QFuture<void> loadDemoLecturesData(std::optional<int> examId);
    QFuture<void> loadProgressReport(std::optional<int> examId);
    QFuture<void> loadExamSectionsList(std::optional<int> examId);
    QFuture<void> loadCounselingSessionData();
    // JOIN of a live lecture the student may attend: asks the service, then
    // opens the meeting address (http or https with a host only) outside the
    // app, or shows the service's refusal.
    QFuture<void> joinLectures(int lectureId, QObject* context, const QString& url);

    // Today's live lectures of the home pages.
    bool todayLoading() const { return m_todayLoad.isBusy(); }
    const QList<LiveLectureModel::Data>& todayLectures() const { return m_todayLectures; }
    // The reply's "course_access" as received; only a JSON true grants access.
    const std::optional<nlohmann::ordered_json>& todayCourseAccess() const { return m_todayCourseAccess; }

    // The Learn pages' live lectures.
    bool upcomingLoading() const { return m_upcomingLoad.isBusy(); }
    const QList<LiveLectureModel::Data>& upcomingLectures() const { return m_upcomingLectures; }
    const std::optional<nlohmann::ordered_json>& upcomingCourseAccess() const { return m_upcomingCourseAccess; }

    // True until the first demo load has ended, and while one runs.
    bool demoLoading() const { return m_demoPending || m_demoLoad.isBusy(); }
    const DemoVideoModel& demoVideos() const { return m_demoVideos; }

    // The reply's "progress" as received: label to percentage.
    const std::optional<nlohmann::ordered_json>& progress() const { return m_progress; }
    bool progressLoading() const { return m_progressLoad.isBusy(); }

    QString lectureScreen = QStringLiteral("NewLecture");

    QList<ExamSectionsList> examSections;
    int expandedTopic = -1; // the expanded topic card of the syllabus, -1 for none

    bool counsellingLoading = false;
    QList<CounselingSessionModel> counsellingSessions;

private:
    // The live lists share one path and one reading; which list they fill is the difference.
    QFuture<void> loadLiveLectures(Api::Load& load, QList<LiveLectureModel::Data>& lectures,
                                   std::optional<nlohmann::ordered_json>& courseAccess, std::optional<int> examId);

    Api::Load m_todayLoad;
    QList<LiveLectureModel::Data> m_todayLectures;
    std::optional<nlohmann::ordered_json> m_todayCourseAccess;
    Api::Load m_upcomingLoad;
    QList<LiveLectureModel::Data> m_upcomingLectures;
    std::optional<nlohmann::ordered_json> m_upcomingCourseAccess;
    Api::Load m_demoLoad;
    bool m_demoPending = true; // the home pages wait for the first demo load
    DemoVideoModel m_demoVideos;
    Api::Load m_progressLoad;
    std::optional<nlohmann::ordered_json> m_progress;

    std::unique_ptr<VideoPlayer> m_player;
    // A reply of a load that a later load of the same list has replaced is dropped.
    quint64 m_sectionsGeneration = 0;
    quint64 m_counsellingGeneration = 0;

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
    // The desktop video dialog closes: stops the player (the media unloads) and notifies.
    void closeVideo();

private:
    void _showAlertDialog(QObject* context);

    double m_videoSpeed = 1.0;
    QString m_videoAccessMessage;
};
