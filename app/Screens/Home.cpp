/*
 * Builds the whole home tab once in the constructor and afterwards just updates its texts,
 * visibility, tile widths and strips. Provider signals carry no data here: they trigger refresh,
 * or refreshLive and refreshDemo for lectures, and these read the current state themselves.
 * Showing the tab runs runChecks, which restarts the strips, loads lectures that were never loaded
 * and starts the due checks. m_visit ties the delayed exam prompt to the latest visit. The
 * providers are held by reference through m_states, so they have to outlive the page.
 */
#include "Screens/Home.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <chrono>

#include "Api/RequestLog.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "PaintedIcon.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/VocabularyTestProvider.h"
#include "State/ExamGate.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "Timer.h"
#include "Widgets/DrillTile.h"
#include "Widgets/HomeActions.h"
#include "Widgets/HomeCards.h"
#include "Widgets/LectureStrip.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/ProfileContainer.h"

namespace {

// A flat button that draws what it is given.
class DrawnButton final : public QAbstractButton
{
public:
    // The function receives the painter and the full button rectangle. It must hold a callable,
    // since paintEvent calls it without a test. A function with an empty body gives a click area
    // whose looks come from child widgets, as the exam selector and the avatar use it.
    DrawnButton(std::function<void(QPainter&, const QRectF&)> draw, QSize size, QWidget* parent = nullptr)
        : QAbstractButton(parent), m_draw(std::move(draw))
    {
        setFixedSize(size);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_draw(painter, QRectF(rect()));
    }

private:
    std::function<void(QPainter&, const QRectF&)> m_draw;
};

// Draws a closed bell outline and a clapper dot, with fixed margins inside the box. For the 34 by
// 34 button the outline spans x 7 to 27 and y 6 to 25, and the clapper is centred at (17, 28).
void drawBell(QPainter& painter, const QRectF& box)
{
    const QRectF bell = box.adjusted(7, 6, -7, -9);
    QPainterPath path;
    path.moveTo(bell.left(), bell.bottom());
    path.quadTo(bell.left() + 3, bell.bottom() - 3, bell.left() + 3, bell.center().y());
    // Both control points lie on the top edge, which makes the dome round but keeps it below that
    // edge: in the 34-pixel button the curve starts at y 15.5 and peaks at about 8.4, not at 6.
    path.cubicTo(bell.left() + 3, bell.top(), bell.right() - 3, bell.top(), bell.right() - 3, bell.center().y());
    path.quadTo(bell.right() - 3, bell.bottom() - 3, bell.right(), bell.bottom());
    path.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    painter.drawEllipse(QPointF(bell.center().x(), bell.bottom() + 3), 2.5, 2.5);
}

// The header band: the primary colour with rounded lower corners and the
// decorative circle at its right edge.
class HeaderBand final : public QWidget
{
public:
    // The image is loaded once and kept, so that repainting does not have to fetch it again.
    HeaderBand() { m_ellipse = AssetImage::pixmap(QStringLiteral("assets/images/Ellipse3.png")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kPrimary);
        QPainterPath band;
        // The shape starts 24 pixels above the widget, more than the corner radius of 22. The
        // rounded upper corners therefore fall outside the visible area and the band looks square
        // at the top.
        band.addRoundedRect(QRectF(rect()).adjusted(0, -24, 0, 0), 22, 22);
        painter.drawPath(band);
        const int size = height();
        // Clip to the band, or the image would paint over the cut-out of the rounded lower right
        // corner.
        painter.setClipPath(band);
        // The image is scaled to a square as high as the band, with its left half inside and its
        // right half beyond the edge, and moved down by a third. In a band of 400 by 150 it starts
        // at x 325, y 50.
        painter.drawPixmap(QRect(width() - size / 2, size / 3, size, size), m_ellipse);
    }

private:
    QPixmap m_ellipse;
};

QLabel* sectionHeading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(AppFont::lead(QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    return label;
}

// The box takes the stretching that a stack applies to its pages, while the widget inside keeps
// its own size in the middle. The layout also makes the box the widget's parent, and so its owner.
QWidget* centred(QWidget* widget)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addWidget(widget, 0, Qt::AlignCenter);
    return box;
}

QLabel* emptyText(const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("emptyText"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(AppFont::footnote());
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextMuted)));
    return label;
}

HomeActions::JoinStates joinStates(const Home::States& states, Navigator* navigator)
{
    return {.lectures = states.lectures,
            .home = states.home,
            .courses = states.courses,
            .menu = states.menu,
            .navigator = navigator};
}

} // namespace

// The member widgets start without a parent and get one when they are placed in a layout, a stack
// or the bell below. A member that is created here but placed nowhere would not be deleted with
// the page.
Home::Home(const States& states, Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_states(states), m_navigator(navigator), m_body(new QStackedLayout(this)),
      m_badge(new QLabel), m_exam(new QLabel), m_greeting(new QLabel), m_avatar(new ProfileContainer(14, 36, 36)),
      m_liveStack(new QStackedLayout), m_liveStrip(new LectureStrip(joinStates(states, navigator), false)),
      m_demoStack(new QStackedLayout), m_demoStrip(new LectureStrip(joinStates(states, navigator), false))
{
    setObjectName(QStringLiteral("Home"));
    // Index 0 of the body stack is the loading indicator and index 1 the page added at the end.
    // refresh switches by these numbers, so the order of the two additions matters.
    m_body->addWidget(centred(new BusyIndicator(nullptr, 36)));

    auto* scroll = ScrollPage::make();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("homePage"));
    page->setStyleSheet(QStringLiteral("#homePage { background: %1; }").arg(Theme::css(Theme::kHomeBackground)));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);

    // The header band.
    auto* band = new HeaderBand;
    band->setObjectName(QStringLiteral("headerBand"));
    auto* bandColumn = new QVBoxLayout(band);
    bandColumn->setContentsMargins(16, 14, 16, 18);
    auto* top = new QHBoxLayout;
    auto* logo = new QLabel;
    const QPixmap logoImage = AssetImage::pixmap(QStringLiteral("assets/images/logo6.png"));
    // A missing or unreadable image gives a null pixmap; white text then takes the logo's place.
    if (!logoImage.isNull())
        logo->setPixmap(logoImage.scaledToHeight(26, Qt::SmoothTransformation));
    else {
        logo->setText(QStringLiteral("Vantrel"));
        logo->setFont(AppFont::title(QFont::Bold));
        logo->setStyleSheet(QStringLiteral("color: white;"));
    }
    top->addWidget(logo);
    top->addStretch(1);
    auto* bell = new DrawnButton(drawBell, QSize(34, 34));
    bell->setObjectName(QStringLiteral("bell"));
    m_badge->setParent(bell);
    m_badge->setObjectName(QStringLiteral("bellBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFont(AppFont::poppins(9, QFont::Bold));
    m_badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px;")
                               .arg(Theme::css(Theme::kDanger))
                               .arg(Theme::kRadiusButton));
    // The badge is in no layout and is placed by hand: x 18 to 34 and y 0 to 16, the upper right
    // corner of the 34-pixel bell.
    m_badge->setGeometry(18, 0, 16, 16);
    connect(bell, &QAbstractButton::clicked, this, [this] {
        // The reload is requested before the screen is pushed. It happens even without a
        // navigator, in which case the tap opens nothing.
        m_states.home.loadNotificationsList();
        if (Navigator* navigator = m_navigator)
            navigator->push(Routes::NotificationScreen);
    });
    top->addWidget(bell);
    auto* examButton = new DrawnButton([](QPainter&, const QRectF&) {}, QSize(120, 34));
    examButton->setObjectName(QStringLiteral("examSelector"));
    auto* examRow = new QHBoxLayout(examButton);
    examRow->setContentsMargins(6, 0, 0, 0);
    examRow->setSpacing(4);
    m_exam->setFont(AppFont::footnote(QFont::DemiBold));
    m_exam->setStyleSheet(QStringLiteral("color: white;"));
    // The name and its chevron side by side; a long name gives way first.
    m_exam->setMinimumWidth(1);
    examRow->addWidget(m_exam);
    auto* arrow = new QLabel;
    arrow->setObjectName(QStringLiteral("examChevron"));
    arrow->setPixmap(PaintedIcon::pixmap(PaintedIcon::Kind::ArrowDown, 16, Qt::white));
    examRow->addWidget(arrow);
    examRow->addStretch(1);
    connect(examButton, &QAbstractButton::clicked, this, [this] {
        if (Navigator* navigator = m_navigator)
            navigator->showDialog(Routes::SelectExamDialog, Routes::SelectExamArguments{true});
    });
    top->addWidget(examButton);
    auto* account = new DrawnButton([](QPainter&, const QRectF&) {}, QSize(56, 40));
    account->setObjectName(QStringLiteral("avatar"));
    auto* accountRow = new QHBoxLayout(account);
    accountRow->setContentsMargins(0, 0, 0, 0);
    accountRow->setSpacing(2);
    // Mouse events pass through the picture to the button beneath, so that a tap on it counts as a
    // tap on the account button.
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    accountRow->addWidget(m_avatar);
    auto* mark = new QLabel;
    mark->setPixmap(PaintedIcon::pixmap(PaintedIcon::Kind::ArrowDown, 14, Qt::white));
    accountRow->addWidget(mark);
    connect(account, &QAbstractButton::clicked, this, [this] {
        if (Navigator* navigator = m_navigator)
            navigator->push(Routes::MyAccountPage);
    });
    top->addWidget(account);
    bandColumn->addLayout(top);
    m_greeting->setObjectName(QStringLiteral("greeting"));
    m_greeting->setFont(AppFont::headline(QFont::DemiBold));
    m_greeting->setStyleSheet(QStringLiteral("color: white;"));
    bandColumn->addSpacing(10);
    bandColumn->addWidget(m_greeting);
    auto* welcome = new QLabel(QStringLiteral("Welcome back!"));
    welcome->setFont(AppFont::footnote());
    welcome->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextOnPrimary)));
    bandColumn->addWidget(welcome);
    column->addWidget(band);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(16, 0, 16, 0);
    content->setSpacing(12);
    content->addWidget(sectionHeading(QStringLiteral("Todays tests")));
    auto* tab = new QLabel(QStringLiteral("   Daily Tests   "));
    tab->setFont(AppFont::footnote(QFont::DemiBold));
    tab->setStyleSheet(QStringLiteral("color: %1; border-bottom: 3px solid %2; padding-bottom: 6px;")
                           .arg(Theme::css(Theme::kPrimary), Theme::css(Theme::kAccent)));
    content->addWidget(tab, 0, Qt::AlignLeft);
    auto* tileScroll = new QScrollArea;
    tileScroll->setFrameShape(QFrame::NoFrame);
    tileScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tileScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tileScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("homeTiles"));
    tiles->setStyleSheet(QStringLiteral("#homeTiles { background: %1; }").arg(Theme::css(Theme::kHomeBackground)));
    auto* tileRow = new QHBoxLayout(tiles);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->setSpacing(12);
    // The position in m_tiles is the tile's identity: refresh treats 0 as speed math, 1 as
    // vocabulary and 2 as the daily RC. A new tile in between would shift the busy states and
    // widths.
    m_tiles << new DrillTile(
        DrillTile::Form::Mobile, QStringLiteral("assets/images/speed.png"), QStringLiteral("Speed math"),
        QStringLiteral("Turn Numbers into Your Strength"), [this] {
            HomeActions::startSpeedMath(m_states.speedMath, m_states.home, m_states.preferences, this, false);
            // refresh also reads startWaiting, so calling it right after the start lets the tile
            // show a waiting start without relying on a provider's signal.
            refresh();
        });
    m_tiles << new DrillTile(
        DrillTile::Form::Mobile, QStringLiteral("assets/images/vocalbulary.png"), QStringLiteral("Vocabulary"),
        QStringLiteral("Ace Your Verbal Skills with Practice"), [this] {
            HomeActions::startVocabulary(m_states.vocabulary, m_states.home, m_states.preferences, this, false);
            refresh();
        });
    m_tiles << new DrillTile(DrillTile::Form::Mobile, QStringLiteral("assets/images/rc6.png"),
                             QStringLiteral("Daily RC"), QStringLiteral("Ace Your Verbal Skills with Practice"),
                             [this] { HomeActions::startReadingSheet(m_states.home, this); });
    for (DrillTile* tile : m_tiles)
        tileRow->addWidget(tile);
    tileScroll->setWidget(tiles);
    tileScroll->setFixedHeight(176);
    content->addWidget(tileScroll);

    content->addWidget(sectionHeading(QStringLiteral("Upcoming lecture")));
    // The pages go in as indicator 0, empty text 1, strip 2 and failure panel 3; the demo stack
    // below uses the same order. Each strip is handed its stack on refresh, so keep the two
    // sequences alike.
    m_liveStack->addWidget(centred(new BusyIndicator(nullptr, 30)));
    m_liveStack->addWidget(
        emptyText(QStringLiteral("No upcoming sessions? Use this time to revise,\n practice, and stay ahead!")));
    m_liveStack->addWidget(m_liveStrip);
    // The callback reads Constant::examId when it runs, so it loads for the exam chosen by then,
    // not for the one that was set when the page was built.
    m_liveStack->addWidget(
        new LoadFailurePanel(QStringLiteral("The upcoming lectures could not be loaded."),
                             [this] { m_states.lectures.loadTodayLecturesData(Constant::examId); }));
    content->addLayout(m_liveStack);
    content->addWidget(sectionHeading(QStringLiteral("Demo Lectures")));
    m_demoStack->addWidget(centred(new BusyIndicator(nullptr, 30)));
    m_demoStack->addWidget(emptyText(QStringLiteral("No Demo Lectures")));
    m_demoStack->addWidget(m_demoStrip);
    m_demoStack->addWidget(new LoadFailurePanel(QStringLiteral("The demo lectures could not be loaded."), [this] {
        m_states.lectures.loadDemoLecturesData(Constant::examId);
    }));
    content->addLayout(m_demoStack);
    content->addStretch(1);
    column->addLayout(content);
    scroll->setWidget(page);
    m_body->addWidget(scroll);

    // These four signals share one full refresh. Lecture changes are kept apart, so they touch
    // just the two strips and leave the header and the tiles alone.
    connect(&m_states.home, &HomeScreenProvider::changed, this, &Home::refresh);
    connect(&m_states.lists, &AllTestListProveder::changed, this, &Home::refresh);
    connect(&m_states.speedMath, &SpeedMathTestProvider::changed, this, &Home::refresh);
    connect(&m_states.vocabulary, &VocabularyTestProvider::changed, this, &Home::refresh);
    connect(&m_states.lectures, &LectureProveder::changed, this, [this] {
        refreshLive();
        refreshDemo();
    });
    // Fill the page from the present state once, because nothing signals again for data that was
    // loaded before the connections were made.
    refresh();
    refreshLive();
    refreshDemo();
}

Home::~Home() = default;

// isVisibleTo asks whether the badge would show if the bell did. The answer is therefore right
// even while the page is hidden, when isVisible would be false for a badge with a count.
QString Home::badgeText() const
{
    return m_badge->isVisibleTo(m_badge->parentWidget()) ? m_badge->text() : QString();
}

QString Home::examSelectorText() const
{
    return m_exam->text();
}

void Home::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. It is no new visit, so the checks do not run for it.
    if (!event->spontaneous())
        runChecks();
}

void Home::runChecks()
{
    // Every visit of the tab: the strips start over, the checks that are due run.
    const quint64 visit = ++m_visit;
    Api::debugLine(QStringLiteral("MyExamID:"), Constant::idText(Constant::examId));
    // Both strips forget first, so that the two refreshes that follow already fill strips that
    // have started over.
    m_liveStrip->forgetShown();
    m_demoStrip->forgetShown();
    refreshLive();
    refreshDemo();
    // After a sign-in nothing has loaded the lectures yet (only the start-up
    // preload, an exam change and the home tab do): without this the demo
    // strip would wait for ever and the live strip would claim there is none.
    LectureProveder& lectures = m_states.lectures;
    // An unset exam and an id of zero or less count alike as no exam, and then nothing is
    // requested. Both lists are loaded together although just the demo list is tested.
    if (lectures.demoNeverLoaded() && Constant::examId.value_or(0) > 0) {
        lectures.loadTodayLecturesData(Constant::examId);
        lectures.loadDemoLecturesData(Constant::examId);
    }
    HomeScreenProvider& home = m_states.home;
    // The blocked-account and identity checks once a session, and again while one has no answer.
    home.checks().askDueChecks(this);
    home.updateDetails(this);
    // Leaving and coming back within two seconds makes visit 1 into visit 2. The first timer then
    // finds 1 against 2 and does nothing, so the exam prompt comes once, two seconds after the
    // return. The visibility test covers a visitor who left and stayed away.
    Timer::singleShot(std::chrono::seconds(2), this, [this, visit] {
        if (visit == m_visit && isVisible())
            ExamGate::admit();
    });
    // This desktop build has no notification permission to ask about.
    Timer::singleShot(std::chrono::milliseconds(0), this, [] {
        Api::debugLine(QStringLiteral("Notification permission status: "), QStringLiteral("unavailable"));
    });
}

// Sets every value anew from the providers and Constant instead of adjusting the old ones, so it
// can run repeatedly and after signals in whatever order. It reads m_tiles at 0 to 2 and therefore
// needs the tiles to exist, which is why the constructor calls it last.
void Home::refresh()
{
    const HomeScreenProvider& home = m_states.home;
    m_body->setCurrentIndex(home.isLoading() ? 0 : 1);
    // Notifications that were never set count as 0, just like an empty list, and both hide the
    // badge.
    const auto& notifications = home.data().home().notifications;
    const int count = notifications ? int(notifications->size()) : 0;
    m_badge->setText(QString::number(count));
    m_badge->setVisible(count > 0);
    const std::optional<QString>& menuName = m_states.lists.menuExamName();
    // The menu's name takes precedence. The fallback applies when that name is unset, not when it
    // is set but empty.
    m_exam->setText(ServiceText::clamp(menuName.value_or(Constant::examName), 120));
    m_greeting->setText(QStringLiteral("Hi ") + Constant::firstName + QLatin1Char(','));
    m_avatar->refresh();
    // The first two tiles are busy while their provider works and also while a start is still
    // waiting; the provider alone would not show the second case.
    m_tiles.at(0)->setBusy(m_states.speedMath.isBusy() ||
                           HomeActions::startWaiting(this, HomeActions::Drill::SpeedMath));
    m_tiles.at(1)->setBusy(m_states.vocabulary.isBusy() ||
                           HomeActions::startWaiting(this, HomeActions::Drill::Vocabulary));
    m_tiles.at(2)->setBusy(home.data().rcLoading());
    // Tile widths follow the window at the moment of the refresh, with a floor of 150. A window of
    // 500 gives 208, 208 and 217 after the fractions are cut; one of 320 would give 133 and 139,
    // so all three get 150.
    const int width = window()->width();
    m_tiles.at(0)->setFixedWidth(qMax(150, int(width / 2.4)));
    m_tiles.at(1)->setFixedWidth(qMax(150, int(width / 2.4)));
    m_tiles.at(2)->setFixedWidth(qMax(150, int(width / 2.3)));
    // The scroll area is not set to resize its content, so the container has to be fitted to the
    // new tile widths here. Without this it would keep its old size.
    m_tiles.at(0)->parentWidget()->adjustSize();
}

// The strip gets the stack it sits in, so it can choose between itself, the empty text, the
// indicator and the failure panel.
void Home::refreshLive()
{
    m_liveStrip->showToday(m_liveStack, false, this);
}

void Home::refreshDemo()
{
    m_demoStrip->showDemos(m_demoStack, false);
}
