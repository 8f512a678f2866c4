/*
 * Shows a pill-shaped gradient button that trades places with a progress indicator. The button and
 * a box holding the indicator are two pages of one stacked layout, and the current page index is
 * the only record of the busy state: setBusy() writes it and isBusy() reads it. Clicks on the
 * button are passed on as the bar's own signal.
 */
#include "ArrowBar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>

#include "BusyIndicator.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"

namespace {

class BarButton final : public QAbstractButton
{
public:
    explicit BarButton(const QString& label, QWidget* parent = nullptr)
        : QAbstractButton(parent), m_arrow(AssetImage::pixmap(QStringLiteral("assets/images/Group289993.png")))
    {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(45);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::StrongFocus);
    }

    QSize sizeHint() const override { return {200, 45}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient gradient(box.topLeft(), box.topRight());
        gradient.setColorAt(0, Theme::kSplash);
        gradient.setColorAt(1, Theme::kSplashDeep);
        QPainterPath shape;
        // A radius of half the box's height turns both ends into semicircles.
        shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(shape, gradient);
        // Pressing tints only the shape; label and arrow are painted later and keep their colours.
        if (isDown())
            painter.fillPath(shape, Theme::kShade30);
        if (hasFocus()) {
            painter.setPen(QPen(Theme::kPrimary, 1.5));
            painter.drawPath(shape);
        }

        QFont font = painter.font();
        font.setFamily(QStringLiteral("Sarabun"));
        font.setPixelSize(17);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, text());

        // The arrow's square keeps 6 pixels from the top and bottom and 8 from the right: in a bar
        // of 200 by 45 its side is 33 and it starts at x = 159.
        const int side = height() - 12;
        const QRect arrowBox(width() - side - 8, 6, side, side);
        if (!m_arrow.isNull()) {
            painter.drawPixmap(arrowBox, m_arrow);
        } else {
            // Without the asset, a plain white arrow keeps the bar readable.
            painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF c = QRectF(arrowBox).center();
            painter.drawLine(c + QPointF(-8, 0), c + QPointF(8, 0));
            painter.drawLine(c + QPointF(3, -5), c + QPointF(8, 0));
            painter.drawLine(c + QPointF(3, 5), c + QPointF(8, 0));
        }
    }

private:
    QPixmap m_arrow;
};

} // namespace

ArrowBar::ArrowBar(const QString& label, QWidget* parent)
    : QWidget(parent), m_button(new BarButton(label, this)), m_busy(new BusyIndicator(this, 36))
{
    m_button->setObjectName(label);
    m_busy->setColor(Theme::kSplash);
    auto* stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_button);
    // A stacked layout gives its page the whole area, so the indicator gets a box whose own layout
    // keeps it centred.
    auto* busyBox = new QWidget(this);
    auto* busyLayout = new QHBoxLayout(busyBox);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    busyLayout->addWidget(m_busy, 0, Qt::AlignCenter);
    // Added second, which makes it page 1; setBusy() and isBusy() rely on this order.
    stack->addWidget(busyBox);
    setFixedHeight(45);
    connect(m_button, &QAbstractButton::clicked, this, &ArrowBar::clicked);
}

ArrowBar::~ArrowBar() = default;

void ArrowBar::setBusy(bool busy)
{
    // The cast holds because the constructor installs a QStackedLayout on this widget.
    static_cast<QStackedLayout*>(layout())->setCurrentIndex(busy ? 1 : 0);
}

bool ArrowBar::isBusy() const
{
    return static_cast<QStackedLayout*>(layout())->currentIndex() == 1;
}
