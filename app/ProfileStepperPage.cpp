/*
 * Shows the profile dialog: a box sized from the window, holding a welcome page or four steps.
 * User actions change only the started flag or m_stepIndex; refresh() then carries that state, the
 * window width and the running saves into the widgets. A step moves forward through advance(),
 * which validates, saves and raises the index when the save's future yields true. refresh() also
 * runs on changes of the home state object and on resizes of the watched window, so it has to stay
 * repeatable at any time.
 */
#include "ProfileStepperPage.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "Api/WhenDone.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "ProfileStepper/DetailsStep.h"
#include "ProfileStepper/EducationalStep.h"
#include "ProfileStepper/ExamGoalsStep.h"
#include "ProfileStepper/NameVerificationStep.h"
#include "ProfileStepper/ProfileFormKit.h"
#include "ProfileStepper/StepperHeader.h"
#include "ProfileStepper/WelcomePage.h"
#include "Provider/HomeScreenProvider.h"
#include "engine_app.h"

namespace {

// Has to match the Step enum and the pages added to m_steps. With four steps kLastStep is 3, the
// value of NameVerification.
constexpr int kStepCount = 4;
constexpr int kLastStep = kStepCount - 1;

} // namespace

ProfileStepperDialogContent::ProfileStepperDialogContent(HomeScreenProvider& home, QWidget* parent)
    : QWidget(parent), m_home(home), m_titleLine(new QLabel(this)), m_pages(new QStackedWidget(this)),
      m_welcome(new WelcomePage), m_stepper(new QWidget), m_stepperLayout(new QVBoxLayout(m_stepper)),
      m_header(new StepperHeader), m_steps(new QStackedWidget), m_details(new DetailsStep(home)),
      m_educational(new EducationalStep(home)), m_goals(new ExamGoalsStep(home)),
      m_verification(new NameVerificationStep(home))
{
    setObjectName(QStringLiteral("ProfileStepperDialogContent"));
    m_titleLine->setObjectName(QStringLiteral("titleLine"));
    m_titleLine->setFont(AppFont::title(QFont::Bold));
    m_titleLine->setStyleSheet(QStringLiteral("color: black;"));
    m_titleLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_stepper->setObjectName(QStringLiteral("stepper"));

    // The header bar lies flat on the box: no shadow, a hairline below.
    auto* headerBar = new QWidget;
    headerBar->setObjectName(QStringLiteral("stepperBar"));
    headerBar->setAttribute(Qt::WA_StyledBackground);
    headerBar->setStyleSheet(
        QStringLiteral("#stepperBar { border-bottom: 1px solid %1; }").arg(Theme::css(Theme::kStepperBorder)));
    auto* headerLayout = new QHBoxLayout(headerBar);
    headerLayout->setContentsMargins(0, 0, 0, 4);
    headerLayout->addWidget(m_header);

    m_educationalRow = navigationRow(Educational);
    m_goalsRow = navigationRow(ExamGoals);
    // Pages are added in the order of the Step values, because m_stepIndex picks the page from
    // m_steps and from m_stepPages alike. The button rows are built first, since stepPage() lays
    // them out below their steps.
    m_steps->addWidget(stepPage(m_details));
    m_steps->addWidget(stepPage(m_educational, m_educationalRow.row));
    m_steps->addWidget(stepPage(m_goals, m_goalsRow.row));
    m_steps->addWidget(stepPage(m_verification));

    m_stepperLayout->setContentsMargins(0, 0, 0, 0);
    m_stepperLayout->setSpacing(0);
    m_stepperLayout->addWidget(headerBar);
    m_stepperLayout->addWidget(m_steps, 1);

    auto* welcomeScroll = ScrollPage::make();
    welcomeScroll->setObjectName(QStringLiteral("welcomeScroll"));
    welcomeScroll->setWidget(m_welcome);
    // The welcome page has to be added first: refresh() finds it as widget(0).
    m_pages->addWidget(welcomeScroll);
    m_pages->addWidget(m_stepper);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addWidget(m_titleLine);
    layout->addWidget(m_pages, 1);
    // The box paints the white card; the pages lie on it.
    setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget, QScrollArea > #qt_scrollarea_viewport > QWidget { "
                       "background: transparent; }"));

    // Only the flag is set here; the page itself turns when refresh() reads the flag again.
    connect(m_welcome, &WelcomePage::startRequested, this, [this] { m_home.profile().setStepperStarted(true); });
    connect(m_details, &DetailsStep::proceedRequested, this, [this] { advance(Details); });
    connect(m_details, &DetailsStep::mailSupportRequested, this, [] { _launchURL(); });
    connect(&m_home, &HomeScreenProvider::changed, this, &ProfileStepperDialogContent::refresh);
    // Comes last, as refresh() touches the pages, both button rows and the box layout, which must
    // all exist by now.
    refresh();
}

ProfileStepperDialogContent::~ProfileStepperDialogContent() = default;

QString ProfileStepperDialogContent::stepName(int index)
{
    switch (index) {
    case Details:
        return QStringLiteral("Details");
    case Educational:
        return QStringLiteral("Educational");
    case ExamGoals:
        return QStringLiteral("Exam Goals");
    default:
        return QStringLiteral("Name Verification");
    }
}

void ProfileStepperDialogContent::_launchURL()
{
    const QString link = QStringLiteral("mailto:") + Constant::links.value(QStringLiteral("support_email"));
    Api::debugLine(QString(), link);
    Constant::launchUrlData(link);
}

// Stacks a step and its optional button row in a scrolling column. The stretch takes the spare
// height, so a short step stays at the top. The page's margins are left to refresh(), which
// reaches the column's layout through the scroll area's widget.
QScrollArea* ProfileStepperDialogContent::stepPage(QWidget* step, QWidget* below)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(20);
    layout->addWidget(step);
    if (below)
        layout->addWidget(below);
    layout->addStretch();
    auto* scroll = ScrollPage::make();
    scroll->setWidget(column);
    m_stepPages.append(scroll);
    return scroll;
}

// Builds the buttons for one step. NEXT carries the position of its own row into advance(), which
// can thereby tell a click for a step no longer shown. The busy box gets the size hint of NEXT,
// whose place it takes during a save.
ProfileStepperDialogContent::NavigationRow ProfileStepperDialogContent::navigationRow(int position)
{
    NavigationRow nav;
    nav.row = new QWidget;
    nav.row->setObjectName(position == Educational ? QStringLiteral("educationalButtons")
                                                   : QStringLiteral("examGoalsButtons"));
    nav.previous = ProfileForm::outlinedButton(QStringLiteral("PREVIOUS"), 12);
    nav.previous->setObjectName(QStringLiteral("previous"));
    nav.next = ProfileForm::primaryButton(QStringLiteral("NEXT"));
    nav.next->setObjectName(QStringLiteral("next"));
    nav.busy = new BusyIndicator(nullptr, 30);
    nav.busy->setObjectName(QStringLiteral("saving"));
    nav.busyBox = ProfileForm::busyBox(nav.busy, nav.next->sizeHint());
    nav.busyBox->hide();
    auto* layout = new ProfileForm::WrapLayout(nav.row, 5, 8);
    layout->setCentred(true);
    layout->addWidget(nav.previous);
    layout->addWidget(nav.next);
    layout->addWidget(nav.busyBox);
    // "PREVIOUS" stays usable while the save runs.
    connect(nav.previous, &QPushButton::clicked, this, &ProfileStepperDialogContent::goBack);
    connect(nav.next, &QPushButton::clicked, this, [this, position] { advance(position); });
    return nav;
}

bool ProfileStepperDialogContent::showsStepper() const
{
    return m_pages->currentWidget() == m_stepper;
}

// Null for Details and Name Verification, which have no such row; nextButton() keeps to the same
// rule.
QPushButton* ProfileStepperDialogContent::previousButton(int position) const
{
    return position == Educational ? m_educationalRow.previous
           : position == ExamGoals ? m_goalsRow.previous
                                   : nullptr;
}

QPushButton* ProfileStepperDialogContent::nextButton(int position) const
{
    return position == Educational ? m_educationalRow.next : position == ExamGoals ? m_goalsRow.next : nullptr;
}

// The saving flags are read from the home object's profile rather than kept here, so this agrees
// with the busy boxes that refresh() shows from the same flags.
bool ProfileStepperDialogContent::savingAt(int position) const
{
    switch (position) {
    case Details:
        return m_home.profile().addressSaving();
    case Educational:
        return m_home.profile().educationSaving();
    case ExamGoals:
        return m_home.profile().goalsSaving();
    default:
        return false;
    }
}

bool ProfileStepperDialogContent::validateAt(int position)
{
    switch (position) {
    case Details:
        return m_details->validate();
    case Educational:
        return m_educational->validate();
    case ExamGoals:
        return m_goals->validate();
    default:
        return false;
    }
}

// The default is a finished future holding false, which advance() treats like a failed save: the
// step stays.
QFuture<bool> ProfileStepperDialogContent::saveAt(int position)
{
    switch (position) {
    case Details:
        return m_details->save(this);
    case Educational:
        return m_educational->save(this);
    case ExamGoals:
        return m_goals->save(this);
    default:
        return QtFuture::makeReadyFuture(false);
    }
}

void ProfileStepperDialogContent::advance(int position)
{
    // Only the step shown advances, and a save that runs is not started twice.
    if (position != m_stepIndex || position >= NameVerification || savingAt(position))
        return;
    // A form that does not pass ends the attempt before anything is sent.
    if (!validateAt(position))
        return;
    // The step moves on from wherever the student is when the save reports
    // success; the last step is as far as it goes.
    Api::whenDone(this, saveAt(position), [this](bool saved) {
        // The index is read when the save ends, not when it began. If NEXT on Educational (1) is
        // followed by PREVIOUS during the save, the index is 0, and success raises it to 1, so
        // Educational shows again. The bound keeps the index at 3 or less, within the four pages.
        if (saved && m_stepIndex < kLastStep) {
            ++m_stepIndex;
            refresh();
        }
    });
}

// Does not cancel a running save; its success still moves the index forward from the step reached
// here.
void ProfileStepperDialogContent::goBack()
{
    if (m_stepIndex > 0) {
        --m_stepIndex;
        refresh();
    }
}

int ProfileStepperDialogContent::windowWidth() const
{
    // The app's whole window; the dialog box covers it, so its top level
    // has the same width.
    if (const QWidget* top = window(); top && top != this)
        return top->width();
    // Reached when the content is itself the top level: the recorded screen width counts if it is
    // positive, otherwise the content's own width.
    return Constant::screenWidth > 0 ? int(Constant::screenWidth) : width();
}

// Rebuilds the visible state from the index, the profile flags and the width. Repeated calls give
// the same picture, and the scroll position is reset only when the step has changed.
void ProfileStepperDialogContent::refresh()
{
    const bool desktop = Constant::isDesktop();
    const int windowWidth = this->windowWidth();
    // Exactly 600 still counts as narrow; 601 is the first wide width.
    const bool wide = windowWidth > 600;
    const bool started = m_home.profile().stepperStarted();

    // Desktop puts the step names into the header, so the title line stays hidden there. Elsewhere
    // it shows, for example, "Exam Goals" at index 2, and nothing while the welcome page is up.
    const QString title = !desktop && started ? stepName(m_stepIndex) : QString();
    m_titleLine->setText(title);
    m_titleLine->setVisible(!title.isEmpty());
    m_pages->setCurrentWidget(started ? m_stepper : m_pages->widget(0));

    QStringList titles;
    // The header gets four entries either way; off the desktop they are empty strings.
    for (int i = 0; i < kStepCount; ++i)
        titles << (desktop ? stepName(i) : QString());
    m_header->setTitles(titles);
    m_header->setCurrent(m_stepIndex);
    m_header->setIconSize(wide ? 28 : 24);
    m_steps->setCurrentIndex(m_stepIndex);
    // m_shownStep starts at -1, so the first refresh counts as a change of step. A refresh caused
    // by a resize or a save finds both equal and leaves the student's scroll position alone.
    if (m_shownStep != m_stepIndex) {
        // A step opens at its top, wherever the focus went as it came in;
        // once more after its layout has settled.
        m_shownStep = m_stepIndex;
        // value() gives null for an index outside the list, so a missing page is skipped.
        if (QScrollArea* page = m_stepPages.value(m_stepIndex)) {
            page->verticalScrollBar()->setValue(0);
            QPointer<QScrollArea> guarded(page);
            QMetaObject::invokeMethod(
                page,
                [guarded] {
                    if (guarded)
                        guarded->verticalScrollBar()->setValue(0);
                },
                Qt::QueuedConnection);
        }
    }

    const int margin = wide ? 20 : 10;
    layout()->setContentsMargins(margin, margin, margin, margin);
    // Page and box margins add up at the sides: 20 + 8 = 28 when wide, 10 + 2 = 12 when narrow.
    for (QScrollArea* page : std::as_const(m_stepPages))
        page->widget()->layout()->setContentsMargins(wide ? 8 : 2, 16, wide ? 8 : 2, 8);

    // NEXT and its busy box are set from the same flag in opposite ways, so one of the two takes
    // the place in the row.
    m_educationalRow.next->setVisible(!m_home.profile().educationSaving());
    m_educationalRow.busyBox->setVisible(m_home.profile().educationSaving());
    m_goalsRow.next->setVisible(!m_home.profile().goalsSaving());
    m_goalsRow.busyBox->setVisible(m_home.profile().goalsSaving());
    m_details->setWindowWidth(windowWidth);
    m_verification->setWide(wide);
}

// ParentChange reaches only the widget that was itself reparented. When an ancestor moves to
// another window, the next Show brings the content to watchWindow().
bool ProfileStepperDialogContent::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QWidget::event(event);
}

bool ProfileStepperDialogContent::eventFilter(QObject* watched, QEvent* event)
{
    // Layout choices follow the window width at every change of it.
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        refresh();
    // The event is only observed: the base result lets the window handle its own resize.
    return QWidget::eventFilter(watched, event);
}

// Moves the event filter from the old window to the new one, so that one window at most drives
// refresh(). The QPointer turns null if the old window has been destroyed.
void ProfileStepperDialogContent::watchWindow()
{
    QWidget* top = window();
    if (top == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    // A content that is its own top level is not watched. The pointer then stays null, so the
    // comparison above does not match and each Show refreshes again.
    m_watchedWindow = top != this ? top : nullptr;
    if (m_watchedWindow)
        m_watchedWindow->installEventFilter(this);
    // The new window can differ in width from the old one without any resize event to tell of it.
    refresh();
}

ProfileStepperDialog::ProfileStepperDialog(HomeScreenProvider& home, QWidget* window)
    : CardDialog(window, false), m_content(new ProfileStepperDialogContent(home))
{
    setObjectName(QStringLiteral("ProfileStepperDialog"));
    // The box has no close control: neither a tap beside it nor the back
    // action (Esc, the mobile back key) dismisses it.
    setCardColor(Qt::white);
    setCardRadius(16);
    setCardContent(m_content);
    // Without a window to cover, the box takes its size from the screen.
    if (!window) {
        // The recorded screen width comes first; the primary screen supplies the height, and the
        // width too when none is recorded.
        QSize screen(int(Constant::screenWidth), 0);
        if (const QScreen* primary = QGuiApplication::primaryScreen()) {
            screen.setHeight(primary->availableGeometry().height());
            if (screen.width() <= 0)
                screen.setWidth(primary->availableGeometry().width());
        }
        card()->setFixedSize(boxSize(screen));
    }
}

ProfileStepperDialog::~ProfileStepperDialog() = default;

// Prefers the engine's root widget, then the active window. If both are null, the constructor
// sizes the box from the screen.
ProfileStepperDialog* ProfileStepperDialog::fromRoute(HomeScreenProvider& home)
{
    QWidget* window = engine::rootWidget();
    if (!window)
        window = QApplication::activeWindow();
    return new ProfileStepperDialog(home, window);
}

// A window of 1800 x 1000 gives a box of 1000 x 850: 1800 / 1.8 and 1000 * 0.85, each rounded to
// whole pixels.
QSize ProfileStepperDialog::boxSize(const QSize& window)
{
    return QSize(qRound(window.width() / 1.8), qRound(window.height() * 0.85));
}

void ProfileStepperDialog::resizeEvent(QResizeEvent* event)
{
    CardDialog::resizeEvent(event);
    // The dialog covers the window, so its size is the window's.
    card()->setFixedSize(boxSize(event->size()));
}
