/*
 * Checks that the preferences file keeps its values, its types and its narrow permissions through
 * restarts, bad content and a writer killed midway. Each test works on a real file in a fresh
 * temporary folder prepared by init. To see what reached the disk, the tests open another
 * PreferencesStore on the same path or read the file directly. The permission and kill tests use
 * POSIX calls.
 */
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PreferencesStore.h"

class PreferencesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and each data row. The "store" folder inside the temporary one is not
    // created here, so the store has to make it on its own when it saves.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = m_dir->filePath(QStringLiteral("store/preferences.json"));
    }

    void typesSurviveARestart()
    {
        {
            // The block destroys the first store before the second opens, as a restart would.
            PreferencesStore store(m_path);
            QVERIFY(store.setBool("LoginUser", true));
            QVERIFY(store.setInt("customers_id", 101));
            QVERIFY(store.setString("user_name", QStringLiteral("Asha ₹")));
        }
        PreferencesStore reopened(m_path);
        QCOMPARE(reopened.getBool("LoginUser"), std::optional<bool>(true));
        QCOMPARE(reopened.getInt("customers_id"), std::optional<qint64>(101));
        QCOMPARE(reopened.getString("user_name"), std::optional<QString>(QStringLiteral("Asha ₹")));
    }

    void missingAndMistypedKeysGiveNothing()
    {
        PreferencesStore store(m_path);
        store.setInt("exam_id", 3);
        QVERIFY(!store.contains("LoginUser"));
        QVERIFY(!store.getBool("LoginUser").has_value());
        // The stored 3 is not converted: asked for as text or as a boolean it gives nothing, and
        // only getInt finds it.
        QVERIFY(!store.getString("exam_id").has_value());
        QVERIFY(!store.getBool("exam_id").has_value());
        QVERIFY(store.getInt("exam_id").has_value());
    }

    void clearEmptiesEverything()
    {
        PreferencesStore store(m_path);
        store.setBool("LoginUser", true);
        store.setString("speed_score", "5");
        QVERIFY(store.clear());
        QVERIFY(!store.contains("LoginUser"));
        QVERIFY(!PreferencesStore(m_path).contains("speed_score"));
    }

    void fileIsReadableByTheOwnerAlone()
    {
        PreferencesStore store(m_path);
        store.setString("user_email", "a@b.example");
        const auto permissions = QFileInfo(m_path).permissions();
        QVERIFY(permissions.testFlag(QFileDevice::ReadOwner));
        QVERIFY(!permissions.testFlag(QFileDevice::ReadGroup));
        QVERIFY(!permissions.testFlag(QFileDevice::ReadOther));
    }

    // A data folder left with a wider mode (0755, 0777) is narrowed to the
    // owner alone when the store opens, and again on a save; a new one is
    // created that way.
    void folderIsNarrowedToTheOwner_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("write");
        QTest::newRow("0755, opened") << 0755 << false;
        QTest::newRow("0777, opened") << 0777 << false;
        QTest::newRow("0750, saved") << 0750 << true;
        // A mode of -1 means the folder is not made beforehand.
        QTest::newRow("new folder, saved") << -1 << true;
    }
    void folderIsNarrowedToTheOwner()
    {
        QFETCH(int, mode);
        QFETCH(bool, write);
        const QString folder = QFileInfo(m_path).absolutePath();
        if (mode >= 0) {
            QVERIFY(QDir().mkpath(folder));
            // The mode is set with chmod because the one given to a new folder is cut down by the
            // process's umask.
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)) == 0);
        }
        {
            // Rows without a write only open and close the store, so for them the narrowing must
            // come from opening alone.
            PreferencesStore store(m_path);
            if (write)
                QVERIFY(store.setBool("LoginUser", true));
        }
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(folder).constData(), &info) == 0);
        // The mask drops the file type bits that st_mode also holds, leaving the permission bits
        // to compare.
        QCOMPARE(int(info.st_mode & 0777), 0700);
    }

    void corruptFileStartsEmpty()
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text stops in the middle of the word true, like a file cut off while being written.
        file.write("{\"LoginUser\": tr");
        file.close();
        PreferencesStore store(m_path);
        QVERIFY(!store.contains("LoginUser"));
        // A bad file must not block the store: the next save has to succeed.
        QVERIFY(store.setBool("LoginUser", true));
    }

    // A writer killed at random moments leaves either the old or the new file.
    void killedWriterNeverCorruptsTheFile()
    {
        {
            // The seed makes sure a complete file exists even if a child is killed before its
            // first save.
            PreferencesStore seed(m_path);
            seed.setString("big", QString(200000, QLatin1Char('x')));
        }
        for (int round = 0; round < 12; ++round) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            // The child writes without end and leaves only by being killed, so it never returns
            // into the test runner. Length and letter change from write to write: 200000 to 200006
            // characters, from a to z.
            if (child == 0) {
                PreferencesStore store(m_path);
                for (int i = 0;; ++i)
                    store.setString("big", QString(200000 + i % 7, QLatin1Char('a' + i % 26)));
            }
            // The wait grows from 2 ms in the first round to 2000 + 11 × 3000 = 35000 microseconds
            // in the last, so the kills land at different points of the child's work.
            usleep(2000 + round * 3000);
            kill(child, SIGKILL);
            int status = 0;
            // Waiting for the child's end guarantees that nothing writes to the file while it is
            // read below, and leaves no zombie process.
            waitpid(child, &status, 0);
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // With exceptions switched off, the parser returns a discarded value for broken text,
            // which the next line tests.
            const auto parsed = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
            QVERIFY2(!parsed.is_discarded(), "store file is not valid JSON after a kill");
            QVERIFY(PreferencesStore(m_path).getString("big").has_value());
        }
    }

private:
    // Assigning a new folder in init deletes the previous test's folder with its content.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(PreferencesTest)
#include "tst_preferences.moc"
