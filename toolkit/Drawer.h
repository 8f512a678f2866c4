#pragma once

#include <QPointer>
#include <QWidget>

#include "OverlayFocus.h"

class TickAnimation;

// A panel that slides in from the left edge over its host, with the host
// dimmed beside it. A click beside the panel or Esc closes it. Opening it
// puts the focus on the panel's first control and Tab stays in the panel;
// closing it gives the focus back to the control that opened it.
class Drawer final : public QWidget
{
    Q_OBJECT
public:
    explicit Drawer(QWidget* host);
    ~Drawer() override;

    // The drawer takes the panel; it keeps its place until taken back.
    void setPanel(QWidget* panel, int width);
    // Gives the panel back to the caller, who re-parents it.
    QWidget* takePanel();
    QWidget* panel() const { return m_panel; }

    void openDrawer();
    void closeDrawer(bool animated = true);
    bool isOpen() const { return m_open; }
    void setAnimationDuration(int milliseconds);

Q_SIGNALS:
    void openChanged(bool open);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(qreal progress);

    QWidget* m_host;
    OverlayFocus m_focus;
    QPointer<QWidget> m_panel;
    int m_width = 280;
    bool m_open = false;
    qreal m_progress = 0;
    TickAnimation* m_slide;
};
