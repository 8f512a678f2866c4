#include <QtTest>

#include "Provider/HomeProfile.h"
#include "Provider/IdentityChecks.h"
#include "Provider/StartupChecks.h"
#include "SignedInFixture.h"

// The jobs behind the home state object, each on its own against the fake
// service: the start-up checks (and the identity message they retire), one
// update dialog at a time, the profile dialog's saves, and an identity form
// that did not pass its checks.
class HomePartsTest : public SignedInFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }

    void startupChecks_data();
    void startupChecks();
    void updateDialogOpensOnceUntilClosed();
    void profileStepSave_data();
    void profileStepSave();
    void invalidIdentityFormSendsNothing();
};

void HomePartsTest::startupChecks_data()
{
    QTest::addColumn<QString>("blockReply");
    QTest::addColumn<QString>("verifiedReply");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("identityChecks");
    QTest::newRow("blocked (empty list)") << "[]"
                                          << "" << QStringList{"open:AccessBlockedDialog"} << 0;
    QTest::newRow("blocked (empty object)") << "{}"
                                            << "" << QStringList{"open:AccessBlockedDialog"} << 0;
    QTest::newRow("not verified") << R"({"id":101})"
                                  << R"({"status":"failed"})" << QStringList{"open:ProfileStepperPage"} << 1;
    QTest::newRow("verified") << R"({"id":101})"
                              << R"({"status":"success"})" << QStringList{} << 1;
}

void HomePartsTest::startupChecks()
{
    QFETCH(QString, blockReply);
    QFETCH(QString, verifiedReply);
    QFETCH(QStringList, events);
    QFETCH(int, identityChecks);
    IdentityChecks identity;
    // An identity request refused earlier left its message.
    m_service->reply("/verify-identity", 429, R"({"message":"Too many attempts"})");
    identity.setSelectedOption(QStringLiteral("Aadhaar"));
    QVERIFY(waitFor(identity.aadhaarVerification()));
    QCOMPARE(identity.verificationMessage().value_or(QString()), QStringLiteral("Too many attempts"));
    m_navigator.clear();

    StartupChecks checks(identity);
    m_service->reply("/block-student", 200, blockReply.toStdString());
    m_service->reply("/check-aadhar", 200, verifiedReply.toStdString());
    QVERIFY(waitFor(checks.blockStudent()));
    QTRY_COMPARE(int(sent("/check-aadhar").size()), identityChecks);
    QVERIFY(requestsSettled());
    QCOMPARE(m_navigator.events, events);
    // A finished identity check retires the old message.
    QCOMPARE(identity.verificationMessage().has_value(), identityChecks == 0);
}

void HomePartsTest::updateDialogOpensOnceUntilClosed()
{
    IdentityChecks identity;
    StartupChecks checks(identity);
    m_service->reply(
        "/app-update", 200,
        R"({"status":"error","update":[{"text_msg":"New","priority":"1","app_url":"https://x.test"}]})");
    QFuture<void> first = checks.updateDetails();
    QVERIFY(checks.isChecking());
    QFuture<void> second = checks.updateDetails();
    QVERIFY(waitFor(first) && waitFor(second));
    QVERIFY(!checks.isChecking());
    QCOMPARE(m_navigator.dialogNames(), QStringList{"NewUpdateDialog"});
    checks.updateDialogClosed();
    QVERIFY(waitFor(checks.updateDetails()));
    QCOMPARE(m_navigator.dialogNames().size(), 2);
}

void HomePartsTest::profileStepSave_data()
{
    QTest::addColumn<QString>("reply"); // "drop": no reply
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("saved") << R"({"success":true,"message":"Goals saved"})" << true << QStringList{"Goals saved"};
    QTest::newRow("refused") << R"({"success":false,"message":"No"})" << false << QStringList{};
    QTest::newRow("no reply") << "drop" << false << QStringList{};
}

void HomePartsTest::profileStepSave()
{
    QFETCH(QString, reply);
    QFETCH(bool, saved);
    QFETCH(QStringList, messages);
    if (reply == QLatin1String("drop"))
        m_service->drop("/save-exam-goals/");
    else
        m_service->reply("/save-exam-goals/", 200, reply.toStdString());
    HomeProfile profile;
    QSignalSpy changed(&profile, &ChangeNotifier::changed);
    QFuture<bool> save = profile.updateStudentGoals(nullptr, QStringLiteral("CAT"), QStringLiteral("GMAT"),
                                                    QStringLiteral("650"), QStringLiteral("92"));
    QVERIFY(profile.goalsSaving());
    QVERIFY(waitFor(save));
    QCOMPARE(save.result(), saved);
    QVERIFY(!profile.goalsSaving());
    QCOMPARE(changed.size(), 2); // busy, then done
    QCOMPARE(fieldValue(sent("/save-exam-goals/").at(0), "targeted_exams"), QStringLiteral("CAT"));
    if (!messages.isEmpty())
        QCOMPARE(m_messenger.messages, messages);
}

void HomePartsTest::invalidIdentityFormSendsNothing()
{
    IdentityChecks identity;
    QSignalSpy changed(&identity, &ChangeNotifier::changed);
    identity.submitIdentityForm(nullptr, false);
    QCOMPARE(changed.size(), 1); // the pages show the form's errors
    QVERIFY(!identity.verifying());
    QVERIFY(requestsSettled());
    QVERIFY(sent("/verify-identity").empty());
}

QTEST_GUILESS_MAIN(HomePartsTest)
#include "tst_home_parts.moc"
