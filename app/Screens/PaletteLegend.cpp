/*
 * Shows the five palette states as sample tiles with labels, each tile holding a count. The
 * constructor builds the tiles once; setCounts then passes each number to the tile at the same
 * index, and a tile repaints itself only when its number changed. Drawing a tile is left to
 * PaletteCell::paint, so the samples match the palette's own shapes.
 */
#include "PaletteLegend.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "PaletteCell.h"

namespace {

class CountTile final : public QWidget
{
public:
    CountTile(PaletteCell::Look look, QWidget* parent) : QWidget(parent), m_look(look) { setFixedSize(30, 30); }

    void setCount(int count)
    {
        if (count == m_count)
            return;
        m_count = count;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PaletteCell::paint(painter, QRectF(rect()), m_look, QString::number(m_count), 12);
    }

private:
    PaletteCell::Look m_look;
    int m_count = 0;
};

} // namespace

PaletteLegend::PaletteLegend(QWidget* parent) : QWidget(parent), m_counts(5, 0)
{
    setObjectName(QStringLiteral("PaletteLegend"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // The index ties three lists together: this order, that of labels() and that of the counts
    // given to setCounts. Reordering one alone would put numbers or names beside the wrong tile.
    const PaletteCell::Look looks[5] = {PaletteCell::Look::NotAnswered, PaletteCell::Look::Answered,
                                        PaletteCell::Look::NotViewed, PaletteCell::Look::Marked,
                                        PaletteCell::Look::AnsweredMarked};
    const QStringList names = labels();
    // Two columns, the last row alone: the box stays short in the panel.
    for (int i = 0; i < 5; ++i) {
        auto* tile = new CountTile(looks[i], this);
        m_tiles.append(tile);
        auto* label = new QLabel(names.at(i), this);
        label->setFont(AppFont::caption());
        label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
        label->setWordWrap(true);
        // Each entry takes a tile column and a label column. Index 3 lands in row 1, columns 2 and
        // 3; index 4 starts row 2, its label spanning columns 1 to 3.
        const int row = i / 2;
        const int column = (i % 2) * 2;
        grid->addWidget(tile, row, column);
        grid->addWidget(label, row, column + 1, 1, i == 4 ? 3 : 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

PaletteLegend::~PaletteLegend() = default;

QStringList PaletteLegend::labels()
{
    return {QStringLiteral("Not Answered"), QStringLiteral("Answered"), QStringLiteral("Not Viewed"),
            QStringLiteral("Marked"), QStringLiteral("Answered & Mark for Review ")};
}

void PaletteLegend::setCounts(const QList<int>& counts)
{
    // The list is kept as given, while the loop stops at the shorter of tiles and counts; with
    // fewer than five counts the remaining tiles keep their old numbers. The cast holds because
    // the constructor appends nothing but CountTile objects.
    m_counts = counts;
    for (int i = 0; i < m_tiles.size() && i < counts.size(); ++i)
        static_cast<CountTile*>(m_tiles.at(i))->setCount(counts.at(i));
}

void PaletteLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::kPlainOption, 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset centres the 1 pixel pen inside the widget, so the border is not clipped
    // at its edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}
