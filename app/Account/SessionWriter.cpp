#include "SessionWriter.h"

#include "Constant.h"
#include "CredentialStore.h"
#include "PreferencesStore.h"
#include "Session/SignInRecord.h"
#include "Session/SignOut.h"
#include "SignInReply.h"
#include "State/StateRegistry.h"

namespace SessionWriter {

namespace {

// Without a credential store the token does not outlive the app, so a
// student can reach the sign-in page again without signing out. When someone
// else than the stored sign-in record's student signs in, what that student
// left (the chosen exam, the drills' counters, every other stored key, the
// state kept in memory) is forgotten as a sign-out forgets it. The same
// student keeps their own.
void forgetAnotherStudent(int studentId, bool passwordFollows)
{
    auto& preferences = StateRegistry::instance().preferences();
    const std::optional<qint64> stored = preferences.getInt(SignInRecord::kCustomersId);
    if (!stored || *stored == studentId)
        return;
    preferences.clear();
    // A sign-in writes its own password over the last one right after.
    if (!passwordFollows)
        StateRegistry::instance().credentials().remove(SignInRecord::kPasswordSecret);
    SignOut::forgetStudent();
}

void setSession(const SignInReply& reply)
{
    Constant::studentId = reply.id;
    Constant::userEmail = reply.email;
    Constant::firstName = reply.firstName;
    Constant::apiToken = reply.apiToken;
    Constant::examCategoryId = 1;
}

} // namespace

void storeSignIn(AccountForm form, const SignInReply& reply, const QString& email, const QString& password)
{
    forgetAnotherStudent(reply.id, true);
    setSession(reply);
    Constant::lastName = reply.lastName;
    Constant::mobile = reply.mobile;

    using namespace SignInRecord;
    auto& preferences = StateRegistry::instance().preferences();
    const auto storeWhatsapp = [&] {
        if (reply.whatsapp)
            preferences.setString(kWhatsapp, *reply.whatsapp);
    };
    if (form == AccountForm::Desktop)
        storeWhatsapp();
    preferences.setBool(kLoginUser, true);
    preferences.setString(kUserEmail, reply.email);
    preferences.setString(kUserName, reply.firstName);
    preferences.setString(kLastName, reply.lastName);
    preferences.setString(kMobile, reply.mobile);
    if (form == AccountForm::Mobile)
        storeWhatsapp();
    preferences.setString(kUserData, QString::fromStdString(reply.storedRecordText()));
    StateRegistry::instance().credentials().write(kApiTokenSecret, reply.apiToken);
    preferences.setInt(kCustomersId, reply.id);
    preferences.setString(kEmail, email);
    StateRegistry::instance().credentials().write(kPasswordSecret, password);
}

void storeSignUp(AccountForm form, const SignInReply& reply, const QString& lastName, const QString& mobile)
{
    forgetAnotherStudent(reply.id, false);
    setSession(reply);
    using namespace SignInRecord;
    auto& preferences = StateRegistry::instance().preferences();
    preferences.setBool(kLoginUser, true);
    preferences.setString(kUserEmail, reply.email);
    preferences.setString(kUserName, reply.firstName);
    preferences.setString(kUserData, QString::fromStdString(reply.storedRecordText()));
    StateRegistry::instance().credentials().write(kApiTokenSecret, reply.apiToken);
    preferences.setInt(kCustomersId, reply.id);
    if (form == AccountForm::Desktop) {
        // The mobile form stores these through the profile save that follows.
        Constant::lastName = lastName;
        Constant::mobile = mobile;
        preferences.setString(kLastName, lastName);
        preferences.setString(kMobile, mobile);
    }
}

} // namespace SessionWriter
