#pragma once

#include <QWidget>

class BackAppBar;
class CoursesDetailsProveder;
class CourseInfoCard;
class Navigator;

// The mobile course information page, pushed as a full page: an app bar with
// a back arrow and the course card centred below. It follows
// CoursesDetailsProveder's notifications and reads only the course list mode.
class CoursesScreen final : public QWidget
{
    Q_OBJECT
public:
    CoursesScreen(CoursesDetailsProveder& courses, Navigator* navigator, QWidget* parent = nullptr);
    ~CoursesScreen() override;

    CourseInfoCard* card() const { return m_card; }
    BackAppBar* appBar() const { return m_bar; }

private:
    BackAppBar* m_bar;
    CourseInfoCard* m_card;
};
