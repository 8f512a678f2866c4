#include "TestQuestions.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "AppFont.h"
#include "AssetImage.h"
#include "BusyIndicator.h"
#include "CalculatorPanel.h"
#include "Constant.h"
#include "ExamActions.h"
#include "ExamClock.h"
#include "ExamIcons.h"
#include "ExamWidgets.h"
#include "Navigator.h"
#include "PalettePanel.h"
#include "PauseDialog.h"
#include "QuestionArea.h"
#include "SavingNote.h"
#include "SectionTabs.h"
#include "ServiceText.h"
#include "SidePanel.h"
#include "StartTestProvider.h"
#include "StateRegistry.h"
#include "TextFieldValue.h"
#include "Theme.h"
#include "Widgets/ProfileContainer.h"

namespace {

const QColor kStrip(0x23, 0x36, 0x68);
const QColor kOrange(0xF7, 0x93, 0x1E);

// The avatar and its arrow: one tap target.
class TapRow final : public QWidget
{
public:
    TapRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

QuestionsPage::QuestionsPage(QWidget* parent)
    : QWidget(parent), m_session(state<StartTestProveder>()), m_clock(new ExamClock(m_session, this)),
      m_actions(new ExamActions(m_session, *m_clock, this)), m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("QuestionsPage"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xF9));
    setPalette(page);

    auto* loading = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new BusyIndicator(loading, 40), 0, Qt::AlignCenter);
    m_stack->addWidget(loading);

    auto* main = new QWidget(this);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTitleBar());
    column->addWidget(buildClockStrip());
    m_questionNo = new QLabel(main);
    m_questionNo->setObjectName(QStringLiteral("questionNo"));
    m_questionNo->setFont(AppFont::poppins(15, QFont::DemiBold));
    m_questionNo->setStyleSheet(QStringLiteral("color: #20272F; padding: 10px 12px 0 12px;"));
    column->addWidget(m_questionNo);
    m_noData = new QLabel(QStringLiteral("No Data"), main);
    m_noData->setObjectName(QStringLiteral("noData"));
    m_noData->setAlignment(Qt::AlignCenter);
    m_noData->setFont(AppFont::poppins(16));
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
    connect(mark, &QPushButton::clicked, m_actions, &ExamActions::markForReviewAndNext);
    QPushButton* clear = ExamWidgets::actionButton(QStringLiteral("Clear Response"), content);
    connect(clear, &QPushButton::clicked, m_actions, &ExamActions::clearResponse);
    for (QPushButton* button : {mark, clear}) {
        button->setFont(AppFont::poppins(12, QFont::Medium));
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
    m_scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("#F4F6F9")));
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
    connect(m_drawerContent, &PalettePanel::tileClicked, this, [this](int index) {
        m_actions->openQuestion(index, true);
        if (m_drawer)
            m_drawer->dismiss();
    });

    connect(m_question, &QuestionArea::optionTapped, m_actions, &ExamActions::chooseOption);
    connect(m_question, &QuestionArea::answerTyped, this, [this](const QString& text) {
        // The field edits the typed answer; row and pending answer follow it.
        m_session.answerController().setText(text);
        m_session.storeTypedAnswer();
    });
    connect(&m_session, &ChangeNotifier::changed, this, &QuestionsPage::scheduleRefresh);
    connect(&m_session, &StartTestProveder::sessionEnded, this, &QuestionsPage::closePanels);
    connect(m_clock, &ExamClock::ticked, this, &QuestionsPage::refreshClock);

    refresh();
    m_clock->start();
}

QuestionsPage::~QuestionsPage()
{
    m_clock->cancel();
    closePanels();
    if (m_drawerContent && !m_drawerContent->parent())
        delete m_drawerContent;
}

QWidget* QuestionsPage::buildTitleBar()
{
    auto* bar = ExamWidgets::bar(QStringLiteral("titleBar"), Qt::white, 52, this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 0, 12, 0);
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("mockTitle"));
    m_title->setFont(AppFont::poppins(16, QFont::DemiBold));
    m_title->setStyleSheet(QStringLiteral("color: #20272F;"));
    m_title->setMinimumWidth(1);
    row->addWidget(m_title, 1);
    auto* avatar = new TapRow(
        [this] {
            m_actions->callFunction();
            if (Navigator* navigator = StateRegistry::instance().navigator())
                navigator->push(Routes::MyAccountPage);
        },
        bar);
    avatar->setObjectName(QStringLiteral("avatar"));
    auto* avatarRow = new QHBoxLayout(avatar);
    avatarRow->setContentsMargins(0, 0, 0, 0);
    avatarRow->setSpacing(2);
    avatarRow->addWidget(new ProfileContainer(12, 32, 32, avatar));
    auto* arrow = new QLabel(avatar);
    arrow->setPixmap(ExamIcons::pixmap(ExamIcons::Kind::DropDown, 18, QColor(0x20, 0x27, 0x2F)));
    avatarRow->addWidget(arrow);
    m_avatar = avatar;
    row->addWidget(avatar);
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
    chip->setStyleSheet(QStringLiteral("#clockChip { background: white; border-radius: 14px; }"));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(12, 4, 12, 4);
    chipRow->setSpacing(0);
    auto* label = new QLabel(QStringLiteral("Time Left: "), chip);
    label->setFont(AppFont::poppins(13, QFont::Medium));
    chipRow->addWidget(label);
    m_clockText = ExamWidgets::clockLabel(AppFont::poppins(13, QFont::Bold), chip);
    m_clockText->setObjectName(QStringLiteral("clock"));
    m_clockText->setStyleSheet(QStringLiteral("color: #233668;"));
    chipRow->addWidget(m_clockText);
    row->addWidget(chip);
    row->addStretch(1);
    m_pause = ExamWidgets::iconButton(ExamIcons::Kind::PauseCircle, kOrange, 30, QStringLiteral("pause"), strip);
    // Opens the dialog at once: the pause button sends no time.
    connect(m_pause, &QToolButton::clicked, this, &QuestionsPage::openPauseDialog);
    row->addWidget(m_pause);
    m_calculator =
        ExamWidgets::iconButton(ExamIcons::Kind::Calculator, Qt::white, 28, QStringLiteral("calculator"), strip);
    connect(m_calculator, &QToolButton::clicked, this, [this] {
        m_actions->callFunction();
        openCalculator();
    });
    row->addWidget(m_calculator);
    column->addLayout(row);
    m_tabs = new SectionTabs(SectionTabs::Form::Mobile, QStringLiteral("assets/images/Group21.png"), strip);
    connect(m_tabs, &SectionTabs::tabTapped, m_actions, &ExamActions::selectSection);
    column->addWidget(m_tabs);
    return strip;
}

QWidget* QuestionsPage::buildBottomBar()
{
    m_bottom = ExamWidgets::bar(QStringLiteral("bottomBar"), Qt::white, 60, this);
    auto* row = new QHBoxLayout(m_bottom);
    row->setContentsMargins(20, 0, 20, 0);
    QToolButton* previous = ExamWidgets::iconButton(ExamIcons::Kind::BackArrow, QColor(0x23, 0x36, 0x68), 28,
                                                    QStringLiteral("previous"), m_bottom);
    connect(previous, &QToolButton::clicked, this, [this] { m_actions->previous(true); });
    row->addWidget(previous);
    row->addStretch(1);
    auto* palette = new QToolButton(m_bottom);
    palette->setObjectName(QStringLiteral("palette"));
    palette->setAutoRaise(true);
    palette->setIcon(QIcon(AssetImage::pixmap(QStringLiteral("assets/images/Vector.png"))));
    palette->setIconSize(QSize(28, 28));
    connect(palette, &QToolButton::clicked, this, [this] {
        m_actions->callFunction();
        openPaletteDrawer();
    });
    row->addWidget(palette);
    row->addStretch(1);
    QToolButton* save =
        ExamWidgets::iconButton(ExamIcons::Kind::Save, Qt::white, 26, QStringLiteral("saveNext"), m_bottom);
    save->setAutoRaise(false);
    save->setFixedSize(44, 44);
    save->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: none; border-radius: 6px; }").arg(kOrange.name()));
    connect(save, &QToolButton::clicked, m_actions, &ExamActions::saveAndNext);
    row->addWidget(new SavingNote(*m_actions, false, m_bottom));
    row->addWidget(save);
    return m_bottom;
}

QToolButton* QuestionsPage::bottomButton(const QString& name) const
{
    return m_bottom->findChild<QToolButton*>(name);
}

QPushButton* QuestionsPage::actionButton(const QString& label) const
{
    for (QPushButton* button : m_actionButtons) {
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
    return m_stack->currentIndex() == 0;
}

bool QuestionsPage::sectioned() const
{
    return Constant::testTypeCode == 5 || Constant::testTypeCode == 8;
}

void QuestionsPage::scheduleRefresh()
{
    if (m_filing || m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, &QuestionsPage::refresh, Qt::QueuedConnection);
}

void QuestionsPage::fileThePalette()
{
    // This redraw shows the lists as filed; their one notification needs no second one.
    m_filing = true;
    m_session.updatePalette();
    m_filing = false;
}

void QuestionsPage::refresh()
{
    m_refreshQueued = false;
    if (m_session.isLoading()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    m_stack->setCurrentIndex(1);
    fileThePalette();

    const auto* test = m_session.test();
    m_title->setText(test ? ServiceText::clamp(test->mockTitle.value_or(QString()), 200) : QString());
    m_calculator->setVisible(test && test->calculator.value_or(0) == 1);
    m_tabs->setVisible(sectioned());
    if (sectioned()) {
        QStringList names;
        for (const auto& section : m_session.sections())
            names.append(ServiceText::clamp(section.sectionName.value_or(QString()), 120));
        m_tabs->setNames(names);
        // The highlight follows the section shown.
        m_tabs->setHighlighted(m_clock->currentSection());
    }
    refreshClock();
    m_questionNo->setText(QStringLiteral("Question No.%1 of %2")
                              .arg(m_session.currentIndex() + 1)
                              .arg(m_session.questions().size()));

    const bool empty = m_session.questions().isEmpty() || m_session.answers().isEmpty();
    m_noData->setVisible(empty);
    m_scroll->setVisible(!empty);
    m_bottom->setVisible(!empty);
    if (!empty) {
        m_question->showSession(m_session);
        const auto* row = m_session.currentAnswer();
        QPushButton* mark = m_actionButtons.first();
        if (row && row->bookmarked.value_or(0) == 1)
            ExamWidgets::setFilled(mark, QColor(0x8B, 0x57, 0xE3));
        else
            ExamWidgets::setPlain(mark);
    }

    std::optional<QString> sectionName;
    if (sectioned()) {
        const int shown = m_clock->currentSection();
        const auto& sections = m_session.sections();
        sectionName =
            shown >= 0 && shown < sections.size() ? sections.at(shown).sectionName.value_or(QString()) : QString();
    }
    m_drawerContent->showSession(m_session, sectionName);
    Q_EMIT refreshed();
}

void QuestionsPage::refreshClock()
{
    const QString text = QStringLiteral(" ") + m_clock->shownTimerText();
    if (m_clockText->text() != text)
        m_clockText->setText(text);
    if (sectioned())
        m_tabs->setHighlighted(m_clock->currentSection());
}

void QuestionsPage::openPaletteDrawer()
{
    if (m_drawer)
        return;
    const int width = qMin(330, int(window()->width() * 0.85));
    m_drawer = new SidePanel(window(), m_drawerContent, width, true);
    m_drawer->setObjectName(QStringLiteral("paletteDrawer"));
    m_drawerContent->show();
    // The drawer gives the palette back when it closes: the page keeps filing it.
    connect(m_drawer, &SidePanel::closed, this, [this] {
        m_drawerContent->hide();
        m_drawerContent->setParent(nullptr);
    });
    m_panels.append(m_drawer);
    m_drawer->open();
}

void QuestionsPage::openCalculator()
{
    CalculatorPanel* panel = CalculatorPanel::open(CalculatorPanel::Form::Mobile, this, *m_actions);
    m_panels.append(panel->sidePanel());
}

void QuestionsPage::openPauseDialog()
{
    auto* dialog = new PauseDialog(PauseDialog::Form::Mobile, window(), *m_clock, *m_actions);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void QuestionsPage::closePanels()
{
    for (const QPointer<SidePanel>& panel : std::as_const(m_panels)) {
        if (panel)
            panel->dismiss();
    }
    m_panels.clear();
}

void QuestionsPage::keyPressEvent(QKeyEvent* event)
{
    // The system back (Esc on a keyboard) does nothing on the exam page.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QuestionsPage::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        closePanels();
    QWidget::hideEvent(event);
}
