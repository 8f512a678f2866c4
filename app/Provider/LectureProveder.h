#pragma once

#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "Api/Load.h"
#include "LecturePlayback.h"
#include "LiveLectures.h"
#include "Model/CounselingSessionModel.h"
#include "Model/DemoVideoModel.h"
#include "Model/ExamSectionsModel.h"
#include "Model/LiveLectureModel.h"
#include "Model/TopicsDetailsModel.h"
#include "State/ChangeNotifier.h"

// The learning pages' state: live, past and demo lectures, the syllabus
// (sections, one section's topics, one topic's details), counselling
// sessions, the progress report, the lecture player, the one-device binding
// and the desktop Learn page's sub-screen. The live lectures and the player
// are parts of their own, handed out as live() and video(); the screens
// listen to this object alone, which passes their changes on as its own.
class LectureProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    // The past lectures of one day, under its heading ("05-Mar-2025").
    using PastDay = LiveLectures::PastDay;

    LectureProveder();
    ~LectureProveder() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    // The parts: today's, the upcoming and the past live lectures, joining
    // one and the one-device binding; the lecture player and watch reports.
    LiveLectures& live() const { return *m_live; }
    LecturePlayback& video() const { return *m_video; }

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
    // Joining a live lecture and the one-device binding; see LiveLectures.
    QFuture<void> joinLectures(int lectureId, QObject* context, const QString& url);
    QFuture<bool> accessLectures(QObject* context);
    // Reports watching a video; see LecturePlayback.
    QFuture<QString> accessVideo2(QObject* context, int videoDuration, int viewDuration, int lectureId,
                                  const QString& type);
    void setVideoSpeed(double rate);

    // The topic lists' expanded card: the desktop list keeps the card's
    // position (-1 none), the mobile list the topic's id (0 none).
    int expandedTopic() const { return m_expandedTopic; }
    // Expands the card key and loads its topic's details.
    void expandTopic(int key, std::optional<int> topicId);
    // Collapses the expanded card; a details reply still on its way is dropped.
    void collapseTopic(int noneValue = -1);

    // The last load of the syllabus sections got no usable reply.
    bool sectionsFailed() const { return m_sectionsLoad.hasFailed(); }
    bool sectionsLoading() const { return m_sectionsLoad.isBusy(); }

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
    // Changes whenever the topic's details are replaced (loaded, or cleared).
    quint64 topicDetailsGeneration() const { return m_topicDetailsGeneration; }
    // The last details load ended without details.
    bool topicDetailsFailed() const { return m_topicDetailsFailed; }
    int currentTopicId() const { return m_currentTopicId; }

    bool counsellingLoading() const { return m_counsellingLoad.isBusy(); }
    bool counsellingFailed() const { return m_counsellingLoad.hasFailed(); }
    const QList<CounselingSessionModel>& counsellingSessions() const { return m_counsellingSessions; }

private:
    // Empties the topic's details; a topic of thousands of rows is freed on a worker.
    void clearTopicDetails();
    static constexpr qsizetype kDetailsFreedAside = 2000;

    QString m_lectureScreen = QStringLiteral("NewLecture");
    int m_expandedTopic = -1;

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
    quint64 m_topicDetailsGeneration = 0;
    bool m_topicDetailsFailed = false;
    int m_currentTopicId = 0;
    Api::Load m_counsellingLoad;
    QList<CounselingSessionModel> m_counsellingSessions;

    std::unique_ptr<LiveLectures> m_live;
    std::unique_ptr<LecturePlayback> m_video;
};
