/*
 * Gives each test a known starting state and drives the dialog as a user would, with clicks, typed
 * text and picker choices. A suite calls initSuite once, then initEach and cleanupEach around each
 * test, because the provider states and the Constant fields outlast a single test. openDialog
 * comes before any helper that takes the dialog's content, and it also sets the dialog that shoot
 * photographs. A failed check inside a void helper ends only that helper, not the test that called
 * it.
 */
#pragma once

// The fixture the profile completion dialog's tests share: the app's window
// with the dialog opened over it, the stand-in service with its states, and
// ways to fill and pass the steps.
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

#include "AppRoutes.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "FakeService.h"
#include "Navigation/AppNavigator.h"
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
#include "Provider/HomeScreenProvider.h"
#include "Screens/NetworkErrorDialog.h"
#include "SignedInFixture.h"
#include "StartedRequests.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"
#include "State/TextFieldValue.h"
#include "TestSupport.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"

namespace {

// Picks the entry with this label as a user would. A label that is not in the list fails the check
// and is printed with the failure.
inline void choose(ProfileForm::Picker* picker, const QString& label)
{
    QComboBox* combo = picker->combo();
    const int index = combo->findText(label);
    QVERIFY2(index >= 0, qPrintable(label));
    combo->setCurrentIndex(index);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand for the code that listens to it.
    Q_EMIT combo->activated(index);
}

using Page = NameVerificationStep::Page;

} // namespace

class ProfileDialogFixture : public SignedInFixture
{
protected:
    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }

    // The app's window at size with the dialog opened over it, as the route opens it.
    ProfileStepperDialog* openDialog(const QSize& size, bool desktop)
    {
        // Platform name and width are both set before the dialog is built, so that it meets the
        // intended values from the start.
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Linux");
        Constant::screenWidth = size.width();
        m_window = std::make_unique<QWidget>();
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, QColor(0xF3, 0xF4, 0xF9));
        m_window->setPalette(palette);
        m_window->setAutoFillBackground(true);
        m_window->resize(size);
        m_window->show();
        // A null result means a window never appeared, so callers have to check it.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        auto* dialog = new ProfileStepperDialog(home(), m_window.get());
        // The dialog deletes itself when closed, which may happen in the middle of a test. This is
        // why m_dialog is a QPointer, which turns null by then.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // open() returns at once, unlike exec(), so the test can go on and drive the dialog.
        dialog->open();
        if (!QTest::qWaitForWindowExposed(dialog))
            return nullptr;
        m_dialog = dialog;
        return dialog;
    }

    void start(ProfileStepperDialogContent* content)
    {
        // Needs the dialog to be on its welcome page; returns once the stepper has replaced it.
        QTest::mouseClick(content->welcomePage()->startButton(), Qt::LeftButton);
        QTRY_VERIFY(content->showsStepper());
    }

    // A Details step that passes every check, with Karnataka and Mysuru chosen.
    void fillDetails(DetailsStep* details)
    {
        details->address()->input()->setText(QStringLiteral("12 MG Road"));
        details->landmark()->input()->setText(QStringLiteral("Near the park"));
        choose(details->statePicker(), QStringLiteral("Karnataka"));
        // Choosing a state starts loading its cities. Without this wait "Mysuru" might not be in
        // the city picker yet, and choose would fail.
        QTRY_VERIFY(!home().profile().citiesLoading());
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
            // isVisibleTo asks whether the field would show if the step did, so hidden fields are
            // passed over even when the step itself is not on screen.
            if (input->isVisibleTo(step) && !input->isReadOnly())
                input->setText(QStringLiteral("2019"));
        }
    }

    // Details, Educational and Exam Goals saved: the dialog on Name Verification.
    void reachNameVerification(ProfileStepperDialogContent* content, const QString& shots = QString())
    {
        fillDetails(content->detailsStep());
        QTest::mouseClick(content->detailsStep()->proceedButton(), Qt::LeftButton);
        // Each click is followed by a wait for the step index, because the next button belongs to
        // a step that may not be showing yet.
        QTRY_COMPARE(content->stepIndex(), 1);
        fillEverything(content->educationalStep());
        // A non-empty shots turns the pictures on and ends their names: "mobile" gives
        // profile_educational_bottom_mobile.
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
        // Climbs from the widget itself through its parents to the nearest scroll area. If there
        // is none, nothing happens.
        for (QWidget* up = widget; up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                // Pending layout work has to run first, or the scroll bar's maximum could still be
                // that of the old content.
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
    // Not the owner: the dialog is a child of m_window and may also delete itself on closing.
    QPointer<ProfileStepperDialog> m_dialog;

    // What every test of the suites runs before and after itself.
    void initSuite()
    {
        const QDir fonts(qEnvironmentVariable("VANTREL_ASSETS_DIR") + QStringLiteral("/fonts"));
        for (const QString& font : fonts.entryList({"*.woff", "*.ttf", "*.otf"}))
            QFontDatabase::addApplicationFont(fonts.filePath(font));
        setUpOnce();
        Constant::links.insert(QStringLiteral("support_email"), QStringLiteral("support@vantrel.example"));
    }
    void initEach()
    {
        setUpEach();
        Constant::firstName = QStringLiteral("Asha");
        Constant::lastName = QStringLiteral("Verma");
        Constant::mobile = QStringLiteral("9876543210");
        Constant::userEmail = QStringLiteral("asha@vantrel.example");
        HomeScreenProvider& h = home();
        // Step 1 is the chooser of the Name Verification step and 2 its form, so a test that ended
        // on a form must not hand that on to the next.
        h.profile().setStepperStarted(false);
        h.profile().setCurrentStep(1);
        h.setSelectedOption(QString());
        // These holders live in the provider and outlast the inputs they feed; uncleared text
        // would turn up in the next test's form.
        for (TextFieldValue* value : {&h.identity().aadhaarNumberController(),
                                      &h.identity().holderNameController(), &h.identity().epicNumberController(),
                                      &h.identity().dlNumberController(), &h.identity().dobController()})
            value->clear();
        // fillDetails chooses from these states, so they are loaded before the test begins, with
        // up to ten seconds allowed.
        QFuture<void> states = h.getState();
        QVERIFY(QTest::qWaitFor([&] { return states.isFinished(); }, 10000));
        QCOMPARE(h.profile().states().size(), std::size_t(5));
    }
    void cleanupEach()
    {
        // The dialog goes before the window that is its parent. If it has already closed and
        // deleted itself, the pointer is null and the delete does nothing.
        delete m_dialog;
        m_window.reset();
    }
};
