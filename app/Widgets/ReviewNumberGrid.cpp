/*
 * Shows a grid of round, numbered cells coloured by outcome and reports a clicked one by its
 * index. rebuild() copies the number and outcome of each question out of the review, then gives
 * LazyRowList the count of rows and a function that makes one row. NumberCell paints itself from
 * the outcome it was made with, so a changed answer shows only after another rebuild().
 */
#include "ReviewNumberGrid.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "LazyRowList.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "ReviewColors.h"
#include "ReviewIcons.h"

namespace {

namespace rc = ReviewColors;

// One round number cell: green for a right answer, red for a wrong one,
// grey with a black number for a question left unanswered.
class NumberCell final : public QAbstractButton
{
public:
    // outcome has to be 1, -1 or 0: the property calls any other value unanswered, while
    // paintEvent() would give it the cancel mark.
    NumberCell(const QString& number, int outcome, QWidget* parent) : QAbstractButton(parent), m_outcome(outcome)
    {
        setText(number);
        setFixedSize(44, 44);
        setCursor(Qt::PointingHandCursor);
        setProperty("outcome", outcome == 1 ? "right" : outcome == -1 ? "wrong" : "unanswered");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ring = m_outcome == 1 ? rc::kGreen : m_outcome == -1 ? rc::kRed : rc::kGrey;
        const QColor number = m_outcome == 0 ? QColor(Qt::black) : ring;
        painter.setPen(QPen(ring, 1.6));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(3, 3, 36, 36));
        painter.setPen(number);
        painter.setFont(AppFont::footnote(QFont::Medium));
        painter.drawText(QRectF(3, 3, 36, 36), Qt::AlignCenter, text());
        if (m_outcome != 0) {
            const auto kind = m_outcome == 1 ? ReviewIcons::Kind::CheckCircle : ReviewIcons::Kind::CancelCircle;
            // Painted last, over the ring's lower right: the mark covers 28 to 42 and so stays
            // inside the 44 of the cell.
            painter.drawPixmap(28, 28, ReviewIcons::pixmap(kind, 14, ring, devicePixelRatioF()));
        }
    }

private:
    int m_outcome; // 1 right, -1 wrong, 0 not answered
};

} // namespace

// columns must be above zero, as rebuild() divides by it.
ReviewNumberGrid::ReviewNumberGrid(int columns, QWidget* parent)
    : QWidget(parent), m_columns(columns), m_rows(new LazyRowList(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    m_rows->setSpacing(6);
    layout->addWidget(m_rows);
    layout->addStretch(1);
}

ReviewNumberGrid::~ReviewNumberGrid() = default;

int ReviewNumberGrid::cellCount() const
{
    return m_count;
}

void ReviewNumberGrid::rebuild(const ExamQuestionAnswerProveder& review)
{
    // The outcome and number of each cell, read once; a line of cells is
    // made when it comes into view, so a test of thousands of questions
    // costs a screenful. The number's text is made with its cell.
    struct Cell
    {
        qint64 number = 0;
        int outcome = 0;
    };
    const auto& questions = review.questionAnswers();
    QList<Cell> cells;
    cells.reserve(questions.size());
    // isAnswered() is asked first, so a skipped question counts as 0 and not as wrong. A question
    // without a display order gets the number 0.
    for (const auto& q : questions)
        cells.append({q.displayOrder.value_or(0), !q.isAnswered() ? 0 : q.isRight() ? 1 : -1});
    m_count = int(cells.size());
    const int columns = m_columns;
    // Rounds up: 23 questions in 5 columns give (23 + 4) / 5 = 5 rows, and no questions give 4 / 5
    // = 0. The function holds its own copy of cells, since it can run after rebuild() has
    // returned.
    m_rows->setRows((m_count + columns - 1) / columns,
                    [this, cells, columns](int row, QWidget* parent) {
                        auto* line = new QWidget(parent);
                        auto* box = new QHBoxLayout(line);
                        box->setContentsMargins(0, 0, 0, 0);
                        box->setSpacing(6);
                        for (int column = 0; column < columns; ++column) {
                            const int i = row * columns + column;
                            if (i >= cells.size()) {
                                // Fills the free places of the last row so that its cells keep to
                                // the columns above: with 23 questions in 5 columns, indexes 23
                                // and 24 are empty.
                                box->addStretch(1);
                                continue;
                            }
                            auto* cell =
                                new NumberCell(QString::number(cells.at(i).number), cells.at(i).outcome, line);
                            // i is the position in the review's list, not the number printed on
                            // the cell.
                            connect(cell, &QAbstractButton::clicked, this, [this, i] { Q_EMIT cellChosen(i); });
                            box->addWidget(cell, 1, Qt::AlignCenter);
                        }
                        line->setFixedHeight(44);
                        return line;
                    },
                    44);
}
