/*
 * Fills the page with a single desktop-form course card, which the shared course page helpers tie
 * to the courses state and centre horizontally inside 24 pixel margins.
 */
#include "DesktopScreen/DeskTopView/CoursesListScreen.h"

#include <QVBoxLayout>

#include "Widgets/CourseInfoCard.h"
#include "Widgets/CoursePage.h"

CoursesListScreen::CoursesListScreen(CoursesDetailsProveder& courses, QWidget* parent)
    : QWidget(parent), m_card(new CourseInfoCard(CourseInfoCard::Form::Desktop))
{
    setObjectName(QStringLiteral("CoursesListScreen"));
    CoursePage::addCourseCard(courses, CoursePage::scaffold(this, nullptr, nullptr, QMargins(24, 24, 24, 24)),
                              m_card, Qt::AlignHCenter);
}

CoursesListScreen::~CoursesListScreen() = default;
