// The Educational step of the profile completion dialog, and what both of its
// later steps share: the Educational checks and request, each save's result for
// each kind of reply, half-width fields, and screenshots at both widths.
#include "Account/ServiceUnreachable.h"
#include "ProfileStepsFixture.h"

// Both steps are built on the same home() provider, so the save tests can read its busy flags.
// Steps whose geometry is measured or photographed are handed to a Host; the others live on the
// stack.
class ProfileStepsTest : public ProfileStepsFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initSuite(); }
    void init() { initEach(); }

    // Which fields fail the Educational check, and with what.
    void educationalChecks_data()
    {
        QTest::addColumn<QString>("status");  // the radio answer, empty for none
        QTest::addColumn<QString>("degrees"); // typed into the degrees field
        QTest::addColumn<bool>("extra");
        QTest::addColumn<QStringList>("cleared"); // required fields left empty after filling all
        QTest::addColumn<QStringList>("failures");

        QTest::newRow("all filled, no answer") << ""
                                               << "" << false << QStringList() << QStringList();
        // An answer of Pursuing makes the degrees field required; it joins the failures under its
        // own object name.
        QTest::newRow("pursuing without degrees")
            << "Pursuing"
            << "" << false << QStringList() << QStringList{"professionalDegrees=Required"};
        // The same field passes once it has text, whatever the text is.
        QTest::newRow("completed with degrees") << "Completed"
                                                << "CA Inter" << false << QStringList() << QStringList();
        // With No the degrees field is hidden, and its being empty isn't counted as a failure.
        QTest::newRow("no: degrees not asked") << "No"
                                               << "" << false << QStringList() << QStringList();
        // The switch is on and the details field is left empty, and the check still passes.
        QTest::newRow("extra-curricular details never checked") << ""
                                                                << "" << true << QStringList() << QStringList();
        // The failures are listed in sorted order, not in the order the fields were cleared.
        QTest::newRow("two empty fields") << ""
                                          << "" << false << QStringList{"twelfthStream", "graduationYear"}
                                          << QStringList{"graduationYear=Required", "twelfthStream=Required"};
        // Built from kTextFields plus the two boards, twelve entries in all, so a new required
        // text field is covered without touching this row. The degrees field isn't among them
        // because no answer is given.
        QStringList everything;
        for (const QString& name : kTextFields)
            everything << name + "=Required";
        everything << "tenthBoard=Required"
                   << "twelfthBoard=Required";
        // Needed to match failing(), which sorts its result.
        everything.sort();
        QTest::newRow("nothing entered") << ""
                                         << "" << false << QStringList{"*"} << everything;
    }
    void educationalChecks()
    {
        QFETCH(QString, status);
        QFETCH(QString, degrees);
        QFETCH(bool, extra);
        QFETCH(QStringList, cleared);
        QFETCH(QStringList, failures);

        EducationalStep step(home());
        // "*" skips the filling altogether. Clearing fields one by one couldn't give the same
        // state, because the boards are pickers and have no text to clear.
        if (cleared != QStringList{"*"}) {
            fillEducational(step);
            for (const QString& name : cleared)
                fieldIn(&step, name)->setText(QString());
        }
        answer(step, status);
        // Typed even when the answer keeps the field hidden, since setText() doesn't need a
        // visible widget.
        fieldIn(&step, "professionalDegrees")->setText(degrees);
        setSwitch(step, extra);
        // validate() refreshes the messages, so failing() has to be read after it and not before.
        QCOMPARE(step.validate(), failures.isEmpty());
        QCOMPARE(failing(&step), failures);

        // Filling in what failed clears the messages at the next check.
        if (!failures.isEmpty()) {
            // Refilling everything covers whichever fields failed, and the degrees text below
            // covers the Pursuing row. The messages are expected to go only through the second
            // validate().
            fillEducational(step);
            fieldIn(&step, "professionalDegrees")->setText(QStringLiteral("CS Foundation"));
            QVERIFY(step.validate());
            QCOMPARE(failing(&step), QStringList());
        }
    }

    // The radio answer shows or hides the degrees field; the switch the details field.
    void educationalConditionalFields()
    {
        EducationalStep step(home());
        // Without a shown window every isVisible() below would be false, and the checks for hidden
        // fields would prove nothing.
        step.show();
        auto* degrees = fieldIn(&step, "professionalDegrees");
        auto* label = step.findChild<QLabel*>(QStringLiteral("degreesLabel"));
        auto* details = fieldIn(&step, "extraCurricularDetails");
        QVERIFY(!degrees->isVisible());
        QVERIFY(!details->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Professional Degrees / Certifications"));
        QCOMPARE(degrees->input()->placeholderText(), QStringLiteral("Degrees"));
        QCOMPARE(details->input()->placeholderText(), QStringLiteral("Type in details"));

        // Read by object name, so the texts are checked apart from the order in which the buttons
        // appear.
        const QStringList titles{step.findChild<QRadioButton*>("statusCompleted")->text(),
                                 step.findChild<QRadioButton*>("statusPursuing")->text(),
                                 step.findChild<QRadioButton*>("statusNo")->text()};
        QCOMPARE(titles, (QStringList{"Yes – Completed", "Yes – Pursuing", "No"}));

        answer(step, "Pursuing");
        QVERIFY(degrees->isVisible() && label->isVisible());
        // Typed while the field is visible, so that hiding it with No and showing it again with
        // Completed can prove the text survives.
        degrees->setText(QStringLiteral("CFA Level 1"));
        answer(step, "No");
        QVERIFY(!degrees->isVisible() && !label->isVisible());
        answer(step, "Completed");
        QCOMPARE(degrees->text(), QStringLiteral("CFA Level 1")); // hiding kept the text

        setSwitch(step, true);
        QVERIFY(details->isVisible());
        setSwitch(step, false);
        QVERIFY(!details->isVisible());

        // The first three items are compared with boardOptions() and with literal names, so both
        // the picker and the option list must keep this order.
        const QStringList boards{step.findChild<Picker*>("tenthBoard")->combo()->itemText(0),
                                 step.findChild<Picker*>("tenthBoard")->combo()->itemText(1),
                                 step.findChild<Picker*>("tenthBoard")->combo()->itemText(2)};
        QCOMPARE(boards, EducationalStep::boardOptions());
        QCOMPARE(boards, (QStringList{"CBSE", "ICSE", "State Board"}));
        // Three items are enough to show that the second picker offers no extra entry, such as a
        // blank one.
        QCOMPARE(step.findChild<Picker*>("twelfthBoard")->combo()->count(), 3);
        QCOMPARE(step.findChild<Picker*>("tenthBoard")->combo()->placeholderText(), QStringLiteral("Board"));
    }

    // What the Educational save puts on the wire, in order.
    void educationalRequest_data()
    {
        // Several answers in one row exercise a change of mind: the request must reflect the last
        // one.
        QTest::addColumn<QStringList>("statuses"); // answered in this order
        QTest::addColumn<QString>("degrees");
        QTest::addColumn<QList<bool>>("switches"); // switch positions in this order
        QTest::addColumn<QString>("details");
        // Only this end part differs between rows; the sixteen fields before it are the same for
        // every row and are listed in educationalRequest().
        QTest::addColumn<FieldList>("tail"); // the fields after the graduation

        // Degrees typed, then hidden by "No": the hidden text is not sent.
        QTest::newRow("completed, then no") << QStringList{"Completed", "No"} << "CA Inter" << QList<bool>{} << ""
                                            << FieldList{{"extra_curricular", "false"}};
        // The degree is sent before the extra-curricular flag, but the answer itself comes after
        // it. The comparison is ordered, so this split has to be kept.
        QTest::newRow("pursuing") << QStringList{"Pursuing"} << "CFA Level 2" << QList<bool>{} << ""
                                  << FieldList{{"professional_degree", "CFA Level 2"},
                                               {"extra_curricular", "false"},
                                               {"pursuing_professional_degree", "Pursuing"}};
        // With no answer given, neither degree field is sent, while the extra-curricular flag
        // still is.
        QTest::newRow("no answer, no degrees")
            << QStringList{} << "" << QList<bool>{} << "" << FieldList{{"extra_curricular", "false"}};
        // The details are typed while the switch is on, then it is turned off: the text must not
        // be sent, just as with hidden degrees.
        QTest::newRow("switch turned off after typing details")
            << QStringList{} << "" << QList<bool>{true, false} << "State football"
            << FieldList{{"extra_curricular", "false"}};
        // The details are sent as one string, comma included, directly after the flag.
        QTest::newRow("switch on") << QStringList{} << "" << QList<bool>{true} << "State football, National quiz"
                                   << FieldList{{"extra_curricular", "true"},
                                                {"extra_curricular_details", "State football, National quiz"}};
    }
    void educationalRequest()
    {
        QFETCH(QStringList, statuses);
        QFETCH(QString, degrees);
        QFETCH(QList<bool>, switches);
        QFETCH(QString, details);
        QFETCH(FieldList, tail);

        EducationalStep step(home());
        fillEducational(step);
        // Also shows that the check asks only for some text in the year, not for a number, as
        // validate() must still pass below.
        fieldIn(&step, "tenthYear")->setText(QStringLiteral("twenty")); // free text, sent as typed
        for (const QString& status : statuses) {
            answer(step, status);
            // No hides the degrees field, so nothing is typed for it; the text from an earlier
            // answer stays in the field and must be left out of the request.
            if (status != QLatin1String("No"))
                fieldIn(&step, "professionalDegrees")->setText(degrees);
        }
        // For {true, false} the details are typed after the first step and the second one hides
        // them again.
        for (bool on : switches) {
            setSwitch(step, on);
            if (on)
                fieldIn(&step, "extraCurricularDetails")->setText(details);
        }
        QVERIFY(step.validate());
        const QFuture<bool> saved = step.save(this);
        QVERIFY(waitFor(saved));
        QVERIFY(saved.result());

        // The boards chosen and values typed by fillEducational(), in wire order, with "twenty" in
        // place of 2015. The score types are sent although the test never sets them.
        FieldList expected{
            {"student_id", "101"},
            {"tenth_board", "CBSE"},
            {"tenth_year", "twenty"},
            {"tenth_score_type", "percentage"},
            {"tenth_score_value", "92.4"},
            {"twelfth_board", "State Board"},
            {"twelfth_stream", "Commerce"},
            {"twelfth_year", "2017"},
            {"twelfth_score_type", "percentage"},
            {"twelfth_score_value", "88"},
            {"graduation_degree", "B.Com"},
            {"graduation_university", "Mumbai University"},
            {"graduation_college", "Sydenham College"},
            {"graduation_year", "2020"},
            {"graduation_score_type", "percentage"},
            {"graduation_score_value", "7.8"},
        };
        // The list comparison then covers names, values, order and the absence of any further
        // field.
        expected += tail;
        QCOMPARE(fieldsOf(m_service->lastRequestTo("/update-educational-background/")), expected);
        QCOMPARE(m_messenger.messages, QStringList{"Educational background saved successfully"});
    }

    // Each save's result for each kind of reply, and its busy flag afterwards.
    void saveResult_data()
    {
        // Chooses which step is saved, and with it the path, the busy flag and the success text
        // that are expected.
        QTest::addColumn<bool>("goals"); // false: the Educational step
        QTest::addColumn<int>("status"); // 0: the connection is dropped; -1: the fixture answers
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("bars");

        // Runs the same six replies for both steps. The prefix keeps the row names apart, such as
        // "goals: refused" and "educational: refused".
        for (bool goals : {false, true}) {
            const char* step = goals ? "goals: " : "educational: ";
            const QString saved =
                goals ? "Exam goals saved successfully" : "Educational background saved successfully";
            QTest::addRow("%ssuccess", step) << goals << -1 << "" << true << QStringList{saved};
            // A refusal says the service's reason; anything else that the
            // request did not complete.
            const QStringList notCompleted{ServiceUnreachable::notCompletedText()};
            // The HTTP status is fine and the body carries the refusal, so the service's own
            // message is shown.
            QTest::addRow("%srefused", step) << goals << 200 << R"({"success":false,"message":"Invalid data"})"
                                             << false << QStringList{"Invalid data"};
            // A reply that lacks the success member counts as not completed, and its message isn't
            // shown to the student.
            QTest::addRow("%sno success member", step)
                << goals << 200 << R"({"message":"Saved?"})" << false << notCompleted;
            // The status outweighs the body: with 500 the save fails even though the JSON claims
            // success.
            QTest::addRow("%sserver error", step)
                << goals << 500 << R"({"success":true,"message":"Saved"})" << false << notCompleted;
            // A page in place of JSON must end in a normal failed result, with the same text as a
            // dropped connection.
            QTest::addRow("%snot JSON", step) << goals << 200 << "<html>busy</html>" << false << notCompleted;
            QTest::addRow("%sdropped connection", step) << goals << 0 << "" << false << notCompleted;
        }
    }
    void saveResult()
    {
        QFETCH(bool, goals);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, result);
        QFETCH(QStringList, bars);

        const std::string path = goals ? "/save-exam-goals/" : "/update-educational-background/";
        // The behaviour is set before the save starts, as the request may go out at once. For -1
        // neither branch runs and the fixture's usual answer applies.
        if (status == 0)
            m_service->drop(path);
        else if (status > 0)
            m_service->reply(path, status, body.toStdString());

        EducationalStep educational(home());
        ExamGoalsStep examGoals(home());
        // Fills the Educational step even in the goals rows, where it has no effect because only
        // the chosen step is saved.
        fillEducational(educational);
        // The save is called without validate(), so the result depends on the reply alone.
        const QFuture<bool> saved = goals ? examGoals.save(this) : educational.save(this);
        // Must stay ahead of waitFor(): the flag is raised by save() itself and is down again once
        // the reply has been handled.
        QVERIFY(goals ? home().profile().goalsSaving() : home().profile().educationSaving());
        QVERIFY(waitFor(saved));
        QCOMPARE(saved.result(), result);
        // Each outcome shows exactly one message, whether it is the success text, the service's
        // reason or the general one.
        QCOMPARE(m_messenger.messages, bars);
        // Both flags are checked after failures too; one left up would mean a step that stays
        // busy.
        QVERIFY(!home().profile().goalsSaving());
        QVERIFY(!home().profile().educationSaving());
        // One request per save: a failed reply or dropped connection must not lead to a silent
        // second try.
        QCOMPARE(m_service->requestsTo(path).size(), std::size_t(1));
    }

    // Half-width fields: window width / 4.4 at least from 500 on, a pair
    // filling its line to where the whole-width fields end; the whole width
    // below 500.
    void halfWidthFields_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("expected"); // -1: the whole width of the section box
        // 1280 / 4.4 is 290.9, rounded down to 290. It is a lower bound, as a pair may grow to
        // fill its line.
        QTest::newRow("desktop") << 1280 << 711 << 290;
        // The smallest window that still pairs the fields: 500 / 4.4 is 113.6, rounded down to
        // 113.
        QTest::newRow("at 500") << 500 << 400 << 113;
        // At 400 the fields are stacked, so no number is expected and they are compared with a
        // whole-width field instead.
        QTest::newRow("narrow") << 400 << 300 << -1;
    }
    void halfWidthFields()
    {
        QFETCH(int, window);
        QFETCH(int, box);
        QFETCH(int, expected);
        // Allocated with new because the Host takes it over.
        auto* step = new EducationalStep(home());
        Host host(step, window, box, 600);
        QApplication::processEvents();
        Field* year = fieldIn(step, "graduationYear");
        Field* score = fieldIn(step, "graduationScore");
        Field* degree = fieldIn(step, "graduationDegree");
        if (expected > 0) {
            // Prints the measured width on failure, which a plain QVERIFY would not show.
            QVERIFY2(year->width() >= expected, qPrintable(QString::number(year->width())));
            QVERIFY(qAbs(score->width() - year->width()) <= 1);
            // The second field starts 16 after the first one ends: with fields 300 wide, the two x
            // values differ by 316.
            QCOMPARE(score->x() - year->x(), year->width() + 16);
            QCOMPARE(score->y(), year->y());
            // Compares right edges in the step's coordinates, since the pair and the whole-width
            // field may have different parents and their own x values would then not be
            // comparable.
            QCOMPARE(score->mapTo(step, QPoint(score->width(), 0)).x(),
                     degree->mapTo(step, QPoint(degree->width(), 0)).x());
        } else {
            QCOMPARE(year->width(), degree->width());
            QCOMPARE(score->width(), degree->width());
            // A greater y shows that the score has moved to a line below the year.
            QVERIFY(score->y() > year->y());
        }
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("box");
        QTest::newRow("desktop") << 1280 << 711;
        QTest::newRow("mobile") << 400 << 222;
    }
    void screenshots()
    {
        QFETCH(int, window);
        QFETCH(int, box);
        // Shared by the whole program, so it is set before either step is built and matches the
        // width of the Host windows.
        Constant::screenWidth = window;
        // The row name becomes part of the file name, as in profile_educational_desktop_empty, so
        // the two widths don't overwrite each other.
        const QString form = QString::fromLatin1(QTest::currentDataTag());

        auto* educational = new EducationalStep(home());
        Host educationalHost(educational, window, box, 610);
        // Taken before anything is entered; the same step is then filled and photographed again.
        shoot(educational, "profile_educational_" + form + "_empty");
        fillEducational(*educational);
        // Leaves two faults to show: this emptied field, and the degrees that Pursuing asks for
        // but which are never typed.
        fieldIn(educational, "graduationCollege")->setText(QString());
        answer(*educational, "Pursuing");
        setSwitch(*educational, true);
        fieldIn(educational, "extraCurricularDetails")->setText("State-level debate, district cricket");
        // Besides proving that the check fails, this call puts the messages on the fields for the
        // next picture.
        QVERIFY(!educational->validate());
        shoot(educational, "profile_educational_" + form + "_checked");

        auto* goals = new ExamGoalsStep(home());
        // The first Host is still alive here, but each one has its own window, so the two steps
        // don't affect each other's layout.
        Host goalsHost(goals, window, box, 610);
        shoot(goals, "profile_goals_" + form + "_empty");
        tick(*goals, "targetTicks", "CAT", true);
        tick(*goals, "targetTicks", "XAT", true);
        tick(*goals, "takenTicks", "CAT", true);
        tick(*goals, "takenTicks", "NMAT", true);
        // Three taken exams give a mix of rows: CAT lacks its percentile, NMAT is complete with a
        // score alone, and SNAP is empty.
        tick(*goals, "takenTicks", "SNAP", true);
        fieldIn(goals, "CATScore")->setText("96.4");
        fieldIn(goals, "NMATScore")->setText("212");
        // Fails on CAT's percentile and both SNAP fields, so the picture shows rows with and
        // without messages.
        QVERIFY(!goals->validate());
        shoot(goals, "profile_goals_" + form + "_checked");
    }
};

// Makes this suite a program of its own, separate from the Exam Goals one, with its own
// QApplication.
QTEST_MAIN(ProfileStepsTest)
#include "tst_profile_steps.moc"
