#pragma once

#include <QFuture>
#include <QString>

#include "AccountRules.h"
#include "Api/Multipart.h"

class QObject;

// The account operations of the sign-in, sign-up and password pages. Each sends
// its request, tests the reply (status 200 first, then "success" true), stores
// what it must and opens the next page through the Navigator. The returned
// future finishes when the operation has ended, whatever its outcome, so the
// page can clear its busy flag; when context goes first nothing more happens.
namespace AccountRequests {

Api::Fields loginFields(AccountForm form, const QString& email, const QString& password);
Api::Fields registerFields(AccountForm form, const QString& email, const QString& password,
                           const QString& firstName, const QString& lastName, const QString& mobile);

// "/login": the session, the sign-in record and the remembered e-mail and
// password (the ones sent), then the shell of the form.
QFuture<void> loginUser(QObject* context, AccountForm form, const QString& email, const QString& password);

// "/register": the session of the new student, then the shell of the form.
QFuture<void> registerUser(QObject* context, AccountForm form, const QString& email, const QString& password,
                           const QString& firstName, const QString& lastName, const QString& mobile);

// "/forget-password": the service replies with the one-time code, which the
// code page of the form compares; the code never reaches the debug output.
QFuture<void> forgetPassword(QObject* context, AccountForm form, const QString& email);

// "/reset-password": the new password for email, then the sign-in page.
QFuture<void> resetPassword(QObject* context, AccountForm form, const QString& email, const QString& password);

} // namespace AccountRequests
