#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/Load.h"
#include "Model/LiveLectureModel.h"
#include "State/ChangeNotifier.h"

// The live lectures: today's (the home pages), the Learn pages' upcoming
// ones and the past ones, with the values of their course and one-device
// checks; joining a live lecture and binding lecture viewing to this device.
class LiveLectures final : public ChangeNotifier
{
    Q_OBJECT
public:
    // The past lectures of one day, under its heading ("05-Mar-2025"): where
    // each stands in pastLectures(), in their order there.
    struct PastDay
    {
        QString heading;
        QList<int> lectures;

        bool operator==(const PastDay&) const = default;
    };

    QFuture<void> loadTodayLecturesData(std::optional<int> examId);
    QFuture<void> loadUpcomingLecturesData(std::optional<int> examId);
    QFuture<void> loadPastLecturesData(std::optional<int> examId);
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
    const QList<LiveLectureModel::Data>& upcomingLectures() const { return m_upcomingLectures; }
    const std::optional<nlohmann::ordered_json>& upcomingCourseAccess() const { return m_upcomingCourseAccess; }

    // Past lectures and the values of their course and one-device checks.
    bool pastLoading() const { return m_pastLoad.isBusy(); }
    bool pastFailed() const { return m_pastLoad.hasFailed(); }
    const QList<LiveLectureModel::Data>& pastLectures() const { return m_pastLectures; }
    int pastAccess() const { return m_pastAccess; }
    const std::optional<nlohmann::ordered_json>& pastCourseAccess() const { return m_pastCourseAccess; }
    const std::optional<nlohmann::ordered_json>& pastMessage() const { return m_pastMessage; }
    // The past lectures by day, in the order each day first occurs: grouped
    // as the reply is read, off the UI thread for a long list.
    const QList<PastDay>& pastDays() const { return m_pastDays; }
    // Changes whenever the past lectures may have: a page that shows them
    // by day groups them again only then.
    quint64 pastGeneration() const { return m_pastGeneration; }

    // 1 once lecture viewing was bound to this device in this run.
    int lectureDeviceAccess() const { return m_lectureDeviceAccess; }

    // Sign-out: loads still running are dropped, every list and value goes
    // back to its first. Does not notify.
    void reset();

private:
    QFuture<void> loadLiveLectures(Api::Load& load, QList<LiveLectureModel::Data>& lectures,
                                   std::optional<nlohmann::ordered_json>& courseAccess, std::optional<int> examId);

    int m_lectureDeviceAccess = 0;
    Api::Load m_todayLoad;
    QList<LiveLectureModel::Data> m_todayLectures;
    std::optional<nlohmann::ordered_json> m_todayCourseAccess;
    Api::Load m_upcomingLoad;
    QList<LiveLectureModel::Data> m_upcomingLectures;
    std::optional<nlohmann::ordered_json> m_upcomingCourseAccess;
    Api::Load m_pastLoad;
    QList<LiveLectureModel::Data> m_pastLectures;
    QList<PastDay> m_pastDays;
    quint64 m_pastGeneration = 0;
    int m_pastAccess = 0;
    std::optional<nlohmann::ordered_json> m_pastCourseAccess;
    std::optional<nlohmann::ordered_json> m_pastMessage;
};
