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

    QString lectureScreen = QStringLiteral("NewLecture");

    bool upcomingLoading = false;
    QList<LiveLectureModel::Data> upcomingLectures;
    std::optional<nlohmann::ordered_json> upcomingCourseAccess; // only true grants access

    bool todayLoading = false;
    QList<LiveLectureModel::Data> todayLectures;
    std::optional<nlohmann::ordered_json> todayCourseAccess; // only true grants access

    QList<ExamSectionsList> examSections;
    int expandedTopic = -1; // the expanded topic card of the syllabus, -1 for none

    bool demoLoading = true; // the home pages wait for the first demo load
    DemoVideoModel demoVideos;

    std::optional<nlohmann::ordered_json> progress; // the reply's "progress" as received
    bool progressLoading = false;

    bool counsellingLoading = false;
    QList<CounselingSessionModel> counsellingSessions;

private:
    // The live lists share one path and one reading; which list they fill is the difference.
    struct LiveList
    {
        QList<LiveLectureModel::Data>* lectures;
        std::optional<nlohmann::ordered_json>* courseAccess;
        bool* loading;
        quint64* generation;
    };
    QFuture<void> loadLiveLectures(const LiveList& list, std::optional<int> examId);

    std::unique_ptr<VideoPlayer> m_player;
    // A reply of a load that a later load of the same list has replaced is dropped.
    quint64 m_todayGeneration = 0;
    quint64 m_upcomingGeneration = 0;
    quint64 m_demoGeneration = 0;
    quint64 m_progressGeneration = 0;
    quint64 m_sectionsGeneration = 0;
    quint64 m_counsellingGeneration = 0;
};
