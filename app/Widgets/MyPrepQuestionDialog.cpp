#include "MyPrepQuestionDialog.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "AppFont.h"
#include "HtmlView.h"
#include "MyPrepsProvider.h"
#include "PillButton.h"
#include "ReviewColors.h"
#include "ReviewExplanationPanel.h"
#include "ReviewIcons.h"
#include "ReviewOverlay.h"
#include "ScrollPage.h"
#include "StateRegistry.h"

namespace {

HtmlView* html(const QString& fragment, int size, QWidget* parent)
{
    auto* view = new HtmlView(parent);
    view->setBaseTextSize(size);
    view->setFragment(fragment);
    view->setStyleSheet(QStringLiteral("background:transparent;"));
    return view;
}

QPushButton* actionButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:#5340B0;color:white;border:none;border-radius:16px;"
                       "padding:7px 18px;font-weight:600;}"));
    return button;
}

} // namespace

MyPrepQuestionDialog::MyPrepQuestionDialog(QWidget* host, Content content, int inset)
    : QWidget(host->window()), m_host(host->window()), m_content(std::move(content)), m_inset(inset),
      m_panel(new QFrame(this)), m_answerArea(new QVBoxLayout)
{
    setObjectName(QStringLiteral("myPrepQuestionDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_host->installEventFilter(this);
    m_panel->setObjectName(QStringLiteral("questionPanel"));
    m_panel->setStyleSheet(QStringLiteral("#questionPanel{background:white;border-radius:14px;}"));

    auto* outer = new QVBoxLayout(m_panel);
    outer->setContentsMargins(20, 14, 14, 14);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Question: %1").arg(m_content.row + 1), m_panel);
    title->setObjectName(QStringLiteral("questionTitle"));
    title->setFont(AppFont::poppins(18, QFont::DemiBold));
    head->addWidget(title, 1);
    auto* close = new PillButton(m_panel);
    close->setObjectName(QStringLiteral("questionClose"));
    close->setShape(PillButton::Shape::Circle);
    close->setPaintedIcon(PaintedIcon::Kind::Cross, QColor(0x37, 0x41, 0x51), 18);
    close->setHeight(36);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &PillButton::clicked, this, &QWidget::close);
    head->addWidget(close);
    outer->addLayout(head);

    auto* scroll = ScrollPage::make(m_panel);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("questionBody"));
    body->setStyleSheet(QStringLiteral("#questionBody{background:white;}"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 6, 8, 6);
    column->setSpacing(10);
    if (!m_content.passage.isEmpty()) {
        auto* passage = html(m_content.passage, 15, body);
        passage->setObjectName(QStringLiteral("questionPassage"));
        column->addWidget(passage);
        auto* divider = new QFrame(body);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color:#d9dee8;"));
        column->addWidget(divider);
    }
    auto* question = html(m_content.question.isEmpty() ? QStringLiteral("<p>Question text not available.</p>")
                                                       : m_content.question,
                          16, body);
    question->setObjectName(QStringLiteral("questionText"));
    column->addWidget(question);
    column->addLayout(m_answerArea);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    connect(&state<MyPrepsProvider>(), &ChangeNotifier::changed, this, &MyPrepQuestionDialog::refreshAnswer);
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
        return QColor(0xDD, 0xDD, 0xDD);
    case MyPrepQuestions::OptionMark::Plain:
        break;
    }
    return ReviewColors::kBlueGrey;
}

void MyPrepQuestionDialog::open()
{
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
    const MyPrepsProvider& prep = state<MyPrepsProvider>();
    const MyPrepQuestions* row = prep.questionAt(m_content.row);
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
        auto* option = new QFrame(m_answer);
        option->setObjectName(QStringLiteral("option%1").arg(k));
        option->setProperty("optionNumber", k);
        option->setProperty("optionMark", static_cast<int>(mark));
        option->setProperty("frameColour", colour.name());
        option->setStyleSheet(QStringLiteral("#option%1{border:2px solid %2;border-radius:10px;background:white;}")
                                  .arg(k)
                                  .arg(colour.name()));
        auto* line = new QHBoxLayout(option);
        line->setContentsMargins(12, 6, 12, 6);
        auto* icon = new QLabel(option);
        icon->setStyleSheet(QStringLiteral("border:none;"));
        icon->setPixmap(ReviewIcons::pixmap(ReviewIcons::Kind::CheckCircle, 22,
                                            mark == MyPrepQuestions::OptionMark::Plain ||
                                                    mark == MyPrepQuestions::OptionMark::Unanswered
                                                ? ReviewColors::kBlueGrey
                                                : colour,
                                            devicePixelRatioF()));
        line->addWidget(icon, 0, Qt::AlignTop);
        auto* text = html(m_content.options.at(k - 1), 15, option);
        text->setStyleSheet(QStringLiteral("border:none;background:transparent;"));
        line->addWidget(text, 1);
        layout->addWidget(option);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    if (!shown.isAnsweredRight()) {
        auto* reveal =
            actionButton(prep.revealedAnswer() ? QStringLiteral("Hide Answer") : QStringLiteral("View Answer"),
                         QStringLiteral("answerToggle"), m_answer);
        const int rowIndex = m_content.row;
        connect(reveal, &QPushButton::clicked, this,
                [rowIndex] { state<MyPrepsProvider>().toggleAnswer(rowIndex); });
        buttons->addWidget(reveal);
    }
    auto* solution = actionButton(QStringLiteral("Text Solution"), QStringLiteral("textSolution"), m_answer);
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
    const MyPrepQuestions* row = state<MyPrepsProvider>().questionAt(m_content.row);
    const QString explanation = row && row->questionExplanation && !row->questionExplanation->isEmpty()
                                    ? *row->questionExplanation
                                    : QStringLiteral("<p>No explanation is available for this question.</p>");
    if (m_explanation)
        m_explanation->close();
    m_explanation = new ReviewOverlay(m_host, ReviewOverlay::Edge::Right, m_host->width() / 2);
    auto* panel = new ReviewExplanationPanel(explanation);
    connect(panel, &ReviewExplanationPanel::closeRequested, m_explanation.data(), &QWidget::close);
    m_explanation->setPanel(panel);
    m_explanation->open();
}

void MyPrepQuestionDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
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

void MyPrepQuestionDialog::mousePressEvent(QMouseEvent* event)
{
    // The backdrop swallows taps: only the cross closes the dialog.
    event->accept();
}
