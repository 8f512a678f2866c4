#include "BusyIndicator.h"

#include <QPainter>
#include <QVariantAnimation>

BusyIndicator::BusyIndicator(QWidget* parent, int diameter)
    : QWidget(parent), m_diameter(diameter), m_color(palette().color(QPalette::Highlight)),
      m_turn(new QVariantAnimation(this))
{
    setFixedSize(diameter, diameter);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(1100);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toReal();
        update();
    });
}

BusyIndicator::~BusyIndicator() = default;

void BusyIndicator::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize BusyIndicator::sizeHint() const
{
    return {m_diameter, m_diameter};
}

void BusyIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = m_diameter / 9.0;
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    painter.setPen(QPen(m_color, stroke, Qt::SolidLine, Qt::RoundCap));
    // Angles in sixteenths of a degree; Qt counts counter-clockwise.
    painter.drawArc(ring, int(-m_angle * 16), 270 * 16);
}

void BusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    m_turn->stop();
    QWidget::hideEvent(event);
}
