#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QAbstractScrollArea;

// A column of rows of any length that creates only the rows in view (and a
// screen's worth either side), so a reply of thousands of rows costs what a
// screenful costs. Rows are ordinary widgets made by a factory; each row's
// height is measured when it is first made and an estimate stands in until
// then. The column reports its whole height as its minimum, so the scroll
// area it sits in scrolls over every row. Laid out sideways it is a row of
// cards instead, in a scroll area that scrolls sideways; "height" then reads
// "width". Tab goes through the rows in their order, whenever each was made:
// Tab into the list from before it goes to the first row and Shift+Tab from
// after it to the last, each made where it was not, and Tab on from the rows
// made makes the next one, down to the last row; then on to what follows.
class LazyRowList final : public QWidget
{
    Q_OBJECT
public:
    using Factory = std::function<QWidget*(int row, QWidget* parent)>;

    enum class Direction { Down, Across };

    explicit LazyRowList(QWidget* parent = nullptr, Direction direction = Direction::Down);
    ~LazyRowList() override;

    // Replaces every row; heights measured so far are forgotten.
    void setRows(int count, Factory factory, int estimatedHeight);
    // Changes the number of rows, keeping the rows made that remain and their
    // heights: for rows that do not depend on how many there are (a page's
    // mark). More rows are made from the factory as they come into view.
    void setCount(int count);
    // Makes the rows in view again from the factory, keeping the count, the
    // heights and the scroll position (a row's content changed).
    void rebuildRows();
    // A row made changed its own size (not its content's layout): measures
    // the rows made again and places them.
    void remeasureRows() { remeasure(); }
    void setSpacing(int spacing);
    // The rows below the view (the screen's worth made ahead for scrolling)
    // are made one at a time from the event loop once the rows in view
    // stand, instead of with them: a list whose rows are costly to make
    // keeps the pass that shows it to the rows the student sees.
    void setRowsBelowViewLater(bool later) { m_belowViewLater = later; }
    // The rows near the view are taken from where the list would stand in
    // its scroll area's view if it were whole: the widgets between may hold
    // it shorter for a while (a card pinned to its old height as it grows to
    // hold the list), and the rows it shows as they let go are then made
    // with those in view (one at a time after them, with
    // setRowsBelowViewLater) instead of on the next larger frame. Down lists.
    void setNearWhole(bool whole) { m_nearWhole = whole; }
    // Called once rows were made (the view moved to them, or they were set).
    void setOnRowsMade(std::function<void()> made) { m_onRowsMade = std::move(made); }

    int count() const { return m_count; }
    Direction direction() const { return m_direction; }
    // The rows made so far, in row order.
    QList<QWidget*> rowsMade() const;
    // Gives the focus to row's first control, made if need be, and scrolls
    // it into view, as Tab into the row would; false when the row has none.
    bool focusRow(int row);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchScrollArea();
    // Whether the list stands where rows can come into view: in its scroll
    // area, or shown on its own.
    bool inAView();
    void remeasure();
    void relayout();
    void updateRows();
    void makeNextRowBelow();
    void scheduleRowsBelow();
    // The rows to keep (a screen's worth either side of the view) and the
    // last of them in view; an empty span when nothing is in view.
    struct Span
    {
        int first = 0;
        int last = -1;
        int lastInView = -1;
    };
    Span span() const;
    // Makes row and measures it; true when its height is not the one assumed.
    bool makeRow(int row);
    // The part of the list in view; near: with a screen's worth either side.
    QRect visibleRect(bool near) const;
    // Near the view as the list would be if it stood whole in its scroll
    // area's view, cut by no widget between.
    QRect visibleWholeRect() const;
    int measure(QWidget* row) const;
    // The rows' places along the list are kept as running sums of their
    // lengths (each with the spacing after it), so that a row measured anew
    // moves the ones below it without going over every row of the list.
    // Lays the sums out again for every row (their count, the spacing or the
    // estimate changed).
    void recomputeOffsets();
    // Sets row's measured height (-1: not measured) and moves the rows below.
    void setHeight(int row, int height);
    // How far along the list row starts; offsetOf(m_count) is its length.
    int offsetOf(int row) const;
    int lengthOf(int row) const;
    int total() const { return m_total; }
    void heightChanged();
    void dropRow(std::map<int, QWidget*>::iterator it);
    void dropAllRows();
    // The row that holds the keyboard focus (-1 for none) and which of its
    // controls has it.
    struct FocusPlace
    {
        int row = -1;
        int stop = 0;
    };
    FocusPlace focusedRow();
    // Gives the focus the list held while its rows were made again to the
    // row of that place (or the next one made), on the control of the same
    // place in it: a bookmark toggled by a key keeps the focus and its ring.
    void focusRowAgain(FocusPlace place);
    void chainTabOrder();
    // Ends an update of the rows made: lays them out, chains them for Tab
    // and tells that rows were made.
    void endUpdate();
    // The row's controls in the tab chain's order, as first found: once the
    // rows are chained, a row's controls may stand before the row itself,
    // and a walk from it would go round the whole window's chain.
    QList<QWidget*> rowControls(QWidget* row);
    // Tab (forward) or Shift+Tab reached one of the list's two ends in the
    // tab chain: the focus goes to the row it leads to, made if need be;
    // false when no row lies that way and the focus goes on past the list.
    bool enterByTab(QWidget* end, bool forward);
    // Scrolls the control that holds the focus, target or one it handed the
    // focus to inside this list, into view: always, or only when it is not
    // whole in view.
    void showFocusOf(QWidget* target, bool always);
    // Along the list: top and height down, left and width across.
    int along(const QRect& rect) const { return m_direction == Direction::Down ? rect.top() : rect.left(); }
    int length(const QSize& size) const { return m_direction == Direction::Down ? size.height() : size.width(); }

    Direction m_direction;
    // Where the rows' controls join the window's tab chain: made with the
    // list, so it stands where the list does. The rows' controls follow it,
    // then the tail. Neither keeps the focus: reached by Tab, each hands it
    // to the row it leads to (see enterByTab).
    QWidget* m_tabAnchor;
    QWidget* m_tabTail;
    // Whether a row made since the rows were set had a control Tab stops at;
    // rows without any (lines of text) give the list no Tab stop at all.
    bool m_rowMadeSinceSet = false;
    bool m_rowsHaveStops = false;
    int m_count = 0;
    int m_estimate = 40;
    int m_spacing = 0;
    int m_width = -1;
    Factory m_factory;
    std::function<void()> m_onRowsMade;
    bool m_madeSome = false;
    std::vector<int> m_heights; // -1: not measured yet
    // A Fenwick tree over the rows' lengths: entry i (from 1) holds the sum
    // of the (i & -i) lengths up to row i - 1.
    std::vector<int> m_sums;
    int m_total = 0;
    std::map<int, QWidget*> m_made;
    std::map<QWidget*, QList<QPointer<QWidget>>> m_controls;
    QPointer<QAbstractScrollArea> m_scrollArea;
    bool m_updating = false;
    bool m_remeasurePending = false;
    bool m_belowViewLater = false;
    bool m_nearWhole = false;
    bool m_belowPending = false;
};
