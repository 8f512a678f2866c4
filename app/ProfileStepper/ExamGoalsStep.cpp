/*
 * Lets a student tick target exams and exams already taken, and collects a score, and for some
 * exams a percentile, for each taken one. Ticks update m_targeted and m_taken at once, and typed
 * text is copied into m_taken on each change, so saving reads the lists and not the widgets.
 * m_rows holds the input row for the m_taken entry at the same index, and setTaken() must change
 * both together. save() turns the lists into four JSON texts and runs no checks, so validate() has
 * to be called separately.
 */
#include "ProfileStepper/ExamGoalsStep.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "ProfileStepper/ProfileFormKit.h"
#include "ProfileStepper/WindowWidthWatch.h"
#include "Provider/HomeScreenProvider.h"

using ProfileForm::Field;

namespace {

// One fixed width keeps the ticks in even columns when the list wraps.
constexpr int kTickWidth = 100;

// An indent of -1 puts everything on one line, as in {"CAT":"90"}, and ensure_ascii false leaves
// non-ASCII letters as they are. The default error handler would throw on invalid UTF-8.
QString compact(const nlohmann::ordered_json& json)
{
    // Free text typed by the student: a broken character becomes U+FFFD
    // instead of stopping the save.
    return QString::fromStdString(json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// Sets no font, because that depends on the window width and is left to applySizes().
QLabel* heading(const QString& text, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kText)));
    label->setWordWrap(true);
    return label;
}

// These inputs have no icon in front: the text keeps clear of the outline.
void padInput(Field* field)
{
    field->input()->setStyleSheet(field->input()->styleSheet() +
                                  QStringLiteral(" QLineEdit { padding-left: 10px; }"));
}

} // namespace

// m_rowsLayout is null until its container is built below. setTaken() needs it, which works
// because no tick changes state during construction.
ExamGoalsStep::ExamGoalsStep(HomeScreenProvider& home, QWidget* parent)
    : QWidget(parent), m_home(home),
      m_targetHeading(heading(QStringLiteral("Select your target exams:"), QStringLiteral("targetHeading"))),
      m_notice(new QLabel(QStringLiteral("Select at least one exam"))),
      m_takenHeading(
          heading(QStringLiteral("Have you taken any MBA exam before?"), QStringLiteral("takenHeading"))),
      m_rowsLayout(nullptr)
{
    setObjectName(QStringLiteral("ExamGoalsStep"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(m_targetHeading);
    column->addSpacing(12);
    column->addWidget(tickList(QStringLiteral("targetTicks"), m_targetTicks));
    // tickList() has just filled the list, so this loop must come after it. Each handler keeps its
    // own copy of the exam name.
    for (QCheckBox* tick : std::as_const(m_targetTicks)) {
        const QString exam = tick->text();
        connect(tick, &QCheckBox::toggled, this, [this, exam](bool on) { setTargeted(exam, on); });
    }

    m_notice->setObjectName(QStringLiteral("targetNotice"));
    m_notice->setStyleSheet(QStringLiteral("color: %1; padding-top: 8px;").arg(Theme::css(Theme::kError)));
    // The notice starts visible, which fits a form with no target ticked; setTargeted() keeps it
    // in step from then on.
    column->addWidget(m_notice);

    column->addSpacing(20);
    column->addWidget(m_takenHeading);
    column->addSpacing(12);
    column->addWidget(tickList(QStringLiteral("takenTicks"), m_takenTicks));
    for (QCheckBox* tick : std::as_const(m_takenTicks)) {
        const QString exam = tick->text();
        connect(tick, &QCheckBox::toggled, this, [this, exam](bool on) { setTaken(exam, on); });
    }

    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("takenRows"));
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 16, 0, 0);
    m_rowsLayout->setSpacing(16);
    // Hidden while no exam is taken, so its top margin of 16 leaves no gap; setTaken() shows it
    // again.
    rows->hide();
    column->addWidget(rows);

    // Comes last because it leads to applySizes(), which sets fonts on the headings, the notice
    // and both tick lists.
    setWindowWidth(Constant::screenWidth > 0 ? int(Constant::screenWidth) : 1280);
    new WindowWidthWatch(this, [this](int width) { setWindowWidth(width); });
}

ExamGoalsStep::~ExamGoalsStep() = default;

// The order here is the order of the ticks. The names also serve as JSON keys and are compared in
// hasPercentile(), so renaming one affects both.
const QStringList& ExamGoalsStep::examOptions()
{
    static const QStringList options{
        QStringLiteral("CET"),  QStringLiteral("CAT"), QStringLiteral("NMAT"), QStringLiteral("SNAP"),
        QStringLiteral("CMAT"), QStringLiteral("XAT"), QStringLiteral("GMAT"),
    };
    return options;
}

// Where this is false the row has a score input only, and validate() asks for no percentile.
bool ExamGoalsStep::hasPercentile(const QString& exam)
{
    return exam != QLatin1String("NMAT") && exam != QLatin1String("GMAT");
}

// With CAT and XAT targeted and CAT taken with score 90 and percentile 97, the results are
// ["CAT","XAT"], ["CAT"], {"CAT":"90"} and {"CAT":"97"}. Scores stay texts and are not turned into
// numbers.
ExamGoalsStep::GoalTexts ExamGoalsStep::goalTexts(const QStringList& targeted, const QList<TakenExam>& taken)
{
    // Created as an array explicitly: a default json value would be written as null, whereas this
    // gives [] when nothing is ticked. The same goes for the containers below.
    nlohmann::ordered_json targets = nlohmann::ordered_json::array();
    for (const QString& exam : targeted)
        targets.push_back(exam.toStdString());
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    nlohmann::ordered_json scores = nlohmann::ordered_json::object();
    nlohmann::ordered_json percentiles = nlohmann::ordered_json::object();
    for (const TakenExam& exam : taken) {
        const std::string name = exam.name.toStdString();
        names.push_back(name);
        scores[name] = exam.score.toStdString();
        // An exam without a percentile input still gets its key, with an empty text.
        percentiles[name] = exam.percentile.toStdString();
    }
    return {compact(targets), compact(names), compact(scores), compact(percentiles)};
}

// Appends the new ticks to the caller's list. Both lists use the same object names for their
// ticks, so only the container's name tells them apart.
QWidget* ExamGoalsStep::tickList(const QString& name, QList<QCheckBox*>& ticks)
{
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* flow = new ProfileForm::WrapLayout(box, 15, 10);
    for (const QString& exam : examOptions()) {
        auto* tick = new QCheckBox(exam);
        tick->setObjectName(exam);
        tick->setFixedWidth(kTickWidth);
        tick->setCursor(Qt::PointingHandCursor);
        tick->setStyleSheet(
            QStringLiteral("QCheckBox { color: %1; background: white; border: 1px solid %2; border-radius: %5px;"
                           " padding: 7px 8px; spacing: 8px; }"
                           "QCheckBox:hover { border-color: %3; }"
                           "QCheckBox:checked { background: %4; border-color: %3; }")
                .arg(Theme::css(Theme::kText), Theme::css(Theme::kFieldBorder), Theme::css(Theme::kSplash),
                     Theme::css(Theme::kTealSelection))
                .arg(Theme::kRadiusButton));
        flow->addWidget(tick);
        ticks << tick;
    }
    return box;
}

// The index found is valid for m_taken and m_rows alike; -1 means the exam is not ticked as taken.
int ExamGoalsStep::takenIndex(const QString& exam) const
{
    for (int i = 0; i < m_taken.size(); ++i) {
        if (m_taken.at(i).name == exam)
            return i;
    }
    return -1;
}

void ExamGoalsStep::setTargeted(const QString& exam, bool on)
{
    // Removing first rules out duplicates and makes the list follow the order of ticking: CET,
    // CAT, then CET off and on again gives CAT, CET.
    m_targeted.removeAll(exam);
    if (on)
        m_targeted.append(exam);
    m_notice->setVisible(m_targeted.isEmpty());
}

void ExamGoalsStep::setTaken(const QString& exam, bool on)
{
    const int index = takenIndex(exam);
    if (on && index < 0) {
        // A re-ticked exam starts again from empty texts, after the others.
        m_taken.append({exam, QString(), QString()});
        const Row row = makeRow(exam);
        m_rows.append(row);
        m_rowsLayout->addWidget(row.widget);
    } else if (!on && index >= 0) {
        m_taken.removeAt(index);
        // Uses the index found before the removal, which keeps the two lists aligned.
        const Row row = m_rows.takeAt(index);
        // Deleting the row's widget also deletes its labels and inputs and takes it out of the
        // layout, so the pointers in row must not be used afterwards.
        delete row.widget;
    }
    m_rowsLayout->parentWidget()->setVisible(!m_taken.isEmpty());
    // A new row's labels get their style only here.
    applySizes();
}

ExamGoalsStep::Row ExamGoalsStep::makeRow(const QString& exam)
{
    Row row;
    row.widget = new QWidget;
    row.widget->setObjectName(exam + QStringLiteral("Row"));
    // Labels on one line of the grid and inputs on the next, so the two
    // inputs stay level when a narrow column wraps its label.
    auto* grid = new QGridLayout(row.widget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(5);

    // Each input writes its whole text into its exam's entry, found by name,
    // so the other rows keep theirs when one goes.
    const auto addColumn = [&](int column, const QString& kind, const QString& hint, QString TakenExam::*text) {
        // The member pointer text decides which part of the entry this column writes, so one
        // lambda serves both score and percentile.
        auto* label = new QLabel(exam + QLatin1Char(' ') + kind);
        label->setObjectName(exam + kind + QStringLiteral("Label"));
        label->setWordWrap(true);
        auto* field = new Field(QString(), hint, std::nullopt);
        field->setObjectName(exam + kind);
        padInput(field);
        grid->addWidget(label, 0, column, Qt::AlignLeft | Qt::AlignBottom);
        grid->addWidget(field, 1, column, Qt::AlignTop);
        grid->setColumnStretch(column, 1);
        // The position is looked up on each change because it can shift: with CET and CAT ticked,
        // CAT moves from 1 to 0 when CET goes.
        connect(field->input(), &QLineEdit::textChanged, this, [this, exam, text](const QString& typed) {
            if (const int index = takenIndex(exam); index >= 0)
                m_taken[index].*text = typed;
        });
        row.labels << label;
        return field;
    };
    row.score = addColumn(0, QStringLiteral("Score"), QStringLiteral("Score"), &TakenExam::score);
    if (hasPercentile(exam))
        row.percentile =
            addColumn(1, QStringLiteral("Percentile"), QStringLiteral("Percentile"), &TakenExam::percentile);
    return row;
}

void ExamGoalsStep::setWindowWidth(int windowWidth)
{
    if (windowWidth == m_windowWidth)
        return;
    m_windowWidth = windowWidth;
    applySizes();
}

// Above 600 the headings are 15 and the other texts 14; at 600 and below they are 13 and 12. Runs
// on width changes and after each change of a taken tick.
void ExamGoalsStep::applySizes()
{
    const bool wide = m_windowWidth > 600;
    const int size = wide ? 14 : 12;
    const QFont medium = AppFont::poppins(wide ? 15 : 13, QFont::Medium);
    m_targetHeading->setFont(medium);
    m_takenHeading->setFont(medium);
    m_notice->setFont(AppFont::poppins(size));
    for (QCheckBox* tick : m_targetTicks + m_takenTicks)
        tick->setFont(AppFont::poppins(size));
    const QString labelStyle =
        QStringLiteral("font-family: Poppins; font-size: %1px; font-weight: 500; color: %2;")
            .arg(size)
            .arg(Theme::css(Theme::kPrimary));
    for (const Row& row : std::as_const(m_rows)) {
        for (QLabel* label : row.labels)
            label->setStyleSheet(labelStyle);
    }
}

// Sets a message on each empty input instead of stopping at the first. With CAT and NMAT ticked
// and nothing typed, CAT shows two messages and NMAT one. Without rows it returns true.
bool ExamGoalsStep::validate()
{
    bool ok = true;
    for (int i = 0; i < m_rows.size(); ++i) {
        const TakenExam& exam = m_taken.at(i);
        const Row& row = m_rows.at(i);
        const bool scored = !exam.score.isEmpty();
        row.score->setError(scored ? QString() : QStringLiteral("Enter score for ") + exam.name);
        ok = scored && ok;
        if (row.percentile) {
            const bool ranked = !exam.percentile.isEmpty();
            row.percentile->setError(ranked ? QString() : QStringLiteral("Enter percentile for ") + exam.name);
            ok = ranked && ok;
        }
    }
    return ok;
}

// The texts are built from the lists as they stand at the call, so later edits need another save.
QFuture<bool> ExamGoalsStep::save(QObject* context)
{
    const GoalTexts texts = goalTexts(m_targeted, m_taken);
    return m_home.updateStudentGoals(context, texts.targetedExams, texts.takenExams, texts.examScores,
                                     texts.examPercentiles);
}
