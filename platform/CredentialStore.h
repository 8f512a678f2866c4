#pragma once

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>

// Secrets (the API token, the remembered password) in the system's credential
// store. Where no store can be reached they are kept in memory only, so the
// next start asks the student to sign in again.
class CredentialStore final : public QObject
{
    Q_OBJECT
public:
    explicit CredentialStore(QString service, QObject* parent = nullptr);
    ~CredentialStore() override;

    static CredentialStore& instance();

    // Empty text when nothing is stored under key.
    QFuture<QString> read(const QString& key);
    // True when the secret reached the system store, false when it is held in memory only.
    QFuture<bool> write(const QString& key, const QString& secret);
    QFuture<void> remove(const QString& key);

    // False once the system store has failed; everything is then in memory.

    // For tests: skip the system store from the start.
    void useMemoryOnly() { m_persistent = false; }

private:
    QString m_service;
    bool m_persistent = true;
    QHash<QString, QString> m_memory;
};
