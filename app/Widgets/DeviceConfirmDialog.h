#pragma once

#include <functional>

#include "CardDialog.h"

// The one-device confirmation: "No" closes it; "Yes" binds lecture viewing
// to this device and, once bound, runs onBound (which opens the video). A
// tap beside it closes it and posts nothing. While the binding runs the
// buttons take no further taps.
class DeviceConfirmDialog final : public CardDialog
{
    Q_OBJECT
public:
    DeviceConfirmDialog(QWidget* over, std::function<void()> onBound);
    ~DeviceConfirmDialog() override;

    static DeviceConfirmDialog* ask(QWidget* over, std::function<void()> onBound);

private:
    void confirm();

    QWidget* m_over;
    std::function<void()> m_onBound;
    bool m_asking = false;
};
