/*
 * Builds the parts of a test's sectional analysis page: the section chips, the card's figures, the
 * difficulty chart, the question table and its pager. The builders read the analysis object they
 * are given and hand back new widgets, while taps go to the page object (chooseSection,
 * toggleMode, requestPage and the retry calls). The widgets built here copy or draw the state as
 * it was at the call, so a change of tab or mode shows only once they are built again. The taps'
 * handlers hold the page by reference, so the page must outlive the widgets. buildChips and
 * buildPager return nullptr when there is nothing to show, which the caller must handle.
 */
#include "SectionalAnalysisView.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "AnalysisCells.h"
#include "AnalysisPageKit.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "CustomTable.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "SingleTestAnalyze.h"
#include "Widgets/AnalysisCharts.h"
#include "Widgets/LoadFailurePanel.h"
#include "Widgets/PagerBar.h"

namespace SectionalAnalysisView {

namespace {

// Over the right edge of a table that scrolls sideways, while more of it lies
// to the right: the rows fade out under an arrow, so the student sees there
// is more (the table's own bar is at its foot, out of view).
class SideScrollCue final : public QWidget
{
public:
    // The cue is a child of the scroll area itself, not of its viewport or the table, so it stays
    // at the edge while the rows move under it. The area also owns it, so the caller need not keep
    // the pointer.
    explicit SideScrollCue(QScrollArea* area) : QWidget(area), m_area(area)
    {
        setObjectName(QStringLiteral("sideScrollCue"));
        // Clicks and drags over the strip go through to the table beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QScrollBar* bar = area->horizontalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, &SideScrollCue::follow);
        connect(bar, &QScrollBar::rangeChanged, this, &SideScrollCue::follow);
        // No layout places the cue, so it has to watch the area's size itself; the bar's signals
        // alone tell of scrolling and of a changed range.
        area->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_area && event->type() == QEvent::Resize)
            follow();
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fade(0, 0, width(), 0);
        fade.setColorAt(0, Theme::kGlow0);
        fade.setColorAt(1, Theme::kGlow235);
        painter.fillRect(rect(), fade);
        // An arrow on a white disc in the header band, where the eye starts.
        const QPointF centre(width() - 14, 22);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // With the cue 36 wide the centre is at x 22, so the disc spans 11 to 33 and keeps 3
        // pixels clear of the right edge.
        painter.drawEllipse(centre, 11, 11);
        painter.setPen(QPen(Theme::kPrimary, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Three points joined by an open line make a chevron whose tip lies 3 pixels right of the
        // disc's centre.
        const QPointF arrow[] = {centre + QPointF(-2, -5), centre + QPointF(3, 0), centre + QPointF(-2, 5)};
        painter.drawPolyline(arrow, 3);
    }

private:
    // Lays the cue over the last 36 pixels of the viewport, in the area's coordinates, and shows
    // it only while the bar is short of its end. A table that fits has value and maximum both 0,
    // so the cue is hidden then too. Raising it keeps it above the viewport, which is its sibling.
    void follow()
    {
        const QWidget* viewport = m_area->viewport();
        setGeometry(viewport->x() + viewport->width() - kWidth, viewport->y(), kWidth, viewport->height());
        QScrollBar* bar = m_area->horizontalScrollBar();
        setVisible(bar->value() < bar->maximum());
        raise();
    }

    static constexpr int kWidth = 36;
    QScrollArea* m_area;
};

using AnalysisCells::number;

// The Questions/Time switch: the knob stands left for Questions, right for Time.
class ModeSwitch final : public QAbstractButton
{
public:
    // The mode is fixed when the switch is made: a click only emits clicked(), which buildChart
    // passes to the page, and the knob moves when a new switch is built for the new mode.
    ModeSwitch(bool countMode, QWidget* parent) : QAbstractButton(parent), m_countMode(countMode)
    {
        setObjectName(QStringLiteral("modeSwitch"));
        setFixedSize(46, 26);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kPrimary);
        painter.drawRoundedRect(rect(), 13, 13);
        painter.setBrush(Qt::white);
        // At a width of 46 the knob's left edge is at 3 or 23, so its 20 pixels end 3 short of the
        // right side, the same gap as on the left.
        painter.drawEllipse(QRectF(m_countMode ? 3 : width() - 23, 3, 20, 20));
    }

private:
    bool m_countMode;
};

// Gives an empty text for a missing or null value, and a string without the quotes that dump()
// would put round it. Other values come as their JSON text, so the number 87.5 gives "87.5".
QString textOf(const AnalysisCells::Value& value)
{
    if (!value || value->is_null())
        return QString();
    if (value->is_string())
        return QString::fromStdString(value->get<std::string>());
    return QString::fromStdString(value->dump());
}

// A value that cannot be read as a number gives "0", while a real zero gives "0.0".
QString oneDecimal(const AnalysisCells::Value& value)
{
    const auto read = number(value);
    return read ? QString::number(*read, 'f', 1) : QStringLiteral("0");
}

// Fractions of a second are cut off, not rounded: 95.8 is shown as 95 seconds.
QString clock(const AnalysisCells::Value& value)
{
    const auto read = number(value);
    return read ? Constant::convertSecondsToTime(static_cast<int>(*read)) : QStringLiteral("0");
}

// Takes the figures from the first exam row on the ViewAll tab, and from the section rows that
// bear the tab's name otherwise. With no exam rows ViewAll still gives three zeros, but a tab that
// matches no section gives an empty list, so callers cannot count on three entries.
AnalysisPageKit::Figures figures(const SingleTestAnalysisProveder& analysis, bool desktop)
{
    const QString timeLabel = desktop ? QStringLiteral("Time Taken : ") : QStringLiteral("Time Taken :");
    if (analysis.selectedTab() == QLatin1String("ViewAll")) {
        const auto& exams = analysis.examWiseStats();
        if (exams.isEmpty()) {
            return {{QStringLiteral("Percentile  : "), QStringLiteral("0")},
                    {QStringLiteral("MPM : "), QStringLiteral("0")},
                    {timeLabel, QStringLiteral("0")}};
        }
        const auto& row = exams.first();
        // The desktop card reads the percentile's text; a blank one shows 0.
        const QString percentile =
            desktop ? Constant::formatToDoubleString(textOf(row.percentile)).value_or(QStringLiteral("0"))
                    : oneDecimal(row.percentile);
        return {{QStringLiteral("Percentile  : "), percentile},
                {QStringLiteral("MPM : "), oneDecimal(row.marksPerMinute)},
                {timeLabel, clock(row.timeTaken)}};
    }
    AnalysisPageKit::Figures out;
    for (const auto& section : analysis.sectionWiseStats()) {
        // A section without a name never equals the tab and is passed over. The loop goes on after
        // a match, so two sections of the same name would give six figures.
        if (section.sectionSectionName != analysis.selectedTab())
            continue;
        out << qMakePair(QStringLiteral("Percentile  : "), oneDecimal(section.percentile))
            << qMakePair(QStringLiteral("MPM : "), oneDecimal(section.marksPerMinute))
            << qMakePair(timeLabel, clock(section.timeTaken));
    }
    return out;
}

// Shows the chart's figures as plain text when AnalysisCharts::factory() gives no factory; both
// chart builders fall back to it.
QWidget* chartFallback(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("chartFallback"));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(120);
    return label;
}

// Draws the right, wrong and skip figures of each difficulty row as columns, with the rows' labels
// in a line of their own below. The labels are laid out in the same order as the columns and share
// the width by equal stretch.
QWidget* columnChart(const SingleTestAnalysisProveder& analysis, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    QList<AnalysisCharts::Column> columns;
    QStringList summary;
    for (const DifficultChartData& row : analysis.difficultyChart()) {
        columns << AnalysisCharts::Column{row.label, row.right, row.wrong, row.skip};
        // The text for the fallback, one line a row in the order right, wrong, skip, such as
        // "Easy: 5 / 2 / 3".
        summary << QStringLiteral("%1: %2 / %3 / %4").arg(row.label).arg(row.right).arg(row.wrong).arg(row.skip);
    }
    QWidget* chart = nullptr;
    if (AnalysisCharts::Factory* charts = AnalysisCharts::factory())
        chart = charts->columnChart(columns, AnalysisCharts::seriesColors(), box);
    else
        chart = chartFallback(summary.join(QStringLiteral("\n")), box);
    chart->setMinimumHeight(280);
    column->addWidget(chart);
    auto* labels = new QHBoxLayout;
    for (const DifficultChartData& row : analysis.difficultyChart()) {
        auto* label = new QLabel(row.label, box);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(AppFont::footnote(QFont::DemiBold));
        labels->addWidget(label, 1);
    }
    column->addLayout(labels);
    return box;
}

} // namespace

// Joins the tab, the mode and each difficulty row into one text, such as
// "ViewAll|count|Easy:5/2/3", so comparing two keys tells whether the charts' data changed. The
// form and difficultyFailed(), which buildChart also reads, are not in the key.
QString chartsKey(const SingleTestAnalysisProveder& analysis)
{
    QStringList parts{analysis.selectedTab(),
                      analysis.countMode() ? QStringLiteral("count") : QStringLiteral("time")};
    for (const DifficultChartData& row : analysis.difficultyChart())
        parts << QStringLiteral("%1:%2/%3/%4").arg(row.label).arg(row.right).arg(row.wrong).arg(row.skip);
    return parts.join(QLatin1Char('|'));
}

// Leaves the hours out below one hour: 75 gives "01:15", and 3725 gives "01:02:05", since its 62
// whole minutes leave 2 after the hour. Two digits are the least shown, so 100 hours take three.
QString formatTime(int seconds)
{
    const int hours = seconds / 3600;
    const int minutes = (seconds / 60) % 60;
    const int rest = seconds % 60;
    const QString tail =
        QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
    if (hours < 1)
        return tail;
    return QStringLiteral("%1:").arg(hours, 2, 10, QLatin1Char('0')) + tail;
}

// Looks up the first difficulty row whose label equals the title and draws its three figures as
// times in seconds. A title without a row leaves all three at 0 and ends in the "No Data" pie.
QWidget* buildPieChart(const QString& title, const SingleTestAnalysisProveder& analysis, QWidget* parent)
{
    int right = 0, wrong = 0, skip = 0;
    for (const DifficultChartData& row : analysis.difficultyChart()) {
        if (row.label == title) {
            right = row.right;
            wrong = row.wrong;
            skip = row.skip;
            break;
        }
    }
    Api::debugLine(title + QStringLiteral(": rightTime: "), QString::number(right));
    Api::debugLine(title + QStringLiteral(": wrongTime: "), QString::number(wrong));
    Api::debugLine(title + QStringLiteral(": totalTime: "), QString::number(skip));
    QList<AnalysisCharts::Slice> slices;
    // Slices that are all 0 would have no share of the circle to draw, so a single slice of 1
    // fills it, with no time on its label.
    if (right == 0 && wrong == 0 && skip == 0) {
        slices << AnalysisCharts::Slice{QStringLiteral("No Data"), 1, Theme::kNoData, QString()};
    } else {
        const QList<QColor> colors = AnalysisCharts::seriesColors();
        slices << AnalysisCharts::Slice{QStringLiteral("Right Time"), double(right), colors[0], formatTime(right)}
               << AnalysisCharts::Slice{QStringLiteral("Wrong Time"), double(wrong), colors[1], formatTime(wrong)}
               << AnalysisCharts::Slice{QStringLiteral("Skip Time"), double(skip), colors[2], formatTime(skip)};
    }
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("pieCard"));
    auto* column = new QVBoxLayout(card);
    auto* heading = new QLabel(title, card);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(AppFont::bodyLarge(QFont::DemiBold));
    column->addWidget(heading);
    QWidget* pie = nullptr;
    if (AnalysisCharts::Factory* charts = AnalysisCharts::factory()) {
        pie = charts->pieChart(slices, card);
    } else {
        QStringList lines;
        for (const auto& slice : slices)
            lines << slice.label + QStringLiteral(" ") + slice.valueLabel;
        pie = chartFallback(lines.join(QStringLiteral("\n")), card);
    }
    pie->setMinimumHeight(260);
    column->addWidget(pie);
    // The lambda runs at once, so its reference to the local slices does not outlive them; the
    // card keeps only the list of labels.
    card->setProperty("slices", [&slices] {
        QStringList labels;
        for (const auto& slice : slices)
            labels << slice.label;
        return labels;
    }());
    return card;
}

// Returns nullptr unless the test type code is 5 or 8 and the questions have finished loading.
// Chip 0 is "Overall" and chip n stands for section n - 1.
QWidget* buildChips(SingleTestAnalyze& page, const SingleTestAnalysisProveder& analysis, bool desktop,
                    QWidget* parent)
{
    const bool fullMock = Constant::testTypeCode == 5 || Constant::testTypeCode == 8;
    if (!fullMock || analysis.questionsLoading())
        return nullptr;
    QStringList names{QStringLiteral("Overall")};
    // Stays -1 when the selected tab is neither ViewAll nor the name of a section.
    int chosen = analysis.selectedTab() == QLatin1String("ViewAll") ? 0 : -1;
    const auto& sections = analysis.sectionWiseStats();
    for (int i = 0; i < sections.size(); ++i) {
        // A section without a name still gets a chip, with an empty label; skipping it would shift
        // the later chips away from their sections.
        names << sections[i].sectionSectionName.value_or(QString());
        if (sections[i].sectionSectionName == analysis.selectedTab())
            chosen = i + 1;
    }
    // Turns the chip's position back into a section: chip 0 passes no section, and chip 3 passes
    // index 2 of sectionWiseStats().
    return AnalysisPageKit::chipStrip(
        names, chosen, desktop,
        [&page](int index) { page.chooseSection(index == 0 ? std::nullopt : std::optional<int>(index - 1)); },
        parent);
}

// Lets other files reach figures(), which is local to this one.
AnalysisPageKit::Figures cardFigures(const SingleTestAnalysisProveder& analysis, bool desktop)
{
    return figures(analysis, desktop);
}

// Puts the mode switch above one of three things: the failure panel, the columns in count mode, or
// three pies in time mode. The switch is added before that choice, so it is there after a failed
// load as well.
QWidget* buildChart(SingleTestAnalyze& page, const SingleTestAnalysisProveder& analysis, bool desktop,
                    QWidget* parent)
{
    auto* chartBox = new QFrame(parent);
    chartBox->setObjectName(QStringLiteral("chartBox"));
    // Only the mobile pies go without the white box. The id selector in the sheet keeps the
    // background off the child widgets.
    const bool white = desktop || analysis.countMode();
    chartBox->setStyleSheet(
        white ? QStringLiteral("#chartBox{background:white;border-radius:%1px;}").arg(Theme::kRadiusBox)
              : QStringLiteral("#chartBox{background:transparent;}"));
    auto* chartColumn = new QVBoxLayout(chartBox);
    auto* switchRow = new QHBoxLayout;
    switchRow->addStretch();
    switchRow->addWidget(new QLabel(QStringLiteral("Questions"), chartBox));
    auto* toggle = new ModeSwitch(analysis.countMode(), chartBox);
    QObject::connect(toggle, &QAbstractButton::clicked, chartBox, [&page] { page.toggleMode(); });
    switchRow->addWidget(toggle);
    switchRow->addWidget(new QLabel(QStringLiteral("Time"), chartBox));
    chartColumn->addLayout(switchRow);
    if (analysis.difficultyFailed()) {
        // The panel is made without a parent; adding it to the layout hands it to chartBox.
        chartColumn->addWidget(new LoadFailurePanel(QStringLiteral("The difficulty chart could not be loaded."),
                                                    [&page] { page.retryDifficulty(); }));
    } else if (analysis.countMode()) {
        chartColumn->addWidget(columnChart(analysis, chartBox));
    } else {
        // Pies stand side by side on the desktop and one under another on mobile. The cast gives
        // both branches one type, as the two layout pointers have no conversion to each other.
        QBoxLayout* pies = desktop ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
        // These names are both the headings and the keys by which buildPieChart finds its row, so
        // they must equal the labels in difficultyChart().
        for (const QString& level : {QStringLiteral("Easy"), QStringLiteral("Medium"), QStringLiteral("Hard")})
            pies->addWidget(buildPieChart(level, analysis, chartBox), 1);
        chartColumn->addLayout(pies);
    }
    return chartBox;
}

// Returns a failure box, or the table in a scroll area that is as tall as the table, leaving up
// and down scrolling to whatever holds it. The table is created only after the failure check.
QWidget* buildTable(SingleTestAnalyze& page, const SingleTestAnalysisProveder& analysis, bool desktop,
                    int windowWidth, int windowHeight, QWidget* parent)
{
    // A page of questions that did not come is said at the page's width, on
    // both forms: never inside the mobile table's sideways box.
    const int failedPage = page.failedPage();
    if (analysis.questionsFailed() || failedPage) {
        auto* box = new QWidget(parent);
        box->setObjectName(QStringLiteral("questionTableFailure"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#questionTableFailure{background:white;border:1px solid %1;"
                                          "border-radius:%2px;}")
                               .arg(Theme::css(Theme::kCardBorder))
                               .arg(Theme::kRadiusBox));
        box->setMinimumHeight(220);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(12, 12, 12, 12);
        // A failed page, when there is one, takes precedence over the section's failure, and its
        // number is captured by value, so the retry asks for the page the message names. 0 means
        // that no page failed.
        if (failedPage)
            column->addWidget(new LoadFailurePanel(
                QStringLiteral("Page %1 of the questions could not be loaded.").arg(failedPage),
                [&page, failedPage] { page.requestPage(failedPage); }, {}, box));
        else
            column->addWidget(new LoadFailurePanel(
                QStringLiteral("The questions of this section could not be loaded."),
                [&page] { page.retryQuestions(); }, {}, box));
        return box;
    }
    auto* table = new CustomTable(page, analysis, windowHeight, parent);
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("questionTableBox"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (desktop) {
        // The table takes the page's width; on a page narrower than its
        // columns need it scrolls sideways, the bar under its rows.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("transparent")));
        scroll->setWidget(table);
        QScrollBar* bar = scroll->horizontalScrollBar();
        // The bar's maximum is above 0 only when the table is wider than the viewport. Its height
        // is added just then, as it would otherwise take room from the last rows.
        const auto fitHeight = [scroll, table, bar] {
            scroll->setFixedHeight(table->height() + (bar->maximum() > 0 ? bar->sizeHint().height() : 0));
        };
        // The range changes as the page gets wider or narrower, so the height is worked out again
        // each time; the call below sets it for the start.
        QObject::connect(bar, &QScrollBar::rangeChanged, scroll, fitHeight);
        fitHeight();
        return scroll;
    }
    // A window 400 wide gives a table 1000 wide. The area is not resizable here, so the table
    // keeps that width and scrolls sideways.
    table->setFixedWidth(static_cast<int>(windowWidth * 2.5));
    scroll->setWidget(table);
    // Room for the bar is always added here, with no look at its range as on the desktop.
    scroll->setFixedHeight(table->height() + scroll->horizontalScrollBar()->sizeHint().height() + 4);
    new SideScrollCue(scroll);
    return scroll;
}

// The desktop gets the bare pager; on mobile it sits in a box that scrolls sideways when the page
// buttons are wider than the screen.
QWidget* buildPager(SingleTestAnalyze& page, const SingleTestAnalysisProveder& analysis, bool desktop,
                    QWidget* parent)
{
    // Only a page on show has a pager: a section whose first page is still
    // loading or failed has none of its own yet.
    if (analysis.questionsFailed() || !analysis.questionStats().questionWiseStats)
        return nullptr;
    auto* pager = new PagerBar(parent);
    pager->setObjectName(QStringLiteral("pager"));
    // The pages are set before the size hint is read below, so the mobile box is sized for the
    // filled pager.
    pager->setPages(analysis.totalPages(), analysis.currentPage());
    QObject::connect(pager, &PagerBar::pageRequested, pager, [&page](int n) { page.requestPage(n); });
    if (desktop)
        return pager;
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes the pager over from parent, so it is deleted along with the box.
    scroll->setWidget(pager);
    scroll->setFixedHeight(pager->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    return scroll;
}

} // namespace SectionalAnalysisView
