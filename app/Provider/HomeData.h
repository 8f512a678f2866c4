#pragma once

#include <QFuture>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

#include "Api/Load.h"
#include "Model/HomeScreenModel.h"
#include "State/ChangeNotifier.h"

// What the home pages show: the home data, the notifications, today's reading
// sheet, and the activity log that records what was opened.
class HomeData final : public ChangeNotifier
{
    Q_OBJECT
public:
    HomeData();
    ~HomeData() override;

    // Where today's reading sheet opens on the desktop: the shell's page
    // switch, which the app links to the shell's state. Unlinked, no page opens.
    struct Links
    {
        std::function<void(const QString& screenKey)> showScreen;
    };
    void setLinks(Links links) { m_links = std::move(links); }

    const HomeScreenModel::HomeModel& home() const { return m_home; }
    const std::vector<HomeScreenModel::NotificationsModel>& notifications() const { return m_notifications; }
    bool isLoading() const { return m_homeLoad.isBusy() || m_notificationsLoad.isBusy(); }
    // An "/index-new" load is on its way.
    bool homeLoading() const { return m_homeLoad.isBusy(); }
    // The latest "/index-new" load ended without a usable reply.
    bool homeFailed() const { return !m_homeLoad.isBusy() && m_homeLoad.hasFailed(); }
    bool notificationsLoading() const { return m_notificationsLoad.isBusy(); }
    bool notificationsFailed() const { return m_notificationsLoad.hasFailed(); }
    const QString& rcFile() const { return m_rcFile; }
    const QString& rcTitle() const { return m_rcTitle; }
    bool rcLoading() const { return m_rcLoading; }

    QFuture<void> loadHomeScreenDetails();
    QFuture<void> loadNotificationsList();
    void clearData();
    QFuture<void> recordActivityDetails(const QVariant& resourceId, const QString& type);
    QFuture<void> loadTodayRcData();

    // Sign-out: replies of loads still running are dropped. No notification.
    void reset();

private:
    void openTodayRcScreen();

    Links m_links;
    HomeScreenModel::HomeModel m_home;
    std::vector<HomeScreenModel::NotificationsModel> m_notifications;
    Api::Load m_homeLoad;
    Api::Load m_notificationsLoad;
    QString m_rcFile;
    QString m_rcTitle;
    bool m_rcLoading = false;
    quint64 m_rcGeneration = 0;
};
