#include "Screens/CoursesScreen.h"

#include <QVBoxLayout>

#include "Widgets/BackAppBar.h"
#include "Widgets/CourseInfoCard.h"
#include "Widgets/CoursePage.h"

CoursesScreen::CoursesScreen(CoursesDetailsProveder& courses, Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_bar(new BackAppBar(QString(), this)),
      m_card(new CourseInfoCard(CourseInfoCard::Form::Mobile))
{
    setObjectName(QStringLiteral("CoursesScreen"));
    CoursePage::addCourseCard(courses, CoursePage::scaffold(this, m_bar, navigator, QMargins(16, 8, 16, 24)),
                              m_card);
}

CoursesScreen::~CoursesScreen() = default;
