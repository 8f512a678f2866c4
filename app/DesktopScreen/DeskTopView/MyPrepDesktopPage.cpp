/*
 * Builds a page of two stacked views, the insight view and a scrolled question list, both made
 * once in the constructor and then only swapped. A tapped list card leads to openList, which
 * titles the list, brings it to the front and asks the prep provider for that type; the list's own
 * back signal leads to showInsights. The insight view's back button instead leaves the page
 * through the menu provider. Column widths follow the window and are set again on each resize.
 */
#include "MyPrepDesktopPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Widgets/MyPrepInsightView.h"
#include "Widgets/MyPrepListCards.h"
#include "Widgets/MyPrepQuestionListView.h"
#include "Widgets/MyPrepViews.h"
#include "Widgets/RoundBackButton.h"

namespace {

RoundBackButton* backButton(QWidget* parent)
{
    auto* back = new RoundBackButton(RoundBackButton::Look::Framed, parent);
    back->setObjectName(QStringLiteral("myPrepBack"));
    return back;
}

// The scroll area takes ownership of content through setWidget, so content may be made without a
// parent, as listPage is.
QScrollArea* scrolling(QWidget* content, QWidget* parent)
{
    auto* scroll = ScrollPage::make(parent);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

MyPrepDesktopPage::MyPrepDesktopPage(MyPrepsProvider& prep, LectureProveder& lectures, MenueProveder& menu,
                                     QWidget* parent)
    : QWidget(parent), m_prep(prep), m_lectures(lectures), m_menu(menu), m_views(new QStackedLayout(this)),
      m_list(new MyPrepQuestionListView(prep, MyPrepQuestionListView::Form::Desktop))
{
    setObjectName(QStringLiteral("MyPrepDesktopPage"));
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it. The id selector below keeps the colour from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#MyPrepDesktopPage{background:%1;}").arg(Theme::css(Theme::kPageBackgroundCool)));
    // The first widget added to a QStackedLayout becomes the current one, so the insight view must
    // go in before the list to agree with m_viewMode starting at 0.
    m_views->addWidget(buildInsightView());

    auto* listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("listPage"));
    listPage->setStyleSheet(
        QStringLiteral("#listPage{background:%1;}").arg(Theme::css(Theme::kPageBackgroundCool)));
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(24, 18, 24, 18);
    // The list was made without a parent; joining this layout makes it a child of listPage, which
    // then owns it.
    listLayout->addWidget(m_list);
    m_views->addWidget(scrolling(listPage, this));
    connect(m_list, &MyPrepQuestionListView::backRequested, this, &MyPrepDesktopPage::showInsights);
}

MyPrepDesktopPage::~MyPrepDesktopPage() = default;

// Besides returning the view, this sets m_gap and m_rightColumn. Both must exist before
// placeRightColumn runs, as it uses them unchecked, so that call comes last.
QWidget* MyPrepDesktopPage::buildInsightView()
{
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(24, 18, 24, 12);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* back = backButton(view);
    connect(back, &RoundBackButton::clicked, this,
            [this] { m_menu.updateScreenAndClearGroup(QStringLiteral("Home")); });
    header->addWidget(back);
    auto* title = new QLabel(QStringLiteral("Optimize my Prep"), view);
    title->setFont(AppFont::display(QFont::DemiBold));
    header->addWidget(title, 1);
    column->addLayout(header);
    auto* note = new QLabel(QStringLiteral("Metrics based on recently attempted 5 mock tests."), view);
    note->setFont(AppFont::footnote());
    note->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kTextSubtle)));
    column->addWidget(note);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(0);
    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("insightColumn"));
    left->setStyleSheet(
        QStringLiteral("#insightColumn{background:%1;}").arg(Theme::css(Theme::kPageBackgroundCool)));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 8, 8, 8);
    leftLayout->addWidget(new MyPrepInsightView(m_prep, m_lectures, MyPrepInsightView::Form::Desktop, left));
    leftLayout->addStretch(1);
    // The scrolled left column has the only stretch, so it takes the width left over by the fixed
    // gap and right column.
    columns->addWidget(scrolling(left, view), 1);

    m_gap = new QWidget(view);
    columns->addWidget(m_gap);
    m_rightColumn = new QWidget(view);
    m_rightColumn->setObjectName(QStringLiteral("listColumn"));
    auto* right = new QVBoxLayout(m_rightColumn);
    right->setContentsMargins(0, 8, 0, 0);
    right->setSpacing(14);
    auto* dig = new QLabel(QStringLiteral("Dig Deeper Into Your Prep"), m_rightColumn);
    dig->setFont(AppFont::title(QFont::DemiBold));
    dig->setWordWrap(true);
    right->addWidget(dig);
    auto* cards = new MyPrepListCards(m_rightColumn);
    connect(cards, &MyPrepListCards::listRequested, this, &MyPrepDesktopPage::openList);
    right->addWidget(cards);
    right->addStretch(1);
    columns->addWidget(m_rightColumn, 0, Qt::AlignTop);
    column->addLayout(columns, 1);
    placeRightColumn();
    return view;
}

void MyPrepDesktopPage::placeRightColumn()
{
    // Sized by the window, as the column is on every desktop page.
    const QWidget* frame = window() ? window() : this;
    // Exactly 700 still counts as narrow. A window 1000 wide and 900 high gives a 300 column, a
    // gap of 20 and a height limit of 803 (900 / 1.12, cut down); at 700 wide it is 250 and 10.
    const bool wide = frame->width() > 700;
    m_rightColumn->setFixedWidth(wide ? 300 : 250);
    m_rightColumn->setMaximumHeight(static_cast<int>(frame->height() / 1.12));
    m_gap->setFixedWidth(wide ? 20 : 10);
}

void MyPrepDesktopPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeRightColumn();
    m_list->setWindowHeight(window()->height());
}

// The list is titled and shown before the provider is asked, so the view has already changed when
// the answer comes. m_listOpener is filled here and must be the same object that showInsights
// hands back.
void MyPrepDesktopPage::openList(int type, const QString& title)
{
    m_listTitle = title;
    m_viewMode = 1;
    m_list->setTitle(title);
    MyPrepViews::showList(m_views, m_list, m_listOpener);
    m_prep.openQuestionList(type);
}

// The provider is not told, and m_listTitle keeps the last title, so listTitle says what is on
// screen only while viewMode is 1.
void MyPrepDesktopPage::showInsights()
{
    m_viewMode = 0;
    MyPrepViews::showCards(m_views, this, m_listOpener);
}
