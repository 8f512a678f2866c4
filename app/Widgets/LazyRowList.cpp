#include "Widgets/LazyRowList.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMetaObject>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// Passes over the rows in view: a row measured taller or shorter than its
// estimate moves the ones below it, which may bring others into view.
constexpr int kLazySettlePasses = 4;

} // namespace

LazyRowList::LazyRowList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LazyRowList"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_offsets.assign(1, 0);
}

LazyRowList::~LazyRowList() = default;

void LazyRowList::setRows(int count, Factory factory, int estimatedHeight)
{
    while (!m_made.empty())
        dropRow(m_made.begin());
    m_count = std::max(0, count);
    m_factory = std::move(factory);
    m_estimate = std::max(1, estimatedHeight);
    m_heights.assign(std::size_t(m_count), -1);
    recomputeOffsets();
    heightChanged();
    updateRows();
}

void LazyRowList::rebuildRows()
{
    while (!m_made.empty())
        dropRow(m_made.begin());
    updateRows();
}

void LazyRowList::setSpacing(int spacing)
{
    m_spacing = spacing;
    recomputeOffsets();
    heightChanged();
    relayout();
}

QList<QWidget*> LazyRowList::rowsMade() const
{
    QList<QWidget*> rows;
    for (const auto& [row, widget] : m_made)
        rows << widget;
    return rows;
}

QSize LazyRowList::sizeHint() const
{
    return {200, m_offsets.back()};
}

QSize LazyRowList::minimumSizeHint() const
{
    return {0, m_offsets.back()};
}

void LazyRowList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != m_width) {
        // Rows wrap their text to the width: every height is measured anew.
        m_width = event->size().width();
        std::fill(m_heights.begin(), m_heights.end(), -1);
        for (const auto& [row, widget] : m_made)
            m_heights[std::size_t(row)] = measure(widget);
        recomputeOffsets();
        heightChanged();
    }
    updateRows();
}

void LazyRowList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateRows();
}

bool LazyRowList::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        m_scrollArea.clear();
    if (event->type() == QEvent::Move)
        updateRows();
    return QWidget::event(event);
}

bool LazyRowList::eventFilter(QObject* watched, QEvent* event)
{
    // The scroll area's viewport or any widget between it and this list
    // changed size or place: other rows may be in view now.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isAncestorOf(this))
        updateRows();
    if (event->type() == QEvent::LayoutRequest && !m_remeasurePending && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->parentWidget() == this) {
        // A row's content settled to another height (text laid out at its
        // real width, an image arrived): measure the rows again once.
        m_remeasurePending = true;
        QMetaObject::invokeMethod(this, &LazyRowList::remeasure, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void LazyRowList::remeasure()
{
    m_remeasurePending = false;
    bool moved = false;
    for (const auto& [row, widget] : m_made) {
        const int h = measure(widget);
        if (m_heights[std::size_t(row)] != h) {
            m_heights[std::size_t(row)] = h;
            moved = true;
        }
    }
    if (!moved)
        return;
    recomputeOffsets();
    heightChanged();
    relayout();
    updateRows();
}

void LazyRowList::watchScrollArea()
{
    if (m_scrollArea)
        return;
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
            m_scrollArea = area;
            // The scroll area moves its content before this runs (it connected first).
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyRowList::updateRows);
            for (QWidget* between = parentWidget(); between != area; between = between->parentWidget())
                between->installEventFilter(this);
            return;
        }
    }
}

QRect LazyRowList::visibleRect() const
{
    QRect shown = rect();
    for (const QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        shown &= up->rect().translated(-mapTo(up, QPoint(0, 0)));
        if (up->isWindow())
            break;
    }
    return shown;
}

int LazyRowList::measure(QWidget* row) const
{
    // A row of fixed height is that high: its hint would lay out its content
    // for nothing.
    if (row->minimumHeight() == row->maximumHeight())
        return std::max(1, row->minimumHeight());
    const int w = std::max(1, width());
    const int h = row->hasHeightForWidth() ? row->heightForWidth(w) : row->sizeHint().height();
    // A row of fixed height keeps it, whatever its text would wrap to.
    return std::max(1, std::clamp(h, row->minimumHeight(), row->maximumHeight()));
}

void LazyRowList::recomputeOffsets()
{
    m_offsets.resize(std::size_t(m_count) + 1);
    int top = 0;
    for (int row = 0; row < m_count; ++row) {
        m_offsets[std::size_t(row)] = top;
        const int h = m_heights[std::size_t(row)];
        top += (h < 0 ? m_estimate : h) + (row + 1 < m_count ? m_spacing : 0);
    }
    m_offsets[std::size_t(m_count)] = top;
}

void LazyRowList::heightChanged()
{
    updateGeometry();
    // As a scroll area's own content there is no layout above to pass the new
    // height on: resize at once, which the scroll area follows.
    watchScrollArea();
    if (m_scrollArea && parentWidget() == m_scrollArea->viewport() && height() != m_offsets.back())
        resize(width(), std::max(m_offsets.back(), m_scrollArea->viewport()->height()));
}

void LazyRowList::dropRow(std::map<int, QWidget*>::iterator it)
{
    // A row may go while one of its own buttons is being clicked.
    QWidget* widget = it->second;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
    m_made.erase(it);
}

void LazyRowList::relayout()
{
    for (const auto& [row, widget] : m_made) {
        widget->setGeometry(0, m_offsets[std::size_t(row)], width(), m_heights[std::size_t(row)]);
        widget->show();
    }
}

LazyRowList::Span LazyRowList::span() const
{
    Span span;
    const QRect shown = visibleRect();
    if (shown.isEmpty() || m_count <= 0)
        return span;
    // A screen's worth either side, so a scroll step finds its rows made.
    const int from = shown.top() - shown.height();
    const int to = shown.bottom() + shown.height();
    const auto rowAt = [this](int y) {
        return int(std::lower_bound(m_offsets.begin(), m_offsets.end() - 1, y) - m_offsets.begin()) - 1;
    };
    span.first = int(std::upper_bound(m_offsets.begin(), m_offsets.end() - 1, from) - m_offsets.begin()) - 1;
    span.first = std::max(span.first, 0);
    span.last = std::min(std::max(rowAt(to), span.first), m_count - 1);
    span.lastInView = std::clamp(rowAt(shown.bottom() + 1), span.first, span.last);
    return span;
}

bool LazyRowList::makeRow(int row)
{
    QWidget* widget = m_factory(row, this);
    widget->installEventFilter(this);
    m_made.emplace(row, widget);
    const int h = measure(widget);
    if (m_heights[std::size_t(row)] == h)
        return false;
    m_heights[std::size_t(row)] = h;
    return true;
}

void LazyRowList::updateRows()
{
    if (m_updating || !m_factory)
        return;
    m_updating = true;
    watchScrollArea();
    Span rows;
    for (int pass = 0; pass < kLazySettlePasses; ++pass) {
        rows = span();
        for (auto it = m_made.begin(); it != m_made.end();) {
            if (it->first < rows.first || it->first > rows.last)
                dropRow(it++);
            else
                ++it;
        }
        // The rows above the view are made now too: their heights place the ones in view.
        const int makeNow = m_belowViewLater ? rows.lastInView : rows.last;
        bool moved = false;
        for (int row = rows.first; row <= makeNow; ++row) {
            if (!m_made.count(row) && makeRow(row))
                moved = true;
        }
        if (!moved)
            break;
        recomputeOffsets();
        heightChanged();
    }
    relayout();
    m_updating = false;
    if (m_belowViewLater && rows.lastInView < rows.last)
        scheduleRowsBelow();
}

void LazyRowList::scheduleRowsBelow()
{
    if (m_belowPending)
        return;
    m_belowPending = true;
    QMetaObject::invokeMethod(this, &LazyRowList::makeNextRowBelow, Qt::QueuedConnection);
}

void LazyRowList::makeNextRowBelow()
{
    m_belowPending = false;
    if (m_updating || !m_factory)
        return;
    const Span rows = span();
    int row = rows.lastInView + 1;
    while (row <= rows.last && m_made.count(row))
        ++row;
    if (row > rows.last)
        return;
    m_updating = true;
    if (makeRow(row)) {
        recomputeOffsets();
        heightChanged();
    }
    relayout();
    m_updating = false;
    if (row < rows.last)
        scheduleRowsBelow();
}
