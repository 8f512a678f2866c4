/*
 * Drives the two profile steps as a student would, by finding their widgets through object names
 * and typing, ticking or clicking, then reads back messages, row order and sent fields as plain
 * lists that tests can compare. Host supplies real geometry for layout checks, and shoot() relies
 * on the column Host puts around a step. The base class at the end clears state that outlives a
 * single test, so initEach() has to run before a step is built. Object names are the contract
 * here: renaming a widget in a step breaks these helpers at run time, not at compile time.
 */
#pragma once

// The fixture the Educational and Exam Goals step tests share: a step hosted
// in a window of a given width, ways to fill and tick it, and a screenshot of
// its whole length.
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

#include "Constant.h"
#include "FakeService.h"
#include "PreferencesStore.h"
#include "ProfileStepper/EducationalStep.h"
#include "ProfileStepper/ExamGoalsStep.h"
#include "ProfileStepper/ProfileFormKit.h"
#include "Provider/HomeScreenProvider.h"
#include "Session/SignOut.h"
#include "SignedInFixture.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"
#include "TestSupport.h"
#include "WireHelpers.h"
#include "Wiring/AppStates.h"

using ProfileForm::Field;
using ProfileForm::Picker;

namespace {

using FieldList = QList<QPair<QString, QString>>;

// Keeps the order and any repeated names of the request, so comparing the result with an expected
// list also checks the order on the wire.
inline FieldList fieldsOf(const devserver::Request& request)
{
    FieldList list;
    for (const auto& [name, value] : request.fields)
        list.append({QString::fromStdString(name), QString::fromStdString(value)});
    return list;
}

// The order matters: fillEducational() pairs each name with the value at the same index. The two
// boards are pickers and professionalDegrees depends on the radio answer, so none of them belongs
// here.
const QStringList kTextFields{
    "tenthYear",        "tenthScore",           "twelfthStream",     "twelfthYear",    "twelfthScore",
    "graduationDegree", "graduationUniversity", "graduationCollege", "graduationYear", "graduationScore",
};

// Aborts the whole test run on an unknown name, so callers can use the result without a null
// check. Use plain findChild() to show that a field is absent.
inline Field* fieldIn(QWidget* step, const QString& name)
{
    auto* field = step->findChild<Field*>(name);
    if (!field)
        qFatal("no field %s", qPrintable(name));
    return field;
}

// A failed QVERIFY returns from this helper but not from the test that called it, which then
// carries on with the board unchosen.
inline void chooseBoard(EducationalStep& step, const QString& picker, const QString& board)
{
    QComboBox* combo = step.findChild<Picker*>(picker)->combo();
    const int index = combo->findText(board);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so it is
    // emitted by hand for code that listens to it.
    Q_EMIT combo->activated(index);
}

// The status is the tail of the radio button's object name: "Pursuing" clicks statusPursuing. An
// empty status leaves the question unanswered.
inline void answer(EducationalStep& step, const QString& status)
{
    if (!status.isEmpty())
        step.findChild<QRadioButton*>(QStringLiteral("status") + status)->click();
}

// Clicks only when the state differs, because a click on a switch already in the wanted position
// would turn it the other way.
inline void setSwitch(EducationalStep& step, bool on)
{
    auto* toggle = step.findChild<QAbstractButton*>(QStringLiteral("extraCurricular"));
    if (toggle->isChecked() != on)
        toggle->click();
}

// Every required value typed and both boards chosen.
inline void fillEducational(EducationalStep& step)
{
    chooseBoard(step, QStringLiteral("tenthBoard"), QStringLiteral("CBSE"));
    chooseBoard(step, QStringLiteral("twelfthBoard"), QStringLiteral("State Board"));
    const QStringList values{
        "2015", "92.4", "Commerce", "2017", "88", "B.Com", "Mumbai University", "Sydenham College", "2020", "7.8"};
    // Index 5, for example, puts "B.Com" into graduationDegree. A name added to the list needs a
    // value at the same place.
    for (int i = 0; i < kTextFields.size(); ++i)
        fieldIn(&step, kTextFields[i])->setText(values[i]);
}

// Returns "name=message" entries for fields and pickers together, sorted so that the result
// doesn't depend on the widget tree. Expected lists must be sorted as well.
inline QStringList failing(QWidget* step)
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

// Looks up the list first, since the same exam name, such as CAT, is used for a box in both
// targetTicks and takenTicks.
inline void tick(ExamGoalsStep& step, const QString& list, const QString& exam, bool on)
{
    auto* box = step.findChild<QWidget*>(list)->findChild<QCheckBox*>(exam);
    QVERIFY(box);
    if (box->isChecked() != on)
        box->click();
}

inline QStringList rowOrder(ExamGoalsStep& step)
{
    QStringList order;
    auto* rows = step.findChild<QWidget*>(QStringLiteral("takenRows"));
    auto* layout = static_cast<QVBoxLayout*>(rows->layout());
    for (int i = 0; i < layout->count(); ++i) {
        // Layout items that hold no widget are skipped. Dropping three characters removes the
        // "Row" suffix, so CATRow gives CAT.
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

    // The layouts and the scroll area reparent box, column and step under window, which deletes
    // them with the Host. The step must therefore come from new, not from the stack.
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
        // A 1280 window gets margins of 28, a 400 one gets 12; exactly 600 still counts as narrow.
        const int margin = windowWidth > 600 ? 28 : 12;
        inner->setContentsMargins(margin, 16, margin, 16);
        inner->addWidget(step);
        // Takes up the spare height, so a short step stays at the top and isn't stretched.
        inner->addStretch();
        scroll->setWidget(column);
        layout->addWidget(scroll);
        window.show();
    }
};

// Saves the step's whole length (not only the part in view) at its width.
inline void shoot(QWidget* step, const QString& name)
{
    QApplication::processEvents();
    QWidget* column = step->parentWidget();
    const int width = column->width();
    // Grows the column past the visible part of the scroll area. Wrapped content needs its height
    // computed for this width, as the size hint alone may assume another one.
    column->resize(width,
                   column->hasHeightForWidth() ? column->heightForWidth(width) : column->sizeHint().height());
    // Places the children for the new size at once, before the picture is taken.
    column->layout()->activate();
    QApplication::processEvents();
    QVERIFY(!TestSupport::saveScreenshot(column, name).isEmpty());
}

} // namespace

class ProfileStepsFixture : public SignedInFixture
{
protected:
    HomeScreenProvider& home() { return state<HomeScreenProvider>(); }

    // What every test of the suites runs before and after itself.
    void initSuite() { setUpOnce(); }
    // The clean-up comes before setUpEach(), so each test starts without the student, preferences
    // or home data of the one before.
    void initEach()
    {
        SignOut::forgetStudent();
        PreferencesStore::instance().clear();
        home().resetStudentData();
        setUpEach();
    }
};
