#pragma once

#include <functional>

#include "CardDialog.h"

class LectureProveder;
class QPushButton;

// The one-device confirmation: "No" closes it; "Yes" binds lecture viewing
// to this device and, once bound, runs onBound (which opens the video). A
// tap beside it closes it and posts nothing. While the binding runs a
// spinner stands in place of "Yes" and the buttons take no further taps.
class DeviceConfirmDialog final : public CardDialog
{
    Q_OBJECT
public:
    DeviceConfirmDialog(LectureProveder& lectures, QWidget* over, std::function<void()> onBound);
    ~DeviceConfirmDialog() override;

    static DeviceConfirmDialog* ask(LectureProveder& lectures, QWidget* over, std::function<void()> onBound);

private:
    void confirm();

    LectureProveder& m_lectures;
    QWidget* m_over;
    std::function<void()> m_onBound;
    bool m_asking = false;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    QWidget* m_busy = nullptr; // in place of "Yes" while the binding runs
};
