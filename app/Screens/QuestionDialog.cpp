#include "QuestionDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "AnalysisCells.h"
#include "AppFont.h"
#include "HtmlView.h"
#include "LayoutTools.h"
#include "PaintedIcon.h"
#include "SingleTestAnalysisProveder.h"

namespace {

// The same safe view as the exam and the review: style and script dropped,
// only http(s) images fetched, links never followed.
HtmlView* fragmentView(const QString& html, QWidget* parent)
{
    auto* view = new HtmlView(parent);
    view->setFont(AppFont::poppins(15));
    view->setBaseTextSize(15);
    view->setFragment(html);
    return view;
}

QPushButton* actionButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:#233668;color:white;border:none;border-radius:6px;"
                       "padding:8px 18px;font-weight:600;}"));
    return button;
}

} // namespace

QuestionDialog::QuestionDialog(QWidget* window, SingleTestAnalysisProveder& analysis,
                               const ExamAnalysisModel::QuestionWiseStatsModel& question,
                               const QStringList& options, bool desktop)
    : CardDialog(window, true), m_analysis(analysis), m_question(question), m_options(options), m_desktop(desktop),
      m_content(new QWidget)
{
    const QWidget* top = window ? window->window() : nullptr;
    const QSize room = top ? top->size() : QSize(1000, 700);
    m_content->setFixedSize(qMax(320, room.width() - 48), qMax(320, room.height() - 48));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(20, 16, 20, 16);

    auto* top_row = new QHBoxLayout;
    auto* number = new QLabel(QStringLiteral("Question No. ") + QString::number(question.displayOrder.value_or(0)),
                              m_content);
    number->setObjectName(QStringLiteral("questionNumber"));
    number->setFont(AppFont::poppins(16, QFont::DemiBold));
    top_row->addWidget(number, 1);
    auto* close = new QPushButton(m_content);
    close->setObjectName(QStringLiteral("closeQuestion"));
    close->setFlat(true);
    close->setIcon(PaintedIcon::pixmap(PaintedIcon::Kind::Cross, 20, QColor(0x33, 0x33, 0x33)));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    top_row->addWidget(close);
    column->addLayout(top_row);

    auto* scroll = new QScrollArea(m_content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setSpacing(12);
    const QString paragraph = question.questionParagraph.value_or(QString());
    if (!paragraph.trimmed().isEmpty()) {
        auto* passage = fragmentView(paragraph, body);
        passage->setObjectName(QStringLiteral("passageText"));
        bodyColumn->addWidget(passage);
        auto* divider = new QFrame(body);
        divider->setFrameShape(QFrame::HLine);
        bodyColumn->addWidget(divider);
    }
    auto* text = fragmentView(question.questionQuestion.value_or(QString()), body);
    text->setObjectName(QStringLiteral("questionText"));
    bodyColumn->addWidget(text);
    m_optionsBox = new QVBoxLayout;
    m_optionsBox->setSpacing(8);
    bodyColumn->addLayout(m_optionsBox);
    bodyColumn->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    m_buttons = new QWidget(m_content);
    column->addWidget(m_buttons);
    setCardContent(m_content);

    connect(&m_analysis, &SingleTestAnalysisProveder::changed, this, &QuestionDialog::refresh);
    refresh();
}

QuestionDialog::~QuestionDialog() = default;

void QuestionDialog::refresh()
{
    // A button of the row below may be the one whose click led here: widgets
    // go away later, once their signals have returned.
    LayoutTools::clear(m_optionsBox, LayoutTools::Removal::LaterDetached);
    for (int i = 0; i < m_options.size(); ++i) {
        const auto border =
            AnalysisCells::optionBorder(i, m_analysis.revealedAnswer(), m_question.answer, m_question.right);
        auto* box = new QFrame;
        box->setObjectName(QStringLiteral("optionBox"));
        box->setProperty("borderColor", AnalysisCells::borderColor(border));
        box->setStyleSheet(QStringLiteral("#optionBox{border:2px solid %1;border-radius:8px;background:white;}")
                               .arg(AnalysisCells::borderColor(border).name()));
        auto* row = new QHBoxLayout(box);
        auto* check = new QLabel(box);
        check->setPixmap(PaintedIcon::pixmap(PaintedIcon::Kind::Check, 20, AnalysisCells::borderColor(border)));
        row->addWidget(check);
        auto* option = fragmentView(m_options[i], box);
        option->setObjectName(QStringLiteral("optionText"));
        row->addWidget(option, 1);
        m_optionsBox->addWidget(box);
    }

    delete m_buttons->layout();
    for (QWidget* child : m_buttons->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->setParent(nullptr);
        child->deleteLater();
    }
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 8, 0, 0);
    row->addStretch();
    if (m_question.right != 1) {
        auto* answer = actionButton(m_analysis.revealedAnswer() ? QStringLiteral("Hide Answer")
                                                                : QStringLiteral("View Answer"),
                                    m_buttons);
        connect(answer, &QPushButton::clicked, this, &QuestionDialog::toggleAnswer);
        row->addWidget(answer);
    }
    auto* solution = actionButton(QStringLiteral("Text Solution"), m_buttons);
    connect(solution, &QPushButton::clicked, this, &QuestionDialog::openSolution);
    row->addWidget(solution);
}

QList<QColor> QuestionDialog::optionBorders() const
{
    QList<QColor> colors;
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
    m_analysis.toggleAnswer(m_question.questionCorrectAnswer);
}

void QuestionDialog::openSolution()
{
    if (m_panel) {
        m_panel->raise();
        return;
    }
    const int width = m_desktop ? this->width() / 2 : static_cast<int>(this->width() / 1.2);
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("explanationPanel"));
    m_panel->setStyleSheet(QStringLiteral("#explanationPanel{background:white;border-left:1px solid #d5d9e2;}"));
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(16, 16, 16, 16);
    auto* header = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("←"), m_panel);
    back->setObjectName(QStringLiteral("explanationBack"));
    back->setFlat(true);
    back->setFont(AppFont::poppins(20));
    back->setCursor(Qt::PointingHandCursor);
    header->addWidget(back);
    auto* title = new QLabel(QStringLiteral("Explanation"), m_panel);
    title->setObjectName(QStringLiteral("explanationTitle"));
    title->setFont(AppFont::poppins(18, QFont::DemiBold));
    header->addWidget(title, 1);
    column->addLayout(header);
    auto* explanation = fragmentView(m_question.questionExplanation.value_or(QString()), m_panel);
    explanation->setObjectName(QStringLiteral("explanationText"));
    // The panel's own height: the explanation scrolls inside it.
    explanation->setFitContent(false);
    column->addWidget(explanation, 1);

    const QRect shown(this->width() - width, 0, width, height());
    m_panel->setGeometry(shown.translated(width, 0));
    m_panel->show();
    auto* slide = new QPropertyAnimation(m_panel, "geometry", m_panel);
    slide->setDuration(250);
    slide->setStartValue(m_panel->geometry());
    slide->setEndValue(shown);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    connect(back, &QPushButton::clicked, this, [this] {
        m_panel->deleteLater();
        m_panel = nullptr;
    });
}
