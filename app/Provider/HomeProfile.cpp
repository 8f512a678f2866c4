// HomeProfile: the profile fields, the state and city lists, the profile saves and the account deletion.
#include "HomeProfile.h"

#include <memory>

#include "Account/ActionReply.h"
#include "Account/ServiceUnreachable.h"
#include "Api/ApiClient.h"
#include "Api/Load.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "HomeReplies.h"
#include "PreferencesStore.h"
#include "Session/SignInRecord.h"
#include "Session/SignOut.h"
#include "State/Navigator.h"
#include "State/TextFieldValue.h"

// The fields are created with this object as their parent, which is why the defaulted destructor
// deletes none of them. The accessors hand out references to these same objects, so they must not
// outlive the profile.
HomeProfile::HomeProfile()
    : m_firstName(new TextFieldValue(this)), m_lastName(new TextFieldValue(this)),
      m_email(new TextFieldValue(this)), m_mobile(new TextFieldValue(this)), m_whatsapp(new TextFieldValue(this))
{}

HomeProfile::~HomeProfile() = default;

// Stores the name and nothing more; no value means no choice. The cities and the selected city
// stay those of the earlier state until getCity is called with the new name.
void HomeProfile::setSelectedState(const std::optional<QString>& name)
{
    m_selectedState = name;
    notifyListeners();
}

// The name is not checked against m_cities, so the caller must pass one from the list, or no value
// to clear the choice.
void HomeProfile::setSelectedCity(const std::optional<QString>& name)
{
    m_selectedCity = name;
    notifyListeners();
}

void HomeProfile::setStepperStarted(bool started)
{
    m_stepperStarted = started;
    notifyListeners();
}

// The step is taken as given, with no range check. Steps count from 1, the value the member starts
// with and reset() returns to.
void HomeProfile::setCurrentStep(int step)
{
    m_currentStep = step;
    notifyListeners();
}

// Fills the text fields from the stored sign-in record, the opposite direction to
// addUserDeatilsData. It reads only local storage and sends no request.
QFuture<void> HomeProfile::getUserDetailsData()
{
    const PreferencesStore& store = PreferencesStore::instance();
    // Without this key there is no record to read, and the fields keep the text they have.
    if (store.contains(SignInRecord::kLoginUser)) {
        // A key missing from the record reads as empty text, so its field is emptied and does not
        // keep an older value.
        const auto text = [&store](const QString& key) { return store.getString(key).value_or(QString()); };
        m_email->setText(text(SignInRecord::kUserEmail));
        m_mobile->setText(text(SignInRecord::kMobile));
        m_firstName->setText(text(SignInRecord::kUserName));
        m_lastName->setText(text(SignInRecord::kLastName));
        m_whatsapp->setText(text(SignInRecord::kWhatsapp));
        Constant::lastName = text(SignInRecord::kLastName);
    }
    // All the work is done by now, so the caller gets a future that has already finished.
    return QtFuture::makeReadyFuture();
}

// Writes the details to the stored record and to the values in Constant. The text fields are not
// touched; they take up the stored values at the next getUserDetailsData. Nothing is sent to the
// service, which is the part of updateProfileDetails.
QFuture<void> HomeProfile::addUserDeatilsData(const QString& firstName, const QString& lastName,
                                              const QString& email, const QString& mobile, const QString& whatsapp)
{
    PreferencesStore& store = PreferencesStore::instance();
    store.setString(SignInRecord::kUserEmail, email);
    store.setString(SignInRecord::kUserName, firstName);
    store.setString(SignInRecord::kLastName, lastName);
    store.setString(SignInRecord::kMobile, mobile);
    // An empty number is not written, so a number stored earlier stays in the record.
    if (!whatsapp.isEmpty())
        store.setString(SignInRecord::kWhatsapp, whatsapp);
    notifyListeners();
    Constant::firstName = firstName;
    Constant::userEmail = email;
    Constant::mobile = mobile;
    Constant::lastName = lastName;
    return QtFuture::makeReadyFuture();
}

// Adds one without an upper limit, so the caller has to know which step is the last and not call
// this from there.
void HomeProfile::nextStep()
{
    ++m_currentStep;
    notifyListeners();
}

QFuture<void> HomeProfile::getState()
{
    // The choices go together with the lists they were made from. A city depends on its state, so
    // reloading the states empties the cities as well.
    m_states.clear();
    m_cities.clear();
    m_selectedCity.reset();
    m_selectedState.reset();
    using List = std::vector<StateList>;
    return Api::load<List>(this, m_statesLoad,
                           {.path = QStringLiteral("/get-states"),
                            .parse =
                                [](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("State Details: "), reply.json);
                                    List states;
                                    // The list sits under "data" here, while the notifications
                                    // reply is itself the list. The states are gathered in a local
                                    // list and reach m_states only through commit, so a parse that
                                    // throws leaves no partial list behind.
                                    for (const auto& element : reply.json.at("data"))
                                        states.push_back(StateList::fromJson(element));
                                    return states;
                                },
                            .commit = [this](List&& states) { m_states = std::move(states); }});
}

// The state is the argument, not m_selectedState, and this method does not set that member. The
// caller keeps the two in step by also calling setSelectedState.
QFuture<void> HomeProfile::getCity(const QString& stateName)
{
    // The old cities go before the request is sent, so a city of the former state cannot be picked
    // from m_cities while the new list is on its way.
    m_cities.clear();
    m_selectedCity.reset();
    // The cities of a state chosen earlier must not land in the list of the state chosen now.
    using List = std::vector<CityList>;
    return Api::load<List>(this, m_citiesLoad,
                           {.path = QStringLiteral("/get-cities"),
                            .fields = {{QStringLiteral("state"), stateName}},
                            .parse =
                                [](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("City Details: "), reply.json);
                                    List cities;
                                    for (const auto& element : reply.json.at("data"))
                                        cities.push_back(CityList::fromJson(element));
                                    return cities;
                                },
                            .commit = [this](List&& cities) { m_cities = std::move(cities); }});
}

// The caller names its busy flag by a pointer to member, so one routine raises and lowers the
// right flag for each of the three steps. The returned future gives true only when the service
// answered with a true "success"; a refusal, an unusable reply and no reply all give false.
QFuture<bool> HomeProfile::saveProfileStep(const QString& path, const Api::Fields& fields, bool HomeProfile::*busy)
{
    this->*busy = true;
    notifyListeners();
    // Shared by onReply, which writes it, and the continuation at the end, which reads it; both
    // run after this function has returned. It starts false, so a request that never gets a usable
    // reply counts as not saved.
    auto saved = std::make_shared<bool>(false);
    // A refusal says the service's reason, or that the step was not saved;
    // a reply of no use says that the service could not complete it.
    return ActionReply::send(this, {.path = path,
                                    .fields = fields,
                                    .onReply =
                                        [saved](const Api::Reply& reply) {
                                            Api::logReply(QStringLiteral("MyUpdateData: "), reply.json);
                                            // There are three cases: no readable flag, a flag
                                            // saying false, and a flag saying true. The first
                                            // returns false and leaves the words to ActionReply;
                                            // the other two are answers and are handled below.
                                            const auto success = ActionReply::flag(reply, "success");
                                            if (!success)
                                                return false;
                                            const QString message = ActionReply::text(reply, "message");
                                            *saved = *success;
                                            // The service's message is shown for a success and a
                                            // refusal alike. Without one, only a refusal gets
                                            // words here; a silent success shows in the future's
                                            // result.
                                            if (!message.isEmpty())
                                                Messenger::show(message);
                                            else if (!*saved)
                                                Messenger::show(QStringLiteral(
                                                    "Your details could not be saved. Please try again."));
                                            // True means that the reply was understood, not that
                                            // the step was saved: a refusal also ends here, with
                                            // *saved at false.
                                            return true;
                                        },
                                    .finally =
                                        [this, busy] {
                                            // Lowered in finally and not in onReply, so the flag
                                            // does not stay up when no usable reply comes.
                                            this->*busy = false;
                                            notifyListeners();
                                        }})
        .then([saved] { return *saved; });
}

QFuture<bool> HomeProfile::updateStudentAddress(QObject*, const QString& address, const QString& landmark,
                                                const std::optional<QString>& city,
                                                const std::optional<QString>& state, const QString& pincode)
{
    // A state or city that was not chosen is sent as the word "null", so both fields are in every
    // request. Address, landmark and pincode go as they are, even when empty.
    const QString absent = QStringLiteral("null");
    return saveProfileStep(QStringLiteral("/update-student-address/"),
                           {
                               {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                               {QStringLiteral("address"), address},
                               {QStringLiteral("landmark"), landmark},
                               {QStringLiteral("city"), city.value_or(absent)},
                               {QStringLiteral("state"), state.value_or(absent)},
                               {QStringLiteral("pincode"), pincode},
                           },
                           &HomeProfile::m_addressSaving);
}

// The first fields are sent in every request, followed by up to four that depend on the answers.
// The values are not checked here.
QFuture<bool> HomeProfile::updateStudentEducational(QObject*, const EducationalBackground& b)
{
    // All three scores are labelled as percentages, so the score texts must be given in that form.
    const QString percentage = QStringLiteral("percentage");
    Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("tenth_board"), b.tenthBoard},
        {QStringLiteral("tenth_year"), b.tenthYear},
        {QStringLiteral("tenth_score_type"), percentage},
        {QStringLiteral("tenth_score_value"), b.tenthScore},
        {QStringLiteral("twelfth_board"), b.twelfthBoard},
        {QStringLiteral("twelfth_stream"), b.twelfthStream},
        {QStringLiteral("twelfth_year"), b.twelfthYear},
        {QStringLiteral("twelfth_score_type"), percentage},
        {QStringLiteral("twelfth_score_value"), b.twelfthScore},
        {QStringLiteral("graduation_degree"), b.graduationDegree},
        {QStringLiteral("graduation_university"), b.graduationUniversity},
        {QStringLiteral("graduation_college"), b.graduationCollege},
        {QStringLiteral("graduation_year"), b.graduationYear},
        {QStringLiteral("graduation_score_type"), percentage},
        {QStringLiteral("graduation_score_value"), b.graduationScore},
    };
    // No value leaves the field out, while an empty text is still sent as an empty field.
    if (b.professionalDegree)
        fields.push_back({QStringLiteral("professional_degree"), *b.professionalDegree});
    // Sent in both cases, as the word "true" or "false"; the details follow further down only for
    // "true".
    fields.push_back({QStringLiteral("extra_curricular"),
                      b.extraCurricular ? QStringLiteral("true") : QStringLiteral("false")});
    // The follow-up answer is sent only when a degree is named. No value, an empty text and
    // exactly "No" all leave it out; a text such as "Law" sends it.
    const QString degrees = b.professionalDegree.value_or(QString());
    if (!degrees.isEmpty() && degrees != QLatin1String("No"))
        fields.push_back({QStringLiteral("pursuing_professional_degree"), b.pursuingProfessionalDegree});
    if (b.extraCurricular)
        fields.push_back({QStringLiteral("extra_curricular_details"), b.extraCurricularDetails});
    return saveProfileStep(QStringLiteral("/update-educational-background/"), fields,
                           &HomeProfile::m_educationSaving);
}

// The four values arrive as finished texts and are passed on unchanged; busy flag, messages and
// result come from saveProfileStep.
QFuture<bool> HomeProfile::updateStudentGoals(QObject*, const QString& targetedExams, const QString& takenExams,
                                              const QString& examScores, const QString& examPercentiles)
{
    return saveProfileStep(QStringLiteral("/save-exam-goals/"),
                           {
                               {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                               {QStringLiteral("targeted_exams"), targetedExams},
                               {QStringLiteral("taken_exams"), takenExams},
                               {QStringLiteral("exam_scores"), examScores},
                               {QStringLiteral("exam_percentiles"), examPercentiles},
                           },
                           &HomeProfile::m_goalsSaving);
}

// Saves at the service first and locally only after it agreed. Unlike the dialog's steps it
// returns no result, so the user learns the outcome from the message and the caller from the
// stored details.
QFuture<void> HomeProfile::updateProfileDetails(QObject*, const QString& firstName, const QString& lastName,
                                                const QString& email, const QString& mobile,
                                                const QString& whatsapp)
{
    m_profileSaving = true;
    notifyListeners();
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("first_name"), firstName},
        {QStringLiteral("last_name"), lastName},
        {QStringLiteral("whatsapp"), whatsapp},
        {QStringLiteral("email"), email},
        {QStringLiteral("mobile"), mobile},
    };
    // "Update Profile" ends in words whatever the reply: the service's own
    // where it sent some, ours where it did not.
    const QString notSaved = QStringLiteral("Your profile could not be updated. Please try again.");
    // Each of the three callbacks captures this. onReply and onUnreachable mark it as told once
    // they have words for the user, and finally speaks only if neither did, so one press does not
    // give two messages.
    const ServiceUnreachable::Outcome outcome;
    // The reply comes after this function has returned, when the arguments' references may be
    // gone. Capturing with = copies the texts, so the values stored later are the ones that were
    // sent.
    return Api::send(this, {.path = QStringLiteral("/save-details"),
                            .fields = fields,
                            .onReply =
                                [=, this](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("MyUpdateData: "), reply.json);
                                    outcome.told();
                                    // Trimming makes a message of blanks count as empty, so our
                                    // own words are shown in its place.
                                    const QString message = HomeReplies::text(reply.json, "message").trimmed();
                                    // Only the JSON value true passes. A reply with 1, "true" or
                                    // no "success" at all is handled as a refusal.
                                    if (!HomeReplies::succeeded(reply.json)) {
                                        Messenger::show(message.isEmpty() ? notSaved : message);
                                        return;
                                    }
                                    // Reached only after the service accepted the change, so a
                                    // refusal leaves the stored record and Constant as they were.
                                    // The future can be dropped because the work is finished when
                                    // the call returns.
                                    addUserDeatilsData(firstName, lastName, email, mobile, whatsapp);
                                    Messenger::show(message.isEmpty()
                                                        ? QStringLiteral("Your profile has been updated.")
                                                        : message);
                                },
                            .finally =
                                [this, outcome, notSaved] {
                                    m_profileSaving = false;
                                    notifyListeners();
                                    // Covers the endings in which neither callback spoke, for
                                    // instance when the request ended without onReply being run.
                                    outcome.sayUnlessTold(notSaved);
                                },
                            .onUnreachable =
                                [outcome](const Api::Reply&) {
                                    // Marked as told because ServiceUnreachable brings its own
                                    // notice; otherwise finally would add the general one to it.
                                    outcome.told();
                                    ServiceUnreachable::show();
                                }});
}

QFuture<void> HomeProfile::deleteAccountDetails(QObject*)
{
    // One deletion at a time: a second press while one runs sends nothing.
    if (m_accountDeleting)
        return QtFuture::makeReadyFuture();
    // Raised before the request goes out, as it is both the guard above and what accountDeleting()
    // reports.
    m_accountDeleting = true;
    notifyListeners();
    // A reply that does not say whether the account went keeps the student
    // signed in (nothing is cleared on a guess) and says so.
    return ActionReply::send(
        this,
        {.path = QStringLiteral("/delete-account"),
         .fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)}},
         .onReply =
             [](const Api::Reply& reply) {
                 Api::logReply(QStringLiteral("MyUpdateData: "), reply.json);
                 // An unreadable flag is neither a yes nor a no: returning false leads to the text
                 // given as failed, and the student stays signed in.
                 const auto success = ActionReply::flag(reply, "success");
                 if (!success)
                     return false;
                 const QString message = ActionReply::text(reply, "message");
                 if (!*success) {
                     Messenger::show(message.isEmpty()
                                         ? QStringLiteral("Your account could not be deleted. Please try again.")
                                         : message);
                     // A refusal is a complete answer that has been shown already, so it returns
                     // true; false would bring the "could not be confirmed" text as well.
                     return true;
                 }
                 Messenger::show(message.isEmpty() ? QStringLiteral("Your account has been deleted.") : message);
                 // The only path that signs out is a "success" flag that was read and is true. The
                 // reason tells the sign-out that the account is gone.
                 SignOut::signOut(SignOut::Reason::AccountDeleted);
                 return true;
             },
         .finally =
             [this] {
                 // Opens the guard again however the request ended, so the student can try once
                 // more after a refusal or a failure.
                 m_accountDeleting = false;
                 notifyListeners();
             },
         .failed = QStringLiteral("The deletion of your account could not be confirmed. Please try again.")});
}

void HomeProfile::reset()
{
    // Cancelled before the lists are cleared, so a late reply cannot fill them with entries after
    // the sign-out. The saving and deleting flags are left alone, since each request lowers its
    // own in finally.
    m_statesLoad.cancel();
    m_citiesLoad.cancel();
    for (TextFieldValue* field : {m_firstName, m_lastName, m_email, m_mobile, m_whatsapp})
        field->clear();
    m_states.clear();
    m_cities.clear();
    m_selectedState.reset();
    m_selectedCity.reset();
    m_stepperStarted = false;
    // Back to 1, the same start as in a new object, so the next student begins the dialog at its
    // first step.
    m_currentStep = 1;
}
