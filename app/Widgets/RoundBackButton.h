#pragma once

#include <QAbstractButton>

// The round white back button with a thin border at the left of a desktop
// page's header: 42 pixels, the arrow in the header's navy.
class RoundBackButton final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RoundBackButton(QWidget* parent = nullptr);
    ~RoundBackButton() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
