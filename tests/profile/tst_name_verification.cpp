// The Name Verification step of the profile completion dialog: the chooser and
// its forms, the checks, what VERIFY sends, the Aadhaar field and the date picker.
#include "ProfileDialogFixture.h"

// Most tests here build the step alone on the stack and steer it through the provider:
// setSelectedOption names the kind and setCurrentStep(2) shows its form, whether set before or
// after the step is built. Only the screenshot test opens the whole dialog and walks through the
// earlier steps.
class NameVerificationTest : public ProfileDialogFixture
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these by name among the private slots, so the suite declares them itself and
    // passes each on to the fixture.
    void initTestCase() { initSuite(); }
    void init() { initEach(); }
    void cleanup() { cleanupEach(); }

    // The chooser: no kind, no move; a kind and "    NEXT    " open its form;
    // the form's back button returns with the kind and inputs kept.
    void chooserAndFormPages_data()
    {
        // Texts are compared letter for letter with what the form shows, so changing a label there
        // means changing it here too. The page travels through the table as an int and is cast
        // back to Page where it is used.
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("back");
        QTest::newRow("Aadhaar") << "Aadhaar Verification" << int(Page::Aadhaar) << "Aadhaar Verification"
                                 << "PERVIOUS";
        QTest::newRow("Voter ID") << "Voter ID Verification" << int(Page::VoterId) << "Voter ID Verification"
                                  << "PERVIOUS";
        QTest::newRow("Driving License")
            << "Driving License Verification" << int(Page::DrivingLicense) << "Driving License Verification"
            << "Previous";
    }
    void chooserAndFormPages()
    {
        QFETCH(QString, label);
        QFETCH(int, page);
        QFETCH(QString, title);
        QFETCH(QString, back);
        NameVerificationStep step(home());
        step.resize(700, 700);
        step.show();
        QCOMPARE(step.page(), Page::Chooser);
        QCOMPARE(step.nextButton()->text(), QStringLiteral("    NEXT    "));
        QCOMPARE(step.methodPicker()->combo()->placeholderText(), QStringLiteral("Select Verification Method"));
        // Three kinds, without the placeholder, which a combo box does not count as an entry.
        QCOMPARE(step.methodPicker()->combo()->count(), 3);
        // With no kind chosen the click must change nothing: the provider stays on step 1 and the
        // chooser stays in view.
        QTest::mouseClick(step.nextButton(), Qt::LeftButton);
        QCOMPARE(home().profile().currentStep(), 1);
        QCOMPARE(step.page(), Page::Chooser);

        choose(step.methodPicker(), label);
        QTest::mouseClick(step.nextButton(), Qt::LeftButton);
        QCOMPARE(home().profile().currentStep(), 2);
        QCOMPARE(int(step.page()), page);
        // The title is looked up inside the page now on top of the stack, so the label of another
        // form cannot be taken for it.
        QWidget* shown = step.findChild<QStackedWidget*>()->currentWidget();
        QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("formTitle"))->text(), title);
        QCOMPARE(step.backButton(Page(page))->text(), back);
        QCOMPARE(step.verifyButton(Page(page))->text(), QStringLiteral("VERIFY"));

        // The holder's name is filled for every row, whichever form is open: setting the text
        // reaches the shared holder even if that input is not in view.
        step.holderName()->input()->setText(QStringLiteral("Asha Verma"));
        // Going back only changes the step. The chosen kind and the typed text must both survive
        // it, so the user can return to the form as it was left.
        QTest::mouseClick(step.backButton(Page(page)), Qt::LeftButton);
        QCOMPARE(home().profile().currentStep(), 1);
        QCOMPARE(step.page(), Page::Chooser);
        QCOMPARE(step.methodPicker()->combo()->currentText(), label);
        QCOMPARE(home().identity().holderNameController().text(), QStringLiteral("Asha Verma"));
    }

    // "VERIFY" checks the inputs of the page shown; an empty one sends nothing.
    void verifyChecks_data()
    {
        // filled holds the object names of the inputs to fill; expected holds one name=message
        // entry for each error, in the order of the inputs list below.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Aadhaar empty") << "Aadhaar" << QStringList{} << QStringList{"aadhaarNumber=Please enter"};
        QTest::newRow("Voter ID empty")
            << "Voter ID" << QStringList{}
            << QStringList{"holderName=Please enter Holder Name", "epicNumber=Please enter Epic Number"};
        QTest::newRow("Voter ID without holder")
            << "Voter ID" << QStringList{"epicNumber"} << QStringList{"holderName=Please enter Holder Name"};
        QTest::newRow("licence empty") << "Driving License" << QStringList{}
                                       << QStringList{"dlNumber=Please enter DL Number",
                                                      "dateOfBirth=Please enter Date of Birth"};
        QTest::newRow("licence without birth date") << "Driving License" << QStringList{"dlNumber"}
                                                    << QStringList{"dateOfBirth=Please enter Date of Birth"};
    }
    void verifyChecks()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, filled);
        QFETCH(QStringList, expected);
        NameVerificationStep step(home());
        step.resize(600, 700);
        step.show();
        // The step already exists here, so it has to follow the provider's change to reach the
        // right form.
        home().setSelectedOption(kind);
        home().profile().setCurrentStep(2);
        // All five inputs are listed, whatever form is shown, so an error set on an input of
        // another form would show up as an extra entry. The order also fixes that of the result:
        // dlNumber comes before dateOfBirth.
        const QList<ProfileForm::Field*> inputs{step.aadhaarNumber(), step.holderName(), step.epicNumber(),
                                                step.dlNumber(), step.dateOfBirth()};
        for (ProfileForm::Field* input : inputs) {
            // The same text does for each field because these rows only tell empty from filled:
            // "Voter ID without holder" gives epicNumber this value and expects no error for it.
            if (filled.contains(input->objectName()))
                input->input()->setText(QStringLiteral("XYZ1234567"));
        }
        // Created after the kind and step are set, so the count takes in only what pressing
        // "VERIFY" causes.
        QSignalSpy notified(&home(), &HomeScreenProvider::changed);
        StartedRequests started;
        QTest::mouseClick(step.verifyButton(step.page()), Qt::LeftButton);
        QStringList shown;
        for (ProfileForm::Field* input : inputs) {
            if (!input->error().isEmpty())
                shown << input->objectName() + QLatin1Char('=') + input->error();
        }
        QCOMPARE(shown, expected);
        QVERIFY(notified.count() >= 1);
        // Checked on both sides: a request that was started but had not yet arrived would not be
        // seen by the service.
        QCOMPARE(started.to("/verify-identity"), 0);
        QVERIFY(m_service->requestsTo("/verify-identity").empty());
    }

    // A filled form starts the identity request with the dialog's inputs.
    void verifySends()
    {
        NameVerificationStep step(home());
        step.resize(600, 700);
        step.show();
        home().setSelectedOption(QStringLiteral("Voter ID"));
        home().profile().setCurrentStep(2);
        QTest::keyClicks(step.holderName()->input(), QStringLiteral("Asha Verma"));
        QTest::keyClicks(step.epicNumber()->input(), QStringLiteral("ABC1234567"));
        // Holding the reply keeps the request running for as long as the checks below need, so the
        // busy state cannot end too early.
        m_service->hold("/verify-identity", "verify", 422,
                        R"({"status":"failed","message":"EPIC number not found"})");
        // The button's face, beside its label.
        const auto face = [&step] {
            QWidget* button = step.verifyButton(Page::VoterId);
            // grab() draws the button anew on each call, so the colour is that of its state at
            // that moment.
            return button->grab().toImage().pixelColor(10, button->height() / 2);
        };
        // Taken before the click, as the colour the busy button is compared with and must return
        // to.
        const QColor ready = face();
        QTest::mouseClick(step.verifyButton(Page::VoterId), Qt::LeftButton);
        // verifying() is true as soon as the click has been handled, with no wait for the service.
        QVERIFY(home().identity().verifying());
        // "VERIFY" stays in place but cannot be pressed again while the request
        // runs, and looks it.
        QVERIFY(step.verifyButton(Page::VoterId)->isVisible());
        QVERIFY(!step.verifyButton(Page::VoterId)->isEnabled());
        QVERIFY(face() != ready);
        // A different colour is not enough: the busy face must also be less saturated, that is
        // greyer, than the ready one.
        QVERIFY(face().hslSaturation() < ready.hslSaturation());
        // A second press while the request runs. The count of one request further down shows that
        // it sent nothing.
        QTest::mouseClick(step.verifyButton(Page::VoterId), Qt::LeftButton);
        m_service->openGate("verify");
        QTRY_VERIFY(!home().identity().verifying());
        QVERIFY(step.verifyButton(Page::VoterId)->isEnabled());
        // The refusal must bring back exactly the first colour, so that the button can be seen to
        // work again.
        QCOMPARE(face(), ready);
        QCOMPARE(m_service->requestsTo("/verify-identity").size(), std::size_t(1));
        const auto request = m_service->lastRequestTo("/verify-identity");
        // The kind is "Voter ID" in the provider but goes out as voter_card.
        QCOMPARE(fieldValue(request, "type"), QStringLiteral("voter_card"));
        QCOMPARE(fieldValue(request, "holder_name"), QStringLiteral("Asha Verma"));
        QCOMPARE(fieldValue(request, "epic_number"), QStringLiteral("ABC1234567"));
        // A refusal keeps the form with the message in red.
        QCOMPARE(step.page(), Page::VoterId);
        QLabel* message = step.messageLabel(Page::VoterId);
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("EPIC number not found"));
    }

    void aadhaarField_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("hint");
        QTest::newRow("desktop") << true << "Please enter your Aadhaar Number for KYC verification";
        QTest::newRow("mobile") << false << "Please enter your Aadhaar Number";
    }
    void aadhaarField()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, hint);
        // The hint differs between the two rows, so platform and width are set before the step is
        // built.
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Linux");
        Constant::screenWidth = desktop ? 1280 : 400;
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        home().profile().setCurrentStep(2);
        NameVerificationStep step(home());
        step.show();
        QCOMPARE(step.page(), Page::Aadhaar);
        QCOMPARE(step.aadhaarNumber()->input()->placeholderText(), hint);
        // Thirteen digits are typed and the last is dropped: the input and the shared holder both
        // keep 123456789012, and the counter reads 12/12.
        QTest::keyClicks(step.aadhaarNumber()->input(), QStringLiteral("1234567890123"));
        QCOMPARE(step.aadhaarNumber()->text(), QStringLiteral("123456789012"));
        QCOMPARE(home().identity().aadhaarNumberController().text(), QStringLiteral("123456789012"));
        QCOMPARE(step.aadhaarNumber()->findChild<QLabel*>(QStringLiteral("counter"))->text(),
                 QStringLiteral("12/12"));
        // The shared holder drives the input too (the Aadhaar popup edits it).
        home().identity().aadhaarNumberController().setText(QStringLiteral("9999"));
        QCOMPARE(step.aadhaarNumber()->text(), QStringLiteral("9999"));
    }

    // The date picker: 1 January 1900 to today, opening on 1 January 2000.
    void dateOfBirthPicker()
    {
        home().setSelectedOption(QStringLiteral("Driving License"));
        home().profile().setCurrentStep(2);
        // The stored date differs from the one the picker opens on. This shows that the field
        // displays the stored value while the picker starts from 2000-01-01 regardless.
        home().identity().dobController().setText(QStringLiteral("1990-07-01"));
        NameVerificationStep step(home());
        step.resize(600, 700);
        step.show();
        QVERIFY(QTest::qWaitForWindowExposed(&step));
        QCOMPARE(step.dateOfBirth()->text(), QStringLiteral("1990-07-01"));
        // The input takes no typing, so a date can only be changed through the picker, which a
        // click on it opens.
        QVERIFY(step.dateOfBirth()->input()->isReadOnly());

        // Gives null when no date picker is the active modal window, so each use is checked before
        // going on.
        const auto openPicker = [&step]() -> DateOfBirthPicker* {
            QTest::mouseClick(step.dateOfBirth()->input(), Qt::LeftButton);
            return qobject_cast<DateOfBirthPicker*>(QApplication::activeModalWidget());
        };
        DateOfBirthPicker* picker = openPicker();
        QVERIFY(picker);
        QCalendarWidget* calendar = picker->calendar();
        QCOMPARE(calendar->minimumDate(), QDate(1900, 1, 1));
        // The latest date is the day the test runs, so no birth date in the future can be chosen.
        QCOMPARE(calendar->maximumDate(), QDate::currentDate());
        QCOMPARE(calendar->selectedDate(), QDate(2000, 1, 1));
        // Selecting a date does not store it: after "cancel" the holder must still have
        // 1990-07-01.
        calendar->setSelectedDate(QDate(1998, 3, 5));
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        QVERIFY(!TestSupport::saveScreenshot(picker, QStringLiteral("profile_date_of_birth_picker")).isEmpty());
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
        QCOMPARE(home().identity().dobController().text(), QStringLiteral("1990-07-01"));

        // The closed picker must stop being the active modal window first. Until then it could
        // block the click on the input or be returned as if it were the new one.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        picker = openPicker();
        QVERIFY(picker);
        picker->calendar()->setSelectedDate(QDate(1998, 3, 5));
        // "ok" is what stores the date, written year first as 1998-03-05, and the field then shows
        // the same text.
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        QCOMPARE(home().identity().dobController().text(), QStringLiteral("1998-03-05"));
        QCOMPARE(step.dateOfBirth()->text(), QStringLiteral("1998-03-05"));
    }

    // The Name Verification step in the dialog, at both sizes, for a look.
    void verificationScreenshots_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << QSize(1280, 720) << true;
        QTest::newRow("mobile") << QSize(400, 820) << false;
    }
    void verificationScreenshots()
    {
        QFETCH(QSize, window);
        QFETCH(bool, desktop);
        // Marks the stepper as started, so the dialog opens past the welcome page and the steps
        // can be filled without calling start.
        home().profile().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(window, desktop);
        QVERIFY(dialog);
        ProfileStepperDialogContent* content = dialog->content();
        // The row's name ends each picture's name, as in profile_verification_chooser_mobile, so
        // the two sizes do not overwrite each other.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        reachNameVerification(content, tag);
        NameVerificationStep* step = content->nameVerificationStep();
        shoot(QStringLiteral("profile_verification_chooser_") + tag);
        choose(step->methodPicker(), QStringLiteral("Driving License Verification"));
        QTest::mouseClick(step->nextButton(), Qt::LeftButton);
        // Pressed with the form still empty, so the picture shows the messages under the inputs.
        QTest::mouseClick(step->verifyButton(Page::DrivingLicense), Qt::LeftButton);
        shoot(QStringLiteral("profile_verification_licence_") + tag);
        // A new kind can be chosen only on the chooser, so each form is left by its back button
        // before the next is opened.
        QTest::mouseClick(step->backButton(Page::DrivingLicense), Qt::LeftButton);
        choose(step->methodPicker(), QStringLiteral("Voter ID Verification"));
        QTest::mouseClick(step->nextButton(), Qt::LeftButton);
        shoot(QStringLiteral("profile_verification_voter_") + tag);
        QTest::mouseClick(step->backButton(Page::VoterId), Qt::LeftButton);
        choose(step->methodPicker(), QStringLiteral("Aadhaar Verification"));
        QTest::mouseClick(step->nextButton(), Qt::LeftButton);
        QTest::keyClicks(step->aadhaarNumber()->input(), QStringLiteral("1234"));
        // The reply is held until the picture is taken, because its success closes the dialog and
        // there would be nothing left to photograph.
        m_service->hold("/verify-identity", "verify", 200,
                        R"({"status":"success","message":"OTP sent","ref_id":77})");
        QTest::mouseClick(step->verifyButton(Page::Aadhaar), Qt::LeftButton);
        // Unlike the voter form, where the button stays in place but disabled, this form hides it
        // while the request runs.
        QVERIFY(step->verifyButton(Page::Aadhaar)->isHidden());
        shoot(QStringLiteral("profile_verification_aadhaar_") + tag);
        m_service->openGate("verify");
        // A 200 reply closes the dialog, the topmost route.
        QTRY_VERIFY(!home().identity().verifying());
        // By now the dialog may have deleted itself along with content and step, so only the
        // provider and the service are read. The type is compared exactly as it is spelled on the
        // wire.
        QCOMPARE(fieldValue(m_service->lastRequestTo("/verify-identity"), "type"), QStringLiteral("aadhar"));
    }
};

QTEST_MAIN(NameVerificationTest)
#include "tst_name_verification.moc"
