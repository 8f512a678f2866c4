#include "FocusRing.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QWidget>

#include "State/StateRegistry.h"
#include "Theme.h"

namespace {

constexpr const char* kPartProperty = "focusRingPart";

bool holdsTabStops(const QWidget* widget)
{
    // A scroll area takes the focus to scroll by keys: a control itself.
    if (qobject_cast<const QAbstractScrollArea*>(widget))
        return false;
    // Only controls in the widget's own window: a combo box's list lies in
    // its pop-up, hidden while the box has the focus.
    const QList<QWidget*> inside = widget->findChildren<QWidget*>();
    return std::any_of(inside.cbegin(), inside.cend(), [widget](const QWidget* child) {
        return (child->focusPolicy() & Qt::TabFocus) && child->window() == widget->window() &&
               child->isVisibleTo(widget) && child->isEnabled();
    });
}

class RingOverlay final : public QWidget
{
public:
    explicit RingOverlay(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::kAccent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
};

// Enter on a focused button presses it, once for a held key as Space does;
// true when the key was the button's.
bool pressedByEnter(QObject* watched, const QKeyEvent* key)
{
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled() || qobject_cast<QCheckBox*>(button) ||
        qobject_cast<QRadioButton*>(button))
        return false;
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

} // namespace

void FocusRing::install()
{
    StateRegistry& registry = StateRegistry::instance();
    if (registry.focusRing() || !qApp)
        return;
    auto* ring = new FocusRing;
    ring->setParent(qApp);
    registry.setFocusRing(ring);
    qApp->installEventFilter(ring);
    connect(qApp, &QApplication::focusChanged, ring, [ring](QWidget*, QWidget* now) { ring->follow(now); });
}

FocusRing::FocusRing() = default;

FocusRing::~FocusRing()
{
    if (StateRegistry::instance().focusRing() == this)
        StateRegistry::instance().setFocusRing(nullptr);
}

QWidget* FocusRing::target() const
{
    return m_overlay && m_overlay->isVisible() ? m_target.data() : nullptr;
}

bool FocusRing::isOn(const QWidget* widget)
{
    const FocusRing* ring = StateRegistry::instance().focusRing();
    QWidget* ringed = ring ? ring->target() : nullptr;
    return ringed && widget && (ringed == widget || widget->isAncestorOf(ringed));
}

void FocusRing::ringPart(QWidget* control, const QRect& part)
{
    if (partOf(control) != part)
        control->setProperty(kPartProperty, part);
}

QRect FocusRing::partOf(const QWidget* control)
{
    return control->property(kPartProperty).toRect();
}

bool FocusRing::tapByKey(const QKeyEvent* key, const std::function<void()>& tap)
{
    const int code = key->key();
    if ((code != Qt::Key_Space && code != Qt::Key_Return && code != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!key->isAutoRepeat() && tap)
        tap();
    return true;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (pressedByEnter(watched, static_cast<QKeyEvent*>(event)))
            return true;
        // Tab, the arrows of lists that move the focus row by row and those
        // of grids that move it from part to part.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            m_keyboard = true;
            break;
        default:
            break;
        }
        break;
    }
    case QEvent::FocusIn:
        // A focus the app moved itself, to a new page say, is not where the
        // student tabbed to: no ring until the next Tab.
        m_programmatic = static_cast<QFocusEvent*>(event)->reason() == Qt::OtherFocusReason;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        if (m_keyboard) {
            m_keyboard = false;
            hideRing();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The control, or what holds it: a panel sliding in, a list scrolling.
        if (m_keyboard && m_target && !m_placeQueued &&
            (watched == m_target ||
             (watched->isWidgetType() && static_cast<QWidget*>(watched)->isAncestorOf(m_target)))) {
            m_placeQueued = true;
            QMetaObject::invokeMethod(this, &FocusRing::place, Qt::QueuedConnection);
        }
        break;
    case QEvent::Hide:
        if (watched == m_target)
            hideRing();
        break;
    case QEvent::DynamicPropertyChange:
        // The part of the control that its keys act on moved.
        if (watched == m_target && m_keyboard && !m_placeQueued &&
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kPartProperty) {
            m_placeQueued = true;
            QMetaObject::invokeMethod(this, &FocusRing::place, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::follow(QWidget* now)
{
    m_target = now;
    if (!now || !m_keyboard) {
        hideRing();
        return;
    }
    // After the focus change a scroll area brings the widget into view:
    // placed once that is done.
    QMetaObject::invokeMethod(this, &FocusRing::place, Qt::QueuedConnection);
}

void FocusRing::hideRing()
{
    if (m_overlay)
        m_overlay->hide();
}

void FocusRing::place()
{
    m_placeQueued = false;
    QWidget* target = m_target;
    QWidget* window = target ? target->window() : nullptr;
    // A page given the focus only so that its keys reach it is no control:
    // either it takes no focus of its own, or it holds the controls that Tab
    // goes to (the focus comes back to it when a dialog over it closes). A
    // panel that takes typed keys for one part of itself (the keypad's
    // field) names that part and is ringed there.
    if (!target || !m_keyboard || m_programmatic || !target->isVisible() || !window ||
        target->focusPolicy() == Qt::NoFocus || (holdsTabStops(target) && partOf(target).isEmpty())) {
        hideRing();
        return;
    }
    // The part of the widget that its scroll areas show.
    const QRect part = partOf(target);
    const QRect ringed = part.isEmpty() ? target->rect() : part;
    QRect shown(target->mapTo(window, ringed.topLeft()), ringed.size());
    shown &= QRect(target->mapTo(window, QPoint(0, 0)), target->size());
    for (QWidget* up = target->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(up->parentWidget()))
            shown &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    }
    if (shown.isEmpty()) {
        hideRing();
        return;
    }
    if (!m_overlay || m_overlay->parentWidget() != window) {
        delete m_overlay.data();
        m_overlay = new RingOverlay(window);
    }
    m_overlay->setGeometry(shown.adjusted(-3, -3, 3, 3) & window->rect());
    m_overlay->show();
    m_overlay->raise();
}
