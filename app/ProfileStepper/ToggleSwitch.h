#pragma once

#include <QAbstractButton>

// An on/off switch: a rounded track with a round knob, teal when on.
// Checkable; toggled() reports each change.
class ToggleSwitch final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    ~ToggleSwitch() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
