/*
 * Declares a fixed-size square widget that runs its animation between its show and hide events.
 */
#pragma once

#include <QColor>
#include <QWidget>

class TickAnimation;

// An indeterminate circular progress indicator: an arc that turns while shown.
class BusyIndicator final : public QWidget
{
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr, int diameter = 36);
    ~BusyIndicator() override;

    void setColor(const QColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    QColor m_color;
    // Degrees into the current turn, from 0 to 360; painting negates it so that the arc turns
    // clockwise.
    qreal m_angle = 0;
    TickAnimation* m_turn;
};
