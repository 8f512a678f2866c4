#pragma once

#include <QString>

#include "AccountRules.h"

struct SignInReply;

// Writes an accepted sign-in or sign-up into the session values, the sign-in
// record and the credential store. The token and the password go to the
// credential store only, never to the preferences file.
namespace SessionWriter {

// email and password are the texts that were sent with the accepted "/login";
// they pre-fill the mobile sign-in next time.
void storeSignIn(AccountForm form, const SignInReply& reply, const QString& email, const QString& password);

// lastName and mobile are the typed texts. The desktop form stores them too, so
// that the profile's contact fields hold what the student entered.
void storeSignUp(AccountForm form, const SignInReply& reply, const QString& lastName, const QString& mobile);

} // namespace SessionWriter
