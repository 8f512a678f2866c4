/*
 * Shows a series' sections as a row of chips and passes a click on one back to the series.
 * setSections compares the new list with the one held: a changed list goes to rebuild, an equal
 * one just has its marks moved. rebuild either shares the width among the chips or puts them in a
 * lazily filled row inside a scroll area. Both ways go through makeChip, which files each chip in
 * m_chips by its index. That map is how setSections and chips() reach the chips that exist at the
 * moment.
 */
#include "Widgets/SectionChipStrip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "Kit/AppFont.h"
#include "Kit/TabOrder.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "LazyRowList.h"
#include "Model/ServiceText.h"
#include "Provider/TestSeriesProveder.h"

namespace {

const QColor kAccent = Theme::kSplash;
const QColor kDark = Theme::kPrimary;
constexpr QColor kSeparator = Theme::kChipSeparator;
constexpr int kMobileHeight = 40;
constexpr int kDesktopHeight = 46;
constexpr int kScrollFrom = 5;

} // namespace

SectionChip::SectionChip(const QString& text, bool first, bool last, bool separator, QWidget* parent)
    : QAbstractButton(parent), m_first(first), m_last(last), m_separator(separator)
{
    // The painted name is cut at 120 characters and elided again when the chip is narrow, so the
    // tooltip takes the name with the clamp's own default limit.
    setText(ServiceText::clamp(text, 120));
    setToolTip(ServiceText::clamp(text));
    setCursor(Qt::PointingHandCursor);
    setFont(AppFont::footnote(QFont::Medium));
}

SectionChip::~SectionChip() = default;

void SectionChip::setSelected(bool selected, bool separator)
{
    m_selected = selected;
    m_separator = separator;
    update();
}

QSize SectionChip::sizeHint() const
{
    // The 36 covers the text box's inset of 10 on each side and 16 to spare: a name 80 wide gives
    // a chip of 116 and a text box of 96, so nothing is elided at this width.
    return {fontMetrics().horizontalAdvance(text()) + 36, kMobileHeight};
}

void SectionChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    if (m_selected) {
        const qreal radius = box.height() / 2;
        QPainterPath path;
        // The pieces added below overlap the rounded box. With the default odd-even rule the
        // overlap would be left unfilled.
        path.setFillRule(Qt::WindingFill);
        // A middle chip gets radius 0 and is a plain rectangle. A first chip of 116 by 40 gets
        // radius 20, and the half from x = 58 to 116 then covers its right-hand curves. A single
        // chip is both first and last and stays a full pill.
        path.addRoundedRect(box, m_first || m_last ? radius : 0, m_first || m_last ? radius : 0);
        // Square off the inner ends: only the strip's own ends are round.
        if (!m_first)
            path.addRect(box.adjusted(0, 0, -box.width() / 2, 0));
        if (!m_last)
            path.addRect(box.adjusted(box.width() / 2, 0, 0, 0));
        painter.fillPath(path.simplified(), kAccent);
    }
    painter.setPen(m_selected ? QColor(Qt::white) : kDark);
    painter.setFont(font());
    const QRect textBox = rect().adjusted(10, 0, -10, 0);
    painter.drawText(textBox, Qt::AlignCenter,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
    if (m_separator) {
        painter.setPen(QPen(kSeparator, 1));
        const qreal middle = box.height() / 2;
        // Half a pixel in from the edge, the 1-pixel pen falls inside the chip's last column. On a
        // chip 40 high the line runs from y = 10 to 30.
        painter.drawLine(QPointF(box.right() - 0.5, middle - 10), QPointF(box.right() - 0.5, middle + 10));
    }
}

SectionChipStrip::SectionChipStrip(TestSeriesProveder& series, Form form, QWidget* parent)
    : QWidget(parent), m_series(series), m_form(form)
{
    setObjectName(QStringLiteral("SectionChipStrip"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    // The extra 2 are the layout's margins of 1 above and below, which keep the chips off the
    // outline: 42 high on mobile, 48 on desktop.
    setFixedHeight((form == Form::Mobile ? kMobileHeight : kDesktopHeight) + 2);
}

SectionChipStrip::~SectionChipStrip() = default;

void SectionChipStrip::setSections(const QList<Mocks>& sections, const std::optional<int>& selected)
{
    // m_built makes the first call build even when it brings an empty list, which would equal the
    // initial m_sections.
    const bool changed = !m_built || sections != m_sections;
    m_sections = sections;
    m_selected = selected;
    if (changed) {
        rebuild();
        return;
    }
    for (auto it = m_chips.cbegin(); it != m_chips.cend(); ++it) {
        if (!it.value())
            continue;
        const int i = it.key();
        // With nothing selected no chip is marked, whatever ids the sections carry. The index is
        // in range because the map was filled from an equal list.
        const bool isSelected = selected.has_value() && m_sections.at(i).id == selected;
        const bool last = i == m_sections.size() - 1;
        // The separator is worked out again with the mark, since a chip that loses the selection
        // gets its separator back.
        it.value()->setSelected(isSelected, m_form == Form::Mobile && !isSelected && !last);
    }
}

QList<QAbstractButton*> SectionChipStrip::chips() const
{
    QList<QAbstractButton*> made;
    // A chip deleted with its cell leaves a null pointer in the map, which is skipped. The map's
    // order makes the result run from left to right.
    for (const QPointer<SectionChip>& chip : m_chips) {
        if (chip)
            made.append(chip);
    }
    return made;
}

SectionChip* SectionChipStrip::makeChip(int i, QWidget* parent)
{
    const Mocks& section = m_sections.at(i);
    const bool last = i == m_sections.size() - 1;
    const bool isSelected = m_selected.has_value() && section.id == m_selected;
    auto* chip = new SectionChip(section.sectionName.value_or(QString()), i == 0, last,
                                 m_form == Form::Mobile && !isSelected && !last, parent);
    chip->setSelected(isSelected, m_form == Form::Mobile && !isSelected && !last);
    chip->setObjectName(QStringLiteral("chip%1").arg(i));
    TestSeriesProveder* series = &m_series;
    // The section is captured by value, so the click does not depend on m_sections staying as it
    // is. With the series as context, the connection ends when either the chip or the series is
    // destroyed.
    connect(chip, &QAbstractButton::clicked, series, [series, section] { series->chooseSection(section); });
    m_chips.insert(i, chip);
    return chip;
}

void SectionChipStrip::rebuild()
{
    m_built = true;
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    // Later: a rebuild may run inside a chip's own click.
    LayoutTools::clear(layout, LayoutTools::Removal::Later);
    // The old chips may live on until their delayed removal, so their pointers are not null yet.
    // Left in the map, they would be re-marked by setSections with indexes that may lie beyond the
    // new list.
    m_chips.clear();
    m_scroll = nullptr;
    m_row = nullptr;
    m_scrolling = m_form == Form::Mobile || m_sections.size() >= kScrollFrom;

    if (!m_scrolling) {
        // A few chips share the strip's width.
        for (int i = 0; i < m_sections.size(); ++i) {
            SectionChip* chip = makeChip(i, this);
            chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
            layout->addWidget(chip, 1);
        }
    } else {
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("chipScroll"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        // The chips' row is the scroll area's content and sizes itself: only
        // the chips in view are made, so a series of thousands of sections
        // costs a screenful.
        m_scroll->setWidgetResizable(false);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The desktop strip shows its scrollbar, which can be dragged. The
        // mobile strip is no higher than its pills: a bar would be drawn
        // across them, so it scrolls by a swipe or the wheel instead.
        m_scroll->setHorizontalScrollBarPolicy(m_form == Form::Desktop ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
        if (m_form == Form::Mobile) {
            // Only touch starts the swipe, so a mouse press still reaches the chips as a click.
            QScroller::grabGesture(m_scroll->viewport(), QScroller::TouchGesture);
            m_scroll->viewport()->installEventFilter(this);
        }
        m_scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("transparent")) +
                                Theme::thinHorizontalScrollBar(Theme::kTealHandle, 6, 18));
        layout->addWidget(m_scroll);
        auto* row = new LazyRowList(nullptr, LazyRowList::Direction::Across);
        row->setObjectName(QStringLiteral("chipRow"));
        row->setAutoFillBackground(false);
        // On desktop the chips are 46 - 8 = 38 high, which leaves 8 pixels of the strip for the
        // scrollbar below them.
        const int chipHeight = m_form == Form::Mobile ? kMobileHeight : kDesktopHeight - 8;
        // Each chip stands in a cell as wide as its name, centred in the row's height.
        row->setRows(
            int(m_sections.size()),
            [this, chipHeight](int i, QWidget* parent) {
                auto* cell = new QWidget(parent);
                auto* box = new QVBoxLayout(cell);
                box->setContentsMargins(0, 0, 0, 0);
                SectionChip* chip = makeChip(i, cell);
                chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                chip->setFixedHeight(chipHeight);
                box->addWidget(chip, 0, Qt::AlignVCenter);
                cell->setFixedWidth(chip->sizeHint().width());
                return cell;
            },
            160);
        // The row was made without a parent; the scroll area takes ownership of it here.
        m_scroll->setWidget(row);
        m_row = row;
    }
    // The chips come with the sections, after the page: Tab reaches them
    // where the strip stands, before the list under it.
    TabOrder::placeAt(this, this);
}

bool SectionChipStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        // A mouse wheel turns vertically: on the mobile strip it moves the
        // pills sideways.
        QScrollBar* bar = m_scroll->horizontalScrollBar();
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        const int steps = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        if (bar->maximum() > 0 && steps != 0) {
            // One notch of 120 moves three single steps: with a single step of 20, 120 * 20 * 3 /
            // 120 = 60 pixels. Multiplying first keeps the small turns of a fine wheel, as 15
            // still gives 7. Turning up moves towards the first chip.
            bar->setValue(bar->value() - steps * bar->singleStep() * 3 / 120);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SectionChipStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kAccent, 1));
    painter.setBrush(Qt::white);
    // The inset of half a pixel puts the 1-pixel outline wholly inside the widget, and half the
    // remaining height as radius makes the ends semicircles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}
