/*
 * Rounds a page area in two ways: paint() fills a rounded panel on the caller's painter, while
 * PageCorners overlays the area and paints the shell's colour outside the same curve. An event
 * filter on the parent keeps the overlay at the area's size and above its children.
 */
#include "PageFrame.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace PageFrame {

void paint(QPainter& painter, const QRectF& rect, const QColor& background)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(rect, kRadius, kRadius);
    painter.restore();
}

} // namespace PageFrame

PageCorners::PageCorners(const QColor& shell, QWidget* area) : QWidget(area), m_shell(shell)
{
    setObjectName(QStringLiteral("pageCorners"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(area->rect());
    area->installEventFilter(this);
    raise();
}

PageCorners::~PageCorners() = default;

void PageCorners::paintEvent(QPaintEvent* event)
{
    // The page below repaints often (a clock, a spinner, a video): only a
    // repaint that reaches a corner has something to draw here.
    const int r = PageFrame::kRadius;
    // In an 800 by 600 area with r = 16, the bottom right square starts at (784, 584) and ends at
    // the area's edge.
    QRegion cornerSquares;
    for (const QPoint& at :
         {rect().topLeft(), QPoint(width() - r, 0), QPoint(0, height() - r), QPoint(width() - r, height() - r)})
        cornerSquares += QRect(at, QSize(r, r));
    if (!event->region().intersects(cornerSquares))
        return;
    // Whole rectangle minus rounded frame leaves just the four corner slivers, so the page's own
    // pixels stay untouched.
    QPainterPath corners;
    corners.addRect(QRectF(rect()));
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()), PageFrame::kRadius, PageFrame::kRadius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(corners.subtracted(frame), m_shell);
}

bool PageCorners::eventFilter(QObject* watched, QEvent* event)
{
    // Over the page whatever the area holds, at the area's size.
    if (watched == parentWidget()) {
        // A child added later is stacked above its siblings and would cover the corners until
        // raise().
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded || event->type() == QEvent::LayoutRequest)
            raise();
    }
    return QWidget::eventFilter(watched, event);
}
