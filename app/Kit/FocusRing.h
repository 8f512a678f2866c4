#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QKeyEvent;
class QWidget;

// The keyboard focus made visible on every control, whatever its style
// sheet: a ring drawn over the window around the widget that Tab (or an
// arrow of a list) put the focus on. A mouse press or a wheel turn hides it,
// as desktop apps do. The ringed button acts on Enter (Return or the keypad's
// Enter) as on Space: Qt's buttons take Space only, and Enter would reach a
// dialog's default button instead. Check boxes and radio buttons keep their keys.
class FocusRing final : public QObject
{
    Q_OBJECT
public:
    // Follows the focus in every window of the application from now on; the
    // ring is then StateRegistry::focusRing().
    static void install();
    ~FocusRing() override;

    // The widget the ring is drawn around, or null while none is shown.
    QWidget* target() const;
    // Whether the ring is shown around widget or a control inside it: a
    // press there came from the keys (a click takes the ring away).
    static bool isOn(const QWidget* widget);

    // A control that takes the focus as one stop but acts on one part of
    // itself at a time (a tile of a grid) names that part, in its own
    // coordinates: the ring is drawn around the part while the control has
    // the focus. An empty rectangle gives the whole control back the ring.
    static void ringPart(QWidget* control, const QRect& part);
    static QRect partOf(const QWidget* control);

    // A control that is no button but acts on a tap (a card, a tile) acts on
    // Enter or Space the same way, once for a held key; true when the key was
    // one of those (the control's own, then), whether or not tap ran.
    static bool tapByKey(const QKeyEvent* key, const std::function<void()>& tap);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusRing();
    void follow(QWidget* now);
    void place();
    void hideRing();

    QPointer<QWidget> m_target;
    QPointer<QWidget> m_overlay; // a child of the target's window
    bool m_keyboard = false;
    bool m_programmatic = false; // the last focus change was made by the app, not by a key
    bool m_placeQueued = false;
};
