/*
 * Paints the attempt's three counts as ring widgets with captions. The constructor builds the
 * rings once with "0" in each; refresh() later changes only their texts, read from the first
 * result record, and each ring repaints itself. figures() reads the texts back from the rings, so
 * it returns what is on show.
 */
#include "ReviewSummary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "ReviewColors.h"
#include "ReviewIcons.h"

namespace rc = ReviewColors;

// A ring holding a count, with an optional badge at its lower right.
class ReviewSummary::Ring final : public QWidget
{
public:
    Ring(const QColor& ring, const QColor& text, std::optional<ReviewIcons::Kind> badge, QWidget* parent)
        : QWidget(parent), m_ring(ring), m_text(text), m_badge(badge)
    {
        // Room for the 44-pixel circle at 3 and for the 16-pixel badge at 36, which ends exactly
        // at 52.
        setFixedSize(52, 52);
    }
    void setValue(const QString& value)
    {
        m_value = value;
        update();
    }
    const QString& value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_ring, 3));
        painter.setBrush(Qt::white);
        // Inset by 3 so that the pen, which lies half outside the circle, isn't cut off: it
        // reaches from 1.5 to 48.5.
        painter.drawEllipse(QRectF(3, 3, 44, 44));
        painter.setPen(m_text);
        painter.setFont(AppFont::bodyLarge(QFont::DemiBold));
        painter.drawText(QRectF(3, 3, 44, 44), Qt::AlignCenter, m_value);
        // Drawn last, so the badge covers the ring's lower right.
        if (m_badge)
            painter.drawPixmap(36, 36, ReviewIcons::pixmap(*m_badge, 16, m_ring, devicePixelRatioF()));
    }

private:
    QColor m_ring;
    QColor m_text;
    std::optional<ReviewIcons::Kind> m_badge;
    QString m_value = QStringLiteral("0");
};

ReviewSummary::ReviewSummary(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    // Adds a row of ring and caption below the earlier ones, so the order of the calls is the
    // order on screen.
    auto line = [this, layout](Ring* ring, const QString& text, const QColor& color) {
        auto* row = new QHBoxLayout;
        row->setSpacing(14);
        row->addWidget(ring);
        auto* caption = new QLabel(text, this);
        caption->setFont(AppFont::body(QFont::Medium));
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, color);
        caption->setPalette(palette);
        row->addWidget(caption, 1);
        layout->addLayout(row);
    };
    // The rings have to exist before line() lays them out; this widget owns them as their parent.
    m_right = new Ring(rc::kGreen, rc::kGreen, ReviewIcons::Kind::CheckCircle, this);
    m_notAnswered = new Ring(rc::kGrey, Qt::black, std::nullopt, this);
    m_wrong = new Ring(rc::kRed, rc::kRed, ReviewIcons::Kind::CancelCircle, this);
    line(m_right, QStringLiteral("Answered Right"), rc::kGreen);
    line(m_notAnswered, QStringLiteral("Not Answered"), Qt::black);
    line(m_wrong, QStringLiteral("Answered Wrong"), rc::kRed);
}

ReviewSummary::~ReviewSummary() = default;

void ReviewSummary::refresh(const ExamQuestionAnswerProveder& review)
{
    const auto& results = review.results();
    // A count the first record lacks shows as 0, like an empty result list.
    auto figure = [&results](std::optional<qint64> ExamQuestionAnswerModel::Result::*field) {
        // The field comes as a pointer to member, so the three counts share one test for the empty
        // list, on which first() must not be called.
        return results.isEmpty() ? QStringLiteral("0") : QString::number((results.first().*field).value_or(0));
    };
    m_right->setValue(figure(&ExamQuestionAnswerModel::Result::rightAnswered));
    m_notAnswered->setValue(figure(&ExamQuestionAnswerModel::Result::notAttempted));
    m_wrong->setValue(figure(&ExamQuestionAnswerModel::Result::wrongAnswered));
}

QStringList ReviewSummary::figures() const
{
    return {m_right->value(), m_notAnswered->value(), m_wrong->value()};
}
