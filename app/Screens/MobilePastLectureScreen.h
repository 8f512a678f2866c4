#pragma once

#include <QWidget>

// The mobile past lectures, pushed over the shell: "Past Lecture" with a back
// button over the lectures grouped by day.
class MobilePastLectureScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit MobilePastLectureScreen(QWidget* parent = nullptr);
    ~MobilePastLectureScreen() override;
};
