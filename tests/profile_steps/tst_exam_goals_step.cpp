// The Exam Goals step of the profile completion dialog: its checks and texts,
// the ticks and what the save sends, a save without targets, and its layout.
#include "ProfileStepsFixture.h"

// The first two tests are table-driven, one on the widgets and one on the static text builder; the
// others walk through a single step. Requests and messages are read from m_service and m_messenger
// of the fixture.
class ExamGoalsStepTest : public ProfileStepsFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initSuite(); }
    void init() { initEach(); }

    // Which score and percentile inputs fail the Exam Goals check.
    void goalsChecks_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QStringList>("typed"); // "CAT Score=98"
        // In the form and sorted order of failing(), so CATPercentile stands before CATScore.
        QTest::addColumn<QStringList>("failures");

        // Taking no exam is a valid answer, so the check passes with nothing entered.
        QTest::newRow("nothing ticked") << QStringList() << QStringList() << QStringList();
        QTest::newRow("CAT empty") << QStringList{"CAT"} << QStringList()
                                   << QStringList{"CATPercentile=Enter percentile for CAT",
                                                  "CATScore=Enter score for CAT"};
        QTest::newRow("CAT without percentile") << QStringList{"CAT"} << QStringList{"CATScore=98"}
                                                << QStringList{"CATPercentile=Enter percentile for CAT"};
        // NMAT has no percentile field, so its score alone satisfies the check.
        QTest::newRow("NMAT needs a score only")
            << QStringList{"NMAT"} << QStringList{"NMATScore=210"} << QStringList();
        QTest::newRow("GMAT empty") << QStringList{"GMAT"} << QStringList()
                                    << QStringList{"GMATScore=Enter score for GMAT"};
        QTest::newRow("all given") << QStringList{"XAT", "SNAP"}
                                   << QStringList{"XATScore=31", "XATPercentile=92", "SNAPScore=70",
                                                  "SNAPPercentile=95.5"}
                                   << QStringList();
    }
    void goalsChecks()
    {
        QFETCH(QStringList, taken);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, failures);

        ExamGoalsStep step(home());
        // Ticking comes before typing because an exam's fields exist only while it is ticked;
        // fieldIn() would abort the run otherwise.
        for (const QString& exam : taken)
            tick(step, "takenTicks", exam, true);
        for (const QString& entry : typed) {
            // "CATScore=98" puts 98 into the field CATScore. A typed value can't contain "="
            // itself, as only the second part is used.
            const QStringList parts = entry.split('=');
            fieldIn(&step, parts[0])->setText(parts[1]);
        }
        // The check must run first: it sets the messages that failing() then collects from the
        // fields.
        QCOMPARE(step.validate(), failures.isEmpty());
        QCOMPARE(failing(&step), failures);
    }

    // The four texts: compact JSON in ticking order.
    void goalTexts_data()
    {
        QTest::addColumn<QStringList>("targeted");
        QTest::addColumn<QList<QStringList>>("taken"); // name, score, percentile
        // The order is targeted exams, taken exams, scores, percentiles, matching the list built
        // from the result in goalTexts().
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("nothing") << QStringList() << QList<QStringList>() << QStringList{"[]", "[]", "{}", "{}"};
        // SNAP comes before CAT on purpose. QJsonObject sorts its keys and would put CAT first, so
        // building the texts with it would fail this row.
        QTest::newRow("ticking order kept")
            << QStringList{"XAT", "CAT"} << QList<QStringList>{{"SNAP", "70", "95.5"}, {"CAT", "98", "99.2"}}
            << QStringList{R"(["XAT","CAT"])", R"(["SNAP","CAT"])", R"({"SNAP":"70","CAT":"98"})",
                           R"({"SNAP":"95.5","CAT":"99.2"})"};
        // NMAT has no percentile, yet it keeps its key in the percentile text, so both objects
        // list the same exams.
        QTest::newRow("score-only exam")
            << QStringList{"GMAT"} << QList<QStringList>{{"NMAT", "210", ""}}
            << QStringList{R"(["GMAT"])", R"(["NMAT"])", R"({"NMAT":"210"})", R"({"NMAT":""})"};
        // Quotes typed by the student are escaped so the text stays valid JSON, and the blanks
        // around 99 are sent untrimmed.
        QTest::newRow("quotes and blanks typed")
            << QStringList() << QList<QStringList>{{"CAT", "9 \"8\"", " 99 "}}
            << QStringList{"[]", R"(["CAT"])", "{\"CAT\":\"9 \\\"8\\\"\"}", R"({"CAT":" 99 "})"};
    }
    void goalTexts()
    {
        QFETCH(QStringList, targeted);
        QFETCH(QList<QStringList>, taken);
        QFETCH(QStringList, texts);
        QList<ExamGoalsStep::TakenExam> exams;
        // Each inner list needs all three entries, even for an exam without a percentile, because
        // they are read by index.
        for (const QStringList& exam : taken)
            exams.append({exam[0], exam[1], exam[2]});
        // The builder is static and takes plain values, so these rows need no step and no widgets.
        const ExamGoalsStep::GoalTexts result = ExamGoalsStep::goalTexts(targeted, exams);
        QCOMPARE((QStringList{result.targetedExams, result.takenExams, result.examScores, result.examPercentiles}),
                 texts);
    }

    // Ticks and rows as the student changes them, and what the save then sends.
    void goalsTicksAndRequest()
    {
        ExamGoalsStep step(home());
        // isVisible() is false for children of a window that isn't shown, so the notice checks
        // below depend on this call.
        step.show();
        auto* notice = step.findChild<QLabel*>(QStringLiteral("targetNotice"));
        QCOMPARE(notice->text(), QStringLiteral("Select at least one exam"));
        QVERIFY(notice->isVisible());
        tick(step, "targetTicks", "XAT", true);
        QVERIFY(!notice->isVisible());
        tick(step, "targetTicks", "CAT", true);
        // An exam ticked and then unticked must leave no trace in the targets, while XAT and CAT
        // keep the order they were ticked in.
        tick(step, "targetTicks", "CET", true);
        tick(step, "targetTicks", "CET", false);
        QCOMPARE(step.targetedExams(), (QStringList{"XAT", "CAT"}));

        tick(step, "takenTicks", "CAT", true);
        tick(step, "takenTicks", "SNAP", true);
        tick(step, "takenTicks", "NMAT", true);
        QCOMPARE(rowOrder(step), (QStringList{"CAT", "SNAP", "NMAT"}));
        QCOMPARE(step.findChild<QLabel*>("NMATScoreLabel")->text(), QStringLiteral("NMAT Score"));
        // Uses findChild() directly because a missing field is the expected outcome here and
        // fieldIn() would abort on it.
        QVERIFY(!step.findChild<Field*>("NMATPercentile"));
        QCOMPARE(step.findChild<QLabel*>("SNAPPercentileLabel")->text(), QStringLiteral("SNAP Percentile"));
        QCOMPARE(step.findChild<Field*>("SNAPScore")->input()->placeholderText(), QStringLiteral("Score"));
        QCOMPARE(step.findChild<Field*>("SNAPPercentile")->input()->placeholderText(),
                 QStringLiteral("Percentile"));

        // Every row gets values, so that the steps below can tell a row that was rebuilt (CAT)
        // from rows that were left alone (SNAP).
        fieldIn(&step, "CATScore")->setText("97");
        fieldIn(&step, "CATPercentile")->setText("99.1");
        fieldIn(&step, "SNAPScore")->setText("70");
        fieldIn(&step, "SNAPPercentile")->setText("95.5");
        fieldIn(&step, "NMATScore")->setText("210");

        // Unticking CAT drops its row and values; ticking it again starts empty, after the others.
        tick(step, "takenTicks", "CAT", false);
        QCOMPARE(rowOrder(step), (QStringList{"SNAP", "NMAT"}));
        tick(step, "takenTicks", "CAT", true);
        QCOMPARE(rowOrder(step), (QStringList{"SNAP", "NMAT", "CAT"}));
        QCOMPARE(fieldIn(&step, "CATScore")->text(), QString());
        QCOMPARE(fieldIn(&step, "SNAPScore")->text(), QStringLiteral("70"));
        // CAT is empty again after the second tick, so the check fails until its score and
        // percentile are typed anew.
        QVERIFY(!step.validate());
        fieldIn(&step, "CATScore")->setText("98");
        fieldIn(&step, "CATPercentile")->setText("99.4");
        QVERIFY(step.validate());

        // The save is asynchronous. Waiting with waitFor() lets the request and its reply be
        // handled, whereas calling result() straight away would block this thread.
        const QFuture<bool> saved = step.save(this);
        QVERIFY(waitFor(saved));
        QVERIFY(saved.result());
        // The three exam texts follow the row order after the second tick of CAT, and its new
        // values 98 and 99.4 replace 97 and 99.1. NMAT appears among the percentiles although it
        // has no field for one.
        const FieldList expected{
            {"student_id", "101"},
            {"targeted_exams", R"(["XAT","CAT"])"},
            {"taken_exams", R"(["SNAP","NMAT","CAT"])"},
            {"exam_scores", R"({"SNAP":"70","NMAT":"210","CAT":"98"})"},
            {"exam_percentiles", R"({"SNAP":"95.5","NMAT":"","CAT":"99.4"})"},
        };
        QCOMPARE(fieldsOf(m_service->lastRequestTo("/save-exam-goals/")), expected);
        // Comparing the whole list also shows that the save gave one message and no more.
        QCOMPARE(m_messenger.messages, QStringList{"Exam goals saved successfully"});
    }

    // No target ticked: the notice shows, yet the save goes out with "[]".
    void goalsWithoutTargets()
    {
        ExamGoalsStep step(home());
        // The notice about selecting an exam is only a hint: the check passes even though no
        // target is ticked.
        QVERIFY(step.validate());
        const QFuture<bool> saved = step.save(this);
        QVERIFY(waitFor(saved));
        QVERIFY(saved.result());
        // All five fields are sent even when nothing is ticked, with empty JSON lists and objects
        // as their values.
        const FieldList expected{{"student_id", "101"},
                                 {"targeted_exams", "[]"},
                                 {"taken_exams", "[]"},
                                 {"exam_scores", "{}"},
                                 {"exam_percentiles", "{}"}};
        QCOMPARE(fieldsOf(m_service->lastRequestTo("/save-exam-goals/")), expected);
    }

    // Tick boxes are 100 wide; text sizes follow the wide flag; a score-only
    // row gives its input the whole row.
    void goalsLayout()
    {
        // Allocated with new because Host's window becomes its owner and deletes it.
        auto* step = new ExamGoalsStep(home());
        Host host(step, 1280, 711, 600);
        tick(*step, "takenTicks", "CAT", true);
        tick(*step, "takenTicks", "GMAT", true);
        // Lets the new rows be laid out; widths and positions read before this could be stale.
        QApplication::processEvents();
        auto* catTick = step->findChild<QWidget*>("takenTicks")->findChild<QCheckBox*>("CAT");
        QCOMPARE(catTick->width(), 100);
        QCOMPARE(catTick->font().pixelSize(), 14);
        Field* catScore = fieldIn(step, "CATScore");
        Field* catPercentile = fieldIn(step, "CATPercentile");
        Field* gmatScore = fieldIn(step, "GMATScore");
        // One pixel of difference is allowed, since an odd width can't be split evenly.
        QVERIFY(qAbs(catScore->width() - catPercentile->width()) <= 1);
        QCOMPARE(catPercentile->x() - (catScore->x() + catScore->width()), 5);
        // The single input runs from the left edge of CAT's score to the right edge of its
        // percentile. Two inputs of 300 with the gap of 5 would make it 605 wide.
        QCOMPARE(gmatScore->width(), catPercentile->x() + catPercentile->width() - catScore->x());
        const QWidget* catRow = step->findChild<QWidget*>("CATRow");
        const QWidget* gmatRow = step->findChild<QWidget*>("GMATRow");
        // Both rows share a parent, so their y values can be compared directly; 16 is the space
        // between them.
        QCOMPARE(gmatRow->y() - (catRow->y() + catRow->height()), 16);

        host.window.resize(400, 640); // the step follows its window
        // The resize may reach the step through later events, so the comparison is retried while
        // events are processed, up to a time limit.
        QTRY_COMPARE(catTick->font().pixelSize(), 12);
        QVERIFY(step->findChild<QLabel*>("GMATScoreLabel")->styleSheet().contains("font-size: 12px"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ExamGoalsStepTest)
#include "tst_exam_goals_step.moc"
