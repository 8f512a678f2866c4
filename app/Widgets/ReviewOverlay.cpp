/*
 * Covers its host with a shade and places one panel at the right or bottom edge. open() remembers
 * the focus, shows and raises the overlay and moves the focus in; Escape or a press beside the
 * panel closes it, and closeEvent() gives the focus back before closed() goes out. Closing deletes
 * the overlay, so each opening needs a new one.
 */
#include "ReviewOverlay.h"

#include <QKeyEvent>

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "Kit/Theme.h"

ReviewOverlay::ReviewOverlay(QWidget* host, Edge edge, int extent)
    : QWidget(host), m_host(host), m_edge(edge), m_extent(extent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    host->installEventFilter(this);
    hide();
}

ReviewOverlay::~ReviewOverlay() = default;

void ReviewOverlay::setPanel(QWidget* panel)
{
    m_panel = panel;
    panel->setParent(this);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    place();
}

void ReviewOverlay::open()
{
    m_focus.remember(this);
    place();
    show();
    raise();
    // On the panel's first control; a panel without one keeps it on the overlay.
    setFocus();
    OverlayFocus::cycle(this, true);
}

void ReviewOverlay::place()
{
    setGeometry(m_host->rect());
    if (!m_panel)
        return;
    if (m_edge == Edge::Right) {
        // A host narrower than the extent gets a panel of its full width: extent 360 on a host of
        // 300 gives 300, while on a host of 1000 the panel starts at 640.
        const int width = std::min(m_extent, m_host->width());
        m_panel->setGeometry(m_host->width() - width, 0, width, m_host->height());
    } else {
        const int height = std::min(m_extent, m_host->height());
        m_panel->setGeometry(0, m_host->height() - height, m_host->width(), height);
    }
}

void ReviewOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::kShade110);
}

void ReviewOverlay::mousePressEvent(QMouseEvent* event)
{
    // Presses that the panel's own widgets ignore arrive here too, hence the test of its geometry;
    // with no panel set, any press closes.
    if (!m_panel || !m_panel->geometry().contains(event->position().toPoint()))
        close();
}

void ReviewOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

bool ReviewOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // Keeps the overlay as large as the host; the event itself still goes on to the host.
    if (watched == m_host && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

bool ReviewOverlay::focusNextPrevChild(bool next)
{
    OverlayFocus::cycle(this, next);
    // Tab counts as handled in either direction, so Qt does not move the focus on to widgets
    // beneath the overlay.
    return true;
}

void ReviewOverlay::closeEvent(QCloseEvent* event)
{
    m_host->removeEventFilter(this);
    m_focus.giveBack(this);
    Q_EMIT closed();
    QWidget::closeEvent(event);
}
