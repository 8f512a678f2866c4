/*
 * Gives the screens one object to call and listen to, while four parts do the work: home data,
 * profile, identity checks and start-up checks. Calls are handed on to the part in charge, and the
 * futures returned are that part's own. In the other direction, a change in one of the parts is
 * passed on as a change of this object. The logic kept here is the wiring of the parts and their
 * joint reset when the student changes.
 */
#include "HomeScreenProvider.h"

// StartupChecks is built on the IdentityChecks object, so m_identity must exist first. Members are
// initialised in the order of their declaration, not of this list, so m_identity has to stay
// declared before m_checks.
HomeScreenProvider::HomeScreenProvider()
    : m_data(std::make_unique<HomeData>()), m_profile(std::make_unique<HomeProfile>()),
      m_identity(std::make_unique<IdentityChecks>()), m_checks(std::make_unique<StartupChecks>(*m_identity))
{
    // The screens listen to this object alone.
    for (ChangeNotifier* part :
         std::initializer_list<ChangeNotifier*>{m_data.get(), m_profile.get(), m_identity.get(), m_checks.get()})
        connect(part, &ChangeNotifier::changed, this, &ChangeNotifier::changed);
}

HomeScreenProvider::~HomeScreenProvider() = default;

// Hands on the reference from IdentityChecks, so the list has one home and is not copied here.
const QList<QPair<QString, QString>>& HomeScreenProvider::verificationOptions()
{
    return IdentityChecks::verificationOptions();
}

// Home data, notifications, the activity log and today's reading sheet.

QFuture<void> HomeScreenProvider::loadHomeScreenDetails()
{
    return m_data->loadHomeScreenDetails();
}

QFuture<void> HomeScreenProvider::loadNotificationsList()
{
    return m_data->loadNotificationsList();
}

QFuture<void> HomeScreenProvider::recordActivityDetails(const QVariant& resourceId, const QString& type)
{
    return m_data->recordActivityDetails(resourceId, type);
}

// The context ends here: HomeData opens the sheet through the navigator or its own link and needs
// none.
QFuture<void> HomeScreenProvider::loadTodayRcData(QObject*)
{
    return m_data->loadTodayRcData();
}

// Start-up checks.

QFuture<void> HomeScreenProvider::blockStudent(QObject* context)
{
    return m_checks->blockStudent(context);
}

void HomeScreenProvider::showProfileStepperDialog(QObject* context)
{
    m_checks->showProfileStepperDialog(context);
}

QFuture<void> HomeScreenProvider::updateDetails(QObject* context)
{
    return m_checks->updateDetails(context);
}

// Profile.

void HomeScreenProvider::nextStep()
{
    m_profile->nextStep();
}

QFuture<void> HomeScreenProvider::getUserDetailsData()
{
    return m_profile->getUserDetailsData();
}

// Updates only the details kept on the device. To change them at the service as well, call
// updateProfileDetails, which does this step itself after a successful reply.
QFuture<void> HomeScreenProvider::addUserDeatilsData(const QString& firstName, const QString& lastName,
                                                     const QString& email, const QString& mobile,
                                                     const QString& whatsapp)
{
    return m_profile->addUserDeatilsData(firstName, lastName, email, mobile, whatsapp);
}

QFuture<void> HomeScreenProvider::getState()
{
    return m_profile->getState();
}

// Leaves the selected state as it is; a screen that changes the state calls setSelectedState on
// the profile too.
QFuture<void> HomeScreenProvider::getCity(const QString& stateName)
{
    return m_profile->getCity(stateName);
}

QFuture<bool> HomeScreenProvider::updateStudentAddress(QObject* context, const QString& address,
                                                       const QString& landmark, const std::optional<QString>& city,
                                                       const std::optional<QString>& state, const QString& pincode)
{
    return m_profile->updateStudentAddress(context, address, landmark, city, state, pincode);
}

QFuture<bool> HomeScreenProvider::updateStudentEducational(QObject* context,
                                                           const EducationalBackground& background)
{
    return m_profile->updateStudentEducational(context, background);
}

QFuture<bool> HomeScreenProvider::updateStudentGoals(QObject* context, const QString& targetedExams,
                                                     const QString& takenExams, const QString& examScores,
                                                     const QString& examPercentiles)
{
    return m_profile->updateStudentGoals(context, targetedExams, takenExams, examScores, examPercentiles);
}

// The future's end does not mean that the details were saved; the profile shows the result as a
// message.
QFuture<void> HomeScreenProvider::updateProfileDetails(QObject* context, const QString& firstName,
                                                       const QString& lastName, const QString& email,
                                                       const QString& mobile, const QString& whatsapp)
{
    return m_profile->updateProfileDetails(context, firstName, lastName, email, mobile, whatsapp);
}

// After a confirmed deletion the profile itself starts the sign-out, so the caller must not add a
// second one.
QFuture<void> HomeScreenProvider::deleteAccountDetails(QObject* context)
{
    return m_profile->deleteAccountDetails(context);
}

// Identity verification.

void HomeScreenProvider::setSelectedOption(const QString& kind)
{
    m_identity->setSelectedOption(kind);
}

QFuture<void> HomeScreenProvider::aadhaarVerification(QObject* context)
{
    return m_identity->aadhaarVerification(context);
}

void HomeScreenProvider::resetStudentData()
{
    // Replies of loads still running belong to the student who left.
    m_data->reset();
    // Each part clears its own state, so a part added later needs its reset called here too, or
    // its data would carry over to the next student.
    m_profile->reset();
    m_identity->reset();
    m_checks->reset();
    // The resets of the home data and the profile give no notification of their own. Listeners are
    // told here, after all four parts are done, so that they do not read a mixture of old and
    // cleared data.
    notifyListeners();
}
