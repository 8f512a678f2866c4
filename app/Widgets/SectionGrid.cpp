/*
 * Lays out the sections of the syllabus as tappable tiles and keeps them in step with the lecture
 * provider. Each change signal runs refresh, which switches the failure panel and the spinner and,
 * when the sections differ, calls layoutTiles. A resize calls layoutTiles too; it works out the
 * columns and the tile height and returns early if neither has changed. Otherwise it gives the row
 * list a new function that builds one row of tiles on demand. A tapped or key-activated tile emits
 * sectionChosen with its own copy of the section.
 */
#include "SectionGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/FocusRing.h"
#include "Kit/TabOrder.h"
#include "Kit/Theme.h"
#include "LazyRowList.h"
#include "LoadFailurePanel.h"
#include "Model/ServiceText.h"
#include "Provider/LectureProveder.h"
#include "ShownRows.h"

namespace {

const auto& kColors = Theme::kSectionPalette;
const char* const kIcons[6] = {"assets/images/sms.png",  "assets/images/sms0.png", "assets/images/sms1.png",
                               "assets/images/sms2.png", "assets/images/sms3.png", "assets/images/sms4.png"};

// A section tile: a circle in the accent colour with the icon, the name under it.
class SyllabusCard final : public QWidget
{
public:
    SyllabusCard(const QString& name, const QColor& color, const QString& icon, std::function<void()> tapped)
        : m_color(color), m_icon(AssetImage::pixmap(icon)), m_tapped(std::move(tapped))
    {
        setObjectName(QStringLiteral("SyllabusCard"));
        setAccessibleName(name);
        setCursor(Qt::PointingHandCursor);
        // Tab stops at the card; Enter or Space opens the section as a tap does.
        setFocusPolicy(Qt::StrongFocus);
        auto* column = new QVBoxLayout(this);
        // The top margin of 62 keeps the name clear of the painted circle, which spans y = 12 to
        // 56.
        column->setContentsMargins(12, 62, 12, 10);
        auto* label = new QLabel(ServiceText::clamp(name, 120));
        label->setObjectName(QStringLiteral("sectionName"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFont(AppFont::body(QFont::DemiBold));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
        column->addWidget(label, 1);
        setMinimumHeight(140);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The larger insets at the right and bottom leave room for the shadow, which is moved by 1
        // and 2 and so still ends 2 pixels inside the widget.
        const QRectF tile = QRectF(rect()).adjusted(2, 2, -3, -4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kShade18); // soft shadow
        painter.drawRoundedRect(tile.translated(1, 2), 12, 12);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(tile, 12, 12);
        const QRectF circle(width() / 2.0 - 22, 12, 44, 44);
        painter.setBrush(m_color);
        painter.drawEllipse(circle);
        if (!m_icon.isNull()) {
            // The icon is scaled into the 24-pixel square left by insets of 10 in the 44-pixel
            // circle.
            painter.drawPixmap(circle.adjusted(10, 10, -10, -10).toRect(), m_icon);
        } else {
            // A document: a page with three lines.
            painter.setBrush(Qt::white);
            // The page is 16 by 22, with its lines at a quarter, a half and three quarters of the
            // height: 5.5, 11 and 16.5 from the top.
            const QRectF page = circle.adjusted(14, 11, -14, -11);
            painter.drawRoundedRect(page, 2, 2);
            painter.setPen(QPen(m_color, 1.6));
            for (int i = 1; i <= 3; ++i)
                painter.drawLine(QPointF(page.left() + 3, page.top() + i * page.height() / 4),
                                 QPointF(page.right() - 3, page.top() + i * page.height() / 4));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release comes to the card that was pressed even if the pointer has left it, so
        // dragging off the card before letting go cancels the tap.
        if (rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!FocusRing::tapByKey(event, m_tapped))
            QWidget::keyPressEvent(event);
    }

private:
    QColor m_color;
    QPixmap m_icon;
    std::function<void()> m_tapped;
};

} // namespace

SectionGrid::SectionGrid(LectureProveder& lectures, bool desktop, QWidget* parent)
    : QWidget(parent), m_lectures(lectures), m_desktop(desktop), m_column(new QVBoxLayout(this)),
      m_rows(new LazyRowList(this))
{
    setObjectName(QStringLiteral("sectionGrid"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    m_rows->setObjectName(QStringLiteral("sectionRows"));
    m_rows->setSpacing(10);
    m_column->addWidget(m_rows);
    auto* busy = new BusyIndicator(this);
    busy->setObjectName(QStringLiteral("syllabusBusy"));
    busy->hide();
    m_busy = busy;
    m_column->addWidget(m_busy, 0, Qt::AlignHCenter);
    connect(&m_lectures, &LectureProveder::changed, this, &SectionGrid::refresh);
    // The provider may hold its sections already, with no further signal to come. refresh uses
    // m_busy unchecked, so the spinner has to exist by now.
    refresh();
}

SectionGrid::~SectionGrid() = default;

int SectionGrid::columnsFor(int w)
{
    // The limits are exclusive: a window of 1250 still has two columns, one of 1251 has three.
    if (w > 1250)
        return 3;
    if (w > 1000)
        return 2;
    return 1;
}

double SectionGrid::ratioFor(int w)
{
    // The limits at 1250 and 1000 match those of columnsFor, so the proportions change together
    // with the column count. The lower ones only reshape the single column.
    if (w > 1250)
        return 44.0 / 19.0;
    if (w > 1000)
        return 44.0 / 17.0;
    if (w > 980)
        return 55.0 / 18.0;
    if (w > 600)
        return 11.0 / 3.0;
    return 4.0;
}

QColor SectionGrid::accent(int index)
{
    // The second step keeps a negative index inside the palette: -1 gives -1 + 6 = 5, and 7 gives
    // 1.
    return kColors[((index % 6) + 6) % 6];
}

void SectionGrid::refresh()
{
    const LectureProveder& lectures = m_lectures;
    // A failed reload does not count while sections are held: their tiles stay and no failure is
    // shown.
    const bool failed = lectures.sectionsFailed() && lectures.examSections().isEmpty();
    if (failed && !m_failure) {
        // The panel is made at the first failure, then hidden and shown again. Its retry captures
        // the provider itself, not the grid.
        m_failure =
            new LoadFailurePanel(QStringLiteral("The syllabus could not be loaded."),
                                 [&lectures = m_lectures] { lectures.loadExamSectionsList(Constant::examId); });
        m_failure->setParent(this);
        m_column->insertWidget(0, m_failure);
    }
    if (m_failure)
        m_failure->setVisible(failed);
    m_busy->setVisible(lectures.sectionsLoading() && lectures.examSections().isEmpty());
    const auto& sections = lectures.examSections();
    // The same sections as the tiles were made from, by id and name.
    if (ShownRows::same(m_sections, sections,
                        [](const ExamSectionsList& section) { return std::tie(section.id, section.sectionName); }))
        return;
    m_sections = sections;
    // layoutTiles never works out 0 columns, so this forces it past its early return. Without it,
    // new sections in a grid of unchanged size would leave the old tiles standing.
    m_columns = 0; // the rows are made again
    layoutTiles();
    // Tab reaches the cards, made when the sections arrive, where the grid
    // stands among the page's controls: after the control before it, not
    // after every control the page made in the meantime.
    TabOrder::placeAt(this, this);
}

QList<QWidget*> SectionGrid::tilesMade() const
{
    QList<QWidget*> tiles;
    // Going by object name leaves out the nameless fillers that complete a short last row.
    for (QWidget* row : m_rows->rowsMade())
        tiles << row->findChildren<QWidget*>(QStringLiteral("SyllabusCard"), Qt::FindDirectChildrenOnly);
    return tiles;
}

void SectionGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutTiles();
}

void SectionGrid::layoutTiles()
{
    const int windowWidth = window() ? window()->width() : width();
    const int columns = m_desktop ? columnsFor(windowWidth) : 2;
    const double ratio = m_desktop ? ratioFor(windowWidth) : 11.0 / 9.0;
    // Measured as if the page's scroll bar were not there: tiles whose height
    // follows the bar make the bar come and go without end.
    int room = width();
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area && area->widget()) {
            // Adds back the width the bar takes: in an area 1000 wide whose content is 988, room
            // grows by 12 and comes out the same with or without the bar. Content wider than the
            // area adds nothing.
            room += qMax(0, area->contentsRect().width() - area->widget()->width());
            break;
        }
    }
    // Takes the gaps of 10 off before sharing: a room of 1240 in three columns gives (1240 - 20) /
    // 3 = 406. The lower limit of 1 covers a grid not yet given a width.
    const int tileWidth = qMax(1, (room - (columns - 1) * 10) / columns);
    // At 44 : 19 a tile 406 wide is 175 high. The floor of 140 is the card's own minimum height; a
    // mobile tile 145 wide would otherwise come to 118.
    const int tileHeight = qMax(140, int(tileWidth / ratio));
    // A change of width alone needs no new rows, as the layout of each row stretches its tiles.
    if (columns == m_columns && tileHeight == m_tileHeight)
        return;
    m_columns = columns;
    m_tileHeight = tileHeight;
    // Rows are made later, as they scroll into view, so the function keeps its own list, matching
    // the count and columns it was given.
    const QList<ExamSectionsList> sections = m_sections;
    const int count = int(sections.size());
    const bool desktop = m_desktop;
    // Rounds up: 7 sections in three columns make 3 rows, the last with one tile and two fillers.
    // No sections make no rows.
    m_rows->setRows((count + columns - 1) / columns,
                    [this, sections, count, columns, tileHeight, desktop](int row, QWidget* parent) {
                        auto* line = new QWidget(parent);
                        line->setFixedHeight(tileHeight);
                        auto* tiles = new QHBoxLayout(line);
                        tiles->setContentsMargins(0, 0, 0, 0);
                        tiles->setSpacing(10);
                        // Equal shares of the row, a short last row keeping the columns' width.
                        for (int c = 0; c < columns; ++c) {
                            const int i = row * columns + c;
                            QWidget* tile = nullptr;
                            if (i < count) {
                                const ExamSectionsList section = sections.at(i);
                                tile = new SyllabusCard(section.sectionName.value_or(QString()), accent(i),
                                                        desktop ? QString::fromLatin1(kIcons[i % 6]) : QString(),
                                                        [this, section] { Q_EMIT sectionChosen(section); });
                            } else {
                                tile = new QWidget;
                            }
                            // Ignoring the size hint lets the equal stretch alone set the widths;
                            // a long name cannot widen its column.
                            tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                            tiles->addWidget(tile, 1);
                        }
                        return line;
                    },
                    tileHeight);
}
