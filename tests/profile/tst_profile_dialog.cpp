// The profile completion dialog: the frame, the welcome page, the step
// navigation, the Details step and the Name Verification step, against the
// stand-in service.
#include <QtTest>

#include <QCalendarWidget>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "AppNavigator.h"
#include "AppRoutes.h"
#include "AppStates.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "FakeService.h"
#include "HomeScreenProvider.h"
#include "Navigator.h"
#include "PageNavigator.h"
#include "PickerWheelGuard.h"
#include "PreferencesStore.h"
#include "ProfileStepper/DetailsStep.h"
#include "ProfileStepper/EducationalStep.h"
#include "ProfileStepper/ExamGoalsStep.h"
#include "ProfileStepper/NameVerificationStep.h"
#include "ProfileStepper/ProfileFormKit.h"
#include "ProfileStepper/StepperHeader.h"
#include "ProfileStepper/WelcomePage.h"
#include "ProfileStepperPage.h"
#include "Screens/NetworkErrorDialog.h"
#include "SignedInFixture.h"
#include "StartedRequests.h"
#include "StateRegistry.h"
#include "TestSupport.h"
#include "TextFieldValue.h"
#include "WireHelpers.h"

namespace {

void choose(ProfileForm::Picker* picker, const QString& label)
{
    QComboBox* combo = picker->combo();
    const int index = combo->findText(label);
    QVERIFY2(index >= 0, qPrintable(label));
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

using Page = NameVerificationStep::Page;

} // namespace

class ProfileDialogTest : public SignedInFixture
{
    Q_OBJECT

private:
    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }

    // The app's window at size with the dialog opened over it, as the route opens it.
    ProfileStepperDialog* openDialog(const QSize& size, bool desktop)
    {
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Linux");
        Constant::screenWidth = size.width();
        m_window = std::make_unique<QWidget>();
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, QColor(0xF3, 0xF4, 0xF9));
        m_window->setPalette(palette);
        m_window->setAutoFillBackground(true);
        m_window->resize(size);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        auto* dialog = new ProfileStepperDialog(m_window.get());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        if (!QTest::qWaitForWindowExposed(dialog))
            return nullptr;
        m_dialog = dialog;
        return dialog;
    }

    void start(ProfileStepperDialogContent* content)
    {
        QTest::mouseClick(content->welcomePage()->startButton(), Qt::LeftButton);
        QTRY_VERIFY(content->showsStepper());
    }

    // A Details step that passes every check, with Karnataka and Mysuru chosen.
    void fillDetails(DetailsStep* details)
    {
        details->address()->input()->setText(QStringLiteral("12 MG Road"));
        details->landmark()->input()->setText(QStringLiteral("Near the park"));
        choose(details->statePicker(), QStringLiteral("Karnataka"));
        QTRY_VERIFY(!home().citiesLoading());
        choose(details->cityPicker(), QStringLiteral("Mysuru"));
        details->zipCode()->input()->setText(QStringLiteral("570001"));
    }

    // Fills every input of a step made of pickers and text fields with a
    // plausible value: the first entry of each picker, a year in each field.
    void fillEverything(QWidget* step)
    {
        for (ProfileForm::Picker* picker : step->findChildren<ProfileForm::Picker*>()) {
            if (picker->combo()->count() > 0)
                choose(picker, picker->combo()->itemText(0));
        }
        for (QLineEdit* input : step->findChildren<QLineEdit*>()) {
            if (input->isVisibleTo(step) && !input->isReadOnly())
                input->setText(QStringLiteral("2019"));
        }
    }

    // Details, Educational and Exam Goals saved: the dialog on Name Verification.
    void reachNameVerification(ProfileStepperDialogContent* content, const QString& shots = QString())
    {
        fillDetails(content->detailsStep());
        QTest::mouseClick(content->detailsStep()->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 1);
        fillEverything(content->educationalStep());
        if (!shots.isEmpty()) {
            scrollToBottom(content->educationalStep());
            shoot(QStringLiteral("profile_educational_bottom_") + shots);
        }
        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 2);
        if (!shots.isEmpty())
            shoot(QStringLiteral("profile_examgoals_") + shots);
        QTest::mouseClick(content->nextButton(2), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 3);
    }

    static void scrollToBottom(QWidget* widget)
    {
        for (QWidget* up = widget; up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                QApplication::processEvents();
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                return;
            }
        }
    }

    void shoot(const QString& name)
    {
        QApplication::processEvents();
        QVERIFY(!TestSupport::saveScreenshot(m_dialog, name).isEmpty());
    }

    std::unique_ptr<QWidget> m_window;
    QPointer<ProfileStepperDialog> m_dialog;

private Q_SLOTS:
    void initTestCase()
    {
        const QDir fonts(qEnvironmentVariable("VANTREL_ASSETS_DIR") + QStringLiteral("/fonts"));
        for (const QString& font : fonts.entryList({"*.woff", "*.ttf", "*.otf"}))
            QFontDatabase::addApplicationFont(fonts.filePath(font));
        setUpOnce();
        Constant::links.insert(QStringLiteral("support_email"), QStringLiteral("support@vantrel.example"));
    }

    void init()
    {
        setUpEach();
        Constant::firstName = QStringLiteral("Asha");
        Constant::lastName = QStringLiteral("Verma");
        Constant::mobile = QStringLiteral("9876543210");
        Constant::userEmail = QStringLiteral("asha@vantrel.example");
        HomeScreenProvider& h = home();
        h.setStepperStarted(false);
        h.setCurrentStep(1);
        h.setSelectedOption(QString());
        for (TextFieldValue* value : {&h.aadhaarNumberController(), &h.holderNameController(),
                                      &h.epicNumberController(), &h.dlNumberController(), &h.dobController()})
            value->clear();
        QFuture<void> states = h.getState();
        QVERIFY(QTest::qWaitFor([&] { return states.isFinished(); }, 10000));
        QCOMPARE(h.states().size(), std::size_t(5));
    }

    void cleanup()
    {
        delete m_dialog;
        m_window.reset();
    }

    // The box's size, the welcome page, "START" and where the step names go.
    void welcomeThenStepper_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("box");
        QTest::newRow("desktop") << QSize(1280, 720) << true << QSize(711, 612);
        QTest::newRow("mobile") << QSize(400, 820) << false << QSize(222, 697);
    }
    void welcomeThenStepper()
    {
        QFETCH(QSize, window);
        QFETCH(bool, desktop);
        QFETCH(QSize, box);
        ProfileStepperDialog* dialog = openDialog(window, desktop);
        QVERIFY(dialog);
        QVERIFY(!dialog->isDismissible());
        QCOMPARE(dialog->card()->size(), box);
        ProfileStepperDialogContent* content = dialog->content();
        QVERIFY(!content->showsStepper());
        QVERIFY(content->titleLine()->isHidden());
        QVERIFY(content->welcomePage()->isVisible());
        QCOMPARE(content->welcomePage()->heading()->text(), QStringLiteral("👋 Welcome to Vantrel!"));
        QCOMPARE(content->welcomePage()->startButton()->text(), QStringLiteral("START"));
        shoot(QStringLiteral("profile_welcome_%1").arg(QTest::currentDataTag()));

        // A click beside the box leaves it open.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(dialog->isVisible());

        start(content);
        QVERIFY(home().stepperStarted());
        QCOMPARE(content->stepIndex(), 0);
        QVERIFY(content->detailsStep()->isVisible());
        const QStringList names{"Details", "Educational", "Exam Goals", "Name Verification"};
        if (desktop) {
            QCOMPARE(content->header()->titles(), names);
            QVERIFY(content->titleLine()->isHidden());
        } else {
            QCOMPARE(content->header()->titles(), QStringList(4, QString()));
            QCOMPARE(content->titleLine()->text(), QStringLiteral("Details"));
            QVERIFY(content->titleLine()->isVisible());
        }
        QVERIFY(content->header()->isActive(0));
        QVERIFY(!content->header()->isActive(1));
        shoot(QStringLiteral("profile_details_%1").arg(QTest::currentDataTag()));
        content->detailsStep()->validate();
        shoot(QStringLiteral("profile_details_errors_%1").arg(QTest::currentDataTag()));
        scrollToBottom(content->detailsStep());
        shoot(QStringLiteral("profile_details_bottom_%1").arg(QTest::currentDataTag()));

        // A new opening skips the welcome page and starts on Details, empty.
        content->detailsStep()->address()->input()->setText(QStringLiteral("typed before"));
        delete m_dialog;
        dialog = openDialog(window, desktop);
        QVERIFY(dialog);
        QVERIFY(dialog->content()->showsStepper());
        QCOMPARE(dialog->content()->stepIndex(), 0);
        QCOMPARE(dialog->content()->detailsStep()->address()->text(), QString());
        QCOMPARE(dialog->content()->detailsStep()->firstName()->text(), QStringLiteral("Asha"));
    }

    // A dialog over the phone's window takes no more than the window: its
    // card wraps its content to the window's width.
    void dialogsFitThePhoneWindow_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("connection lost") << QStringLiteral("connection lost");
        QTest::newRow("profile welcome") << QStringLiteral("profile welcome");
        QTest::newRow("date of birth") << QStringLiteral("date of birth");
    }
    void dialogsFitThePhoneWindow()
    {
        QFETCH(QString, dialog);
        const QSize window(400, 820);
        CardDialog* shown = nullptr;
        if (dialog == QLatin1String("profile welcome")) {
            shown = openDialog(window, false);
        } else {
            QVERIFY(openDialog(window, false));
            delete m_dialog;
            if (dialog == QLatin1String("connection lost"))
                shown = new NetworkErrorDialog(m_window.get());
            else
                shown = new DateOfBirthPicker(m_window.get());
            shown->setAttribute(Qt::WA_DeleteOnClose);
            shown->open();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
        }
        QVERIFY(shown);
        QApplication::processEvents();
        QCOMPARE(m_window->size(), window);
        QCOMPARE(shown->geometry(), m_window->geometry());
        QVERIFY2(
            shown->card()->geometry().left() >= 0 && shown->card()->geometry().right() < window.width(),
            qPrintable(QStringLiteral("card at %1, %2 wide").arg(shown->card()->x()).arg(shown->card()->width())));
        const QStringList cut = TestSupport::cutWidgets(shown);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        QVERIFY(!TestSupport::saveScreenshot(shown, QStringLiteral("dialog_on_phone_") + dialog.replace(' ', '_'))
                     .isEmpty());
        shown->close();
    }

    // On the mobile form the dialog covers the window and never widens it:
    // every step wraps to the box, and opens scrolled to its top.
    void stepsStayWithinTheWindow()
    {
        const QSize window(400, 820);
        ProfileStepperDialog* dialog = openDialog(window, false);
        QVERIFY(dialog);
        // Focus moves with the steps, as it does for the student.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        ProfileStepperDialogContent* content = dialog->content();
        start(content);
        const auto faults = [&] {
            QStringList found;
            if (m_window->size() != window)
                found << QStringLiteral("window %1 wide").arg(m_window->width());
            if (dialog->width() > window.width())
                found << QStringLiteral("dialog %1 wide").arg(dialog->width());
            for (auto* page : content->findChildren<QScrollArea*>()) {
                if (page->isVisible() && page->widget() && page->widget()->width() > page->viewport()->width() &&
                    page->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                    found << QStringLiteral("step %1 wide in %2")
                                 .arg(page->widget()->width())
                                 .arg(page->viewport()->width());
                if (page->isVisible() && page->verticalScrollBar()->value() != 0)
                    found << QStringLiteral("step scrolled to %1").arg(page->verticalScrollBar()->value());
            }
            return found;
        };
        QTRY_VERIFY2(faults().isEmpty(), qPrintable(faults().join(QStringLiteral("; "))));
        // A step left scrolled down does not hand its scroll to the next.
        scrollToBottom(content->detailsStep());
        fillDetails(content->detailsStep());
        QTest::mouseClick(content->detailsStep()->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 1);
        QTRY_VERIFY2(faults().isEmpty(), qPrintable(faults().join(QStringLiteral("; "))));
        fillEverything(content->educationalStep());
        scrollToBottom(content->educationalStep());
        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 2);
        QTRY_VERIFY2(faults().isEmpty(), qPrintable(faults().join(QStringLiteral("; "))));
        scrollToBottom(content->examGoalsStep());
        QTest::mouseClick(content->nextButton(2), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 3);
        QTRY_VERIFY2(faults().isEmpty(), qPrintable(faults().join(QStringLiteral("; "))));
        shoot(QStringLiteral("profile_name_verification_opened_mobile"));
        QVERIFY2(faults().isEmpty(), qPrintable(faults().join(QStringLiteral("; "))));
    }

    // The back action is not held by the dialog: Esc and the mobile back key
    // close it on any step, so a student can leave without finishing.
    void backActionClosesTheDialog_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("key");
        QTest::newRow("desktop, Esc") << QSize(1280, 720) << true << int(Qt::Key_Escape);
        QTest::newRow("mobile, Esc") << QSize(400, 820) << false << int(Qt::Key_Escape);
        QTest::newRow("mobile, back") << QSize(400, 820) << false << int(Qt::Key_Back);
    }
    void backActionClosesTheDialog()
    {
        QFETCH(QSize, window);
        QFETCH(bool, desktop);
        QFETCH(int, key);
        ProfileStepperDialog* dialog = openDialog(window, desktop);
        QVERIFY(dialog);
        QVERIFY(dialog->closesOnBack());
        if (!dialog->content()->showsStepper())
            start(dialog->content());
        QVERIFY(dialog->content()->detailsStep()->isVisible());
        QTest::keyClick(dialog->content()->detailsStep()->address()->input(), Qt::Key(key));
        QTRY_VERIFY(!m_dialog || !m_dialog->isVisible());
    }

    // A wheel turned over the city picker scrolls the step and leaves the
    // city chosen (the guard the app installs at start).
    void wheelOverThePickerScrollsTheStep_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop") << QSize(1280, 720) << true;
        QTest::newRow("mobile") << QSize(400, 820) << false;
    }
    void wheelOverThePickerScrollsTheStep()
    {
        QFETCH(QSize, window);
        QFETCH(bool, desktop);
        PickerWheelGuard::install();
        ProfileStepperDialog* dialog = openDialog(window, desktop);
        QVERIFY(dialog);
        if (!dialog->content()->showsStepper())
            start(dialog->content());
        DetailsStep* details = dialog->content()->detailsStep();
        fillDetails(details);
        QScrollArea* scroll = nullptr;
        for (QWidget* up = details; up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<QScrollArea*>(up);
        QVERIFY(scroll);
        QApplication::processEvents();
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(0);
        QComboBox* city = details->cityPicker()->combo();
        scroll->ensureWidgetVisible(city);
        const int before = scroll->verticalScrollBar()->value();
        // One notch handed up the parents while ignored, as the application
        // does with a wheel from the mouse.
        const QPoint spot = city->mapToGlobal(city->rect().center());
        for (QWidget* w = city; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            QWheelEvent wheel(w->mapFromGlobal(QPointF(spot)), QPointF(spot), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
            if (wheel.isAccepted()) {
                QVERIFY(w != city);
                break;
            }
        }
        QCOMPARE(city->currentText(), QStringLiteral("Mysuru"));
        QCOMPARE(home().selectedCity(), std::optional<QString>(QStringLiteral("Mysuru")));
        QVERIFY(scroll->verticalScrollBar()->value() > before ||
                scroll->verticalScrollBar()->value() == scroll->verticalScrollBar()->maximum());
    }

    // The route opens the box by the name HomeScreenProvider uses.
    void openedByName()
    {
        registerAppRoutes();
        PageNavigator pages;
        pages.resize(1280, 720);
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        QApplication::setActiveWindow(&pages);
        {
            AppNavigator navigator(&pages);
            navigator.showDialog(QStringLiteral("ProfileStepperPage"));
            QTRY_VERIFY(qobject_cast<ProfileStepperDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<ProfileStepperDialog*>(QApplication::activeModalWidget());
            QVERIFY(!dialog->isDismissible());
            QCOMPARE(dialog->card()->size(), QSize(711, 612));
            // The identity request closes it as the topmost dialog.
            navigator.closeTopDialog();
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        StateRegistry::instance().setNavigator(&m_navigator);
        QCOMPARE(ProfileStepperDialog::boxSize(QSize(1800, 1000)), QSize(1000, 850));
    }

    void detailsChecks_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QStringList>("expected"); // objectName=message of every failing field
        QTest::newRow("everything empty")
            << "all"
            << QStringList{"address=Address is required", "landmark=Landmark is required",
                           "statePicker=Please select a state", "cityPicker=Please select a city",
                           "zipCode=Zip Code is required"};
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
        if (broken == QLatin1String("contact"))
            Constant::mobile.clear();
        if (broken == QLatin1String("email"))
            Constant::userEmail = QStringLiteral("asha.vantrel.example");
        home().setStepperStarted(true);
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
        if (broken == QLatin1String("city")) {
            choose(details->statePicker(), QStringLiteral("Delhi"));
            QTRY_VERIFY(!home().citiesLoading());
        }
        m_service->clearRequests();

        StartedRequests started;
        QTest::mouseClick(details->proceedButton(), Qt::LeftButton);
        QStringList shown;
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
            QTRY_COMPARE(content->stepIndex(), 1);
        }
    }

    // What the address save sends, and the move to Educational on success.
    void detailsSaveMovesOn()
    {
        home().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(400, 820), false);
        QVERIFY(dialog);
        ProfileStepperDialogContent* content = dialog->content();
        DetailsStep* details = content->detailsStep();
        fillDetails(details);
        QCOMPARE(fieldValue(m_service->lastRequestTo("/get-cities"), "state"), QStringLiteral("Karnataka"));
        QTest::mouseClick(details->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 1);
        const auto request = m_service->lastRequestTo("/update-student-address/");
        QCOMPARE(fieldNames(request),
                 (QStringList{"student_id", "address", "landmark", "city", "state", "pincode"}));
        QCOMPARE(fieldValue(request, "student_id"), QStringLiteral("101"));
        QCOMPARE(fieldValue(request, "address"), QStringLiteral("12 MG Road"));
        QCOMPARE(fieldValue(request, "landmark"), QStringLiteral("Near the park"));
        QCOMPARE(fieldValue(request, "city"), QStringLiteral("Mysuru"));
        QCOMPARE(fieldValue(request, "state"), QStringLiteral("Karnataka"));
        QCOMPARE(fieldValue(request, "pincode"), QStringLiteral("570001"));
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
        QTest::mouseClick(details->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 1);
        QCOMPARE(m_service->requestsTo("/update-student-address/").size(), std::size_t(2));

        // The state and city chosen survive into the next opening.
        delete m_dialog;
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
        QTest::newRow("refused") << "refused";
        QTest::newRow("status 500") << "500";
        QTest::newRow("not JSON") << "garbage";
        QTest::newRow("dropped connection") << "drop";
    }
    void failedSaveStays()
    {
        QFETCH(QString, fault);
        home().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(1280, 720), true);
        QVERIFY(dialog);
        ProfileStepperDialogContent* content = dialog->content();
        DetailsStep* details = content->detailsStep();
        fillDetails(details);
        const char* path = "/update-student-address/";
        if (fault == QLatin1String("refused"))
            m_service->hold(path, "save", 200, R"({"success":false,"message":"Address rejected"})");
        else if (fault == QLatin1String("500"))
            m_service->hold(path, "save", 500, R"({"success":true,"message":"Saved"})");
        else if (fault == QLatin1String("garbage"))
            m_service->hold(path, "save", 200, "<html>gateway</html>");
        else
            m_service->drop(path);

        QTest::mouseClick(details->proceedButton(), Qt::LeftButton);
        QVERIFY(home().addressSaving());
        QVERIFY(details->proceedButton()->isHidden());
        QVERIFY(details->findChild<BusyIndicator*>(QStringLiteral("addressSaving"))->isVisible());
        if (fault != QLatin1String("drop"))
            shoot(QStringLiteral("profile_details_saving"));
        // A second press while the save runs starts nothing.
        content->advance(ProfileStepperDialogContent::Details);
        m_service->openGate("save");
        QTRY_VERIFY(!home().addressSaving());
        QApplication::processEvents();
        QCOMPARE(m_service->requestsTo(path).size(), std::size_t(1));
        QCOMPARE(content->stepIndex(), 0);
        QVERIFY(details->proceedButton()->isVisible());
        QCOMPARE(details->address()->text(), QStringLiteral("12 MG Road"));
        QCOMPARE(details->cityPicker()->combo()->currentText(), QStringLiteral("Mysuru"));
        // Nothing is reported but, for a save that got no reply, the one no-reply bar.
        for (const QString& message : m_messenger.messages)
            QCOMPARE(message,
                     QStringLiteral("Could not reach the service. Please check your connection and try again."));
    }

    // Choosing a state empties the cities and shows the indicator until the
    // state's own cities arrive.
    void stateChoiceLoadsCities()
    {
        home().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(1280, 720), true);
        QVERIFY(dialog);
        DetailsStep* details = dialog->content()->detailsStep();
        QCOMPARE(details->statePicker()->combo()->count(), 5);
        QCOMPARE(details->statePicker()->combo()->placeholderText(), QStringLiteral("State/Province"));
        fillDetails(details);

        m_service->hold(
            "/get-cities", "cities", 200,
            R"({"success":true,"data":[{"id":1,"city":"Chennai","state_id":4},{"id":2,"city":null,"state_id":4}]})");
        choose(details->statePicker(), QStringLiteral("Tamil Nadu"));
        QVERIFY(home().citiesLoading());
        QVERIFY(!home().selectedCity());
        QVERIFY(details->cityPicker()->isHidden());
        QVERIFY(details->findChild<BusyIndicator*>(QStringLiteral("citiesLoading"))->isVisible());
        m_service->openGate("cities");
        QTRY_VERIFY(!home().citiesLoading());
        QVERIFY(details->cityPicker()->isVisible());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/get-cities"), "state"), QStringLiteral("Tamil Nadu"));
        // The nameless city cannot be chosen and is left out.
        QCOMPARE(details->cityPicker()->combo()->count(), 1);
        QCOMPARE(details->cityPicker()->combo()->currentIndex(), -1);
        QCOMPARE(home().selectedState(), std::optional<QString>(QStringLiteral("Tamil Nadu")));
    }

    void detailsTexts()
    {
        home().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(1280, 720), true);
        QVERIFY(dialog);
        DetailsStep* details = dialog->content()->detailsStep();
        QCOMPARE(
            details->findChild<QLabel*>(QStringLiteral("notice"))->text(),
            QStringLiteral("Please review and confirm your details. Your name,email & contact number is locked "
                           "and cannot be edited."));
        QCOMPARE(details->zipCode()->input()->placeholderText(), QStringLiteral("Zip Code / Postal Code  *"));
        QCOMPARE(details->zipCode()->findChild<QLabel*>(QStringLiteral("fieldLabel"))->text(),
                 QStringLiteral("Zip Code / Postal Code *"));
        QCOMPARE(details->contactNumber()->input()->placeholderText(), QStringLiteral("Contact Number *"));
        QCOMPARE(details->email()->input()->placeholderText(), QStringLiteral("Email ID *"));
        QCOMPARE(details->mailSupportButton()->text(), QStringLiteral(" No, Mail Support"));
        QCOMPARE(details->proceedButton()->text(), QStringLiteral("Yes Proceed"));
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

    // Half-width fields: the whole width below a window of 500, W / 4.3 from 500 on.
    void halfWidthFields_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("fieldWidth");
        QTest::newRow("499") << 499 << -1;
        QTest::newRow("500") << 500 << 116;
        QTest::newRow("1280") << 1280 << 297;
    }
    void halfWidthFields()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, fieldWidth);
        home().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(windowWidth, 800), windowWidth > 1000);
        QVERIFY(dialog);
        DetailsStep* details = dialog->content()->detailsStep();
        QApplication::processEvents();
        if (fieldWidth < 0) {
            QCOMPARE(details->firstName()->width(), details->address()->width());
            QVERIFY(details->lastName()->y() > details->firstName()->y());
        } else {
            QCOMPARE(details->firstName()->width(), fieldWidth);
            const bool fits = 2 * fieldWidth + 16 <= details->width();
            QCOMPARE(details->lastName()->y() == details->firstName()->y(), fits);
        }
    }

    // The chooser: no kind, no move; a kind and "    NEXT    " open its form;
    // the form's back button returns with the kind and inputs kept.
    void chooserAndFormPages_data()
    {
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
        NameVerificationStep step;
        step.resize(700, 700);
        step.show();
        QCOMPARE(step.page(), Page::Chooser);
        QCOMPARE(step.nextButton()->text(), QStringLiteral("    NEXT    "));
        QCOMPARE(step.methodPicker()->combo()->placeholderText(), QStringLiteral("Select Verification Method"));
        QCOMPARE(step.methodPicker()->combo()->count(), 3);
        QTest::mouseClick(step.nextButton(), Qt::LeftButton);
        QCOMPARE(home().currentStep(), 1);
        QCOMPARE(step.page(), Page::Chooser);

        choose(step.methodPicker(), label);
        QTest::mouseClick(step.nextButton(), Qt::LeftButton);
        QCOMPARE(home().currentStep(), 2);
        QCOMPARE(int(step.page()), page);
        QWidget* shown = step.findChild<QStackedWidget*>()->currentWidget();
        QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("formTitle"))->text(), title);
        QCOMPARE(step.backButton(Page(page))->text(), back);
        QCOMPARE(step.verifyButton(Page(page))->text(), QStringLiteral("VERIFY"));

        step.holderName()->input()->setText(QStringLiteral("Asha Verma"));
        QTest::mouseClick(step.backButton(Page(page)), Qt::LeftButton);
        QCOMPARE(home().currentStep(), 1);
        QCOMPARE(step.page(), Page::Chooser);
        QCOMPARE(step.methodPicker()->combo()->currentText(), label);
        QCOMPARE(home().holderNameController().text(), QStringLiteral("Asha Verma"));
    }

    // "VERIFY" checks the inputs of the page shown; an empty one sends nothing.
    void verifyChecks_data()
    {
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
        NameVerificationStep step;
        step.resize(600, 700);
        step.show();
        home().setSelectedOption(kind);
        home().setCurrentStep(2);
        const QList<ProfileForm::Field*> inputs{step.aadhaarNumber(), step.holderName(), step.epicNumber(),
                                                step.dlNumber(), step.dateOfBirth()};
        for (ProfileForm::Field* input : inputs) {
            if (filled.contains(input->objectName()))
                input->input()->setText(QStringLiteral("XYZ1234567"));
        }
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
        QCOMPARE(started.to("/verify-identity"), 0);
        QVERIFY(m_service->requestsTo("/verify-identity").empty());
    }

    // A filled form starts the identity request with the dialog's inputs.
    void verifySends()
    {
        NameVerificationStep step;
        step.resize(600, 700);
        step.show();
        home().setSelectedOption(QStringLiteral("Voter ID"));
        home().setCurrentStep(2);
        QTest::keyClicks(step.holderName()->input(), QStringLiteral("Asha Verma"));
        QTest::keyClicks(step.epicNumber()->input(), QStringLiteral("ABC1234567"));
        m_service->hold("/verify-identity", "verify", 422,
                        R"({"status":"failed","message":"EPIC number not found"})");
        // The button's face, beside its label.
        const auto face = [&step] {
            QWidget* button = step.verifyButton(Page::VoterId);
            return button->grab().toImage().pixelColor(10, button->height() / 2);
        };
        const QColor ready = face();
        QTest::mouseClick(step.verifyButton(Page::VoterId), Qt::LeftButton);
        QVERIFY(home().verifying());
        // "VERIFY" stays in place but cannot be pressed again while the request
        // runs, and looks it.
        QVERIFY(step.verifyButton(Page::VoterId)->isVisible());
        QVERIFY(!step.verifyButton(Page::VoterId)->isEnabled());
        QVERIFY(face() != ready);
        QVERIFY(face().hslSaturation() < ready.hslSaturation());
        QTest::mouseClick(step.verifyButton(Page::VoterId), Qt::LeftButton);
        m_service->openGate("verify");
        QTRY_VERIFY(!home().verifying());
        QVERIFY(step.verifyButton(Page::VoterId)->isEnabled());
        QCOMPARE(face(), ready);
        QCOMPARE(m_service->requestsTo("/verify-identity").size(), std::size_t(1));
        const auto request = m_service->lastRequestTo("/verify-identity");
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
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Linux");
        Constant::screenWidth = desktop ? 1280 : 400;
        home().setSelectedOption(QStringLiteral("Aadhaar"));
        home().setCurrentStep(2);
        NameVerificationStep step;
        step.show();
        QCOMPARE(step.page(), Page::Aadhaar);
        QCOMPARE(step.aadhaarNumber()->input()->placeholderText(), hint);
        QTest::keyClicks(step.aadhaarNumber()->input(), QStringLiteral("1234567890123"));
        QCOMPARE(step.aadhaarNumber()->text(), QStringLiteral("123456789012"));
        QCOMPARE(home().aadhaarNumberController().text(), QStringLiteral("123456789012"));
        QCOMPARE(step.aadhaarNumber()->findChild<QLabel*>(QStringLiteral("counter"))->text(),
                 QStringLiteral("12/12"));
        // The shared holder drives the input too (the Aadhaar popup edits it).
        home().aadhaarNumberController().setText(QStringLiteral("9999"));
        QCOMPARE(step.aadhaarNumber()->text(), QStringLiteral("9999"));
    }

    // The date picker: 1 January 1900 to today, opening on 1 January 2000.
    void dateOfBirthPicker()
    {
        home().setSelectedOption(QStringLiteral("Driving License"));
        home().setCurrentStep(2);
        home().dobController().setText(QStringLiteral("1990-07-01"));
        NameVerificationStep step;
        step.resize(600, 700);
        step.show();
        QVERIFY(QTest::qWaitForWindowExposed(&step));
        QCOMPARE(step.dateOfBirth()->text(), QStringLiteral("1990-07-01"));
        QVERIFY(step.dateOfBirth()->input()->isReadOnly());

        const auto openPicker = [&step]() -> DateOfBirthPicker* {
            QTest::mouseClick(step.dateOfBirth()->input(), Qt::LeftButton);
            return qobject_cast<DateOfBirthPicker*>(QApplication::activeModalWidget());
        };
        DateOfBirthPicker* picker = openPicker();
        QVERIFY(picker);
        QCalendarWidget* calendar = picker->calendar();
        QCOMPARE(calendar->minimumDate(), QDate(1900, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate::currentDate());
        QCOMPARE(calendar->selectedDate(), QDate(2000, 1, 1));
        calendar->setSelectedDate(QDate(1998, 3, 5));
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        QVERIFY(!TestSupport::saveScreenshot(picker, QStringLiteral("profile_date_of_birth_picker")).isEmpty());
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
        QCOMPARE(home().dobController().text(), QStringLiteral("1990-07-01"));

        QTRY_VERIFY(!QApplication::activeModalWidget());
        picker = openPicker();
        QVERIFY(picker);
        picker->calendar()->setSelectedDate(QDate(1998, 3, 5));
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        QCOMPARE(home().dobController().text(), QStringLiteral("1998-03-05"));
        QCOMPARE(step.dateOfBirth()->text(), QStringLiteral("1998-03-05"));
    }

    // Forward only through saves, back through "PREVIOUS", never past the last step.
    void throughTheSteps()
    {
        home().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(400, 820), false);
        QVERIFY(dialog);
        ProfileStepperDialogContent* content = dialog->content();
        fillDetails(content->detailsStep());
        QTest::mouseClick(content->detailsStep()->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 1);

        // An empty Educational step sends nothing.
        StartedRequests started;
        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        QCOMPARE(started.to("/update-educational-background/"), 0);
        QVERIFY(m_service->requestsTo("/update-educational-background/").empty());
        QCOMPARE(content->stepIndex(), 1);

        // Back while the save runs: the success still moves one step on from
        // where the student is then.
        fillEverything(content->educationalStep());
        m_service->hold("/update-educational-background/", "save", 200,
                        R"({"success":true,"message":"Educational background saved successfully"})");
        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        QVERIFY(home().educationSaving());
        QVERIFY(content->nextButton(1)->isHidden());
        QVERIFY(content->previousButton(1)->isEnabled());
        QTest::mouseClick(content->previousButton(1), Qt::LeftButton);
        QCOMPARE(content->stepIndex(), 0);
        m_service->openGate("save");
        QTRY_COMPARE(content->stepIndex(), 1);
        QVERIFY(content->nextButton(1)->isVisible());

        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 2);
        QCOMPARE(content->titleLine()->text(), QStringLiteral("Exam Goals"));
        QTest::mouseClick(content->previousButton(2), Qt::LeftButton);
        QCOMPARE(content->stepIndex(), 1);
        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 2);
        QTest::mouseClick(content->nextButton(2), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 3);
        QCOMPARE(content->titleLine()->text(), QStringLiteral("Name Verification"));
        QVERIFY(content->nameVerificationStep()->isVisible());
        for (int i = 0; i < 4; ++i)
            QVERIFY(content->header()->isActive(i));
        started.clear();
        content->advance(ProfileStepperDialogContent::NameVerification);
        content->advance(ProfileStepperDialogContent::ExamGoals);
        QCOMPARE(started.count(), 0);
        QCOMPARE(content->stepIndex(), 3);
        QCOMPARE(m_service->requestsTo("/save-exam-goals/").size(), std::size_t(1));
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
        home().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(window, desktop);
        QVERIFY(dialog);
        ProfileStepperDialogContent* content = dialog->content();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        reachNameVerification(content, tag);
        NameVerificationStep* step = content->nameVerificationStep();
        shoot(QStringLiteral("profile_verification_chooser_") + tag);
        choose(step->methodPicker(), QStringLiteral("Driving License Verification"));
        QTest::mouseClick(step->nextButton(), Qt::LeftButton);
        QTest::mouseClick(step->verifyButton(Page::DrivingLicense), Qt::LeftButton);
        shoot(QStringLiteral("profile_verification_licence_") + tag);
        QTest::mouseClick(step->backButton(Page::DrivingLicense), Qt::LeftButton);
        choose(step->methodPicker(), QStringLiteral("Voter ID Verification"));
        QTest::mouseClick(step->nextButton(), Qt::LeftButton);
        shoot(QStringLiteral("profile_verification_voter_") + tag);
        QTest::mouseClick(step->backButton(Page::VoterId), Qt::LeftButton);
        choose(step->methodPicker(), QStringLiteral("Aadhaar Verification"));
        QTest::mouseClick(step->nextButton(), Qt::LeftButton);
        QTest::keyClicks(step->aadhaarNumber()->input(), QStringLiteral("1234"));
        m_service->hold("/verify-identity", "verify", 200,
                        R"({"status":"success","message":"OTP sent","ref_id":77})");
        QTest::mouseClick(step->verifyButton(Page::Aadhaar), Qt::LeftButton);
        QVERIFY(step->verifyButton(Page::Aadhaar)->isHidden());
        shoot(QStringLiteral("profile_verification_aadhaar_") + tag);
        m_service->openGate("verify");
        // A 200 reply closes the dialog, the topmost route.
        QTRY_VERIFY(!home().verifying());
        QCOMPARE(fieldValue(m_service->lastRequestTo("/verify-identity"), "type"), QStringLiteral("aadhar"));
    }
};

QTEST_MAIN(ProfileDialogTest)
#include "tst_profile_dialog.moc"
