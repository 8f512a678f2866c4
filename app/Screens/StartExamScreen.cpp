/*
 * Lays out the desktop exam page and hands its widgets to an ExamScreenCore, which drives them.
 * The constructor builds the bars, the scrolling question area and the palette first, because
 * start() receives pointers to widgets those steps create. The callback given to start() runs
 * refreshForm, which fills in what is particular to this layout: the marks, the keypad icon, the
 * question and the tab order. Clicks go to ExamActions, to the session or back to the core, and
 * closing the keypad schedules a refresh. Resizing adjusts only widths and the shape of the action
 * bar.
 */
#include "StartExamScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "ExamActions.h"
#include "ExamIcons.h"
#include "ExamScreenCore.h"
#include "ExamWidgets.h"
#include "KeypadPanel.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/TabOrder.h"
#include "Kit/Theme.h"
#include "OptionRow.h"
#include "PalettePanel.h"
#include "Provider/ExamClock.h"
#include "Provider/StartTestProvider.h"
#include "QuestionArea.h"
#include "SavingNote.h"
#include "SectionTabs.h"
#include "Widgets/ElidedLabel.h"

namespace {

const QColor kDark = Theme::kTextDark;
const QColor kBlue = Theme::kPrimary;

} // namespace

// The core is made in the initializer list because buildActionBar already connects buttons to its
// actions. The busy indicator starts without a parent and gets one when the loading page's layout
// takes it.
StartExamScreen::StartExamScreen(StartTestProveder& session, QWidget* parent)
    : QWidget(parent), m_core(new ExamScreenCore(session, ExamScreenCore::Form::Desktop, this)),
      m_stack(new QStackedLayout(this)), m_loader(new BusyIndicator(nullptr, 40))
{
    setObjectName(QStringLiteral("StartExamScreen"));
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Theme::kSurfaceMuted);
    setPalette(page);

    auto* loading = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(m_loader, 0, Qt::AlignCenter);
    // The loading page has to be added before the exam page: QStackedLayout makes the first widget
    // it receives the current one, so the indicator is on show until another page is selected.
    m_stack->addWidget(loading);

    auto* main = new QWidget(this);
    auto* mainRow = new QHBoxLayout(main);
    mainRow->setContentsMargins(0, 0, 0, 0);
    mainRow->setSpacing(0);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(buildTitleBar());
    left->addWidget(buildInfoBar());
    left->addWidget(buildQuestionBar());
    m_question = new QuestionArea(QuestionArea::Form::Desktop);
    auto* scroll = new QScrollArea(main);
    scroll->setObjectName(QStringLiteral("questionScroll"));
    // The question area follows the viewport's width and the horizontal bar is off, so content has
    // to fit that width and scrolls only vertically. setWidget also takes ownership of the area,
    // which was created without a parent.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(Theme::scrollAreaBackground(Theme::css(Theme::kSurfaceMuted)));
    scroll->setWidget(m_question);
    left->addWidget(scroll, 1);
    left->addWidget(buildActionBar());
    mainRow->addLayout(left, 1);
    mainRow->addWidget(ExamWidgets::verticalLine(main));
    m_palette = new PalettePanel(PalettePanel::Form::Desktop, main);
    m_palette->setFixedWidth(315); // narrower in a small window (fitToWidth)
    m_palette->setAutoFillBackground(true);
    QPalette white = m_palette->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_palette->setPalette(white);
    mainRow->addWidget(m_palette);
    m_stack->addWidget(main);

    // The typed text is filled from the current row before the keypad opens, but only if there is
    // a row whose answerId is present and not null; otherwise the text typed so far is left alone.
    // If the keypad is already open the fill still runs, and showKeyBoardFunc then returns at
    // once.
    connect(m_question, &QuestionArea::answerBoxTapped, this, [this] {
        actions().callFunction();
        StartTestProveder& session = m_core->session();
        if (const auto* row = session.session().currentAnswer(); row && row->answerId && !row->answerId->is_null())
            session.session().typed().fillAnswerControllerFromRow();
        showKeyBoardFunc();
    });
    connect(m_palette, &PalettePanel::tileClicked, this,
            [this](int index) { actions().openQuestion(index, false); });
    // Passes the core's signal on as this screen's own. It is connected before start(), so a
    // refresh raised during start() would be passed on too.
    connect(m_core, &ExamScreenCore::refreshed, this, &StartExamScreen::refreshed);

    // Every build method must have run by now, as these members stay null until then. The mark
    // button is taken by position: it is the first one buildActionBar appends, and first() needs a
    // list that is not empty.
    m_core->start(
        {
            .stack = m_stack,
            .title = m_title,
            .tabs = m_tabs,
            .calculator = m_calculatorBox,
            .calculatorButton = m_calculator,
            .clock = m_clockText,
            .questionNumber = m_questionNo,
            .question = m_question,
            .mark = m_actionButtons.first(),
            .palette = m_palette,
        },
        [this] { return refreshForm(); });
}

StartExamScreen::~StartExamScreen()
{
    // Stops the core while this screen's members and child widgets still exist, since the core was
    // given pointers to them and a callback that captures this.
    m_core->stop();
}

ExamClock& StartExamScreen::clock() const
{
    return m_core->clock();
}

ExamActions& StartExamScreen::actions() const
{
    return m_core->actions();
}

QWidget* StartExamScreen::buildTitleBar()
{
    auto* bar = ExamWidgets::bar(QStringLiteral("titleBar"), Qt::white, 54, this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(18);
    m_title = new ElidedLabel(QString(), bar);
    m_title->setObjectName(QStringLiteral("mockTitle"));
    m_title->setFont(AppFont::poppins(17, QFont::DemiBold));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    row->addWidget(m_title, 1);
    QPushButton* paper = ExamWidgets::link(QStringLiteral("Question Paper"),
                                           ExamIcons::pixmap(ExamIcons::Kind::Document, 18, kBlue), bar);
    // As with the instructions link, the pause button and the two ways to open the keypad,
    // callFunction runs before anything is opened.
    connect(paper, &QPushButton::clicked, this, [this] {
        actions().callFunction();
        m_core->session().showOuestion(this);
    });
    row->addWidget(paper);
    QPushButton* instructions = ExamWidgets::link(
        QStringLiteral("Instructions"), AssetImage::pixmap(QStringLiteral("assets/images/Group21.png")), bar);
    connect(instructions, &QPushButton::clicked, this, [this] {
        actions().callFunction();
        m_core->session().showInstructions(this);
    });
    row->addWidget(instructions);
    return bar;
}

QWidget* StartExamScreen::buildInfoBar()
{
    auto* bar = ExamWidgets::bar(QStringLiteral("infoBar"), Qt::white, 0, this);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(16, 6, 16, 8);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    m_tabs = new SectionTabs(SectionTabs::Form::Desktop, QStringLiteral("assets/images/Group22.png"), bar);
    row->addWidget(m_tabs, 1);
    row->addStretch(0);
    auto* timeLabel = new QLabel(QStringLiteral("Time Left : "), bar);
    timeLabel->setFont(AppFont::body(QFont::Medium));
    timeLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    row->addWidget(timeLabel);
    m_clockText = ExamWidgets::clockLabel(AppFont::bodyLarge(QFont::Bold), bar);
    m_clockText->setObjectName(QStringLiteral("clock"));
    m_clockText->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    row->addWidget(m_clockText);
    QToolButton* pause =
        ExamWidgets::iconButton(ExamIcons::Kind::PauseCircle, Theme::kAccent, 28, QStringLiteral("pause"), bar);
    connect(pause, &QToolButton::clicked, this, [this] {
        actions().callFunction();
        openPauseDialog();
    });
    row->addWidget(pause);
    // Text and button share one box so that they can be shown or hidden together. No click is
    // connected here; the box and the button both go to the core through start().
    m_calculatorBox = new QWidget(bar);
    auto* calculatorRow = new QHBoxLayout(m_calculatorBox);
    calculatorRow->setContentsMargins(8, 0, 0, 0);
    calculatorRow->setSpacing(4);
    auto* calculatorText = new QLabel(QStringLiteral("Calculator"), m_calculatorBox);
    calculatorText->setFont(AppFont::body(QFont::Medium));
    calculatorText->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    calculatorRow->addWidget(calculatorText);
    m_calculator = ExamWidgets::iconButton(ExamIcons::Kind::Calculator, kBlue, 26, QStringLiteral("calculator"),
                                           m_calculatorBox);
    calculatorRow->addWidget(m_calculator);
    row->addWidget(m_calculatorBox);
    column->addLayout(row);

    auto* marksRow = new QHBoxLayout;
    marksRow->setSpacing(10);
    m_marks = new QLabel(bar);
    m_marks->setObjectName(QStringLiteral("marks"));
    // Rich text is needed because refreshForm writes the figure inside a coloured span; the label
    // stays empty until its first run.
    m_marks->setTextFormat(Qt::RichText);
    m_marks->setFont(AppFont::footnote());
    marksRow->addWidget(m_marks);
    marksRow->addWidget(ExamWidgets::shortDivider(bar));
    m_negative = new QLabel(bar);
    m_negative->setObjectName(QStringLiteral("negativeMarks"));
    m_negative->setTextFormat(Qt::RichText);
    m_negative->setFont(AppFont::footnote());
    marksRow->addWidget(m_negative);
    marksRow->addStretch(1);
    column->addLayout(marksRow);
    return bar;
}

QWidget* StartExamScreen::buildQuestionBar()
{
    auto* bar = ExamWidgets::bar(QStringLiteral("questionBar"), Theme::kQuestionBar, 44, this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    m_questionNo = new QLabel(bar);
    m_questionNo->setObjectName(QStringLiteral("questionNo"));
    m_questionNo->setFont(AppFont::bodyLarge(QFont::DemiBold));
    m_questionNo->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    row->addWidget(m_questionNo, 1);
    m_keyboard = ExamWidgets::iconButton(ExamIcons::Kind::Keyboard, kDark, 28, QStringLiteral("keyboard"), bar);
    connect(m_keyboard, &QToolButton::clicked, this, [this] {
        // The typed text is not refreshed first.
        actions().callFunction();
        showKeyBoardFunc();
    });
    row->addWidget(m_keyboard);
    return bar;
}

QWidget* StartExamScreen::buildActionBar()
{
    auto* bar = ExamWidgets::bar(QStringLiteral("actionBar"), Qt::white, 64, this);
    m_actionBar = bar;
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, bar);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    // Iterates by reference to the pointer, so each new widget lands in the member array that
    // fitToWidth measures later.
    for (QWidget*& group : m_actionGroups) {
        group = new QWidget(bar);
        auto* groupRow = new QHBoxLayout(group);
        groupRow->setContentsMargins(0, 0, 0, 0);
        groupRow->setSpacing(12);
    }
    // Pairs a label with the argument-free ExamActions method its click runs. The order of the
    // rows matters: it sets the order of m_actionButtons, whose first entry the core receives as
    // the mark button and whose sequence Tab follows.
    struct Spec
    {
        const char* label;
        void (ExamActions::*action)();
    };
    const Spec left[] = {{"Mark for Review & Next", &ExamActions::markForReviewAndNext},
                         {"Clear Response", &ExamActions::clearResponse}};
    for (const Spec& spec : left) {
        QPushButton* button = ExamWidgets::actionButton(QString::fromLatin1(spec.label), m_actionGroups[0]);
        connect(button, &QPushButton::clicked, &actions(), spec.action);
        m_actionGroups[0]->layout()->addWidget(button);
        m_actionButtons.append(button);
    }
    // The note sits in the left group, so its size hint counts towards the width fitToWidth
    // compares.
    m_actionGroups[0]->layout()->addWidget(new SavingNote(actions(), true, m_actionGroups[0]));
    row->addWidget(m_actionGroups[0], 0, Qt::AlignLeft);
    row->addStretch(1);
    QPushButton* previous = ExamWidgets::actionButton(QStringLiteral(" Previous"), m_actionGroups[1]);
    connect(previous, &QPushButton::clicked, this, [this] { actions().previous(false); });
    m_actionGroups[1]->layout()->addWidget(previous);
    m_actionButtons.append(previous);
    QPushButton* next = ExamWidgets::actionButton(QStringLiteral("Save & Next"), m_actionGroups[1]);
    ExamWidgets::setFilled(next, Theme::kAccent);
    connect(next, &QPushButton::clicked, &actions(), &ExamActions::saveAndNext);
    m_actionGroups[1]->layout()->addWidget(next);
    m_actionButtons.append(next);
    // The alignments keep each group at its own width and its own edge, also when the bar is
    // switched to a column and the groups stand one above the other.
    row->addWidget(m_actionGroups[1], 0, Qt::AlignRight);
    return bar;
}

void StartExamScreen::fitToWidth()
{
    // The palette gives way first, then the action bar takes two rows, so
    // no button is cut at the desktop form's smallest window (800 x 600).
    const int windowWidth = width();
    // The narrower palette leaves more room just below the limit: a 1100 window gives the bar 1100
    // - 315 - 33 = 752, while a 1099 window gives it 1099 - 270 - 33 = 796.
    const int palette = windowWidth >= 1100 ? 315 : 270;
    if (m_palette->width() != palette)
        m_palette->setFixedWidth(palette);
    if (!m_actionBar)
        return;
    // The cast relies on buildActionBar giving the bar a QBoxLayout; change both together.
    auto* row = static_cast<QBoxLayout*>(m_actionBar->layout());
    // Takes off the palette, 1 for the line beside it and 32 for the bar's two side margins of 16.
    // For example, groups of 350 and 200 need 350 + 200 + 24 = 574: an 800 window has room for 497
    // and stacks them, a 1000 window has 697 and keeps one row.
    const int room = windowWidth - palette - 1 - 32;
    const int needed = m_actionGroups[0]->sizeHint().width() + m_actionGroups[1]->sizeHint().width() + 24;
    const bool stacked = needed > room;
    const auto direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // Margins and height depend only on the direction, so a resize that keeps it can stop here
    // without touching the layout.
    if (row->direction() == direction)
        return;
    row->setDirection(direction);
    row->setContentsMargins(16, stacked ? 8 : 0, 16, stacked ? 8 : 0);
    // Stacked, the bar holds two rows of 40 plus the top margin, the gap and the bottom margin of
    // 8 each, 104 in all.
    m_actionBar->setFixedHeight(stacked ? 40 * 2 + 8 * 3 : 64);
}

QPushButton* StartExamScreen::actionButton(const QString& label) const
{
    // Compares the whole label, including case and spaces, with the button's "label" property;
    // without an exact match the caller gets null.
    for (QPushButton* button : m_actionButtons) {
        if (button->property("label").toString() == label)
            return button;
    }
    return nullptr;
}

KeypadPanel* StartExamScreen::keypad() const
{
    return m_keypad;
}

bool StartExamScreen::isShowingLoader() const
{
    return m_core->isShowingLoader();
}

bool StartExamScreen::refreshForm()
{
    // There may be no current question, and its marks may be unset. Either case leaves the figure
    // blank instead of showing 0, and the keypad icon is then hidden when there is no question.
    const auto* question = m_core->session().session().currentQuestion();
    m_marks->setText(QStringLiteral("Mark(s) for correct answer <span style='color:%1;'>%2</span>")
                         .arg(Theme::css(Theme::kCorrect),
                              question && question->marks ? QString::number(*question->marks) : QString()));
    m_negative->setText(QStringLiteral("Negative marks <span style='color:%1;'>%2</span>")
                            .arg(Theme::css(Theme::kDanger), question && question->negativeMarks
                                                                 ? QString::number(*question->negativeMarks)
                                                                 : QString()));
    const bool typed = question && question->questionType.value_or(QString()) == QLatin1String("oneliner");
    m_keyboard->setVisible(typed);

    m_question->setWindowWidth(width());
    m_question->showSession(m_core->session());
    // Tab goes through the options (or the answer box), the action bar and
    // then the palette beside them.
    QList<QWidget*> chain;
    // The chain is put together after showSession, so it names the option rows of the question now
    // on show, and again on each refresh.
    for (OptionRow* option : m_question->optionRows())
        chain.append(option);
    if (typed)
        chain.append(m_question->answerBox());
    for (QPushButton* button : std::as_const(m_actionButtons))
        chain.append(button);
    chain.append(TabOrder::controlsOf(m_palette));
    // Links neighbours from front to back, so a, b, c gives (a, b) and then (b, c). A chain of
    // fewer than two widgets makes no call.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
    return true;
}

void StartExamScreen::showKeyBoardFunc()
{
    // Allows one keypad at a time. m_keypad is a QPointer, so it turns null by itself when the
    // panel is destroyed, and until then further calls do nothing.
    if (m_keypad)
        return;
    m_keypad = KeypadPanel::open(this, m_core->session(), clock());
    m_core->keepPanel(m_keypad->sidePanel());
    // Closing asks the core for a refresh, so the page can pick up what was typed, and then tells
    // listeners of this screen.
    connect(m_keypad, &KeypadPanel::closed, this, [this] {
        m_core->scheduleRefresh();
        Q_EMIT keypadClosed();
    });
}

void StartExamScreen::openCalculator()
{
    m_core->openCalculator();
}

void StartExamScreen::openPauseDialog()
{
    m_core->openPauseDialog();
}

void StartExamScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The question area is told the width of the whole screen, not of its own column, the same
    // figure refreshForm passes before showing a question.
    m_question->setWindowWidth(width());
    fitToWidth();
}
