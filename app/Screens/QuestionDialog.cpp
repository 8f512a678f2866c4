/*
 * Shows one question of the analysis in a card nearly as large as the window. The constructor
 * builds the header, the texts and two empty containers once; refresh() then fills the containers
 * with option frames and buttons, and does so again on each changed signal of the analysis.
 * Revealing the answer goes through the analysis, not through state kept here. The solution opens
 * as an overlay on top, tracked by a QPointer.
 */
#include "QuestionDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "AnalysisCells.h"
#include "HtmlView.h"
#include "Kit/KeptFocus.h"
#include "LayoutTools.h"
#include "PaintedIcon.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "Widgets/QuestionDialogKit.h"
#include "Widgets/ReviewColors.h"
#include "Widgets/ReviewOverlay.h"

namespace kit = QuestionDialogKit;

QuestionDialog::QuestionDialog(QWidget* window, SingleTestAnalysisProveder& analysis,
                               const ExamAnalysisModel::QuestionWiseStatsModel& question,
                               const QStringList& options, bool desktop)
    : CardDialog(window, true), m_analysis(analysis), m_question(question), m_options(options), m_desktop(desktop),
      m_content(new QWidget)
{
    const QWidget* top = window ? window->window() : nullptr;
    // Stands in when there is no window to measure.
    const QSize room = top ? top->size() : QSize(1000, 700);
    setCardRadius(kit::kRadius);
    // Leaves 48 pixels of the window free in each direction but never goes below 320: a 1000 x 700
    // window gives 952 x 652, and one 340 wide gives 320. The size is taken once and does not
    // follow later resizing.
    m_content->setFixedSize(qMax(320, room.width() - 48), qMax(320, room.height() - 48));
    auto* column = new QVBoxLayout(m_content);
    kit::setPanelMargins(column);

    QWidget* close = nullptr;
    column->addLayout(
        kit::header(QStringLiteral("Question No. ") + QString::number(question.displayOrder.value_or(0)),
                    QStringLiteral("questionNumber"), QStringLiteral("closeQuestion"), m_content, &close));
    // header() hands the button back as a plain QWidget, and the static cast is not checked at run
    // time, so header() has to go on supplying a QAbstractButton here.
    connect(static_cast<QAbstractButton*>(close), &QAbstractButton::clicked, this, &QDialog::reject);

    QVBoxLayout* bodyColumn = nullptr;
    QScrollArea* scroll = kit::scrollingBody(m_content, &bodyColumn);
    QWidget* body = scroll->widget();
    const QString paragraph = question.questionParagraph.value_or(QString());
    // A passage of nothing but blanks counts as none and gets no divider either.
    if (!paragraph.trimmed().isEmpty()) {
        auto* passage = kit::richText(paragraph, kit::kPassageSize, body);
        passage->setObjectName(QStringLiteral("passageText"));
        bodyColumn->addWidget(passage);
        bodyColumn->addWidget(kit::divider(body));
    }
    auto* text = kit::richText(question.questionQuestion.value_or(QString()), kit::kQuestionSize, body);
    text->setObjectName(QStringLiteral("questionText"));
    bodyColumn->addWidget(text);
    m_optionsBox = new QVBoxLayout;
    m_optionsBox->setSpacing(10);
    bodyColumn->addLayout(m_optionsBox);
    m_buttons = new QWidget(body);
    bodyColumn->addWidget(m_buttons);
    bodyColumn->addStretch();
    column->addWidget(scroll, 1);
    setCardContent(m_content);

    connect(&m_analysis, &SingleTestAnalysisProveder::changed, this, &QuestionDialog::refresh);
    // The signal reports later changes only, so the first filling is done by hand.
    refresh();
}

QuestionDialog::~QuestionDialog() = default;

// Replaces all option frames and buttons rather than updating them. The focus keeper is a named
// local made before anything is removed, so it lives until the new widgets are in place.
void QuestionDialog::refresh()
{
    // "View Answer" turned "Hide Answer" keeps the focus it had.
    const KeptFocus kept(this);
    // A button of the row below may be the one whose click led here: widgets
    // go away later, once their signals have returned.
    LayoutTools::clear(m_optionsBox, LayoutTools::Removal::LaterDetached);
    for (int i = 0; i < m_options.size(); ++i) {
        // The border case depends on the option's place, the revealed answer and the student's own
        // result.
        const auto border =
            AnalysisCells::optionBorder(i, m_analysis.revealedAnswer(), m_question.answer, m_question.right);
        const QColor colour = AnalysisCells::borderColor(border);
        // The check circle takes the frame's colour once the option tells something.
        const bool marked =
            border != AnalysisCells::Border::Neutral && border != AnalysisCells::Border::NotAnswered;
        // Made without a parent; adding it to the layout gives it one.
        QFrame* box = kit::option(m_options[i], colour, marked ? colour : ReviewColors::kBlueGrey,
                                  QStringLiteral("optionBox"), nullptr);
        // Kept on the frame for optionBorders() to read back.
        box->setProperty("borderColor", colour);
        m_optionsBox->addWidget(box);
    }

    // A widget holds one layout at a time, so the old one goes before the new one is made.
    // Deleting a layout leaves its widgets alive, which is why the buttons are removed separately
    // below.
    delete m_buttons->layout();
    for (QWidget* child : m_buttons->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Detached at once, so buttonTexts() no longer finds the old buttons while they wait for
        // deletion.
        child->setParent(nullptr);
        child->deleteLater();
    }
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 6, 0, 0);
    row->setSpacing(12);
    // A question with right equal to 1 offers no answer button, just the text solution.
    if (m_question.right != 1) {
        auto* answer = kit::solutionButton(m_analysis.revealedAnswer() ? QStringLiteral("Hide Answer")
                                                                       : QStringLiteral("View Answer"),
                                           QStringLiteral("answerToggle"), m_buttons);
        connect(answer, &QPushButton::clicked, this, &QuestionDialog::toggleAnswer);
        row->addWidget(answer);
    }
    auto* solution =
        kit::solutionButton(QStringLiteral("Text Solution"), QStringLiteral("textSolution"), m_buttons);
    connect(solution, &QPushButton::clicked, this, &QuestionDialog::openSolution);
    row->addWidget(solution);
    row->addStretch();
}

QList<QColor> QuestionDialog::optionBorders() const
{
    QList<QColor> colors;
    // Relies on the layout holding nothing but option frames: a spacer or nested layout would have
    // no widget() to ask.
    for (int i = 0; i < m_optionsBox->count(); ++i)
        colors << m_optionsBox->itemAt(i)->widget()->property("borderColor").value<QColor>();
    return colors;
}

QStringList QuestionDialog::buttonTexts() const
{
    QStringList texts;
    for (auto* button : m_buttons->findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

void QuestionDialog::toggleAnswer()
{
    // Changes nothing in the dialog itself; the caption and borders follow when changed runs
    // refresh().
    m_analysis.toggleAnswer(m_question.questionCorrectAnswer);
}

void QuestionDialog::openSolution()
{
    // The pointer is null again once the overlay is destroyed. While it lives, a second request
    // raises it instead of opening another.
    if (m_panel) {
        m_panel->raise();
        return;
    }
    // Over the dialog, which covers the window: half its width on the
    // desktop, most of it on a phone.
    const int width = m_desktop ? this->width() / 2 : static_cast<int>(this->width() / 1.2);
    m_panel = kit::openExplanation(this, m_question.questionExplanation.value_or(QString()), width);
}

QWidget* QuestionDialog::solutionPanel() const
{
    return m_panel ? m_panel->panel() : nullptr;
}
