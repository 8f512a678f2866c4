/*
 * Lays a full-window widget over a window, shades it and slides the content in from the right. One
 * number, m_progress from 0 (out) to 1 (in), drives both the content's position and the strength
 * of the shade. open() runs it up and dismiss() runs it down from wherever it stands, after which
 * the panel deletes itself.
 */
#include "SidePanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "Palette.h"
#include "TickAnimation.h"

namespace {

int g_duration = 220;

} // namespace

SidePanel::SidePanel(QWidget* window, QWidget* content, int width, bool dismissible)
    : QWidget(window->window()), m_window(window->window()), m_content(content), m_width(width),
      m_dismissible(dismissible), m_slide(new TickAnimation(this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_slide->setDuration(std::chrono::milliseconds(g_duration));
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &TickAnimation::valueChanged, this, [this](qreal value) { place(value); });
    // The slide also finishes after opening; m_closing tells that end from the one that deletes
    // the panel.
    connect(m_slide, &TickAnimation::finished, this, [this] {
        if (m_closing)
            deleteLater();
    });
    content->setParent(this);
    m_window->installEventFilter(this);
    setGeometry(m_window->rect());
    hide();
}

SidePanel::~SidePanel() = default;

void SidePanel::setAnimationDuration(int milliseconds)
{
    // Each panel copies this value in its constructor, so panels already built keep their own
    // time.
    g_duration = milliseconds;
}

void SidePanel::open()
{
    // Must come before setFocus(), which takes the focus away from the opener.
    m_focus.remember(this);
    setGeometry(m_window->rect());
    show();
    raise();
    setFocus();
    if (m_slide->duration().count() <= 0) {
        place(1.0);
        return;
    }
    place(0.0);
    m_slide->start(0.0, 1.0);
}

void SidePanel::dismiss()
{
    // A second call does nothing, so closed() is emitted once, even if a receiver of
    // dismissedOutside() calls dismiss() itself.
    if (m_closing)
        return;
    m_closing = true;
    m_slide->stop();
    // The focus leaves at once, not when the slide has ended.
    if (isAncestorOf(QApplication::focusWidget()) || hasFocus() || !QApplication::focusWidget())
        m_focus.giveBack(this);
    Q_EMIT closed();
    if (m_slide->duration().count() <= 0) {
        hide();
        deleteLater();
        return;
    }
    // Starting from m_progress avoids a jump when the panel is dismissed half open.
    m_slide->start(m_progress, 0.0);
}

void SidePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Palette::faded(Palette::kScrim, m_progress));
}

void SidePanel::mousePressEvent(QMouseEvent* event)
{
    // The window beneath takes no click while the panel is open.
    event->accept();
    if (m_dismissible && m_content && !m_content->geometry().contains(event->position().toPoint())) {
        Q_EMIT dismissedOutside();
        dismiss();
    }
}

void SidePanel::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Escape && m_dismissible) {
        Q_EMIT dismissedOutside();
        dismiss();
    }
}

bool SidePanel::focusNextPrevChild(bool next)
{
    if (m_closing)
        return QWidget::focusNextPrevChild(next);
    // The result is ignored: even with no control to go to, Tab does not leave the panel.
    OverlayFocus::cycle(this, next);
    return true;
}

bool SidePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize) {
        setGeometry(m_window->rect());
        place(m_progress);
    }
    return QWidget::eventFilter(watched, event);
}

// In a window 1000 wide, a 400 px panel at progress 0.5 starts at 800, half in view; at 0 it
// starts at 1000, just out of sight.
void SidePanel::place(qreal progress)
{
    m_progress = progress;
    if (m_content)
        m_content->setGeometry(width() - int(m_width * progress), 0, m_width, height());
    update();
}
