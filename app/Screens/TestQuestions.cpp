/*
 * Lays out the exam for a narrow window and connects its controls to a shared core that holds the
 * session, the clock and the actions. The constructor builds a loader page and a main page, then
 * hands the widgets the core works on to start(), together with refreshForm() as the callback that
 * fills the form. Clicks go to the exam actions, and typed text goes through the session's
 * typed-answer object. The palette panel belongs to the page but is lent to a side drawer while
 * that is open.
 */
#include "TestQuestions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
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
#include "SidePanel.h"
#include "State/Navigator.h"
#include "State/TextFieldValue.h"
#include "Widgets/ElidedLabel.h"

namespace {

const QColor kStrip = Theme::kPrimary;
const QColor kOrange = Theme::kAccent;

} // namespace

QuestionsPage::QuestionsPage(StartTestProveder& session, Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_navigator(navigator),
      m_core(new ExamScreenCore(session, ExamScreenCore::Form::Mobile, this)), m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("QuestionsPage"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, Theme::kSurfaceMuted);
    setPalette(page);

    auto* loading = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new BusyIndicator(loading, 40), 0, Qt::AlignCenter);
    m_stack->addWidget(loading);

    auto* main = new QWidget(this);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The builders also set m_title, m_clockText, m_tabs and m_calculator, which start() receives
    // below, so they must run before it.
    m_titleBar = buildTitleBar();
    column->addWidget(m_titleBar);
    m_clockStrip = buildClockStrip();
    column->addWidget(m_clockStrip);
    m_questionNo = new QLabel(main);
    m_questionNo->setObjectName(QStringLiteral("questionNo"));
    m_questionNo->setFont(AppFont::bodyLarge(QFont::DemiBold));
    m_questionNo->setStyleSheet(
        QStringLiteral("color: %1; padding: 10px 12px 0 12px;").arg(Theme::css(Theme::kTextDark)));
    column->addWidget(m_questionNo);
    m_noData = new QLabel(QStringLiteral("No Data"), main);
    m_noData->setObjectName(QStringLiteral("noData"));
    m_noData->setAlignment(Qt::AlignCenter);
    m_noData->setFont(AppFont::lead());
    // The "No Data" label and the scroll area have the same stretch, and refreshForm() shows one
    // of them at a time, so either one fills the space between the question number and the bottom
    // edge.
    column->addWidget(m_noData, 1);

    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 12);
    m_question = new QuestionArea(QuestionArea::Form::Mobile, content);
    contentColumn->addWidget(m_question);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->setSpacing(10);
    QPushButton* mark = ExamWidgets::actionButton(QStringLiteral("Mark for Review & Next"), content);
    connect(mark, &QPushButton::clicked, &actions(), &ExamActions::markForReviewAndNext);
    QPushButton* clear = ExamWidgets::actionButton(QStringLiteral("Clear Response"), content);
    connect(clear, &QPushButton::clicked, &actions(), &ExamActions::clearResponse);
    // The order matters: start() is given the first entry of m_actionButtons as its mark button,
    // so "Mark for Review & Next" has to stay in front.
    for (QPushButton* button : {mark, clear}) {
        button->setFont(AppFont::caption(QFont::Medium));
        buttons->addWidget(button, 1);
        m_actionButtons.append(button);
    }
    contentColumn->addLayout(buttons);
    contentColumn->addStretch(1);
    m_scroll = new QScrollArea(main);
    m_scroll->setObjectName(QStringLiteral("questionScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(Theme::scrollAreaBackground(Theme::css(Theme::kSurfaceMuted)));
    // The scroll area takes ownership of content, which was created without a parent.
    m_scroll->setWidget(content);
    column->addWidget(m_scroll, 1);
    column->addWidget(buildBottomBar());
    m_stack->addWidget(main);

    // The palette drawer's cells are filed at every refresh, open or not.
    m_drawerContent = new PalettePanel(PalettePanel::Form::Mobile);
    m_drawerContent->setAutoFillBackground(true);
    QPalette white = m_drawerContent->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_drawerContent->setPalette(white);
    m_drawerContent->hide();
    // The connection is made once on the panel itself, so it holds for every drawer opened later.
    // The question is opened before the drawer is dismissed.
    connect(m_drawerContent, &PalettePanel::tileClicked, this, [this](int index) {
        actions().openQuestion(index, true);
        if (m_drawer)
            m_drawer->dismiss();
    });

    connect(m_question, &QuestionArea::answerTyped, this, [this](const QString& text) {
        // The field edits the typed answer; row and pending answer follow it.
        StartTestProveder& session = m_core->session();
        // Once the time is up the edit must not reach the session. The field already shows the new
        // text by then, so a refresh is needed to put the stored answer back.
        if (session.refuseAfterTimeUp()) {
            m_core->scheduleRefresh(); // the field shows the answer as it was
            return;
        }
        // storeTypedAnswer() takes no text, so the controller must hold the new text before it is
        // called.
        session.session().typed().answerController().setText(text);
        session.session().typed().storeTypedAnswer();
    });
    connect(m_core, &ExamScreenCore::refreshed, this, &QuestionsPage::refreshed);

    // Comes last in the constructor, since it reads member pointers that are null until the
    // widgets above exist.
    m_core->start(
        {
            .stack = m_stack,
            .title = m_title,
            .tabs = m_tabs,
            .calculator = m_calculator,
            .calculatorButton = m_calculator,
            .clock = m_clockText,
            .questionNumber = m_questionNo,
            .question = m_question,
            .mark = m_actionButtons.first(),
            .palette = m_drawerContent,
        },
        [this] { return refreshForm(); });
}

QuestionsPage::~QuestionsPage()
{
    // The core was given the palette in start(), so it is stopped before the palette is deleted.
    m_core->stop();
    // A palette with a parent is on loan to the drawer and is left for that parent to delete;
    // deleting it here is for the parentless case. The QPointer is null if the panel has already
    // gone with its parent.
    if (m_drawerContent && !m_drawerContent->parent())
        delete m_drawerContent;
}

ExamClock& QuestionsPage::clock() const
{
    return m_core->clock();
}

ExamActions& QuestionsPage::actions() const
{
    return m_core->actions();
}

QWidget* QuestionsPage::buildTitleBar()
{
    auto* bar = ExamWidgets::bar(QStringLiteral("titleBar"), Qt::white, 52, this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 0, 12, 0);
    m_title = new ElidedLabel(QString(), bar);
    m_title->setObjectName(QStringLiteral("mockTitle"));
    m_title->setFont(AppFont::lead(QFont::DemiBold));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    // The title takes the spare width, which keeps the avatar at the right edge.
    row->addWidget(m_title, 1);
    m_avatar = ExamWidgets::avatarMenu(
        [this] {
            // Runs whether or not there is a navigator; without one no account page follows.
            actions().callFunction();
            if (m_navigator)
                m_navigator->push(Routes::MyAccountPage);
        },
        bar);
    row->addWidget(m_avatar);
    return bar;
}

QWidget* QuestionsPage::buildClockStrip()
{
    auto* strip = ExamWidgets::bar(QStringLiteral("clockStrip"), kStrip, 0, this);
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(12, 8, 12, 6);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    auto* chip = new QWidget(strip);
    chip->setObjectName(QStringLiteral("clockChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setStyleSheet(
        QStringLiteral("#clockChip { background: white; border-radius: %1px; }").arg(Theme::kRadiusChip));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(12, 4, 12, 4);
    chipRow->setSpacing(0);
    auto* label = new QLabel(QStringLiteral("Time Left: "), chip);
    label->setFont(AppFont::footnote(QFont::Medium));
    chipRow->addWidget(label);
    m_clockText = ExamWidgets::clockLabel(AppFont::footnote(QFont::Bold), chip);
    m_clockText->setObjectName(QStringLiteral("clock"));
    m_clockText->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    chipRow->addWidget(m_clockText);
    row->addWidget(chip);
    row->addStretch(1);
    m_pause = ExamWidgets::iconButton(ExamIcons::Kind::PauseCircle, kOrange, 30, QStringLiteral("pause"), strip);
    // Opens the dialog at once: the pause button sends no time.
    connect(m_pause, &QToolButton::clicked, this, &QuestionsPage::openPauseDialog);
    row->addWidget(m_pause);
    // No click handler is connected here; the button is handed to the core through start().
    m_calculator =
        ExamWidgets::iconButton(ExamIcons::Kind::Calculator, Qt::white, 28, QStringLiteral("calculator"), strip);
    row->addWidget(m_calculator);
    column->addLayout(row);
    m_tabs = new SectionTabs(SectionTabs::Form::Mobile, QStringLiteral("assets/images/Group21.png"), strip);
    column->addWidget(m_tabs);
    return strip;
}

QWidget* QuestionsPage::buildBottomBar()
{
    m_bottom = ExamWidgets::bar(QStringLiteral("bottomBar"), Qt::white, 60, this);
    auto* row = new QHBoxLayout(m_bottom);
    row->setContentsMargins(20, 0, 20, 0);
    QToolButton* previous = ExamWidgets::iconButton(ExamIcons::Kind::BackArrow, Theme::kPrimary, 28,
                                                    QStringLiteral("previous"), m_bottom);
    // Wrapped in a lambda because previous() needs an argument that the clicked signal does not
    // supply with the right value.
    connect(previous, &QToolButton::clicked, this, [this] { actions().previous(true); });
    row->addWidget(previous);
    row->addStretch(1);
    auto* palette = new QToolButton(m_bottom);
    palette->setObjectName(QStringLiteral("palette"));
    palette->setAutoRaise(true);
    palette->setIcon(QIcon(AssetImage::pixmap(QStringLiteral("assets/images/Vector.png"))));
    palette->setIconSize(QSize(28, 28));
    connect(palette, &QToolButton::clicked, this, [this] {
        actions().callFunction();
        openPaletteDrawer();
    });
    // The stretches on either side keep the palette button between the back arrow and the saving
    // group.
    row->addWidget(palette);
    row->addStretch(1);
    QToolButton* save =
        ExamWidgets::iconButton(ExamIcons::Kind::Save, Qt::white, 26, QStringLiteral("saveNext"), m_bottom);
    save->setAutoRaise(false);
    save->setFixedSize(44, 44);
    // The first arg() fills the colour and the second the radius, since arg() replaces the
    // lowest-numbered marker that is left.
    save->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }")
                            .arg(kOrange.name())
                            .arg(Theme::kRadiusExam));
    connect(save, &QToolButton::clicked, &actions(), &ExamActions::saveAndNext);
    row->addWidget(new SavingNote(actions(), false, m_bottom));
    row->addWidget(save);
    return m_bottom;
}

QToolButton* QuestionsPage::bottomButton(const QString& name) const
{
    // Looks the button up by object name, such as "palette", and returns null when the bar has no
    // tool button of that name.
    return m_bottom->findChild<QToolButton*>(name);
}

QPushButton* QuestionsPage::actionButton(const QString& label) const
{
    for (QPushButton* button : m_actionButtons) {
        // Compares the button's "label" property rather than its visible text; the match is exact
        // and an unknown label gives null.
        if (button->property("label").toString() == label)
            return button;
    }
    return nullptr;
}

PalettePanel* QuestionsPage::drawerContent() const
{
    return m_drawerContent;
}

SidePanel* QuestionsPage::drawer() const
{
    return m_drawer;
}

bool QuestionsPage::isShowingLoader() const
{
    return m_core->isShowingLoader();
}

// The callback that the core was given in start(). It returns false after switching to "No Data"
// and true once the question is shown and the Tab chain is rebuilt.
bool QuestionsPage::refreshForm()
{
    const StartTestProveder& session = m_core->session();
    // Questions without answers count as empty too, so showSession() below runs only when both
    // lists have entries.
    const bool empty = session.session().questions().isEmpty() || session.session().answers().isEmpty();
    m_noData->setVisible(empty);
    m_scroll->setVisible(!empty);
    m_bottom->setVisible(!empty);
    if (empty)
        return false;
    // Must come before the chain is built, because this call may create option rows and decide
    // whether the answer field is hidden.
    m_question->showSession(m_core->session());
    // Tab goes from the bars at the top through the question, its options
    // (or the answer field), the buttons under them and then the bottom bar.
    // Option rows are made when a question first needs them, so without this
    // they would come after the bottom bar.
    QList<QWidget*> chain = TabOrder::controlsOf(m_titleBar) + TabOrder::controlsOf(m_clockStrip);
    // The scroll area is a stop of its own, ahead of the controls inside it.
    chain.append(m_scroll);
    for (QWidget* control : TabOrder::controlsOf(m_question)) {
        // Option rows and the answer field are left out here and appended below, so that they
        // appear once each and in the order of optionRows() instead of the order of their
        // creation.
        if (!qobject_cast<OptionRow*>(control) && control != m_question->answerField())
            chain.append(control);
    }
    for (OptionRow* option : m_question->optionRows())
        chain.append(option);
    // isHidden() tells whether the field itself was hidden. isVisible() would also be false while
    // the page or one of its parents is not on show, and the field would then drop out of the
    // chain.
    if (!m_question->answerField()->isHidden())
        chain.append(m_question->answerField());
    for (QPushButton* button : std::as_const(m_actionButtons))
        chain.append(button);
    chain.append(TabOrder::controlsOf(m_bottom));
    // Links neighbours from front to back: a chain of A, B, C gives the pairs A-B and B-C. Each
    // call places its second widget after the first, so the earlier pairs must be set first.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
    return true;
}

void QuestionsPage::openPaletteDrawer()
{
    // The QPointer clears itself when the drawer is deleted, so a second press is ignored for as
    // long as the previous drawer still exists.
    if (m_drawer)
        return;
    // At most 330 px and otherwise 85 percent of the window: a window of 360 px gives 306, while
    // one of 400 px would give 340 and is held at 330.
    const int width = qMin(330, int(window()->width() * 0.85));
    m_drawer = new SidePanel(window(), m_drawerContent, width, true);
    m_drawer->setObjectName(QStringLiteral("paletteDrawer"));
    // The panel was hidden explicitly, by the constructor or by the last close, so it would not
    // appear along with the drawer by itself.
    m_drawerContent->show();
    // The drawer gives the palette back when it closes: the page keeps filing it.
    connect(m_drawer, &SidePanel::closed, this, [this] {
        // Hidden before it loses its parent, since a visible widget without a parent would be a
        // window of its own. Without the detaching, the palette would be destroyed together with
        // the drawer.
        m_drawerContent->hide();
        m_drawerContent->setParent(nullptr);
    });
    m_core->keepPanel(m_drawer);
    m_drawer->open();
}

void QuestionsPage::openCalculator()
{
    m_core->openCalculator();
}

void QuestionsPage::openPauseDialog()
{
    m_core->openPauseDialog();
}

void QuestionsPage::keyPressEvent(QKeyEvent* event)
{
    // The system back (Esc on a keyboard) does nothing on the exam page.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepting the event stops it here; an ignored key would travel on to the parent widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
