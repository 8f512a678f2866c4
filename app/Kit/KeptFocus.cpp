#include "KeptFocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include "TabOrder.h"

namespace {

QString textOf(const QWidget* control)
{
    // An icon button is known by its accessible name.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control); button && !button->text().isEmpty())
        return button->text();
    return control->accessibleName();
}

// Neither the control nor a widget it lies in (up to area) was hidden on
// purpose: it shows, now or once its layout shows what was just made.
bool showing(const QWidget* control, const QWidget* area)
{
    for (const QWidget* up = control; up && up != area; up = up->parentWidget()) {
        if (up->isHidden() && up->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    }
    return control->isEnabled();
}

// A control made during the rebuild shows only once the event loop runs:
// it and the widgets it lies in are shown now, as their layouts would.
void showNow(QWidget* control, const QWidget* area)
{
    QList<QWidget*> chain;
    for (QWidget* up = control; up && up != area; up = up->parentWidget())
        chain.prepend(up);
    for (QWidget* widget : chain)
        widget->show();
}

} // namespace

KeptFocus::KeptFocus(QWidget* area) : m_area(area)
{
    QWidget* focus = QApplication::focusWidget();
    if (!area || !focus || focus == area || !area->isAncestorOf(focus))
        return;
    m_had = true;
    m_kind = QString::fromLatin1(focus->metaObject()->className());
    m_name = focus->objectName();
    m_text = textOf(focus);
}

KeptFocus::~KeptFocus()
{
    if (!m_had || !m_area || !m_area->isVisible())
        return;
    QWidget* same = nullptr;
    QWidget* sameText = nullptr;
    QWidget* sameName = nullptr;
    int sames = 0;
    int sameTexts = 0;
    int sameNames = 0;
    for (QWidget* control : TabOrder::controlsOf(m_area)) {
        if (control == m_area || !showing(control, m_area) ||
            QString::fromLatin1(control->metaObject()->className()) != m_kind)
            continue;
        const bool name = !m_name.isEmpty() && control->objectName() == m_name;
        const bool text = !m_text.isEmpty() && textOf(control) == m_text;
        if (name && text) {
            same = same ? same : control;
            ++sames;
        } else if (text) {
            sameText = sameText ? sameText : control;
            ++sameTexts;
        } else if (name) {
            sameName = sameName ? sameName : control;
            ++sameNames;
        }
    }
    QWidget* target = same ? same : sameText ? sameText : sameName;
    if (m_onlyOne && (same ? sames : sameText ? sameTexts : sameNames) > 1)
        return;
    if (!target && m_fallback) {
        for (QWidget* control : TabOrder::controlsOf(m_fallback)) {
            if (showing(control, m_area)) {
                target = control;
                break;
            }
        }
    }
    if (!target)
        return;
    showNow(target, m_area);
    target->setFocus(Qt::TabFocusReason);
    // Into view, as Tab brings a control, once the rebuilt rows are laid out.
    QMetaObject::invokeMethod(
        target,
        [control = QPointer<QWidget>(target)] {
            for (QWidget* up = control ? control->parentWidget() : nullptr; up; up = up->parentWidget()) {
                if (auto* scroll = qobject_cast<QScrollArea*>(up))
                    scroll->ensureWidgetVisible(control, 0, 0);
            }
        },
        Qt::QueuedConnection);
}
