#pragma once

#include <QFuture>
#include <QList>
#include <QPair>
#include <QVariant>

#include <optional>
#include <vector>

#include "ChangeNotifier.h"
#include "HomeScreenModel.h"
#include "Load.h"
#include "StateDataModel.h"

class TextFieldValue;

// The app-wide home state: home data, notifications, the profile fields and
// their saves, the start-up checks, the activity log, today's reading sheet,
// and the inputs of the profile dialog and identity verification.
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
    struct EducationalBackground
    {
        QString tenthBoard;
        QString tenthYear;
        QString tenthScore;
        QString twelfthBoard;
        QString twelfthStream;
        QString twelfthYear;
        QString twelfthScore;
        QString graduationDegree;
        QString graduationUniversity;
        QString graduationCollege;
        QString graduationYear;
        QString graduationScore;
        // None while the degrees field is hidden: nothing is sent for it then.
        std::optional<QString> professionalDegree;
        QString pursuingProfessionalDegree;
        bool extraCurricular = false;
        QString extraCurricularDetails;
    };

    // Home data and notifications.
    const HomeScreenModel::HomeModel& home() const { return m_home; }
    const std::vector<HomeScreenModel::NotificationsModel>& notifications() const { return m_notifications; }
    // True while any of the home data, notification, app-update or deletion requests runs.
    bool isLoading() const { return m_loadingCount > 0 || m_homeLoad.isBusy() || m_notificationsLoad.isBusy(); }
    // True while the latest notification load runs: the list is not "empty" yet.
    bool notificationsLoading() const { return m_notificationsLoad.isBusy(); }

    // Profile text fields.
    TextFieldValue& firstNameController() const { return *m_firstName; }
    TextFieldValue& lastNameController() const { return *m_lastName; }
    TextFieldValue& emailController() const { return *m_email; }
    TextFieldValue& mobileController() const { return *m_mobile; }
    TextFieldValue& whatsappController() const { return *m_whatsapp; }
    bool profileSaving() const { return m_profileSaving; }
    // True while an account deletion runs.
    bool accountDeleting() const { return m_accountDeleting; }

    // Address form.
    const std::vector<StateList>& states() const { return m_states; }
    const std::vector<CityList>& cities() const { return m_cities; }
    const std::optional<QString>& selectedState() const { return m_selectedState; }
    const std::optional<QString>& selectedCity() const { return m_selectedCity; }
    void setSelectedState(const std::optional<QString>& name);
    void setSelectedCity(const std::optional<QString>& name);
    bool citiesLoading() const { return m_citiesLoad.isBusy(); }
    bool addressSaving() const { return m_addressSaving; }
    bool educationSaving() const { return m_educationSaving; }
    bool goalsSaving() const { return m_goalsSaving; }

    // Profile completion dialog.
    bool stepperStarted() const { return m_stepperStarted; }
    void setStepperStarted(bool started);
    int currentStep() const { return m_currentStep; }
    void setCurrentStep(int step);

    // Identity verification inputs and messages.
    // Label to document kind, in display order.
    static const QList<QPair<QString, QString>>& verificationOptions();
    const std::optional<QString>& selectedOption() const { return m_selectedOption; }
    TextFieldValue& aadhaarNumberController() const { return *m_aadhaarNumber; }
    TextFieldValue& epicNumberController() const { return *m_epicNumber; }
    TextFieldValue& holderNameController() const { return *m_holderName; }
    TextFieldValue& dlNumberController() const { return *m_dlNumber; }
    TextFieldValue& dobController() const { return *m_dob; }
    TextFieldValue& otpController() const { return *m_otp; }
    bool verifying() const { return m_verifying; }
    bool otpVerifying() const { return m_otpVerifying; }
    const std::optional<QString>& verificationMessage() const { return m_verificationMessage; }
    const std::optional<QString>& otpMessage() const { return m_otpMessage; }

    // Today's reading sheet.
    const QString& rcFile() const { return m_rcFile; }
    const QString& rcTitle() const { return m_rcTitle; }
    bool rcLoading() const { return m_rcLoading; }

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

private:
    void beginLoading() { ++m_loadingCount; }
    void endLoading();
    void showAlertDialog();
    void openTodayRcScreen();
    // The scheme the three saves of the profile dialog share.
    QFuture<bool> saveProfileStep(const QString& path, const std::vector<Api::Field>& fields,
                                  bool HomeScreenProvider::*busy);

    HomeScreenModel::HomeModel m_home;
    std::vector<HomeScreenModel::NotificationsModel> m_notifications;
    int m_loadingCount = 0;
    Api::Load m_homeLoad;
    Api::Load m_notificationsLoad;

    TextFieldValue* m_firstName;
    TextFieldValue* m_lastName;
    TextFieldValue* m_email;
    TextFieldValue* m_mobile;
    TextFieldValue* m_whatsapp;
    bool m_profileSaving = false;
    bool m_accountDeleting = false;

    std::vector<StateList> m_states;
    std::vector<CityList> m_cities;
    std::optional<QString> m_selectedState;
    std::optional<QString> m_selectedCity;
    Api::Load m_statesLoad;
    Api::Load m_citiesLoad;
    bool m_addressSaving = false;
    bool m_educationSaving = false;
    bool m_goalsSaving = false;

    bool m_stepperStarted = false;
    int m_currentStep = 1;
    std::optional<QString> m_selectedOption;
    TextFieldValue* m_aadhaarNumber;
    TextFieldValue* m_epicNumber;
    TextFieldValue* m_holderName;
    TextFieldValue* m_dlNumber;
    TextFieldValue* m_dob;
    TextFieldValue* m_otp;
    bool m_verifying = false;
    bool m_otpVerifying = false;
    std::optional<QString> m_verificationMessage;
    std::optional<QString> m_otpMessage;

    QString m_rcFile;
    QString m_rcTitle;
    bool m_rcLoading = false;
    quint64 m_rcGeneration = 0;

    bool m_updateDialogOpen = false;
};
