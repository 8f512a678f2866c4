// The Details step of the profile completion dialog: its checks, what its save
// sends, a failed save, the state and city pickers, its texts and field widths.
#include "Account/ServiceUnreachable.h"
#include "ProfileDialogFixture.h"
#include "Widgets/LoadFailurePanel.h"

// Opens the dialog on its Details step, drives its real widgets and compares the outcome in three
// places: the widgets, the profile state behind home() and the requests the service received. Each
// test calls setStepperStarted(true) before openDialog, so the dialog opens on the step and not on
// the welcome page. fillDetails then puts valid values in, and the test spoils one, scripts a
// failing reply or presses the proceed button. Replies arrive through the event loop, so results
// that depend on one are awaited with the QTRY macros, while effects of the click itself are
// checked at once.
class ProfileDetailsTest : public ProfileDialogFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initSuite(); }
    // Qt Test runs this before every test function and again before each data row, and runs
    // cleanup() after it even when a check failed and returned early. The tests can therefore
    // leave their dialog open at the end.
    void init() { initEach(); }
    void cleanup() { cleanupEach(); }

    void detailsChecks_data()
    {
        // Names the one field to spoil. "all" means that nothing is filled in, and an empty string
        // that nothing is spoiled.
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QStringList>("expected"); // objectName=message of every failing field
        QTest::newRow("everything empty")
            << "all"
            << QStringList{"address=Address is required", "landmark=Landmark is required",
                           "statePicker=Please select a state", "cityPicker=Please select a city",
                           "zipCode=Zip Code is required"};
        // An untouched form does not report the contact number or the e-mail, because both are
        // filled from stored values. They need rows of their own, which spoil the stored value.
        QTest::newRow("stored contact number empty")
            << "contact" << QStringList{"contactNumber=Contact number is required"};
        QTest::newRow("stored e-mail without @") << "email" << QStringList{"email=Enter valid email"};
        QTest::newRow("address empty") << "address" << QStringList{"address=Address is required"};
        QTest::newRow("landmark empty") << "landmark" << QStringList{"landmark=Landmark is required"};
        QTest::newRow("zip code empty") << "zip" << QStringList{"zipCode=Zip Code is required"};
        QTest::newRow("state changed, city not chosen again")
            << "city" << QStringList{"cityPicker=Please select a city"};
        QTest::newRow("all filled") << "" << QStringList{};
    }
    void detailsChecks()
    {
        QFETCH(QString, broken);
        QFETCH(QStringList, expected);
        // The contact and e-mail fields are read-only and take their text from Constant, so the
        // bad value has to be stored before the dialog is opened.
        if (broken == QLatin1String("contact"))
            Constant::mobile.clear();
        if (broken == QLatin1String("email"))
            Constant::userEmail = QStringLiteral("asha.vantrel.example");
        home().profile().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(1280, 720), true);
        QVERIFY(dialog);
        ProfileStepperDialogContent* content = dialog->content();
        DetailsStep* details = content->detailsStep();
        if (broken != QLatin1String("all"))
            fillDetails(details);
        if (broken == QLatin1String("address"))
            details->address()->input()->clear();
        if (broken == QLatin1String("landmark"))
            details->landmark()->input()->clear();
        if (broken == QLatin1String("zip"))
            details->zipCode()->input()->clear();
        // fillDetails has chosen Karnataka and Mysuru. Changing the state to Delhi drops the city,
        // and once the new list has loaded the picker is back with nothing chosen, so the city is
        // the one error left.
        if (broken == QLatin1String("city")) {
            choose(details->statePicker(), QStringLiteral("Delhi"));
            QTRY_VERIFY(!home().profile().citiesLoading());
        }
        m_service->clearRequests();

        // Nothing waits between the click and the checks for a refused form, so a request just
        // begun might not have reached the service yet. The count of started requests covers that
        // moment, and the service's own record backs it up.
        StartedRequests started;
        QTest::mouseClick(details->proceedButton(), Qt::LeftButton);
        QStringList shown;
        // The order of this list decides the order of the messages in shown, and QCOMPARE on
        // string lists is sensitive to order, so the expected lists of the data rows must follow
        // it. The names come last and appear in no row: an error on either would show up as an
        // extra entry.
        for (QWidget* input : QList<QWidget*>{details->contactNumber(), details->email(), details->address(),
                                              details->landmark(), details->statePicker(), details->cityPicker(),
                                              details->zipCode(), details->firstName(), details->lastName()}) {
            const QString error = input->findChild<QLabel*>(QStringLiteral("fieldError"))->text();
            if (!error.isEmpty())
                shown << input->objectName() + QLatin1Char('=') + error;
        }
        QCOMPARE(shown, expected);
        if (!expected.isEmpty()) {
            QCOMPARE(started.to("/update-student-address/"), 0);
            QVERIFY(m_service->requestsTo("/update-student-address/").empty());
            QCOMPARE(content->stepIndex(), 0);
        } else {
            // A valid form moves on only after the service has answered, hence the wait here,
            // where the refused form is checked at once.
            QTRY_COMPARE(content->stepIndex(), 1);
        }
    }

    // What the address save sends, and the move to Educational on success.
    void detailsSaveMovesOn()
    {
        home().profile().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(400, 820), false);
        QVERIFY(dialog);
        ProfileStepperDialogContent* content = dialog->content();
        DetailsStep* details = content->detailsStep();
        fillDetails(details);
        // fillDetails chooses the state through the picker, so the city list must have been asked
        // for with that state's name.
        QCOMPARE(fieldValue(m_service->lastRequestTo("/get-cities"), "state"), QStringLiteral("Karnataka"));
        QTest::mouseClick(details->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 1);
        const auto request = m_service->lastRequestTo("/update-student-address/");
        // Comparing whole lists checks the order too and fails on a field too many, which the
        // value checks below would not notice.
        QCOMPARE(fieldNames(request),
                 (QStringList{"student_id", "address", "landmark", "city", "state", "pincode"}));
        QCOMPARE(fieldValue(request, "student_id"), QStringLiteral("101"));
        QCOMPARE(fieldValue(request, "address"), QStringLiteral("12 MG Road"));
        QCOMPARE(fieldValue(request, "landmark"), QStringLiteral("Near the park"));
        QCOMPARE(fieldValue(request, "city"), QStringLiteral("Mysuru"));
        QCOMPARE(fieldValue(request, "state"), QStringLiteral("Karnataka"));
        QCOMPARE(fieldValue(request, "pincode"), QStringLiteral("570001"));
        // The messenger's complete list is compared, so a second message would fail the test as
        // well.
        QCOMPARE(m_messenger.messages, QStringList{"Address saved successfully"});
        QCOMPARE(content->titleLine()->text(), QStringLiteral("Educational"));
        QVERIFY(content->header()->isActive(1));
        QVERIFY(content->educationalStep()->isVisible());
        QCOMPARE(content->previousButton(1)->text(), QStringLiteral("PREVIOUS"));
        QCOMPARE(content->nextButton(1)->text(), QStringLiteral("NEXT"));

        // Back keeps the inputs; going forward again needs a second save.
        QTest::mouseClick(content->previousButton(1), Qt::LeftButton);
        QCOMPARE(content->stepIndex(), 0);
        QCOMPARE(content->titleLine()->text(), QStringLiteral("Details"));
        QCOMPARE(details->address()->text(), QStringLiteral("12 MG Road"));
        QCOMPARE(details->zipCode()->text(), QStringLiteral("570001"));
        QCOMPARE(details->cityPicker()->combo()->currentText(), QStringLiteral("Mysuru"));
        // The values are unchanged since the first save, and the step still sends them again
        // before it moves on.
        QTest::mouseClick(details->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 1);
        // The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(m_service->requestsTo("/update-student-address/").size(), std::size_t(2));

        // The state and city chosen survive into the next opening.
        delete m_dialog;
        // content and details still point into the dialog just deleted, so from here the widgets
        // are reached through the new dialog only. The picks can outlive the old widgets because
        // the profile behind home() holds them.
        dialog = openDialog(QSize(400, 820), false);
        QVERIFY(dialog);
        QCOMPARE(dialog->content()->detailsStep()->statePicker()->combo()->currentText(),
                 QStringLiteral("Karnataka"));
        QCOMPARE(dialog->content()->detailsStep()->cityPicker()->combo()->currentText(), QStringLiteral("Mysuru"));
    }

    // A save that fails keeps the step and its values and brings the button back.
    void failedSaveStays_data()
    {
        QTest::addColumn<QString>("fault");
        // Compared with everything the messenger showed, joined by "|". Two bars would give "a|b"
        // and fail, even if one of them had the right text.
        QTest::addColumn<QString>("message");
        // Taken from the application and not spelled out here, so these rows follow a change of
        // the wording.
        const QString notCompleted = ServiceUnreachable::notCompletedText();
        QTest::newRow("refused") << "refused"
                                 << "Address rejected";
        // The body sent with this status claims success (see the hold call below), so the row also
        // proves that the status outweighs the body.
        QTest::newRow("status 500") << "500" << notCompleted;
        QTest::newRow("not JSON") << "garbage" << notCompleted;
        QTest::newRow("dropped connection") << "drop" << notCompleted;
    }
    void failedSaveStays()
    {
        QFETCH(QString, fault);
        home().profile().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(1280, 720), true);
        QVERIFY(dialog);
        ProfileStepperDialogContent* content = dialog->content();
        DetailsStep* details = content->detailsStep();
        fillDetails(details);
        const char* path = "/update-student-address/";
        // hold() keeps the reply back until openGate("save"), which gives the test time to look at
        // the dialog while the save is running. The script must be in place before the click that
        // sends the request.
        if (fault == QLatin1String("refused"))
            m_service->hold(path, "save", 200, R"({"success":false,"message":"Address rejected"})");
        else if (fault == QLatin1String("500"))
            m_service->hold(path, "save", 500, R"({"success":true,"message":"Saved"})");
        else if (fault == QLatin1String("garbage"))
            m_service->hold(path, "save", 200, "<html>gateway</html>");
        else
            m_service->drop(path);

        QTest::mouseClick(details->proceedButton(), Qt::LeftButton);
        // Checked without waiting: the click itself has to set the saving state and swap the
        // button for the indicator, before any reply is handled.
        QVERIFY(home().profile().addressSaving());
        QVERIFY(details->proceedButton()->isHidden());
        QVERIFY(details->findChild<BusyIndicator*>(QStringLiteral("addressSaving"))->isVisible());
        // Only a held reply keeps the saving state up for as long as a picture takes; a dropped
        // connection can end it at any moment.
        if (fault != QLatin1String("drop"))
            shoot(QStringLiteral("profile_details_saving"));
        // A second press while the save runs starts nothing.
        content->advance(ProfileStepperDialogContent::Details);
        m_service->openGate("save");
        QTRY_VERIFY(!home().profile().addressSaving());
        // Lets events already queued by the end of the save run before the widgets are examined.
        QApplication::processEvents();
        // One request, although advance() was called a second time during the save.
        QCOMPARE(m_service->requestsTo(path).size(), std::size_t(1));
        QCOMPARE(content->stepIndex(), 0);
        QVERIFY(details->proceedButton()->isVisible());
        QCOMPARE(details->address()->text(), QStringLiteral("12 MG Road"));
        QCOMPARE(details->cityPicker()->combo()->currentText(), QStringLiteral("Mysuru"));
        // One bar says why the step stayed.
        QTEST(m_messenger.messages.join(QLatin1Char('|')), "message");
    }

    // Choosing a state empties the cities and shows the indicator until the
    // state's own cities arrive.
    void stateChoiceLoadsCities()
    {
        home().profile().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(1280, 720), true);
        QVERIFY(dialog);
        DetailsStep* details = dialog->content()->detailsStep();
        QCOMPARE(details->statePicker()->combo()->count(), 5);
        QCOMPARE(details->statePicker()->combo()->placeholderText(), QStringLiteral("State/Province"));
        // Fills in a city first, so that its loss after the change of state can be seen.
        fillDetails(details);

        // Holding the reply makes the loading state last until the gate opens; otherwise the
        // checks after the choice would race the answer. The second entry has a null name.
        m_service->hold(
            "/get-cities", "cities", 200,
            R"({"success":true,"data":[{"id":1,"city":"Chennai","state_id":4},{"id":2,"city":null,"state_id":4}]})");
        choose(details->statePicker(), QStringLiteral("Tamil Nadu"));
        QVERIFY(home().profile().citiesLoading());
        QVERIFY(!home().profile().selectedCity());
        QVERIFY(details->cityPicker()->isHidden());
        QVERIFY(details->findChild<BusyIndicator*>(QStringLiteral("citiesLoading"))->isVisible());
        m_service->openGate("cities");
        QTRY_VERIFY(!home().profile().citiesLoading());
        QVERIFY(details->cityPicker()->isVisible());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/get-cities"), "state"), QStringLiteral("Tamil Nadu"));
        // The nameless city cannot be chosen and is left out.
        QCOMPARE(details->cityPicker()->combo()->count(), 1);
        // Even a list with a single city preselects nothing; the student has to choose it.
        QCOMPARE(details->cityPicker()->combo()->currentIndex(), -1);
        QCOMPARE(home().profile().selectedState(), std::optional<QString>(QStringLiteral("Tamil Nadu")));
    }

    // A picker whose list could not be loaded says so in its place, with
    // Retry; after a retry that loads, the step can be finished.
    void pickerFailureAndRetry_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Ways in which a list can fail to arrive: text that is no JSON, nothing at all, an error
        // status, and valid JSON without the list in it. Crossed with the two lists below, the
        // five modes give ten rows, named like "states, 500".
        const struct
        {
            const char* name;
            int status;
            QByteArray body;
        } modes[] = {
            {"invalid JSON", 200, R"({"data":[)"},
            {"empty body", 200, ""},
            {"HTML page", 200, "<!DOCTYPE html><html><body>Bad gateway</body></html>"},
            {"500", 500, "<html><body>Internal Server Error</body></html>"},
            {"{}", 200, "{}"},
        };
        for (const char* list : {"states", "cities"}) {
            for (const auto& mode : modes)
                QTest::addRow("%s, %s", list, mode.name) << list << mode.status << mode.body;
        }
    }
    void pickerFailureAndRetry()
    {
        QFETCH(QString, list);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const bool states = list == QLatin1String("states");
        const std::string path = states ? "/get-states" : "/get-cities";
        // This reply stays in force until clearScripts() below, so the failure cannot turn into a
        // success before Retry is pressed.
        m_service->reply(path, status, body.toStdString());
        // The states are requested and awaited before the dialog opens, so it opens with their
        // failure already known. The cities are requested only when a state is chosen, which is
        // why their row makes that choice in the open dialog.
        if (states)
            QVERIFY(waitFor(home().getState()));
        home().profile().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(1280, 720), true);
        QVERIFY(dialog);
        DetailsStep* details = dialog->content()->detailsStep();
        if (!states) {
            choose(details->statePicker(), QStringLiteral("Karnataka"));
            QTRY_VERIFY(!home().profile().citiesLoading());
        }
        LoadFailurePanel* failure = states ? details->statesFailure() : details->citiesFailure();
        ProfileForm::Picker* picker = states ? details->statePicker() : details->cityPicker();
        QTRY_VERIFY(failure->isVisible());
        QVERIFY(picker->isHidden());
        QCOMPARE(failure->findChild<QLabel*>(QStringLiteral("failureText"))->text(),
                 states ? QStringLiteral("The states could not be loaded.")
                        : QStringLiteral("The cities could not be loaded."));
        // The two lists fail separately: the panel of the list that is in order stays hidden.
        QVERIFY((states ? details->citiesFailure() : details->statesFailure())->isHidden());
        if (status == 500 && !states)
            shoot(QStringLiteral("profile_details_cities_failed"));

        // Puts the service back to its normal replies, so the same request succeeds on Retry.
        m_service->clearScripts();
        // The failed load has been counted already, so Retry is measured as one more than this and
        // not as a fixed number.
        const std::size_t before = m_service->requestsTo(path).size();
        QTest::mouseClick(failure->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(picker->isVisible());
        QVERIFY(failure->isHidden());
        QCOMPARE(m_service->requestsTo(path).size(), before + 1);
        if (!states)
            QCOMPARE(fieldValue(m_service->lastRequestTo(path), "state"), QStringLiteral("Karnataka"));
        // The failed load must leave nothing behind that blocks the step, so it is filled in and
        // saved to the end.
        fillDetails(details);
        QTest::mouseClick(details->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(dialog->content()->stepIndex(), 1);
    }

    void detailsTexts()
    {
        home().profile().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(1280, 720), true);
        QVERIFY(dialog);
        DetailsStep* details = dialog->content()->detailsStep();
        QCOMPARE(
            details->findChild<QLabel*>(QStringLiteral("notice"))->text(),
            QStringLiteral("Please review and confirm your details. Your name,email & contact number is locked "
                           "and cannot be edited."));
        // The texts are compared exactly, spaces included: the placeholder has two spaces before
        // the star, the label below has one.
        QCOMPARE(details->zipCode()->input()->placeholderText(), QStringLiteral("Zip Code / Postal Code  *"));
        QCOMPARE(details->zipCode()->findChild<QLabel*>(QStringLiteral("fieldLabel"))->text(),
                 QStringLiteral("Zip Code / Postal Code *"));
        QCOMPARE(details->contactNumber()->input()->placeholderText(), QStringLiteral("Contact Number *"));
        QCOMPARE(details->email()->input()->placeholderText(), QStringLiteral("Email ID *"));
        QCOMPARE(details->mailSupportButton()->text(), QStringLiteral(" No, Mail Support"));
        QCOMPARE(details->proceedButton()->text(), QStringLiteral("Yes Proceed"));
        // Read-only stops the student's typing, while the program can still set the text, as the
        // stored values checked below show.
        for (auto* locked :
             {details->firstName(), details->lastName(), details->contactNumber(), details->email()})
            QVERIFY(locked->input()->isReadOnly());
        QCOMPARE(details->contactNumber()->text(), QStringLiteral("9876543210"));
        QCOMPARE(details->email()->text(), QStringLiteral("asha@vantrel.example"));
        // " No, Mail Support" stays on the step.
        QTest::mouseClick(details->mailSupportButton(), Qt::LeftButton);
        QCOMPARE(dialog->content()->stepIndex(), 0);
        QVERIFY(dialog->isVisible());
    }

    // Half-width fields: the whole width below a window of 500, W / 4.3 at
    // least from 500 on; a pair that fits fills its line to the right edge of
    // the whole-width fields, one that does not takes a line each.
    void halfWidthFields_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("fieldWidth");
        // -1 stands for "as wide as the whole-width fields". The other rows hold W / 4.3 cut to a
        // whole number: 500 / 4.3 = 116.28 gives 116, and 1280 / 4.3 = 297.67 gives 297.
        QTest::newRow("499") << 499 << -1;
        QTest::newRow("500") << 500 << 116;
        QTest::newRow("1280") << 1280 << 297;
    }
    void halfWidthFields()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, fieldWidth);
        home().profile().setStepperStarted(true);
        // The height stays the same in every row, so only the width varies; above 1000 the desktop
        // form is opened.
        ProfileStepperDialog* dialog = openDialog(QSize(windowWidth, 800), windowWidth > 1000);
        QVERIFY(dialog);
        DetailsStep* details = dialog->content()->detailsStep();
        // The widths and positions below are valid only once the layout has run.
        QApplication::processEvents();
        if (fieldWidth < 0) {
            QCOMPARE(details->firstName()->width(), details->address()->width());
            QVERIFY(details->lastName()->y() > details->firstName()->y());
        } else {
            QVERIFY(details->firstName()->width() >= fieldWidth);
            // A pair needs two minimum widths and the 16 between them: 2 * 116 + 16 = 248 at 500,
            // and 2 * 297 + 16 = 610 at 1280. The width of the address field stands for the width
            // of the line.
            const bool fits = 2 * fieldWidth + 16 <= details->address()->width();
            QCOMPARE(details->lastName()->y() == details->firstName()->y(), fits);
            // Maps the edge into the step's coordinates, because x() is relative to each field's
            // own parent and would not compare across parents.
            const auto right = [details](QWidget* field) {
                return field->mapTo(details, QPoint(field->width(), 0)).x();
            };
            QCOMPARE(right(details->lastName()), right(details->address()));
            if (!fits)
                QCOMPARE(details->firstName()->width(), details->address()->width());
        }
    }
};

// QTEST_MAIN supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is
// declared in this .cpp, so its moc output has to be included below.
QTEST_MAIN(ProfileDetailsTest)
#include "tst_profile_details.moc"
