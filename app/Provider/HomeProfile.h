#pragma once

#include <QFuture>
#include <QString>

#include <optional>
#include <vector>

#include "Api/Load.h"
#include "Api/Multipart.h"
#include "Model/StateDataModel.h"
#include "State/ChangeNotifier.h"

class TextFieldValue;

// The student's profile: the name and contact fields and their bridge to the
// sign-in record, the state and city lists of the address form, the three
// steps of the profile dialog and their saves, and the account deletion.
class HomeProfile final : public ChangeNotifier
{
    Q_OBJECT
public:
    HomeProfile();
    ~HomeProfile() override;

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

    TextFieldValue& firstNameController() const { return *m_firstName; }
    TextFieldValue& lastNameController() const { return *m_lastName; }
    TextFieldValue& emailController() const { return *m_email; }
    TextFieldValue& mobileController() const { return *m_mobile; }
    TextFieldValue& whatsappController() const { return *m_whatsapp; }
    bool profileSaving() const { return m_profileSaving; }
    bool accountDeleting() const { return m_accountDeleting; }

    const std::vector<StateList>& states() const { return m_states; }
    const std::vector<CityList>& cities() const { return m_cities; }
    const std::optional<QString>& selectedState() const { return m_selectedState; }
    const std::optional<QString>& selectedCity() const { return m_selectedCity; }
    void setSelectedState(const std::optional<QString>& name);
    void setSelectedCity(const std::optional<QString>& name);
    bool statesLoading() const { return m_statesLoad.isBusy(); }
    bool citiesLoading() const { return m_citiesLoad.isBusy(); }
    // The latest list load ended without a list: the picker says so, with a retry.
    bool statesFailed() const { return m_statesLoad.hasFailed(); }
    bool citiesFailed() const { return m_citiesLoad.hasFailed(); }
    bool addressSaving() const { return m_addressSaving; }
    bool educationSaving() const { return m_educationSaving; }
    bool goalsSaving() const { return m_goalsSaving; }

    bool stepperStarted() const { return m_stepperStarted; }
    void setStepperStarted(bool started);
    int currentStep() const { return m_currentStep; }
    void setCurrentStep(int step);
    void nextStep();

    QFuture<void> getUserDetailsData();
    QFuture<void> addUserDeatilsData(const QString& firstName, const QString& lastName, const QString& email,
                                     const QString& mobile, const QString& whatsapp);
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

    // Sign-out: the fields, the lists and the dialog's step; replies of list
    // loads still running are dropped. No notification.
    void reset();

private:
    // The scheme the three saves of the profile dialog share.
    QFuture<bool> saveProfileStep(const QString& path, const std::vector<Api::Field>& fields,
                                  bool HomeProfile::*busy);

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
};
