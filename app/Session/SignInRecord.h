#pragma once

#include <QFuture>
#include <QString>

// Keys of the sign-in record in the preferences store, and the secrets that
// belong to it in the credential store.
namespace SignInRecord {

inline const QString kLoginUser = QStringLiteral("LoginUser");      // bool
inline const QString kCustomersId = QStringLiteral("customers_id"); // int
inline const QString kUserEmail = QStringLiteral("user_email");
inline const QString kUserName = QStringLiteral("user_name");
inline const QString kLastName = QStringLiteral("last_name");
inline const QString kMobile = QStringLiteral("mobile");
inline const QString kUserData = QStringLiteral("user_data");
inline const QString kWhatsapp = QStringLiteral("whatsapp");
inline const QString kExamName = QStringLiteral("exam_name");
inline const QString kExamId = QStringLiteral("exam_id"); // int
inline const QString kEmail = QStringLiteral("email");

// Credential store entries: the token and the remembered password never go to the preferences file.
inline const QString kApiTokenSecret = QStringLiteral("api_token");
inline const QString kPasswordSecret = QStringLiteral("password");

// Empties the whole preferences store and removes both secrets.
QFuture<void> clear();

} // namespace SignInRecord
