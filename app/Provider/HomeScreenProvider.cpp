#include "HomeScreenProvider.h"

#include "ApiClient.h"
#include "Constant.h"
#include "HomeReplies.h"
#include "Load.h"
#include "PreferencesStore.h"
#include "RecordJson.h"
#include "RequestLog.h"
#include "SignInRecord.h"
#include "TextFieldValue.h"

using HomeScreenModel::HomeModel;
using HomeScreenModel::NotificationsModel;

HomeScreenProvider::HomeScreenProvider()
    : m_firstName(new TextFieldValue(this)), m_lastName(new TextFieldValue(this)),
      m_email(new TextFieldValue(this)), m_mobile(new TextFieldValue(this)), m_whatsapp(new TextFieldValue(this)),
      m_aadhaarNumber(new TextFieldValue(this)), m_epicNumber(new TextFieldValue(this)),
      m_holderName(new TextFieldValue(this)), m_dlNumber(new TextFieldValue(this)),
      m_dob(new TextFieldValue(this)), m_otp(new TextFieldValue(this))
{}

HomeScreenProvider::~HomeScreenProvider() = default;

const QList<QPair<QString, QString>>& HomeScreenProvider::verificationOptions()
{
    static const QList<QPair<QString, QString>> options{
        {QStringLiteral("Aadhaar Verification"), QStringLiteral("Aadhaar")},
        {QStringLiteral("Voter ID Verification"), QStringLiteral("Voter ID")},
        {QStringLiteral("Driving License Verification"), QStringLiteral("Driving License")},
    };
    return options;
}

void HomeScreenProvider::setSelectedState(const std::optional<QString>& name)
{
    m_selectedState = name;
    notifyListeners();
}

void HomeScreenProvider::setSelectedCity(const std::optional<QString>& name)
{
    m_selectedCity = name;
    notifyListeners();
}

void HomeScreenProvider::setStepperStarted(bool started)
{
    m_stepperStarted = started;
    notifyListeners();
}

void HomeScreenProvider::setCurrentStep(int step)
{
    m_currentStep = step;
    notifyListeners();
}

void HomeScreenProvider::endLoading()
{
    if (m_loadingCount > 0)
        --m_loadingCount;
}

QFuture<void> HomeScreenProvider::loadHomeScreenDetails()
{
    const Api::Fields fields{
        {QStringLiteral("exam_category_id"), QString::number(Constant::examCategoryId)},
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("device_type"), Constant::platformName},
        {QStringLiteral("device_ip"), Constant::deviceIp},
        {QStringLiteral("device_token"), Constant::deviceToken},
        {QStringLiteral("api_token"), Constant::apiToken},
        {QStringLiteral("device_id"), Constant::deviceId},
        {QStringLiteral("device_name"), Constant::deviceName},
    };
    return Api::load<HomeModel>(this, m_homeLoad,
                                {.path = QStringLiteral("/index-new"),
                                 .fields = fields,
                                 .parse = [](const Api::Reply& reply) { return HomeModel::fromJson(reply.json); },
                                 .commit = [this](HomeModel&& home) { m_home = std::move(home); }});
}

void HomeScreenProvider::clearData()
{
    m_notifications.clear();
    notifyListeners();
}

QFuture<void> HomeScreenProvider::loadNotificationsList()
{
    clearData();
    // Each load supersedes the ones before it, so overlapping replies never
    // add their entries twice.
    using List = std::vector<NotificationsModel>;
    return Api::load<List>(this, m_notificationsLoad,
                           {.path = QStringLiteral("/notifications"),
                            .fields = {{QStringLiteral("page"), QStringLiteral("1")}},
                            .parse =
                                [](const Api::Reply& reply) {
                                    if (!reply.json.is_array())
                                        throw RecordJson::RecordError("the notification list is not a list");
                                    List list;
                                    list.reserve(reply.json.size());
                                    for (const auto& element : reply.json)
                                        list.push_back(NotificationsModel::fromJson(element));
                                    return list;
                                },
                            .commit = [this](List&& list) { m_notifications = std::move(list); }});
}

QFuture<void> HomeScreenProvider::getUserDetailsData()
{
    const PreferencesStore& store = PreferencesStore::instance();
    if (store.contains(SignInRecord::kLoginUser)) {
        const auto text = [&store](const QString& key) { return store.getString(key).value_or(QString()); };
        m_email->setText(text(SignInRecord::kUserEmail));
        m_mobile->setText(text(SignInRecord::kMobile));
        m_firstName->setText(text(SignInRecord::kUserName));
        m_lastName->setText(text(SignInRecord::kLastName));
        m_whatsapp->setText(text(SignInRecord::kWhatsapp));
        Constant::lastName = text(SignInRecord::kLastName);
    }
    return QtFuture::makeReadyFuture();
}

QFuture<void> HomeScreenProvider::addUserDeatilsData(const QString& firstName, const QString& lastName,
                                                     const QString& email, const QString& mobile,
                                                     const QString& whatsapp)
{
    PreferencesStore& store = PreferencesStore::instance();
    store.setString(SignInRecord::kUserEmail, email);
    store.setString(SignInRecord::kUserName, firstName);
    store.setString(SignInRecord::kLastName, lastName);
    store.setString(SignInRecord::kMobile, mobile);
    if (!whatsapp.isEmpty())
        store.setString(SignInRecord::kWhatsapp, whatsapp);
    notifyListeners();
    Constant::firstName = firstName;
    Constant::userEmail = email;
    Constant::mobile = mobile;
    Constant::lastName = lastName;
    return QtFuture::makeReadyFuture();
}

void HomeScreenProvider::nextStep()
{
    ++m_currentStep;
    notifyListeners();
}

void HomeScreenProvider::setSelectedOption(const QString& kind)
{
    m_selectedOption = kind;
    notifyListeners();
}

void HomeScreenProvider::resetStudentData()
{
    // Replies of loads still running belong to the student who left.
    m_homeLoad.cancel();
    m_notificationsLoad.cancel();
    m_statesLoad.cancel();
    m_citiesLoad.cancel();
    ++m_rcGeneration;

    m_home = HomeModel();
    m_notifications.clear();
    for (TextFieldValue* field : {m_firstName, m_lastName, m_email, m_mobile, m_whatsapp, m_aadhaarNumber,
                                  m_epicNumber, m_holderName, m_dlNumber, m_dob, m_otp})
        field->clear();
    m_states.clear();
    m_cities.clear();
    m_selectedState.reset();
    m_selectedCity.reset();
    m_stepperStarted = false;
    m_currentStep = 1;
    m_selectedOption.reset();
    m_verificationMessage.reset();
    m_otpMessage.reset();
    m_rcFile.clear();
    m_rcTitle.clear();
    m_rcLoading = false;
    notifyListeners();
}
