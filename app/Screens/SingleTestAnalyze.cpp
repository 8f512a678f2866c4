#include "SingleTestAnalyze.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

#include "AnalysisCells.h"
#include "AnalysisPageKit.h"
#include "Api/RequestLog.h"
#include "Api/WhenDone.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/KeptFocus.h"
#include "Kit/ScrollPage.h"
#include "Kit/TabOrder.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "LectureSyllabusTopicList.h"
#include "Model/ServiceText.h"
#include "MyBottomBarPage.h"
#include "PageNavigator.h"
#include "PaintedIcon.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "QuestionDialog.h"
#include "SectionalAnalysisView.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "Widgets/AbcCards.h"
#include "Widgets/AnalysisCharts.h"
#include "Widgets/ElidedLabel.h"
#include "Widgets/FlowLayout.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/ReviewIcons.h"
#include "Widgets/RoundBackButton.h"

namespace {

const QString kOverall = QStringLiteral("Overall");
const QString kAbc = QStringLiteral("ABCAnalysis");
const QString kViewAll = QStringLiteral("ViewAll");
const QString kDifficulty = QStringLiteral("difficulty_wise_stats");
const QString kQuestions = QStringLiteral("question_wise_stats");

bool fullMock()
{
    return Constant::testTypeCode == 5 || Constant::testTypeCode == 8;
}

bool lectureTopicTest()
{
    return Constant::testTypeCode == 6 || Constant::testTypeCode == 7;
}

QAbstractButton* roundBack(QWidget* parent)
{
    return new RoundBackButton(RoundBackButton::Look::Ringed, parent);
}

} // namespace

SingleTestAnalyze::SingleTestAnalyze(SingleTestAnalysisProveder& analysis, AllTestListProveder& lists,
                                     LectureProveder& lectures, MenueProveder& menu, Navigator* navigator,
                                     int fromSubmit, QWidget* parent)
    : QWidget(parent), m_analysis(analysis), m_lists(lists), m_lectures(lectures), m_menu(menu),
      m_navigator(navigator), m_fromSubmit(fromSubmit), m_root(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("SingleTestAnalyze"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#SingleTestAnalyze{background:%1;}").arg(Theme::css(Theme::kPageBackground)));
    // The page takes the focus for its keys (Esc) but is no Tab stop: Tab
    // goes from the side menu straight to its controls.
    setFocusPolicy(Qt::ClickFocus);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    connect(&m_analysis, &SingleTestAnalysisProveder::changed, this, &SingleTestAnalyze::scheduleRebuild);
    rebuild();
}

SingleTestAnalyze::~SingleTestAnalyze() = default;

int SingleTestAnalyze::cardWidth(int windowWidth)
{
    if (windowWidth >= 1160)
        return static_cast<int>(windowWidth / 5.6);
    if (windowWidth >= 700)
        return static_cast<int>(windowWidth / 3.5);
    return static_cast<int>(windowWidth / 2.4);
}

int SingleTestAnalyze::contentWidth() const
{
    const int margins = m_desktop ? 48 : 24;
    const int bar = m_scroll ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    return qMax(1, width() - margins - bar);
}

int SingleTestAnalyze::windowWidth() const
{
    return window() ? window()->width() : width();
}

int SingleTestAnalyze::windowHeight() const
{
    return window() ? window()->height() : height();
}

void SingleTestAnalyze::chooseScorecard()
{
    m_analysis.setSelectedTab(kOverall);
}

void SingleTestAnalyze::chooseSectional()
{
    if (m_analysis.sectionWiseStats().isEmpty())
        return;
    m_analysis.setSelectedTab(kViewAll);
    m_analysis.loadExamSectionAnalysis(0, m_analysis.examId(), kDifficulty);
    m_analysis.loadExamSectionAnalysis(0, m_analysis.examId(), kQuestions);
}

void SingleTestAnalyze::chooseAbc()
{
    // Every visit starts at the whole test, whatever was chosen before.
    m_selectedSubject = 0;
    m_analysis.setSelectedTab(kAbc);
    m_analysis.setSectionId(0);
    m_analysis.loadAbcAnalysis(0, m_analysis.examId());
}

void SingleTestAnalyze::leaveAbc()
{
    m_selectedSubject.reset();
    m_analysis.setSelectedTab(kOverall);
}

void SingleTestAnalyze::chooseAbcSubject(int sectionId)
{
    m_selectedSubject = sectionId;
    Api::debugLine(QStringLiteral("selectedSubject: "), sectionId > 0 ? QString::number(sectionId) : kViewAll);
    m_analysis.loadAbcAnalysis(sectionId, m_analysis.examId());
}

void SingleTestAnalyze::chooseSection(std::optional<int> row)
{
    const auto& sections = m_analysis.sectionWiseStats();
    if (row && (*row < 0 || *row >= sections.size()))
        return;
    const int sectionId = row ? sections[*row].sectionId.value_or(0) : 0;
    m_analysis.setSelectedTab(row ? sections[*row].sectionSectionName.value_or(QString()) : kViewAll);
    m_analysis.loadExamSectionAnalysis(sectionId, m_analysis.examId(), kDifficulty);
    m_analysis.loadExamSectionAnalysis(sectionId, m_analysis.examId(), kQuestions);
}

void SingleTestAnalyze::toggleMode()
{
    m_analysis.toggleCirclePosition();
    m_analysis.loadExamSectionAnalysis(m_analysis.sectionId(), m_analysis.examId(), kDifficulty);
}

void SingleTestAnalyze::retryScorecard()
{
    m_analysis.openTest(m_analysis.examId());
}

void SingleTestAnalyze::retryQuestions()
{
    m_analysis.loadExamSectionAnalysis(m_analysis.sectionId(), m_analysis.examId(), kQuestions);
}

void SingleTestAnalyze::retryDifficulty()
{
    m_analysis.loadExamSectionAnalysis(m_analysis.sectionId(), m_analysis.examId(), kDifficulty);
}

void SingleTestAnalyze::requestPage(int page)
{
    // The pager counts from the page on screen: a second click while a page
    // is on its way would skip the page in between.
    if (page < 1 || m_pageLoading || m_analysis.questionsLoading())
        return;
    const quint64 request = ++m_pageRequest;
    const quint64 shown = m_analysis.questionPageGeneration();
    m_pageLoading = true;
    m_failedPage = 0;
    m_analysis.setCurrentPage(page);
    const std::optional<int> section = fullMock() ? std::optional<int>(m_analysis.sectionId()) : std::nullopt;
    Api::whenDone(this, m_analysis.loadExamSectionAnalysisQuestionsList(section, m_analysis.examId(), page),
                  [this, request, shown, page] {
                      if (request != m_pageRequest)
                          return;
                      m_pageLoading = false;
                      // No new page came: the table says so, in place of the rows.
                      if (m_analysis.questionPageGeneration() == shown) {
                          m_failedPage = page;
                          m_failedOverPage = shown;
                      }
                      scheduleRebuild();
                  });
}

int SingleTestAnalyze::failedPage() const
{
    if (!m_failedPage || m_analysis.questionsLoading() || m_analysis.questionsFailed() ||
        m_analysis.questionPageGeneration() != m_failedOverPage)
        return 0;
    return m_failedPage;
}

void SingleTestAnalyze::toggleBookmark(int row)
{
    m_analysis.toggleBookmark(row);
}

void SingleTestAnalyze::openQuestion(int row)
{
    const auto& questions = m_analysis.questionStats().questionWiseStats;
    if (!questions || row < 0 || row >= questions->size())
        return;
    const auto question = questions->at(row);
    const QStringList options = AnalysisCells::options(question.questionOptions);
    Api::debugLine(QStringLiteral("MyOptionListData: "), options.join(QStringLiteral(", ")) + QStringLiteral(" ") +
                                                             question.questionOptions.value_or(QString()));
    m_analysis.hideAnswer();
    auto* dialog = new QuestionDialog(this, m_analysis, question, options, m_desktop);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void SingleTestAnalyze::goBack()
{
    if (m_desktop) {
        if (lectureTopicTest()) {
            m_menu.updateScreen(QStringLiteral("NewLecture"));
            m_lectures.loadTopicDetails(m_lectures.currentTopicId(), Constant::examId);
            return;
        }
        Constant::testTypeCode = 5;
        scheduleRebuild();
        m_lists.loadSectionTestList(5, QString(), 0, Constant::examId);
        m_menu.updateScreen(QStringLiteral("Test"));
        return;
    }
    Navigator* navigator = m_navigator;
    if (m_fromSubmit != 1) {
        if (navigator)
            navigator->pop();
        return;
    }
    if (lectureTopicTest()) {
        // The topic's rows show the test just taken.
        m_lectures.loadTopicDetails(m_lectures.currentTopicId(), Constant::examId);
        if (returnToLearnPage())
            return;
        if (navigator)
            navigator->push(Routes::MyBottomBarPage, Routes::TabArguments{1});
        return;
    }
    Constant::testTypeCode = 5;
    m_lists.loadSectionTestList(5, QString(), 0, Constant::examId);
    if (navigator)
        navigator->push(Routes::MyBottomBarPage, Routes::TabArguments{2});
}

bool SingleTestAnalyze::returnToLearnPage()
{
    PageNavigator* pages = nullptr;
    for (QWidget* up = parentWidget(); up && !pages; up = up->parentWidget())
        pages = qobject_cast<PageNavigator*>(up);
    QWidget* target = nullptr;
    for (int i = pages ? pages->count() - 1 : -1; i >= 0 && !target; --i) {
        QWidget* page = pages->widget(i);
        if (qobject_cast<LectureSyllabusTopicList*>(page) || qobject_cast<MyBottomBarPage*>(page))
            target = page;
    }
    if (!target)
        return false;
    // The test's own pages below go with this one.
    pages->removeUntil([target](QWidget* top) { return top == target; });
    if (auto* tabs = qobject_cast<MyBottomBarPage*>(target))
        tabs->onItemTapped(1);
    return true;
}

bool SingleTestAnalyze::systemBack()
{
    // After a submit there is no test to go back to.
    if (m_fromSubmit == 1)
        return false;
    if (m_navigator)
        m_navigator->pop();
    return true;
}

void SingleTestAnalyze::keyPressEvent(QKeyEvent* event)
{
    if (!m_desktop && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)) {
        systemBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SingleTestAnalyze::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The page's own width decides the cards per row.
    if (width() != m_builtWidth)
        scheduleRebuild();
}

void SingleTestAnalyze::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, &SingleTestAnalyze::rebuild, Qt::QueuedConnection);
}

void SingleTestAnalyze::rebuildNow()
{
    // Every part anew, not only those whose figures changed.
    m_shownFrame.clear();
    rebuild();
}

namespace {

// Puts a scroll bar back where it was. On a busy machine the rows may not be
// laid out yet, so the range can still be too short: the bar then follows
// its range until the value fits.
void restoreScroll(QScrollBar* bar, int value)
{
    bar->setValue(value);
    if (bar->value() == value)
        return;
    auto* follow = new QObject(bar);
    QObject::connect(bar, &QScrollBar::rangeChanged, follow, [bar, value, follow](int, int maximum) {
        bar->setValue(value);
        if (maximum >= value)
            follow->deleteLater();
    });
}

} // namespace

void SingleTestAnalyze::rebuild()
{
    m_rebuildPending = false;
    // A bookmark, the question dialog's answer or another page of rows
    // rebuild the page under the student's keys: the control they were on is
    // found again at its place among the page's controls, once those show.
    QWidget* had = window()->focusWidget();
    const QList<QWidget*> controls = TabOrder::controlsOf(this);
    const qsizetype focusAt = had && had != this && isAncestorOf(had) ? controls.indexOf(had) : -1;
    // A section chip: the strip, once built again (after the section's
    // questions load), keeps where it was scrolled to, and the focus goes to
    // its chosen chip (or the chip of the same name where none is chosen),
    // wherever the chips stand among the controls: a long strip makes them
    // as they show.
    for (QWidget* up = focusAt >= 0 ? had : nullptr; up && up != this; up = up->parentWidget()) {
        if (up->objectName() == QLatin1String("chipStrip")) {
            auto* chip = qobject_cast<QPushButton*>(had);
            m_chipFocus = ChipFocus{static_cast<QScrollArea*>(up)->horizontalScrollBar()->value(),
                                    chip ? chip->text() : QString()};
        }
    }
    // Gone on elsewhere, or back to the scorecard: no chip to come back to.
    if ((had && had != this && !isAncestorOf(had)) || m_analysis.selectedTab() == kOverall)
        m_chipFocus.reset();
    // A control known by its name (a row's bookmark) is found again by it.
    const QString hadName = focusAt >= 0 ? had->accessibleName() : QString();
    const auto keepFocus = qScopeGuard([this, focusAt, hadName, count = controls.size(), kept = QPointer(had)] {
        if (focusAt < 0 && !m_chipFocus)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, focusAt, hadName, count, kept] {
                if (m_chipFocus) {
                    QWidget* now = window()->focusWidget();
                    auto* strip = findChild<QScrollArea*>(QStringLiteral("chipStrip"));
                    if (!strip || (now && now != this && !isAncestorOf(now)))
                        return;
                    const ChipFocus wanted = *std::exchange(m_chipFocus, std::nullopt);
                    strip->horizontalScrollBar()->setValue(wanted.scrolled);
                    QPushButton* chip = strip->findChild<QPushButton*>(QStringLiteral("chosenChip"));
                    for (QPushButton* other : strip->findChildren<QPushButton*>())
                        chip = chip ? chip : (other->text() == wanted.text ? other : nullptr);
                    if (chip) {
                        chip->setFocus(Qt::TabFocusReason);
                        strip->ensureWidgetVisible(chip, 0, 0);
                    }
                    return;
                }
                // A control in a part that was not rebuilt keeps the focus itself.
                if (focusAt < 0 || kept)
                    return;
                const QWidget* now = window()->focusWidget();
                if (!hadName.isEmpty() && now && isAncestorOf(now) && now->accessibleName() == hadName)
                    return;
                const QList<QWidget*> again = TabOrder::controlsOf(this);
                if (again.size() == count && window()->focusWidget() != again.at(focusAt))
                    again.at(focusAt)->setFocus(Qt::TabFocusReason);
            },
            Qt::QueuedConnection);
    });
    m_desktop = Constant::isDesktop();
    m_builtWidth = width();
    const int scrolled = m_scroll ? m_keptScroll : 0;
    // A rebuild of the same question page (a bookmark, a dialog's answer)
    // keeps the rows where the student had scrolled them.
    QPoint tableScrolled;
    if (m_analysis.questionPageGeneration() != m_shownQuestionPage) {
        m_pendingTableScroll.reset();
    } else if (m_pendingTableScroll) {
        // The last rebuild's rows were never put back: keep its place.
        tableScrolled = *m_pendingTableScroll;
    } else {
        if (auto* rows = findChild<QScrollArea*>(QStringLiteral("questionRows")))
            tableScrolled.setY(rows->verticalScrollBar()->value());
        if (auto* box = findChild<QScrollArea*>(QStringLiteral("questionTableBox")))
            tableScrolled.setX(box->horizontalScrollBar()->value());
    }
    m_shownQuestionPage = m_analysis.questionPageGeneration();
    if (!tableScrolled.isNull())
        m_pendingTableScroll = tableScrolled;
    // A tab or chip chosen by a key keeps the focus on its rebuilt counterpart.
    KeptFocus kept(this);
    const QString charts = SectionalAnalysisView::chartsKey(m_analysis);
    const QString frame = frameKey();
    if (m_scroll && frame == m_shownFrame && updateParts()) {
        // The page around the parts stays, and with it where it was scrolled.
        m_shownCharts = charts;
        auto* chosenChip = m_scroll->widget()->findChild<QWidget*>(QStringLiteral("chosenChip"));
        kept.setFallback(chosenChip ? chosenChip : static_cast<QWidget*>(m_scroll));
        restoreScrolls(scrolled, tableScrolled);
        return;
    }
    m_shownFrame = frame;
    m_shownParts.clear();
    LayoutTools::clear(m_root);
    m_scroll = nullptr;

    const bool abc = m_analysis.selectedTab() == kAbc;
    if (!m_desktop)
        m_root->addWidget(buildHeader());
    if (!m_desktop && m_analysis.loading()) {
        auto* busy = new QWidget(this);
        auto* centre = new QVBoxLayout(busy);
        centre->addWidget(new BusyIndicator(busy), 0, Qt::AlignCenter);
        m_root->addWidget(busy, 1);
        return;
    }
    if (m_analysis.statsFailed() && !m_analysis.statsLoading()) {
        // Without its scorecard the page has nothing of this test to show.
        auto* box = new QWidget(this);
        auto* centre = new QVBoxLayout(box);
        centre->setContentsMargins(m_desktop ? 24 : 12, 16, m_desktop ? 24 : 12, 24);
        if (m_desktop)
            centre->addWidget(buildHeader());
        centre->addStretch();
        centre->addWidget(new LoadFailurePanel(
            QStringLiteral("The analysis of this test could not be loaded."), [this] { retryScorecard(); },
            [this] { goBack(); }, box));
        centre->addStretch();
        m_root->addWidget(box, 1);
        return;
    }
    m_scroll = ScrollPage::make(this);
    m_scroll->setObjectName(QStringLiteral("analysisScroll"));
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("analysisPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(m_desktop ? 24 : 12, 16, m_desktop ? 24 : 12, 24);
    column->setSpacing(16);
    if (m_desktop)
        column->addWidget(buildHeader());
    if (!abc)
        column->addWidget(buildTabs());
    column->addWidget(buildParts());
    m_shownCharts = charts;
    column->addStretch();
    m_scroll->setWidget(panel);
    m_root->addWidget(m_scroll, 1);
    // Shown now, not on the next turn of the event loop: the lists that make
    // their rows as they come into view make the first ones with the page.
    if (isVisible())
        m_scroll->show();
    // A tab that gave way to the view it opened (ABC Analysis) hands the
    // focus into that view: its chosen chip, else the page's scroll area.
    auto* chosenChip = panel->findChild<QWidget*>(QStringLiteral("chosenChip"));
    kept.setFallback(chosenChip ? chosenChip : static_cast<QWidget*>(m_scroll));
    QScrollBar* bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        // Pinned at the end of a page grown shorter is a clamp, not a scroll.
        const bool clamped = value == bar->maximum() && m_keptScroll > value;
        if (!m_restoringScroll && !clamped)
            m_keptScroll = value;
    });
    restoreScrolls(scrolled, tableScrolled);
}

void SingleTestAnalyze::restoreScrolls(int scrolled, QPoint tableScrolled)
{
    // The scroll range is known once the new parts are laid out: lay them out
    // now, so the page stays where the student had scrolled it.
    m_root->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_keptScroll = scrolled;
    m_restoringScroll = true;
    m_scroll->verticalScrollBar()->setValue(scrolled);
    m_restoringScroll = false;
    // The inner scroll ranges are known once the new rows are laid out.
    QMetaObject::invokeMethod(
        this,
        [this, scrolled, tableScrolled] {
            if (m_scroll && m_scroll->verticalScrollBar()->value() != scrolled) {
                m_restoringScroll = true;
                m_scroll->verticalScrollBar()->setValue(scrolled);
                m_restoringScroll = false;
            }
            if (tableScrolled.isNull() || m_pendingTableScroll != tableScrolled)
                return;
            m_pendingTableScroll.reset();
            if (auto* rows = findChild<QScrollArea*>(QStringLiteral("questionRows")))
                restoreScroll(rows->verticalScrollBar(), tableScrolled.y());
            if (auto* box = findChild<QScrollArea*>(QStringLiteral("questionTableBox")))
                restoreScroll(box->horizontalScrollBar(), tableScrolled.x());
        },
        Qt::QueuedConnection);
}

namespace {

// A list's place in memory and its length: another list, or the same one
// changed through a copy's holder, has another.
template <class T> QString identity(const QList<T>& list, std::vector<std::shared_ptr<const void>>& held)
{
    held.push_back(std::make_shared<const QList<T>>(list));
    return QStringLiteral("%1+%2").arg(quintptr(list.constData())).arg(list.size());
}

QString figuresKey(const AnalysisPageKit::Figures& figures)
{
    QStringList parts;
    for (const auto& figure : figures)
        parts << figure.first + figure.second;
    return parts.join(QLatin1Char('|'));
}

} // namespace

QString SingleTestAnalyze::frameKey() const
{
    const QString& tab = m_analysis.selectedTab();
    const QString view = tab == kOverall ? QStringLiteral("scorecard")
                         : tab == kAbc   ? QStringLiteral("abc %1").arg(m_abcBuilds)
                                         : QStringLiteral("sectional");
    const bool busy = !m_desktop && m_analysis.loading();
    const bool failed = m_analysis.statsFailed() && !m_analysis.statsLoading();
    return QStringLiteral("%1 %2 %3x%4 %5 %6 %7 %8 %9")
        .arg(m_desktop)
        .arg(width())
        .arg(windowWidth())
        .arg(windowHeight())
        .arg(view)
        .arg(busy)
        .arg(failed)
        .arg(Constant::testTypeCode)
        .arg(m_desktop ? QString() : Constant::currentTestTitle);
}

std::vector<SingleTestAnalyze::Part> SingleTestAnalyze::contentParts()
{
    std::vector<Part> parts;
    const QString& tab = m_analysis.selectedTab();
    const int across = windowWidth();
    if (tab == kAbc) {
        // The A/B/C view is built whole, each time.
        ++m_abcBuilds;
        parts.push_back({QString(), {}, [this](QWidget*) { return buildAbcView(); }});
        return parts;
    }
    if (tab == kOverall) {
        const AnalysisPageKit::Figures figures = AnalysisPageKit::scorecardFigures(m_analysis);
        parts.push_back({figuresKey(figures), {}, [this, figures, across](QWidget* parent) {
                             return AnalysisPageKit::figureCards(figures, m_desktop, across, parent);
                         }});
        Part scores;
        scores.key = m_analysis.statsLoading() ? QStringLiteral("loading")
                                               : identity(m_analysis.examWiseStats(), scores.held) +
                                                     identity(m_analysis.sectionWiseStats(), scores.held);
        scores.build = [this, across](QWidget* parent) {
            return AnalysisPageKit::scoreTable(m_analysis, m_desktop, across, parent);
        };
        parts.push_back(std::move(scores));
        Part leaders;
        if (m_analysis.leaderboardFailed() && Constant::dateAccessible)
            leaders.key = QStringLiteral("failed");
        else if (m_analysis.topLeaders().isEmpty())
            leaders.key = QStringLiteral("none");
        else if (!Constant::dateAccessible)
            leaders.key = QStringLiteral("pending");
        else if (m_analysis.statsLoading() || m_analysis.leaderboardLoading())
            leaders.key = QStringLiteral("loading");
        else
            leaders.key = identity(m_analysis.topLeaders(), leaders.held) +
                          identity(m_analysis.sectionWiseStats(), leaders.held);
        leaders.build = [this, across](QWidget* parent) {
            return AnalysisPageKit::leaderboard(m_analysis, m_desktop, across, parent, [this] {
                m_analysis.loadData(m_analysis.examId(), QStringLiteral("leaderboard"));
            });
        };
        parts.push_back(std::move(leaders));
        return parts;
    }
    Part chips;
    chips.key = fullMock() && !m_analysis.questionsLoading()
                    ? tab + QLatin1Char(' ') + identity(m_analysis.sectionWiseStats(), chips.held)
                    : QStringLiteral("none");
    chips.build = [this](QWidget* parent) {
        return SectionalAnalysisView::buildChips(*this, m_analysis, m_desktop, parent);
    };
    parts.push_back(std::move(chips));
    const AnalysisPageKit::Figures figures = SectionalAnalysisView::cardFigures(m_analysis, m_desktop);
    const int available = contentWidth();
    parts.push_back({figuresKey(figures) + QStringLiteral(" %1").arg(available),
                     {},
                     [this, figures, across, available](QWidget* parent) -> QWidget* {
                         if (figures.isEmpty())
                             return nullptr;
                         return AnalysisPageKit::figureCards(figures, m_desktop, across, parent, available);
                     }});
    // The chart draws itself in only when its figures changed: another
    // question page, a bookmark or a failed load leave it as it is.
    const QString charts = SectionalAnalysisView::chartsKey(m_analysis);
    parts.push_back(
        {charts + QStringLiteral(" %1 %2").arg(m_analysis.difficultyFailed()).arg(AnalysisCharts::isLoaded()),
         {},
         [this, charts](QWidget* parent) {
             AnalysisCharts::Factory* factory = AnalysisCharts::isLoaded() ? AnalysisCharts::factory() : nullptr;
             const bool animated = factory && factory->animated();
             if (factory && charts == m_shownCharts)
                 factory->setAnimated(false);
             QWidget* chart = SectionalAnalysisView::buildChart(*this, m_analysis, m_desktop, parent);
             if (factory)
                 factory->setAnimated(animated);
             return chart;
         }});
    Part table;
    const auto& rows = m_analysis.questionStats().questionWiseStats;
    table.key = QStringLiteral("%1 %2 %3 %4 %5 ")
                    .arg(m_analysis.questionsLoading())
                    .arg(m_analysis.questionsFailed())
                    .arg(failedPage())
                    .arg(m_analysis.questionPageGeneration())
                    .arg(windowHeight()) +
                (rows ? identity(*rows, table.held) : QStringLiteral("none"));
    table.build = [this, across](QWidget* parent) {
        return SectionalAnalysisView::buildTable(*this, m_analysis, m_desktop, across, windowHeight(), parent);
    };
    parts.push_back(std::move(table));
    Part pager;
    pager.key = m_analysis.questionsFailed() || !rows
                    ? QStringLiteral("none")
                    : QStringLiteral("%1 of %2").arg(m_analysis.currentPage()).arg(m_analysis.totalPages());
    pager.build = [this](QWidget* parent) {
        return SectionalAnalysisView::buildPager(*this, m_analysis, m_desktop, parent);
    };
    parts.push_back(std::move(pager));
    return parts;
}

void SingleTestAnalyze::fillSlot(QWidget* slot, Part& part)
{
    // Built apart from the page, as the whole page is, and put in its place
    // once whole: its style sheets take effect as they do on a new page.
    LayoutTools::clear(slot->layout());
    QWidget* built = part.build(nullptr);
    if (built)
        slot->layout()->addWidget(built);
    // Made apart, the part's controls would come for Tab after the whole
    // page: they follow the slot's mark, made with the slot where it stands.
    if (auto* mark = slot->findChild<QWidget*>(QStringLiteral("partTabMark"), Qt::FindDirectChildrenOnly);
        mark && built) {
        QWidget* previous = mark;
        for (QWidget* control : TabOrder::controlsOf(built)) {
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
    slot->setHidden(!built);
    // Shown now on a page that shows, as the whole page is: the lists that
    // make their rows as they come into view make the first ones with it.
    if (built && slot->isVisible())
        built->show();
}

QWidget* SingleTestAnalyze::buildParts()
{
    // Apart from the page, as the panel it goes into is: each part then
    // joins its slot without its style sheets taking effect on the way, and
    // they do once, when the panel takes its place.
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    std::vector<Part> parts = contentParts();
    for (Part& part : parts) {
        auto* slot = new QWidget(box);
        // Where the part's controls stand in Tab's order: no stop itself
        // (hidden), it keeps the slot's place in the chain.
        auto* mark = new QWidget(slot);
        mark->setObjectName(QStringLiteral("partTabMark"));
        mark->setFocusPolicy(Qt::TabFocus);
        mark->hide();
        auto* inside = new QVBoxLayout(slot);
        inside->setContentsMargins(0, 0, 0, 0);
        inside->setSpacing(0);
        fillSlot(slot, part);
        column->addWidget(slot);
        m_shownParts.push_back({part.key, std::move(part.held), slot});
    }
    if (m_analysis.selectedTab() == kOverall)
        column->addStretch();
    return box;
}

bool SingleTestAnalyze::updateParts()
{
    std::vector<Part> parts = contentParts();
    if (parts.size() != m_shownParts.size())
        return false;
    for (const ShownPart& shown : m_shownParts) {
        if (!shown.slot)
            return false;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ShownPart& shown = m_shownParts[i];
        if (parts[i].key == shown.key)
            continue;
        fillSlot(shown.slot, parts[i]);
        shown.key = parts[i].key;
        shown.held = std::move(parts[i].held);
    }
    return true;
}

QWidget* SingleTestAnalyze::buildHeader()
{
    const bool abc = m_analysis.selectedTab() == kAbc;
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("analysisHeader"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(m_desktop ? 0 : 8, m_desktop ? 0 : 8, 8, m_desktop ? 0 : 8);
    auto* back = roundBack(bar);
    if (abc)
        connect(back, &QAbstractButton::clicked, this, &SingleTestAnalyze::leaveAbc);
    else
        connect(back, &QAbstractButton::clicked, this, &SingleTestAnalyze::goBack);
    row->addWidget(back);
    QString title = QStringLiteral("Analysis");
    if (abc)
        title = QStringLiteral("ABC Analysis");
    else if (!m_desktop)
        title = ServiceText::clamp(Constant::currentTestTitle, 200) + QStringLiteral(" - Analysis");
    // A test's long title ends in an ellipsis; its tooltip reads in full.
    auto* heading = new ElidedLabel(title, bar);
    heading->setObjectName(QStringLiteral("pageTitle"));
    heading->setFont(AppFont::poppins(m_desktop ? 24 : 17, QFont::DemiBold));
    heading->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kPageTitle)));
    row->addWidget(heading, 1);
    return bar;
}

QWidget* SingleTestAnalyze::buildTabs()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("tabBar"));
    // The desktop tabs wrap onto a second line on a narrow page.
    QLayout* row = m_desktop ? static_cast<QLayout*>(new FlowLayout(bar, 10, 10)) : new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const QString& tab = m_analysis.selectedTab();
    auto add = [this, row, bar](const QString& text, bool chosen, void (SingleTestAnalyze::*action)(),
                                bool animated = false) {
        auto* button = new QPushButton(text, bar);
        button->setObjectName(chosen ? QStringLiteral("chosenTab") : QStringLiteral("tab"));
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(Theme::kButtonHeight);
        button->setStyleSheet(chosen ? QStringLiteral("QPushButton{background:white;color:%1;border:2px solid "
                                                      "%1;border-radius:%2px;padding:0 16px;font-weight:600;}")
                                           .arg(Theme::css(Theme::kPrimary))
                                           .arg(Theme::kRadiusButton)
                                     : QStringLiteral("QPushButton{background:white;color:%1;border:none;"
                                                      "border-radius:%2px;padding:0 16px;}")
                                           .arg(Theme::css(Theme::kPrimary))
                                           .arg(Theme::kRadiusButton));
        if (animated) {
            // Read as the GIF it is: a movie left to find its format asks
            // every image plug-in to look at the file, on every rebuild.
            auto* movie = new QMovie(AssetImage::path(QStringLiteral("assets/images/newGIF.gif")),
                                     QByteArrayLiteral("gif"), button);
            connect(movie, &QMovie::frameChanged, button,
                    [button, movie] { button->setIcon(QIcon(movie->currentPixmap())); });
            movie->start();
        }
        connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
    };
    const bool scorecard = tab == kOverall;
    if (fullMock()) {
        add(QStringLiteral("Scorecard && Leaderboard"), scorecard, &SingleTestAnalyze::chooseScorecard);
        add(QStringLiteral("Sectional Analysis"), !scorecard, &SingleTestAnalyze::chooseSectional);
        add(QStringLiteral("ABC Analysis"), false, &SingleTestAnalyze::chooseAbc, true);
    } else {
        add(QStringLiteral("Sectional Analysis"), !scorecard, &SingleTestAnalyze::chooseSectional);
    }
    if (m_desktop)
        return bar;
    static_cast<QHBoxLayout*>(row)->addStretch();
    // A narrow window scrolls the tabs sideways instead of widening the page.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(bar);
    scroll->setFixedHeight(bar->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    return scroll;
}

QWidget* SingleTestAnalyze::buildAbcChips()
{
    QStringList names{QStringLiteral("Overall")};
    QList<int> ids{0};
    int chosen = m_selectedSubject == 0 ? 0 : -1;
    for (const auto& section : m_analysis.sectionWiseStats()) {
        names << section.sectionSectionName.value_or(QString());
        ids << section.sectionId.value_or(0);
        if (m_selectedSubject && *m_selectedSubject > 0 && section.sectionId == m_selectedSubject)
            chosen = static_cast<int>(ids.size()) - 1;
    }
    return AnalysisPageKit::chipStrip(
        names, chosen, m_desktop, [this, ids](int index) { chooseAbcSubject(ids.value(index)); }, this);
}

QWidget* SingleTestAnalyze::buildAbcView()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("abcView"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    const bool chips = m_desktop ? Constant::testTypeCode == 5 : fullMock();
    if (chips)
        column->addWidget(buildAbcChips());
    if (m_analysis.abcLoading()) {
        column->addWidget(new BusyIndicator(box), 0, Qt::AlignCenter);
        return box;
    }
    if (m_analysis.abcFailed()) {
        column->addWidget(new LoadFailurePanel(
            QStringLiteral("The ABC analysis could not be loaded."),
            [this] { chooseAbcSubject(m_selectedSubject.value_or(0)); }, {}, box));
        return box;
    }
    const int height = m_desktop ? static_cast<int>(windowHeight() / 1.3) : windowHeight() / 2;
    column->addWidget(buildAbcCards(m_analysis.abcAnalysis(), m_desktop, qMax(260, height), box));
    return box;
}
