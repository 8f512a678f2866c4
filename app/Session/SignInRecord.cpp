#include "SignInRecord.h"

#include <QFuture>
#include <QFutureSynchronizer>

#include "CredentialStore.h"
#include "PreferencesStore.h"

namespace SignInRecord {

QFuture<void> clear()
{
    PreferencesStore::instance().clear();
    auto& credentials = CredentialStore::instance();
    QList<QFuture<void>> removals{credentials.remove(kApiTokenSecret), credentials.remove(kPasswordSecret)};
    return QtFuture::whenAll(removals.begin(), removals.end()).then([](const QList<QFuture<void>>&) {});
}

} // namespace SignInRecord
