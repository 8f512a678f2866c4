/*
 * Lays out the mobile prep tab as a fixed top bar over a stack of two scrolling pages, the
 * insights first and the question list second. A card's request runs openList, which records title
 * and mode, switches the stack and then asks the provider for that type's questions; goBack undoes
 * this one level at a time. m_viewMode decides both the title text and what back does, so it has
 * to change together with the stack's page. Hiding the tab only sets a flag, and the next
 * showEvent acts on it by returning to the insights.
 */
#include "MyPrepMobile.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Provider/MyPrepsProvider.h"
#include "Widgets/HomeActions.h"
#include "Widgets/MyPrepInsightView.h"
#include "Widgets/MyPrepListCards.h"
#include "Widgets/MyPrepQuestionListView.h"
#include "Widgets/MyPrepViews.h"
#include "Widgets/ReviewColors.h"
#include "Widgets/RoundBackButton.h"

namespace {

// The scroll area takes ownership of the content in setWidget, which is why callers can create
// their page without a parent.
QScrollArea* scrolling(QWidget* content, QWidget* parent)
{
    auto* scroll = ScrollPage::make(parent);
    scroll->setWidget(content);
    return scroll;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kRule)));
    return line;
}

// A magnifier for the top bar.
QPixmap searchIcon(int size, qreal ratio)
{
    // The pixmap is sized in device pixels: size 24 at a ratio of 2 gives 48 by 48. With the ratio
    // set before painting, the drawing below can stay in units of 0 to 24.
    QPixmap image(QSize(size, size) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, size / 10.0, Qt::SolidLine, Qt::RoundCap));
    // At size 24 the lens is a circle of radius 6 about (9.6, 9.6). The handle starts at (13.92,
    // 13.92), about 6.1 from that centre, so it meets the rim.
    painter.drawEllipse(QRectF(size * 0.15, size * 0.15, size * 0.5, size * 0.5));
    painter.drawLine(QPointF(size * 0.58, size * 0.58), QPointF(size * 0.85, size * 0.85));
    return image;
}

} // namespace

// m_views and m_list start without a parent; the layouts they are added to below adopt them. The
// top bar has to be built before refreshTitle runs, because m_title is null until then.
MyPrepMobile::MyPrepMobile(MyPrepsProvider& prep, LectureProveder& lectures, MenueProveder& menu,
                           Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_prep(prep), m_lectures(lectures), m_menu(menu), m_navigator(navigator),
      m_views(new QStackedLayout), m_list(new MyPrepQuestionListView(prep, MyPrepQuestionListView::Form::Mobile))
{
    setObjectName(QStringLiteral("MyPrepMobile"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The id
    // selector in the sheet keeps the colour from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#MyPrepMobile{background:%1;}").arg(Theme::css(Theme::kPageBackgroundCool)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());
    column->addLayout(m_views, 1);
    // The first widget added to a stacked layout becomes the current one, so the page opens on the
    // insights, in step with m_viewMode's initial 0.
    m_views->addWidget(scrolling(buildInsightView(), this));
    auto* listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("listPage"));
    listPage->setStyleSheet(
        QStringLiteral("#listPage{background:%1;}").arg(Theme::css(Theme::kPageBackgroundCool)));
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(12, 12, 12, 12);
    listLayout->addWidget(m_list);
    m_views->addWidget(scrolling(listPage, this));
    refreshTitle();
}

MyPrepMobile::~MyPrepMobile() = default;

// The limit itself counts as narrow: 600 gives 16, 600.5 gives 25.
int MyPrepMobile::titleSize(double screenWidth)
{
    return screenWidth > 600 ? 25 : 16;
}

QWidget* MyPrepMobile::buildTopBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("myPrepTopBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#myPrepTopBar{background:%1;}").arg(ReviewColors::kPurple.name()));
    bar->setFixedHeight(58);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 6, 14, 6);
    row->setSpacing(10);
    auto* back = new RoundBackButton(RoundBackButton::Look::OnPrepBar, bar);
    back->setObjectName(QStringLiteral("myPrepBack"));
    connect(back, &QAbstractButton::clicked, this, &MyPrepMobile::goBack);
    row->addWidget(back);
    m_title = new QLabel(bar);
    m_title->setObjectName(QStringLiteral("myPrepTitle"));
    m_title->setStyleSheet(QStringLiteral("color:white;"));
    // The stretch gives the title all spare width and so pushes the search icon to the right edge.
    row->addWidget(m_title, 1);
    // Shown as in the other tabs' bars; nothing to search here yet.
    auto* search = new QLabel(bar);
    search->setObjectName(QStringLiteral("myPrepSearch"));
    search->setPixmap(searchIcon(24, devicePixelRatioF()));
    row->addWidget(search);
    return bar;
}

QWidget* MyPrepMobile::buildInsightView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("insightPage"));
    view->setStyleSheet(
        QStringLiteral("#insightPage{background:%1;}").arg(Theme::css(Theme::kPageBackgroundCool)));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(14, 14, 14, 20);
    column->setSpacing(14);
    column->addWidget(new MyPrepInsightView(m_prep, m_lectures, MyPrepInsightView::Form::Mobile, view));
    column->addWidget(divider(view));
    auto* overlook = new QLabel(QStringLiteral("Overlook your score"), view);
    overlook->setFont(AppFont::title(QFont::DemiBold));
    column->addWidget(overlook);
    auto* dig = new QLabel(QStringLiteral("Dig Deeper Into Your Prep"), view);
    dig->setFont(AppFont::footnote());
    dig->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kTextSubtle)));
    column->addWidget(dig);
    auto* cards = new MyPrepListCards(view);
    connect(cards, &MyPrepListCards::listRequested, this, &MyPrepMobile::openList);
    column->addWidget(cards);
    column->addStretch(1);
    return view;
}

// Reads m_viewMode and m_listTitle, so callers set them first. The font is set again on each call,
// so the size follows the screen width as it stands at that moment.
void MyPrepMobile::refreshTitle()
{
    m_title->setText(m_viewMode == 0 ? QStringLiteral("Optimize My Prep") : m_listTitle);
    m_title->setFont(AppFont::poppins(titleSize(Constant::screenWidth), QFont::Bold));
}

// The same m_listOpener is passed to showList here and to showCards on the way back. The questions
// are requested last, once the list view and its title are in place.
void MyPrepMobile::openList(int type, const QString& title)
{
    m_listTitle = title;
    m_viewMode = 1;
    MyPrepViews::showList(m_views, m_list, m_listOpener);
    refreshTitle();
    m_prep.openQuestionList(type);
}

void MyPrepMobile::showInsights()
{
    m_viewMode = 0;
    MyPrepViews::showCards(m_views, this, m_listOpener);
    refreshTitle();
}

void MyPrepMobile::goBack()
{
    if (m_viewMode == 1) {
        showInsights();
        return;
    }
    // Back to the shell this tab lives in, on its Home tab; no second shell.
    HomeActions::returnHome(m_menu, m_navigator);
}

// On the very first showing the flag is still false, so nothing is reset. The title is refreshed
// on every showing, even without a restart.
void MyPrepMobile::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_startOver) {
        m_startOver = false;
        m_list->reset();
        showInsights();
    }
    refreshTitle();
}

void MyPrepMobile::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The shell hides a tab's page when another tab is chosen: the next
    // showing is a new start. A minimised window is not.
    if (!event->spontaneous())
        m_startOver = true;
}

void MyPrepMobile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list is given the height of the whole top-level window, not of this page, which is
    // shorter or taller depending on its surroundings.
    m_list->setWindowHeight(window()->height());
}
