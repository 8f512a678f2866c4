// HomeScreenProvider: the state and city lists and the profile saves.
#include "HomeScreenProvider.h"

#include <memory>

#include "ApiClient.h"
#include "Constant.h"
#include "HomeReplies.h"
#include "Load.h"
#include "Navigator.h"
#include "RequestLog.h"
#include "ServiceUnreachable.h"
#include "SignOut.h"

// Fills the state and city lists and sends the profile forms to the service. getState and getCity
// first drop the lists and choices that depend on them, then have Api::load parse the reply and
// commit the new list. The address, education and goals saves only build their fields;
// saveProfileStep sends them, drives the busy flag it is given and yields whether the save
// succeeded. updateProfileDetails and deleteAccountDetails send their own requests because success
// has a further step there: updating the local details, or signing out.
QFuture<void> HomeScreenProvider::getState()
{
    // Cities belong to a state, so a reload of the states drops both lists and both choices. A
    // choice kept here could name an entry that the new list no longer has.
    m_states.clear();
    m_cities.clear();
    m_selectedCity.reset();
    m_selectedState.reset();
    using List = std::vector<StateList>;
    // parse builds a separate list and commit moves it in whole, so m_states never holds half a
    // reply.
    return Api::load<List>(this, m_statesLoad,
                           {.path = QStringLiteral("/get-states"),
                            .parse =
                                [](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("State Details: "), reply.json);
                                    List states;
                                    // at() throws when "data" is missing, so such a reply produces
                                    // no list at all. A "data" of null is iterated as empty and
                                    // gives an empty list.
                                    for (const auto& element : reply.json.at("data"))
                                        states.push_back(StateList::fromJson(element));
                                    return states;
                                },
                            .commit = [this](List&& states) { m_states = std::move(states); }});
}

QFuture<void> HomeScreenProvider::getCity(const QString& stateName)
{
    // Only the city side is cleared: the states and the chosen state stay, since the new cities
    // are fetched for a state by its name.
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
                                    // As in getState, a missing "data" throws before a list is
                                    // returned, while an empty array is a valid answer and leaves
                                    // the state without cities.
                                    for (const auto& element : reply.json.at("data"))
                                        cities.push_back(CityList::fromJson(element));
                                    return cities;
                                },
                            .commit = [this](List&& cities) { m_cities = std::move(cities); }});
}

// Shared path of the address, education and goals saves. The caller names its busy flag through a
// pointer to member, so each form shows its own progress while the sending, messages and result
// are handled in one place.
QFuture<bool> HomeScreenProvider::saveProfileStep(const QString& path, const Api::Fields& fields,
                                                  bool HomeScreenProvider::*busy)
{
    // Reaches the flag the caller chose, for example m_addressSaving when called from
    // updateStudentAddress. It is raised and announced before the request goes out.
    this->*busy = true;
    notifyListeners();
    // Shared because it outlives this call: onReply writes it and the continuation reads it after
    // the function has returned. It starts as false, so a refused save or an unreachable service
    // yields false with no extra code.
    auto saved = std::make_shared<bool>(false);
    return Api::send(this, {.path = path,
                            .fields = fields,
                            .onReply =
                                [saved](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("MyUpdateData: "), reply.json);
                                    // A reply without success shows no message here; the caller
                                    // learns of it from the false result.
                                    if (HomeReplies::succeeded(reply.json)) {
                                        *saved = true;
                                        Messenger::show(HomeReplies::text(reply.json, "message"));
                                    }
                                },
                            .finally =
                                [this, busy] {
                                    // Lowered in finally rather than in onReply, so the flag does
                                    // not depend on what the reply said.
                                    this->*busy = false;
                                    notifyListeners();
                                },
                            .onUnreachable = [](const Api::Reply&) { ServiceUnreachable::show(); }})
        .then([saved] { return *saved; });
}

QFuture<bool> HomeScreenProvider::updateStudentAddress(QObject*, const QString& address, const QString& landmark,
                                                       const std::optional<QString>& city,
                                                       const std::optional<QString>& state, const QString& pincode)
{
    // A city or state that was not chosen is sent as the word null, not left out or sent empty.
    // With no city and the state Goa, the fields are city=null and state=Goa. A value that is
    // present but empty is sent as it is.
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
                           &HomeScreenProvider::m_addressSaving);
}

QFuture<bool> HomeScreenProvider::updateStudentEducational(QObject*, const EducationalBackground& b)
{
    // The score type is fixed for tenth, twelfth and graduation alike, and nothing is converted,
    // so the three scores must already be percentages.
    const QString percentage = QStringLiteral("percentage");
    // Not const, unlike the field lists of the other saves, because the fields that depend on the
    // answers are appended below.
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
    // An absent answer leaves the field out entirely, whereas an empty one is still sent as an
    // empty field.
    if (b.professionalDegree)
        fields.push_back({QStringLiteral("professional_degree"), *b.professionalDegree});
    // Sent in both cases, as the word true or false; the details follow only with true, so text
    // left over in b after the answer turned to false stays out.
    fields.push_back({QStringLiteral("extra_curricular"),
                      b.extraCurricular ? QStringLiteral("true") : QStringLiteral("false")});
    // Turns an absent answer into an empty one, so a single test covers both. Absent, empty and
    // "No" add nothing; "CA" adds pursuing_professional_degree as well.
    const QString degrees = b.professionalDegree.value_or(QString());
    if (!degrees.isEmpty() && degrees != QLatin1String("No"))
        fields.push_back({QStringLiteral("pursuing_professional_degree"), b.pursuingProfessionalDegree});
    if (b.extraCurricular)
        fields.push_back({QStringLiteral("extra_curricular_details"), b.extraCurricularDetails});
    return saveProfileStep(QStringLiteral("/update-educational-background/"), fields,
                           &HomeScreenProvider::m_educationSaving);
}

QFuture<bool> HomeScreenProvider::updateStudentGoals(QObject*, const QString& targetedExams,
                                                     const QString& takenExams, const QString& examScores,
                                                     const QString& examPercentiles)
{
    // The four exam texts are passed on unchanged, so an empty one goes out as an empty field; any
    // joining of several exams has to be done by the caller.
    return saveProfileStep(QStringLiteral("/save-exam-goals/"),
                           {
                               {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                               {QStringLiteral("targeted_exams"), targetedExams},
                               {QStringLiteral("taken_exams"), takenExams},
                               {QStringLiteral("exam_scores"), examScores},
                               {QStringLiteral("exam_percentiles"), examPercentiles},
                           },
                           &HomeScreenProvider::m_goalsSaving);
}

QFuture<void> HomeScreenProvider::updateProfileDetails(QObject*, const QString& firstName, const QString& lastName,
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
    // onReply captures by copy: the parameters are references to the caller's strings, which may
    // be gone by the time the reply arrives.
    return Api::send(this, {.path = QStringLiteral("/save-details"),
                            .fields = fields,
                            .onReply =
                                [=, this](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("MyUpdateData: "), reply.json);
                                    // Without success the local details keep their old values, so
                                    // they do not run ahead of what the service has stored.
                                    if (!HomeReplies::succeeded(reply.json))
                                        return;
                                    // Takes the values that were sent, not values read from the
                                    // reply. Its future is dropped, so the message does not wait
                                    // for it.
                                    addUserDeatilsData(firstName, lastName, email, mobile, whatsapp);
                                    Messenger::show(HomeReplies::text(reply.json, "message"));
                                },
                            .finally =
                                [this] {
                                    m_profileSaving = false;
                                    notifyListeners();
                                },
                            .onUnreachable = [](const Api::Reply&) { ServiceUnreachable::show(); }});
}

QFuture<void> HomeScreenProvider::deleteAccountDetails(QObject*)
{
    // One deletion at a time: a second press while one runs sends nothing.
    if (m_accountDeleting)
        return QtFuture::makeReadyFuture();
    // Raised before the request so the guard above already stops a second press while the first
    // waits for its reply.
    m_accountDeleting = true;
    // Comes after the guard, so a press that sends nothing does not begin a loading that no
    // endLoading() would end.
    beginLoading();
    notifyListeners();
    return Api::send(this, {.path = QStringLiteral("/delete-account"),
                            .fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)}},
                            .onReply =
                                [](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("MyUpdateData: "), reply.json);
                                    // Shown for success and failure alike, and before the sign-out
                                    // below.
                                    Messenger::show(HomeReplies::text(reply.json, "message"));
                                    // The student is signed out only once the service confirms the
                                    // deletion; after a failed one the session goes on.
                                    if (HomeReplies::succeeded(reply.json))
                                        SignOut::signOut(SignOut::Reason::AccountDeleted);
                                },
                            .finally =
                                [this] {
                                    // Opens the guard again, so a deletion that failed can be
                                    // tried once more.
                                    m_accountDeleting = false;
                                    endLoading();
                                    notifyListeners();
                                },
                            .onUnreachable = [](const Api::Reply&) { ServiceUnreachable::show(); }});
}
