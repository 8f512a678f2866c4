#include "ReviewNumberGrid.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QPainter>

#include "Kit/AppFont.h"
#include "LayoutTools.h"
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
            painter.drawPixmap(28, 28, ReviewIcons::pixmap(kind, 14, ring, devicePixelRatioF()));
        }
    }

private:
    int m_outcome; // 1 right, -1 wrong, 0 not answered
};

} // namespace

ReviewNumberGrid::ReviewNumberGrid(int columns, QWidget* parent)
    : QWidget(parent), m_columns(columns), m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(4, 4, 4, 4);
    m_grid->setSpacing(6);
    m_grid->setAlignment(Qt::AlignTop);
}

ReviewNumberGrid::~ReviewNumberGrid() = default;

int ReviewNumberGrid::cellCount() const
{
    return m_grid->count();
}

void ReviewNumberGrid::rebuild(const ExamQuestionAnswerProveder& review)
{
    LayoutTools::clear(m_grid, LayoutTools::Removal::LaterDetached);
    const auto& questions = review.questionAnswers();
    for (int i = 0; i < questions.size(); ++i) {
        const auto& q = questions[i];
        const int outcome = !q.isAnswered() ? 0 : q.isRight() ? 1 : -1;
        auto* cell = new NumberCell(QString::number(q.displayOrder.value_or(0)), outcome, this);
        connect(cell, &QAbstractButton::clicked, this, [this, i] { Q_EMIT cellChosen(i); });
        m_grid->addWidget(cell, i / m_columns, i % m_columns, Qt::AlignCenter);
    }
    for (int column = 0; column < m_columns; ++column)
        m_grid->setColumnStretch(column, 1);
}
