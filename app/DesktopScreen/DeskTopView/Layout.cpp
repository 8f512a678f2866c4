#include "DesktopScreen/DeskTopView/Layout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <utility>

#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/MenueScreen.h"
#include "Drawer.h"
#include "HeapRelease.h"
#include "Kit/AssetImage.h"
#include "Kit/KeptFocus.h"
#include "Kit/PageFrame.h"
#include "Kit/Theme.h"
#include "MessageBar.h"
#include "PaintedIcon.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/MenueProveder.h"

namespace {

const QColor kFrameColor = Theme::kViolet;
constexpr int kNarrow = 880;
constexpr int kMenuWidth = 240;
constexpr int kDrawerWidth = 280;

// The top bar's button: the white opened-menu icon, size 35, in a 50 wide slot.
class MenuButton final : public QAbstractButton
{
public:
    explicit MenuButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("drawerButton"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(50, 50);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PaintedIcon::paint(painter, QRectF((width() - 35) / 2.0, (height() - 35) / 2.0, 35, 35),
                           PaintedIcon::Kind::Menu, Qt::white);
    }
    // Enter opens the drawer, as Space does.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (!event->isAutoRepeat())
                click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

} // namespace

LayoutScreen::Arrangement LayoutScreen::arrangementFor(int width)
{
    return {width<kNarrow, width >= kNarrow, width> 680 ? width * 0.01 : 0.0};
}

LayoutScreen::LayoutScreen(MenueProveder& menu, HomeScreenProvider& home, AllTestListProveder& lists,
                           QWidget* parent)
    : QWidget(parent), m_menuState(menu), m_topBar(new QWidget(this)), m_body(new QWidget(this)),
      m_row(new QHBoxLayout(m_body)), m_gap(new QWidget(m_body)), m_pageArea(new QWidget(m_body)),
      m_menu(new MenueScreen(menu, lists, m_body)), m_drawer(nullptr)
{
    setObjectName(QStringLiteral("LayoutScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_topBar->setObjectName(QStringLiteral("layoutTopBar"));
    m_topBar->setFixedHeight(Theme::kBarHeight);
    auto* bar = new QHBoxLayout(m_topBar);
    bar->setContentsMargins(4, 0, 16, 0);
    bar->setSpacing(8);
    auto* menuButton = new MenuButton(m_topBar);
    connect(menuButton, &QAbstractButton::clicked, this, &LayoutScreen::openDrawer);
    bar->addWidget(menuButton);
    auto* logo = new QLabel(m_topBar);
    const QPixmap logoImage = AssetImage::pixmap(QStringLiteral("assets/images/logo5.png"));
    if (!logoImage.isNull())
        logo->setPixmap(logoImage.scaled(192, 22, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    logo->setFixedSize(192, 22);
    bar->addWidget(logo);
    bar->addStretch();
    column->addWidget(m_topBar);

    m_row->setContentsMargins(20, 10, 20, 10);
    m_row->setSpacing(0);
    m_menu->setFixedWidth(kMenuWidth);
    m_row->addWidget(m_menu);
    m_row->addWidget(m_gap);
    // Messages show over the page, not across the menu.
    m_pageArea->setProperty(MessageBar::kAreaProperty, true);
    auto* pageLayout = new QVBoxLayout(m_pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // Every page in the same rounded frame, whatever it paints itself.
    new PageCorners(kFrameColor, m_pageArea);
    m_row->addWidget(m_pageArea, 1);
    column->addWidget(m_body, 1);

    // The drawer lies over the whole shell; it starts closed on every new shell.
    m_drawer = new Drawer(this);
    connect(m_menu, &MenueScreen::tapped, this, [this] {
        if (!isMenuInline())
            m_drawer->closeDrawer();
    });

    connect(&m_menuState, &MenueProveder::changed, this, &LayoutScreen::refresh);
    arrange(width());
    refresh();
    // Each new shell asks once whether the app must be updated.
    home.updateDetails(this);
}

LayoutScreen::~LayoutScreen()
{
    for (const WayBack& way : std::as_const(m_wayBack))
        way.opener->forget();
}

bool LayoutScreen::isMenuInline() const
{
    return m_menu->parentWidget() == m_body;
}

void LayoutScreen::openDrawer()
{
    if (!isMenuInline())
        m_drawer->openDrawer();
}

void LayoutScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void LayoutScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kFrameColor);
}

void LayoutScreen::arrange(int width)
{
    const Arrangement arrangement = arrangementFor(width);
    m_topBar->setVisible(arrangement.topBar);
    m_gap->setFixedWidth(qRound(arrangement.gap));
    m_gap->setVisible(arrangement.gap > 0);
    if (arrangement.inlineMenu && !isMenuInline()) {
        m_drawer->closeDrawer(false);
        m_drawer->takePanel();
        m_menu->setParent(m_body);
        m_menu->setFixedWidth(kMenuWidth);
        m_row->insertWidget(0, m_menu);
        m_menu->show();
    } else if (!arrangement.inlineMenu && isMenuInline()) {
        m_row->removeWidget(m_menu);
        m_menu->setMinimumWidth(0);
        m_menu->setMaximumWidth(QWIDGETSIZE_MAX);
        m_drawer->setPanel(m_menu, kDrawerWidth);
    }
    // Lay out now, inside this resize, so no frame shows the old arrangement.
    m_row->activate();
    layout()->activate();
}

void LayoutScreen::refresh()
{
    const MenueProveder& menu = m_menuState;
    const QString pageName = LayoutPageTable::pageFor(menu.currentScreen(), menu.testType());
    // The page is kept while the key still names it; it refreshes itself from
    // its own state objects.
    if (m_pageShown && pageName == m_pageName)
        return;
    m_pageShown = true;
    const QString previousName = std::exchange(m_pageName, pageName);
    const quint64 generation = ++m_pageGeneration;
    // A page opened from a control of the page before it (a drill's START,
    // Learn's Notes) takes the keys on: the focus goes to the new page, not
    // round to the menu's first control as the old one hides.
    QWidget* focus = QApplication::focusWidget();
    const bool keysInPage = m_page && m_page->isAncestorOf(focus);
    // The way back: a page left by the keys keeps the control that left it;
    // going back to it by the keys gives that control the focus again.
    // A page come to by the menu or the mouse starts a new way.
    std::shared_ptr<KeptFocus> opener;
    qsizetype back = -1;
    for (qsizetype i = m_wayBack.size() - 1; keysInPage && i >= 0 && back < 0; --i) {
        if (m_wayBack.at(i).pageName == pageName)
            back = i;
    }
    if (back >= 0)
        opener = m_wayBack.at(back).opener;
    for (qsizetype i = keysInPage ? back : 0; i >= 0 && i < m_wayBack.size(); ++i) {
        if (m_wayBack.at(i).opener != opener)
            m_wayBack.at(i).opener->forget();
    }
    m_wayBack.resize(!keysInPage ? 0 : back >= 0 ? back : m_wayBack.size());
    if (keysInPage && back < 0)
        m_wayBack.append({previousName, std::make_shared<KeptFocus>(m_pageArea)});
    if (keysInPage)
        focus->clearFocus();
    if (m_page) {
        m_page->hide();
        m_pageArea->layout()->removeWidget(m_page);
        m_page->deleteLater();
        m_page = nullptr;
        // What the page held goes back to the system once it is deleted.
        HeapRelease::soon();
    }
    QWidget* page = LayoutPageTable::create(pageName);
    // A page that switched the shell again while being built has lost its place.
    if (generation != m_pageGeneration) {
        delete page;
        return;
    }
    m_page = page;
    if (page)
        m_pageArea->layout()->addWidget(page);
    if (page && keysInPage) {
        page->show();                         // a widget added to a shown area shows only later
        page->setFocus(Qt::OtherFocusReason); // no ring: Tab goes on to its first control
    }
    if (opener) {
        // Once the page is laid out, and only while the keys still rest on
        // the page itself: a page that gives them to a control of its own
        // once its list is in (a test's card) has the last word. Where
        // several controls bear the opener's name, none is guessed.
        opener->requireOne();
        QMetaObject::invokeMethod(
            this,
            [this, opener, generation] {
                if (generation != m_pageGeneration || !m_page || QApplication::focusWidget() != m_page.data())
                    opener->forget();
            },
            Qt::QueuedConnection);
    }
}
