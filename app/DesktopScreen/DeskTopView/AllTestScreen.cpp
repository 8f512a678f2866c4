/*
 * Builds the mock test page from a header, a tab strip, section chips and a scrolled list, and
 * keeps them in step with two providers. A tapped tab acts on the providers, not on the widgets;
 * their changed signals call refresh, which reads the state back and updates tabs, chips and list
 * together. The providers and the menu are passed in by reference and must outlive the page.
 */
#include "DesktopScreen/DeskTopView/AllTestScreen.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/TestCardFlows.h"
#include "Provider/TestListTabs.h"
#include "Provider/TestSeriesProveder.h"
#include "Widgets/RoundBackButton.h"
#include "Widgets/SectionChipStrip.h"
#include "Widgets/TestListView.h"
#include "Widgets/TestTabStrip.h"

namespace {

const QColor kTitle = Theme::kPageTitle;

} // namespace

AllTestScreen::AllTestScreen(AllTestListProveder& lists, TestSeriesProveder& series, MenueProveder& menu,
                             QWidget* parent)
    : QWidget(parent), m_lists(lists), m_series(series), m_menu(menu),
      m_flows(new TestCardFlows(TestCardFlows::Form::Desktop, this))
{
    setObjectName(QStringLiteral("AllTestScreen"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The rule
    // below selects by object name, so the white panel does not spread to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#AllTestScreen { background: white; border-radius: %1px; }").arg(Theme::kRadiusPanel));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 22, 28, 8);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    m_back = new RoundBackButton(this);
    connect(m_back, &QAbstractButton::clicked, this, &AllTestScreen::back);
    header->addWidget(m_back);
    auto* title = new QLabel(QStringLiteral("Pick your mock test"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFont::pageTitle());
    title->setStyleSheet(QStringLiteral("color: %1;").arg(kTitle.name()));
    header->addWidget(title, 1);
    column->addLayout(header);

    // The tabs are decided once, when the page is made; the selected one
    // follows the list the page shows.
    m_tabs = new TestTabStrip(TestListTabs::labels(Constant::examName), 0, TestTabStrip::Form::Desktop, this);
    // The handler captures the providers and leaves the selected tab to refresh, which derives it
    // from the list type the providers then report.
    connect(m_tabs, &TestTabStrip::tapped, this, [&lists = m_lists, &series = m_series](const QString& label) {
        TestListTabs::run(label, lists, series);
    });
    column->addWidget(m_tabs);

    m_chips = new SectionChipStrip(m_series, SectionChipStrip::Form::Desktop, this);
    column->addWidget(m_chips);

    auto* scroll = ScrollPage::make(this, Theme::scrollAreaBackground(QStringLiteral("transparent")));
    scroll->setObjectName(QStringLiteral("listScroll"));
    m_list = new TestListView(m_lists, m_series, TestListView::Form::Desktop, m_flows);
    // The list is created without a parent; setWidget gives the scroll area ownership of it.
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);

    connect(&m_lists, &AllTestListProveder::changed, this, &AllTestScreen::refresh);
    connect(&m_series, &TestSeriesProveder::changed, this, &AllTestScreen::refresh);
    // The signals report later changes only, so this first call shows the state the providers
    // already hold.
    refresh();
}

AllTestScreen::~AllTestScreen() = default;

void AllTestScreen::refresh()
{
    const TestSeriesProveder& series = m_series;
    // The mock type counts only while the series provider holds the list area. Otherwise none is
    // passed, and a leftover type cannot decide the tab.
    m_tabs->select(TestListTabs::listedIndex(m_tabs->labels(), m_lists.listType(),
                                             series.holdsListArea() ? series.mockType() : std::nullopt));
    refreshChips();
    m_list->refresh();
}

void AllTestScreen::refreshChips()
{
    const int listType = m_lists.listType();
    const TestSeriesProveder& series = m_series;
    // Chips belong to list types 1 and 2 and need at least one section: type 2 with three sections
    // shows them, type 2 with none or type 3 hides the strip.
    const bool shown = (listType == 1 || listType == 2) && !series.sections().isEmpty();
    // While hidden the strip keeps its old sections; they are replaced before it becomes visible
    // again.
    if (shown)
        m_chips->setSections(series.sections(), series.selectedSectionId());
    m_chips->setVisible(shown);
}

void AllTestScreen::back()
{
    // The group is cleared first so the shell sees both changes in one notification.
    m_menu.updateScreenAndClearGroup(QStringLiteral("Home"));
}
