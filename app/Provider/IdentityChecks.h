#pragma once

#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

#include "State/ChangeNotifier.h"

class TextFieldValue;

// Identity verification: the chosen document kind, its inputs, the document
// request and the one-time code request, and the dialogs around them. One
// request of each kind at a time; a reply belongs to the dialog that sent it.
class IdentityChecks final : public ChangeNotifier
{
    Q_OBJECT
public:
    IdentityChecks();
    ~IdentityChecks() override;

    // Label to document kind, in display order.
    static const QList<QPair<QString, QString>>& verificationOptions();
    const std::optional<QString>& selectedOption() const { return m_selectedOption; }
    void setSelectedOption(const QString& kind);
    TextFieldValue& aadhaarNumberController() const { return *m_aadhaarNumber; }
    TextFieldValue& epicNumberController() const { return *m_epicNumber; }
    TextFieldValue& holderNameController() const { return *m_holderName; }
    TextFieldValue& dlNumberController() const { return *m_dlNumber; }
    TextFieldValue& dobController() const { return *m_dob; }
    TextFieldValue& otpController() const { return *m_otp; }
    bool verifying() const { return m_verifying; }
    bool otpVerifying() const { return m_otpVerifying; }
    const std::optional<QString>& verificationMessage() const { return m_verificationMessage; }
    const std::optional<QString>& otpMessage() const { return m_otpMessage; }
    // The start-up check found the student not yet verified or verified: an
    // earlier request's message no longer stands. No notification.
    void forgetVerificationMessage() { m_verificationMessage.reset(); }

    QFuture<void> aadhaarVerification(QObject* context = nullptr);
    // "VERIFY" pressed: starts the request when the form passed its checks,
    // and notifies either way so the pages show the outcome.
    void submitIdentityForm(QObject* context, bool formValid);
    QFuture<void> aadhaarVerificationOTP(QObject* context, const QString& refId, const QString& otp);
    void showAadhaarPopup(QObject* context = nullptr);
    void showOTPPopup(QObject* context, const QString& refId);
    void showSuccessDialog(QObject* context, const QString& message);

    // Sign-out: the inputs, the choice and the messages. No notification.
    void reset();

private:
    std::optional<QString> m_selectedOption;
    TextFieldValue* m_aadhaarNumber;
    TextFieldValue* m_epicNumber;
    TextFieldValue* m_holderName;
    TextFieldValue* m_dlNumber;
    TextFieldValue* m_dob;
    TextFieldValue* m_otp;
    bool m_verifying = false;
    bool m_otpVerifying = false;
    std::optional<QString> m_verificationMessage;
    std::optional<QString> m_otpMessage;
};
