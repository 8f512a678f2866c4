#include "CredentialStore.h"

#include <QPromise>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

bool storeUnreachable(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError || error == QKeychain::AccessDenied ||
           error == QKeychain::AccessDeniedByUser;
}

} // namespace

CredentialStore::CredentialStore(QString service, QObject* parent) : QObject(parent), m_service(std::move(service))
{
    if (qEnvironmentVariableIsSet("VANTREL_MEMORY_CREDENTIALS"))
        m_persistent = false;
}

CredentialStore::~CredentialStore() = default;

CredentialStore& CredentialStore::instance()
{
    static CredentialStore store(QStringLiteral("Vantrel Student"));
    return store;
}

QFuture<QString> CredentialStore::read(const QString& key)
{
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> future = promise->future();
    promise->start();
    if (m_memory.contains(key) || !m_persistent) {
        promise->addResult(m_memory.value(key));
        promise->finish();
        return future;
    }
    auto* job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [this, key, promise](QKeychain::Job* finished) {
        auto* readJob = static_cast<QKeychain::ReadPasswordJob*>(finished);
        QString secret;
        if (readJob->error() == QKeychain::NoError) {
            secret = readJob->textData();
            m_memory.insert(key, secret);
        } else if (storeUnreachable(readJob->error())) {
            m_persistent = false;
        }
        promise->addResult(secret);
        promise->finish();
    });
    job->start();
    return future;
}

QFuture<bool> CredentialStore::write(const QString& key, const QString& secret)
{
    m_memory.insert(key, secret);
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> future = promise->future();
    promise->start();
    if (!m_persistent) {
        promise->addResult(false);
        promise->finish();
        return future;
    }
    auto* job = new QKeychain::WritePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(secret);
    connect(job, &QKeychain::Job::finished, this, [this, promise](QKeychain::Job* finished) {
        const bool stored = finished->error() == QKeychain::NoError;
        if (!stored && storeUnreachable(finished->error()))
            m_persistent = false;
        promise->addResult(stored);
        promise->finish();
    });
    job->start();
    return future;
}

QFuture<void> CredentialStore::remove(const QString& key)
{
    m_memory.remove(key);
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    if (!m_persistent) {
        promise->finish();
        return future;
    }
    auto* job = new QKeychain::DeletePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [promise](QKeychain::Job*) { promise->finish(); });
    job->start();
    return future;
}
