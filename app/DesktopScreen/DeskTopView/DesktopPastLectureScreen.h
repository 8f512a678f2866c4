#pragma once

#include <QWidget>

// The Learn page's past lectures ("past"): a back button and "Past lectures"
// over the lectures grouped by day.
class DesktopPastLectureScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopPastLectureScreen(QWidget* parent = nullptr);
    ~DesktopPastLectureScreen() override;
};
