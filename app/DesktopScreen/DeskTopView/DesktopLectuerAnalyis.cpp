/*
 * Shows a demonstration analysis page drawn from sample values held in the code. It has two views:
 * an overview with section chips, a curve chart and a column chart, and an ABC view with three
 * sticky notes; m_view chooses between them. The chip, open and back handlers change a member and
 * ask scheduleRebuild for a new page, and rebuild then discards the widgets and builds the chosen
 * view from the members. What must survive a rebuild, such as the chosen chip or the side of the
 * switch, therefore has to live in a member, not in a widget.
 */
#include "DesktopLectuerAnalyis.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "Screens/AnalysisPageKit.h"
#include "TickAnimation.h"
#include "Widgets/AbcExplanationDialog.h"
#include "Widgets/AnalysisCharts.h"
#include "Widgets/ReviewIcons.h"
#include "Widgets/RoundBackButton.h"

namespace DesktopLectuerAnalyis {

namespace {

// Serves both as the text of the first chip and as the value chooseChip compares with, so the two
// cannot drift apart.
const QString kOverall = QStringLiteral("Overall");
const QString kPanelStyle = QStringLiteral("background:white;border-radius:%1px;").arg(Theme::kRadiusChip);

// The Questions/Time switch: a pill with a knob that slides in 300 ms.
class KnobSwitch final : public QAbstractButton
{
public:
    // The position runs from 0.0 at the left end to 1.0 at the right. It starts at its end without
    // a slide, so a rebuilt page shows the knob already in place.
    KnobSwitch(bool left, QWidget* parent) : QAbstractButton(parent), m_position(left ? 0.0 : 1.0)
    {
        setObjectName(QStringLiteral("circleSwitch"));
        setAccessibleName(QStringLiteral("Questions or Time"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(52, 28);
        m_slide->setDuration(std::chrono::milliseconds(300));
        // Each step of the slide stores the position and requests a repaint; paintEvent reads
        // nothing else to place the knob.
        connect(m_slide, &TickAnimation::valueChanged, this, [this](qreal value) {
            m_position = value;
            update();
        });
    }
    // The slide starts from the current position, not from the opposite end, so a click in the
    // middle of a slide turns the knob round without a jump.
    void moveTo(bool left) { m_slide->start(m_position, left ? 0.0 : 1.0); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kLectureTrack);
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        // The knob is 28 - 6 = 22 pixels wide, which leaves 52 - 6 - 22 = 24 pixels of travel. Its
        // left edge moves from 3 to 27, and at the right end it stops at 49, again 3 pixels from
        // the border.
        const double knob = height() - 6;
        const double x = 3 + m_position * (width() - 6 - knob);
        painter.setBrush(Theme::kPrimary);
        painter.drawEllipse(QRectF(x, 3, knob, knob));
    }

private:
    double m_position;
    TickAnimation* m_slide = new TickAnimation(this);
};

QLabel* text(const QString& value, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(value, parent);
    label->setFont(font);
    return label;
}

} // namespace

DesktopLectuerAnalyis::DesktopLectuerAnalyis(QWidget* parent)
    : QWidget(parent), m_samplePoints{{QStringLiteral("00:00"), 20, 10}, {QStringLiteral("01:00"), 30, 20},
                                      {QStringLiteral("02:00"), 50, 40}, {QStringLiteral("03:00"), 40, 35},
                                      {QStringLiteral("04:00"), 50, 50}, {QStringLiteral("05:00"), 90, 70},
                                      {QStringLiteral("06:00"), 100, 90}},
      m_sampleSections{QStringLiteral("Abstract"), QStringLiteral("Quantitative Aptitude"),
                       QStringLiteral("Logical Reasoning"), QStringLiteral("Verbal")},
      m_selectedChip(kOverall), m_root(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("DesktopLectuerAnalyis"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#DesktopLectuerAnalyis{background:%1;}").arg(Theme::css(Theme::kPageBackground)));
    m_root->setContentsMargins(0, 0, 0, 0);
    // The first build can run directly, because no control of the page is handling a click yet.
    // The handlers go through scheduleRebuild instead.
    rebuild();
}

DesktopLectuerAnalyis::~DesktopLectuerAnalyis() = default;

// Each row is a category label with five values, which buildOverview turns into five series. No
// value here exceeds 50, the maximum that buildOverview sets for the chart, so raise that maximum
// along with larger values.
QList<ChartData2> DesktopLectuerAnalyis::_chartData()
{
    return {{QStringLiteral("1990"), 10, 15, 20, 35, 30},
            {QStringLiteral("2000"), 15, 10, 25, 30, 25},
            {QStringLiteral("2010"), 10, 10, 20, 40, 35},
            {QStringLiteral("2020"), 10, 15, 10, 50, 45},
            {QStringLiteral("2024"), 10, 15, 10, 50, 35}};
}

void DesktopLectuerAnalyis::chooseChip(const QString& chip)
{
    // Stored before the rebuild runs, because buildOverview looks up this text to mark the
    // selected chip.
    m_selectedChip = chip;
    scheduleRebuild();
    // B is the default for Abstract, Logical Reasoning and Verbal. Only Overall, with A, and
    // Quantitative Aptitude, with C, differ.
    QChar category = QLatin1Char('B');
    if (chip == kOverall)
        category = QLatin1Char('A');
    else if (chip == QLatin1String("Quantitative Aptitude"))
        category = QLatin1Char('C');
    CustomAlertDialog::openFor(window(), category);
}

void DesktopLectuerAnalyis::openAbc()
{
    // Only the presence of a value counts: rebuild tests whether m_view is set and does not read
    // the text.
    m_view = QStringLiteral("abc");
    scheduleRebuild();
}

void DesktopLectuerAnalyis::closeAbc()
{
    // An empty m_view means the overview. m_selectedChip is not touched, so the overview comes
    // back with the chip that was chosen before.
    m_view.reset();
    scheduleRebuild();
}

void DesktopLectuerAnalyis::toggleCirclePosition()
{
    // The side is kept in the member as well as in the knob, since the next overview builds a new
    // switch from it. m_switch is null while the ABC view is up. When set, it holds the KnobSwitch
    // made in buildOverview, which is what makes the static cast valid.
    m_circleLeft = !m_circleLeft;
    // Only the knob moves: nothing else on the page reads the switch.
    if (auto* knob = static_cast<KnobSwitch*>(m_switch))
        knob->moveTo(m_circleLeft);
}

// On the next turn of the event loop: the control that asked is replaced.
void DesktopLectuerAnalyis::scheduleRebuild()
{
    // Several requests in one turn of the event loop lead to a single rebuild, which sees the
    // members as the last of them left them.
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

void DesktopLectuerAnalyis::rebuild()
{
    // Cleared before the widgets are built, so a request made during the build queues another
    // rebuild instead of being dropped.
    m_rebuildPending = false;
    // The scroll position has to be read before the layout is cleared, because it exists only in
    // the old strip.
    if (m_sectionScroll)
        m_sectionPosition = m_sectionScroll->horizontalScrollBar()->value();
    LayoutTools::clear(m_root);
    // Both pointers refer to widgets of the view just cleared. buildOverview sets them again;
    // buildAbcView does not, so null also tells that no chip strip or switch is on the page.
    m_sectionScroll = nullptr;
    m_switch = nullptr;
    auto* scroll = ScrollPage::make(this);
    scroll->setObjectName(QStringLiteral("demoScroll"));
    scroll->setWidget(m_view ? buildAbcView() : buildOverview());
    m_root->addWidget(scroll);
    // m_sectionPosition is not overwritten while the ABC view is up, so the strip built on the way
    // back is given the position saved when the overview was left.
    if (m_sectionScroll)
        m_sectionScroll->horizontalScrollBar()->setValue(m_sectionPosition);
}

// Shared by the button that opens the ABC view and by the header of that view. Without the picture
// file the picture label stays empty and the text still shows.
QWidget* DesktopLectuerAnalyis::abcTitle(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* picture = new QLabel(box);
    const QPixmap image = AssetImage::pixmap(QStringLiteral("assets/images/abc.png"));
    if (!image.isNull())
        picture->setPixmap(image.scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    row->addWidget(picture);
    auto* label = text(QStringLiteral("ABC \nAnalysis"), AppFont::body(QFont::DemiBold), box);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kPrimary)));
    row->addWidget(label);
    return box;
}

QWidget* DesktopLectuerAnalyis::buildOverview()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("demoOverview"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);
    auto* title = text(QStringLiteral("Track your performance"), AppFont::display(QFont::DemiBold), panel);
    title->setObjectName(QStringLiteral("demoTitle"));
    column->addWidget(title);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Overall takes index 0 and the sections follow from 1, so Verbal is index 4. The callback
    // keeps its own copy of this list and turns the index back into the text chooseChip expects.
    const QStringList chips = QStringList{kOverall} + m_sampleSections;
    // Kept as a scroll area because rebuild reads and sets its horizontal scroll bar.
    m_sectionScroll = qobject_cast<QScrollArea*>(AnalysisPageKit::chipStrip(
        chips, static_cast<int>(chips.indexOf(m_selectedChip)), true,
        [this, chips](int index) { chooseChip(chips.value(index)); }, panel));
    m_sectionScroll->setObjectName(QStringLiteral("demoChips"));
    row->addWidget(m_sectionScroll, 1);
    auto* abc = new QPushButton(panel);
    abc->setObjectName(QStringLiteral("demoAbcButton"));
    abc->setCursor(Qt::PointingHandCursor);
    abc->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid %1;border-radius:%2px;}")
                           .arg(Theme::css(Theme::kBorderMuted))
                           .arg(Theme::kRadiusBox));
    auto* inside = new QHBoxLayout(abc);
    inside->setContentsMargins(10, 4, 10, 4);
    inside->addWidget(abcTitle(abc));
    // A push button takes its size hint from its own text and icon, not from a layout placed
    // inside it. This button has neither, so without the larger of the two hints the picture and
    // title could be cut.
    abc->setMinimumSize(abc->sizeHint().expandedTo(inside->sizeHint()));
    connect(abc, &QPushButton::clicked, this, &DesktopLectuerAnalyis::openAbc);
    row->addWidget(abc, 0, Qt::AlignTop);
    column->addLayout(row);

    AnalysisCharts::CurveChart area;
    area.left = {QStringLiteral("valueAxis"), QString()};
    area.areas = true;
    // The largest sample value is 100, so the curves end a little below the top of the axis.
    area.leftMax = 110;
    area.leftStep = 20;
    AnalysisCharts::Curve first{QStringLiteral("series1"), {}, Theme::kLectureCurveFirst, false};
    AnalysisCharts::Curve second{QStringLiteral("series2"), {}, Theme::kLectureCurveSecond, false};
    // Splits the points into parallel lists: entry i of both curves belongs to category i. The
    // first point adds "00:00" to the categories, 20 to the first curve and 10 to the second.
    for (const ChartData& point : m_samplePoints) {
        area.categories << point.label;
        first.values << point.value1;
        second.values << point.value2;
    }
    // The list takes copies of the two curves, so this has to come after the loop that fills them.
    area.curves = {first, second};
    // The factory can be null. Both charts then become a label with "-", and the rest of the page
    // is built the same way.
    AnalysisCharts::Factory* charts = AnalysisCharts::factory();
    QWidget* areaChart = charts ? charts->curveChart(area, panel) : new QLabel(QStringLiteral("-"), panel);
    areaChart->setMinimumHeight(360);
    column->addWidget(areaChart);

    auto* card = new QFrame(panel);
    card->setObjectName(QStringLiteral("placeholderPanel"));
    card->setStyleSheet(QStringLiteral("#placeholderPanel{") + kPanelStyle + QLatin1Char('}'));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 14, 16, 16);
    auto* switchRow = new QHBoxLayout;
    switchRow->addStretch();
    switchRow->addWidget(text(QStringLiteral("Questions"), AppFont::footnote(), card));
    // The new switch starts on the side stored in m_circleLeft, so a rebuild does not turn it
    // back.
    auto* knob = new KnobSwitch(m_circleLeft, card);
    connect(knob, &QAbstractButton::clicked, this, &DesktopLectuerAnalyis::toggleCirclePosition);
    m_switch = knob;
    switchRow->addWidget(knob);
    switchRow->addWidget(text(QStringLiteral("Time"), AppFont::footnote(), card));
    cardColumn->addLayout(switchRow);
    auto* note = text(QStringLiteral("This graph is a placeholder"), AppFont::bodyLarge(QFont::DemiBold), card);
    note->setObjectName(QStringLiteral("placeholderText"));
    cardColumn->addWidget(note);
    AnalysisCharts::ColumnGroups columns;
    // Five empty series, one for each value of a row. The loop turns rows into columns: the first
    // series collects value1 of each row and becomes 10, 15, 10, 10, 10. The series count, the
    // array below and the inner loop must keep the same length.
    columns.series = QList<QList<double>>(5);
    for (const ChartData2& row : _chartData()) {
        columns.categories << row.label;
        const double values[] = {row.value1, row.value2, row.value3, row.value4, row.value5};
        for (int s = 0; s < 5; ++s)
            columns.series[s] << values[s];
    }
    columns.colors =
        QList<QColor>(std::begin(Theme::kLectureColumnPalette), std::end(Theme::kLectureColumnPalette));
    columns.max = 50;
    // In a printf-style format the doubled sign stands for one percent sign, so 50 reads "50%".
    columns.labelFormat = QStringLiteral("%d%%");
    QWidget* columnChart = charts ? charts->columnGroups(columns, card) : new QLabel(QStringLiteral("-"), card);
    columnChart->setMinimumHeight(320);
    cardColumn->addWidget(columnChart);
    column->addWidget(card);
    column->addStretch();
    return panel;
}

QWidget* DesktopLectuerAnalyis::_buildSlidingStickyNote(const QColor& color, const QString& label, QWidget* parent)
{
    auto* note = new QFrame(parent);
    note->setObjectName(QStringLiteral("stickyNote"));
    note->setStyleSheet(QStringLiteral("#stickyNote{background:%1;border-radius:%2px;}")
                            .arg(color.name())
                            .arg(Theme::kRadiusExam));
    auto* column = new QVBoxLayout(note);
    column->setContentsMargins(16, 18, 16, 18);
    column->setSpacing(14);
    const QFont comic = AppFont::make(QStringLiteral("Comic Sans MS"), 17, QFont::Normal);
    auto* head = new QHBoxLayout;
    head->addStretch();
    // The badge shows the first letter of the label, so the three notes get A, B and C from "Abhi
    // karo", "Baadmein karo" and "Chod do!". A label that starts differently changes the badge
    // too.
    auto* letter = text(label.left(1), AppFont::lead(QFont::Bold), note);
    letter->setAlignment(Qt::AlignCenter);
    letter->setFixedSize(32, 32);
    letter->setStyleSheet(QStringLiteral("background:white;border-radius:%2px;color:%1;")
                              .arg(Theme::css(Theme::kPrimary))
                              .arg(Theme::kRadiusPanel));
    head->addWidget(letter);
    // Underlines a copy, because the topics further down use the same font without the line.
    QFont underlined = comic;
    underlined.setUnderline(true);
    auto* name = text(label, underlined, note);
    name->setObjectName(QStringLiteral("stickyLabel"));
    head->addWidget(name);
    auto* help = text(QStringLiteral("?"), AppFont::footnote(QFont::Bold), note);
    help->setAlignment(Qt::AlignCenter);
    help->setFixedSize(20, 20);
    help->setStyleSheet(QStringLiteral("border:1.5px solid %1;border-radius:%2px;color:%1;")
                            .arg(Theme::css(Theme::kSlate))
                            .arg(Theme::kRadiusBox));
    head->addWidget(help);
    head->addStretch();
    column->addLayout(head);
    // The topics are fixed text, the same on each note; only the colour and the label come from
    // the caller.
    auto* topics =
        text(QStringLiteral("• Profit and loss\n• Selection Criteria\n• Percentages\n• Grouping"), comic, note);
    topics->setObjectName(QStringLiteral("stickyTopics"));
    column->addWidget(topics);
    column->addStretch();
    return note;
}

QWidget* DesktopLectuerAnalyis::buildAbcView()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("demoAbc"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);
    auto* header = new QHBoxLayout;
    auto* back = new RoundBackButton(RoundBackButton::Look::Soft, panel);
    connect(back, &QAbstractButton::clicked, this, &DesktopLectuerAnalyis::closeAbc);
    header->addWidget(back);
    header->addWidget(abcTitle(panel));
    header->addStretch();
    column->addLayout(header);
    auto* notes = new QFrame(panel);
    notes->setObjectName(QStringLiteral("stickyPanel"));
    notes->setStyleSheet(QStringLiteral("#stickyPanel{") + kPanelStyle + QLatin1Char('}'));
    const int screenHeight = window() ? window()->height() : 720;
    // The height is worked out when the view is built: a 1000 pixel window gives 1000 / 1.3, cut
    // to 769 pixels.
    notes->setFixedHeight(static_cast<int>(screenHeight / 1.3));
    auto* row = new QHBoxLayout(notes);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    // The equal stretch factors share the width evenly between the three notes.
    row->addWidget(_buildSlidingStickyNote(Theme::kNoteNow, QStringLiteral("Abhi karo"), notes), 1);
    row->addWidget(_buildSlidingStickyNote(Theme::kNoteLater, QStringLiteral("Baadmein karo"), notes), 1);
    row->addWidget(_buildSlidingStickyNote(Theme::kNoteDrop, QStringLiteral("Chod do!"), notes), 1);
    column->addWidget(notes);
    column->addStretch();
    return panel;
}

} // namespace DesktopLectuerAnalyis
