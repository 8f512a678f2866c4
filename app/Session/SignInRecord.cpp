#include "SignInRecord.h"

#include <QFuture>
#include <QFutureSynchronizer>

#include "CredentialStore.h"
#include "PreferencesStore.h"
#include "State/StateRegistry.h"

namespace SignInRecord {

QFuture<void> clear()
{
    StateRegistry::instance().preferences().clear();
    auto& credentials = StateRegistry::instance().credentials();
    QList<QFuture<void>> removals{credentials.remove(kApiTokenSecret), credentials.remove(kPasswordSecret)};
    return QtFuture::whenAll(removals.begin(), removals.end()).then([](const QList<QFuture<void>>&) {});
}

} // namespace SignInRecord
