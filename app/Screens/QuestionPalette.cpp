/*
 * Paints the question numbers as centred rows of square tiles and reports a chosen one by mouse or
 * keyboard. Painting, hit testing, arrow keys and the focus ring all take their geometry from
 * tileRect(), so they agree. Two positions are kept apart: m_current, set from outside, and
 * m_keyTile, where the ring stands. Choosing a tile emits tileClicked() and leaves m_current alone
 * until setCurrentIndex() is called.
 */
#include "QuestionPalette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include "Kit/FocusRing.h"

QuestionPalette::QuestionPalette(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QuestionPalette"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag layouts would not ask heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QuestionPalette::~QuestionPalette() = default;

void QuestionPalette::setLooks(const QList<PaletteCell::Look>& looks)
{
    if (looks == m_looks)
        return;
    const bool resized = looks.size() != m_looks.size();
    m_looks = looks;
    if (resized) {
        updateGeometry();
        // A new count can leave the ring past the end. A focused palette keeps its tile as far as
        // the list allows; otherwise the ring returns to the current question.
        moveKeyTile(hasFocus() ? m_keyTile : m_current);
    }
    update();
}

void QuestionPalette::setCurrentIndex(int index)
{
    m_current = index;
    // While the student walks the palette, the ring stays where the keys put it.
    if (!hasFocus())
        moveKeyTile(index);
}

void QuestionPalette::moveKeyTile(int index)
{
    // With 10 tiles, 12 becomes 9 and -1 becomes 0. The inner qMax keeps the upper bound at 0 for
    // an empty list.
    m_keyTile = qBound(0, index, qMax(0, int(m_looks.size()) - 1));
    showKeyTile();
}

void QuestionPalette::showKeyTile()
{
    const QRect tile = m_looks.isEmpty() ? QRect() : tileRect(m_keyTile);
    FocusRing::ringPart(this, tile);
    // Without focus the view is not scrolled, so a change of question from outside leaves the
    // student's scroll position alone.
    if (!hasFocus() || tile.isEmpty())
        return;
    // Bring the tile into the view of the scroll area the palette lies in.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area && area->widget() && area->widget()->isAncestorOf(this)) {
            const QPoint centre = mapTo(area->widget(), tile.center());
            // The margins are half a tile plus a gap, so the whole tile comes into view and not
            // just its centre.
            area->ensureVisible(centre.x(), centre.y(), kTile / 2 + kGap, kTile / 2 + kGap);
            return;
        }
    }
}

int QuestionPalette::columns(int width) const
{
    // A row has one gap fewer than tiles, so one gap is added to the width before dividing. The
    // minimum of 1 keeps the divisions by this value valid.
    return qMax(1, (width + kGap) / (kTile + kGap));
}

int QuestionPalette::heightForWidth(int width) const
{
    const int perRow = columns(width);
    // Rounds up: 12 tiles at 5 per row give (12 + 4) / 5 = 3 rows.
    const int rows = (int(m_looks.size()) + perRow - 1) / perRow;
    return rows == 0 ? 0 : rows * kTile + (rows - 1) * kGap;
}

QSize QuestionPalette::sizeHint() const
{
    const int width = 5 * kTile + 4 * kGap;
    return {width, heightForWidth(width)};
}

QRect QuestionPalette::tileRect(int index) const
{
    const int perRow = columns(width());
    const int row = index / perRow;
    const int column = index % perRow;
    // Rows are centred; the last one holds what is left.
    const int inRow = qMin(perRow, int(m_looks.size()) - row * perRow);
    const int rowWidth = inRow * kTile + (inRow - 1) * kGap;
    const int left = (width() - rowWidth) / 2;
    return {left + column * (kTile + kGap), row * (kTile + kGap), kTile, kTile};
}

void QuestionPalette::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (int i = 0; i < m_looks.size(); ++i) {
        const QRect tile = tileRect(i);
        if (tile.intersects(event->rect()))
            PaletteCell::paint(painter, QRectF(tile), m_looks.at(i), QString::number(i + 1), 14);
    }
}

void QuestionPalette::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    for (int i = 0; i < m_looks.size(); ++i) {
        if (tileRect(i).contains(at)) {
            // The ring moves before the signal, so a slot that sets another current question has
            // the last word. A click in a gap does neither.
            moveKeyTile(i);
            Q_EMIT tileClicked(i);
            return;
        }
    }
}

void QuestionPalette::keyPressEvent(QKeyEvent* event)
{
    if (m_looks.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int count = int(m_looks.size());
    const int perRow = columns(width());
    switch (event->key()) {
    case Qt::Key_Left:
        moveKeyTile(qMax(0, m_keyTile - 1));
        break;
    case Qt::Key_Right:
        moveKeyTile(qMin(count - 1, m_keyTile + 1));
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // To the tile of the row above or below that stands closest under
        // or over this one (the last row is centred); the first and the last
        // row keep the ring.
        const int row = m_keyTile / perRow + (event->key() == Qt::Key_Up ? -1 : 1);
        // Leaving the switch here still accepts the key, so it does not travel on to a parent.
        if (row < 0 || row * perRow >= count)
            break;
        const int x = tileRect(m_keyTile).center().x();
        // With 12 tiles at 5 per row, Down from index 5 reaches 10 and from index 9 reaches 11. On
        // a tie the left tile stays.
        int nearest = row * perRow;
        for (int i = nearest + 1; i < qMin(count, (row + 1) * perRow); ++i) {
            if (qAbs(tileRect(i).center().x() - x) < qAbs(tileRect(nearest).center().x() - x))
                nearest = i;
        }
        moveKeyTile(nearest);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            Q_EMIT tileClicked(m_keyTile);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void QuestionPalette::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The ring starts from the current question each time the focus arrives, not from where the
    // keys last left it.
    moveKeyTile(m_current);
}

void QuestionPalette::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width can change the number of columns, so the ring has to be placed again.
    showKeyTile();
}
