/*
 * Builds the desktop home page once, in the constructor, and afterwards only changes the state of
 * widgets that already exist. The left column scrolls and holds three drill tiles and two lecture
 * sections, while the right column keeps a fixed width for the progress report. The providers'
 * change signals lead to refreshTiles, refreshLive and refreshDemo, which read the providers again
 * instead of taking data from the signal. Each lecture section is a stack of four pages that is
 * handed to its strip on every refresh. The width of the window, not of the page, decides the
 * sizes of tiles, pictures and right column.
 */
#include "DesktopScreen/DeskTopView/Dashboard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <chrono>

#include "Api/RequestLog.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "DesktopScreen/DeskTopView/ProgracePage.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/VocabularyTestProvider.h"
#include "State/ExamGate.h"
#include "Timer.h"
#include "Widgets/DrillTile.h"
#include "Widgets/HomeActions.h"
#include "Widgets/HomeCards.h"
#include "Widgets/LectureStrip.h"
#include "Widgets/LoadFailurePanel.h"

namespace {

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(AppFont::title(QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    return label;
}

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kDivider)));
    return line;
}

// The folder picture over a centred text: a section without cards.
QWidget* emptySection(const QString& text, bool withPicture)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    if (withPicture) {
        auto* picture = new QLabel;
        const QPixmap folder = AssetImage::pixmap(QStringLiteral("assets/images/folder.png"));
        // A null pixmap leaves the picture label empty, so the text below still shows when the
        // picture cannot be loaded.
        if (!folder.isNull())
            picture->setPixmap(folder.scaledToHeight(80, Qt::SmoothTransformation));
        column->addWidget(picture, 0, Qt::AlignHCenter);
    }
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("emptyText"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(AppFont::footnote());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextMuted)));
    column->addWidget(label);
    return box;
}

QWidget* spinnerBox()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addWidget(new BusyIndicator(nullptr, 32), 0, Qt::AlignCenter);
    return box;
}

// Picks from the page's states the ones a lecture strip is built with. The live and the demo strip
// get the same set, so a state added here reaches both.
HomeActions::JoinStates joinStates(const Dashboard::States& states, Navigator* navigator)
{
    return {.lectures = states.lectures,
            .home = states.home,
            .courses = states.courses,
            .menu = states.menu,
            .navigator = navigator};
}

} // namespace

// Members are initialised in the order the header declares them, so each area must stay declared
// before the stack that is laid out in it. The areas, strips and right column start without a
// parent and get one when the body below adds them to a layout.
Dashboard::Dashboard(const States& states, Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_home(states.home), m_speedMath(states.speedMath), m_vocabulary(states.vocabulary),
      m_lectures(states.lectures), m_preferences(states.preferences), m_liveArea(new QWidget),
      m_liveStack(new QStackedLayout(m_liveArea)),
      m_liveStrip(new LectureStrip(joinStates(states, navigator), true)), m_demoArea(new QWidget),
      m_demoStack(new QStackedLayout(m_demoArea)),
      m_demoStrip(new LectureStrip(joinStates(states, navigator), true)), m_rightColumn(new QWidget)
{
    setObjectName(QStringLiteral("Dashboard"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the panel colour and the rounded corners would not appear.
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and the radius on this page, so its child widgets do
    // not inherit them.
    setStyleSheet(QStringLiteral("#Dashboard { background: %1; border-radius: %2px; }")
                      .arg(Theme::css(Theme::kPageBackground))
                      .arg(Theme::kRadiusPanel));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 16, 16);
    row->setSpacing(16);

    auto* scroll = ScrollPage::make(nullptr, QStringLiteral("QScrollArea { background: transparent; }"));
    auto* left = new QWidget;
    left->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(14);
    column->addWidget(heading(QStringLiteral("Todays tests")));
    auto* tab = new QLabel(QStringLiteral("   Daily Tests   "));
    tab->setObjectName(QStringLiteral("dailyTestsTab"));
    tab->setFont(AppFont::footnote(QFont::DemiBold));
    tab->setStyleSheet(QStringLiteral("color: %1; border-bottom: 3px solid %2; padding-bottom: 6px;")
                           .arg(Theme::css(Theme::kPrimary), Theme::css(Theme::kAccent)));
    column->addWidget(tab, 0, Qt::AlignLeft);

    auto* tileScroll = new QScrollArea;
    tileScroll->setObjectName(QStringLiteral("tileScroll"));
    tileScroll->setFrameShape(QFrame::NoFrame);
    tileScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tileScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tileScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                              Theme::thinHorizontalScrollBar(Theme::kStripHandle));
    auto* tiles = new QWidget;
    auto* tileRow = new QHBoxLayout(tiles);
    tileRow->setContentsMargins(0, 0, 0, 8);
    tileRow->setSpacing(14);
    // The order of the tiles matters: refreshTiles reaches them by index, with speed math at 0,
    // vocabulary at 1 and the reading sheet at 2.
    m_tiles << new DrillTile(DrillTile::Form::Desktop, QStringLiteral("assets/images/speed.png"),
                             QStringLiteral("Speed math"), QStringLiteral("Turn Numbers into Your Strength"),
                             [this] {
                                 HomeActions::startSpeedMath(m_speedMath, m_home, m_preferences, this, true);
                                 // The busy state also depends on HomeActions::startWaiting, so it
                                 // is read again right after the start and does not rely on a
                                 // provider signal for that.
                                 refreshTiles();
                             });
    m_tiles << new DrillTile(DrillTile::Form::Desktop, QStringLiteral("assets/images/vocalbulary.png"),
                             QStringLiteral("Vocabulary"), QStringLiteral("Ace Your Verbal Skills with Practice"),
                             [this] {
                                 HomeActions::startVocabulary(m_vocabulary, m_home, m_preferences, this, true);
                                 refreshTiles();
                             });
    // This tile needs no refresh in its callback: its busy state comes from the home data alone,
    // and the changed signal of m_home already leads to refreshTiles.
    m_tiles << new DrillTile(DrillTile::Form::Desktop, QStringLiteral("assets/images/rc6.png"),
                             QStringLiteral("Daily RC"), QStringLiteral("Train your brain with RC today"),
                             [this] { HomeActions::startReadingSheet(m_home, this); });
    for (DrillTile* tile : m_tiles)
        tileRow->addWidget(tile);
    // The area is not set to resize its widget, so the tile row keeps its own size and scrolls
    // sideways once it is wider than the view. That is why resizeEvent has to adjust the row
    // itself.
    tileScroll->setWidget(tiles);
    tileScroll->setFixedHeight(190);
    column->addWidget(tileScroll);

    column->addWidget(divider());
    column->addWidget(heading(QStringLiteral("Upcoming lectures")));
    m_liveArea->setObjectName(QStringLiteral("liveSection"));
    // The pages are 0 the spinner, 1 the empty text, 2 the strip and 3 the failure panel. The demo
    // section below is stacked in the same order, and both stacks go to LectureStrip methods, so
    // keep the two alike.
    m_liveStack->addWidget(spinnerBox());
    m_liveStack->addWidget(emptySection(
        QStringLiteral("No upcoming sessions? Use this time to revise,\n practice, and stay ahead!"), true));
    m_liveStack->addWidget(m_liveStrip);
    // The callback reads Constant::examId when it runs, not when the page is built, so it asks for
    // the exam chosen at that moment.
    m_liveStack->addWidget(new LoadFailurePanel(QStringLiteral("The upcoming lectures could not be loaded."),
                                                [this] { m_lectures.loadTodayLecturesData(Constant::examId); }));
    column->addWidget(m_liveArea);

    column->addWidget(divider());
    column->addWidget(heading(QStringLiteral("Demo Lectures")));
    m_demoArea->setObjectName(QStringLiteral("demoSection"));
    m_demoStack->addWidget(spinnerBox());
    m_demoStack->addWidget(emptySection(QStringLiteral("No Demo Lectures"), true));
    m_demoStack->addWidget(m_demoStrip);
    m_demoStack->addWidget(new LoadFailurePanel(QStringLiteral("The demo lectures could not be loaded."),
                                                [this] { m_lectures.loadDemoLecturesData(Constant::examId); }));
    column->addWidget(m_demoArea);
    column->addStretch(1);
    scroll->setWidget(left);
    row->addWidget(scroll, 1);

    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::VLine);
    rule->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kDivider)));
    row->addWidget(rule);
    auto* right = new QVBoxLayout(m_rightColumn);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(new ProgracePage(m_lectures));
    m_rightColumn->setFixedWidth(260);
    row->addWidget(m_rightColumn);

    connect(&m_home, &HomeScreenProvider::changed, this, &Dashboard::refreshTiles);
    connect(&m_speedMath, &SpeedMathTestProvider::changed, this, &Dashboard::refreshTiles);
    connect(&m_vocabulary, &VocabularyTestProvider::changed, this, &Dashboard::refreshTiles);
    // One signal covers both kinds of lectures, so both sections are read again. Passing the page
    // as context ends the connection when the page is destroyed.
    connect(&m_lectures, &LectureProveder::changed, this, [this] {
        refreshLive();
        refreshDemo();
    });
    // The signals report later changes only. These first calls show what the providers already
    // hold, for example when the page is built after the data has arrived.
    refreshTiles();
    refreshLive();
    refreshDemo();

    // Every visit to Home asks the blocked-account and identity checks that are
    // due: both after a start or a sign-in, later only one that had no answer.
    m_home.checks().askDueChecks(this);
    // The first dashboard after a start or a sign-in runs the update check, once.
    if (Constant::startupChecksPending) {
        m_home.updateDetails(this);
        Timer::singleShot(std::chrono::seconds(1), this, [] { ExamGate::admit(); });
        // Cleared so that the next dashboard skips this block unless the flag has been set again.
        Constant::startupChecksPending = false;
    }
}

// The widgets belong to Qt's parent tree and are deleted with the page. The providers are only
// referenced, so they must outlive it.
Dashboard::~Dashboard() = default;

void Dashboard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // For a page that sits in no window yet, window() is the page itself, so the width is valid in
    // that case too.
    const int width = window()->width();
    Api::debugLine(QStringLiteral("screenWidth: "), QString::number(width));
    // The limit itself counts as narrow: a 700 pixel window gives the column 200 pixels, 701 gives
    // it 260.
    m_rightColumn->setFixedWidth(width > 700 ? 260 : 200);
    const int picture = width > 1200 ? 140 : width > 1000 ? 120 : 100;
    // A 1500 pixel window gives each tile 1500 / 4.2, cut to 357 pixels. At 1000 pixels the result
    // would be 238, so the minimum of 280 applies and the row scrolls if it does not fit.
    for (DrillTile* tile : m_tiles) {
        // Never so narrow that the title or the two subtitle lines get cut.
        tile->setFixedWidth(qMax(280, int(width / 4.2)));
        tile->setPictureSize(picture);
    }
    // The parent of the first tile is the row widget inside the scroll area. It must be resized
    // after the tile widths change, or it would keep its old size and cut the tiles or leave a
    // gap.
    m_tiles.at(0)->parentWidget()->adjustSize();
}

void Dashboard::refreshTiles()
{
    // Busy covers two phases: the provider's own work, and a start that HomeActions still reports
    // as waiting on this page.
    m_tiles.at(0)->setBusy(m_speedMath.isBusy() || HomeActions::startWaiting(this, HomeActions::Drill::SpeedMath));
    m_tiles.at(1)->setBusy(m_vocabulary.isBusy() ||
                           HomeActions::startWaiting(this, HomeActions::Drill::Vocabulary));
    m_tiles.at(2)->setBusy(m_home.data().rcLoading());
}

void Dashboard::refreshLive()
{
    // The strip is itself page 2 of the stack it receives here.
    m_liveStrip->showToday(m_liveStack, true, this);
}

void Dashboard::refreshDemo()
{
    m_demoStrip->showDemos(m_demoStack, true);
}
