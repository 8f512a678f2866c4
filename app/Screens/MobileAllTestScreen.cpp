/*
 * Shows the tests page as a fixed app bar over a body that is thrown away and rebuilt whenever the
 * page gets another parent. The body's tabs, chips and cards are filled from two providers: a
 * tapped tab runs its action on the providers, and their changed signals lead back to refresh,
 * which brings the widgets into line. startAfresh has to build the body before refresh runs,
 * because refresh uses those widgets without checking them.
 */
#include "Screens/MobileAllTestScreen.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "PaintedIcon.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/TestCardFlows.h"
#include "Provider/TestListTabs.h"
#include "Provider/TestSeriesProveder.h"
#include "State/Navigator.h"
#include "Widgets/ProfileContainer.h"
#include "Widgets/SectionChipStrip.h"
#include "Widgets/TestListView.h"
#include "Widgets/TestTabStrip.h"

namespace {

const QColor kTitle = Theme::kPrimary;

// The avatar and its small drop-down arrow; a tap opens the account page.
class AccountButton final : public QAbstractButton
{
public:
    explicit AccountButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("accountButton"));
        setAccessibleName(QStringLiteral("Account"));
        setCursor(Qt::PointingHandCursor);
        // The height of 44 less two margins of 2 leaves exactly the 40 the avatar needs; the
        // avatar takes 40 of the width and the arrow is painted in the rest.
        setFixedSize(64, 44);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 2, 0, 2);
        row->setSpacing(2);
        m_avatar = new ProfileContainer(12, 40, 40, this);
        // Lets presses on the picture fall through to the button, so the whole area acts as one
        // target.
        m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_avatar);
        row->addStretch(1);
    }
    ProfileContainer* avatar() const { return m_avatar; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // At the fixed size of 64 by 44 the arrow's square starts at x 44 and y 14, clear of the
        // avatar and 4 pixels short of the right edge.
        PaintedIcon::paint(painter, QRectF(width() - 20, (height() - 16) / 2.0, 16, 16),
                           PaintedIcon::Kind::ArrowDown, kTitle);
    }

private:
    ProfileContainer* m_avatar;
};

} // namespace

// The app bar and the provider connections are made once here; later rebuilds touch only the body.
// m_initials must be set before startAfresh, which refreshes it first.
MobileAllTestScreen::MobileAllTestScreen(AllTestListProveder& lists, TestSeriesProveder& series,
                                         Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_lists(lists), m_series(series), m_navigator(navigator),
      m_flows(new TestCardFlows(TestCardFlows::Form::Mobile, this))
{
    setObjectName(QStringLiteral("MobileAllTestScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#MobileAllTestScreen { background: white; }"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    auto* appBar = new QWidget(this);
    appBar->setObjectName(QStringLiteral("appBar"));
    auto* bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(16, 8, 12, 8);
    auto* title = new QLabel(QStringLiteral("Tests"), appBar);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFont::headline(QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(kTitle.name()));
    bar->addWidget(title, 1);
    auto* account = new AccountButton(appBar);
    m_avatar = account;
    m_initials = account->avatar();
    // The navigator may be null; a tap then does nothing.
    connect(account, &QAbstractButton::clicked, this, [navigator = m_navigator] {
        if (navigator)
            navigator->push(Routes::MyAccountPage);
    });
    bar->addWidget(account);
    m_column->addWidget(appBar);

    connect(&m_lists, &AllTestListProveder::changed, this, &MobileAllTestScreen::refresh);
    connect(&m_series, &TestSeriesProveder::changed, this, &MobileAllTestScreen::refresh);
    startAfresh();
}

MobileAllTestScreen::~MobileAllTestScreen() = default;

// A return to the hidden keeper is a parent change too, so the page is rebuilt on leaving a shell
// as well as on entering one. Before the first build m_body is null and the event just passes on.
bool MobileAllTestScreen::event(QEvent* event)
{
    // The shell hands the page its tab by taking it in: a new state each time.
    if (event->type() == QEvent::ParentChange && m_body)
        startAfresh();
    return QWidget::event(event);
}

// m_tabs, m_chips and m_list live inside the body, so all three are replaced here before refresh
// uses them. m_flows belongs to the page and is handed on to each new list.
void MobileAllTestScreen::startAfresh()
{
    m_initials->refresh();
    if (m_body) {
        // deleteLater keeps the old body alive until control is back in the event loop, so it
        // leaves the layout and is hidden now; otherwise it would share the page with the new one.
        m_column->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Index 0 is only the starting choice; the refresh at the end of this method selects by the
    // providers' state.
    m_tabs = new TestTabStrip(TestListTabs::labels(Constant::examName), 0, TestTabStrip::Form::Mobile, m_body);
    connect(m_tabs, &TestTabStrip::tapped, this, [&lists = m_lists, &series = m_series](const QString& label) {
        TestListTabs::run(label, lists, series);
    });
    column->addWidget(m_tabs);

    // Everything below the tabs scrolls as one.
    auto* scroll = ScrollPage::make(m_body, Theme::scrollAreaBackground(QStringLiteral("transparent")));
    scroll->setObjectName(QStringLiteral("listScroll"));
    auto* content = new QWidget;
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(14, 4, 14, 12);
    inner->setSpacing(8);
    m_chips = new SectionChipStrip(m_series, SectionChipStrip::Form::Mobile, content);
    inner->addWidget(m_chips);
    m_list = new TestListView(m_lists, m_series, TestListView::Form::Mobile, m_flows, content);
    inner->addWidget(m_list, 1);
    // The scroll area takes ownership of content, which was created without a parent.
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    m_column->addWidget(m_body, 1);
    refresh();
}

void MobileAllTestScreen::refresh()
{
    const TestSeriesProveder& series = m_series;
    // The selected tab is derived from the providers and not remembered from the tap, so it also
    // follows a list loaded from elsewhere, such as by the shell's tab bar. The mock type is
    // passed only while the series provider holds the list area.
    m_tabs->select(TestListTabs::listedIndex(m_tabs->labels(), m_lists.listType(),
                                             series.holdsListArea() ? series.mockType() : std::nullopt));
    refreshChips();
    m_list->refresh();
}

// List type 1 shows the chips once loading is over; type 1 while loading, or type 5 at any time,
// hides them. Hidden chips keep their old sections until they are next shown.
void MobileAllTestScreen::refreshChips()
{
    const AllTestListProveder& lists = m_lists;
    const int listType = lists.listType();
    // The strip shows, empty too, for area and sectional lists; not while loading.
    const bool shown = !lists.isLoadingMobile() && (listType == 1 || listType == 2);
    const TestSeriesProveder& series = m_series;
    if (shown)
        m_chips->setSections(series.sections(), series.selectedSectionId());
    m_chips->setVisible(shown);
}
