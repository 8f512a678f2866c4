// The profile completion dialog as a whole: the frame, the welcome page, the
// way out, and the steps' navigation, against the stand-in service.
#include "ProfileDialogFixture.h"

#include <QCheckBox>

#include "Kit/AppFont.h"

namespace {

// The window sizes the dialog's geometry is checked at: the three desktop
// sizes from the smallest up, and the mobile form.
void addWindowRows()
{
    // The tests that use these rows fetch the columns by these exact names; renaming one here
    // means renaming it in their QFETCH lines.
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("800x600") << QSize(800, 600) << true;
    QTest::newRow("1000x700") << QSize(1000, 700) << true;
    QTest::newRow("1280x720") << QSize(1280, 720) << true;
    QTest::newRow("mobile") << QSize(400, 820) << false;
}

} // namespace

// Opens the real dialog over a window of a given size and checks its geometry, its behaviour on
// keys, clicks and the wheel, and the way through its four steps. A later step is reached only by
// filling in the one before it and letting its save succeed, so the tests that look at several
// steps walk through them in order: Details, Educational, Exam Goals, Name Verification. The
// service behind the fixture answers those saves and can hold a reply back, and home().profile()
// keeps what outlives a dialog, such as whether the steps have been started. Positions are read
// only after the pending layout events have run.
class ProfileDialogTest : public ProfileDialogFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initSuite(); }
    void init() { initEach(); }
    void cleanup() { cleanupEach(); }

    // The box's size, the welcome page, "START" and where the step names go.
    void welcomeThenStepper_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSize>("box");
        // The expected boxes fit the window's width / 1.8 and its height * 0.85, cut to whole
        // pixels: 1280 / 1.8 = 711.1 and 720 * 0.85 = 612 here, 400 / 1.8 = 222.2 and 820 * 0.85 =
        // 697 for the mobile form.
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
        // This flag belongs to the profile and not to the dialog, so it is still set when the
        // dialog is opened again below.
        QVERIFY(home().profile().stepperStarted());
        QCOMPARE(content->stepIndex(), 0);
        QVERIFY(content->detailsStep()->isVisible());
        const QStringList names{"Details", "Educational", "Exam Goals", "Name Verification"};
        // The desktop header carries the step names itself. The mobile header keeps four entries
        // with empty titles, and the line above the step names the current one instead.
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
        // Runs the checks directly, so the error texts are in the picture without a press of the
        // button.
        content->detailsStep()->validate();
        shoot(QStringLiteral("profile_details_errors_%1").arg(QTest::currentDataTag()));
        scrollToBottom(content->detailsStep());
        shoot(QStringLiteral("profile_details_bottom_%1").arg(QTest::currentDataTag()));

        // A new opening skips the welcome page and starts on Details, empty.
        content->detailsStep()->address()->input()->setText(QStringLiteral("typed before"));
        delete m_dialog;
        // The old widgets, and what was typed into them, are gone with the old dialog. The address
        // therefore comes back empty, while the first name is there again without any typing.
        dialog = openDialog(window, desktop);
        QVERIFY(dialog);
        QVERIFY(dialog->content()->showsStepper());
        QCOMPARE(dialog->content()->stepIndex(), 0);
        QCOMPARE(dialog->content()->detailsStep()->address()->text(), QString());
        QCOMPARE(dialog->content()->detailsStep()->firstName()->text(), QStringLiteral("Asha"));
    }

    // A dialog over the phone's window takes no more than the window: its
    // card wraps its content to the window's width.
    // The stepper's header at every window size: each step title is whole or
    // its start with "…", in one line, clear of its own circle and the next
    // step's, the last inside the header; the circles stand in order.
    void headerTitlesKeepClearOfTheCircles_data() { addWindowRows(); }
    void headerTitlesKeepClearOfTheCircles()
    {
        QFETCH(QSize, window);
        QFETCH(bool, desktop);
        ProfileStepperDialog* dialog = openDialog(window, desktop);
        QVERIFY(dialog);
        ProfileStepperDialogContent* content = dialog->content();
        start(content);
        StepperHeader* header = content->header();
        // The places are computed from the header's width, so they are read only once it is shown
        // and has one.
        QTRY_VERIFY(header->isVisible() && header->width() > 0);
        const QList<StepperHeader::Place> places = header->places();
        const QStringList titles = header->titles();
        QCOMPARE(places.size(), 4);
        // Has to be the font the header draws its titles with; measured with another one, the
        // width check below would mean nothing.
        const QFontMetricsF metrics(AppFont::footnote(QFont::Medium));
        const QChar ellipsis(0x2026);
        int whole = 0;
        for (int i = 0; i < places.size(); ++i) {
            const StepperHeader::Place& place = places[i];
            const QString tag = QStringLiteral("%1 \"%2\"").arg(i).arg(place.text);
            // The positions are fractions of a pixel, hence the half pixel of tolerance at the
            // right.
            QVERIFY2(place.circle.left() >= 0 && place.circle.right() <= header->width() + 0.5,
                     qPrintable(tag + QStringLiteral(" circle %1..%2 in %3")
                                          .arg(place.circle.left())
                                          .arg(place.circle.right())
                                          .arg(header->width())));
            // The right end of what the step shows: its title, or its circle when there is no
            // title. The gap to the next step is measured from here.
            const qreal end = place.text.isEmpty() ? place.circle.right() : place.title.right();
            if (!place.text.isEmpty()) {
                // A cut title has to be a real start of the full one. "Educ…" passes, since
                // without its last character it is "Educ", with which "Educational" begins. The
                // size check rejects a lone "…", which would otherwise pass, because every title
                // starts with the empty string.
                if (place.text == titles[i])
                    ++whole;
                else
                    QVERIFY2(place.text.endsWith(ellipsis) && place.text.size() > 1 &&
                                 titles[i].startsWith(place.text.chopped(1)),
                             qPrintable(tag));
                // A text wider than its own place would be clipped or run into its neighbour; the
                // extra pixel allows for rounding.
                QVERIFY2(metrics.horizontalAdvance(place.text) <= place.title.width() + 1, qPrintable(tag));
                QVERIFY2(place.title.left() >= place.circle.right() + 4, qPrintable(tag));
                QVERIFY2(place.title.right() <= header->width(), qPrintable(tag));
            } else if (desktop) {
                // An empty title is correct in the mobile form only.
                QFAIL(qPrintable(QStringLiteral("no title at ") + tag));
            }
            // Nearer its own circle than the next one.
            if (i + 1 < places.size())
                QVERIFY2(places[i + 1].circle.left() - end >= 16, qPrintable(tag));
        }
        // The narrower windows may cut titles, but from 1280 on there must be room for all four in
        // full.
        if (window.width() >= 1280)
            QCOMPARE(whole, 4);
        shoot(QStringLiteral("profile_header_%1").arg(QTest::currentDataTag()));
    }

    // Every field and picker of a step ends at one right edge, pairs and
    // whole-width fields alike, on each step with inputs and at every size.
    void stepFieldsShareOneRightEdge_data() { addWindowRows(); }
    void stepFieldsShareOneRightEdge()
    {
        QFETCH(QSize, window);
        QFETCH(bool, desktop);
        ProfileStepperDialog* dialog = openDialog(window, desktop);
        QVERIFY(dialog);
        ProfileStepperDialogContent* content = dialog->content();
        start(content);
        // The right edges of the inputs that end their line, each with its inputs' names.
        const auto edges = [&](QWidget* step) {
            // Filling in or changing a step can leave layout requests pending; they have to run
            // before positions are read.
            QApplication::processEvents();
            QList<QWidget*> inputs;
            for (QWidget* input : step->findChildren<QWidget*>()) {
                // isVisibleTo(step) leaves out inputs hidden within the step but keeps those
                // scrolled out of view, whose edges count just the same.
                if ((qobject_cast<ProfileForm::Field*>(input) || qobject_cast<ProfileForm::Picker*>(input)) &&
                    input->isVisibleTo(step))
                    inputs << input;
            }
            // Each input is placed in the dialog's coordinates, so inputs with different parents
            // can be compared.
            const auto place = [dialog](QWidget* input) {
                return QRect(input->mapTo(dialog, QPoint(0, 0)), input->size());
            };
            QMap<int, QStringList> rights;
            for (QWidget* input : std::as_const(inputs)) {
                const QRect at = place(input);
                // An input is followed when another one starts to the right of it and shares part
                // of its height. In a pair on one line only the right-hand field counts, since the
                // left one ends in the middle of the line by design.
                const bool followed = std::any_of(inputs.begin(), inputs.end(), [&](QWidget* other) {
                    const QRect next = place(other);
                    return next.left() > at.right() && next.top() <= at.bottom() && next.bottom() >= at.top();
                });
                // QRect::right() is the last pixel inside, so one is added to get the edge: x 100
                // and width 200 give right() 299 and an edge of 300. Inputs with the same edge
                // gather under one key.
                if (!followed)
                    rights[at.right() + 1] << input->objectName();
            }
            QStringList out;
            // One line of text per distinct edge, such as "300: address landmark", so a failure
            // names the inputs that are out of line.
            for (auto it = rights.cbegin(); it != rights.cend(); ++it)
                out << QStringLiteral("%1: %2").arg(it.key()).arg(it.value().join(QLatin1Char(' ')));
            return out;
        };
        const QString size = QString::fromLatin1(QTest::currentDataTag());
        const QStringList details = edges(content->detailsStep());
        // Exactly one edge is asked for, so a step in which no input was found fails too and does
        // not pass unnoticed.
        QVERIFY2(details.size() == 1, qPrintable(details.join(QLatin1Char('\n'))));
        shoot(QStringLiteral("profile_edges_details_") + size);

        fillDetails(content->detailsStep());
        QTest::mouseClick(content->detailsStep()->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 1);
        const QStringList educational = edges(content->educationalStep());
        QVERIFY2(educational.size() == 1, qPrintable(educational.join(QLatin1Char('\n'))));
        shoot(QStringLiteral("profile_edges_educational_") + size);

        fillEverything(content->educationalStep());
        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 2);
        ExamGoalsStep* goals = content->examGoalsStep();
        // Each checkbox is looked up by its object name, which is the name of the exam. Both are
        // ticked before the measuring, so inputs shown for taken exams are part of the check.
        // click() acts like a press and sends the signals the step listens to.
        for (const QString& exam : {QStringLiteral("CAT"), QStringLiteral("NMAT")}) {
            auto* tick = goals->findChild<QWidget*>(QStringLiteral("takenTicks"))->findChild<QCheckBox*>(exam);
            QVERIFY(tick);
            tick->click();
        }
        const QStringList examGoals = edges(goals);
        QVERIFY2(examGoals.size() == 1, qPrintable(examGoals.join(QLatin1Char('\n'))));
        shoot(QStringLiteral("profile_edges_goals_") + size);
    }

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
            // The fixture's window is needed as the parent of the other dialogs. Opening the
            // profile dialog sets that window up at the phone's size, and the dialog itself is
            // then removed so that only the one under test covers the window.
            QVERIFY(openDialog(window, false));
            delete m_dialog;
            if (dialog == QLatin1String("connection lost"))
                shown = new NetworkErrorDialog(m_window.get());
            else
                shown = new DateOfBirthPicker(m_window.get());
            // The dialog created here is freed by the close() at the end of the test. open() shows
            // it and returns at once, where exec() would block the test.
            shown->setAttribute(Qt::WA_DeleteOnClose);
            shown->open();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
        }
        QVERIFY(shown);
        QApplication::processEvents();
        // A dialog with too large a minimum size could push the window wider, so the window itself
        // is checked first and the dialog is compared with it afterwards.
        QCOMPARE(m_window->size(), window);
        QCOMPARE(shown->geometry(), m_window->geometry());
        // right() is the last pixel inside the card, so in a window of 400 it may be 399 at most.
        QVERIFY2(
            shown->card()->geometry().left() >= 0 && shown->card()->geometry().right() < window.width(),
            qPrintable(QStringLiteral("card at %1, %2 wide").arg(shown->card()->x()).arg(shown->card()->width())));
        const QStringList cut = TestSupport::cutWidgets(shown);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // replace() changes the fetched string itself ("date of birth" becomes "date_of_birth"),
        // so it must come after the comparisons that choose the dialog. An empty result from
        // saveScreenshot fails the test.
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
        // Qt gives keyboard focus only to widgets in the active window. Without this, scrolling
        // that is caused by a change of focus would not happen here and could not be noticed.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        ProfileStepperDialogContent* content = dialog->content();
        start(content);
        // Collects each deviation as text instead of stopping at the first. It is called anew on
        // each try of the QTRY checks, so it always describes the current state.
        const auto faults = [&] {
            QStringList found;
            if (m_window->size() != window)
                found << QStringLiteral("window %1 wide").arg(m_window->width());
            if (dialog->width() > window.width())
                found << QStringLiteral("dialog %1 wide").arg(dialog->width());
            for (auto* page : content->findChildren<QScrollArea*>()) {
                // Content wider than its view counts only where the horizontal bar is switched
                // off, because the part beyond the edge could then not be reached at all.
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
        // The size and the scroll position may settle over several events, so the faults have to
        // disappear within the waiting time and not at once.
        QTRY_VERIFY2(faults().isEmpty(), qPrintable(faults().join(QStringLiteral("; "))));
        // A step left scrolled down does not hand its scroll to the next.
        scrollToBottom(content->detailsStep());
        fillDetails(content->detailsStep());
        QTest::mouseClick(content->detailsStep()->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 1);
        QTRY_VERIFY2(faults().isEmpty(), qPrintable(faults().join(QStringLiteral("; "))));
        fillEverything(content->educationalStep());
        // Leaves this step at its bottom just before NEXT, so the following check would see the
        // scroll if it were carried over.
        scrollToBottom(content->educationalStep());
        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 2);
        QTRY_VERIFY2(faults().isEmpty(), qPrintable(faults().join(QStringLiteral("; "))));
        scrollToBottom(content->examGoalsStep());
        // Nothing is ticked on Exam Goals; the step can be left as it stands.
        QTest::mouseClick(content->nextButton(2), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 3);
        QTRY_VERIFY2(faults().isEmpty(), qPrintable(faults().join(QStringLiteral("; "))));
        shoot(QStringLiteral("profile_name_verification_opened_mobile"));
        // Checked once more without waiting, in case something moved the step after the wait above
        // had already succeeded.
        QVERIFY2(faults().isEmpty(), qPrintable(faults().join(QStringLiteral("; "))));
    }

    // The dialog has no close control, and the back action does not dismiss
    // it either: Esc and the mobile back key leave it open on the welcome
    // page and on a step (as the blocked, chooser and update dialogs do).
    void backActionLeavesTheDialogOpen_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("desktop");
        // The key travels through the data table as a plain int and is turned back into a Qt::Key
        // where it is pressed.
        QTest::addColumn<int>("key");
        QTest::newRow("desktop, Esc") << QSize(1280, 720) << true << int(Qt::Key_Escape);
        QTest::newRow("mobile, Esc") << QSize(400, 820) << false << int(Qt::Key_Escape);
        QTest::newRow("mobile, back") << QSize(400, 820) << false << int(Qt::Key_Back);
    }
    void backActionLeavesTheDialogOpen()
    {
        QFETCH(QSize, window);
        QFETCH(bool, desktop);
        QFETCH(int, key);
        ProfileStepperDialog* dialog = openDialog(window, desktop);
        QVERIFY(dialog);
        QVERIFY(!dialog->closesOnBack());
        QVERIFY(!dialog->isDismissible());
        // The welcome page is there only while the steps have not been started. The key is tried
        // on it first, and start() then leads to the step for the second half.
        if (!dialog->content()->showsStepper()) {
            QTest::keyClick(dialog, Qt::Key(key));
            // A dialog that closes in a later event would still be visible right after the key;
            // the short wait lets such a close happen before the check.
            QTest::qWait(20);
            QVERIFY(m_dialog && m_dialog->isVisible());
            start(dialog->content());
        }
        QVERIFY(dialog->content()->detailsStep()->isVisible());
        // Sent to an input this time, as if the student were typing. A line edit does not use Esc
        // itself, so the key goes on up to the dialog, where a plain QDialog would close.
        QTest::keyClick(dialog->content()->detailsStep()->address()->input(), Qt::Key(key));
        QTest::qWait(20);
        QVERIFY(m_dialog && m_dialog->isVisible());
        QVERIFY(dialog->content()->detailsStep()->isVisible());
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
        // Must be in place before the wheel is turned: without a guard, a combo box takes the
        // wheel for itself and changes its choice.
        PickerWheelGuard::install();
        ProfileStepperDialog* dialog = openDialog(window, desktop);
        QVERIFY(dialog);
        if (!dialog->content()->showsStepper())
            start(dialog->content());
        DetailsStep* details = dialog->content()->detailsStep();
        fillDetails(details);
        QScrollArea* scroll = nullptr;
        // Walks up from the step to the scroll area that holds it, which the step does not expose
        // itself.
        for (QWidget* up = details; up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<QScrollArea*>(up);
        QVERIFY(scroll);
        QApplication::processEvents();
        // With nothing to scroll, the test could not tell a scrolled step from an ignored wheel.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(0);
        QComboBox* city = details->cityPicker()->combo();
        // May itself move the step, so the starting value is read only after it.
        scroll->ensureWidgetVisible(city);
        const int before = scroll->verticalScrollBar()->value();
        // One notch handed up the parents while ignored, as the application
        // does with a wheel from the mouse.
        const QPoint spot = city->mapToGlobal(city->rect().center());
        // Goes from the picker up to its window and stops there, or earlier at the first widget
        // that accepts the event.
        for (QWidget* w = city; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            // The local position is worked out afresh for each widget, while the global one stays.
            // An angle of -120 is one notch towards the user, which scrolls down.
            QWheelEvent wheel(w->mapFromGlobal(QPointF(spot)), QPointF(spot), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
            if (wheel.isAccepted()) {
                // The picker itself must not be the one that used the wheel.
                QVERIFY(w != city);
                break;
            }
        }
        QCOMPARE(city->currentText(), QStringLiteral("Mysuru"));
        QCOMPARE(home().profile().selectedCity(), std::optional<QString>(QStringLiteral("Mysuru")));
        // The step has either moved down or was at its end already: bringing the picker into view
        // may have used up the whole range, and then no notch can move it further.
        QVERIFY(scroll->verticalScrollBar()->value() > before ||
                scroll->verticalScrollBar()->value() == scroll->verticalScrollBar()->maximum());
    }

    // The route opens the box by the name HomeScreenProvider uses.
    void openedByName()
    {
        // The name passed to showDialog below can be resolved only after the routes are
        // registered.
        registerAppRoutes();
        PageNavigator pages;
        pages.resize(1280, 720);
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        QApplication::setActiveWindow(&pages);
        {
            // The inner scope ends the local navigator before the window it points to is destroyed
            // at the end of the test.
            AppNavigator navigator(&pages);
            navigator.showDialog(QStringLiteral("ProfileStepperPage"));
            // No pointer to the dialog is handed back, so it is found as the active modal widget,
            // and its type is checked by the cast.
            QTRY_VERIFY(qobject_cast<ProfileStepperDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<ProfileStepperDialog*>(QApplication::activeModalWidget());
            QVERIFY(!dialog->isDismissible());
            QCOMPARE(dialog->card()->size(), QSize(711, 612));
            // The identity request closes it as the topmost dialog.
            navigator.closeTopDialog();
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        // Leaves the registry with the fixture's navigator, which outlives this function; the
        // local one has ended with its scope.
        StateRegistry::instance().setNavigator(&m_navigator);
        // The same rule without opening a window: 1800 / 1.8 = 1000 and 1000 * 0.85 = 850.
        QCOMPARE(ProfileStepperDialog::boxSize(QSize(1800, 1000)), QSize(1000, 850));
    }

    // Forward only through saves, back through "PREVIOUS", never past the last step.
    void throughTheSteps()
    {
        home().profile().setStepperStarted(true);
        ProfileStepperDialog* dialog = openDialog(QSize(400, 820), false);
        QVERIFY(dialog);
        ProfileStepperDialogContent* content = dialog->content();
        fillDetails(content->detailsStep());
        QTest::mouseClick(content->detailsStep()->proceedButton(), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 1);

        // An empty Educational step sends nothing.
        StartedRequests started;
        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        // Looks at the requests started as well as those received, because no time is given here
        // for a request to arrive.
        QCOMPARE(started.to("/update-educational-background/"), 0);
        QVERIFY(m_service->requestsTo("/update-educational-background/").empty());
        QCOMPARE(content->stepIndex(), 1);

        // Back while the save runs: the success still moves one step on from
        // where the student is then.
        fillEverything(content->educationalStep());
        // The held reply keeps the save running while the test goes back to Details; it must be
        // scripted before NEXT is pressed.
        m_service->hold("/update-educational-background/", "save", 200,
                        R"({"success":true,"message":"Educational background saved successfully"})");
        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        QVERIFY(home().profile().educationSaving());
        QVERIFY(content->nextButton(1)->isHidden());
        // Only NEXT disappears during the save; going back stays possible.
        QVERIFY(content->previousButton(1)->isEnabled());
        QTest::mouseClick(content->previousButton(1), Qt::LeftButton);
        QCOMPARE(content->stepIndex(), 0);
        m_service->openGate("save");
        // The move is counted from the current step, 0 + 1 = 1, and not from the Educational step
        // that sent the save, which would have given 2.
        QTRY_COMPARE(content->stepIndex(), 1);
        QVERIFY(content->nextButton(1)->isVisible());

        // That success was spent on getting from Details back to Educational, so reaching Exam
        // Goals takes another save.
        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 2);
        QCOMPARE(content->titleLine()->text(), QStringLiteral("Exam Goals"));
        QTest::mouseClick(content->previousButton(2), Qt::LeftButton);
        QCOMPARE(content->stepIndex(), 1);
        // Having been on Exam Goals before opens no short cut; Educational has to be saved again.
        QTest::mouseClick(content->nextButton(1), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 2);
        QTest::mouseClick(content->nextButton(2), Qt::LeftButton);
        QTRY_COMPARE(content->stepIndex(), 3);
        QCOMPARE(content->titleLine()->text(), QStringLiteral("Name Verification"));
        QVERIFY(content->nameVerificationStep()->isVisible());
        // Earlier steps stay marked in the header, so on the last step all four are active.
        for (int i = 0; i < 4; ++i)
            QVERIFY(content->header()->isActive(i));
        started.clear();
        // Neither call may do anything: the first asks to go on from the last step, the second
        // from a step that is no longer the current one. clear() before them lets count() cover
        // requests to any path.
        content->advance(ProfileStepperDialogContent::NameVerification);
        content->advance(ProfileStepperDialogContent::ExamGoals);
        QCOMPARE(started.count(), 0);
        QCOMPARE(content->stepIndex(), 3);
        // The one request belongs to the NEXT pressed on Exam Goals; the late call to advance()
        // has added none.
        QCOMPARE(m_service->requestsTo("/save-exam-goals/").size(), std::size_t(1));
    }
};

// Each of the two test classes has its own QTEST_MAIN, so they are built as separate programs. The
// moc output is included below because the class is declared in the .cpp itself.
QTEST_MAIN(ProfileDialogTest)
#include "tst_profile_dialog.moc"
