#pragma once

#include <QWidget>

class CourseInfoCard;
class CoursesDetailsProveder;

// The desktop course information page ("CourseList" in the shell): the
// course card centred in the page area. It follows CoursesDetailsProveder's
// notifications and reads only the course list mode; it has no back control.
class CoursesListScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit CoursesListScreen(CoursesDetailsProveder& courses, QWidget* parent = nullptr);
    ~CoursesListScreen() override;

    CourseInfoCard* card() const { return m_card; }

private:
    CourseInfoCard* m_card;
};
