#include "MyPrepQuestionDialog.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "HtmlView.h"
#include "Kit/KeptFocus.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Provider/MyPrepsProvider.h"
#include "QuestionDialogKit.h"
#include "ReviewColors.h"
#include "ReviewOverlay.h"

namespace kit = QuestionDialogKit;

MyPrepQuestionDialog::MyPrepQuestionDialog(MyPrepsProvider& prep, QWidget* host, Content content, int inset)
    : QWidget(host->window()), m_prep(prep), m_host(host->window()), m_content(std::move(content)), m_inset(inset),
      m_panel(new QFrame(this)), m_answerArea(new QVBoxLayout)
{
    setObjectName(QStringLiteral("myPrepQuestionDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The keys reach the dialog (Esc) before any of its controls has the focus.
    setFocusPolicy(Qt::StrongFocus);
    m_host->installEventFilter(this);
    m_panel->setObjectName(QStringLiteral("questionPanel"));
    m_panel->setStyleSheet(
        QStringLiteral("#questionPanel{background:white;border-radius:%1px;}").arg(kit::kRadius));

    auto* outer = new QVBoxLayout(m_panel);
    kit::setPanelMargins(outer);
    QWidget* close = nullptr;
    outer->addLayout(kit::header(QStringLiteral("Question: %1").arg(m_content.row + 1),
                                 QStringLiteral("questionTitle"), QStringLiteral("questionClose"), m_panel,
                                 &close));
    connect(static_cast<QAbstractButton*>(close), &QAbstractButton::clicked, this, &QWidget::close);

    QVBoxLayout* column = nullptr;
    QScrollArea* scroll = kit::scrollingBody(m_panel, &column);
    QWidget* body = scroll->widget();
    if (!m_content.passage.isEmpty()) {
        auto* passage = kit::richText(m_content.passage, kit::kPassageSize, body);
        passage->setObjectName(QStringLiteral("questionPassage"));
        column->addWidget(passage);
        column->addWidget(kit::divider(body));
    }
    auto* question = kit::richText(
        m_content.question.isEmpty() ? QStringLiteral("<p>Question text not available.</p>") : m_content.question,
        kit::kQuestionSize, body);
    question->setObjectName(QStringLiteral("questionText"));
    column->addWidget(question);
    column->addLayout(m_answerArea);
    column->addStretch(1);
    outer->addWidget(scroll, 1);

    connect(&m_prep, &ChangeNotifier::changed, this, &MyPrepQuestionDialog::refreshAnswer);
    refreshAnswer();
    hide();
}

MyPrepQuestionDialog::~MyPrepQuestionDialog()
{
    if (m_explanation)
        m_explanation->close();
}

ReviewOverlay* MyPrepQuestionDialog::explanation() const
{
    return m_explanation;
}

QColor MyPrepQuestionDialog::frameColour(int mark)
{
    switch (static_cast<MyPrepQuestions::OptionMark>(mark)) {
    case MyPrepQuestions::OptionMark::Right:
        return ReviewColors::kGreen;
    case MyPrepQuestions::OptionMark::Wrong:
        return ReviewColors::kRed;
    case MyPrepQuestions::OptionMark::Unanswered:
        return Theme::kGreyRule;
    case MyPrepQuestions::OptionMark::Plain:
        break;
    }
    return ReviewColors::kBlueGrey;
}

void MyPrepQuestionDialog::open()
{
    m_focus.remember(this);
    place();
    show();
    raise();
    setFocus();
}

void MyPrepQuestionDialog::place()
{
    setGeometry(m_host->rect());
    m_panel->setGeometry(rect().adjusted(m_inset, m_inset, -m_inset, -m_inset));
}

void MyPrepQuestionDialog::refreshAnswer()
{
    const MyPrepsProvider& prep = m_prep;
    const MyPrepQuestions* row = prep.questionAt(m_content.row);
    // "View Answer" turned "Hide Answer" keeps the focus it had.
    const KeptFocus kept(this);
    // Rebuilt from inside a click on "View Answer" too: the old buttons go once it is handled.
    if (m_answer) {
        m_answer->hide();
        m_answer->setParent(nullptr);
        m_answer->deleteLater();
    }
    m_answer = new QWidget(m_panel);
    auto* layout = new QVBoxLayout(m_answer);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(10);
    const MyPrepQuestions shown = row ? *row : MyPrepQuestions{};
    for (int k = 1; k <= m_content.options.size(); ++k) {
        const auto mark = shown.optionMark(k, prep.revealedAnswer());
        const QColor colour = frameColour(static_cast<int>(mark));
        const bool plain =
            mark == MyPrepQuestions::OptionMark::Plain || mark == MyPrepQuestions::OptionMark::Unanswered;
        QFrame* option = kit::option(m_content.options.at(k - 1), colour, plain ? ReviewColors::kBlueGrey : colour,
                                     QStringLiteral("option%1").arg(k), m_answer);
        option->setProperty("optionNumber", k);
        option->setProperty("optionMark", static_cast<int>(mark));
        option->setProperty("frameColour", colour.name());
        layout->addWidget(option);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    if (!shown.isAnsweredRight()) {
        auto* reveal = kit::solutionButton(prep.revealedAnswer() ? QStringLiteral("Hide Answer")
                                                                 : QStringLiteral("View Answer"),
                                           QStringLiteral("answerToggle"), m_answer);
        const int rowIndex = m_content.row;
        connect(reveal, &QPushButton::clicked, this, [&prep = m_prep, rowIndex] { prep.toggleAnswer(rowIndex); });
        buttons->addWidget(reveal);
    }
    auto* solution =
        kit::solutionButton(QStringLiteral("Text Solution"), QStringLiteral("textSolution"), m_answer);
    connect(solution, &QPushButton::clicked, this, &MyPrepQuestionDialog::openExplanation);
    buttons->addWidget(solution);
    buttons->addStretch(1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    m_answerArea->addWidget(m_answer);
    m_answer->show();
}

void MyPrepQuestionDialog::openExplanation()
{
    const MyPrepQuestions* row = m_prep.questionAt(m_content.row);
    const QString explanation = row && row->questionExplanation && !row->questionExplanation->isEmpty()
                                    ? *row->questionExplanation
                                    : QStringLiteral("<p>No explanation is available for this question.</p>");
    if (m_explanation)
        m_explanation->close();
    m_explanation = kit::openExplanation(m_host, explanation, m_host->width() / 2);
}

void MyPrepQuestionDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kit::kScrim);
}

bool MyPrepQuestionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void MyPrepQuestionDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Esc closes the solution first, then the question, as the crosses do.
    if (m_explanation && m_explanation->isVisible())
        m_explanation->close();
    else
        close();
}

bool MyPrepQuestionDialog::focusNextPrevChild(bool next)
{
    // The page behind takes no keys while the dialog is open.
    OverlayFocus::cycle(this, next);
    return true;
}

void MyPrepQuestionDialog::closeEvent(QCloseEvent* event)
{
    m_focus.giveBack(this);
    QWidget::closeEvent(event);
}

void MyPrepQuestionDialog::mousePressEvent(QMouseEvent* event)
{
    // The backdrop swallows taps: only the cross closes the dialog.
    event->accept();
}
