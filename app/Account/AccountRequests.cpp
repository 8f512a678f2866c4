#include "AccountRequests.h"

#include <QObject>

#include <functional>

#include "AccountFollowUps.h"
#include "ActionReply.h"
#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "SessionWriter.h"
#include "SignInReply.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"

namespace AccountRequests {

namespace {

using json = nlohmann::ordered_json;

bool isDesktop(AccountForm form)
{
    return form == AccountForm::Desktop;
}

template <class Arguments = Routes::NoArguments>
void push(const Routes::Page<Arguments>& route, const Arguments& arguments = {})
{
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->push(route.id(), arguments.toArguments());
}

Routes::Page<> signInRoute(AccountForm form)
{
    return isDesktop(form) ? Routes::NewLoginScreen : Routes::LoginScreen;
}

// Sends and hands a reply of status 200 with a JSON body to onReply, which
// says whether it could use it. Whatever else comes back (no connection, an
// error status, a body that is not JSON, cut off or none before the
// time-out, or a reply of the wrong shape) tells the student that the
// request did not go through and that they may try again; nothing is stored.
QFuture<void> send(QObject* context, const char* path, const Api::Fields& fields, const QString& replyLabel,
                   std::function<bool(const Api::Reply&)> onReply,
                   std::function<void(const Api::Reply&)> onUnusable = {})
{
    return ActionReply::send(context, {.path = QLatin1String(path),
                                       .fields = fields,
                                       .replyLabel = replyLabel,
                                       .onReply = std::move(onReply),
                                       .onUnusable = std::move(onUnusable)});
}

// The code as the service sent it: numbers keep their kind, so that only a
// number can match an entry later; text and null stay what they are.
QVariant otpValue(const Api::JsonView& reply)
{
    const Api::JsonView found = reply["otp"];
    if (found.is_null())
        return {};
    if (found.is_number_unsigned())
        return QVariant::fromValue(found.get<quint64>());
    if (found.is_number_integer())
        return QVariant::fromValue(found.get<qint64>());
    if (found.is_number_float())
        return QVariant::fromValue(found.get<double>());
    if (found.is_string())
        return found.get<QString>();
    return QString::fromStdString(found.dump());
}

// Whether a sign-in or sign-up reply (status 200, JSON) was accepted: a
// refusal shows its message.
bool accepted(const Api::Reply& reply)
{
    if (!isSuccessTrue(reply.json)) {
        Messenger::show(replyText(reply.json, "message").value_or(AccountRules::kSomethingWrong));
        return false;
    }
    return true;
}

} // namespace

Api::Fields loginFields(AccountForm form, const QString& email, const QString& password)
{
    Api::Fields fields{
        {QStringLiteral("email"), email},
        {QStringLiteral("password"), password},
        {QStringLiteral("device_type"), Constant::platformName},
        {QStringLiteral("device_ip"), Constant::deviceIp},
        {QStringLiteral("device_token"), Constant::deviceToken},
        {QStringLiteral("device_id"), Constant::deviceId},
    };
    if (!isDesktop(form))
        fields.push_back({QStringLiteral("device_name"), Constant::deviceName});
    return fields;
}

Api::Fields registerFields(AccountForm form, const QString& email, const QString& password,
                           const QString& firstName, const QString& lastName, const QString& mobile)
{
    Api::Fields fields{
        {QStringLiteral("email"), email},
        {QStringLiteral("password"), password},
        {QStringLiteral("first_name"), firstName},
        {QStringLiteral("last_name"), lastName},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("device_type"), Constant::platformName},
        {QStringLiteral("device_ip"), Constant::deviceIp},
        {QStringLiteral("device_token"), Constant::deviceToken},
        {QStringLiteral("device_id"), Constant::deviceId},
    };
    if (!isDesktop(form))
        fields.push_back({QStringLiteral("device_name"), Constant::deviceName});
    return fields;
}

QFuture<void> loginUser(QObject* context, AccountForm form, const QString& email, const QString& password)
{
    // Every attempt, whatever its outcome, makes the next home page run the start-up checks.
    if (isDesktop(form))
        Constant::startupChecksPending = true;
    return send(context, "/login", loginFields(form, email, password), QStringLiteral("loginResponse: "),
                [form, email, password](const Api::Reply& reply) {
                    if (!accepted(reply))
                        return true;
                    const auto signIn = SignInReply::fromLogin(reply.json);
                    if (!signIn)
                        return false;
                    Api::logReply(QStringLiteral("userDataString:  "), signIn->record);
                    // What was sent and accepted is what the mobile form pre-fills next time.
                    SessionWriter::storeSignIn(form, *signIn, email, password);
                    if (isDesktop(form))
                        AccountFollowUps::openDesktopShell();
                    else
                        AccountFollowUps::openMobileShellAfterSignIn(
                            replyText(reply.json, "message").value_or(QString()));
                    return true;
                });
}

QFuture<void> registerUser(QObject* context, AccountForm form, const QString& email, const QString& password,
                           const QString& firstName, const QString& lastName, const QString& mobile)
{
    if (isDesktop(form))
        Constant::startupChecksPending = true;
    return send(context, "/register", registerFields(form, email, password, firstName, lastName, mobile),
                QStringLiteral("registerResponse: "), [=](const Api::Reply& reply) {
                    if (!accepted(reply))
                        return true;
                    const auto signUp = SignInReply::fromRegister(reply.json);
                    if (!signUp)
                        return false;
                    Api::logReply(QStringLiteral("userDataString:  "), signUp->record);
                    SessionWriter::storeSignUp(form, *signUp, lastName, mobile);
                    if (isDesktop(form))
                        AccountFollowUps::openDesktopShell();
                    else
                        AccountFollowUps::openMobileShellAfterSignUp(firstName, lastName, signUp->email, mobile);
                    return true;
                });
}

QFuture<void> forgetPassword(QObject* context, AccountForm form, const QString& email)
{
    const Api::Fields fields{{QStringLiteral("email"), email}};
    return send(context, "/forget-password", fields, QStringLiteral("forgetPasswordResponse: "),
                [form, email](const Api::Reply& reply) {
                    if (!isSuccessTrue(reply.json)) {
                        Messenger::show(AccountRules::kSomethingWrong);
                        return true;
                    }
                    // Only a whole number can match what the student types on the
                    // code page: without one there is no code to enter.
                    if (!reply.json["otp"].is_number_integer()) {
                        Messenger::show(QStringLiteral("The code could not be sent. Please try again."));
                        return true;
                    }
                    push(isDesktop(form) ? Routes::NewVerificationScreen : Routes::VerificationScreen,
                         Routes::VerificationArguments{otpValue(reply.json), email});
                    return true;
                });
}

QFuture<void> resetPassword(QObject* context, AccountForm form, const QString& email, const QString& password)
{
    const Api::Fields fields{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    return send(
        context, "/reset-password", fields, QStringLiteral("resetPasswordResponse: "),
        [form](const Api::Reply& reply) {
            if (isSuccessTrue(reply.json)) {
                if (const auto data = replyText(reply.json, "data"))
                    Messenger::show(*data);
                push(signInRoute(form));
                return true;
            }
            if (isDesktop(form)) {
                Messenger::show(replyText(reply.json, "message").value_or(AccountRules::kSomethingWrong));
                return true;
            }
            if (reply.json["success"].is_boolean())
                Messenger::show(replyText(reply.json, "data").value_or(AccountRules::kSomethingWrong),
                                Messenger::Style::Slate);
            else
                Messenger::show(AccountRules::kSomethingWrong);
            return true;
        },
        [form](const Api::Reply& reply) {
            // A request that failed or a body that is not JSON; an error status is passed by.
            if (!isDesktop(form) && (!reply.received || !reply.parsed))
                Api::debugLine(QStringLiteral("catch some data"), QString());
        });
}

} // namespace AccountRequests
