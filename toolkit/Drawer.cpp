/*
 * Slides a panel in from the left edge of a host widget and dims the host behind it. Opening and
 * closing set m_open and run the slide, whose values pass through place to move the panel and set
 * the dim. When a slide ends with the drawer closed, it hides. An event filter on the host keeps
 * the drawer at the host's size.
 */
#include "Drawer.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

#include "Palette.h"
#include "TickAnimation.h"

Drawer::Drawer(QWidget* host) : QWidget(host), m_host(host), m_slide(new TickAnimation(this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_slide->setDuration(std::chrono::milliseconds(220));
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &TickAnimation::valueChanged, this, [this](qreal value) { place(value); });
    connect(m_slide, &TickAnimation::finished, this, [this] {
        if (!m_open)
            hide();
    });
    host->installEventFilter(this);
    setGeometry(host->rect());
    hide();
}

Drawer::~Drawer() = default;

void Drawer::setPanel(QWidget* panel, int width)
{
    m_panel = panel;
    m_width = width;
    panel->setParent(this);
    panel->show();
    place(m_progress);
}

// Just forgets the panel: it remains a child of the drawer, and is deleted with it, until the
// caller gives it another parent.
QWidget* Drawer::takePanel()
{
    QWidget* panel = m_panel;
    m_panel = nullptr;
    return panel;
}

void Drawer::openDrawer()
{
    if (m_open)
        return;
    m_open = true;
    m_focus.remember(this);
    setGeometry(m_host->rect());
    show();
    raise();
    // As if Tab had entered the panel: a keyboard student sees where they are.
    if (!m_panel || !OverlayFocus::cycle(m_panel, true))
        setFocus();
    // Starts from the current position, so a drawer reopened while 0.4 open goes on from there
    // without a jump.
    m_slide->start(m_progress, 1.0);
    Q_EMIT openChanged(true);
}

void Drawer::closeDrawer(bool animated)
{
    if (!m_open)
        return;
    m_open = false;
    m_slide->stop();
    // Focus goes back if it is inside the drawer or nowhere; a control elsewhere that has since
    // taken it keeps it.
    if (isAncestorOf(QApplication::focusWidget()) || hasFocus() || !QApplication::focusWidget())
        m_focus.giveBack(this);
    if (animated && m_slide->duration().count() > 0) {
        m_slide->start(m_progress, 0.0);
    } else {
        place(0);
        hide();
    }
    Q_EMIT openChanged(false);
}

void Drawer::setAnimationDuration(int milliseconds)
{
    m_slide->setDuration(std::chrono::milliseconds(milliseconds));
}

void Drawer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Palette::faded(Palette::kScrim, m_progress));
}

void Drawer::mousePressEvent(QMouseEvent* event)
{
    if (!m_panel || !m_panel->geometry().contains(event->position().toPoint()))
        closeDrawer();
}

void Drawer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeDrawer();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Drawer::focusNextPrevChild(bool next)
{
    if (!m_open)
        return QWidget::focusNextPrevChild(next);
    // Tab goes round inside the panel, and returning true stops Qt from moving focus to the
    // widgets beneath.
    OverlayFocus::cycle(m_panel ? m_panel.data() : this, next);
    return true;
}

bool Drawer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        place(m_progress);
    }
    return QWidget::eventFilter(watched, event);
}

void Drawer::place(qreal progress)
{
    m_progress = progress;
    // With a width of 300, progress 0 puts the left edge at -300, 0.25 at -225 and 1 at 0.
    if (m_panel)
        m_panel->setGeometry(int(-m_width * (1.0 - progress)), 0, m_width, height());
    update();
}
