/*
 * Runs the overall analysis page, desktop and mobile, as one widget that is built again from its
 * state whenever that state changes. The state is the selected tab, the test and section chosen in
 * the A/B/C view, and what the analysis provider holds. A choice updates the fields, schedules a
 * rebuild and asks the provider to load; the provider's changed signal schedules a rebuild too.
 * rebuild then asks face() which view to show, and carries scroll positions and keyboard focus
 * over from the old widgets to the new ones.
 */
#include "OverallAnalysisPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>
#include <utility>

#include "Api/RequestLog.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/FocusRing.h"
#include "Kit/ScrollPage.h"
#include "Kit/TabOrder.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "OverallAnalysisKit.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/MenueProveder.h"
#include "Widgets/AbcCards.h"
#include "Widgets/BackAppBar.h"
#include "Widgets/HomeActions.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/ReviewIcons.h"
#include "Widgets/RoundBackButton.h"

namespace {

// m_selectedTab holds one of these two keys or the name of a section, so the three kinds of value
// share one set of names.
const QString kOverall = QStringLiteral("Overall");
const QString kAbc = QStringLiteral("ABCAnalysis");

QAbstractButton* roundBack(QWidget* parent)
{
    return new RoundBackButton(RoundBackButton::Look::Soft, parent);
}

} // namespace

OverallAnalysisPage::OverallAnalysisPage(AllAnalysisProvider& analysis, MenueProveder& menu, Navigator* navigator,
                                         bool desktop, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_analysis(analysis), m_menu(menu), m_navigator(navigator), m_desktop(desktop),
      m_selectedTab(kOverall), m_root(new QVBoxLayout(this))
{
    setObjectName(objectName);
    // A plain QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // The object name becomes part of a selector, so it has to be one that a style sheet accepts
    // as an id.
    setStyleSheet(QStringLiteral("#%1,#dashboardFace,#abcFace,#gateFace{background:%2;}")
                      .arg(objectName, Theme::css(Theme::kPageBackground)));
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    connect(&m_analysis, &AllAnalysisProvider::changed, this, &OverallAnalysisPage::scheduleRebuild);
    rebuild();
}

OverallAnalysisPage::~OverallAnalysisPage() = default;

// The order of the tests matters. Loading comes first, so rows left from an earlier load are not
// shown as the new result, and the count comes before the tab, so the A/B/C view is behind the
// gate too: 4 rows show the gate, 5 show the dashboard or the A/B/C view.
OverallAnalysisPage::Face OverallAnalysisPage::face() const
{
    if (m_analysis.loading())
        return Face::Loading;
    // A failed load is not "fewer than five mocks".
    if (m_analysis.loadFailed())
        return Face::Failed;
    if (m_analysis.examStats().size() < OverallAnalysisKit::kMinimumTests)
        return Face::Gate;
    return m_selectedTab == kAbc ? Face::Abc : Face::Dashboard;
}

// Keeps the provider's current section and passes 0 for the test. It schedules no rebuild itself;
// the page follows when the provider emits changed.
void OverallAnalysisPage::chooseRange(const QString& range)
{
    m_analysis.chooseMockRange(range);
    m_analysis.loadData(m_analysis.sectionId(), 0);
}

void OverallAnalysisPage::chooseOverall()
{
    // Without this, the next section chip on mobile would still narrow its load to the old test.
    m_abcTestId.reset();
    m_selectedTab = kOverall;
    scheduleRebuild();
    m_analysis.loadData(0, 0);
}

void OverallAnalysisPage::chooseSection(int row)
{
    const auto& sections = m_analysis.sections();
    // A strip stays on screen until the queued rebuild runs, so a chip can be clicked after the
    // list of sections has become shorter.
    if (row < 0 || row >= sections.size())
        return;
    const auto section = sections[row];
    m_selectedTab = section.sectionName.value_or(QString());
    // With section 3 and test 7 remembered, mobile loads (3, 7) and desktop loads (3, 0); 0 stands
    // for no test.
    scheduleRebuild();
    // The mobile page narrows to the test last chosen in the A/B/C view.
    m_analysis.loadData(section.id.value_or(0), m_desktop ? 0 : m_abcTestId.value_or(0));
}

void OverallAnalysisPage::openAbc()
{
    // Each visit starts at the whole test set: no test, and no section chip
    // left highlighted over a result loaded for all sections.
    m_abcTestId.reset();
    m_abcSectionId.reset();
    // Read now, while the widget that was pressed still exists. rebuild uses it to put the focus
    // into the new view only when the switch was made with the keyboard.
    m_switchedByKeys = FocusRing::isOn(this);
    m_selectedTab = kAbc;
    scheduleRebuild();
    m_analysis.loadAbcAnalysis(0, 0);
}

void OverallAnalysisPage::leaveAbc()
{
    // The mobile page keeps the test for its next section chip.
    if (m_desktop)
        m_abcTestId.reset();
    m_switchedByKeys = FocusRing::isOn(this);
    m_selectedTab = kOverall;
    scheduleRebuild();
    // Loads the whole set again, to match the "Overall" chip that is now highlighted.
    m_analysis.loadData(0, 0);
}

// Keeps the chosen section, as chooseAbcSection keeps the chosen test, so the two filters combine.
// chooseAbcOverall is the one that clears both.
void OverallAnalysisPage::chooseTest(int testId)
{
    m_abcTestId = testId;
    scheduleRebuild();
    m_analysis.loadAbcAnalysis(m_abcSectionId.value_or(0), testId);
}

void OverallAnalysisPage::chooseAbcOverall()
{
    m_abcSectionId.reset();
    m_abcTestId.reset();
    Api::debugLine(QStringLiteral("selectedSubject: "), QStringLiteral("null"));
    scheduleRebuild();
    m_analysis.loadAbcAnalysis(0, 0);
}

void OverallAnalysisPage::chooseAbcSection(int row)
{
    const auto& sections = m_analysis.sections();
    if (row < 0 || row >= sections.size())
        return;
    const int id = sections[row].id.value_or(0);
    m_abcSectionId = id;
    Api::debugLine(m_desktop ? QStringLiteral("selectedSubjectNewData: ") : QStringLiteral("selectedSubject: "),
                   QString::number(id));
    // The section is part of abcFrame, so this rebuild takes the full path and makes the strip
    // again with the new chip highlighted.
    scheduleRebuild();
    m_analysis.loadAbcAnalysis(id, m_abcTestId.value_or(0));
}

void OverallAnalysisPage::goHome()
{
    // Last: the desktop switch replaces this page.
    if (m_desktop)
        m_menu.updateScreenAndClearGroup(QStringLiteral("Home"));
    else
        HomeActions::returnHome(m_menu, m_navigator);
}

// Gathers what the header, test dropdown and chips of the A/B/C view are built from. rebuild
// compares it with the copy kept in m_abcFrame to decide whether they can stay. Whatever else that
// upper part comes to show has to be added here, or it will go stale on the short path.
OverallAnalysisPage::AbcFrame OverallAnalysisPage::abcFrame() const
{
    AbcFrame frame{
        .width = windowWidth(), .test = m_abcTestId, .section = m_abcSectionId, .tests = {}, .sections = {}};
    for (const auto& test : m_analysis.allExams())
        frame.tests.append({test.mockTestId.value_or(0), test.mockTestMockTitle.value_or(QString())});
    for (const auto& section : m_analysis.sections())
        frame.sections.append({section.id.value_or(0), section.sectionName.value_or(QString())});
    return frame;
}

int OverallAnalysisPage::windowWidth() const
{
    return window() ? window()->width() : width();
}

int OverallAnalysisPage::windowHeight() const
{
    return window() ? window()->height() : height();
}

void OverallAnalysisPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Compares the width alone, so a change of height does not rebuild the page.
    if (windowWidth() != m_builtWidth)
        scheduleRebuild();
}

// Joins several changes into one rebuild: a choice that schedules one and then makes the provider
// emit changed in the same turn costs a single pass. Queuing also lets the chip, dropdown or
// button that was used finish handling its signal before rebuild clears it away.
void OverallAnalysisPage::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    // Skipped when the page was rebuilt meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_rebuildPending)
                rebuild();
        },
        Qt::QueuedConnection);
}

// Rebuilds before returning. A queued rebuild that is still waiting then finds the flag cleared
// and does nothing.
void OverallAnalysisPage::rebuildNow()
{
    rebuild();
}

// Saves what the old widgets know, clears them, builds the view for the current face and then
// restores position and focus. The saving has to come before the clear, because the values live in
// the widgets being removed.
void OverallAnalysisPage::rebuild()
{
    m_rebuildPending = false;
    // A load of the A/B/C view starting or ending leaves its header, test
    // dropdown and chips as they stand: only what is under them is made
    // again, not the whole view in the pass that shows the topics.
    if (m_abcContent && face() == Face::Abc && abcFrame() == m_abcFrame) {
        // The scroll areas, the focus in the upper part and m_builtWidth are left alone here; the
        // width is part of the frame, so it is known to be unchanged.
        fillAbcContent();
        return;
    }
    m_builtWidth = windowWidth();
    const int scrolled = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    // Kept in a member because the loading face usually comes between two strips and has none of
    // its own. The vertical position is a local, so it starts again at 0 after that face.
    if (m_chipScroll)
        m_chipPosition = m_chipScroll->horizontalScrollBar()->value();
    QWidget* focus = window()->focusWidget();
    // Only ever sets the flag. It may have been set before a loading face, and clearing it here
    // would lose the focus that is still to be restored.
    if (m_chipScroll && focus && m_chipScroll->isAncestorOf(focus))
        m_chipHadFocus = true;
    LayoutTools::clear(m_root);
    // These pointed at widgets and a layout that have just been cleared. The builders below set
    // them again, and a null m_chipScroll later means that the view has no strip.
    m_scroll = nullptr;
    m_chipScroll = nullptr;
    m_abcPanel = nullptr;
    m_abcContent = nullptr;

    const Face shown = face();
    if (!m_desktop)
        m_root->addWidget(buildMobileBar());
    if (shown == Face::Loading) {
        auto* busy = new QWidget(this);
        busy->setObjectName(QStringLiteral("loadingFace"));
        auto* centre = new QVBoxLayout(busy);
        centre->addWidget(new BusyIndicator(busy), 0, Qt::AlignCenter);
        m_root->addWidget(busy, 1);
        // Leaves both focus flags as they are, for the rebuild that ends the loading. The failure
        // and gate faces drop them instead, having no chip to focus.
        return;
    }
    if (shown == Face::Failed) {
        m_chipHadFocus = false;
        m_switchedByKeys = false;
        m_root->addWidget(buildFailure(), 1);
        return;
    }
    if (shown == Face::Gate) {
        m_chipHadFocus = false;
        m_switchedByKeys = false;
        m_root->addWidget(buildGate(), 1);
        return;
    }
    if (shown == Face::Abc)
        m_root->addWidget(wrapScrolling([this](QWidget* viewport) { return buildAbcView(viewport); }), 1);
    else
        m_root->addWidget(wrapScrolling([this](QWidget* viewport) { return buildDashboard(viewport); }), 1);
    m_scroll->verticalScrollBar()->setValue(scrolled);
    if (m_chipScroll)
        m_chipScroll->horizontalScrollBar()->setValue(m_chipPosition);
    // exchange reads and clears the flag in one step, so one switch moves the focus once: to the
    // chosen chip on entering the A/B/C view, back to its button on leaving.
    if (std::exchange(m_switchedByKeys, false)) {
        if (shown == Face::Abc)
            m_chipHadFocus = true;
        else
            focusAbcButton();
    }
    if (std::exchange(m_chipHadFocus, false))
        focusChosenChip();
}

// No focus at all, or focus on the page itself or on a widget around it, does not count as
// elsewhere. Focus on another widget does, even one inside this page.
bool OverallAnalysisPage::focusWentElsewhere() const
{
    QWidget* focus = window()->focusWidget();
    return focus && focus != this && !focus->isAncestorOf(this);
}

void OverallAnalysisPage::focusAbcButton()
{
    // Unless the student went on elsewhere meanwhile.
    if (focusWentElsewhere())
        return;
    // The mobile bar's button stands once the bar is laid out.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Looked up when the call runs rather than captured before, since a further rebuild
            // may have replaced the button or shown a face without one.
            if (auto* abc = findChild<QWidget*>(QStringLiteral("abcButton")))
                abc->setFocus(Qt::TabFocusReason);
        },
        Qt::QueuedConnection);
}

void OverallAnalysisPage::focusChosenChip()
{
    // Unless the student went on elsewhere meanwhile.
    if (!m_chipScroll || focusWentElsewhere())
        return;
    // A long strip makes its chips once it is laid out at its place.
    QMetaObject::invokeMethod(
        m_chipScroll,
        [strip = m_chipScroll] {
            // The strip is also the context object of this queued call, so Qt drops the call if
            // the strip is deleted first and the captured pointer is not used after that.
            if (auto* chosen = strip->findChild<QPushButton*>(QStringLiteral("chosenChip"))) {
                chosen->setFocus(Qt::TabFocusReason);
                strip->ensureWidgetVisible(chosen, 0, 0);
            }
        },
        Qt::QueuedConnection);
}

// The scroll area is made first because the content is built as a child of its viewport. On return
// m_scroll is set, which rebuild relies on when it restores the position.
QWidget* OverallAnalysisPage::wrapScrolling(const std::function<QWidget*(QWidget* viewport)>& content)
{
    m_scroll = ScrollPage::make(this);
    m_scroll->setObjectName(QStringLiteral("overallScroll"));
    m_scroll->setWidget(content(m_scroll->viewport()));
    return m_scroll;
}

// The back button goes home from the dashboard and the gate, and to the dashboard from the A/B/C
// view. Adding the trailing widget to the row also makes it a child of the bar, whatever parent it
// was made with.
QWidget* OverallAnalysisPage::buildHeader(const QString& title, QWidget* trailing, bool toHome)
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("overallHeader"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* back = roundBack(bar);
    if (toHome)
        connect(back, &QAbstractButton::clicked, this, &OverallAnalysisPage::goHome);
    else
        connect(back, &QAbstractButton::clicked, this, &OverallAnalysisPage::leaveAbc);
    row->addWidget(back);
    auto* heading = new QLabel(title, bar);
    heading->setObjectName(QStringLiteral("pageTitle"));
    heading->setFont(AppFont::display(QFont::DemiBold));
    heading->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kPageTitle)));
    row->addWidget(heading, 1);
    if (trailing)
        row->addWidget(trailing);
    return bar;
}

QWidget* OverallAnalysisPage::buildMobileBar()
{
    const bool abc = face() == Face::Abc;
    auto* bar = new BackAppBar(abc ? QStringLiteral("ABC Analysis") : QStringLiteral("Analysis"), this);
    connect(bar, &BackAppBar::backRequested, this,
            abc ? &OverallAnalysisPage::leaveAbc : &OverallAnalysisPage::goHome);
    // While loading, or with fewer than five rows, the button is left out: face() would answer
    // openAbc with the loading face or the gate.
    if (!abc && m_analysis.examStats().size() >= OverallAnalysisKit::kMinimumTests && !m_analysis.loading()) {
        if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout()))
            row->addWidget(OverallAnalysisKit::abcButton([this] { openAbc(); }, false, bar));
    }
    return bar;
}

QWidget* OverallAnalysisPage::buildFailure()
{
    // The retry repeats the load for the provider's current section and passes 0 for the test. The
    // panel gets its parent when it is added to a layout.
    auto* failure = new LoadFailurePanel(QStringLiteral("Your performance analysis could not be loaded."),
                                         [this] { m_analysis.loadData(m_analysis.sectionId(), 0); });
    if (!m_desktop)
        return failure;
    // The desktop page keeps its heading and its way back above the failure.
    auto* face = new QWidget(this);
    face->setObjectName(QStringLiteral("failedFace"));
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(24);
    // Taken from the tab because face() says Failed here and no longer tells the two views apart.
    const bool abc = m_selectedTab == kAbc;
    column->addWidget(buildHeader(
        abc ? QStringLiteral("ABC Analysis") : QStringLiteral("Your Performance Dashboard"), nullptr, !abc));
    column->addWidget(failure, 1);
    return face;
}

QWidget* OverallAnalysisPage::buildGate()
{
    auto* face = new QWidget(this);
    face->setObjectName(QStringLiteral("gateFace"));
    face->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(m_desktop ? 24 : 16, 16, m_desktop ? 24 : 16, 24);
    column->setSpacing(24);
    if (m_desktop)
        column->addWidget(buildHeader(QStringLiteral("Your Performance Dashboard"), nullptr, true));
    // The card sits in a row of its own between two stretches rather than
    // under a horizontal alignment: the column then asks the card for its
    // height at the width it really gets, so the wrapped text and the whole
    // picture fit. (An aligned item is measured at the column's full width
    // and then drawn narrower, which squeezes the picture.)
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch(1);
    // The stretch of 100 against 1 and 1 gives the card nearly the full width until it reaches its
    // maximum of 560. In a row of 510 it gets about 500; in a row of 1020 it stops at 560 and the
    // two sides share the other 460.
    row->addWidget(OverallAnalysisKit::gateCard(face), 100);
    row->addStretch(1);
    column->addStretch(1);
    column->addLayout(row);
    // Twice the stretch above, so the card sits above the middle: of 300 spare pixels, 100 go over
    // it and 200 under it.
    column->addStretch(2);
    return face;
}

QWidget* OverallAnalysisPage::buildDashboardChips(QWidget* parent)
{
    QStringList names{kOverall};
    int chosen = m_selectedTab == kOverall ? 0 : -1;
    for (const auto& section : m_analysis.sections()) {
        names << section.sectionName.value_or(QString());
        // The name has just been added behind "Overall", so its chip index is the size less one:
        // the first section makes the size 2 and gets index 1. The first match wins.
        if (chosen < 0 && section.sectionName == m_selectedTab)
            chosen = static_cast<int>(names.size()) - 1;
    }
    using OverallAnalysisKit::Strip;
    // The mobile strip needs a section for its "Overall" chip to stand in front of.
    if (!m_desktop && names.size() == 1)
        return nullptr;
    // Without "Overall" the size less one is the number of sections: on desktop 4 of them share
    // the width, while 5 scroll.
    const Strip strip = !m_desktop             ? Strip::ScrollingPlain
                        : names.size() - 1 < 5 ? Strip::Shared
                                               : Strip::Scrolling;
    m_chipScroll = OverallAnalysisKit::chips(
        names, chosen, strip,
        [this](int index) {
            // Chip 0 is "Overall", so chip 3 stands for row 2 of the section list.
            if (index == 0)
                chooseOverall();
            else
                chooseSection(index - 1);
        },
        parent);
    m_chipScroll->setObjectName(QStringLiteral("dashboardChips"));
    return m_chipScroll;
}

QWidget* OverallAnalysisPage::buildAbcChips(QWidget* parent)
{
    // "Overall" stands in front of the first section: no sections, no strip.
    if (m_analysis.sections().isEmpty())
        return nullptr;
    QStringList names{kOverall};
    // No section chosen highlights "Overall". With one chosen, -1 stays if it is no longer in the
    // list, and then no chip is highlighted.
    int chosen = m_abcSectionId ? -1 : 0;
    for (const auto& section : m_analysis.sections()) {
        names << section.sectionName.value_or(QString());
        if (chosen < 0 && m_abcSectionId && section.id == m_abcSectionId)
            chosen = static_cast<int>(names.size()) - 1;
    }
    m_chipScroll = OverallAnalysisKit::chips(
        names, chosen, OverallAnalysisKit::Strip::Scrolling,
        [this](int index) {
            if (index == 0)
                chooseAbcOverall();
            else
                chooseAbcSection(index - 1);
        },
        parent);
    m_chipScroll->setObjectName(QStringLiteral("abcChips"));
    return m_chipScroll;
}

QWidget* OverallAnalysisPage::buildDashboard(QWidget* viewport)
{
    // Made where it shows, in the scroll area's view: a dashboard made apart
    // and then moved into the styled page has every part styled over again.
    auto* panel = new QWidget(viewport);
    panel->setObjectName(QStringLiteral("dashboardFace"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(m_desktop ? 24 : 12, 16, m_desktop ? 24 : 12, 24);
    column->setSpacing(16);
    QComboBox* range = OverallAnalysisKit::rangeDropdown(
        m_analysis.mockRange(), [this](const QString& chosen) { chooseRange(chosen); }, panel);
    QWidget* chipStrip = buildDashboardChips(panel);
    if (m_desktop) {
        column->addWidget(buildHeader(QStringLiteral("Your Performance Dashboard"), range, true));
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        // buildDashboardChips returns null only on mobile, so the desktop row has a strip even
        // without sections.
        row->addWidget(chipStrip, 1);
        QWidget* abc = OverallAnalysisKit::abcButton([this] { openAbc(); }, true, panel);
        row->addWidget(abc, 0, Qt::AlignTop);
        column->addLayout(row);
        // Tab reaches the button beside the chips, as it stands.
        if (chipStrip)
            TabOrder::chain({chipStrip, abc});
    } else {
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(range);
        column->addLayout(row);
        if (chipStrip)
            column->addWidget(chipStrip);
    }

    auto* card = new QFrame(panel);
    card->setObjectName(QStringLiteral("chartCard"));
    card->setStyleSheet(QStringLiteral("#chartCard{background:white;border:1px solid %1;border-radius:%2px;}")
                            .arg(Theme::css(Theme::kCardBorder))
                            .arg(Theme::kRadiusCard));
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(8, 8, 8, 8);
    QWidget* chart = OverallAnalysisKit::chartView(
        OverallAnalysisKit::performanceChart(m_analysis.examStats(), Constant::examName), card);
    if (m_desktop) {
        // A window 900 high gives the chart at least 640; one 600 high would give 340, so the
        // floor of 380 applies.
        chart->setMinimumHeight(qMax(380, windowHeight() - 260));
        inside->addWidget(chart);
    } else {
        // A strip one and a half windows wide, scrolled sideways.
        auto* strip = new QScrollArea(card);
        strip->setObjectName(QStringLiteral("chartStrip"));
        strip->setFrameShape(QFrame::NoFrame);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The scroll area does not resize its widget by default, so the chart needs a size of its
        // own: 600 by 380 in a window 400 wide.
        chart->setFixedSize(static_cast<int>(windowWidth() * 1.5), 380);
        strip->setWidget(chart);
        // The room for the horizontal bar is added to the chart's height, since the vertical bar
        // is switched off and a covered lower edge could not be scrolled to.
        strip->setFixedHeight(380 + strip->horizontalScrollBar()->sizeHint().height() + 2);
        inside->addWidget(strip);
    }
    column->addWidget(card);
    column->addStretch();
    return panel;
}

QWidget* OverallAnalysisPage::buildAbcView(QWidget* viewport)
{
    // Made where it shows, as the dashboard is: made apart and then moved
    // into the styled page, every part would be styled over again.
    auto* panel = new QWidget(viewport);
    panel->setObjectName(QStringLiteral("abcFace"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(m_desktop ? 24 : 12, 16, m_desktop ? 24 : 12, 24);
    column->setSpacing(16);
    QComboBox* tests = OverallAnalysisKit::testDropdown(
        m_analysis.allExams(), m_abcTestId, [this](int id) { chooseTest(id); }, panel);
    if (m_desktop) {
        column->addWidget(buildHeader(QStringLiteral("ABC Analysis"), tests, false));
    } else {
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(tests);
        column->addLayout(row);
    }
    if (QWidget* strip = buildAbcChips(panel))
        column->addWidget(strip);
    m_abcPanel = panel;
    // A layout of its own for the part that changes with each load, so fillAbcContent can clear it
    // without touching the header and chips above.
    m_abcContent = new QVBoxLayout;
    m_abcContent->setContentsMargins(0, 0, 0, 0);
    m_abcContent->setSpacing(16);
    column->addLayout(m_abcContent);
    column->addStretch();
    // Recorded together with the widgets it describes; the next rebuild compares against it. The
    // panel and the content layout have to be set before fillAbcContent runs, as it uses both.
    m_abcFrame = abcFrame();
    fillAbcContent();
    return panel;
}

// Shared by the first build of the view and the short path in rebuild. It empties the content
// layout and then shows one of three things: the busy sign, the failure panel or the cards.
void OverallAnalysisPage::fillAbcContent()
{
    LayoutTools::clear(m_abcContent);
    QWidget* panel = m_abcPanel;
    // A choice whose topics are on their way shows none of the last one's.
    if (m_analysis.abcLoading()) {
        m_abcContent->addWidget(new BusyIndicator(panel), 0, Qt::AlignCenter);
        return;
    }
    if (m_analysis.abcFailed()) {
        // The retry reads the section and test when it is pressed, so it asks for the choice that
        // stands at that moment.
        m_abcContent->addWidget(new LoadFailurePanel(
            QStringLiteral("The ABC analysis could not be loaded."),
            [this] { m_analysis.loadAbcAnalysis(m_abcSectionId.value_or(0), m_abcTestId.value_or(0)); }, {},
            panel));
        return;
    }
    // In a window 900 high this is 692 on desktop and 450 on mobile. A mobile window 400 high
    // would give 200, which the floor below raises to 240.
    const int cardHeight = m_desktop ? static_cast<int>(windowHeight() / 1.3) : windowHeight() / 2;
    m_abcContent->addWidget(buildAbcCards(m_analysis.abcAnalysis(), m_desktop, qMax(240, cardHeight), panel));
}
