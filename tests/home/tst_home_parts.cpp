/*
 * Scripts the service's replies, starts one background job of the home screen and compares the
 * requests sent, the dialogs opened and the state left behind. StartupChecks works on an
 * IdentityChecks object, which each test declares first so that it outlives the checks using it.
 * Replies are scripted before the job that asks for them, and a held reply is let through only
 * once the state in between has been looked at. Retry times are tested with a manual clock that
 * the test moves itself.
 */
#include <QtTest>

#include "Provider/HomeProfile.h"
#include "Provider/IdentityChecks.h"
#include "Provider/StartupChecks.h"
#include "SignedInFixture.h"
#include "TickSource.h"

using namespace std::chrono_literals;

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
    void uncheckedStudentAskedAgainAfterTheSpacing_data();
    void uncheckedStudentAskedAgainAfterTheSpacing();
    void updateCheckOfTheLastSessionChangesNothing();
    void updateOfferWithoutItsTextOrLinkNotShown_data();
    void updateOfferWithoutItsTextOrLinkNotShown();
    void profileStepSave_data();
    void profileStepSave();
    void invalidIdentityFormSendsNothing();
};

// identityChecks is the number of identity requests expected after the block check. Blocked rows
// have 0, so their verifiedReply is left empty and is not meant to be asked for.
void HomePartsTest::startupChecks_data()
{
    QTest::addColumn<QString>("blockReply");
    QTest::addColumn<QString>("verifiedReply");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("identityChecks");
    // A reply that holds no student record, whether [] or {}, means the student is blocked;
    // {"id":101} lets the checks go on.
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
    // Cleared so that the events compared below come from the start-up checks and not from the
    // identity request before them.
    m_navigator.clear();

    StartupChecks checks(identity);
    m_service->reply("/block-student", 200, blockReply.toStdString());
    m_service->reply("/check-aadhar", 200, verifiedReply.toStdString());
    QVERIFY(waitFor(checks.blockStudent()));
    // The identity request follows the block reply and may go out after blockStudent's future has
    // finished, hence the retrying compare. requestsSettled then lets its reply be handled before
    // the events are read.
    QTRY_COMPARE(int(sent("/check-aadhar").size()), identityChecks);
    QVERIFY(requestsSettled());
    QCOMPARE(m_navigator.events, events);
    // A finished identity check retires the old message.
    QCOMPARE(identity.verificationMessage().has_value(), identityChecks == 0);
}

// Two overlapping checks give one dialog between them; after updateDialogClosed a new check may
// open the next.
void HomePartsTest::updateDialogOpensOnceUntilClosed()
{
    IdentityChecks identity;
    StartupChecks checks(identity);
    // In these replies "status":"error" is the one that carries an offer in "update"; "success"
    // means there is none.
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

void HomePartsTest::uncheckedStudentAskedAgainAfterTheSpacing_data()
{
    QTest::addColumn<QString>("path"); // the check that gets no answer the first time
    QTest::addColumn<QString>("fault");
    // Two checks with four faults each give 8 rows. The body null is valid JSON yet counts as no
    // answer, unlike [] or {} from the block check, which mean blocked.
    for (const char* path : {"/block-student", "/check-aadhar"}) {
        for (const char* fault : {"no connection", "not JSON", "server error", "null"})
            QTest::addRow("%s, %s", path, fault) << QString::fromLatin1(path) << QString::fromLatin1(fault);
    }
}

// A visit to Home asks a check that had no answer again, once the spacing has
// passed, and says nothing meanwhile; a check that got its answer is not asked again.
void HomePartsTest::uncheckedStudentAskedAgainAfterTheSpacing()
{
    QFETCH(QString, path);
    QFETCH(QString, fault);
    // Manual ticks move only with advance(), so the spacing is tested to the millisecond without
    // waiting.
    TickSource ticks(TickSource::Mode::Manual);
    TickSource::install(&ticks);
    // A failed QVERIFY returns early. The guard is declared after ticks and so runs before ticks
    // is destroyed, which keeps the installed pointer from outliving the object.
    const auto restore = qScopeGuard([] { TickSource::install(nullptr); });
    IdentityChecks identity;
    StartupChecks checks(identity);
    m_service->reply("/block-student", 200, R"({"id":101})");
    m_service->reply("/check-aadhar", 200, R"({"status":"failed"})");
    const std::string failing = path.toStdString();
    if (fault == QLatin1String("no connection"))
        m_service->drop(failing);
    else if (fault == QLatin1String("not JSON"))
        m_service->reply(failing, 200, "<html><body>Service Unavailable</body></html>");
    else if (fault == QLatin1String("server error"))
        m_service->reply(failing, 500, R"({"message":"Server Error"})");
    else
        m_service->reply(failing, 200, "null");
    const bool blockFails = path == QLatin1String("/block-student");
    // Waiting for requestsSettled first makes the counts final; a request sent by mistake could
    // otherwise be missed. The counts are totals since the start of the test.
    const auto asked = [this](int block, int identityChecks) {
        return requestsSettled() && int(sent("/block-student").size()) == block &&
               int(sent("/check-aadhar").size()) == identityChecks;
    };

    checks.askDueChecks();
    // The identity check follows an answered block check. If /block-student fails, the counts are
    // 1 and 0; if /check-aadhar fails, they are 1 and 1.
    QVERIFY(asked(1, blockFails ? 0 : 1));
    // Nothing is due before the spacing has passed: visits ask nothing, and nothing is said.
    checks.askDueChecks();
    // One millisecond short of the spacing. The 1ms added later reaches it exactly, so a check is
    // due at the limit and not only beyond it.
    ticks.advance(StartupChecks::kUnansweredRetrySpacing - 1ms);
    checks.askDueChecks();
    QVERIFY(asked(1, blockFails ? 0 : 1));
    QVERIFY(m_navigator.events.isEmpty());
    QVERIFY(m_messenger.messages.isEmpty());

    // Due: the check that had no answer goes out again (only that one) and is answered now.
    m_service->reply(failing, 200, blockFails ? R"({"id":101})" : R"({"status":"failed"})");
    ticks.advance(1ms);
    checks.askDueChecks();
    // A failing /block-student is now at 2 and the identity check goes out for the first time,
    // giving 2 and 1. A failing /check-aadhar gives 1 and 2, since the answered block check is not
    // repeated.
    QVERIFY(asked(blockFails ? 2 : 1, blockFails ? 1 : 2));
    QCOMPARE(m_navigator.events, QStringList{"open:ProfileStepperPage"});

    // Answered: later visits leave both alone.
    ticks.advance(3 * StartupChecks::kUnansweredRetrySpacing);
    checks.askDueChecks();
    QVERIFY(asked(blockFails ? 2 : 1, blockFails ? 1 : 2));
}

// An update check still on its way when the student signs out neither counts
// as the next student's check nor shows its offer to them.
void HomePartsTest::updateCheckOfTheLastSessionChangesNothing()
{
    IdentityChecks identity;
    StartupChecks checks(identity);
    m_service->hold(
        "/app-update", "last student", 200,
        R"({"status":"error","update":[{"text_msg":"New","priority":"Urgent","app_url":"https://x.test"}]})");
    const QFuture<void> last = checks.updateDetails();
    // The first request has to be at its gate before the second hold is scripted for the same
    // path; otherwise it could pick up the next student's reply.
    QTRY_COMPARE(m_service->heldAt("last student"), 1);
    QVERIFY(checks.isChecking());

    checks.reset();
    QVERIFY(!checks.isChecking());
    m_service->hold("/app-update", "next student", 200, R"({"status":"success"})");
    const QFuture<void> next = checks.updateDetails();
    QTRY_COMPARE(m_service->heldAt("next student"), 1);
    // The old reply is let through while the new check is still held, the order in which it could
    // wrongly clear the flag. Its offer has text and link, so a dialog would open if it counted.
    m_service->openGate("last student");
    QVERIFY(waitFor(last));
    QVERIFY(checks.isChecking()); // the next student's own check still runs
    QVERIFY(m_navigator.dialogNames().isEmpty());
    m_service->openGate("next student");
    QVERIFY(waitFor(next));
    QVERIFY(!checks.isChecking());
    QVERIFY(m_navigator.dialogNames().isEmpty());
}

void HomePartsTest::updateOfferWithoutItsTextOrLinkNotShown_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("shown");
    // Shown without a priority, which leaves text and link as the two values an offer needs.
    QTest::newRow("text and link") << R"({"text_msg":"Version 2.1","app_url":"https://x.test/d"})" << true;
    QTest::newRow("text null") << R"({"text_msg":null,"priority":"Urgent","app_url":"https://x.test/d"})" << false;
    QTest::newRow("no text") << R"({"priority":"Normal","app_url":"https://x.test/d"})" << false;
    QTest::newRow("blank text") << R"({"text_msg":"  ","app_url":"https://x.test/d"})" << false;
    QTest::newRow("link null") << R"({"text_msg":"Version 2.1","app_url":null})" << false;
    QTest::newRow("no link") << R"({"text_msg":"Version 2.1","priority":"Urgent"})" << false;
    QTest::newRow("every value null") << R"({"text_msg":null,"priority":null,"app_url":null})" << false;
}

void HomePartsTest::updateOfferWithoutItsTextOrLinkNotShown()
{
    QFETCH(QString, record);
    QFETCH(bool, shown);
    IdentityChecks identity;
    StartupChecks checks(identity);
    m_service->reply("/app-update", 200, R"({"status":"error","update":[)" + record.toStdString() + "]}");
    QVERIFY(waitFor(checks.updateDetails()));
    QCOMPARE(m_navigator.dialogNames(), shown ? QStringList{"NewUpdateDialog"} : QStringList{});
    QVERIFY(!checks.isChecking());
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
    // The spy has to exist before the save starts, or it could miss the first signal, the one for
    // busy.
    QSignalSpy changed(&profile, &ChangeNotifier::changed);
    QFuture<bool> save = profile.updateStudentGoals(nullptr, QStringLiteral("CAT"), QStringLiteral("GMAT"),
                                                    QStringLiteral("650"), QStringLiteral("92"));
    QVERIFY(profile.goalsSaving());
    QVERIFY(waitFor(save));
    QCOMPARE(save.result(), saved);
    QVERIFY(!profile.goalsSaving());
    QCOMPARE(changed.size(), 2); // busy, then done
    QCOMPARE(fieldValue(sent("/save-exam-goals/").at(0), "targeted_exams"), QStringLiteral("CAT"));
    // Rows with an empty list do not compare the messages; for them the result, the flag, the
    // signals and the sent field count.
    if (!messages.isEmpty())
        QCOMPARE(m_messenger.messages, messages);
}

void HomePartsTest::invalidIdentityFormSendsNothing()
{
    IdentityChecks identity;
    QSignalSpy changed(&identity, &ChangeNotifier::changed);
    // The false says that the form did not pass its checks: the request is skipped, but listeners
    // are still told once.
    identity.submitIdentityForm(nullptr, false);
    QCOMPARE(changed.size(), 1); // the pages show the form's errors
    QVERIFY(!identity.verifying());
    // Without this wait a request still on its way would go unseen and the empty list would prove
    // little.
    QVERIFY(requestsSettled());
    QVERIFY(sent("/verify-identity").empty());
}

QTEST_GUILESS_MAIN(HomePartsTest)
#include "tst_home_parts.moc"
