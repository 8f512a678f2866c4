#pragma once

#include <QWidget>

#include "Widgets/LectureActions.h"

// The Learn page's past lectures ("past"): a back button and "Past lectures"
// over the lectures grouped by day.
class DesktopPastLectureScreen final : public QWidget
{
    Q_OBJECT
public:
    DesktopPastLectureScreen(const LectureActions::States& lectures, Navigator* navigator,
                             QWidget* parent = nullptr);
    ~DesktopPastLectureScreen() override;

private:
    LectureProveder& m_lectures;
};
