// Editing the profile from the account page: the field checks, the shared
// fields, what a save sends and how a failed one ends, the back buttons.
#include "AccountPageFixture.h"

// Drives the profile edit page against a fake service and checks both what the student sees and
// what is sent. The tests build an EditProfileScreen over the shared home and menu state, so text
// moves between the page's inputs and the profile's controllers, and a save goes on from there to
// "/save-details". Results are read back from the page, the controllers, the recorded requests,
// the messenger and the navigator. Tests that watch a save in progress hold the reply behind a
// gate, which has to be set up before the submit and opened after the busy state has been checked.
class ProfileEditTest : public AccountPageFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initSuite(); }
    void cleanupTestCase() { cleanupSuite(); }
    // Qt Test calls init() before every data row as well as every plain test, so a row does not
    // have to undo what the one before it changed.
    void init() { initEach(); }

    // An empty message means the text is accepted. The field travels as an int, which
    // fieldChecks() casts back to the enum.
    void fieldChecks_data()
    {
        using F = EditProfileScreen::Field;
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("first name empty") << int(F::FirstName) << ""
                                          << "Please enter First Name";
        QTest::newRow("first name") << int(F::FirstName) << "Asha"
                                    << "";
        // A single blank passes, so the check asks whether the text is empty without trimming it
        // first.
        QTest::newRow("first name of a blank") << int(F::FirstName) << " "
                                               << "";
        QTest::newRow("last name empty") << int(F::LastName) << ""
                                         << "Please enter Last Name";
        // The read-only e-mail address is never checked.
        QTest::newRow("e-mail empty") << int(F::Email) << ""
                                      << "";
        QTest::newRow("e-mail plain") << int(F::Email) << "asha.v@vantrel.example"
                                      << "";
        QTest::newRow("e-mail underscore, plus, hyphen") << int(F::Email) << "a_b+c-d@van-trel.co"
                                                         << "";
        QTest::newRow("e-mail no dot after @") << int(F::Email) << "asha@localhost"
                                               << "";
        QTest::newRow("e-mail non-ASCII letter") << int(F::Email) << "äsha@vantrel.example"
                                                 << "";
        QTest::newRow("phone empty") << int(F::Phone) << ""
                                     << "Please enter Phone Number";
        // An empty number and one of the wrong length get different messages. The rows of 9 and 11
        // sit on either side of the one accepted length, 10.
        QTest::newRow("phone of 9") << int(F::Phone) << "987654321"
                                    << "Please enter a valid 10-digit number";
        QTest::newRow("phone of 10") << int(F::Phone) << "9876543210"
                                     << "";
        QTest::newRow("phone of 10 letters") << int(F::Phone) << "abcdefghij"
                                             << "";
        QTest::newRow("phone of 11") << int(F::Phone) << "98765432101"
                                     << "Please enter a valid 10-digit number";
        QTest::newRow("WhatsApp empty") << int(F::WhatsApp) << ""
                                        << "Please enter WhatsApp Number";
        QTest::newRow("WhatsApp of 9") << int(F::WhatsApp) << "912345678"
                                       << "Please enter a valid 10-digit number";
    }
    void fieldChecks()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        // check() is called on the class, so these rows need no page. QTEST compares its result
        // with the "message" column of the current row.
        QTEST(EditProfileScreen::check(EditProfileScreen::Field(field), text), "message");
    }

    // Either condition is enough for the desktop form: Windows gets it even at 400 wide, and
    // Android only above 1000. The 1001 and 1000 rows pin that limit as exclusive.
    void editFormsFollowTheDesktopRule_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("Windows, narrow") << "Windows" << 400.0 << true;
        QTest::newRow("MacOS") << "MacOS" << 600.0 << true;
        QTest::newRow("Android, 1001 wide") << "Android" << 1001.0 << true;
        QTest::newRow("Android, 1000 wide") << "Android" << 1000.0 << false;
    }
    void editFormsFollowTheDesktopRule()
    {
        QFETCH(QString, platform);
        QFETCH(double, width);
        // The form follows from these shared values, so they are in place before the page is
        // built.
        Constant::platformName = platform;
        Constant::screenWidth = width;
        EditProfileScreen page(home(), menu(), &m_navigator);
        QTEST(page.isDesktopForm(), "desktop");
        QCOMPARE(labelText(&page, "title"), QStringLiteral("Edit Profile"));
    }

    void editShowsTheSharedFields()
    {
        EditProfileScreen page(home(), menu(), &m_navigator);
        using F = EditProfileScreen::Field;
        // The two numbers differ, so a page that mixed up phone and WhatsApp would fail here.
        const QList<QPair<F, QString>> expected{{F::FirstName, "Asha"},
                                                {F::LastName, "Verma"},
                                                {F::Email, "asha@vantrel.example"},
                                                {F::Phone, "9876543210"},
                                                {F::WhatsApp, "9123456780"}};
        for (const auto& [which, text] : expected)
            QCOMPARE(page.field(which)->text(), text);
        QVERIFY(page.field(F::Email)->input()->isReadOnly());
        QCOMPARE(page.field(F::Email)->input()->placeholderText(), QStringLiteral("Enter Email Address"));
        // This limit is what drops the eleventh digit typed further down.
        QCOMPARE(page.field(F::Phone)->input()->maxLength(), 10);
        QCOMPARE(page.field(F::WhatsApp)->input()->placeholderText(), QStringLiteral("Enter WhatsApp Number"));
        QVERIFY(!page.sameAsMobile()->isChecked());
        QCOMPARE(page.sameAsMobile()->text(), QStringLiteral("Same as mobile number"));
        QCOMPARE(page.updateButton()->text(), QStringLiteral("Update Profile"));

        // Typing edits the shared field itself; an eleventh digit is not taken.
        page.field(F::FirstName)->input()->clear();
        // Key events take the same way as a student's typing, so this covers the path from the
        // input to the shared controller.
        QTest::keyClicks(page.field(F::FirstName)->input(), QStringLiteral("Bea"));
        QCOMPARE(home().profile().firstNameController().text(), QStringLiteral("Bea"));
        // The field already holds ten digits. Without the selection it would be full and refuse
        // every key; with it, the first key replaces the old number.
        page.field(F::Phone)->input()->selectAll();
        QTest::keyClicks(page.field(F::Phone)->input(), QStringLiteral("12345678901"));
        // Of 12345678901 the first ten digits arrive and the closing 1 is dropped.
        QCOMPARE(home().profile().mobileController().text(), QStringLiteral("1234567890"));
        // A fill from the record shows in the open page.
        home().getUserDetailsData();
        // Replaces the "Bea" typed above. The plain QCOMPARE does not wait, so the fill has to be
        // finished when getUserDetailsData() returns.
        QCOMPARE(page.field(F::FirstName)->text(), QStringLiteral("Asha"));
    }

    void sameAsMobile()
    {
        using F = EditProfileScreen::Field;
        EditProfileScreen page(home(), menu(), &m_navigator);
        page.sameAsMobile()->click();
        QVERIFY(page.sameAsMobileFlag());
        // The stored 9123456780 gives way to the phone number, in the controller and in the page's
        // own field.
        QCOMPARE(home().profile().whatsappController().text(), QStringLiteral("9876543210"));
        QCOMPARE(page.field(F::WhatsApp)->text(), QStringLiteral("9876543210"));
        // A copy at the tick only.
        page.field(F::Phone)->input()->selectAll();
        QTest::keyClicks(page.field(F::Phone)->input(), QStringLiteral("9000000000"));
        // The phone is now 9000000000, yet WhatsApp keeps the number copied when the box was
        // ticked.
        QCOMPARE(home().profile().whatsappController().text(), QStringLiteral("9876543210"));
        // Unticking clears it.
        page.sameAsMobile()->click();
        QVERIFY(!page.sameAsMobileFlag());
        // The earlier 9123456780 does not come back: unticking empties the field rather than
        // restoring it.
        QCOMPARE(home().profile().whatsappController().text(), QString());
        // Ticking with an empty phone leaves it empty.
        home().profile().mobileController().clear();
        page.sameAsMobile()->click();
        QCOMPARE(home().profile().whatsappController().text(), QString());

        // A new page starts unticked whatever the last one had.
        EditProfileScreen again(home(), menu(), &m_navigator);
        // The first page is still alive and ticked after its third click, and both pages share one
        // profile. The tick therefore belongs to the page, not to the shared state.
        QVERIFY(!again.sameAsMobile()->isChecked());
        QVERIFY(!again.sameAsMobileFlag());
    }

    void failingChecksSendNothing()
    {
        using F = EditProfileScreen::Field;
        EditProfileScreen page(home(), menu(), &m_navigator);
        // Three fields are broken in different ways while the first name stays valid, so the test
        // also shows that a good field gets no error.
        home().profile().whatsappController().clear();
        home().profile().lastNameController().clear();
        home().profile().mobileController().setText(QStringLiteral("98765"));
        // Created before submit(), so that a request started by it would be counted.
        StartedRequests started;
        // One submit() marks all three bad fields; it does not stop at the first failure.
        QVERIFY(!page.submit());
        QCOMPARE(page.field(F::FirstName)->error(), QString());
        QCOMPARE(page.field(F::LastName)->error(), QStringLiteral("Please enter Last Name"));
        QCOMPARE(page.field(F::Phone)->error(), QStringLiteral("Please enter a valid 10-digit number"));
        QCOMPARE(page.field(F::WhatsApp)->error(), QStringLiteral("Please enter WhatsApp Number"));
        QCOMPARE(started.to("/save-details"), 0);
        QVERIFY(m_service->requestsTo("/save-details").empty());
        // A refused submit must not leave the saving flag set, or the page would look busy with no
        // reply to end it.
        QVERIFY(!home().profile().profileSaving());

        // The read-only address is sent as stored, whatever signs it holds.
        m_service->reply("/save-details", 200, R"({"success":true,"message":"Profile updated successfully"})");
        home().profile().lastNameController().setText(QStringLiteral("Verma"));
        home().profile().mobileController().setText(QStringLiteral("9876543210"));
        // Ticking copies the phone number into the empty WhatsApp field. It has to follow the line
        // that corrects the phone, or the short 98765 would be copied.
        page.sameAsMobile()->click();
        home().profile().emailController().setText(QStringLiteral("a_b+c@x.co"));
        QVERIFY(page.submit());
        QCOMPARE(page.field(F::Email)->error(), QString());
        // The error left by the first submit is gone once the field holds a valid number.
        QCOMPARE(page.field(F::WhatsApp)->error(), QString());
        QTRY_COMPARE(int(m_service->requestsTo("/save-details").size()), 1);
        QCOMPARE(fieldValue(m_service->requestsTo("/save-details").at(0), "email"), QStringLiteral("a_b+c@x.co"));
        // The request is recorded before its reply is handled, so the test waits for the save to
        // end before the page goes out of scope.
        QTRY_VERIFY(!home().profile().profileSaving());
    }

    void saveSendsTheFiveTexts()
    {
        using F = EditProfileScreen::Field;
        // The reply waits for openGate("save"), which keeps the save running long enough to check
        // the busy state.
        m_service->hold("/save-details", "save", 200,
                        R"({"success":true,"message":"Profile updated successfully"})");
        EditProfileScreen page(home(), menu(), &m_navigator);
        page.resize(400, 820);
        // A child of a hidden window is never visible, so the isVisible() checks below need the
        // page shown.
        page.show();
        page.field(F::FirstName)->input()->selectAll();
        QTest::keyClicks(page.field(F::FirstName)->input(), QStringLiteral("Bea"));
        page.field(F::LastName)->input()->selectAll();
        QTest::keyClicks(page.field(F::LastName)->input(), QStringLiteral("Iyer"));
        page.updateButton()->click();
        // The indicator takes the button's place while the save runs.
        QVERIFY(home().profile().profileSaving());
        QVERIFY(!page.updateButton()->isVisible());
        QVERIFY(page.busyIndicator()->isVisible());
        m_service->openGate("save");
        QTRY_VERIFY(page.updateButton()->isVisible());
        QVERIFY(!page.busyIndicator()->isVisible());
        const auto sent = m_service->requestsTo("/save-details");
        QCOMPARE(int(sent.size()), 1);
        // The list comparison pins the order of the form fields as well as their names, and would
        // catch an extra one.
        QCOMPARE(fieldNames(sent.at(0)),
                 (QStringList{"student_id", "first_name", "last_name", "whatsapp", "email", "mobile"}));
        QCOMPARE(fieldValue(sent.at(0), "student_id"), QStringLiteral("101"));
        QCOMPARE(fieldValue(sent.at(0), "first_name"), QStringLiteral("Bea"));
        QCOMPARE(fieldValue(sent.at(0), "last_name"), QStringLiteral("Iyer"));
        // WhatsApp, e-mail and mobile were not touched, yet they are sent too: a save carries the
        // whole profile, not just the changes.
        QCOMPARE(fieldValue(sent.at(0), "whatsapp"), QStringLiteral("9123456780"));
        QCOMPARE(fieldValue(sent.at(0), "email"), QStringLiteral("asha@vantrel.example"));
        QCOMPARE(fieldValue(sent.at(0), "mobile"), QStringLiteral("9876543210"));
        QCOMPARE(m_messenger.messages, QStringList{"Profile updated successfully"});
        QCOMPARE(Constant::firstName, QStringLiteral("Bea"));
        // An accepted save also reaches the stored sign-in record. value_or() turns a missing
        // entry into an empty text, so the comparison fails cleanly.
        QCOMPARE(PreferencesStore::instance().getString(SignInRecord::kLastName).value_or(QString()),
                 QStringLiteral("Iyer"));
        // No navigation; the typed texts stay.
        QVERIFY(m_navigator.pageNames().isEmpty());
        QCOMPARE(m_navigator.pops, 0);
        QCOMPARE(page.field(F::FirstName)->text(), QStringLiteral("Bea"));
        shot(&page, QStringLiteral("edit_profile_mobile_saved"));
    }

    // Whatever comes back, "Update Profile" ends in words and the button
    // comes back: the service's own words where it sent some, else what
    // became of the save. Only an accepted save is kept.
    void saveEndsInWords_data()
    {
        const QString notSaved = QStringLiteral("Your profile could not be updated. Please try again.");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body"); // "reset": the connection closes without a reply
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("saved");
        for (const bool desktop : {true, false}) {
            const char* form = desktop ? "desktop" : "mobile";
            // The return type is spelled out because a deduced one would be a copy, while the <<
            // chain has to fill the table's own row. Each name is prefixed with the form, as in
            // "desktop, saved".
            const auto row = [form](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", form, name);
            };
            row("saved") << desktop << 200 << R"({"success":true,"message":"Profile updated successfully"})"
                         << "Profile updated successfully" << true;
            // The save counts as accepted even without usable words; a null or blank message is
            // replaced by the page's own sentence.
            row("saved, message null") << desktop << 200 << R"({"success":true,"message":null})"
                                       << "Your profile has been updated." << true;
            row("saved, blank message") << desktop << 200 << R"({"success":true,"message":" "})"
                                        << "Your profile has been updated." << true;
            row("refused in words") << desktop << 200 << R"({"success":false,"message":"E-mail taken"})"
                                    << "E-mail taken" << false;
            // Only a true "success" counts as accepted; null or a missing key is treated as a
            // refusal.
            row("refused, all null") << desktop << 200 << R"({"success":null,"message":null})" << notSaved
                                     << false;
            row("empty object") << desktop << 200 << "{}" << notSaved << false;
            // The status outranks the body: a 500 is a failure although its JSON claims success,
            // and its message is not shown.
            row("server error") << desktop << 500 << R"({"success":true,"message":"x"})" << notSaved << false;
            row("error page") << desktop << 500 << "<html><body>Internal Server Error</body></html>" << notSaved
                              << false;
            row("HTML") << desktop << 200 << "<html></html>" << notSaved << false;
            row("invalid JSON") << desktop << 200 << R"({"success":tru)" << notSaved << false;
            row("empty body") << desktop << 200 << "" << notSaved << false;
            // The status of 0 is not used, since this row drops the connection instead of
            // scripting a reply.
            row("reset") << desktop << 0 << "reset" << ServiceUnreachable::text() << false;
        }
    }
    void saveEndsInWords()
    {
        QFETCH(bool, desktop);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, said);
        QFETCH(bool, saved);
        useForm(desktop);
        if (body == QLatin1String("reset"))
            m_service->drop("/save-details");
        else
            m_service->hold("/save-details", "save", status, body.toStdString());
        EditProfileScreen page(home(), menu(), &m_navigator);
        page.show();
        // The changed name is the probe: it reaches Constant::firstName only if the save is kept.
        home().profile().firstNameController().setText(QStringLiteral("Bea"));
        QVERIFY(page.submit());
        QVERIFY(home().profile().profileSaving());
        m_service->openGate("save");
        QTRY_VERIFY(!home().profile().profileSaving());
        QVERIFY(page.updateButton()->isVisible());
        QVERIFY(!page.busyIndicator()->isVisible());
        // Comparing the whole list also proves that the student is told once, not twice.
        QCOMPARE(m_messenger.messages, QStringList{said});
        // "Asha" is the signed-in name, which a failed save must leave alone although the field
        // already reads "Bea".
        QCOMPARE(Constant::firstName, saved ? QStringLiteral("Bea") : QStringLiteral("Asha"));
    }

    void editBackButtons()
    {
        useForm(false);
        {
            EditProfileScreen page(home(), menu(), &m_navigator);
            QVERIFY(!page.isDesktopForm());
            page.backButton()->click();
            QTest::keyClick(&page, Qt::Key_Escape);
            // One pop from the button and one from Escape.
            QCOMPARE(m_navigator.pops, 2);
        }
        useForm(true);
        // Puts the menu on the edit screen first, so that the change to "Profile" can only come
        // from the back button.
        menu().updateScreen(QStringLiteral("EditProfile"));
        EditProfileScreen page(home(), menu(), &m_navigator);
        page.backButton()->click();
        QCOMPARE(menu().currentScreen(), QStringLiteral("Profile"));
        // Still the two pops of the mobile page: the desktop form goes back by switching the
        // menu's screen and leaves the navigator alone.
        QCOMPARE(m_navigator.pops, 2);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ProfileEditTest)
#include "tst_profile_edit.moc"
