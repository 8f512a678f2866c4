/*
 * Checks that a secret written to CredentialStore can be read back and removed, both with whatever
 * store the machine offers and with the store forced into memory. The calls return futures,
 * awaited where the system store may be involved, and new objects under the same service name play
 * the part of a restart.
 */
#include <QtTest>

#include "CredentialStore.h"

// Runs against the system store when one is reachable (VANTREL_EXPECT_PERSISTENT
// says it must be), otherwise against the in-memory fallback.
class CredentialsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripAndRemove()
    {
        CredentialStore store(QStringLiteral("Vantrel Student Test"));
        const QString key = QStringLiteral("api_token");

        QFuture<bool> written = store.write(key, QStringLiteral("s3cret-token"));
        // The wait keeps the event loop running, and its limit leaves a slow system store time to
        // answer.
        QTRY_VERIFY_WITH_TIMEOUT(written.isFinished(), 20000);
        if (qEnvironmentVariableIsSet("VANTREL_EXPECT_PERSISTENT")) {
            QVERIFY2(written.result(), "the credential store was not reachable");
            // A second object (a restart) finds it in the system store.
            CredentialStore restarted(QStringLiteral("Vantrel Student Test"));
            QFuture<QString> read = restarted.read(key);
            QTRY_VERIFY_WITH_TIMEOUT(read.isFinished(), 20000);
            QCOMPARE(read.result(), QStringLiteral("s3cret-token"));
        }

        QFuture<QString> read = store.read(key);
        QTRY_VERIFY_WITH_TIMEOUT(read.isFinished(), 20000);
        QCOMPARE(read.result(), QStringLiteral("s3cret-token"));

        QFuture<void> removed = store.remove(key);
        QTRY_VERIFY_WITH_TIMEOUT(removed.isFinished(), 20000);
        CredentialStore after(QStringLiteral("Vantrel Student Test"));
        QFuture<QString> gone = after.read(key);
        QTRY_VERIFY_WITH_TIMEOUT(gone.isFinished(), 20000);
        // A key that is not there reads as an empty string, not as an error.
        QCOMPARE(gone.result(), QString());
    }

    void memoryOnlyWhenTheStoreIsUnreachable()
    {
        CredentialStore store(QStringLiteral("Vantrel Student Test"));
        store.useMemoryOnly();
        QFuture<bool> written = store.write("password", "pw");
        QVERIFY(written.isFinished());
        // false means that the value was not stored lastingly, not that it was lost: the same
        // object still returns it.
        QCOMPARE(written.result(), false);
        QCOMPARE(store.read("password").result(), QStringLiteral("pw"));
        CredentialStore restarted(QStringLiteral("Vantrel Student Test"));
        restarted.useMemoryOnly();
        // Values in memory belong to one object, so the second finds nothing.
        QCOMPARE(restarted.read("password").result(), QString());
    }
};

QTEST_GUILESS_MAIN(CredentialsTest)
#include "tst_credentials.moc"
