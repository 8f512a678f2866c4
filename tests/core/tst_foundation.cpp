/*
 * Exercises the ground the app stands on: clearing the stored sign-in, splitting the product
 * version, the lazy registry of state objects, loading settings from a JSON file and the
 * environment, and the small rules built on those settings. Much of what is checked lives in
 * process-wide singletons, static Constant members and environment variables, so the tests put
 * values back or overwrite them before use. The data folder is redirected in initTestCase, ahead
 * of the first touch of a store. Functions ending in _data feed their rows to the test of the same
 * name, which runs once per row.
 */
#include <QtTest>

#include <algorithm>
#include <set>

#include "AppInfo.h"
#include "Constant.h"
#include "CredentialStore.h"
#include "PreferencesStore.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Session/Settings.h"
#include "Session/SignInRecord.h"
#include "State/StateRegistry.h"
#include "Wiring/AppStates.h"

namespace {

// The log is shared by all probe types because the registry makes the probes itself and hands no
// recorder to them. It keeps its content between tests, so a test that reads it must clear it
// first.
QList<int>& resets()
{
    static QList<int> order;
    return order;
}

// A state object that notes when the sign-out reset reaches it.
template <int N> class ResetProbe final : public QObject
{
public:
    // The number is a template parameter, so ResetProbe<0> and ResetProbe<1> are distinct types
    // and can be registered side by side.
    void resetStudentData() { resets() << N; }
};

} // namespace

class FoundationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the other slots, which puts the redirect ahead of the first
    // PreferencesStore::instance() call made here.
    void initTestCase()
    {
        QVERIFY(m_dataDir.isValid());
        qputenv("VANTREL_DATA_DIR", m_dataDir.path().toUtf8());
    }

    // Fills both stores with sign-in values plus one unrelated key, speed_score, then clears the
    // record. The unrelated key must go too, so clearing empties the preferences and not just the
    // keys named in SignInRecord.
    void clearingTheRecordRemovesKeysAndSecrets()
    {
        auto& store = PreferencesStore::instance();
        store.setBool(SignInRecord::kLoginUser, true);
        store.setInt(SignInRecord::kCustomersId, 101);
        store.setString("speed_score", "4");
        auto& credentials = CredentialStore::instance();
        credentials.write(SignInRecord::kApiTokenSecret, "token");
        credentials.write(SignInRecord::kPasswordSecret, "pw");

        QFuture<void> cleared = SignInRecord::clear();
        // Clearing finishes asynchronously. QTRY_VERIFY keeps the event loop running until the
        // future is done, so the checks below do not look at a half-cleared record.
        QTRY_VERIFY(cleared.isFinished());
        QVERIFY(!store.contains(SignInRecord::kLoginUser));
        // A second store on the same path reads the file afresh, which shows the key is gone from
        // disk and not only from the singleton's memory.
        QVERIFY(!PreferencesStore(store.filePath()).contains("speed_score"));
        // A removed secret reads as an empty string, not as an error.
        QCOMPARE(credentials.read(SignInRecord::kApiTokenSecret).result(), QString());
        QCOMPARE(credentials.read(SignInRecord::kPasswordSecret).result(), QString());
    }

    void versionSplit_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::newRow("release") << "2.0.8+16"
                                 << "2.0.8"
                                 << "16";
        QTest::newRow("no build") << "2.0.8"
                                  << "2.0.8"
                                  << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // Only the first two parts count: "1+2+3" gives version "1" and build "2", and the text
        // after the second plus is dropped.
        QTest::newRow("extra plus") << "1+2+3"
                                    << "1"
                                    << "2";
    }
    void versionSplit()
    {
        QFETCH(QString, product);
        const AppVersion split = AppInfo::splitProductVersion(product);
        // QTEST compares with the column of that name in the current row, so the expected values
        // need no QFETCH.
        QTEST(split.version, "version");
        QTEST(split.buildNumber, "build");
    }

    // The build hands the app a version and a build number it can send
    // ("2.0.8" and "16"), not an empty or garbled one.
    void builtVersionSplitsIntoVersionAndBuild()
    {
        const AppVersion built = AppInfo::current();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(built.version).hasMatch(),
                 qPrintable(built.version));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+$")).match(built.buildNumber).hasMatch(),
                 qPrintable(built.buildNumber));
        // Joining the two parts with a plus must give back the whole product version, for example
        // "2.0.8" and "16" to "2.0.8+16", so the split loses nothing.
        QCOMPARE(AppInfo::productVersion(), built.version + QLatin1Char('+') + built.buildNumber);
    }

    // Each state object is registered once and made on its first lookup.
    void registryIsLazyAndKeepsOneInstance()
    {
        // A registry of its own keeps this test away from the shared instance and whatever has
        // already been made there.
        StateRegistry registry;
        registerAppStates(registry);
        // The second call is deliberate: registering the same types again must add no entries.
        registerAppStates(registry);
        const auto& order = registry.registrationOrder();
        QVERIFY(!order.empty());
        // A set drops repeats, so equal sizes mean that no type stands twice in the registration
        // order.
        QCOMPARE(std::set<std::type_index>(order.begin(), order.end()).size(), order.size());
        for (const std::type_index type :
             {std::type_index(typeid(LectureProveder)), std::type_index(typeid(HomeScreenProvider)),
              std::type_index(typeid(MenueProveder)), std::type_index(typeid(MyPrepsProvider))})
            QVERIFY2(std::find(order.begin(), order.end(), type) != order.end(), type.name());

        // This has to come before the first get(), because get() is what makes the object.
        QVERIFY(!registry.isCreated<HomeScreenProvider>());
        HomeScreenProvider& first = registry.get<HomeScreenProvider>();
        HomeScreenProvider& second = registry.get<HomeScreenProvider>();
        QCOMPARE(&first, &second);
        QVERIFY(registry.isCreated<HomeScreenProvider>());
        // Making one state object must not make this one along with it.
        QVERIFY(!registry.isCreated<AllTestListProveder>());
    }

    // Signing out forgets the student in the objects made so far, in the
    // order they were registered (not the order they were made); one not
    // made yet has nothing to forget.
    void signOutResetFollowsRegistrationOrder()
    {
        resets().clear();
        StateRegistry registry;
        registry.add<ResetProbe<0>>();
        registry.add<ResetProbe<1>>();
        // Registering a type again keeps its first place. Were ResetProbe<0> moved to the end, the
        // log would read 1, 0; were it entered twice, its reset would be logged twice.
        registry.add<ResetProbe<0>>();
        registry.add<ResetProbe<2>>();
        // Made in the order 1, 0, the reverse of their registration, and 2 is never made. The
        // expected log 0, 1 therefore proves both the order and the skipping of unmade objects.
        registry.get<ResetProbe<1>>();
        registry.get<ResetProbe<0>>();
        registry.resetStudentData();
        QCOMPARE(resets(), (QList<int>{0, 1}));
    }

    // The rule under test is https anywhere, plain http only to this machine. The odd spellings
    // are there because one loopback address can be written in several ways, and near misses must
    // not pass for it.
    void baseAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://api.vantrel.example/api" << true;
        QTest::newRow("loopback http") << "http://127.0.0.1:8765/api" << true;
        QTest::newRow("localhost http") << "http://localhost:8765/api" << true;
        QTest::newRow("ipv6 loopback") << "http://[::1]:8765/api" << true;
        // The %25 is an encoded percent sign, which separates an IPv6 address from its scope name.
        QTest::newRow("ipv6 loopback with a scope") << "http://[::1%25lo]:8765/api" << true;
        QTest::newRow("ipv4 loopback as ipv6") << "http://[::ffff:7f00:1]:8765/api" << true;
        // One step past the loopback block, which ends at 127.255.255.255.
        QTest::newRow("ipv4 remote as ipv6") << "http://[::ffff:128.0.0.1]:8765/api" << false;
        // In the short form the last number fills the remaining bytes, so 127.1 means 127.0.0.1.
        QTest::newRow("short loopback") << "http://127.1:8765/api" << true;
        QTest::newRow("loopback as a number") << "http://2130706433:8765/api" << true;
        // A byte ends at 255, so the host is no IPv4 address, however much it looks like loopback.
        QTest::newRow("not an address") << "http://127.0.0.256:8765/api" << false;
        QTest::newRow("loopback name with a dot") << "http://127.0.0.1.:8765/api" << false;
        QTest::newRow("remote http") << "http://api.vantrel.example/api" << false;
        // An address in a private range is still another machine, so plain http is refused.
        QTest::newRow("private http") << "http://192.168.1.4/api" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("garbage") << "not a url" << false;
    }
    void baseAddresses()
    {
        QFETCH(QString, address);
        QTEST(Settings::isAcceptableBaseAddress(address), "accepted");
    }

    void settingsFromFileAndEnvironment()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(
            "{\"api_base_url\": \"https://file.example/api\", \"media_base_url\": \"http://evil.example/m\","
            " \"device_name\": \"Lab PC\", \"faq\": \"https://file.example/faq\"}");
        // Settings::load is given only the name, so the text must leave this object's buffer
        // before the file is read through it.
        file.flush();
        // The same setting is given in the file as "Lab PC". The environment must win.
        qputenv("VANTREL_DEVICE_NAME", "From Env");
        const QStringList refusals = Settings::load(file.fileName());
        // Removed right after the load, so that later loads in this process do not pick the name
        // up.
        qunsetenv("VANTREL_DEVICE_NAME");
        QCOMPARE(Constant::baseUrl, QStringLiteral("https://file.example/api"));
        // With no second address in the file, baseUrl2 ends up equal to the first.
        QCOMPARE(Constant::baseUrl2, Constant::baseUrl);
        // A plain-http media address off this machine is refused, said so and
        // left empty: no other address takes its place.
        QCOMPARE(refusals, QStringList{"Refusing the base address \"http://evil.example/m\" (media_base_url): it "
                                       "is neither https nor on this machine."});
        QCOMPARE(Constant::mediaBaseUrl, QString());
        QCOMPARE(Constant::deviceName, QStringLiteral("From Env"));
        QCOMPARE(Constant::links.value("faq"), QStringLiteral("https://file.example/faq"));
    }

    // Meeting links by scheme and by the installation's setting: https
    // always, plain http only where the settings allow it.
    void meetingLinks_data()
    {
        QTest::addColumn<QByteArray>("setting"); // the file's value; "<none>": no key
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https, no setting") << QByteArray("<none>") << "https://meet.example.com/j/42" << true;
        QTest::newRow("https, upper case") << QByteArray("<none>") << "HTTPS://meet.example.com/j/42" << true;
        QTest::newRow("http, no setting") << QByteArray("<none>") << "http://meet.example.com/j/42" << false;
        QTest::newRow("http, setting off") << QByteArray("false") << "http://meet.example.com/j/42" << false;
        QTest::newRow("http, setting on") << QByteArray("true") << "http://meet.example.com/j/42" << true;
        // The text "yes" counts as on, as the JSON value true does.
        QTest::newRow("http, setting \"yes\"") << QByteArray("\"yes\"") << "http://meet.example.com/j/42" << true;
        // A link needs a host as well as the right scheme; with the setting on, only the missing
        // host can be the reason for refusing.
        QTest::newRow("https without host") << QByteArray("true") << "https:///j/42" << false;
        QTest::newRow("script, setting on") << QByteArray("true") << "javascript:alert(1)" << false;
        QTest::newRow("file, setting on") << QByteArray("true") << "file:///etc/passwd" << false;
        QTest::newRow("ftp, setting on") << QByteArray("true") << "ftp://meet.example.com/x" << false;
    }
    void meetingLinks()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QString, url);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(setting == "<none>" ? QByteArray("{}") : "{\"allow_http_meeting_links\": " + setting + "}");
        file.flush();
        Settings::load(file.fileName());
        QTEST(Constant::isMeetingLink(url), "opens");
        // The flag is static and outlives the row, so it is switched off again for whatever runs
        // next.
        Constant::allowHttpMeetingLinks = false;
    }
    void meetingLinkSettingFromEnvironment()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("{\"allow_http_meeting_links\": true}");
        file.flush();
        // The file says true throughout, so a flag that ends up off can only come from the
        // environment's 0.
        qputenv("VANTREL_ALLOW_HTTP_MEETING_LINKS", "0");
        Settings::load(file.fileName());
        QVERIFY(!Constant::allowHttpMeetingLinks);
        // The load before this left the flag off, so finding it on afterwards shows that a new
        // load replaces the earlier value.
        qputenv("VANTREL_ALLOW_HTTP_MEETING_LINKS", "1");
        Settings::load(file.fileName());
        qunsetenv("VANTREL_ALLOW_HTTP_MEETING_LINKS");
        QVERIFY(Constant::allowHttpMeetingLinks);
        Constant::allowHttpMeetingLinks = false;
    }

    void desktopRule_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("windows narrow") << "Windows" << 400.0 << true;
        QTest::newRow("macos") << "MacOS" << 400.0 << true;
        QTest::newRow("android narrow") << "Android" << 400.0 << false;
        // The limit itself is not yet desktop: 1000 is refused and 1001 accepted. Windows and
        // MacOS pass at 400, where Android does not.
        QTest::newRow("android 1000") << "Android" << 1000.0 << false;
        QTest::newRow("android wide") << "Android" << 1001.0 << true;
    }
    void desktopRule()
    {
        QFETCH(QString, platform);
        QFETCH(double, width);
        Constant::platformName = platform;
        Constant::screenWidth = width;
        QTEST(Constant::isDesktop(), "desktop");
    }

private:
    // As a member the folder outlives all the tests, and it is deleted together with the test
    // object.
    QTemporaryDir m_dataDir;
};

// No widgets are used, so a core application without a display is enough; it still supplies the
// event loop that QTRY_VERIFY needs.
QTEST_GUILESS_MAIN(FoundationTest)
#include "tst_foundation.moc"
