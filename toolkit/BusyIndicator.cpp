/*
 * Draws an arc that turns for as long as the widget is shown. Each value from the animation
 * becomes the angle and asks for a repaint, and the end of one turn starts the next. Showing the
 * widget starts the cycle from zero and hiding it stops it.
 */
#include "BusyIndicator.h"

#include <QPainter>

#include "TickAnimation.h"

BusyIndicator::BusyIndicator(QWidget* parent, int diameter)
    : QWidget(parent), m_diameter(diameter), m_color(palette().color(QPalette::Highlight)),
      m_turn(new TickAnimation(this))
{
    setFixedSize(diameter, diameter);
    m_turn->setDuration(std::chrono::milliseconds(1100));
    connect(m_turn, &TickAnimation::valueChanged, this, [this](qreal value) {
        m_angle = value;
        update();
    });
    // One turn after another while shown.
    connect(m_turn, &TickAnimation::finished, this, [this] { m_turn->start(0.0, 360.0); });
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
    // For a diameter of 36 the pen is 4 wide and the ring 28 across. Half the pen lies outside the
    // ring's path, so the inset keeps it from being cut off at the edge.
    const qreal stroke = m_diameter / 9.0;
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    painter.setPen(QPen(m_color, stroke, Qt::SolidLine, Qt::RoundCap));
    // Angles in sixteenths of a degree; Qt counts counter-clockwise.
    painter.drawArc(ring, int(-m_angle * 16), 270 * 16);
}

void BusyIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_angle = 0;
    m_turn->start(0.0, 360.0);
}

void BusyIndicator::hideEvent(QHideEvent* event)
{
    m_turn->stop();
    QWidget::hideEvent(event);
}
