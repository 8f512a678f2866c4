// StartupChecks: whether the student is blocked or unverified, and whether the app needs an update.
#include "StartupChecks.h"

#include <QUrl>
#include <QVariantMap>

#include <optional>

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "HomeReplies.h"
#include "IdentityChecks.h"
#include "LinkLauncher.h"
#include "MenueProveder.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"
#include "TickSource.h"

namespace {

// A JSON value as the text a dialog shows or a link opener takes.
QString asText(const nlohmann::ordered_json& value)
{
    // A string is taken as it stands because dump() would keep its JSON quotes: "high" would be
    // shown with the quote marks around it.
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    // Numbers, booleans, lists and objects come out as their JSON text, so a priority of 2 reads
    // "2".
    return QString::fromStdString(value.dump());
}

// A value of an update offer the dialog can show: a text that is not blank.
std::optional<QString> offerText(const Api::JsonView& record, const char* key)
{
    const Api::JsonView found = record[key];
    if (!found.is_string())
        return std::nullopt;
    const QString text = found.get<QString>();
    // Blankness is judged on a trimmed copy; a text that passes is returned with its own spaces.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

// The reference is kept for the whole life of this object, so identity has to outlive it.
StartupChecks::StartupChecks(IdentityChecks& identity) : m_identity(identity) {}

StartupChecks::~StartupChecks() = default;

bool StartupChecks::retryDue(const Check& check)
{
    switch (check.stage) {
    case Stage::NotAsked:
        return true;
    case Stage::Unanswered:
        // A try that failed at 10000 ms is due again once the clock reads 70000 ms; at 69999 ms it
        // is not.
        return TickSource::current().elapsedMs() - check.failedAtMs >=
               std::chrono::milliseconds(kUnansweredRetrySpacing).count();
    // Asking is never due, so a second visit does not send the same request beside the first.
    // Answered stays that way until reset().
    case Stage::Asking:
    case Stage::Answered:
        break;
    }
    return false;
}

void StartupChecks::askDueChecks(QObject* context)
{
    // The return keeps this visit to one request: falling through could send the identity check
    // here and once more from the block check's reply.
    if (retryDue(m_blockCheck)) {
        // A not-blocked answer asks the identity check in turn.
        blockStudent(context);
        return;
    }
    // The identity check is asked only after a not-blocked answer; later
    // visits ask it again only when that try got no answer.
    if (m_identityCheck.stage == Stage::Unanswered && retryDue(m_identityCheck))
        checkAadhaarVerification(context);
}

// The stage turns to Asking when this is called, while the request is still being put together,
// not when the returned function runs. That function holds check by reference, so check must be a
// member of this object and not a temporary.
std::function<void()> StartupChecks::ending(Check& check, std::function<void()> then)
{
    check.stage = Stage::Asking;
    return [this, &check, generation = m_generation, then = std::move(then)] {
        // Both conditions are needed. After a reset() the new session may itself be Asking, and
        // only the generation tells that an old request is ending. Within one session, a stage
        // already moved to Answered by the reply must not be overwritten.
        if (generation == m_generation && check.stage == Stage::Asking)
            check = {Stage::Unanswered, TickSource::current().elapsedMs()};
        // Runs whatever the outcome, also for a request of an earlier session.
        if (then)
            then();
    };
}

// The reply's emptiness is the answer: an empty object or list means blocked and opens the dialog,
// while one with content means not blocked and leads on to the identity check.
QFuture<void> StartupChecks::blockStudent(QObject*)
{
    // Copied now so the reply can be matched with the session that sent it; reset() changes the
    // member in between.
    const quint64 generation = m_generation;
    return Api::send(this, {.path = QStringLiteral("/block-student"),
                            .fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)}},
                            .onReply =
                                [this, generation](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("MyBlockStudent: "), reply.json);
                                    if (generation != m_generation)
                                        return;
                                    // Only an object or a list answers; anything else is read as none.
                                    if (!reply.json.is_object() && !reply.json.is_array())
                                        return;
                                    // Set only once the reply is known to be readable. After an
                                    // early return above, the stage is still Asking, which
                                    // ending() turns into Unanswered, so a later visit tries
                                    // again.
                                    m_blockCheck.stage = Stage::Answered;
                                    if (reply.json.empty()) {
                                        Api::debugLine(QStringLiteral("Student Block"), QString());
                                        showAlertDialog();
                                    } else {
                                        Api::debugLine(QStringLiteral("Student Not Block"), QString());
                                        // Called from this branch alone, so a blocked student does
                                        // not get the profile dialog on top of the blocked one.
                                        checkAadhaarVerification();
                                    }
                                },
                            .finally = ending(m_blockCheck, [this] { notifyListeners(); })});
}

// Only the status "failed" opens the profile dialog; an object with another status, or without
// one, is taken as verified.
QFuture<void> StartupChecks::checkAadhaarVerification(QObject* context)
{
    const quint64 generation = m_generation;
    return Api::send(this, {.path = QStringLiteral("/check-aadhar"),
                            .fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                                       {QStringLiteral("api_token"), Constant::apiToken}},
                            .onReply =
                                [this, context, generation](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("AadhaarVerification: "), reply.json);
                                    // A list is no answer here, unlike in blockStudent(): the
                                    // check ends Unanswered and may be retried.
                                    if (generation != m_generation || !reply.json.is_object())
                                        return;
                                    // Both outcomes below count as answers, so askDueChecks() does
                                    // not bring the profile dialog up again in this session.
                                    m_identityCheck.stage = Stage::Answered;
                                    if (HomeReplies::text(reply.json, "status") == QLatin1String("failed"))
                                        showProfileStepperDialog(context);
                                    else
                                        Api::debugLine(QStringLiteral("Student Verified"), QString());
                                },
                            .finally = ending(m_identityCheck, [this] {
                                // Comes before the notification, so listeners already find the
                                // message gone when they read the state.
                                m_identity.forgetVerificationMessage();
                                notifyListeners();
                            })});
}

void StartupChecks::showProfileStepperDialog(QObject*)
{
    Navigator::openDialog(Routes::ProfileStepperPage);
}

void StartupChecks::showAlertDialog()
{
    Navigator::openDialog(Routes::AccessBlockedDialog);
}

// No Check guards this request, so each call sends one, and calls may overlap.
QFuture<void> StartupChecks::updateDetails(QObject*)
{
    const quint64 generation = m_generation;
    // A count rather than a flag: with two checks under way, the first to end leaves 1 and
    // isChecking() stays true.
    ++m_updateChecks;
    const Api::Fields fields{
        {QStringLiteral("device_type"), Constant::platformName},
        {QStringLiteral("version"), Constant::appVersion},
        {QStringLiteral("build_number"), Constant::buildNumber},
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
    };
    return Api::send(
        this, {.path = QStringLiteral("/app-update"),
               .fields = fields,
               .onReply =
                   [this, generation](const Api::Reply& reply) {
                       Api::logReply(QStringLiteral("MyUpdateData: "), reply.json);
                       // An offer arrives under the status "error"; a reply with another status
                       // shows nothing.
                       if (generation != m_generation ||
                           HomeReplies::text(reply.json, "status") != QLatin1String("error"))
                           return;
                       // Without an update record there is nothing to offer.
                       const Api::JsonView update = reply.json["update"];
                       if (!update.is_array() || update.empty() || !update.front().is_object()) {
                           Api::debugLine(QStringLiteral("MyUpdateData: "), QStringLiteral("no update record"));
                           return;
                       }
                       // The shell and the first dashboard both check at start: one dialog is enough.
                       if (m_updateDialogOpen)
                           return;
                       // Only the first record is offered, even when the list holds more.
                       const Api::JsonView record = update.front();
                       // An offer says what it is and where to get it, or it is not shown.
                       const std::optional<QString> text = offerText(record, "text_msg");
                       const std::optional<QString> link = offerText(record, "app_url");
                       // The priority is not required: when it is missing, the dialog gets an
                       // empty text for it.
                       if (!text || !link) {
                           Api::debugLine(QStringLiteral("MyUpdateData: "),
                                          QStringLiteral("an update without its text or link"));
                           return;
                       }
                       // Raised before the dialog opens, so a second reply finds it set. Only
                       // updateDialogClosed() lowers it, so the dialog has to call that on closing
                       // or later offers stay hidden.
                       m_updateDialogOpen = true;
                       Navigator::openDialog(Routes::NewUpdateDialog,
                                             Routes::UpdateArguments{.textMsg = *text,
                                                                     .priority = asText(record.value(
                                                                         "priority", nlohmann::ordered_json())),
                                                                     .appUrl = *link});
                   },
               .finally =
                   [this, generation] {
                       // A check of the last student's session no longer counts.
                       if (generation == m_generation && m_updateChecks > 0)
                           --m_updateChecks;
                       notifyListeners();
                   }});
}

void StartupChecks::reset()
{
    // Replies and endings still on their way hold the old number and so leave the fresh values
    // below alone. Without it, an old ending could lower the count of a check started after
    // sign-out. The dialog flag is kept, as the dialog may still be open.
    ++m_generation;
    m_blockCheck = {};
    m_identityCheck = {};
    m_updateChecks = 0;
}

void StartupChecks::updateDialogClosed()
{
    m_updateDialogOpen = false;
}

bool StartupChecks::launchURL(const QString& link)
{
    const QUrl url(link, QUrl::StrictMode);
    const bool web =
        url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    // Links from the service open only as web pages.
    if (!web || !LinkLauncher::launch(url.toString())) {
        Api::debugLine(QStringLiteral("Could not launch "), link);
        // Reached for a refused link, which never gets to the launcher, and for one the launcher
        // could not open.
        return false;
    }
    return true;
}
