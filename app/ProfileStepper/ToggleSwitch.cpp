/*
 * Draws a two-state switch and leaves clicks, keys and the checked state to QAbstractButton;
 * painting reads that state and the focus anew each time.
 */
#include "ProfileStepper/ToggleSwitch.h"
#include "Kit/Theme.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ToggleSwitch::~ToggleSwitch() = default;

QSize ToggleSwitch::sizeHint() const
{
    return QSize(46, 26);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    const bool on = isChecked();
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? Theme::kSplash : Theme::kFieldBorder);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At the hinted 46 by 26 the knob is 22 across, and its left edge sits at 2 when off and at 46
    // - 22 - 2 = 22 when on.
    const qreal knob = height() - 4.0;
    const QRectF knobBox(on ? width() - knob - 2 : 2, 2, knob, knob);
    painter.setPen(QPen(Theme::kShade40, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobBox);
    if (hasFocus()) {
        painter.setPen(QPen(Theme::kFocusRing, 1.5));
        // Without this the white brush would fill the ring and cover the knob.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), track.height() / 2 + 1, track.height() / 2 + 1);
    }
}
