// IdentityChecks: identity verification by Aadhaar number (with a one-time
// code), voter card or driving licence, and the three dialogs around it.
#include "IdentityChecks.h"

#include <QPointer>
#include <QVariantMap>

#include "Account/ServiceUnreachable.h"
#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "HomeReplies.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"
#include "State/TextFieldValue.h"

namespace {

const QString kAadhaar = QStringLiteral("Aadhaar");
const QString kVoterId = QStringLiteral("Voter ID");
const QString kDrivingLicense = QStringLiteral("Driving License");

// Closes the dialog that started a request, by its handle: never whatever
// dialog happens to be on top when the reply arrives.
void closeDialogOf(const QPointer<QObject>& handle)
{
    if (!handle)
        return;
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->closeDialogOf(handle);
}

bool isSuccess(const Api::JsonView& reply)
{
    return HomeReplies::text(reply, "status") == QLatin1String("success");
}

QString messageOf(const Api::JsonView& reply)
{
    return HomeReplies::text(reply, "message");
}

} // namespace

IdentityChecks::IdentityChecks()
    : m_aadhaarNumber(new TextFieldValue(this)), m_epicNumber(new TextFieldValue(this)),
      m_holderName(new TextFieldValue(this)), m_dlNumber(new TextFieldValue(this)),
      m_dob(new TextFieldValue(this)), m_otp(new TextFieldValue(this))
{}

IdentityChecks::~IdentityChecks() = default;

const QList<QPair<QString, QString>>& IdentityChecks::verificationOptions()
{
    static const QList<QPair<QString, QString>> options{
        {QStringLiteral("Aadhaar Verification"), QStringLiteral("Aadhaar")},
        {QStringLiteral("Voter ID Verification"), QStringLiteral("Voter ID")},
        {QStringLiteral("Driving License Verification"), QStringLiteral("Driving License")},
    };
    return options;
}

void IdentityChecks::setSelectedOption(const QString& kind)
{
    m_selectedOption = kind;
    notifyListeners();
}

QFuture<void> IdentityChecks::aadhaarVerification(QObject* context)
{
    // One identity request at a time; its reply belongs to the dialog that sent it.
    if (m_verifying)
        return QtFuture::makeReadyFuture();
    const QString verificationId =
        Constant::generateStudentVerificationCode(Constant::idText(Constant::studentId), Constant::firstName);
    Api::debugLine(QStringLiteral("Verification ID: "), verificationId);

    // An old code is never resent with a new reference.
    m_otp->clear();
    m_otpMessage.reset();
    m_verificationMessage.reset();
    m_verifying = true;
    notifyListeners();

    // The reply is read for the kind this request was sent for.
    const QString kind = m_selectedOption.value_or(QString());
    Api::Operation operation;
    operation.path = QStringLiteral("/verify-identity");
    operation.fields = {
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    if (kind == kAadhaar) {
        operation.fields.push_back({QStringLiteral("aadhar_number"), m_aadhaarNumber->text()});
        operation.fields.push_back({QStringLiteral("type"), QStringLiteral("aadhar")});
    } else if (kind == kVoterId) {
        operation.fields.push_back({QStringLiteral("type"), QStringLiteral("voter_card")});
        operation.fields.push_back({QStringLiteral("epic_number"), m_epicNumber->text()});
        operation.fields.push_back({QStringLiteral("verification_id"), verificationId});
        operation.fields.push_back({QStringLiteral("holder_name"), m_holderName->text()});
    } else if (kind == kDrivingLicense) {
        operation.fields.push_back({QStringLiteral("type"), QStringLiteral("dl")});
        operation.fields.push_back({QStringLiteral("verification_id"), verificationId});
        operation.fields.push_back({QStringLiteral("dl_number"), m_dlNumber->text()});
        operation.fields.push_back({QStringLiteral("dob"), m_dob->text()});
    }

    const QPointer<QObject> handle(context);
    operation.onReply = [this, handle, kind](const Api::Reply& reply) {
        Api::logReply(QStringLiteral("MyAadhaarResponse: "), reply.json);
        // The profile dialog or the Aadhaar popup that sent the request.
        closeDialogOf(handle);
        const QString message = messageOf(reply.json);
        if (!isSuccess(reply.json)) {
            Messenger::show(message, Messenger::Style::Failure);
            return;
        }
        m_verificationMessage = message;
        Messenger::show(message, Messenger::Style::Success);
        if (kind == kAadhaar) {
            const QString refId = HomeReplies::text(reply.json, "ref_id");
            if (refId.isEmpty()) {
                // Without a reference no code can be checked: nothing to open.
                Api::debugLine(QStringLiteral("MyAadhaarResponse: "), QStringLiteral("no ref_id in the reply"));
                return;
            }
            showOTPPopup(handle, refId);
        } else if (kind == kVoterId || kind == kDrivingLicense) {
            showSuccessDialog(handle, message);
        }
    };
    operation.onRefused = [this](const Api::Reply& reply) {
        Api::logReply(QStringLiteral("MyAadhaarResponse: "), reply.json);
        const QString message = messageOf(reply.json);
        m_verificationMessage = message;
        Messenger::show(message, Messenger::Style::Failure);
    };
    operation.finally = [this] {
        m_verifying = false;
        notifyListeners();
    };
    operation.onUnreachable = [](const Api::Reply&) { ServiceUnreachable::show(); };
    return Api::send(this, std::move(operation));
}

void IdentityChecks::submitIdentityForm(QObject* context, bool formValid)
{
    if (formValid && !m_verifying)
        aadhaarVerification(context);
    else
        notifyListeners();
}

QFuture<void> IdentityChecks::aadhaarVerificationOTP(QObject* context, const QString& refId, const QString& otp)
{
    if (m_otpVerifying)
        return QtFuture::makeReadyFuture();
    m_otpVerifying = true;
    m_otpMessage.reset();
    m_verificationMessage.reset();
    notifyListeners();

    Api::Operation operation;
    operation.path = QStringLiteral("/verify-aadhar-otp");
    operation.fields = {
        {QStringLiteral("ref_id"), refId},
        {QStringLiteral("otp"), otp},
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    const QPointer<QObject> handle(context);
    operation.onReply = [this, handle](const Api::Reply& reply) {
        Api::logReply(QStringLiteral("MyAadhaarResponse: "), reply.json);
        const QString message = messageOf(reply.json);
        if (!isSuccess(reply.json)) {
            Messenger::show(message, Messenger::Style::Failure);
            return;
        }
        closeDialogOf(handle); // the one-time code popup
        Messenger::show(message, Messenger::Style::Success);
        showSuccessDialog(handle, message);
    };
    operation.onRefused = [this](const Api::Reply& reply) {
        Api::logReply(QStringLiteral("MyAadhaarResponse: "), reply.json);
        const QString message = messageOf(reply.json);
        Messenger::show(message, Messenger::Style::Failure);
        m_otpMessage = message;
    };
    operation.finally = [this] {
        m_otpVerifying = false;
        notifyListeners();
    };
    operation.onUnreachable = [](const Api::Reply&) { ServiceUnreachable::show(); };
    return Api::send(this, std::move(operation));
}

void IdentityChecks::showAadhaarPopup(QObject*)
{
    Navigator::openDialog(Routes::AadhaarPopup);
}

void IdentityChecks::showOTPPopup(QObject*, const QString& refId)
{
    Navigator::openDialog(Routes::OtpPopup, Routes::OtpArguments{refId});
}

void IdentityChecks::showSuccessDialog(QObject*, const QString& message)
{
    Navigator::openDialog(Routes::IdentitySuccessDialog, Routes::MessageArguments{message});
}

void IdentityChecks::reset()
{
    for (TextFieldValue* field : {m_aadhaarNumber, m_epicNumber, m_holderName, m_dlNumber, m_dob, m_otp})
        field->clear();
    m_selectedOption.reset();
    m_verificationMessage.reset();
    m_otpMessage.reset();
}
