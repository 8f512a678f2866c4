#pragma once

#include <QFuture>
#include <QList>
#include <QPair>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

#include "ChangeNotifier.h"
#include "HomeData.h"
#include "HomeProfile.h"
#include "HomeScreenModel.h"
#include "IdentityChecks.h"
#include "StartupChecks.h"
#include "StateDataModel.h"

class TextFieldValue;

// The app-wide home state: home data, notifications, the profile fields and
// their saves, the start-up checks, the activity log, today's reading sheet,
// and the inputs of the profile dialog and identity verification. The screens
// see this one object; the jobs behind it are HomeData, StartupChecks,
// HomeProfile and IdentityChecks, whose changes it passes on as its own.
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

    // Home data and notifications.
    const HomeScreenModel::HomeModel& home() const { return m_data->home(); }
    const std::vector<HomeScreenModel::NotificationsModel>& notifications() const
    {
        return m_data->notifications();
    }
    // True while any of the home data, notification, app-update or deletion requests runs.
    bool isLoading() const
    {
        return m_data->isLoading() || m_checks->isChecking() || m_profile->accountDeleting();
    }
    // True while the latest notification load runs: the list is not "empty" yet.
    bool notificationsLoading() const { return m_data->notificationsLoading(); }
    // The latest notification load ended without a usable reply.
    bool notificationsFailed() const { return m_data->notificationsFailed(); }

    // Profile text fields.
    TextFieldValue& firstNameController() const { return m_profile->firstNameController(); }
    TextFieldValue& lastNameController() const { return m_profile->lastNameController(); }
    TextFieldValue& emailController() const { return m_profile->emailController(); }
    TextFieldValue& mobileController() const { return m_profile->mobileController(); }
    TextFieldValue& whatsappController() const { return m_profile->whatsappController(); }
    bool profileSaving() const { return m_profile->profileSaving(); }
    // True while an account deletion runs.
    bool accountDeleting() const { return m_profile->accountDeleting(); }

    // Address form.
    const std::vector<StateList>& states() const { return m_profile->states(); }
    const std::vector<CityList>& cities() const { return m_profile->cities(); }
    const std::optional<QString>& selectedState() const { return m_profile->selectedState(); }
    const std::optional<QString>& selectedCity() const { return m_profile->selectedCity(); }
    void setSelectedState(const std::optional<QString>& name);
    void setSelectedCity(const std::optional<QString>& name);
    bool citiesLoading() const { return m_profile->citiesLoading(); }
    bool addressSaving() const { return m_profile->addressSaving(); }
    bool educationSaving() const { return m_profile->educationSaving(); }
    bool goalsSaving() const { return m_profile->goalsSaving(); }

    // Profile completion dialog.
    bool stepperStarted() const { return m_profile->stepperStarted(); }
    void setStepperStarted(bool started);
    int currentStep() const { return m_profile->currentStep(); }
    void setCurrentStep(int step);

    // Identity verification inputs and messages.
    // Label to document kind, in display order.
    static const QList<QPair<QString, QString>>& verificationOptions();
    const std::optional<QString>& selectedOption() const { return m_identity->selectedOption(); }
    TextFieldValue& aadhaarNumberController() const { return m_identity->aadhaarNumberController(); }
    TextFieldValue& epicNumberController() const { return m_identity->epicNumberController(); }
    TextFieldValue& holderNameController() const { return m_identity->holderNameController(); }
    TextFieldValue& dlNumberController() const { return m_identity->dlNumberController(); }
    TextFieldValue& dobController() const { return m_identity->dobController(); }
    TextFieldValue& otpController() const { return m_identity->otpController(); }
    bool verifying() const { return m_identity->verifying(); }
    bool otpVerifying() const { return m_identity->otpVerifying(); }
    const std::optional<QString>& verificationMessage() const { return m_identity->verificationMessage(); }
    const std::optional<QString>& otpMessage() const { return m_identity->otpMessage(); }

    // Today's reading sheet.
    const QString& rcFile() const { return m_data->rcFile(); }
    const QString& rcTitle() const { return m_data->rcTitle(); }
    bool rcLoading() const { return m_data->rcLoading(); }

    // Home data, notifications and the profile-field bridge to the sign-in record.
    QFuture<void> loadHomeScreenDetails();
    QFuture<void> loadNotificationsList();
    void clearData();
    QFuture<void> getUserDetailsData();
    QFuture<void> addUserDeatilsData(const QString& firstName, const QString& lastName, const QString& email,
                                     const QString& mobile, const QString& whatsapp);

    // Start-up checks.
    QFuture<void> blockStudent(QObject* context = nullptr);
    QFuture<void> checkAadhaarVerification(QObject* context = nullptr);
    void showProfileStepperDialog(QObject* context = nullptr);
    QFuture<void> updateDetails(QObject* context = nullptr);
    // The "New Update" dialog calls this when it closes, so a later check may show it again.
    void updateDialogClosed();
    // Opens a link from the service outside the app; only http and https links.
    static bool launchURL(const QString& link);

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
    void setSelectedOption(const QString& kind);

    // Identity verification: the document request, the one-time code request
    // and the three dialogs around them.
    QFuture<void> aadhaarVerification(QObject* context = nullptr);
    // "VERIFY" pressed on an identity form: starts the request when the form
    // passed its checks, and notifies either way so the pages show the outcome.
    void submitIdentityForm(QObject* context, bool formValid);
    QFuture<void> aadhaarVerificationOTP(QObject* context, const QString& refId, const QString& otp);
    void showAadhaarPopup(QObject* context = nullptr);
    void showOTPPopup(QObject* context, const QString& refId);
    void showSuccessDialog(QObject* context, const QString& message);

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
