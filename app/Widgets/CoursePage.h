#pragma once

#include <QMargins>
#include <Qt>

class BackAppBar;
class CourseInfoCard;
class CoursesDetailsProveder;
class Navigator;
class QVBoxLayout;
class QWidget;

// The scaffolding the course pages share (the course information page in
// both forms and the order details): a scroll area filling the page, its
// content one column, and on a page pushed over the shell the app bar above
// it. Each page adds its own content to the column.
namespace CoursePage {

// Lays out page; with a bar, the bar's back arrow closes the page through
// navigator and the
// page paints the course pages' grey (a page inside the shell shows the
// shell's background). Returns the content column, with margins.
QVBoxLayout* scaffold(QWidget* page, BackAppBar* bar, Navigator* navigator, const QMargins& margins);

// Adds the course card centred between stretches; it shows the course list
// mode that each change of courses brings.
void addCourseCard(CoursesDetailsProveder& courses, QVBoxLayout* column, CourseInfoCard* card,
                   Qt::Alignment alignment = {});

} // namespace CoursePage
