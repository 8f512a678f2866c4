#pragma once

#include <QWidget>

#include "Widgets/LectureActions.h"

// The mobile past lectures, pushed over the shell: "Past Lecture" with a back
// button over the lectures grouped by day.
class MobilePastLectureScreen final : public QWidget
{
    Q_OBJECT
public:
    MobilePastLectureScreen(const LectureActions::States& lectures, Navigator* navigator,
                            QWidget* parent = nullptr);
    ~MobilePastLectureScreen() override;
};
