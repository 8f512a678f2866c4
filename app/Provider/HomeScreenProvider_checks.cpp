// HomeScreenProvider: the start-up checks, the activity log and today's reading sheet.
#include "HomeScreenProvider.h"

#include <QUrl>
#include <QVariantMap>

#include "ApiClient.h"
#include "Constant.h"
#include "HomeReplies.h"
#include "LinkLauncher.h"
#include "MenueProveder.h"
#include "Navigator.h"
#include "RequestLog.h"
#include "RouteArguments.h"
#include "StateRegistry.h"

namespace {

// Runs the start-up checks, logs activity and fetches today's reading sheet. blockStudent leads
// one chain: an empty reply opens the blocked dialog, while other replies go on to
// checkAadhaarVerification, which opens the profile stepper on the status "failed". updateDetails
// works apart from that chain and holds a flag until updateDialogClosed, so its dialog is not
// stacked. loadTodayRcData numbers its loads so a late reply cannot replace a newer one, then
// records the activity and opens the sheet. Dialogs and pages need a Navigator; without one a
// debug line is written instead.
template <class Arguments = Routes::NoArguments>
void openDialog(const Routes::Dialog<Arguments>& dialog, const Arguments& arguments = {})
{
    if (Navigator* navigator = Navigator::instance())
        navigator->showDialog(dialog, arguments);
    else
        Api::debugLine(QStringLiteral("No navigator for dialog "), dialog.id());
}

// Unlike openDialog, which hands over the typed dialog itself, this passes the navigator a route
// id and the arguments already converted by toArguments().
template <class Arguments = Routes::NoArguments>
void pushPage(const Routes::Page<Arguments>& route, const Arguments& arguments = {})
{
    if (Navigator* navigator = Navigator::instance())
        navigator->push(route.id(), arguments.toArguments());
    else
        Api::debugLine(QStringLiteral("No navigator for page "), route.id());
}

// A JSON value as the text a dialog shows or a link opener takes.
QString asText(const nlohmann::ordered_json& value)
{
    // A string is returned bare because dump() would put quotes around it: "high" stays high,
    // while the number 3 falls through to dump() and becomes the text 3.
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // Tested before dump(), which would give the word null. updateDetails passes null for a
    // missing key, so that field reaches the dialog as an empty string.
    if (value.is_null())
        return {};
    return QString::fromStdString(value.dump());
}

} // namespace

QFuture<void> HomeScreenProvider::blockStudent(QObject*)
{
    return Api::send(this, {.path = QStringLiteral("/block-student"),
                            .fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)}},
                            .onReply =
                                [this](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("MyBlockStudent: "), reply.json);
                                    // A blocked student is signalled by an empty container: {} or
                                    // [] blocks, {"status":"ok"} does not. The type test is needed
                                    // because empty() is also true for a JSON null, which would
                                    // otherwise count as blocked.
                                    const bool blocked =
                                        (reply.json.is_object() || reply.json.is_array()) && reply.json.empty();
                                    if (blocked) {
                                        Api::debugLine(QStringLiteral("Student Block"), QString());
                                        showAlertDialog();
                                    } else {
                                        Api::debugLine(QStringLiteral("Student Not Block"), QString());
                                        // The future of this second request is dropped, so waiting
                                        // on blockStudent's future does not wait for the identity
                                        // check.
                                        checkAadhaarVerification();
                                    }
                                },
                            .finally = [this] { notifyListeners(); }});
}

QFuture<void> HomeScreenProvider::checkAadhaarVerification(QObject* context)
{
    return Api::send(this, {.path = QStringLiteral("/check-aadhar"),
                            .fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                                       {QStringLiteral("api_token"), Constant::apiToken}},
                            .onReply =
                                [this, context](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("AadhaarVerification: "), reply.json);
                                    // Only the exact status "failed" asks for the stepper; any
                                    // other text just writes the debug line.
                                    if (HomeReplies::text(reply.json, "status") == QLatin1String("failed"))
                                        showProfileStepperDialog(context);
                                    else
                                        Api::debugLine(QStringLiteral("Student Verified"), QString());
                                },
                            .finally =
                                [this] {
                                    // Reset before notifying, so listeners that read the message
                                    // on this signal do not see one left from an earlier attempt.
                                    m_verificationMessage.reset();
                                    notifyListeners();
                                }});
}

void HomeScreenProvider::showProfileStepperDialog(QObject*)
{
    openDialog(Routes::ProfileStepperPage);
}

void HomeScreenProvider::showAlertDialog()
{
    openDialog(Routes::AccessBlockedDialog);
}

QFuture<void> HomeScreenProvider::updateDetails(QObject*)
{
    // Paired with endLoading() in finally, which is why the early returns in onReply do not end
    // the loading themselves.
    beginLoading();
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
                   [this](const Api::Reply& reply) {
                       Api::logReply(QStringLiteral("MyUpdateData: "), reply.json);
                       // Here the status "error" is the one that comes with an update record, so
                       // any other status ends the check without a dialog.
                       if (HomeReplies::text(reply.json, "status") != QLatin1String("error"))
                           return;
                       // Without an update record there is nothing to offer.
                       const auto update = reply.json.find("update");
                       // The order of the tests matters: find() gives end() for a missing key, and
                       // front() is undefined on an empty array, so it is asked only after
                       // empty().
                       if (update == reply.json.end() || !update->is_array() || update->empty() ||
                           !update->front().is_object()) {
                           Api::debugLine(QStringLiteral("MyUpdateData: "), QStringLiteral("no update record"));
                           return;
                       }
                       // The shell and the first dashboard both check at start: one dialog is enough.
                       if (m_updateDialogOpen)
                           return;
                       // Only the first record is used. It is known to be an object by now, which
                       // value() requires; an absent key yields the null default and so an empty
                       // text.
                       const auto& record = update->front();
                       // Set before the dialog opens, so a second reply that arrives while it is
                       // showing stops at the test above.
                       m_updateDialogOpen = true;
                       openDialog(Routes::NewUpdateDialog,
                                  Routes::UpdateArguments{
                                      .textMsg = asText(record.value("text_msg", nlohmann::ordered_json())),
                                      .priority = asText(record.value("priority", nlohmann::ordered_json())),
                                      .appUrl = asText(record.value("app_url", nlohmann::ordered_json()))});
                   },
               .finally =
                   [this] {
                       endLoading();
                       notifyListeners();
                   }});
}

// Has to be called when the update dialog goes away; until then updateDetails drops every further
// update record.
void HomeScreenProvider::updateDialogClosed()
{
    m_updateDialogOpen = false;
}

bool HomeScreenProvider::launchURL(const QString& link)
{
    // StrictMode makes a malformed link invalid instead of repairing it, so a bare space is
    // refused rather than percent-encoded.
    const QUrl url(link, QUrl::StrictMode);
    // QUrl lower-cases the scheme, so HTTPS passes as well. A relative link has an empty scheme
    // and is refused.
    const bool web =
        url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    // Links from the service open only as web pages.
    if (!web || !LinkLauncher::launch(url.toString())) {
        Api::debugLine(QStringLiteral("Could not launch "), link);
        return false;
    }
    return true;
}

QFuture<void> HomeScreenProvider::recordActivityDetails(const QVariant& resourceId, const QString& type)
{
    // toString() lets callers pass the id as a number or as text: 42 is sent as "42", and an
    // invalid QVariant as an empty string.
    const Api::Fields fields{
        {QStringLiteral("type"), type},
        {QStringLiteral("resource_id"), resourceId.toString()},
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
    };
    return Api::send(
        this,
        {.path = QStringLiteral("/record-activity"),
         .fields = fields,
         .onReply = [](const Api::Reply& reply) { Api::logReply(QStringLiteral("MyUpdateData: "), reply.json); },
         .finally = [this] { notifyListeners(); }});
}

QFuture<void> HomeScreenProvider::loadTodayRcData(QObject*)
{
    // Cleared before the request, so a load that fails or brings no sheet does not leave the
    // previous one on offer.
    m_rcTitle.clear();
    m_rcFile.clear();
    m_rcLoading = true;
    notifyListeners();
    // Each load keeps its own number. With the counter at 4, two quick calls take 5 and 6; the
    // reply to 5 then finds 6 and is dropped.
    const quint64 generation = ++m_rcGeneration;
    return Api::send(
        this,
        {.path = QStringLiteral("/todays_rc"),
         .fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)}},
         .onReply =
             [this, generation](const Api::Reply& reply) {
                 Api::logReply(QStringLiteral("requestBodyData: "), reply.json);
                 if (generation != m_rcGeneration || !reply.json.is_array() || reply.json.empty())
                     return;
                 const auto& first = reply.json.front();
                 // find() also returns end() when the element is not an object, so the test below
                 // covers that case too.
                 const auto resources = first.find("resources");
                 // A sheet without a file would open an empty viewer.
                 if (resources == first.end() || !resources->is_string() || resources->get<std::string>().empty())
                     return;
                 const auto title = first.find("title");
                 // File and title are both set before notifyListeners(), so listeners never see
                 // the new file with an old title.
                 m_rcFile = QString::fromStdString(resources->get<std::string>());
                 m_rcTitle = title != first.end() && title->is_string()
                                 ? QString::fromStdString(title->get<std::string>())
                                 : QString();
                 notifyListeners();
                 // Reached only when a sheet will be opened. The returned future is ignored, so
                 // the viewer does not wait for the log.
                 recordActivityDetails(HomeReplies::text(first, "id"), QStringLiteral("Daily RC"));
                 // The desktop switches to a screen by name and passes no data; elsewhere a viewer
                 // page is pushed with the title and the joined address, base, slash and file.
                 if (Constant::isDesktop()) {
                     openTodayRcScreen();
                 } else {
                     pushPage(
                         Routes::PDFViewPage,
                         Routes::PdfArguments{Constant::mediaBaseUrl + QLatin1Char('/') + m_rcFile, m_rcTitle});
                 }
             },
         .finally =
             [this, generation] {
                 // An older load that finishes late must not clear the flag while a newer one is
                 // still running.
                 if (generation == m_rcGeneration)
                     m_rcLoading = false;
                 notifyListeners();
             }});
}

void HomeScreenProvider::openTodayRcScreen()
{
    state<MenueProveder>().updateScreen(QStringLiteral("TodayRcDataPage"));
}
