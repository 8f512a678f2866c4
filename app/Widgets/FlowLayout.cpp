/*
 * Places layout items in rows that wrap at the available width. A single routine, arrange(), both
 * measures and places: heightForWidth() runs it dry to learn the height a width needs, and
 * setGeometry() runs it again to move the items, so both break rows by the same rule. The layout
 * owns the items in m_items until takeAt() hands one out. A change of items or spread invalidates
 * the layout, which makes Qt ask for its sizes again.
 */
#include "FlowLayout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), m_horizontal(horizontalSpacing), m_vertical(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

void FlowLayout::setSpread(Spread spread)
{
    m_spread = spread;
    invalidate();
}

FlowLayout::~FlowLayout()
{
    // Only the layout items go here; a widget behind an item belongs to its parent widget.
    qDeleteAll(m_items);
}

// Items added or taken after the layout was shown must be laid out again
// (the pager rebuilds its buttons in place): both invalidate the layout.
void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // value() gives null for an index out of range, which is how Qt's layout code finds the end of
    // the items.
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // The height of 0 does no harm: arrange() reads only the position and width of the rectangle.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One row as wide as every item side by side.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width() + (width > 0 ? m_horizontal : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    struct Placed
    {
        QLayoutItem* item;
        QSize size;
    };
    auto sizeOf = [](QLayoutItem* item) {
        QSize size = item->sizeHint();
        if (item->hasHeightForWidth())
            size.setHeight(item->heightForWidth(size.width()));
        return size;
    };
    int y = area.y();
    int used = 0;
    auto placeRow = [&](const QList<Placed>& row) {
        int rowHeight = 0;
        int width = 0;
        for (const Placed& placed : row) {
            rowHeight = std::max(rowHeight, placed.size.height());
            width += placed.size.width();
        }
        const int count = int(row.size());
        const int free = std::max(0, area.width() - width - m_horizontal * (count - 1));
        // Positions stay fractional and are rounded per item, so rounding errors do not add up
        // along the row.
        double left = area.x();
        double gap = m_horizontal;
        // Two items 40 wide in an area of 100 with spacing 6 leave 14 free. Evenly adds 14/3
        // before, between and after them; Between puts all 14 into the one gap, so the second item
        // spans 60 to 100. A lone item has no gap to widen and stays at the start.
        if (m_spread == Spread::Evenly) {
            left += double(free) / (count + 1);
            gap += double(free) / (count + 1);
        } else if (m_spread == Spread::Between && count > 1) {
            gap += double(free) / (count - 1);
        }
        for (const Placed& placed : row) {
            if (apply)
                placed.item->setGeometry(QRect(QPoint(qRound(left), y), placed.size));
            left += placed.size.width() + gap;
        }
        // The spacing below a row counts for the next row only, so the last one adds none to the
        // height.
        used = y + rowHeight;
        y += rowHeight + m_vertical;
    };
    QList<Placed> row;
    int x = area.x();
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = sizeOf(item);
        // QRect::right() is one less than x plus width, hence the + 1. The first item of a row is
        // never wrapped, so one wider than the area gets a row of its own.
        if (!row.isEmpty() && x + size.width() > area.right() + 1) {
            placeRow(row);
            row.clear();
            x = area.x();
        }
        row.append({item, size});
        x += size.width() + m_horizontal;
    }
    if (!row.isEmpty())
        placeRow(row);
    else
        used = area.y();
    // The top margin is already in used, which started from area.y().
    return used - rect.y() + margins.bottom();
}
