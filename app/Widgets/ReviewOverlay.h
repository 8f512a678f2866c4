#pragma once

#include <QPointer>
#include <QWidget>

#include "OverlayFocus.h"

// A modal panel over a page: it slides in from the right edge (full height)
// or rises from the bottom edge (full width), with the page dimmed beside it.
// A click beside the panel or Esc closes it. It deletes itself when closed.
// The focus goes into the panel as it opens (Tab stays inside) and back to
// the control that opened it as it closes.
class ReviewOverlay final : public QWidget
{
    Q_OBJECT
public:
    enum class Edge {
        Right,
        Bottom,
    };

    // extent is the panel's width (Right) or height (Bottom).
    ReviewOverlay(QWidget* host, Edge edge, int extent);
    ~ReviewOverlay() override;

    // The overlay takes the panel.
    void setPanel(QWidget* panel);
    QWidget* panel() const { return m_panel; }
    void open();

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void place();

    QWidget* m_host;
    Edge m_edge;
    int m_extent;
    QPointer<QWidget> m_panel;
    OverlayFocus m_focus;
};
