/*
 * Builds a fixed table that explains five question states, each with a letter, a painted sample
 * and a sentence. The constructor fills a grid with one header row and five data rows, leaving
 * gaps of one pixel between the cells. The paint handler then reads the finished geometry back
 * from that grid and draws the frame and the separating lines into those gaps. The grid therefore
 * has to be filled before the first paint.
 */
#include "StatusLegend.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "PaletteCell.h"

namespace {

const QColor kLine = Theme::kReviewCardBorder;
const QColor kText = Theme::kTextDark;

// One 35 x 35 sample cell of the legend.
class SampleCell final : public QWidget
{
public:
    SampleCell(PaletteCell::Look look, const QString& number, QWidget* parent)
        : QWidget(parent), m_look(look), m_number(number)
    {
        setFixedSize(35, 35);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PaletteCell::paint(painter, QRectF(rect()), m_look, m_number, 16);
    }

private:
    PaletteCell::Look m_look;
    QString m_number;
};

QLabel* cellLabel(const QString& text, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(AppFont::body(bold ? QFont::Bold : QFont::Normal));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    label->setAlignment(Qt::AlignCenter);
    // Overrides the minimum that the text would ask for, so long words cannot widen a column and
    // the grid's stretch factors decide the widths.
    label->setMinimumWidth(1);
    return label;
}

} // namespace

StatusLegend::StatusLegend(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("StatusLegend"));
    m_grid->setContentsMargins(1, 1, 1, 1);
    m_grid->setHorizontalSpacing(1);
    m_grid->setVerticalSpacing(1);
    // The widths share 2 + 3 + 6 = 11 parts, so with 550 px to share the columns get about 100,
    // 150 and 300.
    m_grid->setColumnStretch(0, 2);
    m_grid->setColumnStretch(1, 3);
    m_grid->setColumnStretch(2, 6);

    const QStringList header = {QStringLiteral("Sr.no"), QStringLiteral("Question \nwith status"),
                                QStringLiteral("Meaning")};
    for (int c = 0; c < 3; ++c) {
        QLabel* label = cellLabel(header.at(c), true, this);
        label->setContentsMargins(6, 8, 6, 8);
        m_grid->addWidget(label, 0, c);
    }

    struct Row
    {
        PaletteCell::Look look;
        const char* number;
    };
    // Parallel to labels() and meanings(): entry r of all three makes one row, so a state added
    // here needs an entry in both lists and a higher loop bound.
    const Row rows[5] = {
        {PaletteCell::Look::NotViewed, "0"},      {PaletteCell::Look::NotAnswered, "0"},
        {PaletteCell::Look::Answered, "0"},       {PaletteCell::Look::Marked, "6"},
        {PaletteCell::Look::AnsweredMarked, "0"},
    };
    const QStringList names = labels();
    const QStringList texts = meanings();
    for (int r = 0; r < 5; ++r) {
        QLabel* name = cellLabel(names.at(r), false, this);
        name->setFont(AppFont::lead());
        // Grid row 0 holds the headings, so entry r lands in row r + 1.
        m_grid->addWidget(name, r + 1, 0);
        m_grid->addWidget(new SampleCell(rows[r].look, QString::fromLatin1(rows[r].number), this), r + 1, 1,
                          Qt::AlignCenter);
        QLabel* meaning = cellLabel(texts.at(r), false, this);
        meaning->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        meaning->setContentsMargins(8, 8, 8, 8);
        m_grid->addWidget(meaning, r + 1, 2);
        // Leaves the 35 px sample 12 px of spare height, 6 above and 6 below, even when the
        // meaning fits on one line.
        m_grid->setRowMinimumHeight(r + 1, 47);
    }
}

StatusLegend::~StatusLegend() = default;

// Holds the five data rows' letters without a heading; index 0 belongs to the first state.
QStringList StatusLegend::labels()
{
    return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
            QStringLiteral("E*")};
}

QStringList StatusLegend::meanings()
{
    return {QStringLiteral("You have not visited the question yet"),
            QStringLiteral("You have not answered the question yet"),
            QStringLiteral("You have answered this question, but have not marked it for review"),
            QStringLiteral("You have NOT answered this question, but have marked the question for review"),
            QStringLiteral("You have answered the question as well as marked it for review")};
}

void StatusLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole stroke inside the
    // widget.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(kLine, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(outer, 5, 5);
    // Lines between the columns and the rows, at the cells' edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The label cells fill their columns; the sample cells are centred in theirs.
    const int firstLine = m_grid->itemAtPosition(1, 0)->geometry().right() + 1;
    // Both lines fall in the one-pixel gaps: a label covering x = 1 to 100 has right() = 100, and
    // its line goes to x = 101.
    const int secondLine = m_grid->itemAtPosition(1, 2)->geometry().left() - 1;
    for (int x : {firstLine, secondLine})
        painter.drawLine(x, 0, x, height() - 1);
    // Starts at 1 because each line is drawn above its row, and the header's top edge is already
    // the frame.
    for (int r = 1; r < m_grid->rowCount(); ++r) {
        const QRect cell = m_grid->cellRect(r, 0);
        painter.drawLine(0, cell.top() - 1, width() - 1, cell.top() - 1);
    }
}
