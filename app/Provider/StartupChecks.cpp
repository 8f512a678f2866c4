// StartupChecks: whether the student is blocked or unverified, and whether the app needs an update.
#include "StartupChecks.h"

#include <QUrl>
#include <QVariantMap>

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

namespace {

// A JSON value as the text a dialog shows or a link opener takes.
QString asText(const nlohmann::ordered_json& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    return QString::fromStdString(value.dump());
}

} // namespace

StartupChecks::StartupChecks(IdentityChecks& identity) : m_identity(identity) {}

StartupChecks::~StartupChecks() = default;

QFuture<void> StartupChecks::blockStudent(QObject*)
{
    return Api::send(this, {.path = QStringLiteral("/block-student"),
                            .fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)}},
                            .onReply =
                                [this](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("MyBlockStudent: "), reply.json);
                                    const bool blocked =
                                        (reply.json.is_object() || reply.json.is_array()) && reply.json.empty();
                                    if (blocked) {
                                        Api::debugLine(QStringLiteral("Student Block"), QString());
                                        showAlertDialog();
                                    } else {
                                        Api::debugLine(QStringLiteral("Student Not Block"), QString());
                                        checkAadhaarVerification();
                                    }
                                },
                            .finally = [this] { notifyListeners(); }});
}

QFuture<void> StartupChecks::checkAadhaarVerification(QObject* context)
{
    return Api::send(this, {.path = QStringLiteral("/check-aadhar"),
                            .fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                                       {QStringLiteral("api_token"), Constant::apiToken}},
                            .onReply =
                                [this, context](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("AadhaarVerification: "), reply.json);
                                    if (HomeReplies::text(reply.json, "status") == QLatin1String("failed"))
                                        showProfileStepperDialog(context);
                                    else
                                        Api::debugLine(QStringLiteral("Student Verified"), QString());
                                },
                            .finally =
                                [this] {
                                    m_identity.forgetVerificationMessage();
                                    notifyListeners();
                                }});
}

void StartupChecks::showProfileStepperDialog(QObject*)
{
    Navigator::openDialog(Routes::ProfileStepperPage);
}

void StartupChecks::showAlertDialog()
{
    Navigator::openDialog(Routes::AccessBlockedDialog);
}

QFuture<void> StartupChecks::updateDetails(QObject*)
{
    ++m_updateChecks;
    const Api::Fields fields{
        {QStringLiteral("device_type"), Constant::platformName},
        {QStringLiteral("version"), Constant::appVersion},
        {QStringLiteral("build_number"), Constant::buildNumber},
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
    };
    return Api::send(this, {.path = QStringLiteral("/app-update"),
                            .fields = fields,
                            .onReply =
                                [this](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("MyUpdateData: "), reply.json);
                                    if (HomeReplies::text(reply.json, "status") != QLatin1String("error"))
                                        return;
                                    // Without an update record there is nothing to offer.
                                    const Api::JsonView update = reply.json["update"];
                                    if (!update.is_array() || update.empty() || !update.front().is_object()) {
                                        Api::debugLine(QStringLiteral("MyUpdateData: "),
                                                       QStringLiteral("no update record"));
                                        return;
                                    }
                                    // The shell and the first dashboard both check at start: one dialog is enough.
                                    if (m_updateDialogOpen)
                                        return;
                                    const Api::JsonView record = update.front();
                                    m_updateDialogOpen = true;
                                    Navigator::openDialog(
                                        Routes::NewUpdateDialog,
                                        Routes::UpdateArguments{
                                            .textMsg = asText(record.value("text_msg", nlohmann::ordered_json())),
                                            .priority = asText(record.value("priority", nlohmann::ordered_json())),
                                            .appUrl = asText(record.value("app_url", nlohmann::ordered_json()))});
                                },
                            .finally =
                                [this] {
                                    if (m_updateChecks > 0)
                                        --m_updateChecks;
                                    notifyListeners();
                                }});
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
        return false;
    }
    return true;
}
