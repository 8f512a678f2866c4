// IdentityChecks: identity verification by Aadhaar number (with a one-time
// code), voter card or driving licence, and the three dialogs around it.
#include "IdentityChecks.h"

#include <QPointer>
#include <QVariantMap>

#include "Account/ActionReply.h"
#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "HomeReplies.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"
#include "State/TextFieldValue.h"

namespace {

// Verifies a student's identity by one of three documents. aadhaarVerification sends the inputs of
// the chosen kind; success with a voter card or driving licence leads to the success dialog, while
// an Aadhaar number leads to the code popup, whose code and reference go to
// aadhaarVerificationOTP. Each of the two requests has a busy flag that drops repeats and is
// cleared in finally. The calling dialog is held through a QPointer, so a reply closes that dialog
// or, if it is gone, none.
const QString kAadhaar = QStringLiteral("Aadhaar");
const QString kVoterId = QStringLiteral("Voter ID");
const QString kDrivingLicense = QStringLiteral("Driving License");

// Closes the dialog that started a request, by its handle: never whatever
// dialog happens to be on top when the reply arrives.
void closeDialogOf(const QPointer<QObject>& handle)
{
    // Null when the dialog was destroyed before the reply came, or when the request was started
    // without a context.
    if (!handle)
        return;
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->closeDialogOf(handle);
}

bool isSuccess(const Api::JsonView& reply)
{
    // The comparison is exact and case-sensitive, so "Success" does not count.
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
    // The second text of each pair is the kind that aadhaarVerification compares with kAadhaar,
    // kVoterId and kDrivingLicense. A spelling changed on one side only would match no branch
    // there, and the document's fields would be left out.
    static const QList<QPair<QString, QString>> options{
        {QStringLiteral("Aadhaar Verification"), QStringLiteral("Aadhaar")},
        {QStringLiteral("Voter ID Verification"), QStringLiteral("Voter ID")},
        {QStringLiteral("Driving License Verification"), QStringLiteral("Driving License")},
    };
    return options;
}

void IdentityChecks::setSelectedOption(const QString& kind)
{
    // Only the kind changes; what was typed for another document stays in its fields and is not
    // sent.
    m_selectedOption = kind;
    notifyListeners();
}

QFuture<void> IdentityChecks::aadhaarVerification(QObject* context)
{
    // One identity request at a time; its reply belongs to the dialog that sent it.
    if (m_verifying)
        return QtFuture::makeReadyFuture();
    // Built from the student id and first name. It is sent with the voter card and driving licence
    // only; the Aadhaar request has no such field.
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
    ActionReply::Action action;
    action.path = QStringLiteral("/verify-identity");
    action.fields = {
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    if (kind == kAadhaar) {
        // The request spells it aadhar, the kind Aadhaar; the two spellings are not
        // interchangeable.
        action.fields.push_back({QStringLiteral("aadhar_number"), m_aadhaarNumber->text()});
        action.fields.push_back({QStringLiteral("type"), QStringLiteral("aadhar")});
    } else if (kind == kVoterId) {
        action.fields.push_back({QStringLiteral("type"), QStringLiteral("voter_card")});
        action.fields.push_back({QStringLiteral("epic_number"), m_epicNumber->text()});
        action.fields.push_back({QStringLiteral("verification_id"), verificationId});
        action.fields.push_back({QStringLiteral("holder_name"), m_holderName->text()});
    } else if (kind == kDrivingLicense) {
        // For a driving licence the request ends up with student_id, api_token, type=dl,
        // verification_id, dl_number and dob.
        action.fields.push_back({QStringLiteral("type"), QStringLiteral("dl")});
        action.fields.push_back({QStringLiteral("verification_id"), verificationId});
        action.fields.push_back({QStringLiteral("dl_number"), m_dlNumber->text()});
        action.fields.push_back({QStringLiteral("dob"), m_dob->text()});
    }

    // The student may close the dialog while the request runs. The QPointer then turns null, where
    // a raw pointer captured below would dangle.
    const QPointer<QObject> handle(context);
    // A reply without its "status" says nothing of the request: the dialog
    // that sent it stays, to try again.
    action.onReply = [this, handle, kind](const Api::Reply& reply) {
        Api::logReply(QStringLiteral("MyAadhaarResponse: "), reply.json);
        if (ActionReply::text(reply, "status").isEmpty())
            return false;
        // An Aadhaar number taken without a reference leaves no code to
        // check: a reply of no use, and the dialog that sent it stays.
        const QString refId = HomeReplies::text(reply.json, "ref_id");
        // The reference is required for Aadhaar only: a success without ref_id stops here for an
        // Aadhaar number, but for a voter card it goes on to the success dialog.
        if (kind == kAadhaar && isSuccess(reply.json) && refId.isEmpty()) {
            Api::debugLine(QStringLiteral("MyAadhaarResponse: "), QStringLiteral("no ref_id in the reply"));
            return false;
        }
        // The profile dialog or the Aadhaar popup that sent the request.
        closeDialogOf(handle);
        const QString message = ActionReply::text(reply, "message");
        // The dialog is already closed at this point, so a failed verification closes it too and
        // the reason appears in the message bar, with a fixed text when the reply gives none.
        if (!isSuccess(reply.json)) {
            Messenger::show(message.isEmpty() ? QStringLiteral("Your identity could not be verified.") : message,
                            Messenger::Style::Failure);
            return true;
        }
        m_verificationMessage = message;
        if (!message.isEmpty())
            Messenger::show(message, Messenger::Style::Success);
        // An accepted Aadhaar number is only half the check: the reference goes to the popup, and
        // success is announced after the code. The other two kinds are finished here.
        if (kind == kAadhaar) {
            showOTPPopup(handle, refId);
        } else if (kind == kVoterId || kind == kDrivingLicense) {
            showSuccessDialog(handle, message);
        }
        return true;
    };
    // Unlike a failure in onReply, this path does not close the dialog, and it keeps the message
    // as well as showing it.
    action.onRefused = [this](const Api::Reply& reply) {
        Api::logReply(QStringLiteral("MyAadhaarResponse: "), reply.json);
        const QString message = ActionReply::text(reply, "message");
        if (message.isEmpty())
            return false;
        m_verificationMessage = message;
        Messenger::show(message, Messenger::Style::Failure);
        return true;
    };
    // Without this the guard at the top would drop every later request.
    action.finally = [this] {
        m_verifying = false;
        notifyListeners();
    };
    return ActionReply::send(this, std::move(action));
}

void IdentityChecks::submitIdentityForm(QObject* context, bool formValid)
{
    // With an invalid form or a request still running nothing is sent, but listeners are notified
    // all the same.
    if (formValid && !m_verifying)
        aadhaarVerification(context);
    else
        notifyListeners();
}

// refId must be the reference from the Aadhaar reply, which reaches the popup through its
// arguments; this object does not store it.
QFuture<void> IdentityChecks::aadhaarVerificationOTP(QObject* context, const QString& refId, const QString& otp)
{
    // This flag is independent of m_verifying: it stops a second code check, not a new identity
    // request.
    if (m_otpVerifying)
        return QtFuture::makeReadyFuture();
    m_otpVerifying = true;
    m_otpMessage.reset();
    m_verificationMessage.reset();
    notifyListeners();

    ActionReply::Action action;
    action.path = QStringLiteral("/verify-aadhar-otp");
    action.fields = {
        {QStringLiteral("ref_id"), refId},
        {QStringLiteral("otp"), otp},
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("api_token"), Constant::apiToken},
    };
    const QPointer<QObject> handle(context);
    action.onReply = [this, handle](const Api::Reply& reply) {
        Api::logReply(QStringLiteral("MyAadhaarResponse: "), reply.json);
        if (ActionReply::text(reply, "status").isEmpty())
            return false;
        const QString message = ActionReply::text(reply, "message");
        // Returns before closeDialogOf, so the popup stays open after a wrong code and another can
        // be entered for the same reference.
        if (!isSuccess(reply.json)) {
            Messenger::show(message.isEmpty() ? QStringLiteral("The code could not be verified.") : message,
                            Messenger::Style::Failure);
            return true;
        }
        closeDialogOf(handle); // the one-time code popup
        if (!message.isEmpty())
            Messenger::show(message, Messenger::Style::Success);
        // Opened after the code popup is closed, so the two do not overlap.
        showSuccessDialog(handle, message);
        return true;
    };
    action.onRefused = [this](const Api::Reply& reply) {
        Api::logReply(QStringLiteral("MyAadhaarResponse: "), reply.json);
        const QString message = ActionReply::text(reply, "message");
        if (message.isEmpty())
            return false;
        Messenger::show(message, Messenger::Style::Failure);
        // Kept besides the message bar, so that listeners can read it; the next attempt resets it
        // before sending.
        m_otpMessage = message;
        return true;
    };
    action.finally = [this] {
        m_otpVerifying = false;
        notifyListeners();
    };
    return ActionReply::send(this, std::move(action));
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

// The busy flags are left alone on purpose of order: a request still running clears its own flag
// in finally, and clearing it here would let a second one start beside it.
void IdentityChecks::reset()
{
    for (TextFieldValue* field : {m_aadhaarNumber, m_epicNumber, m_holderName, m_dlNumber, m_dob, m_otp})
        field->clear();
    m_selectedOption.reset();
    m_verificationMessage.reset();
    m_otpMessage.reset();
}
