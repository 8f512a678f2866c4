// The Educational and Exam Goals steps of the profile completion dialog:
// their checks, what each save puts on the wire, the save's result for each
// kind of reply, the layout choices that follow the window width, and
// screenshots at a desktop and a mobile width.
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "AppStates.h"
#include "Constant.h"
#include "FakeService.h"
#include "HomeScreenProvider.h"
#include "Navigator.h"
#include "PreferencesStore.h"
#include "ProfileStepper/EducationalStep.h"
#include "ProfileStepper/ExamGoalsStep.h"
#include "ProfileStepper/ProfileFormKit.h"
#include "SignOut.h"
#include "SignedInFixture.h"
#include "StateRegistry.h"
#include "TestSupport.h"
#include "WireHelpers.h"

using ProfileForm::Field;
using ProfileForm::Picker;

namespace {

using FieldList = QList<QPair<QString, QString>>;

FieldList fieldsOf(const devserver::Request& request)
{
    FieldList list;
    for (const auto& [name, value] : request.fields)
        list.append({QString::fromStdString(name), QString::fromStdString(value)});
    return list;
}

const QStringList kTextFields{
    "tenthYear",        "tenthScore",           "twelfthStream",     "twelfthYear",    "twelfthScore",
    "graduationDegree", "graduationUniversity", "graduationCollege", "graduationYear", "graduationScore",
};

Field* fieldIn(QWidget* step, const QString& name)
{
    auto* field = step->findChild<Field*>(name);
    if (!field)
        qFatal("no field %s", qPrintable(name));
    return field;
}

void chooseBoard(EducationalStep& step, const QString& picker, const QString& board)
{
    QComboBox* combo = step.findChild<Picker*>(picker)->combo();
    const int index = combo->findText(board);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

void answer(EducationalStep& step, const QString& status)
{
    if (!status.isEmpty())
        step.findChild<QRadioButton*>(QStringLiteral("status") + status)->click();
}

void setSwitch(EducationalStep& step, bool on)
{
    auto* toggle = step.findChild<QAbstractButton*>(QStringLiteral("extraCurricular"));
    if (toggle->isChecked() != on)
        toggle->click();
}

// Every required value typed and both boards chosen.
void fillEducational(EducationalStep& step)
{
    chooseBoard(step, QStringLiteral("tenthBoard"), QStringLiteral("CBSE"));
    chooseBoard(step, QStringLiteral("twelfthBoard"), QStringLiteral("State Board"));
    const QStringList values{
        "2015", "92.4", "Commerce", "2017", "88", "B.Com", "Mumbai University", "Sydenham College", "2020", "7.8"};
    for (int i = 0; i < kTextFields.size(); ++i)
        fieldIn(&step, kTextFields[i])->setText(values[i]);
}

QStringList failing(QWidget* step)
{
    QStringList names;
    for (Field* field : step->findChildren<Field*>()) {
        if (!field->error().isEmpty())
            names << field->objectName() + QLatin1Char('=') + field->error();
    }
    for (Picker* picker : step->findChildren<Picker*>()) {
        if (!picker->error().isEmpty())
            names << picker->objectName() + QLatin1Char('=') + picker->error();
    }
    names.sort();
    return names;
}

void tick(ExamGoalsStep& step, const QString& list, const QString& exam, bool on)
{
    auto* box = step.findChild<QWidget*>(list)->findChild<QCheckBox*>(exam);
    QVERIFY(box);
    if (box->isChecked() != on)
        box->click();
}

QStringList rowOrder(ExamGoalsStep& step)
{
    QStringList order;
    auto* rows = step.findChild<QWidget*>(QStringLiteral("takenRows"));
    auto* layout = static_cast<QVBoxLayout*>(rows->layout());
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* row = layout->itemAt(i)->widget())
            order << row->objectName().chopped(3);
    }
    return order;
}

// The step inside a box like the dialog's (white, with the frame's margins,
// scrolling), centred in a window of the given width, which the step's
// layout rules follow.
struct Host
{
    QWidget window;
    QWidget* box;
    QScrollArea* scroll;

    Host(QWidget* step, int windowWidth, int boxWidth, int boxHeight)
    {
        window.resize(windowWidth, boxHeight + 40);
        window.setStyleSheet(QStringLiteral("background: #8A8F99;"));
        box = new QWidget;
        box->setStyleSheet(QStringLiteral("background: white;"));
        box->setFixedSize(boxWidth, boxHeight);
        auto* outer = new QVBoxLayout(&window);
        outer->setSizeConstraint(QLayout::SetNoConstraint); // the window may be narrower than the box
        outer->addWidget(box, 0, Qt::AlignCenter);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* column = new QWidget;
        auto* inner = new QVBoxLayout(column);
        const int margin = windowWidth > 600 ? 28 : 12;
        inner->setContentsMargins(margin, 16, margin, 16);
        inner->addWidget(step);
        inner->addStretch();
        scroll->setWidget(column);
        layout->addWidget(scroll);
        window.show();
    }
};

// Saves the step's whole length (not only the part in view) at its width.
void shoot(QWidget* step, const QString& name)
{
    QApplication::processEvents();
    QWidget* column = step->parentWidget();
    const int width = column->width();
    column->resize(width,
                   column->hasHeightForWidth() ? column->heightForWidth(width) : column->sizeHint().height());
    column->layout()->activate();
    QApplication::processEvents();
    QVERIFY(!TestSupport::saveScreenshot(column, name).isEmpty());
}

} // namespace

class ProfileStepsTest : public SignedInFixture
{
    Q_OBJECT

    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }

private Q_SLOTS:
    void initTestCase() { setUpOnce(); }

    void init()
    {
        SignOut::forgetStudent();
        PreferencesStore::instance().clear();
        home().resetStudentData();
        setUpEach();
    }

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
        QTest::newRow("pursuing without degrees")
            << "Pursuing"
            << "" << false << QStringList() << QStringList{"professionalDegrees=Required"};
        QTest::newRow("completed with degrees") << "Completed"
                                                << "CA Inter" << false << QStringList() << QStringList();
        QTest::newRow("no: degrees not asked") << "No"
                                               << "" << false << QStringList() << QStringList();
        QTest::newRow("extra-curricular details never checked") << ""
                                                                << "" << true << QStringList() << QStringList();
        QTest::newRow("two empty fields") << ""
                                          << "" << false << QStringList{"twelfthStream", "graduationYear"}
                                          << QStringList{"graduationYear=Required", "twelfthStream=Required"};
        QStringList everything;
        for (const QString& name : kTextFields)
            everything << name + "=Required";
        everything << "tenthBoard=Required"
                   << "twelfthBoard=Required";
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

        EducationalStep step;
        if (cleared != QStringList{"*"}) {
            fillEducational(step);
            for (const QString& name : cleared)
                fieldIn(&step, name)->setText(QString());
        }
        answer(step, status);
        fieldIn(&step, "professionalDegrees")->setText(degrees);
        setSwitch(step, extra);
        QCOMPARE(step.validate(), failures.isEmpty());
        QCOMPARE(failing(&step), failures);

        // Filling in what failed clears the messages at the next check.
        if (!failures.isEmpty()) {
            fillEducational(step);
            fieldIn(&step, "professionalDegrees")->setText(QStringLiteral("CS Foundation"));
            QVERIFY(step.validate());
            QCOMPARE(failing(&step), QStringList());
        }
    }

    // The radio answer shows or hides the degrees field; the switch the details field.
    void educationalConditionalFields()
    {
        EducationalStep step;
        step.show();
        auto* degrees = fieldIn(&step, "professionalDegrees");
        auto* label = step.findChild<QLabel*>(QStringLiteral("degreesLabel"));
        auto* details = fieldIn(&step, "extraCurricularDetails");
        QVERIFY(!degrees->isVisible());
        QVERIFY(!details->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Professional Degrees / Certifications"));
        QCOMPARE(degrees->input()->placeholderText(), QStringLiteral("Degrees"));
        QCOMPARE(details->input()->placeholderText(), QStringLiteral("Type in details"));

        const QStringList titles{step.findChild<QRadioButton*>("statusCompleted")->text(),
                                 step.findChild<QRadioButton*>("statusPursuing")->text(),
                                 step.findChild<QRadioButton*>("statusNo")->text()};
        QCOMPARE(titles, (QStringList{"Yes – Completed", "Yes – Pursuing", "No"}));

        answer(step, "Pursuing");
        QVERIFY(degrees->isVisible() && label->isVisible());
        degrees->setText(QStringLiteral("CFA Level 1"));
        answer(step, "No");
        QVERIFY(!degrees->isVisible() && !label->isVisible());
        answer(step, "Completed");
        QCOMPARE(degrees->text(), QStringLiteral("CFA Level 1")); // hiding kept the text

        setSwitch(step, true);
        QVERIFY(details->isVisible());
        setSwitch(step, false);
        QVERIFY(!details->isVisible());

        const QStringList boards{step.findChild<Picker*>("tenthBoard")->combo()->itemText(0),
                                 step.findChild<Picker*>("tenthBoard")->combo()->itemText(1),
                                 step.findChild<Picker*>("tenthBoard")->combo()->itemText(2)};
        QCOMPARE(boards, EducationalStep::boardOptions());
        QCOMPARE(boards, (QStringList{"CBSE", "ICSE", "State Board"}));
        QCOMPARE(step.findChild<Picker*>("twelfthBoard")->combo()->count(), 3);
        QCOMPARE(step.findChild<Picker*>("tenthBoard")->combo()->placeholderText(), QStringLiteral("Board"));
    }

    // What the Educational save puts on the wire, in order.
    void educationalRequest_data()
    {
        QTest::addColumn<QStringList>("statuses"); // answered in this order
        QTest::addColumn<QString>("degrees");
        QTest::addColumn<QList<bool>>("switches"); // switch positions in this order
        QTest::addColumn<QString>("details");
        QTest::addColumn<FieldList>("tail"); // the fields after the graduation

        // Degrees typed, then hidden by "No": the hidden text is not sent.
        QTest::newRow("completed, then no") << QStringList{"Completed", "No"} << "CA Inter" << QList<bool>{} << ""
                                            << FieldList{{"extra_curricular", "false"}};
        QTest::newRow("pursuing") << QStringList{"Pursuing"} << "CFA Level 2" << QList<bool>{} << ""
                                  << FieldList{{"professional_degree", "CFA Level 2"},
                                               {"extra_curricular", "false"},
                                               {"pursuing_professional_degree", "Pursuing"}};
        QTest::newRow("no answer, no degrees")
            << QStringList{} << "" << QList<bool>{} << "" << FieldList{{"extra_curricular", "false"}};
        QTest::newRow("switch turned off after typing details")
            << QStringList{} << "" << QList<bool>{true, false} << "State football"
            << FieldList{{"extra_curricular", "false"}};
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

        EducationalStep step;
        fillEducational(step);
        fieldIn(&step, "tenthYear")->setText(QStringLiteral("twenty")); // free text, sent as typed
        for (const QString& status : statuses) {
            answer(step, status);
            if (status != QLatin1String("No"))
                fieldIn(&step, "professionalDegrees")->setText(degrees);
        }
        for (bool on : switches) {
            setSwitch(step, on);
            if (on)
                fieldIn(&step, "extraCurricularDetails")->setText(details);
        }
        QVERIFY(step.validate());
        const QFuture<bool> saved = step.save(this);
        QVERIFY(waitFor(saved));
        QVERIFY(saved.result());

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
        expected += tail;
        QCOMPARE(fieldsOf(m_service->lastRequestTo("/update-educational-background/")), expected);
        QCOMPARE(m_messenger.messages, QStringList{"Educational background saved successfully"});
    }

    // Which score and percentile inputs fail the Exam Goals check.
    void goalsChecks_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QStringList>("typed"); // "CAT Score=98"
        QTest::addColumn<QStringList>("failures");

        QTest::newRow("nothing ticked") << QStringList() << QStringList() << QStringList();
        QTest::newRow("CAT empty") << QStringList{"CAT"} << QStringList()
                                   << QStringList{"CATPercentile=Enter percentile for CAT",
                                                  "CATScore=Enter score for CAT"};
        QTest::newRow("CAT without percentile") << QStringList{"CAT"} << QStringList{"CATScore=98"}
                                                << QStringList{"CATPercentile=Enter percentile for CAT"};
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

        ExamGoalsStep step;
        for (const QString& exam : taken)
            tick(step, "takenTicks", exam, true);
        for (const QString& entry : typed) {
            const QStringList parts = entry.split('=');
            fieldIn(&step, parts[0])->setText(parts[1]);
        }
        QCOMPARE(step.validate(), failures.isEmpty());
        QCOMPARE(failing(&step), failures);
    }

    // The four texts: compact JSON in ticking order.
    void goalTexts_data()
    {
        QTest::addColumn<QStringList>("targeted");
        QTest::addColumn<QList<QStringList>>("taken"); // name, score, percentile
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("nothing") << QStringList() << QList<QStringList>() << QStringList{"[]", "[]", "{}", "{}"};
        QTest::newRow("ticking order kept")
            << QStringList{"XAT", "CAT"} << QList<QStringList>{{"SNAP", "70", "95.5"}, {"CAT", "98", "99.2"}}
            << QStringList{R"(["XAT","CAT"])", R"(["SNAP","CAT"])", R"({"SNAP":"70","CAT":"98"})",
                           R"({"SNAP":"95.5","CAT":"99.2"})"};
        QTest::newRow("score-only exam")
            << QStringList{"GMAT"} << QList<QStringList>{{"NMAT", "210", ""}}
            << QStringList{R"(["GMAT"])", R"(["NMAT"])", R"({"NMAT":"210"})", R"({"NMAT":""})"};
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
        for (const QStringList& exam : taken)
            exams.append({exam[0], exam[1], exam[2]});
        const ExamGoalsStep::GoalTexts result = ExamGoalsStep::goalTexts(targeted, exams);
        QCOMPARE((QStringList{result.targetedExams, result.takenExams, result.examScores, result.examPercentiles}),
                 texts);
    }

    // Ticks and rows as the student changes them, and what the save then sends.
    void goalsTicksAndRequest()
    {
        ExamGoalsStep step;
        step.show();
        auto* notice = step.findChild<QLabel*>(QStringLiteral("targetNotice"));
        QCOMPARE(notice->text(), QStringLiteral("Select at least one exam"));
        QVERIFY(notice->isVisible());
        tick(step, "targetTicks", "XAT", true);
        QVERIFY(!notice->isVisible());
        tick(step, "targetTicks", "CAT", true);
        tick(step, "targetTicks", "CET", true);
        tick(step, "targetTicks", "CET", false);
        QCOMPARE(step.targetedExams(), (QStringList{"XAT", "CAT"}));

        tick(step, "takenTicks", "CAT", true);
        tick(step, "takenTicks", "SNAP", true);
        tick(step, "takenTicks", "NMAT", true);
        QCOMPARE(rowOrder(step), (QStringList{"CAT", "SNAP", "NMAT"}));
        QCOMPARE(step.findChild<QLabel*>("NMATScoreLabel")->text(), QStringLiteral("NMAT Score"));
        QVERIFY(!step.findChild<Field*>("NMATPercentile"));
        QCOMPARE(step.findChild<QLabel*>("SNAPPercentileLabel")->text(), QStringLiteral("SNAP Percentile"));
        QCOMPARE(step.findChild<Field*>("SNAPScore")->input()->placeholderText(), QStringLiteral("Score"));
        QCOMPARE(step.findChild<Field*>("SNAPPercentile")->input()->placeholderText(),
                 QStringLiteral("Percentile"));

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
        QVERIFY(!step.validate());
        fieldIn(&step, "CATScore")->setText("98");
        fieldIn(&step, "CATPercentile")->setText("99.4");
        QVERIFY(step.validate());

        const QFuture<bool> saved = step.save(this);
        QVERIFY(waitFor(saved));
        QVERIFY(saved.result());
        const FieldList expected{
            {"student_id", "101"},
            {"targeted_exams", R"(["XAT","CAT"])"},
            {"taken_exams", R"(["SNAP","NMAT","CAT"])"},
            {"exam_scores", R"({"SNAP":"70","NMAT":"210","CAT":"98"})"},
            {"exam_percentiles", R"({"SNAP":"95.5","NMAT":"","CAT":"99.4"})"},
        };
        QCOMPARE(fieldsOf(m_service->lastRequestTo("/save-exam-goals/")), expected);
        QCOMPARE(m_messenger.messages, QStringList{"Exam goals saved successfully"});
    }

    // No target ticked: the notice shows, yet the save goes out with "[]".
    void goalsWithoutTargets()
    {
        ExamGoalsStep step;
        QVERIFY(step.validate());
        const QFuture<bool> saved = step.save(this);
        QVERIFY(waitFor(saved));
        QVERIFY(saved.result());
        const FieldList expected{{"student_id", "101"},
                                 {"targeted_exams", "[]"},
                                 {"taken_exams", "[]"},
                                 {"exam_scores", "{}"},
                                 {"exam_percentiles", "{}"}};
        QCOMPARE(fieldsOf(m_service->lastRequestTo("/save-exam-goals/")), expected);
    }

    // Each save's result for each kind of reply, and its busy flag afterwards.
    void saveResult_data()
    {
        QTest::addColumn<bool>("goals"); // false: the Educational step
        QTest::addColumn<int>("status"); // 0: the connection is dropped; -1: the fixture answers
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("bars");

        for (bool goals : {false, true}) {
            const char* step = goals ? "goals: " : "educational: ";
            const QString saved =
                goals ? "Exam goals saved successfully" : "Educational background saved successfully";
            QTest::addRow("%ssuccess", step) << goals << -1 << "" << true << QStringList{saved};
            QTest::addRow("%srefused", step)
                << goals << 200 << R"({"success":false,"message":"Invalid data"})" << false << QStringList();
            QTest::addRow("%sno success member", step)
                << goals << 200 << R"({"message":"Saved?"})" << false << QStringList();
            QTest::addRow("%sserver error", step)
                << goals << 500 << R"({"success":true,"message":"Saved"})" << false << QStringList();
            QTest::addRow("%snot JSON", step) << goals << 200 << "<html>busy</html>" << false << QStringList();
            QTest::addRow("%sdropped connection", step)
                << goals << 0 << "" << false
                << QStringList{
                       QStringLiteral("Could not reach the service. Please check your connection and try again.")};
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
        if (status == 0)
            m_service->drop(path);
        else if (status > 0)
            m_service->reply(path, status, body.toStdString());

        EducationalStep educational;
        ExamGoalsStep examGoals;
        fillEducational(educational);
        const QFuture<bool> saved = goals ? examGoals.save(this) : educational.save(this);
        QVERIFY(goals ? home().goalsSaving() : home().educationSaving());
        QVERIFY(waitFor(saved));
        QCOMPARE(saved.result(), result);
        QCOMPARE(m_messenger.messages, bars);
        QVERIFY(!home().goalsSaving());
        QVERIFY(!home().educationSaving());
        QCOMPARE(m_service->requestsTo(path).size(), std::size_t(1));
    }

    // Half-width fields: window width / 4.4 from 500 on, the whole width below.
    void halfWidthFields_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("expected"); // -1: the whole width of the section box
        QTest::newRow("desktop") << 1280 << 711 << 290;
        QTest::newRow("at 500") << 500 << 400 << 113;
        QTest::newRow("narrow") << 400 << 300 << -1;
    }
    void halfWidthFields()
    {
        QFETCH(int, window);
        QFETCH(int, box);
        QFETCH(int, expected);
        auto* step = new EducationalStep;
        Host host(step, window, box, 600);
        QApplication::processEvents();
        Field* year = fieldIn(step, "graduationYear");
        Field* score = fieldIn(step, "graduationScore");
        Field* degree = fieldIn(step, "graduationDegree");
        if (expected > 0) {
            QCOMPARE(year->width(), expected);
            QCOMPARE(score->width(), expected);
            QCOMPARE(score->x() - year->x(), expected + 16);
            QCOMPARE(score->y(), year->y());
        } else {
            QCOMPARE(year->width(), degree->width());
            QCOMPARE(score->width(), degree->width());
            QVERIFY(score->y() > year->y());
        }
    }

    // Tick boxes are 100 wide; text sizes follow the wide flag; a score-only
    // row gives its input the whole row.
    void goalsLayout()
    {
        auto* step = new ExamGoalsStep;
        Host host(step, 1280, 711, 600);
        tick(*step, "takenTicks", "CAT", true);
        tick(*step, "takenTicks", "GMAT", true);
        QApplication::processEvents();
        auto* catTick = step->findChild<QWidget*>("takenTicks")->findChild<QCheckBox*>("CAT");
        QCOMPARE(catTick->width(), 100);
        QCOMPARE(catTick->font().pixelSize(), 14);
        Field* catScore = fieldIn(step, "CATScore");
        Field* catPercentile = fieldIn(step, "CATPercentile");
        Field* gmatScore = fieldIn(step, "GMATScore");
        QVERIFY(qAbs(catScore->width() - catPercentile->width()) <= 1);
        QCOMPARE(catPercentile->x() - (catScore->x() + catScore->width()), 5);
        QCOMPARE(gmatScore->width(), catPercentile->x() + catPercentile->width() - catScore->x());
        const QWidget* catRow = step->findChild<QWidget*>("CATRow");
        const QWidget* gmatRow = step->findChild<QWidget*>("GMATRow");
        QCOMPARE(gmatRow->y() - (catRow->y() + catRow->height()), 16);

        host.window.resize(400, 640); // the step follows its window
        QTRY_COMPARE(catTick->font().pixelSize(), 12);
        QVERIFY(step->findChild<QLabel*>("GMATScoreLabel")->styleSheet().contains("font-size: 12px"));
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
        Constant::screenWidth = window;
        const QString form = QString::fromLatin1(QTest::currentDataTag());

        auto* educational = new EducationalStep;
        Host educationalHost(educational, window, box, 610);
        shoot(educational, "profile_educational_" + form + "_empty");
        fillEducational(*educational);
        fieldIn(educational, "graduationCollege")->setText(QString());
        answer(*educational, "Pursuing");
        setSwitch(*educational, true);
        fieldIn(educational, "extraCurricularDetails")->setText("State-level debate, district cricket");
        QVERIFY(!educational->validate());
        shoot(educational, "profile_educational_" + form + "_checked");

        auto* goals = new ExamGoalsStep;
        Host goalsHost(goals, window, box, 610);
        shoot(goals, "profile_goals_" + form + "_empty");
        tick(*goals, "targetTicks", "CAT", true);
        tick(*goals, "targetTicks", "XAT", true);
        tick(*goals, "takenTicks", "CAT", true);
        tick(*goals, "takenTicks", "NMAT", true);
        tick(*goals, "takenTicks", "SNAP", true);
        fieldIn(goals, "CATScore")->setText("96.4");
        fieldIn(goals, "NMATScore")->setText("212");
        QVERIFY(!goals->validate());
        shoot(goals, "profile_goals_" + form + "_checked");
    }
};

QTEST_MAIN(ProfileStepsTest)
#include "tst_profile_steps.moc"
