#pragma once

#include <QPointer>
#include <QWidget>

#include "OverlayFocus.h"

class TickAnimation;

// A modal panel that slides in from the right edge of a window, full window
// height, at the width the caller gives, with the window dimmed beside it.
// A dismissible panel closes on a click beside it and on Esc; the others only
// from code. It deletes itself, with its content, once it has closed. While
// it is open Tab stays in it; closing gives the focus back to the control
// that had it before.
class SidePanel final : public QWidget
{
    Q_OBJECT
public:
    SidePanel(QWidget* window, QWidget* content, int width, bool dismissible);
    ~SidePanel() override;

    void open();
    // Slides the panel out; closed() follows at once.
    void dismiss();

    QWidget* content() const { return m_content; }
    bool isDismissible() const { return m_dismissible; }

    // Slide time of panels opened from now on; 0 places them at once (tests).
    static void setAnimationDuration(int milliseconds);

Q_SIGNALS:
    // The panel is closing: by dismiss(), or by a click beside a dismissible panel.
    void closed();
    // Only a click beside a dismissible panel or Esc; emitted before closed().
    void dismissedOutside();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(qreal progress);

    QWidget* m_window;
    OverlayFocus m_focus;
    QPointer<QWidget> m_content;
    int m_width;
    bool m_dismissible;
    bool m_closing = false;
    qreal m_progress = 0;
    TickAnimation* m_slide;
};
