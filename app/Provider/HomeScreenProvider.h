#pragma once

#include <QFuture>
#include <QList>
#include <QPair>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

#include "HomeData.h"
#include "HomeProfile.h"
#include "IdentityChecks.h"
#include "Model/HomeScreenModel.h"
#include "Model/StateDataModel.h"
#include "StartupChecks.h"
#include "State/ChangeNotifier.h"

// The app-wide home state: home data, notifications, the profile fields and
// their saves, the start-up checks, the activity log, today's reading sheet,
// and the inputs of the profile dialog and identity verification. The jobs
// behind it are HomeData, StartupChecks, HomeProfile and IdentityChecks: this
// object runs the operations the screens start and hands out the parts for
// their fields (home.profile().firstNameController()) and the steps of their
// own dialogs. Screens listen to this object alone: it passes every part's
// changes on as its own.
//
// Operations that take a context accept the calling screen for symmetry with
// their callers; replies are received by this object, so busy flags clear even
// when the screen has gone. Pages, dialogs and the message bar open through
// Navigator and Messenger.
class HomeScreenProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    HomeScreenProvider();
    ~HomeScreenProvider() override;

    // The educational background step's values, in the order they are sent.
    using EducationalBackground = HomeProfile::EducationalBackground;

    // The parts: home data, notifications and today's reading sheet; the
    // profile fields, the address form and the profile dialog's step; the
    // identity verification inputs and messages; the start-up checks.
    HomeData& data() const { return *m_data; }
    HomeProfile& profile() const { return *m_profile; }
    IdentityChecks& identity() const { return *m_identity; }
    StartupChecks& checks() const { return *m_checks; }

    // True while any of the home data, notification or deletion requests runs.
    // The start-up checks are not among them: they hold no page.
    bool isLoading() const { return m_data->isLoading() || m_profile->accountDeleting(); }

    // Home data, notifications and the profile-field bridge to the sign-in record.
    QFuture<void> loadHomeScreenDetails();
    QFuture<void> loadNotificationsList();
    QFuture<void> getUserDetailsData();
    QFuture<void> addUserDeatilsData(const QString& firstName, const QString& lastName, const QString& email,
                                     const QString& mobile, const QString& whatsapp);

    // Start-up checks.
    QFuture<void> blockStudent(QObject* context = nullptr);
    void showProfileStepperDialog(QObject* context = nullptr);
    QFuture<void> updateDetails(QObject* context = nullptr);

    // Activity log and today's reading sheet.
    QFuture<void> recordActivityDetails(const QVariant& resourceId, const QString& type);
    QFuture<void> loadTodayRcData(QObject* context = nullptr);

    // Profile operations.
    QFuture<void> getState();
    QFuture<void> getCity(const QString& stateName);
    QFuture<bool> updateStudentAddress(QObject* context, const QString& address, const QString& landmark,
                                       const std::optional<QString>& city, const std::optional<QString>& state,
                                       const QString& pincode);
    QFuture<bool> updateStudentEducational(QObject* context, const EducationalBackground& background);
    QFuture<bool> updateStudentGoals(QObject* context, const QString& targetedExams, const QString& takenExams,
                                     const QString& examScores, const QString& examPercentiles);
    QFuture<void> updateProfileDetails(QObject* context, const QString& firstName, const QString& lastName,
                                       const QString& email, const QString& mobile, const QString& whatsapp);
    QFuture<void> deleteAccountDetails(QObject* context = nullptr);
    void nextStep();

    // Identity verification: the document kinds (label to kind, in display
    // order), the chosen kind and the document request. The one-time code
    // request and the dialogs around them are identity()'s.
    static const QList<QPair<QString, QString>>& verificationOptions();
    void setSelectedOption(const QString& kind);
    QFuture<void> aadhaarVerification(QObject* context = nullptr);

    // Forgets everything of the signed-in student (sign-out): replies of loads
    // still running are dropped when they arrive.
    void resetStudentData();

    // Where the home state leads outside itself; see HomeData::Links.
    using Links = HomeData::Links;
    void setLinks(Links links) { m_data->setLinks(std::move(links)); }

private:
    // The start-up checks hold the identity checks: these are made first and go last.
    std::unique_ptr<HomeData> m_data;
    std::unique_ptr<HomeProfile> m_profile;
    std::unique_ptr<IdentityChecks> m_identity;
    std::unique_ptr<StartupChecks> m_checks;
};
