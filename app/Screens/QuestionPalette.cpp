#include "QuestionPalette.h"

#include <QMouseEvent>
#include <QPainter>

QuestionPalette::QuestionPalette(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QuestionPalette"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
}

QuestionPalette::~QuestionPalette() = default;

void QuestionPalette::setLooks(const QList<PaletteCell::Look>& looks)
{
    if (looks == m_looks)
        return;
    const bool resized = looks.size() != m_looks.size();
    m_looks = looks;
    if (resized)
        updateGeometry();
    update();
}

int QuestionPalette::columns(int width) const
{
    return qMax(1, (width + kGap) / (kTile + kGap));
}

int QuestionPalette::heightForWidth(int width) const
{
    const int perRow = columns(width);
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
            Q_EMIT tileClicked(i);
            return;
        }
    }
}
