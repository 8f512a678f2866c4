#include "Widgets/LazyRowList.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMetaObject>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <ranges>

namespace {

// Passes over the rows in view: a row measured taller or shorter than its
// estimate moves the ones below it, which may bring others into view.
constexpr int kLazySettlePasses = 4;

// The controls Tab reaches in row, in their order in the chain: they follow
// the row there, so the walk ends once all are found.
QList<QWidget*> controlsOf(QWidget* row)
{
    QList<QWidget*> controls;
    qsizetype wanted = 0;
    for (QWidget* child : row->findChildren<QWidget*>())
        wanted += (child->focusPolicy() & Qt::TabFocus) ? 1 : 0;
    if (row->focusPolicy() & Qt::TabFocus)
        controls << row;
    for (QWidget* next = row->nextInFocusChain(); wanted > 0 && next && next != row;
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && row->isAncestorOf(next)) {
            controls << next;
            --wanted;
        }
    }
    return controls;
}

// Puts second right after first among the widgets Tab stops at. Each
// placement walks the window's whole chain, so one already in place is left.
void placeAfter(QWidget* first, QWidget* second)
{
    for (QWidget* next = first->nextInFocusChain(); next && next != first; next = next->nextInFocusChain()) {
        if (next == second)
            return;
        if (next->focusPolicy() & Qt::TabFocus)
            break;
    }
    QWidget::setTabOrder(first, second);
}

// Whether controls are the stops of the tab chain right after first, in order.
bool standAfter(QWidget* first, const QList<QWidget*>& controls)
{
    qsizetype next = 0;
    for (QWidget* widget = first->nextInFocusChain(); widget && widget != first && next < controls.size();
         widget = widget->nextInFocusChain()) {
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (widget != controls.at(next))
            return false;
        ++next;
    }
    return next == controls.size();
}

// Of a row's controls, those that can take the focus now.
QList<QWidget*> tabStopsOf(QWidget* row, QList<QWidget*> stops)
{
    stops.removeIf([row](const QWidget* control) { return !control->isEnabled() || !control->isVisibleTo(row); });
    return stops;
}

// One end of the list in the window's tab chain, of no size. It never keeps
// the focus: reached by Tab (or handed the focus otherwise) it passes it to
// the row it leads to, or on past the list when there is none.
class TabEnd final : public QWidget
{
public:
    using Entered = std::function<bool(QWidget* end, bool forward)>;

    TabEnd(const QString& name, Entered entered, QWidget* parent) : QWidget(parent), m_entered(std::move(entered))
    {
        setObjectName(name);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        const bool forward = event->reason() != Qt::BacktabFocusReason;
        if (m_entered(this, forward))
            return;
        if (forward)
            focusNextChild();
        else
            focusPreviousChild();
    }

private:
    Entered m_entered;
};

// Keeps the object the last click, key or touch anywhere in the application
// was given to (or passed on to, when the first did not take it): while it
// is handled, the row that holds that object may be asked to go.
class InputWatch final : public QObject
{
public:
    // Installed on the application once, with the first list.
    static void install()
    {
        if (!s_watch && qApp) {
            s_watch = new InputWatch(qApp);
            qApp->installEventFilter(s_watch);
        }
    }
    // Whether row holds the object the last input was given to.
    static bool within(const QObject* row)
    {
        for (const QObject* up = s_watch ? s_watch->m_receiver.data() : nullptr; up; up = up->parent()) {
            if (up == row)
                return true;
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            m_receiver = watched;
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    static inline QPointer<InputWatch> s_watch;
    QPointer<QObject> m_receiver;
};

} // namespace

LazyRowList::LazyRowList(QWidget* parent, Direction direction) : QWidget(parent), m_direction(direction)
{
    setObjectName(QStringLiteral("LazyRowList"));
    if (direction == Direction::Down)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    const auto entered = [this](QWidget* end, bool forward) { return enterByTab(end, forward); };
    m_tabAnchor = new TabEnd(QStringLiteral("tabAnchor"), entered, this);
    m_tabTail = new TabEnd(QStringLiteral("tabTail"), entered, this);
    m_sums.assign(1, 0);
    InputWatch::install();
}

LazyRowList::~LazyRowList() = default;

void LazyRowList::setRows(int count, Factory factory, int estimatedHeight)
{
    const FocusPlace focused = focusedRow();
    dropAllRows();
    m_rowMadeSinceSet = false;
    m_rowsHaveStops = false;
    m_count = std::max(0, count);
    m_factory = std::move(factory);
    m_estimate = std::max(1, estimatedHeight);
    m_heights.assign(std::size_t(m_count), -1);
    recomputeOffsets();
    heightChanged();
    updateRows();
    focusRowAgain(focused);
}

void LazyRowList::setCount(int count)
{
    count = std::max(0, count);
    if (count == m_count)
        return;
    const bool updating = m_updating;
    m_updating = true;
    while (!m_made.empty() && m_made.rbegin()->first >= count)
        dropRow(std::prev(m_made.end()));
    m_updating = updating;
    m_count = count;
    m_heights.resize(std::size_t(count), -1);
    recomputeOffsets();
    heightChanged();
    updateRows();
}

void LazyRowList::rebuildRows()
{
    const FocusPlace focused = focusedRow();
    dropAllRows();
    updateRows();
    focusRowAgain(focused);
}

LazyRowList::FocusPlace LazyRowList::focusedRow()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        return {};
    for (const auto& [row, widget] : m_made) {
        if (widget == focus || widget->isAncestorOf(focus)) {
            const QList<QWidget*> stops = tabStopsOf(widget, rowControls(widget));
            return {row, int(std::max<qsizetype>(0, stops.indexOf(focus)))};
        }
    }
    return {};
}

void LazyRowList::focusRowAgain(FocusPlace place)
{
    // Only where the list still holds the focus it kept while its rows went.
    if (place.row < 0 || !hasFocus() || m_made.empty())
        return;
    const auto made = m_made.lower_bound(std::min(place.row, m_count - 1));
    if (made == m_made.end())
        return;
    const QList<QWidget*> stops = tabStopsOf(made->second, rowControls(made->second));
    if (stops.isEmpty())
        return;
    // The same control of the same row stands for the one that went: where
    // Tab had put the focus, the ring shows on it again.
    const bool same = made->first == place.row && place.stop < stops.size();
    stops.at(same ? place.stop : 0)->setFocus(same ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void LazyRowList::dropAllRows()
{
    // A row that goes with the focus in it would pass the focus on to the
    // next row, which goes next, and so on down the list, each scrolled
    // to: the list holds the focus meanwhile.
    if (const QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
    const bool updating = m_updating;
    m_updating = true;
    while (!m_made.empty())
        dropRow(m_made.begin());
    m_updating = updating;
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
    if (m_direction == Direction::Across)
        return {total(), 40};
    return {200, total()};
}

QSize LazyRowList::minimumSizeHint() const
{
    if (m_direction == Direction::Across)
        return {total(), 0};
    return {0, total()};
}

void LazyRowList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int across = m_direction == Direction::Down ? event->size().width() : event->size().height();
    if (across != m_width) {
        // Rows wrap their text to the width: every height is measured anew.
        m_width = across;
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
        static_cast<QWidget*>(watched)->isAncestorOf(this)) {
        // A scroll area's own content follows its view's size.
        if (event->type() == QEvent::Resize && watched == parentWidget() && m_scrollArea &&
            watched == m_scrollArea->viewport())
            heightChanged();
        updateRows();
    }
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
            setHeight(row, h);
            moved = true;
        }
    }
    if (!moved)
        return;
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
            // A box that scrolls only the other way (a wide table's sideways
            // scroller) moves no row into view: the page around it does.
            const bool down = m_direction == Direction::Down;
            const Qt::ScrollBarPolicy along =
                down ? area->verticalScrollBarPolicy() : area->horizontalScrollBarPolicy();
            const Qt::ScrollBarPolicy across =
                down ? area->horizontalScrollBarPolicy() : area->verticalScrollBarPolicy();
            if (along == Qt::ScrollBarAlwaysOff && across != Qt::ScrollBarAlwaysOff)
                continue;
            m_scrollArea = area;
            // The scroll area moves its content before this runs (it connected first).
            QScrollBar* bar =
                m_direction == Direction::Down ? area->verticalScrollBar() : area->horizontalScrollBar();
            connect(bar, &QScrollBar::valueChanged, this, &LazyRowList::updateRows);
            // Every widget above, up to the window: a page scrolled around
            // the scroll area (or around the list) moves one of them.
            for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
                up->installEventFilter(this);
                if (up->isWindow())
                    break;
            }
            return;
        }
    }
}

bool LazyRowList::inAView()
{
    // A list taken out of its page (the page replacing it) has left the
    // scroll area it filled: without one it would make every row, which for
    // a long list is a freeze of seconds on its way out.
    if (m_scrollArea && !m_scrollArea->isAncestorOf(this))
        m_scrollArea.clear();
    watchScrollArea();
    return m_scrollArea || isVisible();
}

QRect LazyRowList::visibleRect(bool near) const
{
    QRect shown = rect();
    for (const QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        QRect view = up->rect();
        // Near the view: a screen's worth of each view either side of it, so
        // a scroll step finds its rows made, also where the list starts below
        // the fold of a page around it.
        if (near && m_direction == Direction::Down)
            view.adjust(0, -view.height(), 0, view.height());
        else if (near)
            view.adjust(-view.width(), 0, view.width(), 0);
        shown &= view.translated(-mapTo(up, QPoint(0, 0)));
        if (up->isWindow())
            break;
    }
    return shown;
}

QRect LazyRowList::visibleWholeRect() const
{
    // The list at its whole length, cut only by its scroll area's view and a
    // screen's worth either side: the widgets between are taken to let the
    // list stand whole there.
    const QWidget* viewport = m_scrollArea->viewport();
    const QRect view = viewport->rect().adjusted(0, -viewport->height(), 0, viewport->height());
    const QRect whole(0, 0, width(), std::max(height(), total()));
    return whole & view.translated(-mapTo(viewport, QPoint(0, 0)));
}

int LazyRowList::measure(QWidget* row) const
{
    if (m_direction == Direction::Across) {
        if (row->minimumWidth() == row->maximumWidth())
            return std::max(1, row->minimumWidth());
        return std::max(1, std::clamp(row->sizeHint().width(), row->minimumWidth(), row->maximumWidth()));
    }
    // A row of fixed height is that high: its hint would lay out its content
    // for nothing.
    if (row->minimumHeight() == row->maximumHeight())
        return std::max(1, row->minimumHeight());
    const int w = std::max(1, width());
    const int h = row->hasHeightForWidth() ? row->heightForWidth(w) : row->sizeHint().height();
    // A row of fixed height keeps it, whatever its text would wrap to.
    return std::max(1, std::clamp(h, row->minimumHeight(), row->maximumHeight()));
}

int LazyRowList::lengthOf(int row) const
{
    const int h = m_heights[std::size_t(row)];
    return (h < 0 ? m_estimate : h) + (row + 1 < m_count ? m_spacing : 0);
}

void LazyRowList::recomputeOffsets()
{
    // Each entry takes its own row's length, then passes its sum on to the
    // entry that covers it: every sum is made in one walk.
    const std::size_t n = std::size_t(m_count);
    m_sums.assign(n + 1, 0);
    m_total = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        const int length = lengthOf(int(i - 1));
        m_total += length;
        m_sums[i] += length;
        if (const std::size_t up = i + (i & (~i + 1)); up <= n)
            m_sums[up] += m_sums[i];
    }
}

void LazyRowList::setHeight(int row, int height)
{
    const int before = lengthOf(row);
    m_heights[std::size_t(row)] = height;
    const int change = lengthOf(row) - before;
    if (change == 0)
        return;
    m_total += change;
    for (std::size_t i = std::size_t(row) + 1; i < m_sums.size(); i += i & (~i + 1))
        m_sums[i] += change;
}

int LazyRowList::offsetOf(int row) const
{
    if (row >= m_count)
        return m_total;
    int sum = 0;
    for (std::size_t i = std::size_t(std::max(row, 0)); i > 0; i -= i & (~i + 1))
        sum += m_sums[i];
    return sum;
}

void LazyRowList::heightChanged()
{
    updateGeometry();
    // As a scroll area's own content there is no layout above to pass the new
    // height on: resize at once, which the scroll area follows.
    watchScrollArea();
    if (!m_scrollArea || parentWidget() != m_scrollArea->viewport())
        return;
    if (m_direction == Direction::Down && height() != total())
        resize(width(), std::max(total(), m_scrollArea->viewport()->height()));
    // Sideways the list is also as high as the view (less its margins, which
    // the rows keep free above and below them).
    const QSize view = m_scrollArea->viewport()->size();
    if (m_direction == Direction::Across && size() != QSize(std::max(total(), view.width()), view.height()))
        resize(std::max(total(), view.width()), view.height());
}

void LazyRowList::dropRow(std::map<int, QWidget*>::iterator it)
{
    QWidget* widget = it->second;
    m_controls.erase(widget);
    m_made.erase(it);
    widget->removeEventFilter(this);
    // A row may go while one of its own controls is handling a click or a
    // key (a card that opens makes its line again): that row is let go once
    // the event is done, out of the list meanwhile. Any other is deleted
    // where it stands: taken out of the list first, it and every control in
    // it would be styled anew only to go.
    const QWidget* focus = QApplication::focusWidget();
    const bool inUse = (focus && (focus == widget || widget->isAncestorOf(focus))) || InputWatch::within(widget);
    widget->hide();
    if (inUse) {
        widget->setParent(nullptr);
        widget->deleteLater();
    } else {
        delete widget;
    }
}

QList<QWidget*> LazyRowList::rowControls(QWidget* row)
{
    // Known while the row holds the same controls; a row that made or lost
    // one since is walked again.
    qsizetype wanted = (row->focusPolicy() & Qt::TabFocus) ? 1 : 0;
    for (QWidget* child : row->findChildren<QWidget*>())
        wanted += (child->focusPolicy() & Qt::TabFocus) ? 1 : 0;
    QList<QWidget*> controls;
    if (const auto known = m_controls.find(row); known != m_controls.end()) {
        for (const QPointer<QWidget>& control : known->second) {
            if (control && (control->focusPolicy() & Qt::TabFocus))
                controls << control.data();
        }
        if (controls.size() == wanted)
            return controls;
    }
    controls = controlsOf(row);
    QList<QPointer<QWidget>>& kept = m_controls[row];
    kept.clear();
    for (QWidget* control : controls)
        kept << control;
    return controls;
}

void LazyRowList::relayout()
{
    for (const auto& [row, widget] : m_made) {
        if (m_direction == Direction::Down)
            widget->setGeometry(0, offsetOf(row), width(), m_heights[std::size_t(row)]);
        else
            widget->setGeometry(offsetOf(row), contentsMargins().top(), m_heights[std::size_t(row)],
                                height() - contentsMargins().top() - contentsMargins().bottom());
        widget->show();
    }
}

LazyRowList::Span LazyRowList::span() const
{
    Span span;
    const bool whole = m_nearWhole && m_direction == Direction::Down && m_scrollArea &&
                       m_scrollArea->viewport()->isAncestorOf(this);
    const QRect nearView = whole ? visibleWholeRect() | visibleRect(true) : visibleRect(true);
    if (nearView.isEmpty() || m_count <= 0)
        return span;
    const int from = along(nearView);
    const int to = from + length(nearView.size()) - 1;
    // The rows' offsets, searched as a sorted list of m_count entries.
    const auto rows = std::views::iota(0, m_count);
    const auto offset = [this](int row) { return offsetOf(row); };
    const auto rowAt = [&](int y) {
        return int(std::ranges::lower_bound(rows, y, {}, offset) - rows.begin()) - 1;
    };
    span.first = int(std::ranges::upper_bound(rows, from, {}, offset) - rows.begin()) - 1;
    span.first = std::max(span.first, 0);
    span.last = std::min(std::max(rowAt(to), span.first), m_count - 1);
    const QRect shown = visibleRect(false);
    if (shown.isEmpty()) {
        // Nothing in view yet: the rows near it are all "below the view".
        span.lastInView = span.first - 1;
        return span;
    }
    const int last = along(shown) + length(shown.size()) - 1;
    span.lastInView = std::clamp(rowAt(last + 1), span.first, span.last);
    return span;
}

void LazyRowList::endUpdate()
{
    relayout();
    chainTabOrder();
    m_updating = false;
    if (m_madeSome && m_onRowsMade) {
        m_madeSome = false;
        m_onRowsMade();
    }
}

void LazyRowList::chainTabOrder()
{
    // Rows made later (above the view, on the way back up) would stand at the
    // end of the window's tab chain: each row's controls follow the row before.
    QWidget* previous = m_tabAnchor;
    for (const auto& [row, widget] : m_made) {
        const QList<QWidget*> controls = rowControls(widget);
        if (controls.isEmpty())
            continue;
        if (!standAfter(previous, controls)) {
            // Each put right after the one before the row, from the last:
            // Qt looks back from the control it places for the stop before
            // it, which is then the row's next control, not past every label
            // of the controls placed already (a row of thousands of controls
            // took minutes).
            for (auto control = controls.crbegin(); control != controls.crend(); ++control)
                QWidget::setTabOrder(previous, *control);
        }
        previous = controls.last();
        m_rowsHaveStops = true;
    }
    placeAfter(previous, m_tabTail);
    // The ends lead Tab into rows not made yet, so they are stops of the
    // chain, unless the rows made show that the list has nothing Tab stops
    // at. One that holds the focus now is passing it on.
    const bool stops = m_count > 0 && (m_rowsHaveStops || !m_rowMadeSinceSet);
    for (QWidget* end : {m_tabAnchor, m_tabTail}) {
        if (stops || !end->hasFocus())
            end->setVisible(stops);
    }
}

bool LazyRowList::enterByTab(QWidget* end, bool forward)
{
    if (m_updating || !m_factory || m_count <= 0)
        return false;
    // Into the list from before it: its first row; from after it (Shift+Tab):
    // its last. From the rows made, on to the next row on that side.
    int row = 0;
    if (end == m_tabAnchor)
        row = forward ? 0 : (m_made.empty() ? -1 : m_made.begin()->first - 1);
    else
        row = forward ? (m_made.empty() ? m_count : m_made.rbegin()->first + 1) : m_count - 1;
    m_updating = true;
    QWidget* target = nullptr;
    bool moved = false;
    for (const int step = forward ? 1 : -1; row >= 0 && row < m_count && !target; row += step) {
        if (!m_made.count(row) && makeRow(row))
            moved = true;
        const QList<QWidget*> stops = tabStopsOf(m_made.at(row), rowControls(m_made.at(row)));
        if (!stops.isEmpty())
            target = forward ? stops.first() : stops.last();
        else if (!m_rowsHaveStops)
            break; // rows without controls: nothing to go through
    }
    if (moved)
        heightChanged();
    endUpdate();
    if (!target)
        return false;
    target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Shown where it stands; the rows around it are made as the view moves.
    // The target can hand the focus on (the end of a list inside a row goes
    // to that list's own row): what is shown is the control that took it,
    // now and again once the layouts it moved have settled.
    showFocusOf(target, true);
    QMetaObject::invokeMethod(
        this, [this, held = QPointer<QWidget>(target)] { showFocusOf(held, false); }, Qt::QueuedConnection);
    return true;
}

bool LazyRowList::focusRow(int row)
{
    if (m_updating || !m_factory || row < 0 || row >= m_count)
        return false;
    m_updating = true;
    const bool moved = !m_made.count(row) && makeRow(row);
    if (moved)
        heightChanged();
    endUpdate();
    const QList<QWidget*> stops = tabStopsOf(m_made.at(row), rowControls(m_made.at(row)));
    if (stops.isEmpty())
        return false;
    QWidget* target = stops.first();
    target->setFocus(Qt::TabFocusReason);
    showFocusOf(target, true);
    QMetaObject::invokeMethod(
        this, [this, held = QPointer<QWidget>(target)] { showFocusOf(held, false); }, Qt::QueuedConnection);
    return true;
}

void LazyRowList::showFocusOf(QWidget* target, bool always)
{
    auto* area = qobject_cast<QScrollArea*>(m_scrollArea.data());
    QWidget* focus = QApplication::focusWidget();
    if (!area || !target || !focus || (focus != target && !isAncestorOf(focus)))
        return;
    const QRect place(focus->mapTo(area->viewport(), QPoint(0, 0)), focus->size());
    if (always || !area->viewport()->rect().contains(place))
        area->ensureWidgetVisible(focus);
}

bool LazyRowList::makeRow(int row)
{
    QWidget* widget = m_factory(row, this);
    m_madeSome = true;
    m_rowMadeSinceSet = true;
    widget->installEventFilter(this);
    m_made.emplace(row, widget);
    const int h = measure(widget);
    if (m_heights[std::size_t(row)] == h)
        return false;
    setHeight(row, h);
    return true;
}

void LazyRowList::updateRows()
{
    if (m_updating || !m_factory || !inAView())
        return;
    m_updating = true;
    Span rows;
    for (int pass = 0; pass < kLazySettlePasses; ++pass) {
        rows = span();
        // The row that holds the keyboard focus stays: dropping it would move
        // the focus on, and its scroll area back to where the focus went.
        QWidget* focus = window() ? window()->focusWidget() : nullptr;
        for (auto it = m_made.begin(); it != m_made.end();) {
            const bool focused = focus && it->second->isAncestorOf(focus);
            if ((it->first < rows.first || it->first > rows.last) && !focused)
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
        heightChanged();
    }
    endUpdate();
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
    if (m_updating || !m_factory || !inAView())
        return;
    const Span rows = span();
    int row = rows.lastInView + 1;
    while (row <= rows.last && m_made.count(row))
        ++row;
    if (row > rows.last)
        return;
    m_updating = true;
    if (makeRow(row))
        heightChanged();
    relayout();
    chainTabOrder();
    m_updating = false;
    m_madeSome = false;
    if (m_onRowsMade)
        m_onRowsMade();
    if (row < rows.last)
        scheduleRowsBelow();
}
